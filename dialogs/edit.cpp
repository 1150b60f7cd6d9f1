/*
 * Keeps a text field and its optional up-down in step with one tag, in both directions. On
 * creation the child windows must exist before SDKCustCtrlWndProc binds the tag, and the limit and
 * first text need that tag, so they come last. Typing only raises m_bChanged; Commit turns it into
 * a write when the focus leaves or in live mode. A step of the up-down writes the tag directly and
 * leaves it to Update to bring the text back, marked by m_bSpinSet. Text the control sets itself
 * is bracketed by m_bSettingText and never counts as typing.
 */
#include "dialogs/edit.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "dialogs/tagctl.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;
using namespace sdkctl;

namespace {

// The limit in characters when neither the binding nor the tag's choice yields one.
constexpr uint32_t kDefaultLimit = 80;

// Compares only the length of word, in any case, so "Limit:5>" matches "limit".
bool OptionIs(const char* p, const char* word) { return strncasecmp(p, word, std::strlen(word)) == 0; }

bool HasFocus(WindowHandle hWnd) { return hWnd != nullptr && GetFocus() == hWnd; }

}  // namespace

int64_t SDKEditC::CurrentChoiceIndex() {
  if (m_pTag == nullptr) return 0;
  // With a count of 1 the tag's text is itself the position: "12" gives 12, not a place in a list.
  if (ChoiceCount(m_pTag) == 1) return SDKParseDecimal(ValueText(m_pTag, m_dwMask));
  int64_t i = FindValueIndex(m_pTag, m_dwMask);
  return i < 0 ? 0 : i;
}

void SDKEditC::ApplyLimit() {
  if (m_pTag == nullptr || !m_bLimit) return;
  // An explicit N wins, 0 included. Otherwise the limit is the printed width of the choice's last
  // entry: 255 gives 3 characters, a rational numerator of 10 gives "10.000" and so 6. Other
  // types, or a tag without a choice, get kDefaultLimit.
  if (m_iLimit >= 0) {
    SendMessage(m_hChild, EM_LIMITTEXT, static_cast<WPARAM>(m_iLimit), 0);
    return;
  }
  std::string printed;
  uint16_t type = m_pTag->GetType();
  SDKChoicePtrC choice = m_pTag->GetChoice();
  if (choice && (type == 1 || type == SDK_TYPE_LONG)) {
    printed = std::to_string(static_cast<int32_t>(choice->GetLong(SDK_ENTRY_LAST)));
  } else if (choice && type == SDK_TYPE_RATIONAL) {
    printed = std::to_string(choice->GetRational(SDK_ENTRY_LAST).num) + ".000";
  }
  SendMessage(m_hChild, EM_LIMITTEXT, printed.empty() ? kDefaultLimit : printed.size(), 0);
}

void SDKEditC::ShowValue(const std::string& text, bool bPosition) {
  // The edit sends EN_CHANGE from within SetWindowText. Without the flag NoteChange would take the
  // tag's own value for typing, and the next Commit would write it back.
  m_bSettingText = true;
  SetWindowText(m_hChild, text.c_str());
  m_bSettingText = false;
  if (m_hUpDown == nullptr) return;
  int n = ChoiceCount(m_pTag);
  bool wide = IsFileVersionAtLeast("comctl32.dll", 4, 71);
  if (wide) {
    // Five choices give the range 0 to 4. This message takes the lower bound first; the 16-bit one
    // below packs the upper bound into the low word.
    SendMessage(m_hUpDown, UDM_SETRANGE32, 0, n - 1);
  } else {
    SendMessage(m_hUpDown, UDM_SETRANGE, 0, MAKELONG(static_cast<uint16_t>(n - 1), 0));
  }
  // After a step the up-down moves by itself, so setting its position here too could count that
  // step twice.
  if (!bPosition) return;
  int64_t pos = CurrentChoiceIndex();
  // The 32-bit position where the control has it: an index past 16 bits is another choice in
  // the low word.
  if (wide) {
    SendMessage(m_hUpDown, UDM_SETPOS32, 0, static_cast<LPARAM>(static_cast<int32_t>(pos)));
  } else {
    SendMessage(m_hUpDown, UDM_SETPOS, 0, MAKELONG(static_cast<uint16_t>(pos), 0));
  }
}

void SDKEditC::Update() {
  GuardedUpdate(m_pDriver, [&] {
    if (m_pTag == nullptr) return;
    bool shown = TagVisible();
    if (shown) {
      Show(m_hChild, true);
      Show(m_hWnd, true);
      Show(m_hUpDown, true);
      std::string value = ValueText(m_pTag, m_dwMask);
      // A focused field that differs from the tag holds typing in progress, such as the "1" of a
      // "12", and is left alone. A step of the up-down is the exception: its text must appear
      // although the field has the focus.
      if (WindowText(m_hChild) != value && (!HasFocus(m_hChild) || m_bSpinSet)) ShowValue(value, !m_bSpinSet);
      m_bSpinSet = false;
      // Read-only leaves the control window enabled. It goes first: enabling it passes
      // WM_ENABLE on to the field, which the field's own state then corrects.
      Enable(m_hWnd, m_pTag->IsEnabled() && !ScanActive());
      bool editable = TagEditable();
      Enable(m_hChild, editable);
      Enable(m_hUpDown, editable);
    } else {
      for (WindowHandle w : {m_hChild, m_hUpDown, m_hWnd}) {
        Enable(w, false);
        Show(w, false);
      }
    }
    ShowDependents(shown);
  });
}

void SDKEditC::NoteChange() {
  if (!m_bSettingText) m_bChanged = true;
}

