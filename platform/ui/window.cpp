// Windows: creation and destruction, the tree, geometry, window words and texts.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/thread.h"
#include "surface.h"
#include "uicore.h"
#include "uidialog.h"

namespace plat::ui {

namespace {

// The lambda runs on the first call only, and the language makes other threads wait for it, so
// every caller gets the same object. It is not placed in topLevels.
Window* TheDesktopWindow() {
  static Window* w = [] {
    auto* d = new Window;  // lives as long as the process
    d->style = WS_VISIBLE | WS_POPUP;
    d->text = "";
    AddHandle(d);
    d->created = true;
    return d;
  }();
  return w;
}

// Both conditions are needed: destroyed says the window is dead, busy counts the WindowRef objects
// still pointing at it. Whichever ends last, DestroyTree or the last WindowRef, frees the memory.
void DeleteIfUnused(Window* w) {
  if (w->destroyed && w->busy == 0) delete w;
}

// Removes w from its parent's (or the desktop's) list.
void Unlink(Window* w) {
  std::lock_guard g(TheDesktop().lock);
  std::vector<Window*>& list = w->parent ? w->parent->children : TheDesktop().topLevels;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Puts a top-level window at the top of its band (topmost windows stay above the others).
void InsertTopLevel(Window* w, bool top) {
  std::lock_guard g(TheDesktop().lock);
  auto& list = TheDesktop().topLevels;
  // Removing w first lets the same function serve both a new window and the restacking of a listed
  // one.
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  bool topmost = w->exStyle & WS_EX_TOPMOST;
  auto it = list.begin();
  // Front of the list is top of the z-order. With topmost T1, T2 and normal A, B listed as T1 T2 A
  // B, a normal window sent to the top lands at index 2, just under T2. A topmost window sent to
  // the bottom also lands at index 2, just above A.
  if (top) {
    if (!topmost)
      while (it != list.end() && ((*it)->exStyle & WS_EX_TOPMOST)) ++it;
  } else {
    it = list.end();
    if (topmost)
      while (it != list.begin() && !((*(it - 1))->exStyle & WS_EX_TOPMOST)) --it;
  }
  list.insert(it, w);
}

// Parents come before their children and w itself is out[0], which EnumChildWindows relies on to
// skip the root.
void CollectTree(Window* w, std::vector<Window*>& out) {
  out.push_back(w);
  for (Window* c : w->children) CollectTree(c, out);
}

// Returns the live list, so edits through the reference change the tree itself. The top-level list
// is shared by threads, so hold the desktop lock while using it.
std::vector<Window*>& Siblings(Window* w) { return w->parent ? w->parent->children : TheDesktop().topLevels; }

}  // namespace

Window::Window() : Object(Kind::Window) {}
Window::~Window() = default;

// A WindowRef keeps the memory, not the window: after any call that may run a window procedure,
// test destroyed before going on with w.
WindowRef::WindowRef(Window* w) : m_w(w) {
  if (m_w) ++m_w->busy;
}
WindowRef::~WindowRef() {
  if (m_w) {
    --m_w->busy;
    DeleteIfUnused(m_w);
  }
}

// Unlike FindWindow, this accepts windows of other threads and leaves the last error alone.
Window* FindWindowAnyThread(WindowHandle h) {
  if (h == nullptr) return nullptr;
  auto* w = Find<Window>(h, Kind::Window);
  if (w == nullptr || w->destroyed) return nullptr;
  return w;
}

// The usual entry check of the public functions: it resolves the handle, demands that the calling
// thread owns the window and sets the last error on failure. A window whose threadId is 0 is open
// to all threads.
Window* FindWindow(WindowHandle h) {
  Window* w = FindWindowAnyThread(h);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w->threadId != 0 && w->threadId != CurrentThreadId()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return nullptr;
  }
  return w;
}

// An owned window is top-level as well, because owner and parent are separate links.
bool IsTopLevel(const Window* w) { return w->parent == nullptr; }

// Follows parent links only, never owner links. Null in gives null out.
Window* RootOf(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

bool IsVisibleChain(const Window* w) {
  for (; w; w = w->parent)
    if (!(w->style & WS_VISIBLE) || w->destroyed) return false;
  return true;
}

// One disabled ancestor is enough to make this false, whereas IsWindowEnabled looks at the
// window's own bit alone.
bool IsEnabledChain(const Window* w) {
  for (; w; w = w->parent)
    if (w->style & WS_DISABLED) return false;
  return true;
}

// A window counts as its own descendant. SetParent needs that to refuse a window as its own
// parent, and IsChild has to exclude the case itself.
bool IsDescendant(const Window* ancestor, const Window* w) {
  for (; w; w = w->parent)
    if (w == ancestor) return true;
  return false;
}

// Width of the frame on each side. The dialog frame is tested before the thick and thin ones, but
// a thick frame combined with WS_DLGFRAME ends up with SM_CXFRAME, which replaces the earlier
// value. Edge styles then add to it. Pass bars as false to leave scroll bars out.
static RECT Insets(uint32_t style, uint32_t exStyle, bool bars, bool hbar, bool vbar) {
  Desktop& d = TheDesktop();
  int b = 0;
  if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME))
    b = d.metrics[SM_CXDLGFRAME];
  else if (style & WS_THICKFRAME)
    b = d.metrics[SM_CXFRAME];
  else if (style & WS_BORDER)
    b = d.metrics[SM_CXBORDER];
  // A thick frame around a caption adds to the caption's own border.
  if ((style & WS_THICKFRAME) && (style & WS_DLGFRAME)) b = d.metrics[SM_CXFRAME];
  if (exStyle & WS_EX_CLIENTEDGE) b += d.metrics[SM_CXEDGE];
  if (exStyle & WS_EX_STATICEDGE) b += 1;
  RECT r{b, b, b, b};
  // The whole mask is compared because WS_CAPTION is made of more than one bit; a window with just
  // a border must not get a caption. With b = 4 and a caption of 20, top becomes 24 and the other
  // sides stay 4.
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += d.metrics[SM_CYCAPTION];
  if (bars) {
    if (vbar) r.right += d.metrics[SM_CXVSCROLL];
    if (hbar) r.bottom += d.metrics[SM_CYHSCROLL];
  }
  return r;
}

