// "msctls_updown32": two arrows beside a buddy window. A step asks the parent first (UDN_DELTAPOS;
// a non-zero answer stops it), then moves the position and tells it with WM_VSCROLL (WM_HSCROLL for
// UDS_HORZ) SB_THUMBPOSITION, and SB_ENDSCROLL when the button comes up.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "controls.h"
#include "ctlutil.h"

namespace plat::ui {

namespace {

// Runs the up-down control: it keeps a range and a position, draws two arrows, and turns clicks
// and the buddy's up and down keys into steps. UpDownProc creates the state on WM_NCCREATE and
// stores it in the window, while BuddyProc stands in for the buddy's own procedure and leads its
// keys to the same Step. Every change of position is clamped to the range, whichever end is
// larger. Step calls out to the parent and the buddy, which may destroy the control, so it checks
// that the window is alive before going on.
struct UpDownState : ControlState {
  // The default range runs backwards, so until another is set the up arrow lowers the position.
  int lower = 100, upper = 0, pos = 0;
  // Held as a handle value and checked on use, because the buddy may be destroyed before the
  // control.
  uint32_t buddy = 0;
  int pressed = 0;  // 1 up, -1 down
};

// The buddies whose arrow keys an up-down takes: the buddy's previous procedure and its up-down.
struct Subclass {
  WindowProc previous;
  uint32_t updown;
};
// The map is allocated once and never freed, so it is still there for messages that arrive during
// static destruction.
std::map<uint32_t, Subclass>& Subclassed() {
  static auto* m = new std::map<uint32_t, Subclass>;
  return *m;
}

bool Horizontal(const Window* w) { return w->style & UDS_HORZ; }
// The ends may be set in either order, but std::clamp needs them sorted.
int Lo(const UpDownState* st) { return std::min(st->lower, st->upper); }
int Hi(const UpDownState* st) { return std::max(st->lower, st->upper); }

void SetBuddyText(Window* w, UpDownState* st) {
  if (!(w->style & UDS_SETBUDDYINT)) return;
  WindowHandle b = HandleFrom<WindowHandle>(st->buddy);
  if (!IsWindow(b)) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", st->pos);
  SetWindowText(b, buf);
}

// The position, read from the buddy's text when it shows it.
int CurrentPos(Window* w, UpDownState* st) {
  WindowHandle b = HandleFrom<WindowHandle>(st->buddy);
  if ((w->style & UDS_SETBUDDYINT) && IsWindow(b)) {
    std::string t = GetWindowTextString(b);
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    // Text that doesn't start with a number leaves the stored position alone. In a range of 0 to
    // 100, "12abc" reads as 12 and "500" as 100.
    if (end != t.c_str()) st->pos = std::clamp(static_cast<int>(v), Lo(st), Hi(st));
  }
  return st->pos;
}

void Step(Window* w, UpDownState* st, int direction) {
  // Up moves towards upper: +1 for a range from 0 to 10, but -1 when lower is 100 and upper is 0.
  int delta = st->upper >= st->lower ? direction : -direction;
  NMUPDOWN nm{};
  nm.hdr = {H(w), static_cast<uintptr_t>(w->id), UDN_DELTAPOS};
  nm.iPos = CurrentPos(w, st);
  nm.iDelta = delta;
  WindowRef ref(w);
  if (w->parent && CallProc(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&nm)) != 0) return;
  if (!ref.alive()) return;
  // Computed from the record after the parent has seen it, so a changed iDelta takes effect.
  int to = nm.iPos + nm.iDelta;
  // In a range of 0 to 10, a step up from 10 reaches 11 and wraps to 0; a step down from 0 wraps
  // to 10.
  if (w->style & UDS_WRAP) {
    if (to > Hi(st)) to = Lo(st);
    if (to < Lo(st)) to = Hi(st);
  }
  to = std::clamp(to, Lo(st), Hi(st));
  // At the end of a range without wrapping nothing moves, so the parent gets no scroll message.
  if (to == st->pos) return;
  st->pos = to;
  SetBuddyText(w, st);
  if (ref.alive() && w->parent)
    CallProc(w->parent, Horizontal(w) ? WM_HSCROLL : WM_VSCROLL,
             MAKEWPARAM(SB_THUMBPOSITION, static_cast<uint16_t>(st->pos)), reinterpret_cast<LPARAM>(H(w)));
}

void EndScroll(Window* w) {
  if (w->parent)
    CallProc(w->parent, Horizontal(w) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
             reinterpret_cast<LPARAM>(H(w)));
}

LRESULT QOXAPI BuddyProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  auto it = Subclassed().find(HandleValue(h));
  if (it == Subclassed().end()) return DefWindowProc(h, msg, wp, lp);
  // Copied, because a step or the previous procedure can lead to the map entry being erased, which
  // would leave the iterator dangling.
  Subclass sc = it->second;
  if (msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN)) {
    Window* ud = FindWindowAnyThread(HandleFrom<WindowHandle>(sc.updown));
    if (ud && IsEnabledChain(ud)) {
      if (auto* st = dynamic_cast<UpDownState*>(ud->ctl.get())) Step(ud, st, wp == VK_UP ? 1 : -1);
    }
    // The key is swallowed even if the up-down is disabled or gone, so the buddy doesn't act on
    // it.
    return 0;
  }
  if (msg == WM_KEYUP && (wp == VK_UP || wp == VK_DOWN)) {
    if (Window* ud = FindWindowAnyThread(HandleFrom<WindowHandle>(sc.updown))) EndScroll(ud);
    return 0;
  }
  LRESULT r = CallWindowProc(sc.previous, h, msg, wp, lp);
  // Asks a dialog to leave the arrow keys to the buddy instead of moving the focus with them.
  if (msg == WM_GETDLGCODE) r |= DLGC_WANTARROWS;
  // Erased last, since the previous procedure must still see this message.
  if (msg == WM_NCDESTROY) Subclassed().erase(HandleValue(h));
  return r;
}

