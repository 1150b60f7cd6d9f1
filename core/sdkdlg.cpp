// The driver's dialogs: the openers of the dialog messages, the modal runner, the tests the mode
// choices use while a settings dialog runs, the routing of commands to kit controls, and the
// bookkeeping the runners share (the kit dialogs open now, the window-class set).
#include <algorithm>
#include <cstring>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkexport.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "core/sdktagio.h"
#include "dialogs/custctrl.h"
#include "dialogs/qoxanima.h"
#include "dialogs/sdkdlgfn.h"
#include "dialogs/sdktips.h"
#include "dialogs/sdkwndcl.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "tags/sdktagcfg.h"
#include "tags/sdktags.h"

namespace {

SDKDriverBaseC* g_pCurrentDriver = nullptr;  // host's thread only

// The window-class set for the scope of a run.
class ClassesScopeC {
 public:
  // Acquiring in the constructor and releasing in the destructor keeps the nesting count balanced
  // when an exception, such as one rethrown by SettleAllTags, leaves the run early.
  explicit ClassesScopeC(SDKDriverBaseC& d) : m_d(d) { m_d.AcquireWndClasses(); }
  ~ClassesScopeC() { m_d.ReleaseWndClasses(); }
  ClassesScopeC(const ClassesScopeC&) = delete;
  ClassesScopeC& operator=(const ClassesScopeC&) = delete;

 private:
  SDKDriverBaseC& m_d;
};

// Both the top and the bottom bit of the state must be set: 0x8001 counts as held, while 0x8000 or
// 0x0001 alone does not.
bool Held(int vk) { return (static_cast<uint16_t>(plat::GetAsyncKeyState(vk)) & 0x8001u) == 0x8001u; }

}  // namespace

SDKDriverBaseC* SDKCurrentDriver() { return g_pCurrentDriver; }
void SDKSetCurrentDriver(SDKDriverBaseC* pDriver) { g_pCurrentDriver = pDriver; }

// Defined here and not in the header, because the unique_ptr members point to types that
// core/sdkdlgst.h only forward-declares; destroying them needs the full types that this file
// includes.
SDKDialogStateC::SDKDialogStateC() = default;
SDKDialogStateC::~SDKDialogStateC() = default;

// A tooltip's text request: the module's string of the tool's control id, else the tool's own
// text, localised. A tool that asked for it (a width in its user value) gets no tip while its
// text fits.
void SDKDriverBaseC::GetToolTipText(void* pNotification) {
  auto* nm = static_cast<plat::NMTTDISPINFO*>(pNotification);
  if (nm == nullptr || nm->hdr.code != plat::TTN_NEEDTEXTA) return;
  // The tooltip identifies its tools by window, so idFrom carries the tool's window handle and not
  // a control id.
  const auto hTool = reinterpret_cast<plat::WindowHandle>(nm->hdr.idFrom);
  nm->lpszText = nullptr;
  nm->hinst = nullptr;
  SDKLocScopeC scope(this);
  // Copies at most 127 characters and a terminator into a temporary buffer. The tooltip reads
  // lpszText after this handler returns, when the std::string behind the text is already gone.
  auto reply = [&](const std::string& text) {
    char* buffer = GetTempString();
    const size_t n = std::min<size_t>(text.size(), 127);
    text.copy(buffer, n);
    buffer[n] = '\0';
    nm->lpszText = buffer;
    nm->hinst = plat::ModuleInstance();
  };
  char string[129];
  const int id = plat::GetDlgCtrlID(hTool);
  if (id > 0 && plat::LoadString(static_cast<uint32_t>(id), string, sizeof string) > 0) {
    reply(plat::LocText(string));
    return;
  }
  std::string own = plat::GetWindowTextString(hTool);
  // The same limit as the resource path, where a 129-byte array leaves room for 128 characters:
  // both sources hand LocText a text of at most 128.
  if (own.size() > 128) own.resize(128);
  reply(plat::LocText(own.c_str()));
  plat::TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = SDKToolTips().CurrentDialog();
  ti.uId = reinterpret_cast<uintptr_t>(hTool);
  // The reply is already in place here, so a tool the tooltip does not know, or one with a width
  // of zero or less, keeps its tip. Tips from the string table returned earlier and are never
  // measured.
  if (plat::SendMessage(SDKToolTips().CurrentToolTip(), plat::TTM_GETTOOLINFOA, 0, reinterpret_cast<plat::LPARAM>(&ti)) == 0 ||
      ti.lParam <= 0)
    return;
  plat::DCHandle dc = plat::GetDC(hTool);
  plat::SIZE size{};
  plat::GetTextExtentPoint32(dc, nm->lpszText, static_cast<int>(std::strlen(nm->lpszText)), &size);
  plat::ReleaseDC(hTool, dc);
  // With a width of 100 in lParam, a text 80 wide gets no tip and one 120 wide keeps it; exactly
  // 100 counts as fitting.
  if (size.cx <= ti.lParam) nm->lpszText = nullptr;  // the tool shows its whole text
}

