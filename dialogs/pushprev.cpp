#include "dialogs/pushprev.h"

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "platform/locsvc.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

constexpr uint32_t kChildStyles = WS_VISIBLE | WS_GROUP | WS_TABSTOP;

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new (std::nothrow) SDKPreviewButtonC;
  if (c == nullptr) return -1;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, "BUTTON", "", (static_cast<uint32_t>(cs->style) & kChildStyles) | WS_CHILD, 0, 0,
                               rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd), cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  const LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r == -1 || SDKCustCtrlC::FromWindow(hWnd) != c) return r;
  {
    SDKLocScopeC scope(c->m_pDriver);
    const std::string& source = c->m_third.empty() ? c->m_second : c->m_third;
    if (!source.empty()) SetWindowText(c->m_hChild, LocText(source.c_str()).c_str());
  }
  EnableWindow(c->m_hChild, true);
  EnableWindow(hWnd, true);
  return r;
}

}  // namespace

void SDKPreviewButtonC::ParseWindowText(std::string text) {
  m_third.clear();
  const size_t comma = text.find(',');
  if (comma != std::string::npos) {
    m_third = text.substr(comma + 1);
    text.resize(comma);
  }
  m_second = text;  // the number, as text
  m_tagName.clear();
}

void SDKPreviewButtonC::Update() {
  if (m_pTag == nullptr) return;
  const bool shown = TagVisible();
  ApplyState(shown, shown && m_pTag->IsEnabled() && !ScanActive());
}

void SDKPreviewButtonC::OnClick() {
  if (m_hChild != nullptr) SetFocus(m_hChild);
  SDKTagBaseC* callback = m_pDriver->FindTagByName("PreviewCallback");
  // Only an address the host set through its message: a tag of this kind is never read from a
  // file or given a default.
  const auto proc = reinterpret_cast<SDKPreviewCallbackProc>(callback->GetAddress());
  if (proc == nullptr) return;
  proc(m_pDriver->m_pHandleRec, m_hWnd, SDKParseDecimal(m_second));
  // No scan state is cleared here: a scan the host may be running keeps its controls locked.
  m_pDriver->m_bPreviewChanged = 1;
  m_pDriver->UpdateControls(true);
}

LRESULT QOXAPI SDKPreviewButtonWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  try {
    if (uMsg == WM_CREATE) return OnCreate(hWnd, wParam, lParam);
    if (uMsg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
      if (auto* c = dynamic_cast<SDKPreviewButtonC*>(SDKCustCtrlC::FromWindow(hWnd))) c->OnClick();
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
    SDKErrorBox(c ? c->m_pDriver : nullptr, e.Error());
    return 0;
  }
}