RECT NcInsets(const Window* w) {
  if (w == TheDesktopWindow()) return {0, 0, 0, 0};
  return Insets(w->style, w->exStyle, true, w->style & WS_HSCROLL, w->style & WS_VSCROLL);
}

// The client area relative to the window's own top left corner. In a window 10 wide with insets of
// 8 left and right, left is 8 and right would be 2; the clamp raises it to 8, so the area is empty
// rather than inverted.
RECT ClientInWindow(const Window* w) {
  RECT in = NcInsets(w);
  int wd = w->rc.right - w->rc.left, ht = w->rc.bottom - w->rc.top;
  RECT c{in.left, in.top, wd - in.right, ht - in.bottom};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// Calls ScreenRect, which calls this again for the parent. The recursion climbs one level each
// round and ends at a window without a parent.
POINT ClientOrigin(const Window* w) {
  if (w == TheDesktopWindow()) return {0, 0};
  RECT s = ScreenRect(w);
  RECT c = ClientInWindow(w);
  return {s.left + c.left, s.top + c.top};
}

// rc holds screen coordinates for a top-level window and coordinates in the parent's client area
// for a child. With a parent at (100, 50), insets of 4 left and 24 top, and a child at (10, 10),
// the child's corner is at (114, 84) on the screen.
RECT ScreenRect(const Window* w) {
  if (w == TheDesktopWindow()) return {0, 0, TheDesktop().metrics[SM_CXSCREEN], TheDesktop().metrics[SM_CYSCREEN]};
  if (w->parent == nullptr) return w->rc;
  POINT o = ClientOrigin(w->parent);
  RECT r = w->rc;
  OffsetRect(&r, o.x, o.y);
  return r;
}

// The same sum as in ScreenRect but without the root's own position, since offsets count from the
// root window's corner. A child at (10, 10) under a root with insets of 4 left and 24 top gets
// (14, 34).
POINT SurfaceOffset(const Window* w) {
  if (w->parent == nullptr) return {0, 0};
  POINT p = SurfaceOffset(w->parent);
  RECT c = ClientInWindow(w->parent);
  return {p.x + c.left + w->rc.left, p.y + c.top + w->rc.top};
}

// The client area cut down by the client area of each ancestor, in the coordinates of
// SurfaceOffset. Siblings lying on top are not subtracted. As soon as nothing is left, the result
// is the zero rectangle.
RECT VisibleClient(const Window* w) {
  POINT o = SurfaceOffset(w);
  RECT c = ClientInWindow(w);
  OffsetRect(&c, o.x, o.y);
  for (const Window* a = w->parent; a; a = a->parent) {
    POINT ao = SurfaceOffset(a);
    RECT ac = ClientInWindow(a);
    OffsetRect(&ac, ao.x, ao.y);
    if (!IntersectRect(&c, &c, &ac)) return {0, 0, 0, 0};
  }
  return c;
}

// The procedure may destroy its own window, so the WindowRef keeps w valid until this returns. A
// caller that touches w afterwards needs a WindowRef of its own.
LRESULT CallProc(Window* w, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (w == nullptr || w->destroyed || w->proc == nullptr) return 0;
  WindowRef ref(w);
  TraceMessage(w, msg, wParam, lParam);
  // No exception leaves this function. The answer 0 has a different effect by message: for
  // WM_NCCREATE it makes CreateWindowEx refuse the window, while for WM_CREATE, where only -1
  // refuses, creation goes on.
  try {
    return w->proc(H(w), msg, wParam, lParam);
  } catch (const std::exception& e) {
    Log("a window procedure threw (%s) on message 0x%04X; answered 0", e.what(), msg);
  } catch (...) {
    Log("a window procedure threw on message 0x%04X; answered 0", msg);
  }
  return 0;
}

void ForEachInPaintOrder(Window* root, const std::function<void(Window*)>& fn) {
  fn(root);
  // The children as they stand now, whatever fn does to them, copied onto one scratch stack of the
  // thread that nested walks share, so that a walk allocates nothing once the stack has grown.
  thread_local std::vector<Window*> scratch;
  // Entries below base belong to outer walks and must stay untouched. The destructor of pop cuts
  // the stack back to base even when fn throws.
  const size_t base = scratch.size();
  struct PopC {
    size_t base;
    ~PopC() { scratch.resize(base); }
  } pop{base};
  scratch.insert(scratch.end(), root->children.begin(), root->children.end());
  // Bottom of the z-order first, so that the topmost child is drawn last.
  for (size_t i = scratch.size(); i > base; --i) {
    Window* kid = scratch[i - 1];
    if (!kid->destroyed) ForEachInPaintOrder(kid, fn);
  }
}

Window* DesktopWindowObject() { return TheDesktopWindow(); }

// Destruction, in the platform's order: owned windows, then WM_DESTROY parent first, then
// WM_NCDESTROY children first; the handles are gone before the memory is.
static void SendDestroy(Window* w) {
  CallProc(w, WM_DESTROY, 0, 0);
  // A copy, because a handler may change w->children while the loop runs.
  std::vector<Window*> kids = w->children;
  for (Window* c : kids)
    if (!c->destroyed) SendDestroy(c);
}

static void SendNcDestroy(Window* w) {
  std::vector<Window*> kids = w->children;
  for (Window* c : kids)
    if (!c->destroyed) SendNcDestroy(c);
  CallProc(w, WM_NCDESTROY, 0, 0);
}

// Takes down w, everything below it and the windows they own. The order matters: hide, send the
// messages while handles still work, unlink, drop the handles, and free memory last.
bool DestroyTree(Window* w) {
  // The flag is never cleared, so a second call, from a handler or after the end, is harmless and
  // reports success.
  if (w->destroying) return true;
  // Holds w until the function returns. The freeing loop at the end therefore leaves w out, and
  // this reference or an outer one frees it.
  WindowRef ref(w);
  std::vector<Window*> tree;
  CollectTree(w, tree);
  // The whole tree is marked before any message goes out, so a handler that calls DestroyWindow on
  // any part of it gets an early return and the pointers in tree stay valid.
  for (Window* t : tree) t->destroying = true;

  // Windows that w owns go first.
  std::vector<Window*> owned;
  {
    // The lock covers only the search; DestroyTree takes it again in Unlink and runs window
    // procedures. Its recursion also reaches windows owned by the owned ones.
    std::lock_guard g(TheDesktop().lock);
    for (Window* t : TheDesktop().topLevels)
      if (t->owner && std::find(tree.begin(), tree.end(), t->owner) != tree.end()) owned.push_back(t);
  }
  for (Window* o : owned) DestroyTree(o);

  // Out of sight first: the focus, the capture and the activation move away.
  if (w->style & WS_VISIBLE) {
    // A child's rc is already in the parent's client coordinates, so it can serve directly as the
    // area to repaint. The visible bit goes first, so that a repaint finds the child hidden.
    if (w->parent) {
      RECT r = w->rc;
      w->style &= ~WS_VISIBLE;
      InvalidateWindow(w->parent, &r, true);
    } else {
      w->style &= ~WS_VISIBLE;
      SurfaceChanged(w);
    }
  }
  for (Window* t : tree) WindowGone(t);

  // Both passes must run before destroyed is set, as CallProc sends nothing to a destroyed window.
  SendDestroy(w);
  SendNcDestroy(w);

  // Only the root of the tree is unlinked. The lower windows keep their links to each other and go
  // together.
  Unlink(w);
  for (Window* t : tree) {
    // Timers are looked up by handle, so they are removed while t->handle still names this window.
    if (t->queue) RemoveTimersOf(*t->queue, t->handle);
    RemoveHandle(t->handle);
    if (t->cls) {
      // Balances the count raised in CreateWindowEx once the handle had been added.
      std::lock_guard g(TheDesktop().lock);
      --t->cls->windows;
    }
    t->destroyed = true;
    // Released now, even if some WindowRef keeps the Window object itself around for longer.
    t->dialog.reset();
    t->ctl.reset();
    t->surface.reset();
  }
  for (Window* t : tree)
    if (t != w) DeleteIfUnused(t);
  return true;
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

// Finds the class, settles parent or owner, fills in the Window and links it into the tree, and
// only then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE. Handlers can therefore use the
// handle from the first message on. If the window dies on the way, the result is null.
WindowHandle CreateWindowEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                            uint32_t dwStyle, int x, int y, int nWidth, int nHeight, WindowHandle hWndParent,
                            intptr_t id, InstanceHandle hInstance, void* lpParam) {
  // Has to come before FindClass, so that the names of system classes can be found.
  RegisterSystemClasses();
  Class* cls = FindClass(lpszClassName, hInstance);
  if (cls == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parent = nullptr;
  Window* owner = nullptr;
  // A null handle and the desktop's handle both mean a top-level window. For any other handle
  // WS_CHILD decides: with it the window becomes a child, without it the root above that handle
  // becomes its owner.
  if (hWndParent != nullptr && hWndParent != GetDesktopWindow()) {
    Window* p = FindWindow(hWndParent);
    if (p == nullptr) return nullptr;
    if (dwStyle & WS_CHILD)
      parent = p;
    else
      owner = RootOf(p);
  } else if (dwStyle & WS_CHILD) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  auto* w = new Window;
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  w->inst = hInstance;
  w->style = dwStyle;
  w->exStyle = dwExStyle;
  w->id = id;
  w->parent = parent;
  w->owner = owner;
  // The creating thread owns the window; FindWindow turns other threads away on the strength of
  // this value.
  w->threadId = CurrentThreadId();
  w->queue = ThisQueuePtr();
  // Starts as zero bytes, and a negative cbWndExtra counts as none. GetWindowLongPtr and
  // SetWindowLongPtr address these bytes by offset.
  w->extra.assign(static_cast<size_t>(std::max(0, cls->wc.cbWndExtra)), 0);
  // AdjustWindowRectEx drops the same bit, so the size it computes fits the frame made here.
  if (dwExStyle & WS_EX_DLGMODALFRAME) w->style &= ~WS_THICKFRAME;
  if (parent == nullptr) {
    static int cascade = 0;
    // A default x overrides y too. The first window goes to (40, 40), the eighth to (180, 180),
    // and the ninth starts over at (40, 40).
    if (x == CW_USEDEFAULT) {
      x = 40 + 20 * (cascade % 8);
      y = 40 + 20 * (cascade % 8);
      ++cascade;
    }
    // A default width decides the height as well, whatever nHeight holds.
    if (nWidth == CW_USEDEFAULT) {
      nWidth = 400;
      nHeight = 300;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (nWidth == CW_USEDEFAULT) nWidth = nHeight = 0;
  }
  // Negative sizes become 0, so right is never less than left.
  w->rc = {x, y, x + std::max(0, nWidth), y + std::max(0, nHeight)};
  // Nothing else points at w yet, so a plain delete is enough here. From the next steps on,
  // failure has to go through DestroyTree.
  if (AddHandle(w) == 0) {
    delete w;
    SetLastError(ERROR_TOO_MANY_HANDLES);
    return nullptr;
  }
  {
    std::lock_guard g(TheDesktop().lock);
    ++cls->windows;
  }
  // A top-level window is shown once it is made; a child shows with its parent.
  bool showAfter = parent == nullptr && (dwStyle & WS_VISIBLE);
  if (parent) {
    parent->children.push_back(w);  // the bottom of the z-order
  } else {
    // Cleared so that creation runs hidden and the later ShowWindow sees a real change. With the
    // bit left on, ShowWindow would take its short path and send no WM_SHOWWINDOW.
    w->style &= ~WS_VISIBLE;
    InsertTopLevel(w, true);
    ResizeSurface(w);
  }
  WindowHandle h = H(w);
  // Keeps w readable through the handlers below, any of which may destroy it; hence the tests of
  // destroyed after the calls.
  WindowRef ref(w);

  // Carries the position with defaults already filled in, but the style as the caller asked for
  // it, so WS_VISIBLE can be set here although w->style lacks it. It lives on this stack frame and
  // holds the caller's string pointers, so a handler must copy what it wants to keep.
  CREATESTRUCT cs{lpParam,
                  hInstance,
                  reinterpret_cast<void*>(id),
                  hWndParent,
                  nHeight,
                  nWidth,
                  y,
                  x,
                  static_cast<int32_t>(dwStyle),
                  lpszWindowName,
                  lpszClassName,
                  dwExStyle};
  // A class without a procedure ends here as well, since CallProc answers 0 for it.
  if (CallProc(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
    DestroyTree(w);
    SetLastError(ERROR_WINDOW_REFUSED);
    return nullptr;
  }
  if (w->destroyed) {
    SetLastError(ERROR_WINDOW_REFUSED);
    return nullptr;
  }
  // Only -1 refuses. If the handler has already destroyed the window, the DestroyTree call returns
  // at once.
  if (CallProc(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || w->destroyed) {
    DestroyTree(w);
    SetLastError(ERROR_WINDOW_REFUSED);
    return nullptr;
  }
  w->created = true;
  RECT c = ClientInWindow(w);
  // The client size travels as two 16-bit halves, width low and height high.
  CallProc(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<uint16_t>(c.right - c.left), static_cast<uint16_t>(c.bottom - c.top)));
  if (w->destroyed) return nullptr;
  // The corner of the client area, not of the window: on the screen for a top-level window, in the
  // parent's client area for a child.
  CallProc(w, WM_MOVE, 0, MAKELPARAM(static_cast<uint16_t>(w->rc.left + c.left), static_cast<uint16_t>(w->rc.top + c.top)));
  if (w->destroyed) return nullptr;
  if (parent && (w->style & WS_VISIBLE)) {
    w->ncDirty = true;
    InvalidateWindow(w, nullptr, true);
  }
  if (showAfter) ShowWindow(h, SW_SHOW);
  // Showing runs handlers too, so the handle is looked up once more instead of being returned
  // blindly.
  return IsWindow(h) ? h : nullptr;
}

bool DestroyWindow(WindowHandle hWnd) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || w == DesktopWindowObject()) return false;
  return DestroyTree(w);
}

bool IsWindow(WindowHandle hWnd) { return FindWindowAnyThread(hWnd) != nullptr; }

// The process id is this process's own and is written even for a bad handle. Only a result of 0
// tells that the window was not found.
uint32_t GetWindowThreadProcessId(WindowHandle hWnd, uint32_t* lpdwProcessId) {
  Window* w = FindWindowAnyThread(hWnd);
  if (lpdwProcessId) *lpdwProcessId = static_cast<uint32_t>(::getpid());
  return w ? w->threadId : 0;
}

bool IsWindowVisible(WindowHandle hWnd) {
  Window* w = FindWindow(hWnd);
  return w && IsVisibleChain(w);
}

bool IsWindowEnabled(WindowHandle hWnd) {
  Window* w = FindWindow(hWnd);
  return w && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before, not whether the call worked. Enabling a disabled
// window gives true, and doing it again gives false.
bool EnableWindow(WindowHandle hWnd, bool bEnable) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  bool wasDisabled = w->style & WS_DISABLED;
  // Compares the old state with the wanted one: a disabled window with bEnable true compares true
  // with false and goes on, while an enabled one compares false with false and no message is sent.
  if (wasDisabled != !bEnable) {
    WindowRef ref(w);
    if (!bEnable) {
      // The bit is set before the messages, so handlers already see the window as disabled. The
      // capture is given up if w or anything inside it holds it.
      w->style |= WS_DISABLED;
      Queue& q = ThisQueue();
      if (q.capture && IsDescendant(w, q.capture)) ReleaseCapture();
      CallProc(w, WM_CANCELMODE, 0, 0);
    } else {
      w->style &= ~WS_DISABLED;
    }
    if (!w->destroyed) CallProc(w, WM_ENABLE, bEnable ? 1 : 0, 0);
    if (!w->destroyed) {
      w->ncDirty = true;
      InvalidateWindow(w, nullptr, true);
    }
  }
  return wasDisabled;
}

// Returns whether the window's own visible bit was set before the call, not success.
bool ShowWindow(WindowHandle hWnd, int nCmdShow) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  bool was = w->style & WS_VISIBLE;
  bool show = nCmdShow != SW_HIDE;
  // Nothing to change, so no WM_SHOWWINDOW. Showing an already visible top-level window still
  // activates it, unless the command is one of the two that leave activation alone.
  if (was == show) {
    if (show && w->parent == nullptr && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
      SetActive(w, true);
    return was;
  }
  WindowRef ref(w);
  // Sent before the style changes, so the handler still finds the old state in w->style.
  CallProc(w, WM_SHOWWINDOW, show ? 1 : 0, 0);
  if (w->destroyed) return was;
  if (show) {
    w->style |= WS_VISIBLE;
    w->ncDirty = true;
    InvalidateWindow(w, nullptr, true);
    if (w->parent == nullptr) {
      SurfaceChanged(w);
      if (nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE) SetActive(w, true);
    }
  } else {
    if (w->parent) {
      RECT r = w->rc;
      w->style &= ~WS_VISIBLE;
      InvalidateWindow(w->parent, &r, true);
    } else {
      w->style &= ~WS_VISIBLE;
      SurfaceChanged(w);
      if (ThisQueue().active == w) ActivateNext(w);
    }
  }
  return was;
}

// Builds a WINDOWPOS, lets the WM_WINDOWPOSCHANGING handler edit position, size and flags, then
// applies geometry, z-order, frame and visibility in that order, and reports the outcome with
// WM_WINDOWPOSCHANGED.
bool SetWindowPos(WindowHandle hWnd, WindowHandle hWndInsertAfter, int x, int y, int cx, int cy, uint32_t uFlags) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || w == DesktopWindowObject()) return false;
  WindowRef ref(w);
  WINDOWPOS wp{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags};
  // With these flags the caller's numbers mean nothing, so the current ones replace them before
  // the handler and the comparison below see them.
  if (uFlags & SWP_NOMOVE) {
    wp.x = w->rc.left;
    wp.y = w->rc.top;
  }
  if (uFlags & SWP_NOSIZE) {
    wp.cx = w->rc.right - w->rc.left;
    wp.cy = w->rc.bottom - w->rc.top;
  }
  CallProc(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  if (w->destroyed) return false;
  // Clamped after the handler has run, since it may have written negative sizes.
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  RECT old = w->rc;
  RECT now{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  bool moved = now.left != old.left || now.top != old.top;
  bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
  uint32_t flags = wp.flags;
  // Adds the flags for what did not really change, so WM_WINDOWPOSCHANGED describes the outcome. A
  // move to the present position carries SWP_NOMOVE.
  if (!moved) flags |= SWP_NOMOVE;
  if (!sized) flags |= SWP_NOSIZE;
  bool visible = IsVisibleChain(w);
  if (moved || sized) {
    // The parent has to repaint the place the window leaves, so the old rectangle is used.
    if (w->parent && visible) InvalidateWindow(w->parent, &old, true);
    w->rc = now;
    if (w->parent == nullptr && sized) ResizeSurface(w);
    if (visible) {
      w->ncDirty = true;
      InvalidateWindow(w, nullptr, true);
      if (w->parent == nullptr) SurfaceChanged(w);
    }
  }
  if (!(flags & SWP_NOZORDER)) {
    std::vector<Window*>& sib = Siblings(w);
    if (w->parent == nullptr) {
      // The bit must change before InsertTopLevel runs, because that function picks the band from
      // it.
      if (hWndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (hWndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    }
    Window* after = nullptr;
    bool toTop = hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST;
    bool toBottom = hWndInsertAfter == HWND_BOTTOM;
    if (!toTop && !toBottom) after = FindWindowAnyThread(hWndInsertAfter);
    if (w->parent == nullptr && (toTop || toBottom)) {
      InsertTopLevel(w, toTop);
    } else {
      // w is erased before any iterator is taken, as erasing invalidates them. In A B C, placing C
      // after A first gives A B, then inserts at index 1 for A C B. If after is not among the
      // siblings, w goes to the end, the bottom.
      std::lock_guard g(TheDesktop().lock);
      sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
      auto it = toTop ? sib.begin() : sib.end();
      if (after) {
        auto a = std::find(sib.begin(), sib.end(), after);
        if (a != sib.end()) it = a + 1;
      }
      sib.insert(it, w);
    }
    if (visible) InvalidateWindow(w, nullptr, true);
  }
  if (flags & SWP_FRAMECHANGED) {
    w->ncDirty = true;
    InvalidateWindow(w, nullptr, true);
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(hWnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
  // The ShowWindow calls above run handlers, so the window may be gone by now.
  if (w->destroyed) return true;
  // Without SWP_NOACTIVATE, a z-order change also activates a visible top-level window.
  // BringWindowToTop therefore activates, and MoveWindow, which passes both flags, does not.
  if (w->parent == nullptr && !(flags & (SWP_NOACTIVATE | SWP_NOZORDER)) && (w->style & WS_VISIBLE))
    SetActive(w, true);
  WINDOWPOS done = wp;
  done.flags = flags;
  CallProc(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  return true;
}

bool MoveWindow(WindowHandle hWnd, int x, int y, int nWidth, int nHeight, bool bRepaint) {
  return SetWindowPos(hWnd, nullptr, x, y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0u : static_cast<uint32_t>(SWP_NOREDRAW)));
}

bool BringWindowToTop(WindowHandle hWnd) {
  return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool GetWindowRect(WindowHandle hWnd, RECT* lpRect) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || lpRect == nullptr) return false;
  *lpRect = ScreenRect(w);
  return true;
}

// The rectangle starts at (0, 0), so right and bottom are the width and height.
bool GetClientRect(WindowHandle hWnd, RECT* lpRect) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || lpRect == nullptr) return false;
  if (w == DesktopWindowObject()) {
    *lpRect = ScreenRect(w);
    return true;
  }
  RECT c = ClientInWindow(w);
  *lpRect = {0, 0, c.right - c.left, c.bottom - c.top};
  return true;
}

bool ClientToScreen(WindowHandle hWnd, POINT* lpPoint) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || lpPoint == nullptr) return false;
  POINT o = ClientOrigin(w);
  lpPoint->x += o.x;
  lpPoint->y += o.y;
  return true;
}

bool ScreenToClient(WindowHandle hWnd, POINT* lpPoint) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || lpPoint == nullptr) return false;
  POINT o = ClientOrigin(w);
  lpPoint->x -= o.x;
  lpPoint->y -= o.y;
  return true;
}

