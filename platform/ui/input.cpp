// Input: raw mouse and key events become window messages when a loop takes them. The mouse goes
// to the capture, else to the topmost visible, enabled window under it that does not answer
// HTTRANSPARENT; keys go to the focus. Also the focus, activation, capture, key states and cursors.
#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/thread.h"
#include "uicore.h"
#include "uidialog.h"
#include "uidrive.h"

namespace plat::ui {

// Turns raw events into messages and keeps the state they depend on. InjectInput appends to the
// calling thread's queue; NextInputMessage takes one event off, updates the key, button and cursor
// state in the Desktop, picks a target through the capture, HitScreen or the focus, and fills in
// the message. Focus, active window and capture belong to the thread's Queue, while key states,
// last click and cursor are shared through the Desktop. Window procedures are called in the middle
// of these steps and may destroy windows or move the focus, so the code tests its pointers and
// queue fields again after such calls.
bool NcTrackInput(Window* w, const RawInput& in);  // defproc.cpp

namespace {

// The outcome of a hit test: a window with its hit code, nothing at all, or blocked, where w is
// null because a disabled top-level window covers the point.
struct Hit {
  Window* w = nullptr;
  int code = HTNOWHERE;
  bool blocked = false;  // a disabled window is in the way
};

// Searches depth first with pt in screen coordinates: children inside the client area are asked
// before the window itself. An empty result means transparent, so the caller goes on to the next
// sibling or asks the parent. Hidden and disabled children are skipped, which lets a point over a
// disabled child reach what lies behind it.
Hit HitIn(Window* w, POINT pt) {
  POINT o = ClientOrigin(w);
  RECT c = ClientInWindow(w);
  RECT cs{o.x, o.y, o.x + (c.right - c.left), o.y + (c.bottom - c.top)};
  if (PtInRect(&cs, pt)) {
    // Works on a copy, because the WM_NCHITTEST handlers called below may add or remove children.
    std::vector<Window*> kids = w->children;
    for (Window* k : kids) {
      if (k->destroyed || !(k->style & WS_VISIBLE) || (k->style & WS_DISABLED)) continue;
      RECT kr = ScreenRect(k);
      if (!PtInRect(&kr, pt)) continue;
      Hit h = HitIn(k, pt);
      if (h.w) return h;
    }
  }
  LRESULT code = CallProc(w, WM_NCHITTEST, 0, MAKELPARAM(static_cast<uint16_t>(pt.x), static_cast<uint16_t>(pt.y)));
  if (w->destroyed || code == HTTRANSPARENT) return {};
  return {w, static_cast<int>(code)};
}

Hit HitScreen(POINT pt) {
  std::vector<Window*> tops;
  {
    // The lock covers just the copying of the list; the window procedures run by HitIn are called
    // without it.
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  uint32_t me = CurrentThreadId();
  for (Window* t : tops) {
    if (t->destroyed || t->threadId != me || !(t->style & WS_VISIBLE) || !PtInRect(&t->rc, pt)) continue;
    // A disabled top-level window ends the search, so windows behind it get nothing. A transparent
    // one does not, and the loop goes on.
    if (t->style & WS_DISABLED) return {nullptr, HTERROR, true};
    Hit h = HitIn(t, pt);
    if (h.w) return h;
  }
  return {};
}

// The button picks the row (0 left, 1 right, 2 middle) and the action the column: press, release,
// double click. A double click takes precedence over down, so button 0 with down and dbl gives
// WM_LBUTTONDBLCLK.
uint32_t ButtonMessage(int button, bool down, bool dbl, bool client) {
  static constexpr uint32_t kClient[3][3] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                             {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                             {WM_LBUTTONDOWN + 6, WM_LBUTTONDOWN + 7, WM_LBUTTONDOWN + 8}};
  static constexpr uint32_t kNc[3][3] = {{WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK},
                                         {WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDOWN + 2},
                                         {WM_NCLBUTTONDOWN + 6, WM_NCLBUTTONDOWN + 7, WM_NCLBUTTONDOWN + 8}};
  int k = dbl ? 2 : down ? 0 : 1;
  return client ? kClient[button][k] : kNc[button][k];
}

// Keeps the low 16 bits of each coordinate. A negative one survives if the reader sign-extends it:
// -5 is packed as 0xFFFB.
LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y)); }

