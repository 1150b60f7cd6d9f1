// The start's and the end's steps of the image-processing manager. Not built yet: the driver runs
// without one.
#include "core/sdkdrvr.h"

// Made once the model is known.
void SDKDriverBaseC::CreateIPManager() {}

// Told the capability set's image-processing features.
void SDKDriverBaseC::ConfigureIPManager() {}

// Deleted when the driver ends.
void SDKDriverBaseC::DeleteIPManager() {}
