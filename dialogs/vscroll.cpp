/*
 * Keeps a scroll bar child window in step with the tag of its control and routes the control's
 * window messages. WM_CREATE builds the child bar together with a new control object, WM_VSCROLL
 * turns the low word of wParam into a step, and the remaining messages go to the shared control
 * procedure. Update reads the tag and brings visibility, enabled state, range and thumb position
 * back in line with it. Both run their work inside a guard helper.
 */
#include "dialogs/vscroll.h"

#include <new>

#include "dialogs/tagctl.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

using namespace plat;
using namespace sdkctl;

void SDKVScrollC::Update() {
  GuardedUpdate(m_pDriver, [&] {
    if (m_pTag == nullptr) return;
    bool shown = TagVisible();
    if (shown) {
      Show(m_hChild, true);
      int n = ChoiceCount(m_pTag);
      if (n < 2) {
        EnableWindow(m_hWnd, false);
        return;
      }
      int64_t idx = FindValueIndex(m_pTag, m_dwMask);
      if (TagEditable()) {
        if (!IsWindowEnabled(m_hChild)) {
          // The bar itself too: greyed alone, it gets no word from the control window.
          EnableWindow(m_hWnd, true);
          EnableWindow(m_hChild, true);
          EnableScrollBar(m_hChild, SB_CTL, ESB_ENABLE_BOTH);
        }
        EnsureRange(n);
        // A negative index, which is no position on the bar, puts the thumb at 0, the first
        // choice.
        if (idx < 0) idx = 0;
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_POS | SIF_TRACKPOS;
        // The test is on the tracking position, so a thumb held at the index is not moved under
        // the user's hand. A failed query sets the position anyway.
        if (!GetScrollInfo(m_hChild, SB_CTL, &si) || si.nTrackPos != idx)
          SetScrollPos(m_hChild, SB_CTL, static_cast<int>(idx), true);
      } else if (IsWindowEnabled(m_hChild)) {
        SetScrollRange(m_hChild, SB_CTL, 0, 0, true);
        EnableScrollBar(m_hChild, SB_CTL, ESB_DISABLE_BOTH);
        EnableWindow(m_hChild, false);
      }
    } else {
      Enable(m_hChild, false);
      Show(m_hChild, false);
    }
    ShowDependents(shown);
  });
}

LRESULT QOXAPI SDKVScrollWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return Guarded(hWnd, [&]() -> LRESULT {
    auto* c = static_cast<SDKVScrollC*>(SDKCustCtrlC::FromWindow(hWnd));
    if (uMsg == WM_CREATE) return SDKCreateScrollBar(hWnd, wParam, lParam, new (std::nothrow) SDKVScrollC, SBS_VERT);
    if (uMsg == WM_VSCROLL) return c != nullptr ? c->Step(LOWORD(wParam)) : -1;
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
