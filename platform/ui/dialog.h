// Dialog boxes from templates (resource.h), the dialog manager and the dialog items' helpers.
//
// A modal dialog disables its owner (the top-level window of the parent given) until it ends;
// EndDialog takes effect once the procedure that called it has returned. An item whose window
// refuses creation is left out and the dialog still opens. A missing template leaves the last
// error ERROR_RESOURCE_NAME_NOT_FOUND, a dialog window that cannot be made ERROR_WINDOW_REFUSED
// (or ERROR_CANNOT_FIND_WND_CLASS).
//
// The dialog manager's keys (IsDialogMessage, which modal dialogs run): Tab and Shift+Tab move
// among the tab stops; arrows move within a group and click its radio buttons; Enter sends
// DM_GETDEFID to the dialog procedure, then at once WM_COMMAND of the default id (a focused push
// button that is the dialog's own child is the default); Esc sends WM_COMMAND IDCANCEL; Alt and a
// letter (or the letter alone where the focus takes no characters) picks the item of that
// mnemonic. A control takes the keys it asks for with WM_GETDLGCODE.
#pragma once

#include <cstdint>

#include "resource.h"
#include "uimsg.h"
#include "uistyle.h"
#include "uitypes.h"

namespace plat {

intptr_t DialogBoxParam(InstanceHandle hInstance, const char* lpszTemplateName, WindowHandle hWndParent,
                        DialogProc lpDialogFunc, LPARAM dwInitParam);
intptr_t DialogBoxIndirectParam(InstanceHandle hInstance, const DialogTemplate* lpTemplate, WindowHandle hWndParent,
                                DialogProc lpDialogFunc, LPARAM dwInitParam);
WindowHandle CreateDialogParam(InstanceHandle hInstance, const char* lpszTemplateName, WindowHandle hWndParent,
                               DialogProc lpDialogFunc, LPARAM dwInitParam);
WindowHandle CreateDialogIndirectParam(InstanceHandle hInstance, const DialogTemplate* lpTemplate,
                                       WindowHandle hWndParent, DialogProc lpDialogFunc, LPARAM dwInitParam);
bool EndDialog(WindowHandle hDlg, intptr_t nResult);
LRESULT QOXAPI DefDlgProc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
// Handles the dialog manager's keys of a message meant for the dialog or one of its windows, and
// translates and dispatches it; false when the message is not the dialog's.
bool IsDialogMessage(WindowHandle hDlg, MSG* lpMsg);

WindowHandle GetDlgItem(WindowHandle hDlg, int nIDDlgItem);
int GetDlgCtrlID(WindowHandle hWnd);
LRESULT SendDlgItemMessage(WindowHandle hDlg, int nIDDlgItem, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
bool SetDlgItemText(WindowHandle hDlg, int nIDDlgItem, const char* lpszString);
int GetDlgItemText(WindowHandle hDlg, int nIDDlgItem, char* lpszString, int cchMax);
bool SetDlgItemInt(WindowHandle hDlg, int nIDDlgItem, uint32_t uValue, bool bSigned);
uint32_t GetDlgItemInt(WindowHandle hDlg, int nIDDlgItem, bool* lpTranslated, bool bSigned);
bool CheckDlgButton(WindowHandle hDlg, int nIDButton, uint32_t uCheck);
uint32_t IsDlgButtonChecked(WindowHandle hDlg, int nIDButton);
bool CheckRadioButton(WindowHandle hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
WindowHandle GetNextDlgTabItem(WindowHandle hDlg, WindowHandle hCtl, bool bPrevious);
WindowHandle GetNextDlgGroupItem(WindowHandle hDlg, WindowHandle hCtl, bool bPrevious);
// Dialog units of the dialog's font to pixels.
bool MapDialogRect(WindowHandle hDlg, RECT* lpRect);
// The base units of the system font: width in the low word, height in the high word.
int32_t GetDialogBaseUnits();

}  // namespace plat