// A null handle stands for the screen, with origin (0, 0). From origin (100, 50) to origin (30,
// 20) the shift is (70, 30), so the point (5, 5) becomes (75, 35). The shift is returned with x in
// the low half; 0 can mean failure or equal origins.
int MapWindowPoints(WindowHandle hWndFrom, WindowHandle hWndTo, POINT* lpPoints, uint32_t cPoints) {
  POINT from{0, 0}, to{0, 0};
  if (hWndFrom) {
    Window* w = FindWindow(hWndFrom);
    if (w == nullptr) return 0;
    from = ClientOrigin(w);
  }
  if (hWndTo) {
    Window* w = FindWindow(hWndTo);
    if (w == nullptr) return 0;
    to = ClientOrigin(w);
  }
  int dx = from.x - to.x, dy = from.y - to.y;
  for (uint32_t i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  return MAKELONG(static_cast<uint16_t>(dx), static_cast<uint16_t>(dy));
}

// Grows a wanted client rectangle to the window rectangle around it. The unnamed bool has no
// effect, and scroll bars are not counted. With insets of 4 and a top of 24, (0, 0, 100, 100)
// becomes (-4, -24, 104, 104).
bool AdjustWindowRectEx(RECT* lpRect, uint32_t dwStyle, bool, uint32_t dwExStyle) {
  if (lpRect == nullptr) return false;
  if (dwExStyle & WS_EX_DLGMODALFRAME) dwStyle &= ~WS_THICKFRAME;
  RECT in = Insets(dwStyle, dwExStyle, false, false, false);
  lpRect->left -= in.left;
  lpRect->top -= in.top;
  lpRect->right += in.right;
  lpRect->bottom += in.bottom;
  return true;
}

// An owner is reported only for WS_POPUP windows; other top-level windows give null even when they
// have one.
WindowHandle GetParent(WindowHandle hWnd) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return nullptr;
  if (w->parent) return H(w->parent);
  return (w->style & WS_POPUP) ? H(w->owner) : nullptr;
}

