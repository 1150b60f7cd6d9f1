// The kit dialog procedure of every modal kit dialog, exported by name; its context is the
// runner's SDKDialogCtxC.
#pragma once

#include "platform/ui/uitypes.h"

extern "C" __attribute__((visibility("default"))) intptr_t QOXAPI SDKDialogFunc(plat::WindowHandle hDlg, uint32_t uMsg,
                                                                                plat::WPARAM wParam, plat::LPARAM lParam);

// The kit control whose control window is hWnd, among the driver's controls, or null.
class SDKCustCtrlC;
class SDKDriverBaseC;
SDKCustCtrlC* SDKFindKitControl(SDKDriverBaseC* pDriver, plat::WindowHandle hWnd);
// OK commits the field being edited: the focus window's kit control in the dialog (the focus may lie
// several levels below it) gets the focus window's WM_KILLFOCUS now, before the exit callback.
void SDKCommitFocusedField(SDKDriverBaseC* pDriver, plat::WindowHandle hDialog);
