#include "dialogs/sdkdlgfn.h"

#include <new>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkexport.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "dialogs/custctrl.h"
#include "dialogs/sdktips.h"
#include "platform/locsvc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

// The last message the procedure received and the one before it, for all kit dialogs together:
// an OK right after DM_GETDEFID came from the Enter key.
uint32_t g_uLastMsg = 0;
uint32_t g_uMsgBefore = 0;

SDKDialogCtxC* Ctx(WindowHandle hDlg) { return reinterpret_cast<SDKDialogCtxC*>(GetWindowLongPtr(hDlg, GWLP_USERDATA)); }

bool IsParentOrGrandparent(WindowHandle hDlg, WindowHandle hWnd) {
  WindowHandle p = GetParent(hWnd);
  return p != nullptr && (p == hDlg || GetParent(p) == hDlg);
}

// Restores a tag's saved value; a tag with none left is passed over (logged).
void RestoreSaved(SDKTagBaseC* pTag) {
  if (pTag == nullptr) return;
  try {
    pTag->RestoreValue();
  } catch (const SDKErrorC& e) {
    if (e.Error() != QOX_ERR_PARAM) throw;
    SDKDebugPrintGeneral("dialog: %s had no saved value to restore", pTag->GetName());
  }
}

// The dialog edits scan window 0 (both sides) while it is open.
void SelectBothSides(SDKDialogCtxC& ctx) {
  SDKDriverBaseC* d = ctx.pDriver;
  if (d == nullptr || d->m_pWindow == nullptr || ctx.bWindowSelect != 1) return;
  d->m_pWindow->SaveValue();
  if (d->m_pSubWindow != nullptr) d->m_pSubWindow->SaveValue();
  ctx.bWindowSaved = true;
  d->m_pWindow->SetLong(0, 0);
  d->UpdateControls(true);
}

// The user's Window and SubWindow selection back.
void RestoreSelection(SDKDialogCtxC& ctx) {
  if (!ctx.bWindowSaved) return;
  ctx.bWindowSaved = false;
  RestoreSaved(ctx.pDriver->m_pWindow);
  RestoreSaved(ctx.pDriver->m_pSubWindow);
  ctx.pDriver->UpdateControls(true);
}

void PopTips(SDKDialogCtxC& ctx) {
  if (!ctx.bTipsPushed) return;
  ctx.bTipsPushed = false;
  SDKPopToolTipLevel();
}

void EndWith(WindowHandle hDlg, SDKDialogCtxC& ctx, intptr_t result) {
  PopTips(ctx);
  ctx.pDriver->NoteDialogClosing(hDlg);
  EndDialog(hDlg, result);
  RestoreSelection(ctx);
}

void OnInit(WindowHandle hDlg, SDKDialogCtxC& ctx) {
  SDKDriverBaseC* d = ctx.pDriver;
  SetWindowLongPtr(hDlg, GWLP_USERDATA, reinterpret_cast<intptr_t>(&ctx));
  d->NoteDialogOpen(hDlg);
  SDKLocScopeC scope(d);
  LocDialog(hDlg);
  d->m_hDialog = hDlg;
  ctx.bWindowSelect = 1;
  std::string caption = GetWindowTextString(hDlg);
  size_t n = caption.size();
  if (n > 2 && caption[n - 2] == ',' && (caption[n - 1] == '0' || caption[n - 1] == '1')) {
    ctx.bWindowSelect = caption[n - 1] == '1' ? 1 : 0;
    caption.resize(n - 2);
    SDKLocScopeC inner(d);
    caption = LocText(caption.c_str());
    SetWindowText(hDlg, caption.c_str());
  }
  if (SDKTagBaseC* tag = d->FindTagByNameNE(caption.c_str())) SetWindowText(hDlg, tag->GetValueText(0, 0));
  SDKLoadCommonControlsOnce();
  if (SDKToolTipsAvailable() && SDKPushToolTipLevel()) {
    ctx.bTipsPushed = true;
    if (!SDKCreateDialogToolTips(hDlg, d)) PopTips(ctx);
  }
  SelectBothSides(ctx);
  if (SDKExportProc start = SDKFindDialogCallback(ctx.name.c_str(), "_start")) {
    SDKCallbackResult(start(d, reinterpret_cast<QoxParam>(hDlg)));
    d->UpdateControls(true);
  }
  RECT rc{};
  GetWindowRect(hDlg, &rc);
  ctx.lWidth = rc.right - rc.left;
  ctx.lHeight = rc.bottom - rc.top;
}