// Moves a window that already is a child and returns its former parent. A new parent inside w is
// refused, as it would close a loop and walks such as RootOf would never end. rc keeps its
// numbers, now measured in the new parent.
WindowHandle SetParent(WindowHandle hWndChild, WindowHandle hWndNewParent) {
  Window* w = FindWindow(hWndChild);
  if (w == nullptr || w->parent == nullptr) return nullptr;
  Window* np = FindWindow(hWndNewParent);
  if (np == nullptr || IsDescendant(w, np)) return nullptr;
  Window* old = w->parent;
  RECT r = w->rc;
  InvalidateWindow(old, &r, true);
  // Unlink finds the list through w->parent, so it must run before the parent is replaced.
  Unlink(w);
  w->parent = np;
  // Front means top of the z-order, while CreateWindowEx adds a new child at the bottom.
  np->children.insert(np->children.begin(), w);
  InvalidateWindow(w, nullptr, true);
  return H(old);
}

WindowHandle GetAncestor(WindowHandle hWnd, uint32_t gaFlags) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || w == DesktopWindowObject()) return nullptr;
  switch (gaFlags) {
    case GA_PARENT: return w->parent ? H(w->parent) : GetDesktopWindow();
    case GA_ROOT: return H(RootOf(w));
    case GA_ROOTOWNER: {
      // CreateWindowEx stores a root window as owner, so from the root on the owner links alone
      // lead to the end.
      Window* r = RootOf(w);
      while (r->owner) r = r->owner;
      return H(r);
    }
  }
  return nullptr;
}

