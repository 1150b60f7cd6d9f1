#include "dialogs/sdktips.h"

bool SDKToolTipsAvailable() { return false; }
bool SDKPushToolTipLevel() { return false; }
void SDKPopToolTipLevel() {}
bool SDKCreateDialogToolTips(plat::WindowHandle, SDKDriverBaseC*) { return false; }
void SDKToolTipText(SDKDriverBaseC*, void*) {}