intptr_t OnOk(WindowHandle hDlg, SDKDialogCtxC& ctx) {
  SDKDriverBaseC* d = ctx.pDriver;
  if (g_uMsgBefore == DM_GETDEFID) {
    // Enter on a kit push button clicks it; the dialog stays open.
    WindowHandle focus = GetFocus();
    SDKCustCtrlC* c = nullptr;
    if (focus != nullptr && IsParentOrGrandparent(hDlg, focus) && d->IsDialogPushButton(GetDlgCtrlID(focus), hDlg, &c)) {
      c->OnClick();
      return 0;
    }
  }
  SDKCommitFocusedField(d, hDlg);
  if (SDKExportProc exit = SDKFindDialogCallback(ctx.name.c_str(), "_exit"))
    if (SDKCallbackResult(exit(d, reinterpret_cast<QoxParam>(hDlg))) == QOX_ERR_CANCEL) return 1;
  EndWith(hDlg, ctx, 0);
  return 1;
}

intptr_t Handle(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_INITDIALOG) {
    auto* ctx = reinterpret_cast<SDKDialogCtxC*>(lParam);
    if (ctx == nullptr || ctx->pDriver == nullptr) return 1;
    OnInit(hDlg, *ctx);
    return 1;
  }
  SDKDialogCtxC* ctx = Ctx(hDlg);
  if (ctx == nullptr || ctx->pDriver == nullptr) return 0;
  SDKDriverBaseC* d = ctx->pDriver;
  switch (uMsg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) return OnOk(hDlg, *ctx);
      if (LOWORD(wParam) == IDCANCEL) {
        EndWith(hDlg, *ctx, QOX_ERR_CANCEL);
        return 1;
      }
      d->DispatchControlCommand(static_cast<QoxParam>(wParam), hDlg);
      return 0;
    case WM_NOTIFY:
      if (SDKToolTipsAvailable()) d->GetToolTipText(reinterpret_cast<void*>(lParam));
      return 0;
    case WM_SIZE:
      d->UpdateControls(true);
      return 0;
    case WM_GETMINMAXINFO:
      if (auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam)) mmi->ptMinTrackSize = {0, ctx->lHeight};
      return 0;
    case WM_DESTROY:
      // Ended some other way than by its buttons: what the dialog holds goes back too.
      PopTips(*ctx);
      RestoreSelection(*ctx);
      d->NoteDialogGone(hDlg);
      SetWindowLongPtr(hDlg, GWLP_USERDATA, 0);
      return 0;
    default:
      return 0;
  }
}

// A failure: shown, and the dialog ends as cancelled with what it took given back.
void Fail(WindowHandle hDlg, SDKDialogCtxC* ctx, int32_t lError) {
  SDKDriverBaseC* d = ctx != nullptr ? ctx->pDriver : nullptr;
  SDKErrorBox(d, lError);
  if (ctx == nullptr || d == nullptr) {
    EndDialog(hDlg, QOX_ERR_CANCEL);
    return;
  }
  try {
    EndWith(hDlg, *ctx, QOX_ERR_CANCEL);
  } catch (...) {
    EndDialog(hDlg, QOX_ERR_CANCEL);  // the error box has told the user
  }
}

}  // namespace

SDKCustCtrlC* SDKFindKitControl(SDKDriverBaseC* pDriver, WindowHandle hWnd) {
  if (pDriver == nullptr || hWnd == nullptr) return nullptr;
  SDKCtrlNodeC& head = pDriver->ControlList();
  for (SDKCtrlNodeC* n = head.Next(); n != &head; n = n->Next())
    if (n->GetWindow() == hWnd) return dynamic_cast<SDKCustCtrlC*>(n);
  return nullptr;
}

void SDKCommitFocusedField(SDKDriverBaseC* pDriver, WindowHandle hDialog) {
  WindowHandle focus = GetFocus();
  for (WindowHandle w = focus; w != nullptr && w != hDialog; w = GetParent(w)) {
    SDKCustCtrlC* c = SDKFindKitControl(pDriver, w);
    if (c == nullptr) continue;
    if (c->BelongsTo(hDialog) || c->Dialog() == hDialog) SendMessage(focus, WM_KILLFOCUS, 0, 0);
    return;
  }
}

intptr_t QOXAPI SDKDialogFunc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  g_uMsgBefore = g_uLastMsg;
  g_uLastMsg = uMsg;
  int32_t error = 0;
  try {
    const SDKDialogCtxC* c = uMsg == WM_INITDIALOG ? reinterpret_cast<SDKDialogCtxC*>(lParam) : Ctx(hDlg);
    SDKChoiceEntryC entry(c != nullptr ? c->pDriver : nullptr);
    return Handle(hDlg, uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  } catch (...) {
    error = QOX_ERR_SOFTWARE;
  }
  SDKDialogCtxC* ctx = uMsg == WM_INITDIALOG ? reinterpret_cast<SDKDialogCtxC*>(lParam) : Ctx(hDlg);
  Fail(hDlg, ctx, error);
  return 1;
}
