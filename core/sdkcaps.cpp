// The driver's capability set and window geometry. Not built yet: what needs the model's
// property table and the area tags answers the software error until the capability layer
// replaces this file.
#include "core/sdkdrvr.h"

bool SDKDriverBaseC::IsFeederInstalled(uint32_t dwSourceCaps) { return (dwSourceCaps & 0x4u) != 0; }
void SDKDriverBaseC::SetCapabilities() { SDKRaise(QOX_ERR_SOFTWARE); }
bool SDKDriverBaseC::IsLandscapeAllowed() { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::GetAreaLimits(int, SDKRatC*, SDKRatC*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::GetPixelLimits(int, int32_t*, int32_t*, int32_t*, int32_t*) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::GetWindowPixels(int, bool) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::GetDeviceWindowPixels(int, bool) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::BuildPageSizes() {}