WindowHandle GetWindow(WindowHandle hWnd, uint32_t uCmd) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return nullptr;
  if (uCmd == GW_CHILD) {
    if (w == DesktopWindowObject()) {
      std::lock_guard g(TheDesktop().lock);
      return TheDesktop().topLevels.empty() ? nullptr : H(TheDesktop().topLevels.front());
    }
    return w->children.empty() ? nullptr : H(w->children.front());
  }
  if (uCmd == GW_OWNER) return H(w->owner);
  // Siblings may return the top-level list, which other threads edit, so the lock covers the
  // search and the reads after it.
  std::lock_guard g(TheDesktop().lock);
  std::vector<Window*>& sib = Siblings(w);
  auto it = std::find(sib.begin(), sib.end(), w);
  // The desktop window ends up here, as it is in no list.
  if (it == sib.end()) return nullptr;
  switch (uCmd) {
    case GW_HWNDFIRST: return H(sib.front());
    case GW_HWNDLAST: return H(sib.back());
    case GW_HWNDNEXT: return it + 1 == sib.end() ? nullptr : H(*(it + 1));
    case GW_HWNDPREV: return it == sib.begin() ? nullptr : H(*(it - 1));
  }
  return nullptr;
}

WindowHandle GetTopWindow(WindowHandle hWnd) {
  return GetWindow(hWnd ? hWnd : GetDesktopWindow(), GW_CHILD);
}

