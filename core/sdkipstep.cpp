// The end's step of the image-processing manager.
#include "core/sdkdrvr.h"

// Deleted when the driver ends, without an unload: every load was matched by its user.
void SDKDriverBaseC::DeleteIPManager() { m_pIPManager.reset(); }