// Creates each system cursor on first request and returns the same object afterwards. AddHandle
// takes the desktop lock again while it is held here, so that lock has to be recursive.
Cursor* SystemCursor(uint32_t id) {
  static std::vector<Cursor*> cursors;
  std::lock_guard g(TheDesktop().lock);
  for (Cursor* c : cursors)
    if (c->sysId == id) return c;
  auto* c = new Cursor;  // the system's cursors live as long as the process
  c->sysId = id;
  c->stock = true;
  c->width = c->height = 32;
  AddHandle(c);
  cursors.push_back(c);
  return c;
}

}  // namespace

// The event goes to the calling thread's own queue, so it reaches that thread's windows and no
// others.
void InjectInput(const RawInput& in) { ThisQueue().input.push_back(in); }

uint32_t KeyFlags() {
  Desktop& d = TheDesktop();
  uint32_t f = 0;
  if (d.buttons[0]) f |= MK_LBUTTON;
  if (d.buttons[1]) f |= MK_RBUTTON;
  if (d.buttons[2]) f |= MK_MBUTTON;
  if (d.keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (d.keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

// Bit 0x80 means held, 0x02 is the toggle and 0x01 means pressed since GetAsyncKeyState last
// looked. The toggle flips on the first press but not on repeats: from 0, a press gives 0x83, a
// repeat leaves 0x83, the release gives 0x03 and the next press 0x81.
static void SetKey(uint32_t vk, bool down) {
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  uint8_t& k = d.keys[vk & 0xFF];
  if (down) {
    if (!(k & 0x80)) k ^= 0x02;  // the toggle
    k |= 0x80 | 0x01;
  } else {
    k &= static_cast<uint8_t>(~0x80);
  }
}

// Takes at most one event from the queue. False means that no message came of it, either because
// the queue was empty or because the event was dropped or used up here; key and mouse state has
// changed even then.
bool NextInputMessage(Queue& q, MSG* out) {
  if (q.input.empty()) return false;
  RawInput in = q.input.front();
  q.input.pop_front();
  Desktop& d = TheDesktop();
  uint32_t now = TickCount();

  if (in.type == RawInput::Key) {
    SetKey(in.vk, in.down);
    Window* target = q.focus ? q.focus : q.active;
    if (target == nullptr || target->destroyed) return false;
    bool alt = d.keys[VK_MENU] & 0x80;
    bool ctrl = d.keys[VK_CONTROL] & 0x80;
    // Alt makes a system key unless Ctrl is down too. Alt itself is tested by its code because
    // SetKey has already cleared its state on release, and VK_F1 + 9 is F10.
    bool sys = (alt && !ctrl) || in.vk == VK_MENU || in.vk == VK_F1 + 9;
    uint32_t msg = sys ? (in.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (in.down ? WM_KEYDOWN : WM_KEYUP);
    // The low word is a repeat count of 1, and bits 16 and up carry the virtual key code, or the
    // character for VK_PACKET. Pressing key 0x41 gives 0x00410001 and releasing it gives
    // 0xC0410001; the cast through int32_t makes the latter negative.
    uint32_t lp = 1;
    if (in.vk == VK_PACKET)
      lp |= (in.ch & 0xFFFF) << 16;
    else
      lp |= (in.vk & 0xFF) << 16;
    if (alt) lp |= 1u << 29;
    if (!in.down) lp |= 0xC0000000u;
    *out = MSG{H(target), msg, in.vk, static_cast<LPARAM>(static_cast<int32_t>(lp)), now, d.cursorPos};
    return true;
  }

  d.cursorPos = in.pt;
  if (in.type == RawInput::Button) {
    // Set before KeyFlags is read, so a left press carries MK_LBUTTON and its release does not.
    d.buttons[in.button] = in.down;
    SetKey(in.button == 0 ? VK_LBUTTON : in.button == 1 ? VK_RBUTTON : VK_MBUTTON, in.down);
  }
  Window* target = nullptr;
  int code = HTCLIENT;
  // NcTrackInput sees captured input first and may use it up. The capture is tested anew
  // afterwards, so if it was lost during the call the event takes the ordinary hit test.
  if (q.capture && !q.capture->destroyed && NcTrackInput(q.capture, in)) return false;
  if (q.capture && !q.capture->destroyed) {
    // The code stays HTCLIENT under capture, so the window gets client messages wherever the mouse
    // is, with coordinates that may be negative or beyond its edges.
    target = q.capture;
  } else {
    Hit h = HitScreen(in.pt);
    if (h.blocked && in.type == RawInput::Button && in.down) MessageBeep(0);
    target = h.w;
    code = h.code;
    if (target && (in.type == RawInput::Move || in.down)) {
      WindowRef ref(target);
      uint32_t m = in.type == RawInput::Move ? WM_MOUSEMOVE : ButtonMessage(in.button, true, false, true);
      // The window is asked to set the cursor on moves and presses, not on releases. If it
      // declines outside its client area, the arrow is shown.
      if (!CallProc(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(H(target)), MAKELPARAM(static_cast<uint16_t>(code), static_cast<uint16_t>(m))) &&
          code != HTCLIENT)
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
      if (target->destroyed) return false;
    } else if (target == nullptr && !h.blocked) {
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
  }
  if (target == nullptr) return false;
  bool client = code == HTCLIENT;
  POINT o = ClientOrigin(target);
  POINT cp{in.pt.x - o.x, in.pt.y - o.y};
  // Client messages carry client coordinates and key flags, non-client ones screen coordinates and
  // the hit code. With the client origin at (100, 50), a point at (130, 70) becomes (30, 20).
  LPARAM lp = client ? PointParam(cp) : PointParam(in.pt);
  WPARAM wp = client ? KeyFlags() : static_cast<WPARAM>(code);

  if (in.type == RawInput::Move) {
    *out = MSG{H(target), client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE, wp, lp, now, in.pt};
    return true;
  }
  bool dbl = false;
  if (in.down) {
    // Activation comes with the press, unless the window asks for none.
    Window* root = RootOf(target);
    if (root != q.active && !(root->exStyle & WS_EX_TOOLWINDOW)) {
      WindowRef ref(target);
      LRESULT r = CallProc(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(H(root)), MAKELPARAM(static_cast<uint16_t>(code),
                                                                          static_cast<uint16_t>(ButtonMessage(in.button, true, false, true))));
      if (target->destroyed) return false;
      // The answer decides two things separately: whether the root is activated and whether the
      // press is still delivered. An eaten press returns before the click is recorded below, so it
      // cannot be the first half of a double click.
      if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) SetActive(root, true);
      if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT || target->destroyed) return false;
    }
    // Client double clicks need CS_DBLCLKS; non-client ones do not.
    bool dblClass = !client || (target->cls && (target->cls->wc.style & CS_DBLCLKS));
    auto& lc = d.lastClick;
    // The second press must hit the same window with the same button, in time and near the first.
    // A metric of 4 allows 4 / 2 + 1 = 3 pixels either way.
    if (dblClass && lc.hwnd == target->handle && lc.button == in.button && now - lc.time <= GetDoubleClickTime() &&
        std::abs(lc.pt.x - in.pt.x) <= d.metrics[SM_CXDOUBLECLK] / 2 + 1 &&
        std::abs(lc.pt.y - in.pt.y) <= d.metrics[SM_CYDOUBLECLK] / 2 + 1) {
      dbl = true;
      // Forgetting the click makes a third quick press a plain one again. No window has handle 0,
      // since slot 0 of the handle table is unused.
      lc.hwnd = 0;
    } else {
      lc.hwnd = target->handle;
      lc.button = in.button;
      lc.time = now;
      lc.pt = in.pt;
    }
  }
  wp = client ? KeyFlags() : static_cast<WPARAM>(code);
  *out = MSG{H(target), ButtonMessage(in.button, in.down, dbl, client), wp, lp, now, in.pt};
  return true;
}

// Takes a departing window out of the queue's state. Activation goes first, because it may already
// move the focus elsewhere; what still points at the window is then cleared. Focus and capture are
// reset before their messages go out, so a handler that asks sees them gone.
void WindowGone(Window* w) {
  Queue& q = ThisQueue();
  Desktop& d = TheDesktop();
  if (d.lastClick.hwnd == w->handle) d.lastClick.hwnd = 0;
  if (q.active == w) ActivateNext(w);
  if (q.focus && IsDescendant(w, q.focus)) {
    Window* f = q.focus;
    q.focus = nullptr;
    if (!f->destroyed) CallProc(f, WM_KILLFOCUS, 0, 0);
  }
  if (q.capture == w) {
    q.capture = nullptr;
    CallProc(w, WM_CAPTURECHANGED, 0, 0);
  }
  if (q.active == w) q.active = nullptr;
}

// Prefers the owner, then the first usable window in the top-level list. If there is none, the
// queue is left without an active window and the old one is told.
void ActivateNext(Window* gone) {
  Queue& q = ThisQueue();
  Window* next = nullptr;
  auto usable = [&](Window* t) {
    return t && t != gone && !t->destroyed && !t->destroying && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED) &&
           !(t->exStyle & WS_EX_TOOLWINDOW) && t->threadId == q.threadId;
  };
  if (usable(gone->owner)) next = gone->owner;
  if (next == nullptr) {
    std::lock_guard g(TheDesktop().lock);
    for (Window* t : TheDesktop().topLevels)
      if (usable(t)) {
        next = t;
        break;
      }
  }
  if (next) {
    SetActive(next, true);
  } else {
    Window* old = q.active;
    q.active = nullptr;
    if (old && !old->destroyed) CallProc(old, WM_ACTIVATE, WA_INACTIVE, 0);
  }
}

// Raises a top-level window with the windows it owns above it.
static void RaiseWithOwned(Window* w) {
  // The group grows while it is walked, so windows owned by owned windows are found too. The find
  // keeps out duplicates and ends the loop even if owners form a circle.
  std::lock_guard g(TheDesktop().lock);
  auto& list = TheDesktop().topLevels;
  std::vector<Window*> group{w};
  for (size_t i = 0; i < group.size(); ++i)
    for (Window* t : list)
      if (t->owner == group[i] && std::find(group.begin(), group.end(), t) == group.end()) group.push_back(t);
  for (Window* t : group) list.erase(std::remove(list.begin(), list.end(), t), list.end());
  // Owned windows go above their owner; topmost windows stay above the rest.
  for (Window* t : group) {
    // Each window goes in front of those inserted before it, apart from topmost ones, so an owned
    // window lands above its owner. If A owns D, the list X, D, A becomes D, A, X.
    auto it = list.begin();
    if (!(t->exStyle & WS_EX_TOPMOST))
      while (it != list.end() && ((*it)->exStyle & WS_EX_TOPMOST)) ++it;
    list.insert(it, t);
  }
}

// Null deactivates; child, disabled and destroyed windows are ignored. The queue is changed before
// any message, then the old window is told before the new one. bFocus matters just when w is
// already active: WM_ACTIVATE is then sent again if the focus lies outside it.
void SetActive(Window* w, bool bFocus) {
  Queue& q = ThisQueue();
  if (w && (w->destroyed || (w->style & WS_DISABLED) || w->parent)) return;
  Window* old = q.active;
  if (old == w) {
    if (w && bFocus && (q.focus == nullptr || RootOf(q.focus) != w)) CallProc(w, WM_ACTIVATE, WA_ACTIVE, 0);
    return;
  }
  q.active = w;
  if (w) {
    RaiseWithOwned(w);
    SurfaceChanged(w);
  }
  if (old && !old->destroyed) {
    CallProc(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(H(w)));
    if (!old->destroyed) InvalidateFrame(old);
  }
  // The old window's handler may have activated something else, in which case w is not told that
  // it is active.
  if (w && !w->destroyed && q.active == w) {
    CallProc(w, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(H(old)));
    if (!w->destroyed) InvalidateFrame(w);
  }
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

// Activates the window's root first if needed, then sends WM_KILLFOCUS, switches the focus and
// sends WM_SETFOCUS. Returns the previous focus, or null for a bad handle.
WindowHandle SetFocus(WindowHandle hWnd) {
  Queue& q = ThisQueue();
  Window* w = nullptr;
  if (hWnd) {
    w = FindWindow(hWnd);
    if (w == nullptr) return nullptr;
  }
  Window* old = q.focus;
  if (w == old) return H(old);
  if (w) {
    Window* root = RootOf(w);
    if (root != q.active) {
      SetActive(root, false);
      if (w->destroyed) return H(old);
      // Activation handlers may have moved the focus, perhaps to w already, so the old value is
      // read again.
      old = q.focus;
      if (w == old) return H(old);
    }
  }
  WindowHandle hOld = H(old);
  if (old && !old->destroyed) {
    WindowRef ref(old);
    CallProc(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(H(w)), 0);
    // The focus still names the old window during WM_KILLFOCUS. A changed value therefore shows a
    // nested SetFocus, and its choice stands.
    if (q.focus != old) return hOld;  // the window moved the focus itself
  }
  if (w && w->destroyed) return hOld;
  q.focus = w;
  FocusMoved(old, w);
  if (w) CallProc(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
  return hOld;
}

WindowHandle GetFocus() { return H(ThisQueue().focus); }

// Sends WM_NCHITTEST to this thread's windows, and gives null over a disabled top-level window.
WindowHandle WindowFromPoint(POINT pt) { return H(HitScreen(pt).w); }

// A child stands for its root and null deactivates. The result is the window that was active
// before the call.
WindowHandle SetActiveWindow(WindowHandle hWnd) {
  Queue& q = ThisQueue();
  WindowHandle old = H(q.active);
  Window* w = hWnd ? FindWindow(hWnd) : nullptr;
  if (hWnd && w == nullptr) return nullptr;
  SetActive(w ? RootOf(w) : nullptr, true);
  return old;
}

WindowHandle GetActiveWindow() { return H(ThisQueue().active); }

bool SetForegroundWindow(WindowHandle hWnd) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  SetActive(RootOf(w), true);
  return true;
}

WindowHandle GetForegroundWindow() { return H(ThisQueue().active); }

WindowHandle SetCapture(WindowHandle hWnd) {
  Queue& q = ThisQueue();
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return nullptr;
  Window* old = q.capture;
  // Changed before the old holder is told, so GetCapture inside its handler gives the new window.
  q.capture = w;
  if (old && old != w && !old->destroyed) CallProc(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return H(old);
}

bool ReleaseCapture() {
  Queue& q = ThisQueue();
  Window* old = q.capture;
  // Cleared first, so a handler that releases the capture again finds none and the calls do not
  // recurse.
  q.capture = nullptr;
  if (old && !old->destroyed) CallProc(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

WindowHandle GetCapture() { return H(ThisQueue().capture); }

// A held key sets the top bit, which makes the result negative; the low bit is the toggle. State
// 0x83 gives 0x8001.
int16_t GetKeyState(int nVirtKey) {
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  uint8_t k = d.keys[nVirtKey & 0xFF];
  return static_cast<int16_t>(((k & 0x80) ? 0x8000 : 0) | ((k & 0x02) ? 0x0001 : 0));
}

int16_t GetAsyncKeyState(int vKey) {
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  uint8_t& k = d.keys[vKey & 0xFF];
  int16_t r = static_cast<int16_t>(((k & 0x80) ? 0x8000 : 0) | ((k & 0x01) ? 0x0001 : 0));
  // Reading uses up the pressed bit, for every caller, since the key states are shared.
  k &= static_cast<uint8_t>(~0x01);
  return r;
}

CursorHandle LoadCursor(InstanceHandle hInstance, uint32_t idCursor) {
  if (hInstance != nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);  // modules carry no cursor resources
    return nullptr;
  }
  static constexpr uint32_t kKnown[] = {IDC_ARROW,    IDC_IBEAM,    IDC_WAIT,    IDC_CROSS,   IDC_UPARROW,
                                        IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,  IDC_SIZENS,  IDC_SIZEALL,
                                        IDC_NO,       IDC_HAND,     IDC_APPSTARTING};
  if (std::find(std::begin(kKnown), std::end(kKnown), idCursor) == std::end(kKnown)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return HandleFrom<CursorHandle>(SystemCursor(idCursor)->handle);
}

CursorHandle CreateCursor(InstanceHandle, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                          const void* pvXORPlane) {
  if (nWidth <= 0 || nHeight <= 0 || nWidth > 256 || nHeight > 256 || !pvANDPlane || !pvXORPlane) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* c = new Cursor;
  c->hotX = xHotSpot;
  c->hotY = yHotSpot;
  c->width = nWidth;
  c->height = nHeight;
  // Mask rows hold one bit per pixel and are padded to 16 bits: a width of 17 takes 4 bytes. Both
  // planes must supply this stride times the height.
  size_t stride = static_cast<size_t>((nWidth + 15) / 16 * 2);
  size_t bytes = stride * static_cast<size_t>(nHeight);
  const auto* a = static_cast<const uint8_t*>(pvANDPlane);
  const auto* x = static_cast<const uint8_t*>(pvXORPlane);
  c->andMask.assign(a, a + bytes);
  c->xorMask.assign(x, x + bytes);
  if (AddHandle(c) == 0) {
    delete c;
    SetLastError(ERROR_TOO_MANY_HANDLES);
    return nullptr;
  }
  return HandleFrom<CursorHandle>(c->handle);
}

bool DestroyCursor(CursorHandle hCursor) {
  auto* c = Find<Cursor>(hCursor, Kind::Cursor);
  if (c == nullptr) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return false;
  }
  if (c->stock) return true;
  Desktop& d = TheDesktop();
  // Replaced before the object is deleted, so the current cursor does not name a deleted one.
  if (d.cursor == hCursor) SetCursor(LoadCursor(nullptr, IDC_ARROW));
  RemoveHandle(c->handle);
  delete c;
  return true;
}

// An unknown handle leaves the cursor as it is. The presenter is told just when the handle really
// changes.
CursorHandle SetCursor(CursorHandle hCursor) {
  Desktop& d = TheDesktop();
  if (hCursor && Find<Cursor>(hCursor, Kind::Cursor) == nullptr) return d.cursor;
  CursorHandle old = d.cursor;
  if (old != hCursor) {
    d.cursor = hCursor;
    PresenterCursorChanged();
  }
  return old;
}

CursorHandle GetCursor() { return TheDesktop().cursor; }

bool GetCursorPos(POINT* lpPoint) {
  if (lpPoint == nullptr) return false;
  *lpPoint = TheDesktop().cursorPos;
  return true;
}

// Queues a move behind the waiting input, so GetCursorPos follows when NextInputMessage takes it.
bool SetCursorPos(int x, int y) {
  RawInput in{RawInput::Move, {x, y}};
  InjectInput(in);
  return true;
}

bool MessageBeep(uint32_t uType) {
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  d.beeps.push_back(uType);
  return true;
}

}  // namespace plat
