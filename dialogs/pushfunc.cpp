/*
 * Runs an exported function, found by name, when a button is clicked, and provides the kit's own
 * functions of that kind. ParseWindowText takes the function name, label and tag from the binding;
 * creation gives the button a bitmap or a text. OnClick passes the driver and the control window
 * to the function and turns a negative result back into an error, which the window procedure
 * shows. The functions at the end use that window as the parameter for opening gamma and dither
 * files, or set the tags to their defaults.
 */
#include "dialogs/pushfunc.h"

#include <new>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkexport.h"
#include "core/sdkloc.h"
#include "platform/locsvc.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

// BS_BITMAP is let through so that the child can take the image set during creation.
constexpr uint32_t kChildStyles = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_BITMAP;

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new (std::nothrow) SDKPushFuncC;
  if (c == nullptr) return -1;
  uint32_t style = static_cast<uint32_t>(cs->style);
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, "BUTTON", "", (style & kChildStyles) | WS_CHILD, 0, 0, rc.right, rc.bottom, hWnd,
                               GetDlgCtrlID(hWnd), cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r == -1) return -1;
  SDKLocScopeC scope(c->m_pDriver);
  const std::string& label = c->m_third;
  // For a bitmap button the label is the name of a bitmap resource in the creating module, not a
  // text.
  if (!label.empty() && (style & BS_BITMAP) != 0) {
    c->m_hBitmap = static_cast<BitmapHandle>(
        LoadImageA(cs->hInstance, label.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    if (c->m_hBitmap != nullptr && c->m_hChild != nullptr)
      SendMessage(c->m_hChild, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(c->m_hBitmap));
  } else {
    // Without a label the function's name is looked up as the text.
    std::string text = LocText(label.empty() ? c->m_function.c_str() : label.c_str());
    if (c->m_hChild != nullptr) SetWindowText(c->m_hChild, text.c_str());
    SetWindowText(hWnd, text.c_str());
  }
  // A function name that isn't found leaves the button disabled.
  if (SDKFindNamedExport(c->m_function) == nullptr) EnableWindow(hWnd, false);
  return r;
}

}  // namespace

SDKPushFuncC::~SDKPushFuncC() {
  // BM_SETIMAGE does not hand the bitmap over to the button, so it is freed here.
  if (m_hBitmap != nullptr) DeleteObject(m_hBitmap);
}

// The text is cut from its end: "Fn,Text,Tag" gives the tag "Tag", then the label "Text", then the
// function "Fn". Commas after the second stay in the tag name.
void SDKPushFuncC::ParseWindowText(std::string text) {
  size_t comma = text.find(',');
  if (comma != std::string::npos) {
    size_t second = text.find(',', comma + 1);
    if (second != std::string::npos) {
      m_tagName = text.substr(second + 1);
      // Without this cut the label taken below would include the tag.
      text.resize(second);
    }
    m_third = text.substr(comma + 1);
    text.resize(comma);
  }
  m_function = text;
}

