// Gamma tables and dither patterns: reading their files and sending them to the scanner. Not
// built yet: each operation answers the software error until the gamma and dither layer
// replaces this file.
#include "core/sdkdrvr.h"

int32_t SDKDriverBaseC::OpenGammaFile(SDKTagBaseC*, SDKTagBaseC*, plat::WindowHandle) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::ReadGammaFile(uint16_t, plat::WindowHandle) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::SendGammaTag(SDKTagBaseC*) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::SendGamma(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::OpenDitherFile(SDKTagBaseC*, SDKTagBaseC*, SDKTagBaseC*, plat::WindowHandle) {
  SDKRaise(QOX_ERR_SOFTWARE);
}
int32_t SDKDriverBaseC::ReadDitherFile(uint16_t, plat::WindowHandle) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::SendDitherTag(SDKTagBaseC*) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::SendDither(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
