#include "dialogs/static.h"

#include <cstdlib>
#include <new>

#include "core/sdkdefv.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

constexpr size_t kLabelBytes = 128;  // a #N label, terminator included

// The text cut to fit bytes with a terminator, never inside a character.
std::string CutToFit(std::string text, size_t bytes) {
  if (text.size() < bytes) return text;
  size_t n = bytes - 1;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text.resize(n);
  return text;
}

// String n of the module's table, localised, as GetString gives it; the platform's error text for
// a number past the table's 16-bit ids.
std::string StringOfTable(SDKDriverBaseC& d, int64_t n) {
  char buf[kLabelBytes] = "";
  if (n >= 0x10000) {
    DfltGetErrorText(0, nullptr, static_cast<int32_t>(-n), buf, sizeof buf - 1);
  } else {
    d.GetString(static_cast<int32_t>(-n), buf);
  }
  buf[sizeof buf - 1] = '\0';
  return CutToFit(buf, kLabelBytes);
}

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new (std::nothrow) SDKStaticC;
  if (c == nullptr) return -1;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  uint32_t style = static_cast<uint32_t>(cs->style) | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  c->m_hChild = CreateWindowEx(0, "STATIC", "", style, 0, 0, rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd),
                               cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  return SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
}

}  // namespace

void SDKStaticC::ParseWindowText(std::string text) {
  if (!text.empty() && text[0] == '#') {
    int64_t n = std::llabs(static_cast<int64_t>(SDKParseDecimal(std::string_view(text).substr(1))));
    m_third = n == 0 ? CutToFit(GetKitVersionString(), kLabelBytes) : StringOfTable(*m_pDriver, n);
    m_tagName.clear();
    return;
  }
  size_t question = text.find('?');
  if (question != std::string::npos) {
    m_third = text.substr(question + 1);
    text.resize(question);
  }
  m_tagName = text;
}

void SDKStaticC::Show(const std::string& text) {
  if (GetWindowTextString(m_hChild) == text) return;  // no flicker on the frequent updates
  SetWindowText(m_hChild, text.c_str());
  SetWindowText(m_hWnd, text.c_str());
}

void SDKStaticC::Update() {
  try {
    SDKLocScopeC scope(m_pDriver);
    if (m_pTag == nullptr) {
      if (!m_third.empty()) Show(LocText(m_third.c_str()));
      return;
    }
    if (DeveloperView()) {
      std::string text = DeveloperText("Tag#%d", "Tag[%s]");
      SetWindowText(m_hChild, text.c_str());
      SetWindowText(m_hWnd, text.c_str());
      ShowDependents(true);
      return;
    }
    bool shown = TagVisible();
    if (shown) Show(m_third.empty() ? std::string(m_pTag->GetValueText(0, 0)) : LocText(m_third.c_str()));
    ApplyState(shown, TagEditable());
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

LRESULT QOXAPI SDKStaticWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CREATE) return OnCreate(hWnd, wParam, lParam);
  return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
}
