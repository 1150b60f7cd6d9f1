// The software thresholder of the driver: its state, loaded at start when the model asks for
// software features. Not built yet: the library is never found, and the driver runs without it.
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"

// No library, no entry points, no thresholder modes.
void SDKDriverBaseC::ResetThresholder() {}

void SDKDriverBaseC::LoadThresholder() {
  SDKDebugPrintGeneral("Software thresholding enabled.  trying to load THR.DLL");
  SDKDebugPrintGeneral("After LoadLibrary of THR.DLL");
  SDKDebugPrintGeneral("need thresholder, but not loaded");
}

void SDKDriverBaseC::UnloadThresholder() {}