void SDKPushFuncC::Update() {
  // With no tag to decide it, the button is shown, and enabled unless a scan is active.
  if (m_pTag == nullptr) {
    ApplyState(true, !ScanActive());
    return;
  }
  try {
    bool shown = TagVisible();
    ApplyState(shown, shown && TagEditable());
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

void SDKPushFuncC::OnClick() {
  if (m_hChild != nullptr) SetFocus(m_hChild);
  auto fn = reinterpret_cast<SDKExportProc>(SDKFindNamedExport(m_function));
  if (fn != nullptr) {
    int32_t r = fn(m_pDriver, reinterpret_cast<QoxParam>(m_hWnd));
    // A cancel by the user is not an error and still leads to the update below. Other negative
    // results are raised for the handlers in the window procedure.
    if (r < 0 && r != QOX_ERR_CANCEL) SDKRaise(r);  // a failure the function's guard caught
  }
  // The function may have changed tags, so the controls are updated after it.
  m_pDriver->UpdateControls(true);
}

LRESULT QOXAPI SDKPushFuncWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  // The object is fetched outside the try block so that the error path below can still use it. For
  // WM_CREATE this happens before OnCreate attaches one, and an error then falls back on the
  // current driver.
  SDKPushFuncC* c = static_cast<SDKPushFuncC*>(SDKCustCtrlC::FromWindow(hWnd));
  int32_t error = 0;
  try {
    switch (uMsg) {
      case WM_CREATE:
        return OnCreate(hWnd, wParam, lParam);
      case WM_COMMAND:
        if (c != nullptr && HIWORD(wParam) == BN_CLICKED) c->OnClick();
        break;
      default:
        break;
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  } catch (...) {
    error = QOX_ERR_SOFTWARE;
  }
  SDKDriverBaseC* d = c != nullptr ? c->m_pDriver : SDKCurrentDriver();
  // The driver's error context goes into the reported error; without a driver it is 0.
  SDKErrorBox(d, SDKErrorForm(error, d != nullptr ? d->m_wErrorContext : 0));
  return 0;
}

// The kit's push functions ---------------------------------------------------------------------

SDK_EXPORT(SDKDefaultFunc, "SDKDefaultFunc");
SDK_EXPORT(SDKGammaMonoReadFunc, "_SDKGammaMonoReadFunc");
SDK_EXPORT(SDKGammaRedReadFunc, "_SDKGammaRedReadFunc");
SDK_EXPORT(SDKGammaGreenReadFunc, "_SDKGammaGreenReadFunc");
SDK_EXPORT(SDKGammaBlueReadFunc, "_SDKGammaBlueReadFunc");
SDK_EXPORT(SDKDitherAReadFunc, "_SDKDitherAReadFunc");
SDK_EXPORT(SDKDitherBReadFunc, "_SDKDitherBReadFunc");

namespace {

// A driver without the data tag makes this a quiet success. The length tag may be null and is
// passed on as found.
int32_t GammaRead(SDKDriverBaseC* d, QoxParam lWindow, uint16_t wData, uint16_t wLength) {
  // The guard turns an exception into a result code, which OnClick then tests.
  return SDKExportGuard([&] {
    SDKTagBaseC* data = d->FindTagNE(wData);
    if (data == nullptr) return 0;
    d->OpenGammaFile(data, d->FindTagNE(wLength), reinterpret_cast<WindowHandle>(lWindow));
    return 0;
  });
}

// Works like GammaRead with a width tag added; only the data tag is required.
int32_t DitherRead(SDKDriverBaseC* d, QoxParam lWindow, uint16_t wData, uint16_t wLength, uint16_t wWidth) {
  return SDKExportGuard([&] {
    SDKTagBaseC* data = d->FindTagNE(wData);
    if (data == nullptr) return 0;
    d->OpenDitherFile(data, d->FindTagNE(wLength), d->FindTagNE(wWidth), reinterpret_cast<WindowHandle>(lWindow));
    return 0;
  });
}

}  // namespace

int32_t QOXAPI SDKDefaultFunc(SDKDriverBaseC* pDriver, QoxParam) {
  return SDKExportGuard([&] {
    SDKTagBaseC* keep = pDriver->FindTagNE(QOX_TAG_USE_OLD_AFFECTS);
    // This tag keeps its present value: it is saved before all tags are set to their defaults and
    // restored afterwards.
    if (keep != nullptr) keep->SaveValue();
    try {
      pDriver->TagSetDefault(0);
    } catch (...) {
      // A failure must restore the value as well, or the save would be left open; the exception
      // then goes on to the guard.
      if (keep != nullptr) keep->RestoreValue();
      throw;
    }
    // Restored before the update, so the controls are drawn with the kept value.
    if (keep != nullptr) keep->RestoreValue();
    pDriver->UpdateControls(true);
    return 0;
  });
}

// The first number is the data tag and the second its length tag; the four gamma functions differ
// only in this pair.
int32_t QOXAPI SDKGammaMonoReadFunc(SDKDriverBaseC* d, QoxParam w) { return GammaRead(d, w, 1387, 1371); }
int32_t QOXAPI SDKGammaRedReadFunc(SDKDriverBaseC* d, QoxParam w) { return GammaRead(d, w, 1384, 1368); }
int32_t QOXAPI SDKGammaGreenReadFunc(SDKDriverBaseC* d, QoxParam w) { return GammaRead(d, w, 1385, 1369); }
int32_t QOXAPI SDKGammaBlueReadFunc(SDKDriverBaseC* d, QoxParam w) { return GammaRead(d, w, 1386, 1370); }
// The numbers are the data, length and width tags, in that order.
int32_t QOXAPI SDKDitherAReadFunc(SDKDriverBaseC* d, QoxParam w) { return DitherRead(d, w, 1352, 1304, 1336); }
int32_t QOXAPI SDKDitherBReadFunc(SDKDriverBaseC* d, QoxParam w) { return DitherRead(d, w, 1353, 1305, 1337); }
