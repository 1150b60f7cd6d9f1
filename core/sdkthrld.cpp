// The driver's software thresholder: loaded from the module's own folder.
#include "core/sdkdrvr.h"
#include "platform/resources.h"

void SDKDriverBaseC::LoadThresholder() { SDKThrLoad(m_thrState, SDKFolderOf(plat::ModuleFileName())); }

void SDKDriverBaseC::UnloadThresholder() { SDKThrUnload(m_thrState); }
