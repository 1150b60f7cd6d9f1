/*
 * Runs a second dialog from a button inside the first and settles the tag values when it closes.
 * ParseWindowText splits the binding into dialog, label, mark and enabling tag, and creation sets
 * the button's text and first state from them. OnClick saves the tag values, runs the dialog
 * modally and then settles that save according to the result. Update follows the enabling tag, if
 * there is one.
 */
#include "dialogs/pushdlg.h"

#include <new>

#include "core/qoxmsg.h"
#include "core/sdkdlgst.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "dialogs/sdkdlgfn.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

constexpr uint32_t kChildStyles = WS_VISIBLE | WS_GROUP | WS_TABSTOP;

// Needs both the bit for "down now" and the low bit for "pressed since the last query", so a key
// held since an earlier query may not count.
bool Held(int vKey) { return (static_cast<uint16_t>(GetAsyncKeyState(vKey)) & 0x8001u) == 0x8001u; }

// The child shows the text, and the control window is given the same one.
void SetBoth(const SDKPushDlgC& c, const std::string& text) {
  if (c.m_hChild != nullptr) SetWindowText(c.m_hChild, text.c_str());
  SetWindowText(c.m_hWnd, text.c_str());
}

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new (std::nothrow) SDKPushDlgC;
  if (c == nullptr) return -1;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, "BUTTON", "", (static_cast<uint32_t>(cs->style) & kChildStyles) | WS_CHILD | BS_NOTIFY,
                               0, 0, rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd), cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  const LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  // If creation failed or the window no longer holds this object, c is not touched again.
  if (r == -1 || SDKCustCtrlC::FromWindow(hWnd) != c) return r;
  {
    SDKLocScopeC scope(c->m_pDriver);
    if (c->DeveloperView() && c->m_pTag != nullptr)
      SetBoth(*c, c->DeveloperText("Tag#%d", "tag[%s]"));
    else
      SetBoth(*c, LocText(c->m_third.empty() ? c->m_dialog.c_str() : c->m_third.c_str()));
  }
  const bool shown = !c->m_dialog.empty() &&
                     (!c->m_bOptional || (c->m_pDriver->m_dwDialogFlags & SDK_DLGF_SHOW_OPTIONAL) != 0);
  // A button without a dialog name has nothing to open and stays disabled.
  if (c->m_dialog.empty()) {
    EnableWindow(c->m_hChild, false);
    EnableWindow(hWnd, false);
  } else {
    c->ApplyState(shown, shown);
  }
  return r;
}

}  // namespace

void SDKPushDlgC::ParseWindowText(std::string text) {
  m_bOptional = false;
  const size_t first = text.find(',');
  if (first != std::string::npos) {
    const size_t second = text.find(',', first + 1);
    if (second != std::string::npos) {
      const std::string rest = text.substr(second + 1);
      // The whole rest is compared, so "Dlg,Text,1" is optional, while "Dlg,Text,1,En" has the
      // rest "1,En", is not optional and takes "En" as its tag.
      m_bOptional = rest == "1";
      const size_t third = rest.find(',');
      if (third != std::string::npos) m_tagName = rest.substr(third + 1);
      m_third = text.substr(first + 1, second - first - 1);
    } else {
      m_third = text.substr(first + 1);
    }
    text.resize(first);
  }
  m_dialog = text;
}

void SDKPushDlgC::Update() {
  if (m_pTag == nullptr) return;
  try {
    const bool shown = TagVisible();
    ApplyState(shown, shown && TagEditable());
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

void SDKPushDlgC::OnClick() {
  SDKDriverBaseC& d = *m_pDriver;
  SDKDialogCtxC ctx;
  // The developer view is switched on for the driver, not just for this dialog, and nothing here
  // switches it off.
  if (m_dialog == "ABOUTDIALOG" && Held(VK_SHIFT) && Held(VK_CONTROL)) d.m_bDeveloperView = true;
  if (m_hChild != nullptr) SetFocus(m_hChild);
  ctx.pDriver = &d;
  ctx.name = m_dialog;
  const bool save = (d.m_dwDialogFlags & SDK_DLGF_NO_SAVE) == 0;
  // A modal run of the driver (over a modeless dialog too): the dispatcher refuses what would
  // open another runner or end the driver under it.
  SDKCountScopeC modal(d.m_dialogState.iModalRuns);
  // This save is matched by one SettleAllTags on each way out below, under the same flag.
  if (save) d.TagSaveValue(0);

  // A dialog made for the model is tried first: for "SETUP" and model code 12 the name is
  // "SETUP_12".
  const std::string variant = m_dialog + "_" + std::to_string(d.m_iModelCode);
  const WindowHandle remembered = d.m_hDialog;
  const auto param = reinterpret_cast<LPARAM>(&ctx);
  intptr_t r = DialogBoxParam(ModuleInstance(), variant.c_str(), m_hWnd, SDKDialogFunc, param);
  // -1 means that the dialog could not be created, so the plain name is tried next.
  if (r == -1) r = DialogBoxParam(ModuleInstance(), m_dialog.c_str(), m_hWnd, SDKDialogFunc, param);
  // The error code is read at once, before later calls can replace it.
  const uint32_t lastError = GetLastError();
  // The earlier dialog handle is put back only if it still belongs to a kit dialog; it may have
  // closed during the run.
  d.m_hDialog = d.IsKitDialog(remembered) ? remembered : nullptr;

  if (r == 0) {
    if (save) d.SettleAllTags(false);
    return;
  }
  // Cancel and a failure to open both settle with true, against false for an accepted dialog.
  if (save) d.SettleAllTags(true);
  if (r == QOX_ERR_CANCEL)
    CallDialogExitCancel(&d, m_dialog.c_str());
  else
    MessageBox(nullptr, SystemMessageText(lastError), "Dialog Error", PromptOk | PromptIconInfo);
  d.UpdateControls(true);
}

LRESULT QOXAPI SDKPushDlgWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  try {
    if (uMsg == WM_CREATE) return OnCreate(hWnd, wParam, lParam);
    if (uMsg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
      if (auto* c = dynamic_cast<SDKPushDlgC*>(SDKCustCtrlC::FromWindow(hWnd))) c->OnClick();
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
    SDKErrorBox(c ? c->m_pDriver : nullptr, e.Error());
    return 0;
  }
}
