#include "dialogs/tagbutton.h"

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "dialogs/tagctl.h"
#include "platform/locsvc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;
using namespace sdkctl;

std::string SDKTagButtonC::BoundValue() const { return LocText(m_second.c_str()); }

bool SDKTagButtonC::WriteToggled() {
  std::string value = BoundValue();
  int32_t mask = static_cast<int32_t>(m_dwMask);
  if (SendMessage(m_hChild, BM_GETCHECK, 0, 0) == 0) {
    m_pTag->SetValueText(value.c_str(), mask);
    return true;
  }
  int n = ChoiceCount(m_pTag);
  for (int i = 0; i < n; ++i) {
    // Whole texts: a long choice that only begins like the value is another value.
    std::string other = ChoiceText(m_pTag, i, m_dwMask);
    if (other != value) {
      m_pTag->SetValueText(other.c_str(), mask);
      return true;
    }
  }
  return false;
}

void SDKTagButtonC::Update() {
  GuardedUpdate(m_pDriver, [&] {
    if (m_pTag == nullptr) return;
    bool shown = TagVisible();
    if (shown) {
      SDKLocScopeC scope(m_pDriver);
      Show(m_hChild, true);
      Show(m_hWnd, true);
      std::string value = BoundValue();
      bool valid = IsValueValid(value.c_str());
      bool checked = ValueText(m_pTag, m_dwMask) == value;
      LRESULT state = SendMessage(m_hChild, BM_GETCHECK, 0, 0);
      if (checked && state != BST_CHECKED) SendMessage(m_hChild, BM_SETCHECK, BST_CHECKED, 0);
      if (!checked && state != BST_UNCHECKED) SendMessage(m_hChild, BM_SETCHECK, BST_UNCHECKED, 0);
      bool enabled = valid && TagEditable();
      Enable(m_hChild, enabled);
      Enable(m_hWnd, enabled);
      if (m_eKind == Radio) {
        // Only the checked member of a group is a tab stop.
        uint32_t style = static_cast<uint32_t>(GetWindowLong(m_hWnd, GWL_STYLE));
        bool on = SendMessage(m_hChild, BM_GETCHECK, 0, 0) == BST_CHECKED;
        uint32_t want = on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        if (want != style) SetWindowLong(m_hWnd, GWL_STYLE, static_cast<int32_t>(want));
      }
    } else {
      for (WindowHandle w : {m_hChild, m_hWnd}) {
        Enable(w, false);
        Show(w, false);
      }
    }
    ShowDependents(shown);
  });
}

LRESULT SDKCreateTagButton(WindowHandle hWnd, WPARAM wParam, LPARAM lParam, SDKTagButtonC* c, uint32_t dwChildStyle) {
  if (c == nullptr) return -1;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  std::string binding = GetWindowTextString(hWnd);
  size_t comma = binding.find(',');
  bool hasLabel = comma != std::string::npos && binding.find(',', comma + 1) != std::string::npos;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, "BUTTON", "", dwChildStyle, 0, 0, rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd),
                               cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r < 0) return -1;
  if (c->m_pTag == nullptr) return r;
  SDKLocScopeC scope(c->m_pDriver);
  std::string value = c->BoundValue();
  if (c->DeveloperView()) {
    std::string text = c->DeveloperText("Tag#%d  Val=%s", "[%s]  Val=%s", c->m_second.c_str());
    SetWindowText(c->m_hChild, text.c_str());
    SetWindowText(hWnd, text.c_str());
  } else if (hasLabel) {
    std::string label = LocText(c->m_third.c_str());
    SetWindowText(c->m_hChild, label.c_str());
    SetWindowText(hWnd, label.c_str());
  } else {
    SetWindowText(c->m_hChild, value.c_str());
    SetWindowText(hWnd, c->m_eKind == SDKTagButtonC::CheckBox ? "" : value.c_str());
  }
  bool childToo = c->m_eKind == SDKTagButtonC::CheckBox;
  bool disable = c->m_eKind != SDKTagButtonC::Radio && ChoiceCount(c->m_pTag) < 2;
  if (!c->IsValueValid(value.c_str())) {
    disable = true;
    childToo = c->m_eKind != SDKTagButtonC::PushButton;
  }
  if (disable) {
    if (childToo) EnableWindow(c->m_hChild, false);
    EnableWindow(hWnd, false);  // passes on to the child
  }
  return r;
}