// Openers --------------------------------------------------------------------------------------

int32_t SDKDriverBaseC::SetDialog(plat::WindowHandle hParent, uint32_t dwFlags) {
  // A count and not a flag: when a settings dialog opens another one, the inner scope takes the
  // count from 2 back to 1 and InSettingsDialog stays true for the outer dialog.
  SDKCountScopeC settings(m_bDialogActive);
  return RunDialog(hParent, "SETDIALOG", dwFlags);
}

int32_t SDKDriverBaseC::AboutDialog(plat::WindowHandle hParent) { return RunDialog(hParent, "ABOUTDIALOG", 0); }

int32_t SDKDriverBaseC::ConfigureDialog(plat::WindowHandle hParent) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "ConfigureDialog\n");
  // Null when the tag is missing or is of another class. In the second case the lookup after the
  // dialog still finds the tag and applies its text.
  auto* config = dynamic_cast<SDKTagConfig_1C*>(FindTagNE(1537));
  if (config != nullptr) {
    config->m_bListBuilt = false;
    config->m_bFreeText = false;
  }
  // The return value cannot tell a cancel from OK here: the flags passed lack
  // SDK_DLGF_REPORT_CANCEL, so RunDialog turns a cancel into 0.
  bool cancelled = false;
  int32_t r;
  {
    SDKCountScopeC configuring(m_dialogState.iConfigureRuns);
    r = RunDialog(hParent, "CONFIGUREDIALOG", SDK_DLGF_NO_SAVE, &cancelled);
  }
  if (cancelled) return r;  // the settings stay as they were
  if (SDKTagBaseC* tag = config != nullptr ? config : FindTagNE(1537)) {
    // The text is held in a string of its own, which keeps the pointer given to SetAscii valid
    // while the tag changes its value.
    std::string text = SDKTagText(tag);
    tag->SetAscii(text.c_str());  // the chosen device becomes "Model" and "Connection"
    return 0;
  }
  return r;
}

int32_t SDKDriverBaseC::MoreDialog(plat::WindowHandle hParent) {
  SDKCountScopeC settings(m_bDialogActive);
  return RunDialog(hParent, "MOREDIALOG", 0);
}

int32_t SDKDriverBaseC::AreaDialog(plat::WindowHandle hParent, uint32_t dwFlags) {
  SDKCountScopeC settings(m_bDialogActive);
  return RunDialog(hParent, "AREADIALOG", dwFlags);
}

int32_t SDKDriverBaseC::ExtendedDialog(plat::WindowHandle hParent, SDKModelessDlgRecord* pRecord) {
  return RunModelessDialog(hParent, "EXTENDEDDIALOG", pRecord);
}

int32_t SDKDriverBaseC::WiaDialog(plat::WindowHandle hParent, SDKModelessDlgRecord* pRecord) {
  return RunModelessDialog(hParent, "WIADIALOG", pRecord);
}

// The modal runner ------------------------------------------------------------------------------

