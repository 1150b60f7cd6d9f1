// "msctls_trackbar32": a thumb on a channel. Unlike a scroll bar it moves itself, then tells its
// parent with WM_HSCROLL (WM_VSCROLL for TBS_VERT) and the TB_* codes.
#include <algorithm>

#include "ctlutil.h"

namespace plat::ui {

namespace {

// The setters keep min <= pos <= max, which the clamps here rely on.
struct TrackBarState : ControlState {
  int min = 0, max = 100, pos = 0;
  int line = 1, page = 20;
  int ticFreq = 1;
  int thumbLength = 20;
  bool tracking = false;
  // The pointer's distance from the thumb's centre when it was pressed. PosAt subtracts it, so the
  // thumb does not jump to the pointer.
  int grab = 0;
};

bool Vertical(const Window* w) { return w->style & TBS_VERT; }
// The margin exceeds half the thumb's width (5), so the thumb stays inside at either end.
constexpr int kThumbWidth = 11, kMargin = 8;

struct Geometry {
  RECT channel, thumb;
  int lo, hi;  // the thumb centre's travel along the axis
};

// Painting, hit testing and dragging all take their geometry from here, so what is drawn is what
// the mouse finds.
Geometry Layout(Window* w, const TrackBarState* st) {
  RECT c;
  GetClientRect(H(w), &c);
  bool v = Vertical(w);
  int len = v ? c.bottom : c.right, thick = v ? c.right : c.bottom;
  // For a control 30 thick, the thumb is max(10, 20) = 20 long, below the limit of 26, and starts
  // at 2 + (30 - 2 - 20) / 2 = 6.
  int thumbThick = std::min(thick - 4, (w->style & TBS_FIXEDLENGTH) ? st->thumbLength : std::max(10, thick - 10));
  Geometry g;
  g.lo = kMargin;
  g.hi = std::max(g.lo, len - kMargin);
  // At least 1, so that an empty range does not divide by zero.
  int range = std::max(1, st->max - st->min);
  // 116 pixels long gives lo 8 and hi 108; position 25 of 0 to 100 puts the centre at 33 and the
  // thumb from 28 to 39. The product is taken in 64 bits because large ranges would overflow an
  // int.
  int at = g.lo + static_cast<int>(static_cast<int64_t>(g.hi - g.lo) * (st->pos - st->min) / range);
  int across = 2 + (thick - 2 - thumbThick) / 2;
  if (v) {
    g.channel = {across + thumbThick / 2 - 2, g.lo, across + thumbThick / 2 + 2, g.hi};
    g.thumb = {across, at - kThumbWidth / 2, across + thumbThick, at + kThumbWidth / 2 + 1};
  } else {
    g.channel = {g.lo, across + thumbThick / 2 - 2, g.hi, across + thumbThick / 2 + 2};
    g.thumb = {at - kThumbWidth / 2, across, at + kThumbWidth / 2 + 1, across + thumbThick};
  }
  return g;
}

// The inverse of Layout's mapping, for a point in client coordinates.
int PosAt(Window* w, const TrackBarState* st, POINT pt) {
  Geometry g = Layout(w, st);
  int at = (Vertical(w) ? pt.y : pt.x) - st->grab;
  // No room to travel: any point means the minimum, and the division below is avoided.
  if (g.hi <= g.lo) return st->min;
  int range = st->max - st->min;
  // Adding half the travel rounds to the nearest position: with lo 8, hi 108 and a range of 0 to
  // 10, a centre at 33 gives (250 + 50) / 100 = 3. The clamp handles points beyond the ends.
  return std::clamp(st->min + static_cast<int>((static_cast<int64_t>(at - g.lo) * range + (g.hi - g.lo) / 2) / (g.hi - g.lo)),
                    st->min, st->max);
}

// Only the two thumb codes carry the position, cut to 16 bits; for the others the parent has to
// ask with TBM_GETPOS.
void Tell(Window* w, const TrackBarState* st, int code) {
  if (w->parent)
    CallProc(w->parent, Vertical(w) ? WM_VSCROLL : WM_HSCROLL,
             MAKEWPARAM(static_cast<uint16_t>(code), static_cast<uint16_t>(code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? st->pos : 0)),
             reinterpret_cast<LPARAM>(H(w)));
}

// The position is stored before the parent is told, so its handler already reads the new value.
// The parent may destroy the control, so nothing is touched after Tell.
void MoveTo(Window* w, TrackBarState* st, int pos, int code) {
  st->pos = std::clamp(pos, st->min, st->max);
  InvalidateWindow(w, nullptr, true);
  Tell(w, st, code);
}

void Paint(Window* w, TrackBarState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  BrushHandle br = CtlColor(w, p.dc(), WM_CTLCOLORSTATIC);
  RECT c = p.client();
  FillRect(p.dc(), &c, br);
  Geometry g = Layout(w, st);
  LookEdge(p.surface(), p.clip(), p.ToSurface(g.channel), 0xA);
  // A tick step of zero or less would keep the loop below from ending, so it draws no ticks.
  if ((w->style & TBS_AUTOTICKS) && !(w->style & TBS_NOTICKS) && st->ticFreq > 0 && st->max > st->min) {
    int range = st->max - st->min;
    // Steps from the minimum: 0 to 100 by 30 marks 0, 30, 60 and 90, with none at 100.
    for (int v = st->min; v <= st->max; v += st->ticFreq) {
      int at = g.lo + static_cast<int>(static_cast<int64_t>(g.hi - g.lo) * (v - st->min) / range);
      RECT t = Vertical(w) ? RECT{g.thumb.right + 2, at, g.thumb.right + 5, at + 1}
                           : RECT{at, g.thumb.bottom + 2, at + 1, g.thumb.bottom + 5};
      LookFill(p.surface(), p.clip(), p.ToSurface(t), SysPx(COLOR_BTNTEXT));
    }
  }
  if (!(w->style & TBS_NOTHUMB)) LookButton(p.surface(), p.clip(), p.ToSurface(g.thumb), false, false, false);
  if (ThisQueue().focus == w) LookFocus(p.surface(), p.clip(), p.ToSurface(c));
}

LRESULT QOXAPI TrackBarProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  if (msg == WM_NCCREATE) w->ctl = std::make_unique<TrackBarState>();
  auto* st = dynamic_cast<TrackBarState*>(w->ctl.get());
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  // The position and range messages carry their redraw flag in wParam.
  auto redraw = [&] {
    if (wp) InvalidateWindow(w, nullptr, true);
  };
  switch (msg) {
    case TBM_GETPOS: return st->pos;
    case TBM_GETRANGEMIN: return st->min;
    case TBM_GETRANGEMAX: return st->max;
    case TBM_SETPOS:
      st->pos = std::clamp(static_cast<int>(lp), st->min, st->max);
      redraw();
      return 0;
    case TBM_SETRANGE:
      // Both ends come packed as signed 16-bit words, minimum in the low one. A maximum below the
      // minimum is raised to it.
      st->min = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
      st->max = std::max(st->min, static_cast<int>(static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)))));
      st->pos = std::clamp(st->pos, st->min, st->max);
      redraw();
      return 0;
    case TBM_SETRANGEMIN:
      // A minimum above the maximum is held at the maximum, so the range cannot turn over.
      st->min = std::min(static_cast<int>(lp), st->max);
      st->pos = std::clamp(st->pos, st->min, st->max);
      redraw();
      return 0;
    case TBM_SETRANGEMAX:
      st->max = std::max(static_cast<int>(lp), st->min);
      st->pos = std::clamp(st->pos, st->min, st->max);
      redraw();
      return 0;
    case TBM_SETTICFREQ: st->ticFreq = static_cast<int>(static_cast<intptr_t>(wp)); InvalidateWindow(w, nullptr, true); return 0;
    case TBM_SETPAGESIZE: {
      int old = st->page;
      st->page = static_cast<int>(lp);
      return old;
    }
    case TBM_GETPAGESIZE: return st->page;
    case TBM_SETLINESIZE: {
      int old = st->line;
      st->line = static_cast<int>(lp);
      return old;
    }
    case TBM_GETLINESIZE: return st->line;
    case TBM_SETTHUMBLENGTH: st->thumbLength = static_cast<int>(static_cast<intptr_t>(wp)); InvalidateWindow(w, nullptr, true); return 0;
    case TBM_GETTHUMBLENGTH: return st->thumbLength;
    // Asks the dialog code to leave the arrow keys to this control instead of moving the focus
    // with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      // SetFocus sends messages whose handlers may destroy the window, and st with it.
      if (!IsWindow(h)) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      Geometry g = Layout(w, st);
      if (PtInRect(&g.thumb, pt)) {
        st->tracking = true;
        st->grab = Vertical(w) ? pt.y - (g.thumb.top + g.thumb.bottom) / 2 : pt.x - (g.thumb.left + g.thumb.right) / 2;
        SetCapture(h);
        return 0;
      }
      // A press off the thumb moves one page towards it: from 50 with a page of 20, to 30 or 70.
      bool before = Vertical(w) ? pt.y < g.thumb.top : pt.x < g.thumb.left;
      MoveTo(w, st, st->pos + (before ? -st->page : st->page), before ? TB_PAGEUP : TB_PAGEDOWN);
      if (IsWindow(h)) Tell(w, st, TB_ENDTRACK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (st->tracking) {
        int to = PosAt(w, st, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        // Tells the parent only when the position changes, not for each pixel of movement.
        if (to != st->pos) MoveTo(w, st, to, TB_THUMBTRACK);
      }
      return 0;
    case WM_LBUTTONUP:
      if (st->tracking) {
        // Cleared before the capture is released, as that can send WM_CAPTURECHANGED back here.
        st->tracking = false;
        st->grab = 0;
        ReleaseCapture();
        // Keeps the window allocated while the parent handles the first code, so it can be asked
        // whether the second may still be sent.
        WindowRef ref(w);
        Tell(w, st, TB_THUMBPOSITION);
        if (ref.alive()) Tell(w, st, TB_ENDTRACK);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the drag; the position stays where the last move
      // left it.
      if (reinterpret_cast<WindowHandle>(lp) != h) st->tracking = false;
      return 0;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_LEFT:
        case VK_UP: MoveTo(w, st, st->pos - st->line, TB_LINEUP); return 0;
        case VK_RIGHT:
        case VK_DOWN: MoveTo(w, st, st->pos + st->line, TB_LINEDOWN); return 0;
        case VK_PRIOR: MoveTo(w, st, st->pos - st->page, TB_PAGEUP); return 0;
        case VK_NEXT: MoveTo(w, st, st->pos + st->page, TB_PAGEDOWN); return 0;
        case VK_HOME: MoveTo(w, st, st->min, TB_TOP); return 0;
        case VK_END: MoveTo(w, st, st->max, TB_BOTTOM); return 0;
      }
      return 0;
    // A held key repeats WM_KEYDOWN, but the end of the movement is told once, on release.
    case WM_KEYUP:
      if (wp == VK_LEFT || wp == VK_UP || wp == VK_RIGHT || wp == VK_DOWN || wp == VK_PRIOR || wp == VK_NEXT ||
          wp == VK_HOME || wp == VK_END)
        Tell(w, st, TB_ENDTRACK);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateWindow(w, nullptr, true); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

// CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which the procedure treats as
// another press.
void RegisterTrackBarClass() {
  RegisterSystemClass("msctls_trackbar32", CS_DBLCLKS, TrackBarProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui
