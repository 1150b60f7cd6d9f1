// The driver's dialogs and their tooltips. Not built yet: each opener answers the software
// error until the dialog layer replaces this file.
#include "core/sdkdrvr.h"

void SDKDriverBaseC::GetToolTipText(void*) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::SetDialog(plat::WindowHandle, uint32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::AboutDialog(plat::WindowHandle) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::ConfigureDialog(plat::WindowHandle) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::MoreDialog(plat::WindowHandle) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::AreaDialog(plat::WindowHandle, uint32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::ExtendedDialog(plat::WindowHandle, void*) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::WiaDialog(plat::WindowHandle, void*) { SDKRaise(QOX_ERR_SOFTWARE); }