int32_t SDKDriverBaseC::RunDialog(plat::WindowHandle hParent, const char* lpszName, uint32_t dwFlags,
                                  bool* pbCancelled) {
  if (pbCancelled != nullptr) *pbCancelled = false;
  SDKLocScopeC scope(this);
  SDKDialogCtxC ctx;
  ctx.pDriver = this;
  ctx.name = lpszName ? lpszName : "";
  // Has to come before the dialog is created, since the kit controls bind to the current driver.
  SDKSetCurrentDriver(this);
  plat::WindowHandle remembered = m_hDialog;
  if (ctx.name == "ABOUTDIALOG" && Held(plat::VK_SHIFT) && Held(plat::VK_CONTROL)) m_bDeveloperView = true;
  m_dwDialogFlags = dwFlags;
  // One decision for the whole run: it governs both the save before the dialog and the settling in
  // each branch after it, so that the two stay paired.
  bool save = (dwFlags & SDK_DLGF_NO_SAVE) == 0;

  intptr_t r;
  {
    // The scope reaches past the result handling, so the window classes stay registered through
    // the cancel callback and the error box. The two scopes unwind in reverse order, the modal
    // count first.
    ClassesScopeC classes(*this);
    SDKCountScopeC modal(m_dialogState.iModalRuns);
    if (save) TagSaveValue(0);
    const void* instance = plat::ModuleInstance();
    // The model's own template is tried first: SETDIALOG with model code 12 looks for
    // "SETDIALOG_12", and only a result of -1 leads to the plain "SETDIALOG". The context keeps
    // the plain name in both cases.
    std::string variant = ctx.name + "_" + std::to_string(m_iModelCode);
    r = plat::DialogBoxParam(instance, variant.c_str(), hParent, SDKDialogFunc, reinterpret_cast<QoxParam>(&ctx));
    if (r == -1) r = plat::DialogBoxParam(instance, ctx.name.c_str(), hParent, SDKDialogFunc, reinterpret_cast<QoxParam>(&ctx));
    // Read before the calls below can replace the thread's error code; only the error branch uses
    // it.
    uint32_t lastError = plat::GetLastError();
    // The dialog that was current before, unless it has gone meanwhile.
    m_hDialog = IsKitDialog(remembered) ? remembered : nullptr;

    if (r == QOX_ERR_CANCEL) {
      if (pbCancelled != nullptr) *pbCancelled = true;
      // The tags go back to their saved values first, so that the cancel callback and the
      // refreshed controls both see the restored settings.
      if (save) SettleAllTags(true);
      CallDialogExitCancel(this, ctx.name.c_str());
      UpdateControls(true);
      if ((m_dwDialogFlags & SDK_DLGF_REPORT_CANCEL) == 0) r = 0;
    } else if (r == 0) {
      if (save) SettleAllTags(false);
    } else {
      // Reached by -1 from both templates and by any other result that is neither 0 nor
      // QOX_ERR_CANCEL. The edits are dropped as for a cancel, but the cancel callback is not
      // called and pbCancelled stays false.
      if (save) SettleAllTags(true);
      UpdateControls(true);
      plat::MessageBox(nullptr, plat::SystemMessageText(lastError), plat::LocText("Dialog Error"),
                       plat::PromptOk | plat::PromptIconInfo);
    }
  }
  return static_cast<int32_t>(r);
}

// Tests of the mode choices -------------------------------------------------------------------

bool SDKDriverBaseC::IsFullModeListAllowed() {
  // Only limit bits that hit a supported mode count: with a mask of 0x07, a limit of 0x04 gives
  // false, while a limit of 0x08 withholds nothing and the dialog test decides.
  if (m_pModeLimit != nullptr && (static_cast<uint32_t>(m_pModeLimit->GetLong(0)) & m_dwModeMask) != 0) return false;
  return !(InSettingsDialog() && (m_dwDialogFlags & SDK_DLGF_FULL_MODES) == 0);
}

bool SDKDriverBaseC::IsDialogOption1() { return InSettingsDialog() && (m_dwDialogFlags & SDK_DLGF_ONE_MODE) != 0; }

bool SDKDriverBaseC::IsDialogOption10() { return InSettingsDialog() && (m_dwDialogFlags & SDK_DLGF_ALT_MODES) != 0; }

// Commands of kit controls ----------------------------------------------------------------------

namespace {

// The first control from the front that belongs to the dialog and whose child has the id.
SDKCustCtrlC* ControlOfDialog(SDKCtrlNodeC& head, QoxParam lId, plat::WindowHandle hDialog) {
  // The list is a ring whose head is a sentinel, so the walk ends on meeting the head again and an
  // empty list gives null at once. Nodes of other types are stepped over by the cast.
  for (SDKCtrlNodeC* n = head.Next(); n != &head; n = n->Next()) {
    auto* c = dynamic_cast<SDKCustCtrlC*>(n);
    if (c == nullptr || !c->BelongsTo(hDialog)) continue;
    // A control without a child window is matched by the id of its own window.
    plat::WindowHandle child = c->GetChild() != nullptr ? c->GetChild() : c->GetWindow();
    if (static_cast<QoxParam>(plat::GetDlgCtrlID(child)) == lId) return c;
  }
  return nullptr;
}

}  // namespace

