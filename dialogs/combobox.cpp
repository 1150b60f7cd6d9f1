/*
 * Builds a combo box inside the control window and keeps its list, selection, enabling and
 * visibility in step with a tag. OnCreate makes and first fills the box; Update refreshes it later
 * and refills the list when the choices seem to have changed. Input runs the other way: Pick
 * writes a list entry and CommitTyped a typed value, then UpdateControls refreshes the dialog.
 * m_bAllowRefresh is false while the list is open and has to be true again before that refresh, or
 * Update skips this box.
 */
#include "dialogs/combobox.h"

#include <new>

#include "core/sdkdrvr.h"
#include "dialogs/tagctl.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;
using namespace sdkctl;

namespace {

constexpr SDKTagListC::MessagesC kComboMessages{CB_RESETCONTENT, CB_ADDSTRING,   CB_FINDSTRINGEXACT, CB_SETCURSEL,
                                                CB_GETCURSEL,    CB_GETCOUNT,    CB_GETLBTEXT,       CB_GETLBTEXTLEN,
                                                CB_SETITEMDATA,  CB_GETITEMDATA};
// The height given to a drop-down combo box includes its opened list; the closed box keeps its own
// height, which FitToChild reads back.
constexpr int kDropHeight = 150;

bool g_bResizing = false;  // one sizing at a time for all boxes

bool Styled(WindowHandle hWnd, uint32_t dwStyle) { return (static_cast<uint32_t>(GetWindowLong(hWnd, GWL_STYLE)) & dwStyle) != 0; }

// The control window takes the size the box keeps.
void FitToChild(SDKComboBoxC* c) {
  RECT rc{};
  GetWindowRect(c->m_hChild, &rc);
  SetWindowPos(c->m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

SDKComboBoxC::SDKComboBoxC() : SDKTagListC(kComboMessages) {}

void SDKComboBoxC::ShowMissingValue(const std::string& text) {
  // Keeps a CBN_EDITCHANGE raised by this text from counting as typing, which CommitTyped would
  // write to the tag.
  m_bSettingText = true;
  SetWindowText(m_hChild, text.c_str());
  m_bSettingText = false;
}

void SDKComboBoxC::Update() {
  GuardedUpdate(m_pDriver, [&] {
    if (!m_bAllowRefresh || m_pTag == nullptr) return;
    bool shown = TagVisible();
    if (shown) {
      WindowHandle focus = GetFocus();
      SDKChoicePtrC choice = m_pTag->GetChoice();
      int n = choice ? choice->GetCount() : 0;
      bool refill = false;
      // A box that was hidden may have missed changes to its choices, so its entry count is
      // compared as it reappears.
      if (!Styled(m_hChild, WS_VISIBLE)) {
        Show(m_hChild, true);
        Show(m_hWnd, true);
        if (SendMessage(m_hChild, CB_GETCOUNT, 0, 0) != n) refill = true;
      }
      // Typing in the box is not disturbed by the updates other controls cause.
      if (!m_pDriver->m_bForceUpdate && focus != nullptr && (focus == m_hChild || IsChild(m_hChild, focus))) return;
      if (IsWindowEnabled(m_hChild) != m_pTag->IsEnabled()) refill = true;
      uint16_t type = m_pTag->GetType();
      // An equal count does not prove equal entries: a list going from 10..50 to 20..60 keeps its
      // length. The first and last values are therefore remembered, and a difference forces a
      // refill. Rationals are cut to whole numbers, 5/2 to 2, and a zero denominator counts as 0.
      if (choice && n > 0 && (type == 1 || type == 3 || type == SDK_TYPE_LONG || type == SDK_TYPE_RATIONAL)) {
        auto valueAt = [&](int i) -> int32_t {
          if (type != SDK_TYPE_RATIONAL) return static_cast<int32_t>(choice->GetLong(i));
          SDKRatC r = choice->GetRational(i);
          return r.den != 0 ? static_cast<int32_t>(int64_t{r.num} / r.den) : 0;
        };
        int32_t first = valueAt(0), last = valueAt(n - 1);
        if (first != m_lFirstValue || last != m_lLastValue) refill = true;
        m_lFirstValue = first;
        m_lLastValue = last;
      }
      int idx = FindValueEntry();
      int cur = static_cast<int>(SendMessage(m_hChild, CB_GETCURSEL, 0, 0));
      if (idx >= 0 && !refill) {
        if (idx != cur) SendMessage(m_hChild, CB_SETCURSEL, static_cast<WPARAM>(idx), 0);
      } else {
        // Reached when a refill is due or the value is not in the list; in the second case the
        // list is rebuilt only if the shown text or the count differs.
        if (WindowText(m_hChild) != ValueText(m_pTag, m_dwMask) || refill ||
            SendMessage(m_hChild, CB_GETCOUNT, 0, 0) != n) {
          FillList();
          idx = FindValueEntry();
        }
      }
      // With "1" as the second option, as in "Tag,1", a drop-down list of at most one entry is
      // disabled because it leaves nothing to choose. The count is read after any refill.
      bool single = !m_second.empty() && m_second[0] == '1' && m_bDropList && SendMessage(m_hChild, CB_GETCOUNT, 0, 0) <= 1;
      bool enabled = TagEditable() && !single;
      Enable(m_hChild, enabled);
      Enable(m_hWnd, enabled);
      if (idx >= 0) SendMessage(m_hChild, CB_SETCURSEL, static_cast<WPARAM>(idx), 0);
    } else if (Styled(m_hChild, WS_VISIBLE) || m_bFirstUpdate) {
      for (WindowHandle w : {m_hChild, m_hWnd}) {
        Enable(w, false);
        Show(w, false);
      }
    }
    ShowDependents(shown);
    m_bFirstUpdate = false;
  });
}

void SDKComboBoxC::CommitTyped() {
  if (!m_bEditChanged || !HasFilter() || !CanWrite()) return;
  // Cleared before the write, so a text whose write throws is not tried again at the next loss of
  // focus.
  m_bEditChanged = false;
  std::string text = WindowText(m_hChild);  // whole: a cut text is another value
  m_pTag->SetValueText(text.c_str(), 0);
  m_bAllowRefresh = true;
  m_pDriver->UpdateControls(false);
}

void SDKComboBoxC::Pick() {
  // Set before the write, so refreshes are allowed again even if WritePick throws.
  m_bAllowRefresh = true;
  WritePick();
  // Refreshed also when nothing was picked: changes made while the list was down show now.
  m_pDriver->UpdateControls(false);
}

namespace {

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  auto* c = new (std::nothrow) SDKComboBoxC;
  if (c == nullptr) return -1;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  std::string binding = GetWindowTextString(hWnd);
  // Looked for by hand because the child's style must be known now, while ParseWindowText runs
  // later, inside the common creation. "Tag%10" gives an editable box, "Tag" a plain list.
  c->m_bDropList = binding.find('%') == std::string::npos;
  uint32_t type = c->m_bDropList ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, "COMBOBOX", "", type | WS_VSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP | static_cast<uint32_t>(cs->style),
                               0, 0, rc.right + 3, rc.bottom, hWnd, 0, cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r < 0) return -1;
  if (c->m_pTag == nullptr) return r;
  c->FillList();
  std::string text = c->EntryText(ValueText(c->m_pTag, c->m_dwMask));
  c->m_bSettingText = true;
  SetWindowText(c->m_hChild, text.c_str());
  c->m_bSettingText = false;
  // The outer window's text held the binding; it may be replaced now that the common creation has
  // parsed it.
  SetWindowText(hWnd, text.c_str());
  if (!c->TagVisible()) {
    for (WindowHandle w : {c->m_hChild, hWnd}) {
      EnableWindow(w, false);
      ShowWindow(w, SW_HIDE);
    }
  }
  c->m_bFirstUpdate = true;  // the first update hides the box of an invisible tag
  return 0;
}

LRESULT OnCommand(SDKComboBoxC* c, WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  switch (HIWORD(wParam)) {
    case CBN_SETFOCUS:
      c->m_bEditChanged = false;
      break;
    case CBN_KILLFOCUS:
      c->CommitTyped();
      break;
    case CBN_EDITCHANGE:
      if (!c->m_bSettingText) c->m_bEditChanged = true;
      break;
    case CBN_DROPDOWN:
      // Filled before refreshes are switched off, so the list opens with the current choices.
      c->FillList();
      c->m_bAllowRefresh = false;  // no update touches the open list
      return 0;
    // One pick can send both notifications, so Pick must stand being called twice for it. A
    // cancelled list sends CBN_CLOSEUP without CBN_SELENDOK, and refreshes have to resume then
    // too.
    case CBN_CLOSEUP:
    case CBN_SELENDOK:
      c->Pick();
      return 0;
    default:
      break;
  }
  return SDKCustCtrlWndProc(hWnd, WM_COMMAND, wParam, lParam);
}

}  // namespace

LRESULT QOXAPI SDKComboBoxWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return Guarded(hWnd, [&]() -> LRESULT {
    auto* c = static_cast<SDKComboBoxC*>(SDKCustCtrlC::FromWindow(hWnd));
    switch (uMsg) {
      case WM_CREATE:
        return OnCreate(hWnd, wParam, lParam);
      case WM_SIZE:
        if (c == nullptr || c->m_hChild == nullptr || wParam != SIZE_RESTORED) break;
        // FitToChild resizes the outer window, which brings WM_SIZE back here; the flag ends that
        // recursion.
        if (g_bResizing) return 0;
        g_bResizing = true;
        MoveWindow(c->m_hChild, 0, 0, LOWORD(lParam), kDropHeight, true);
        FitToChild(c);
        g_bResizing = false;
        return 0;
      case WM_SETFONT: {
        LRESULT r = SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
        // A new font changes the height of the closed box, and the outer window has to follow it.
        if (c != nullptr && c->m_hChild != nullptr) FitToChild(c);
        return r;
      }
      case WM_WINDOWPOSCHANGED:
        if (c != nullptr && c->m_hChild != nullptr && c->HasFilter())
          SendMessage(c->m_hChild, CB_SETEDITSEL, 0, MAKELONG(0xFFFF, 0));  // no selection in the field
        break;
      case WM_COMMAND:
        if (c == nullptr || c->m_pTag == nullptr) return -1;
        return OnCommand(c, hWnd, wParam, lParam);
      default:
        break;
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