bool IsChild(WindowHandle hWndParent, WindowHandle hWnd) {
  Window* p = FindWindow(hWndParent);
  Window* w = FindWindow(hWnd);
  return p && w && w != p && IsDescendant(p, w);
}

// Visits all levels below the parent, not just its direct children. Returns true even when the
// callback stops early.
bool EnumChildWindows(WindowHandle hWndParent, EnumWindowsProc lpEnumFunc, LPARAM lParam) {
  Window* p = FindWindow(hWndParent);
  if (p == nullptr || lpEnumFunc == nullptr) return false;
  std::vector<Window*> tree;
  CollectTree(p, tree);
  // Handles are kept rather than pointers, because the callback may destroy windows still to come.
  // A handle can be checked again, a pointer to freed memory cannot.
  std::vector<uint32_t> handles;
  for (size_t i = 1; i < tree.size(); ++i) handles.push_back(tree[i]->handle);
  for (uint32_t h : handles) {
    WindowHandle wh = HandleFrom<WindowHandle>(h);
    if (!IsWindow(wh)) continue;
    if (!lpEnumFunc(wh, lParam)) break;
  }
  return true;
}

WindowHandle GetDesktopWindow() { return H(DesktopWindowObject()); }

// The first match from the top of the z-order wins. A null class or title matches anything; class
// names are compared without regard to case, titles exactly.
WindowHandle FindWindowA(const char* lpszClassName, const char* lpszWindowName) {
  std::vector<Window*> tops;
  {
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  for (Window* t : tops) {
    if (t->destroyed || t->destroying) continue;
    if (lpszClassName != nullptr && (t->cls == nullptr || strcasecmp(t->cls->name.c_str(), lpszClassName) != 0))
      continue;
    if (lpszWindowName != nullptr && t->text != lpszWindowName) continue;
    return H(t);
  }
  return nullptr;
}

// The point and the children's rc share the parent's client coordinates, so nothing is converted.
// The topmost direct child wins, hidden or disabled ones included; the parent's own handle means
// no child was hit, and null means the point is outside.
WindowHandle ChildWindowFromPoint(WindowHandle hWndParent, POINT pt) {
  Window* p = FindWindow(hWndParent);
  if (p == nullptr) return nullptr;
  RECT c;
  GetClientRect(hWndParent, &c);
  if (!PtInRect(&c, pt)) return nullptr;
  for (Window* ch : p->children)
    if (PtInRect(&ch->rc, pt)) return H(ch);
  return hWndParent;
}

// Keeps only the low 32 bits, so read pointers with GetWindowLongPtr.
int32_t GetWindowLong(WindowHandle hWnd, int nIndex) {
  return static_cast<int32_t>(GetWindowLongPtr(hWnd, nIndex));
}

int32_t SetWindowLong(WindowHandle hWnd, int nIndex, int32_t dwNewLong) {
  return static_cast<int32_t>(SetWindowLongPtr(hWnd, nIndex, dwNewLong));
}

intptr_t GetWindowLongPtr(WindowHandle hWnd, int nIndex) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<intptr_t>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<intptr_t>(w->inst);
    case GWLP_HWNDPARENT: return static_cast<intptr_t>(w->parent ? w->parent->handle : w->owner ? w->owner->handle : 0u);
    case GWLP_ID: return w->id;
    // The cast sign-extends: a style with its highest bit set, as with WS_POPUP, comes back
    // negative.
    case GWL_STYLE: return static_cast<int32_t>(w->style);
    case GWL_EXSTYLE: return static_cast<int32_t>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
  }
  // Other indexes are byte offsets into extra. The test for a negative index comes before the
  // cast, which would make it huge. With 12 extra bytes and an 8-byte intptr_t, offset 4 reads a
  // full value, offset 8 fits only the 4-byte read, and offset 9 is an error. memcpy allows
  // unaligned offsets.
  if (nIndex < 0 || static_cast<size_t>(nIndex) + sizeof(intptr_t) > w->extra.size()) {
    if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(int32_t) <= w->extra.size()) {
      int32_t v;
      std::memcpy(&v, w->extra.data() + nIndex, sizeof v);
      return v;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  intptr_t v;
  std::memcpy(&v, w->extra.data() + nIndex, sizeof v);
  return v;
}