void SDKDriverBaseC::DispatchControlCommand(QoxParam lCommand, plat::WindowHandle hDialog) {
  // The walk is over before OnClick runs, so a handler that links or unlinks controls does not
  // disturb it. A command that matches no control is ignored.
  if (SDKCustCtrlC* c = ControlOfDialog(m_controls, lCommand, hDialog)) c->OnClick();
}

bool SDKDriverBaseC::IsDialogPushButton(int iId, plat::WindowHandle hDialog, SDKCustCtrlC** ppControl) {
  SDKCustCtrlC* c = ControlOfDialog(m_controls, iId, hDialog);
  // Written whatever the answer is: a false result can still come with a control that is not a
  // push button, and null means that no control has the id.
  if (ppControl != nullptr) *ppControl = c;
  return c != nullptr && c->IsPushButton();
}

// The kit dialogs of the driver ---------------------------------------------------------------

void SDKDriverBaseC::NoteDialogOpen(plat::WindowHandle hDialog) {
  // A dialog noted twice keeps its one entry, and with it a closing mark that is already set.
  if (!IsKitDialog(hDialog)) m_dialogState.dialogs.push_back({hDialog, false});
}

void SDKDriverBaseC::NoteDialogClosing(plat::WindowHandle hDialog) {
  for (SDKKitDialogC& k : m_dialogState.dialogs)
    if (k.hWnd == hDialog) k.bClosing = true;
}

void SDKDriverBaseC::NoteDialogGone(plat::WindowHandle hDialog) {
  auto& v = m_dialogState.dialogs;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const SDKKitDialogC& k) { return k.hWnd == hDialog; }), v.end());
  // Clears the current dialog together with its entry, so that no later box or dialog is given the
  // handle of a destroyed window.
  if (m_hDialog == hDialog) m_hDialog = nullptr;
}

bool SDKDriverBaseC::IsKitDialog(plat::WindowHandle hDialog) const {
  if (hDialog == nullptr) return false;
  for (const SDKKitDialogC& k : m_dialogState.dialogs)
    if (k.hWnd == hDialog) return true;
  return false;
}

bool SDKDriverBaseC::IsDialogClosing(plat::WindowHandle hDialog) const {
  for (const SDKKitDialogC& k : m_dialogState.dialogs)
    if (k.hWnd == hDialog) return k.bClosing;
  // An unknown dialog counts as not closing, so false does not show that the dialog is open;
  // IsKitDialog answers that.
  return false;
}

plat::WindowHandle SDKDriverBaseC::BoxOwner() const {
  if (IsKitDialog(m_hDialog)) return m_hDialog;
  // The list runs from oldest to newest, so the fallback is the dialog opened last.
  return m_dialogState.dialogs.empty() ? nullptr : m_dialogState.dialogs.back().hWnd;
}

// The window-class set ------------------------------------------------------------------------

void SDKDriverBaseC::AcquireWndClasses() {
  // The first user makes the set and the last one drops it: with two nested runs the count goes 1,
  // 2, 1, 0, and the classes are unregistered only at 0.
  if (m_dialogState.pClasses == nullptr) {
    m_dialogState.pClasses = std::make_unique<SDKWndClassesC>();
    SDKRegisterAnimateCtrlClass();
  }
  ++m_iDialogNesting;
}

void SDKDriverBaseC::ReleaseWndClasses() {
  // The test keeps an extra release from taking the count below 0, where the next acquire would
  // bring it to 0 and not to 1.
  if (m_iDialogNesting > 0) --m_iDialogNesting;
  if (m_iDialogNesting == 0 && m_dialogState.pClasses != nullptr) {
    m_dialogState.pClasses.reset();
    SDKUnregisterAnimateCtrlClass();
  }
}

// Saved values --------------------------------------------------------------------------------

void SDKDriverBaseC::SettleAllTags(bool bRestore) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s (ALL)\n", bRestore ? "TagRestoreValue" : "TagFlushValue");
  for (const SDKTagEntryC& e : TagTable()) {
    try {
      if (bRestore)
        e.pTag->RestoreValue();
      else
        e.pTag->FlushValue();
    } catch (const SDKErrorC& err) {
      // A tag without a saved value raises QOX_ERR_PARAM, and one such tag must not keep the rest
      // from being settled. Any other error ends the loop and goes to the caller.
      if (err.Error() != QOX_ERR_PARAM) throw;
      SDKDebugPrintGeneral("%s: %s has no saved value", bRestore ? "TagRestoreValue" : "TagFlushValue",
                           e.pTag->GetName());
    }
  }
}