// Puts the previous procedure back if the buddy still exists, and drops the entry in either case.
void Unsubclass(uint32_t buddy) {
  auto it = Subclassed().find(buddy);
  if (it == Subclassed().end()) return;
  WindowHandle b = HandleFrom<WindowHandle>(buddy);
  if (IsWindow(b)) SetWindowLongPtr(b, GWLP_WNDPROC, reinterpret_cast<intptr_t>(it->second.previous));
  Subclassed().erase(it);
}

void Attach(Window* w, UpDownState* st, WindowHandle buddy) {
  // Must come before the new subclassing. Attaching the same buddy twice would otherwise record
  // BuddyProc as its own previous procedure, and it would call itself without end.
  Unsubclass(st->buddy);
  st->buddy = HandleValue(buddy);
  Window* b = FindWindow(buddy);
  // A null buddy ends here, so UDM_SETBUDDY with 0 simply detaches.
  if (b == nullptr) return;
  if (w->style & UDS_ARROWKEYS) {
    auto previous = reinterpret_cast<WindowProc>(SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&BuddyProc)));
    Subclassed()[HandleValue(buddy)] = {previous, w->handle};
  }
  // Both rectangles are relative to the parent, so alignment needs a shared one. With a buddy from
  // x 10 to 110 and a width of 16, right alignment puts the control at 94 to 110 and narrows the
  // buddy to 10 to 94.
  if ((w->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) && b->parent == w->parent) {
    int width = w->rc.right - w->rc.left;
    if (width <= 0) width = GetSystemMetrics(SM_CXVSCROLL);
    RECT br = b->rc;
    int x = (w->style & UDS_ALIGNRIGHT) ? br.right - width : br.left;
    SetWindowPos(H(w), nullptr, x, br.top, width, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
    int bx = (w->style & UDS_ALIGNLEFT) ? br.left + width : br.left;
    SetWindowPos(buddy, nullptr, bx, br.top, (br.right - br.left) - width, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetBuddyText(w, st);
}

// Returns the step direction, 1 for up and -1 for down. The halves must match those in Paint; in a
// control 20 high, y 9 is up and y 10 is down.
int PartAt(Window* w, POINT pt) {
  RECT c;
  GetClientRect(H(w), &c);
  if (Horizontal(w)) return pt.x < c.right / 2 ? -1 : 1;
  return pt.y < c.bottom / 2 ? 1 : -1;
}

void Paint(Window* w, UpDownState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  RECT c = p.ToSurface(p.client());
  bool enabled = IsEnabledChain(w);
  RECT first = c, second = c;
  if (Horizontal(w)) {
    // One shared split leaves no gap; at an odd width of 17 the halves are 8 and 9.
    first.right = second.left = c.left + (c.right - c.left) / 2;
  } else {
    first.bottom = second.top = c.top + (c.bottom - c.top) / 2;
  }
  uint32_t px = enabled ? SysPx(COLOR_BTNTEXT) : SysPx(COLOR_GRAYTEXT);
  // Vertical: up above down; horizontal: left (down) before right (up).
  RECT a = LookButton(p.surface(), p.clip(), first, st->pressed == (Horizontal(w) ? -1 : 1), false, false);
  LookArrow(p.surface(), p.clip(), a, Horizontal(w) ? 2 : 0, px);
  RECT b = LookButton(p.surface(), p.clip(), second, st->pressed == (Horizontal(w) ? 1 : -1), false, false);
  LookArrow(p.surface(), p.clip(), b, Horizontal(w) ? 3 : 1, px);
}

bool Has32BitRange() { return TheDesktop().commonControlsVersion >= ((4u << 16) | 71u); }

LRESULT QOXAPI UpDownProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  if (msg == WM_NCCREATE) w->ctl = std::make_unique<UpDownState>();
  // Messages that arrive before WM_NCCREATE find no state and get the default handling.
  auto* st = dynamic_cast<UpDownState*>(w->ctl.get());
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      if (w->style & UDS_AUTOBUDDY)
        if (WindowHandle prev = GetWindow(h, GW_HWNDPREV)) Attach(w, st, prev);
      return 0;
    // The buddy may live on, so it gets its own procedure back.
    case WM_DESTROY: Unsubclass(st->buddy); return 0;
    case UDM_SETRANGE:
      // The low word is upper and the high word lower, both signed: 0x0000FFF6 means upper -10 and
      // lower 0.
      st->upper = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
      st->lower = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)));
      st->pos = std::clamp(st->pos, Lo(st), Hi(st));
      return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<uint16_t>(st->upper), static_cast<uint16_t>(st->lower));
    case UDM_SETRANGE32:
      if (!Has32BitRange()) return 0;  // not in common controls before 4.71
      st->lower = static_cast<int>(static_cast<intptr_t>(wp));
      st->upper = static_cast<int>(lp);
      st->pos = std::clamp(st->pos, Lo(st), Hi(st));
      return 0;
    case UDM_GETRANGE32:
      if (!Has32BitRange()) return 0;
      if (wp) *reinterpret_cast<int32_t*>(wp) = st->lower;
      if (lp) *reinterpret_cast<int32_t*>(lp) = st->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      // This is the stored position; a number typed into the buddy since isn't read first.
      int old = st->pos;
      int v = msg == UDM_SETPOS ? static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp))) : static_cast<int>(lp);
      st->pos = std::clamp(v, Lo(st), Hi(st));
      SetBuddyText(w, st);
      return old;
    }
    case UDM_GETPOS: return MAKELONG(static_cast<uint16_t>(CurrentPos(w, st)), 0);
    case UDM_GETPOS32:
      if (lp) *reinterpret_cast<int32_t*>(lp) = 0;
      return CurrentPos(w, st);
    case UDM_SETBUDDY: {
      // Read before Attach overwrites it.
      WindowHandle old = HandleFrom<WindowHandle>(st->buddy);
      Attach(w, st, reinterpret_cast<WindowHandle>(wp));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return static_cast<LRESULT>(st->buddy);
    case WM_LBUTTONDOWN:
    // The second press of a double click steps as well, so no press is lost in fast clicking.
    case WM_LBUTTONDBLCLK:
      if (!IsEnabledChain(w)) return 0;
      st->pressed = PartAt(w, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      // With the capture, the button's release arrives even when the pointer has left the control.
      SetCapture(h);
      InvalidateWindow(w, nullptr, false);
      // Comes last, because the parent may destroy the control, and st with it, during the step.
      Step(w, st, st->pressed);
      return 0;
    case WM_LBUTTONUP:
      if (st->pressed) {
        // Cleared before the capture is released, so a resulting WM_CAPTURECHANGED finds nothing
        // pressed.
        st->pressed = 0;
        ReleaseCapture();
        InvalidateWindow(w, nullptr, false);
        EndScroll(w);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (st->pressed && reinterpret_cast<WindowHandle>(lp) != h) {
        st->pressed = 0;
        InvalidateWindow(w, nullptr, false);
      }
      return 0;
    case WM_ENABLE: InvalidateWindow(w, nullptr, false); return 0;
    // Claims the background as erased, since Paint covers the client area with the two buttons.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

void RegisterUpDownClass() {
  RegisterSystemClass("msctls_updown32", 0, UpDownProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui
