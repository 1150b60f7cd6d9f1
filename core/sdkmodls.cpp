// The modeless dialog (messages 293 and 297): its runner, its dialog procedure and the one close
// that every way of ending it takes.
#include <new>
#include <string>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkexport.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "dialogs/sdkdlgfn.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testkit.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

intptr_t QOXAPI SDKModelessDialogFunc(plat::WindowHandle hDlg, uint32_t uMsg, plat::WPARAM wParam,
                                      plat::LPARAM lParam);
void SDKModelessDialogCleanup(SDKDriverBaseC* pDriver, SDKModelessDlgCtxC* pCtx, bool bRestore);

namespace {

using namespace plat;

SDKModelessDlgCtxC* Ctx(WindowHandle hDlg) {
  return reinterpret_cast<SDKModelessDlgCtxC*>(GetWindowLongPtr(hDlg, GWLP_USERDATA));
}

// The Window and SubWindow saves of the dialog, restored, or dropped while the values are kept.
void SettleSelection(SDKDriverBaseC& d, SDKModelessDlgCtxC& ctx, bool bRestore) {
  for (; ctx.iPendingWindowSaves > 0; --ctx.iPendingWindowSaves)
    for (SDKTagBaseC* t : {d.m_pWindow, d.m_pSubWindow}) {
      if (t == nullptr) continue;
      try {
        if (bRestore)
          t->RestoreValue();
        else
          t->FlushValue();
      } catch (const SDKErrorC& e) {
        if (e.Error() != QOX_ERR_PARAM) throw;
        SDKDebugPrintGeneral("modeless dialog: %s had no saved value", t->GetName());
      }
    }
}

void SaveSelection(SDKDriverBaseC& d, SDKModelessDlgCtxC& ctx) {
  for (SDKTagBaseC* t : {d.m_pWindow, d.m_pSubWindow})
    if (t != nullptr) t->SaveValue();
  ctx.iPendingWindowSaves = 1;
}

// The values as they were when the dialog opened, with the saves taken again: what a Cancel that
// keeps the dialog open leaves behind.
void RevertAndKeepOpen(SDKDriverBaseC& d, SDKModelessDlgCtxC& ctx) {
  SettleSelection(d, ctx, true);
  if (ctx.iPendingSaves > 0) {  // after an OK there is nothing older to go back to
    d.SettleAllTags(true);
    d.TagSaveValue(0);
  }
  SaveSelection(d, ctx);
  d.UpdateControls(true);
}

void OnInit(WindowHandle hDlg, SDKModelessDlgCtxC& ctx) {
  SDKDriverBaseC& d = *ctx.pDriver;
  SetWindowLongPtr(hDlg, GWLP_USERDATA, reinterpret_cast<intptr_t>(&ctx));
  ctx.hWnd = hDlg;
  d.NoteDialogOpen(hDlg);
  SDKLocScopeC scope(&d);
  LocDialog(hDlg);
  d.m_hDialog = hDlg;
  std::string caption = GetWindowTextString(hDlg);
  if (SDKTagBaseC* tag = d.FindTagByNameNE(caption.c_str())) SetWindowText(hDlg, tag->GetValueText(0, 0));
  SaveSelection(d, ctx);
  d.UpdateControls(true);
  if (SDKExportProc start = SDKFindDialogCallback(ctx.name.c_str(), "_start")) {
    SDKCallbackResult(start(&d, reinterpret_cast<QoxParam>(hDlg)));
    d.UpdateControls(true);
  }
  RECT rc{};
  GetWindowRect(hDlg, &rc);
  ctx.lWidth = rc.right - rc.left;
  ctx.lHeight = rc.bottom - rc.top;
  ShowWindow(hDlg, SW_SHOW);
  BringWindowToTop(hDlg);
}

void OnOk(SDKModelessDlgCtxC& ctx) {
  SDKDriverBaseC& d = *ctx.pDriver;
  SDKCommitFocusedField(&d, ctx.hWnd);
  // The host hears of OK first: a refusal undoes the changes and closes as a cancel does.
  if (ctx.pRecord != nullptr && ctx.pRecord->pfnOk != nullptr && ctx.pRecord->pfnOk(ctx.pRecord) < 0) {
    d.CloseModelessDialog(true);
    return;
  }
  SettleSelection(d, ctx, false);
  for (; ctx.iPendingSaves > 0; --ctx.iPendingSaves) d.SettleAllTags(false);
  d.UpdateControls(true);
}

void OnCancel(SDKModelessDlgCtxC& ctx) {
  SDKDriverBaseC& d = *ctx.pDriver;
  int32_t r = 0;
  if (ctx.pRecord != nullptr && ctx.pRecord->pfnCancel != nullptr) r = ctx.pRecord->pfnCancel(ctx.pRecord);
  if (r == 0) {
    d.CloseModelessDialog(true);
    return;
  }
  // The host keeps the dialog open: the values go back to where they were when it opened.
  RevertAndKeepOpen(d, ctx);
  if (r != QOX_ERR_CANCEL) {
    char text[256];
    SDKFormatError(&d, r, text, sizeof text);
    plat::MessageBox(d.BoxOwner(), text, LocText("Dialog Error"), PromptOk | PromptIconInfo);
  }
}

intptr_t Handle(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_INITDIALOG) {
    auto* ctx = reinterpret_cast<SDKModelessDlgCtxC*>(lParam);
    if (ctx != nullptr && ctx->pDriver != nullptr) OnInit(hDlg, *ctx);
    return 1;
  }
  SDKModelessDlgCtxC* ctx = Ctx(hDlg);
  if (ctx == nullptr || ctx->pDriver == nullptr || !ctx->bOpen) return 0;
  SDKDriverBaseC& d = *ctx->pDriver;
  switch (uMsg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        OnOk(*ctx);
        return 1;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        OnCancel(*ctx);
        return 1;
      }
      d.DispatchControlCommand(static_cast<QoxParam>(wParam), hDlg);
      return 0;
    case WM_CLOSE:
      // The close box keeps the values changed so far; the host's Cancel callback hears of it.
      if (ctx->pRecord != nullptr && ctx->pRecord->pfnCancel != nullptr) ctx->pRecord->pfnCancel(ctx->pRecord);
      d.CloseModelessDialog(false);
      return 1;
    case WM_DESTROY:
      d.CloseModelessDialog(false, true);  // destroyed by the host: the values are kept
      return 0;
    case WM_SIZE:
      d.UpdateControls(true);
      return 0;
    case WM_GETMINMAXINFO:
      if (auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam)) mmi->ptMinTrackSize = {0, ctx->lHeight};
      return 0;
    default:
      return 0;
  }
}

}  // namespace

intptr_t QOXAPI SDKModelessDialogFunc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  int32_t error = 0;
  try {
    return Handle(hDlg, uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  } catch (...) {
    error = QOX_ERR_SOFTWARE;
  }
  SDKModelessDlgCtxC* ctx = uMsg == WM_INITDIALOG ? reinterpret_cast<SDKModelessDlgCtxC*>(lParam) : Ctx(hDlg);
  SDKDriverBaseC* d = ctx != nullptr ? ctx->pDriver : nullptr;
  SDKErrorBox(d, error);
  if (d != nullptr) {
    try {
      d->CloseModelessDialog(false);
    } catch (...) {
      SDKDebugPrintGeneral("modeless dialog: its close after a failure failed too");
    }
  }
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  return 1;
}

void SDKModelessDialogCleanup(SDKDriverBaseC* pDriver, SDKModelessDlgCtxC* pCtx, bool bRestore) {
  if (pDriver == nullptr || pCtx == nullptr) return;
  SettleSelection(*pDriver, *pCtx, true);  // the user's selection comes back on every close
  for (; pCtx->iPendingSaves > 0; --pCtx->iPendingSaves) pDriver->SettleAllTags(bRestore);
  pDriver->UpdateControls(true);
  pDriver->m_dialogState.pModelessScope.reset();
  CallDialogExitCancel(pDriver, pCtx->name.c_str());
}

bool SDKDriverBaseC::IsModelessOpen() const {
  return m_dialogState.pModeless != nullptr && m_dialogState.pModeless->bOpen;
}

