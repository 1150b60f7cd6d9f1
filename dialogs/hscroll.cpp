/*
 * Keeps a horizontal scroll bar in step with a tag and builds the child window for either bar.
 * WM_CREATE makes the object and its bar, and WM_HSCROLL goes to the inherited Step, which reads
 * the thumb through TrackPosition and sets it through MoveTo. Update works the other way, from the
 * tag's state and value to the bar.
 */
#include "dialogs/hscroll.h"

#include <new>

#include "dialogs/tagctl.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

using namespace plat;
using namespace sdkctl;

// WM_HSCROLL itself carries only 16 bits of thumb position, so the full value is asked of the bar.
// If that query fails, the bar's settled position is used.
int64_t SDKScrollBarC::TrackPosition() {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_TRACKPOS;
  if (!GetScrollInfo(m_hChild, SB_CTL, &si)) return GetScrollPos(m_hChild, SB_CTL);
  return si.nTrackPos;
}

void SDKScrollBarC::MoveTo(int64_t iIndex) { SetScrollPos(m_hChild, SB_CTL, static_cast<int>(iIndex), true); }

void SDKScrollBarC::EnsureRange(int iCount) {
  int lo = 0, hi = 0;
  // Positions count from zero, so 5 choices need the range 0 to 4.
  if (!GetScrollRange(m_hChild, SB_CTL, &lo, &hi) || lo != 0 || hi != iCount - 1)
    SetScrollRange(m_hChild, SB_CTL, 0, iCount - 1, false);
}

void SDKHScrollC::Update() {
  GuardedUpdate(m_pDriver, [&] {
    if (m_pTag == nullptr) return;
    bool shown = TagVisible();
    if (shown) {
      Show(m_hChild, true);
      Show(m_hWnd, true);
      int n = ChoiceCount(m_pTag);
      if (n < 2) {
        if (IsWindowEnabled(m_hChild)) EnableWindow(m_hWnd, false);  // passes on to the bar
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
        // The range is set before the position, because the bar limits a new position to the range
        // it has at that moment.
        EnsureRange(n);
        // A value that matches no choice is shown at position 0; the tag is not written here.
        if (idx < 0) idx = 0;
        if (GetScrollPos(m_hChild, SB_CTL) != idx) SetScrollPos(m_hChild, SB_CTL, static_cast<int>(idx), true);
      } else if (IsWindowEnabled(m_hChild)) {
        // Greyed with its range collapsed; the control window keeps its state.
        SetScrollRange(m_hChild, SB_CTL, 0, 0, true);
        EnableScrollBar(m_hChild, SB_CTL, ESB_DISABLE_BOTH);
        EnableWindow(m_hChild, false);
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

LRESULT SDKCreateScrollBar(WindowHandle hWnd, WPARAM wParam, LPARAM lParam, SDKScrollBarC* c, uint32_t dwBarStyle) {
  if (c == nullptr) return -1;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwBarStyle, 0, 0, rc.right,
                               rc.bottom, hWnd, 0, cs->hInstance, nullptr);
  // The object is attached before the common WM_CREATE handling, which is passed only the window
  // and not the object.
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r < 0) return -1;
  // With one choice or none there is nothing to scroll to, so the control window starts disabled.
  if (c->m_pTag != nullptr) EnableWindow(hWnd, ChoiceCount(c->m_pTag) > 1);
  return r;
}

LRESULT QOXAPI SDKHScrollWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return Guarded(hWnd, [&]() -> LRESULT {
    auto* c = static_cast<SDKHScrollC*>(SDKCustCtrlC::FromWindow(hWnd));
    if (uMsg == WM_CREATE) return SDKCreateScrollBar(hWnd, wParam, lParam, new (std::nothrow) SDKHScrollC, SBS_HORZ);
    if (uMsg == WM_HSCROLL) return c != nullptr ? c->Step(LOWORD(wParam)) : -1;
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
