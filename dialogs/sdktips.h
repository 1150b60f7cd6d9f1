// The dialogs' tooltips, as the kit dialog procedure uses them. Until the tooltip unit is built
// none are available and these do nothing.
#pragma once

#include "platform/ui/uitypes.h"

class SDKDriverBaseC;

bool SDKToolTipsAvailable();
// A level of tooltips for one dialog; false when none could be pushed.
bool SDKPushToolTipLevel();
void SDKPopToolTipLevel();
// The dialog's tooltips, active; false when they cannot be made.
bool SDKCreateDialogToolTips(plat::WindowHandle hDialog, SDKDriverBaseC* pDriver);
// Fills a tooltip's text request (WM_NOTIFY) for the driver's controls.
void SDKToolTipText(SDKDriverBaseC* pDriver, void* pNotification);
