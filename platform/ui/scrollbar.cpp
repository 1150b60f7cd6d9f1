// "SCROLLBAR" controls and the scroll-bar calls, for a control (SB_CTL) and for a window's own bars.
#include <algorithm>

#include "controls.h"
#include "ctlutil.h"
#include "scrollcore.h"

namespace plat::ui {

namespace {

// Hangs on the window's ctl pointer. The dynamic_cast to this type is how the code tells a scroll
// bar control from other windows.
struct ScrollBarState : ControlState {
  ScrollState s;
};

bool Vertical(const Window* w) { return w->style & SBS_VERT; }

// Sends requests to the parent, which decides what to do and sets the new position itself. Its
// handler may destroy the bar, so the reference is checked before each message, and callers must
// check again before touching the state.
void Tell(Window* w, const std::vector<ScrollRequest>& reqs) {
  WindowRef ref(w);
  for (const ScrollRequest& r : reqs) {
    if (!ref.alive() || w->parent == nullptr) return;
    // The position travels in 16 bits: 70000 arrives as 4464. During a drag the parent can read
    // the full value with SIF_TRACKPOS.
    CallProc(w->parent, Vertical(w) ? WM_VSCROLL : WM_HSCROLL,
             MAKEWPARAM(static_cast<uint16_t>(r.code), static_cast<uint16_t>(r.pos)), reinterpret_cast<LPARAM>(H(w)));
  }
}

void Paint(Window* w, ScrollBarState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  CtlColor(w, p.dc(), WM_CTLCOLORSCROLLBAR);
  PaintScroll(p.surface(), p.clip(), p.ToSurface(p.client()), Vertical(w), st->s, IsEnabledChain(w));
  if (ThisQueue().focus == w) {
    ScrollGeometry g = ScrollLayout(p.ToSurface(p.client()), Vertical(w), st->s);
    // The focus mark goes 2 pixels inside the thumb, so it is left out when there is no thumb to
    // hold it.
    if (!IsRectEmpty(&g.thumb) && ScrollEnabled(st->s))
      LookFocus(p.surface(), p.clip(), {g.thumb.left + 2, g.thumb.top + 2, g.thumb.right - 2, g.thumb.bottom - 2});
  }
}

LRESULT QOXAPI ScrollBarProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  // The state must exist before the cast below. With the range at 0 to 0, ScrollEnabled is false,
  // so presses and keys do nothing until a range is set. The message still goes on to
  // DefWindowProc.
  if (msg == WM_NCCREATE) {
    auto st = std::make_unique<ScrollBarState>();
    st->s.min = st->s.max = 0;  // a control's range starts empty
    w->ctl = std::move(st);
  }
  auto* st = dynamic_cast<ScrollBarState*>(w->ctl.get());
  // Without state, the default handling serves.
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  ScrollState& s = st->s;
  switch (msg) {
    case SBM_SETPOS: {
      int old = s.pos;
      // Clamped to the reachable range, yet the answer is the old position, whereas
      // SBM_SETSCROLLINFO answers with the new one.
      s.pos = ClampScrollPos(s, static_cast<int>(static_cast<intptr_t>(wp)));
      if (lp) InvalidateWindow(w, nullptr, false);
      return old;
    }
    case SBM_GETPOS: return s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s.pos;
      s.min = static_cast<int>(static_cast<intptr_t>(wp));
      // A maximum below the minimum is raised to it, since ClampScrollPos needs an ordered range.
      s.max = std::max(s.min, static_cast<int>(lp));
      s.pos = ClampScrollPos(s, s.pos);
      if (msg == SBM_SETRANGEREDRAW) InvalidateWindow(w, nullptr, false);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *reinterpret_cast<int32_t*>(wp) = s.min;
      if (lp) *reinterpret_cast<int32_t*>(lp) = s.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      s.disabledArrows = static_cast<uint32_t>(wp) & ESB_DISABLE_BOTH;
      InvalidateWindow(w, nullptr, false);
      return 1;
    case SBM_SETSCROLLINFO: {
      int pos = ApplyScrollInfo(s, *reinterpret_cast<const SCROLLINFO*>(lp));
      if (wp) InvalidateWindow(w, nullptr, false);
      return pos;
    }
    case SBM_GETSCROLLINFO: ReadScrollInfo(s, *reinterpret_cast<SCROLLINFO*>(lp)); return 1;
    // Asks the dialog to pass on the arrow keys, which would otherwise move the focus between
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (w->style & WS_TABSTOP) SetFocus(h);
      // SetFocus may run handlers that destroy this window, and s lives inside it. IsWindow must
      // therefore be tested before ScrollEnabled reads s.
      if (!IsWindow(h) || !ScrollEnabled(s)) return 0;
      RECT c;
      GetClientRect(h, &c);
      auto reqs = ScrollPress(s, c, Vertical(w), {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      SetCapture(h);
      InvalidateWindow(w, nullptr, false);
      // Told last, since the parent may destroy the bar and nothing here may touch it afterwards.
      Tell(w, reqs);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s.tracking) {
        RECT c;
        GetClientRect(h, &c);
        auto reqs = ScrollDrag(s, c, Vertical(w), {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (!reqs.empty()) InvalidateWindow(w, nullptr, false);
        Tell(w, reqs);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s.tracking) {
        auto reqs = ScrollRelease(s);
        WindowRef ref(w);
        // The parent hears of the release while tracking is still set, so SIF_TRACKPOS still gives
        // it the dragged position.
        Tell(w, reqs);
        if (!ref.alive()) return 0;
        // Tracking ends before the capture is released, so WM_CAPTURECHANGED finds nothing left to
        // cancel. From here the thumb is drawn at s.pos again, and returns there if the parent did
        // not accept the new position.
        ScrollEndTrack(s);
        ReleaseCapture();
        InvalidateWindow(w, nullptr, false);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // When another window takes the capture, the drag is dropped and the thumb goes back to
      // s.pos. The bar's own handle in lp is no loss and is ignored.
      if (s.tracking && reinterpret_cast<WindowHandle>(lp) != h) {
        s.tracking = false;
        InvalidateWindow(w, nullptr, false);
      }
      return 0;
    case WM_KEYDOWN: {
      ScrollRequest r = ScrollKey(s, static_cast<uint32_t>(wp));
      if (r.code >= 0 && ScrollEnabled(s)) Tell(w, {r});
      return 0;
    }
    case WM_KEYUP:
      if (ScrollKey(s, static_cast<uint32_t>(wp)).code >= 0 && ScrollEnabled(s)) Tell(w, {{SB_ENDSCROLL, 0}});
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateWindow(w, nullptr, false); return 0;
    // Painting fills the whole client area, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// The state a call names: the control's own (SB_CTL) or the window's bar; null with the last error.
ScrollState* Bar(WindowHandle hWnd, int nBar, Window** out) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return nullptr;
  *out = w;
  if (nBar == static_cast<int>(SB_CTL)) {
    auto* st = dynamic_cast<ScrollBarState*>(w->ctl.get());
    if (st == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    return &st->s;
  }
  if (nBar == static_cast<int>(SB_HORZ)) return &w->hbar;
  if (nBar == static_cast<int>(SB_VERT)) return &w->vbar;
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

void Redraw(Window* w, int nBar) {
  if (nBar == static_cast<int>(SB_CTL))
    InvalidateWindow(w, nullptr, false);
  else
    InvalidateFrame(w);
}

// A window keeps state for both bars even when its style shows neither. The calls that ask this
// refuse to report a bar not shown, while the setters store values for it regardless.
bool HasBar(Window* w, int nBar) {
  if (nBar == static_cast<int>(SB_CTL)) return true;
  return w->style & (nBar == static_cast<int>(SB_HORZ) ? WS_HSCROLL : WS_VSCROLL);
}

}  // namespace

void RegisterScrollBarClass() {
  // CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which the procedure treats as
  // another press, so fast clicking loses none.
  RegisterSystemClass("SCROLLBAR", CS_DBLCLKS, ScrollBarProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

// Returns the position after clamping, which may differ from the one asked for; 0 also stands for
// a missing bar or a null lpsi.
int SetScrollInfo(WindowHandle hWnd, int nBar, const SCROLLINFO* lpsi, bool bRedraw) {
  Window* w;
  ScrollState* s = lpsi ? Bar(hWnd, nBar, &w) : nullptr;
  if (s == nullptr) return 0;
  int pos = ApplyScrollInfo(*s, *lpsi);
  if (bRedraw) Redraw(w, nBar);
  return pos;
}

bool GetScrollInfo(WindowHandle hWnd, int nBar, SCROLLINFO* lpsi) {
  Window* w;
  ScrollState* s = lpsi ? Bar(hWnd, nBar, &w) : nullptr;
  if (s == nullptr || !HasBar(w, nBar)) return false;
  ReadScrollInfo(*s, *lpsi);
  return true;
}

int SetScrollPos(WindowHandle hWnd, int nBar, int nPos, bool bRedraw) {
  Window* w;
  ScrollState* s = Bar(hWnd, nBar, &w);
  if (s == nullptr) return 0;
  int old = s->pos;
  s->pos = ClampScrollPos(*s, nPos);
  if (bRedraw) Redraw(w, nBar);
  return old;
}

// Answers from the stored state even if the bar is not shown, unlike GetScrollInfo.
int GetScrollPos(WindowHandle hWnd, int nBar) {
  Window* w;
  ScrollState* s = Bar(hWnd, nBar, &w);
  return s ? s->pos : 0;
}

bool SetScrollRange(WindowHandle hWnd, int nBar, int nMinPos, int nMaxPos, bool bRedraw) {
  Window* w;
  ScrollState* s = Bar(hWnd, nBar, &w);
  if (s == nullptr) return false;
  s->min = nMinPos;
  // A range of 10 to 5 becomes 10 to 10, and the position is then clamped to 10.
  s->max = std::max(nMinPos, nMaxPos);
  s->pos = ClampScrollPos(*s, s->pos);
  if (bRedraw) Redraw(w, nBar);
  return true;
}

bool GetScrollRange(WindowHandle hWnd, int nBar, int* lpMinPos, int* lpMaxPos) {
  Window* w;
  ScrollState* s = Bar(hWnd, nBar, &w);
  if (s == nullptr || !HasBar(w, nBar)) return false;
  if (lpMinPos) *lpMinPos = s->min;
  if (lpMaxPos) *lpMaxPos = s->max;
  return true;
}

bool EnableScrollBar(WindowHandle hWnd, uint32_t wSBflags, uint32_t wArrows) {
  // -1 marks an unused slot, which the loop skips. Success means at least one bar was found.
  int bars[2] = {static_cast<int>(wSBflags), -1};
  if (wSBflags == SB_BOTH) {
    bars[0] = SB_HORZ;
    bars[1] = SB_VERT;
  }
  bool ok = false;
  for (int b : bars) {
    if (b < 0) continue;
    Window* w;
    ScrollState* s = Bar(hWnd, b, &w);
    if (s == nullptr) continue;
    s->disabledArrows = wArrows & ESB_DISABLE_BOTH;
    Redraw(w, b);
    ok = true;
  }
  return ok;
}

bool ShowScrollBar(WindowHandle hWnd, int wBar, bool bShow) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  if (wBar == static_cast<int>(SB_CTL)) {
    ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE);
    return true;
  }
  // Any value other than SB_HORZ and SB_VERT is taken as both bars.
  uint32_t bits = wBar == static_cast<int>(SB_HORZ) ? WS_HSCROLL : wBar == static_cast<int>(SB_VERT) ? WS_VSCROLL : WS_HSCROLL | WS_VSCROLL;
  uint32_t style = bShow ? (w->style | bits) : (w->style & ~bits);
  // No change means no WM_SIZE, so a size handler that repeats the same call does not recurse
  // without end.
  if (style == w->style) return true;
  w->style = style;
  w->ncDirty = true;
  InvalidateWindow(w, nullptr, true);
  RECT c;
  GetClientRect(hWnd, &c);
  // Bars take room from the client area, so the window is told its client size, read after the
  // style change.
  SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<uint16_t>(c.right), static_cast<uint16_t>(c.bottom)));
  return true;
}

}  // namespace plat