void SDKEditC::Commit() {
  if (!m_bChanged || m_pTag == nullptr || !CanWrite()) return;
  // Cleared before the write, so that a Commit reached again through UpdateControls finds nothing
  // to do. While the dialog closes, the test above returns first and the flag stays set.
  m_bChanged = false;
  std::string text = WindowText(m_hChild);  // whole: a cut text is another value
  m_pTag->SetValueText(text.c_str(), static_cast<int32_t>(m_dwMask));
  m_pDriver->UpdateControls(false);
}

void SDKEditC::Spin(int64_t lTo) {
  if (m_pTag == nullptr) return;
  int64_t n = ChoiceCount(m_pTag);
  int64_t to = lTo;
  // Of five choices 0 to 4 are taken, while -1 and 5 beep and leave the tag as it is.
  if (to < 0 || to >= n || !CanWrite()) {
    MessageBeep(0);
    return;
  }
  m_pTag->SetValueText(ChoiceText(m_pTag, static_cast<int>(to), m_dwMask).c_str(), static_cast<int32_t>(m_dwMask));
  // Must be set before UpdateControls, since Update reads it to replace a focused field's text and
  // then clears it.
  m_bSpinSet = true;
  m_pDriver->UpdateControls(true);
}

void SDKEditC::ReadOptions(const std::string& binding, InstanceHandle hInstance) {
  const char* text = binding.c_str();
  // Works on the raw binding, because the base has not parsed it yet. In "Tag,1,<Limit:5><UpDown>"
  // the search starts after the second comma, finds the limit, then goes on to the next "<".
  for (const char* p = FindOption(text, 2, ','); p != nullptr; p = std::strchr(p + 1, '<')) {
    const char* word = p + 1;
    if (OptionIs(word, "limit")) {
      m_bLimit = true;
      const char* colon = std::strchr(word, ':');
      // A plain "<Limit>" leaves m_iLimit at -1, which makes ApplyLimit derive the width from the
      // tag.
      if (colon != nullptr && colon[1] != '\0') m_iLimit = SDKParseDecimal(colon + 1);
    } else if ((OptionIs(word, "updown") || OptionIs(word, "spin")) && m_hUpDown == nullptr) {
      RECT rc{};
      GetClientRect(m_hWnd, &rc);
      // UDS_AUTOBUDDY takes the window before it in the z-order as its buddy, so the edit must
      // already have been created.
      m_hUpDown = CreateWindowEx(0, "msctls_updown32", "",
                                 WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                 0, 0, 0, rc.bottom, m_hWnd, GetDlgCtrlID(m_hChild), hInstance, nullptr);
    }
  }
}

namespace {

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  auto* c = new (std::nothrow) SDKEditC;
  if (c == nullptr) return -1;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  std::string binding = GetWindowTextString(hWnd);
  RECT rc{};
  GetClientRect(hWnd, &rc);
  uint32_t style = static_cast<uint32_t>(cs->style) | ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  c->m_hChild = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", style, 0, 0, rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd),
                               cs->hInstance, nullptr);
  // The object, its window and its child have to be in place before the next calls: ReadOptions
  // measures m_hWnd and takes the id of m_hChild, and FromWindow finds the object through the user
  // data.
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  c->m_hWnd = hWnd;
  c->ReadOptions(binding, cs->hInstance);
  LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r < 0) return -1;
  // An unbound control still exists as a window, but gets no limit, text or up-down range.
  if (c->m_pTag == nullptr) return r;
  c->ApplyLimit();
  c->ShowValue(ValueText(c->m_pTag, c->m_dwMask), true);
  return r;
}

LRESULT OnCommand(SDKEditC* c, WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  switch (HIWORD(wParam)) {
    case EN_CHANGE:
      c->NoteChange();
      break;
    case EN_SETFOCUS:
      SendMessage(c->m_hChild, EM_SETSEL, 0, -1);
      // The limit is worked out anew at each focus, from the choice the tag has at that moment.
      c->ApplyLimit();
      return 0;
    case EN_KILLFOCUS:
      c->Commit();
      break;
    case EN_UPDATE:
      // Live: every keystroke of the user writes the tag.
      if (c->LiveMode() && GetFocus() == c->m_hChild && !c->m_bSettingText) {
        // EN_UPDATE arrives ahead of EN_CHANGE, so NoteChange has not yet run for this keystroke
        // and Commit would find nothing to write.
        c->m_bChanged = true;
        c->Commit();
      }
      break;
    default:
      break;
  }
  return SDKCustCtrlWndProc(hWnd, WM_COMMAND, wParam, lParam);
}

}  // namespace

LRESULT QOXAPI SDKEditWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return Guarded(hWnd, [&]() -> LRESULT {
    // The static cast relies on OnCreate above, which stores an SDKEditC in the user data of this
    // window class.
    auto* c = static_cast<SDKEditC*>(SDKCustCtrlC::FromWindow(hWnd));
    switch (uMsg) {
      case WM_CREATE:
        return OnCreate(hWnd, wParam, lParam);
      case WM_NOTIFY: {
        const auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (c != nullptr && nm != nullptr && c->m_hUpDown != nullptr && nm->hdr.hwndFrom == c->m_hUpDown &&
            nm->hdr.code == UDN_DELTAPOS) {
          // The notification comes before the move: position 3 with a delta of -1 asks for choice
          // 2. Returning 0 lets the up-down carry out the move itself.
          c->Spin(int64_t{nm->iPos} + nm->iDelta);  // the 32-bit position of the record
          return 0;
        }
        break;
      }
      case WM_COMMAND:
        if (c == nullptr || c->m_pTag == nullptr) return -1;
        return OnCommand(c, hWnd, wParam, lParam);
      default:
        break;
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