// Returns the value held before. A result of 0 may be a real old value as well as a failure.
intptr_t SetWindowLongPtr(WindowHandle hWnd, int nIndex, intptr_t dwNewLong) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return 0;
  intptr_t old = GetWindowLongPtr(hWnd, nIndex);
  switch (nIndex) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WindowProc>(dwNewLong); return old;
    case GWLP_HINSTANCE: w->inst = reinterpret_cast<InstanceHandle>(dwNewLong); return old;
    case GWLP_HWNDPARENT: return old;
    case GWLP_ID: w->id = dwNewLong; return old;
    case GWL_STYLE: {
      uint32_t before = w->style;
      w->style = static_cast<uint32_t>(dwNewLong);
      // Only bits that alter the frame mark it dirty. Nothing is invalidated here; SetWindowPos
      // with SWP_FRAMECHANGED does that.
      if ((before ^ w->style) & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_HSCROLL | WS_VSCROLL)) w->ncDirty = true;
      return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<uint32_t>(dwNewLong); return old;
    case GWLP_USERDATA: w->userData = dwNewLong; return old;
  }
  if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(intptr_t) <= w->extra.size()) {
    std::memcpy(w->extra.data() + nIndex, &dwNewLong, sizeof dwNewLong);
    return old;
  }
  if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(int32_t) <= w->extra.size()) {
    int32_t v = static_cast<int32_t>(dwNewLong);
    std::memcpy(w->extra.data() + nIndex, &v, sizeof v);
    return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// Goes through WM_SETTEXT, so the window's procedure decides what its text is. Null is sent as an
// empty string.
bool SetWindowText(WindowHandle hWnd, const char* lpszString) {
  if (FindWindow(hWnd) == nullptr) return false;
  return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : "")) != 0;
}

int GetWindowText(WindowHandle hWnd, char* lpszString, int nMaxCount) {
  // Terminated first, so the caller has a valid empty string even when the call fails.
  if (lpszString && nMaxCount > 0) lpszString[0] = '\0';
  if (FindWindow(hWnd) == nullptr || lpszString == nullptr || nMaxCount <= 0) return 0;
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpszString)));
}

int GetWindowTextLength(WindowHandle hWnd) {
  if (FindWindow(hWnd) == nullptr) return 0;
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowTextString(WindowHandle hWnd) {
  int n = GetWindowTextLength(hWnd);
  // One byte more than the length, for the terminator: "abc" needs 4. The string is then cut to
  // the count really copied.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = GetWindowText(hWnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}

// A direct call: unlike CallProc it takes no WindowRef, does no tracing and lets exceptions pass
// to the caller.
LRESULT CallWindowProc(WindowProc lpPrevWndFunc, WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (lpPrevWndFunc == nullptr) return 0;
  return lpPrevWndFunc(hWnd, uMsg, wParam, lParam);
}

}  // namespace plat
