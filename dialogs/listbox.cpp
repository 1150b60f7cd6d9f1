/*
 * Keeps an open list of a tag's choices filled and its selection on the tag's value. The inherited
 * list code does the filling, searching and writing, using the message table given to the
 * constructor. Update refills the list only when the choices seem to have changed, judging by
 * their count, the enabled state and a stored fingerprint. A user's selection is written to the
 * tag by the window procedure, which then has the driver update its controls.
 */
#include "dialogs/listbox.h"

#include <new>

#include "core/sdkdrvr.h"
#include "dialogs/tagctl.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;
using namespace sdkctl;

namespace {

// The order of the entries is fixed by MessagesC; the shared list code reaches the list box only
// through these messages.
constexpr SDKTagListC::MessagesC kListMessages{LB_RESETCONTENT, LB_ADDSTRING,   LB_FINDSTRINGEXACT, LB_SETCURSEL,
                                               LB_GETCURSEL,    LB_GETCOUNT,    LB_GETTEXT,         LB_GETTEXTLEN,
                                               LB_SETITEMDATA,  LB_GETITEMDATA};

// True when at least one of the given style bits is set.
bool Styled(WindowHandle hWnd, uint32_t dwStyle) { return (static_cast<uint32_t>(GetWindowLong(hWnd, GWL_STYLE)) & dwStyle) != 0; }

}  // namespace

SDKListBoxC::SDKListBoxC() : SDKTagListC(kListMessages) {}

void SDKListBoxC::Update() {
  GuardedUpdate(m_pDriver, [&] {
    if (m_pTag == nullptr) return;
    bool shown = TagVisible();
    if (shown) {
      SDKChoicePtrC choice = m_pTag->GetChoice();
      int n = choice ? choice->GetCount() : 0;
      Show(m_hChild, true);
      Show(m_hWnd, true);
      // A different number of entries is reason enough to refill; a tag without a choice object
      // counts as 0.
      bool refill = SendMessage(m_hChild, LB_GETCOUNT, 0, 0) != n;
      if (IsWindowEnabled(m_hChild) != m_pTag->IsEnabled()) refill = true;
      uint16_t type = m_pTag->GetType();
      if (choice && n > 0) {
        // The fingerprint starts from the stored values, so a type not handled below never
        // triggers a refill through it.
        int32_t first = m_lFirstValue, last = m_lLastValue;
        if (type == SDK_TYPE_ASCII) {
          // Texts of one count: a change of any shows in the sum of their characters.
          int64_t sum = 0;
          for (int i = 0; i < n; ++i)
            for (const char* p = choice->GetAscii(i); p != nullptr && *p != '\0'; ++p) sum += static_cast<signed char>(*p);
          // For texts "A" and "B" the sum is 65 + 66 = 131; if "B" becomes "C" it is 132 and the
          // list is refilled. The last value is left unused for texts.
          first = static_cast<int32_t>(sum);
        } else if (type == SDK_TYPE_RATIONAL) {
          SDKRatC a = choice->GetRational(0), b = choice->GetRational(n - 1);
          // Rationals are compared by their whole part, so 7/2 counts as 3. A zero denominator
          // counts as 0 instead of being divided by.
          first = a.den != 0 ? static_cast<int32_t>(int64_t{a.num} / a.den) : 0;
          last = b.den != 0 ? static_cast<int32_t>(int64_t{b.num} / b.den) : 0;
        } else if (type == 1 || type == 3 || type == SDK_TYPE_LONG) {
          first = static_cast<int32_t>(choice->GetLong(0));
          last = static_cast<int32_t>(choice->GetLong(n - 1));
        }
        if (first != m_lFirstValue || last != m_lLastValue) refill = true;
        m_lFirstValue = first;
        m_lLastValue = last;
      }
      int idx = FindValueEntry();
      int cur = static_cast<int>(SendMessage(m_hChild, LB_GETCURSEL, 0, 0));
      if (idx >= 0 && !refill) {
        // LB_SETCURSEL sends no LBN_SELCHANGE, so selecting from here does not write the tag
        // again.
        if (idx != cur) SendMessage(m_hChild, LB_SETCURSEL, static_cast<WPARAM>(idx), 0);
      } else {
        FillList();
        // The earlier index belonged to the old entries, so the value is searched again after the
        // refill.
        idx = FindValueEntry();
      }
      bool enabled = TagEditable();
      Enable(m_hChild, enabled);
      Enable(m_hWnd, enabled);
      if (idx >= 0) SendMessage(m_hChild, LB_SETCURSEL, static_cast<WPARAM>(idx), 0);
    } else if (Styled(m_hChild, WS_VISIBLE)) {
      for (WindowHandle w : {m_hChild, m_hWnd}) {
        Enable(w, false);
        Show(w, false);
      }
    }
    ShowDependents(shown);
  });
}

namespace {

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  auto* c = new (std::nothrow) SDKListBoxC;
  if (c == nullptr) return -1;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  RECT rc{};
  GetClientRect(hWnd, &rc);
  // The dialog's own styles are passed on to the list. LBS_NOTIFY is added because without it no
  // LBN_SELCHANGE would arrive, and the list is made 3 pixels wider than the client area, which
  // clips it.
  c->m_hChild = CreateWindowEx(cs->dwExStyle | WS_EX_CLIENTEDGE, "LISTBOX", "",
                               static_cast<uint32_t>(cs->style) | WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 0, 0, rc.right + 3,
                               rc.bottom, hWnd, 0, cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r < 0) return -1;
  if (c->m_pTag == nullptr) return r;
  // Filling needs the tag, so it waits until the common creation has run and the tag is known to
  // be set.
  c->FillList();
  std::string text = c->EntryText(ValueText(c->m_pTag, c->m_dwMask));
  SetWindowText(c->m_hChild, text.c_str());
  SetWindowText(hWnd, text.c_str());
  if (!c->TagVisible()) {
    for (WindowHandle w : {c->m_hChild, hWnd}) {
      EnableWindow(w, false);
      ShowWindow(w, SW_HIDE);
    }
  }
  return 0;
}

}  // namespace

LRESULT QOXAPI SDKListBoxWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return Guarded(hWnd, [&]() -> LRESULT {
    auto* c = static_cast<SDKListBoxC*>(SDKCustCtrlC::FromWindow(hWnd));
    if (uMsg == WM_CREATE) return OnCreate(hWnd, wParam, lParam);
    if (uMsg == WM_COMMAND) {
      if (c == nullptr || c->m_pTag == nullptr) return -1;
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        LRESULT sel = SendMessage(c->m_hChild, LB_GETCURSEL, 0, 0);
        // The tests run in this order so that WritePick is reached only with a selected entry
        // within the tag's choices. The controls are updated only if it reports success.
        if (sel != LB_ERR && sel < ChoiceCount(c->m_pTag) && c->WritePick()) c->m_pDriver->UpdateControls(false);
      }
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