void SDKDriverBaseC::CloseModelessDialog(bool bRestore, bool bWindowGoing) {
  SDKModelessDlgCtxC* ctx = m_dialogState.pModeless.get();
  if (ctx == nullptr || !ctx->bOpen) return;
  ctx->bOpen = false;  // once per open, whatever fails below
  WindowHandle hWnd = ctx->hWnd;
  if (hWnd != nullptr) NoteDialogClosing(hWnd);
  // Whatever the settling raises, the dialog is gone afterwards and the host's record says so.
  struct FinishC {
    SDKDriverBaseC& d;
    SDKModelessDlgCtxC& ctx;
    WindowHandle hWnd;
    bool bWindowGoing;
    ~FinishC() {
      d.m_dialogState.pModelessScope.reset();
      if (ctx.pRecord != nullptr) ctx.pRecord->hWnd = nullptr;
      ctx.pRecord = nullptr;
      ctx.hWnd = nullptr;
      if (hWnd != nullptr) {
        d.NoteDialogGone(hWnd);
        SetWindowLongPtr(hWnd, GWLP_USERDATA, 0);
        if (!bWindowGoing && IsWindow(hWnd)) DestroyWindow(hWnd);
      }
      if (d.m_hDialog == hWnd) d.m_hDialog = nullptr;
      d.ReleaseWndClasses();
    }
  } finish{*this, *ctx, hWnd, bWindowGoing};
  SDKModelessDialogCleanup(this, ctx, bRestore);
}

int32_t SDKDriverBaseC::RunModelessDialog(plat::WindowHandle hParent, const char* lpszName, SDKModelessDlgRecord* pRecord) {
  if (IsModelessOpen()) SDKRaise(QOX_ERR_NOTALLOWED);  // one at a time; the new record stays as it was
  SDKSetCurrentDriver(this);
  if (m_dialogState.pModeless == nullptr) m_dialogState.pModeless = std::make_unique<SDKModelessDlgCtxC>();
  SDKModelessDlgCtxC& ctx = *m_dialogState.pModeless;
  ctx = SDKModelessDlgCtxC{};
  ctx.pDriver = this;
  ctx.name = lpszName ? lpszName : "";
  ctx.pfnProc = SDKModelessDialogFunc;
  TagSaveValue(0);
  ctx.iPendingSaves = 1;
  AcquireWndClasses();
  ctx.bOpen = true;
  WindowHandle hWnd = nullptr;
  try {
    m_dwDialogFlags = pRecord != nullptr ? pRecord->dwFlags : 0;
    ctx.pRecord = pRecord;
    m_dialogState.pModelessScope = std::make_unique<SDKLocScopeC>(this);
    // The dialog is made with UseOldAffects at 0, so that what its start does keeps the scan
    // area; saved after the whole set, so that a cancel gives the host's value back.
    SDKTagBaseC* affects = FindTagNE(QOX_TAG_USE_OLD_AFFECTS);
    struct BackC {
      SDKTagBaseC* pTag = nullptr;
      ~BackC() {
        if (pTag == nullptr) return;
        try {
          pTag->RestoreValue();
        } catch (...) {
          SDKDebugPrintGeneral("modeless dialog: UseOldAffects had no saved value");
        }
      }
    } back;
    if (affects != nullptr) {
      affects->SaveValue();
      back.pTag = affects;
      affects->SetLong(0, 0);
    }
    const void* instance = ModuleInstance();
    std::string variant = ctx.name + "_" + std::to_string(m_iModelCode);
    LPARAM param = reinterpret_cast<LPARAM>(&ctx);
    hWnd = CreateDialogParam(instance, variant.c_str(), hParent, SDKModelessDialogFunc, param);
    if (hWnd == nullptr && ctx.hWnd == nullptr)
      hWnd = CreateDialogParam(instance, ctx.name.c_str(), hParent, SDKModelessDialogFunc, param);
  } catch (...) {
    CloseModelessDialog(true);
    throw;
  }
  if (hWnd == nullptr || !ctx.bOpen) {
    // No dialog (or it ended in its start): what the open took goes back.
    CloseModelessDialog(true);
    if (pRecord != nullptr) pRecord->hWnd = nullptr;
    return 0;
  }
  if (pRecord != nullptr) pRecord->hWnd = hWnd;
  // A test's script for the coming dialogs: this one takes its steps now, as a host's loop would.
  if (InputScriptArmed()) RunArmedInputScript();
  return 0;
}
