// Invalidation and painting. Windows paint in tree order (a parent before its children, the bottom
// of the z-order first); a window's paint is not clipped by its children, so invalidating a window
// also invalidates every window drawn after it that overlaps the area.
#include <algorithm>

#include "gdiobj.h"
#include "platform/thread.h"
#include "uicore.h"
#include "uidrive.h"

namespace plat::ui {

void NcPaint(Window* w);  // defproc.cpp

namespace {

// The window's whole rectangle in its surface.
RECT InSurface(const Window* w) {
  POINT o = SurfaceOffset(w);
  return {o.x, o.y, o.x + (w->rc.right - w->rc.left), o.y + (w->rc.bottom - w->rc.top)};
}

// Adds an area in client coordinates to the window's update area, cut to the client area. Only one
// bounding rectangle is kept, so two small areas in opposite corners make the whole client area
// pending. A request to erase stays set even if later calls do not ask for it.
void AddUpdate(Window* w, const RECT& clientRect, bool erase) {
  RECT c = ClientInWindow(w);
  RECT bounds{0, 0, c.right - c.left, c.bottom - c.top};
  RECT r;
  if (!IntersectRect(&r, &clientRect, &bounds)) return;
  if (w->hasUpdate)
    UnionRect(&w->update, &w->update, &r);
  else
    w->update = r;
  w->hasUpdate = true;
  if (erase) w->erase = true;
}

// Invalidates what the windows drawn after w show of the surface area a.
void InvalidateAfter(Window* w, const RECT& a) {
  Window* root = RootOf(w);
  bool after = false;
  // The walk follows the paint order, so whatever comes after w is drawn over it: its children and
  // the windows above it.
  ForEachInPaintOrder(root, [&](Window* x) {
    if (x == w) {
      after = true;
      return;
    }
    if (!after || !IsVisibleChain(x)) return;
    RECT xr = InSurface(x);
    RECT hit;
    if (!IntersectRect(&hit, &xr, &a)) return;
    POINT o = SurfaceOffset(x);
    RECT c = ClientInWindow(x);
    RECT clientS{o.x + c.left, o.y + c.top, o.x + c.right, o.y + c.bottom};
    RECT inClient;
    bool any = IntersectRect(&inClient, &hit, &clientS);
    if (any) {
      RECT local = inClient;
      OffsetRect(&local, -clientS.left, -clientS.top);
      // The paint of w will cover this window's pixels, background included, so it has to erase
      // again.
      AddUpdate(x, local, true);
    }
    // Part of the hit lies outside the client area, where only the frame's drawing restores it.
    if (!any || !EqualRect(&inClient, &hit)) x->ncDirty = true;
  });
}

}  // namespace

// Marks an area of the client area, or all of it when rc is null, and then everything drawn over
// it. Hidden and destroyed windows are skipped. The window's own frame is not marked;
// InvalidateFrame does that.
void InvalidateWindow(Window* w, const RECT* rc, bool erase) {
  if (w == nullptr || w->destroyed || !IsVisibleChain(w)) return;
  RECT c = ClientInWindow(w);
  RECT r = rc ? *rc : RECT{0, 0, c.right - c.left, c.bottom - c.top};
  AddUpdate(w, r, erase);
  POINT o = SurfaceOffset(w);
  // With rc null the overlap is tested against the whole window, frame included; with a rectangle,
  // just that part is moved from client to surface coordinates.
  RECT a = rc ? r : RECT{0, 0, w->rc.right - w->rc.left, w->rc.bottom - w->rc.top};
  if (rc)
    OffsetRect(&a, o.x + c.left, o.y + c.top);
  else
    OffsetRect(&a, o.x, o.y);
  InvalidateAfter(w, a);
  PresenterWake();
}

void InvalidateFrame(Window* w) {
  if (w == nullptr || w->destroyed || !IsVisibleChain(w)) return;
  w->ncDirty = true;
  InvalidateAfter(w, InSurface(w));
}

// The first window of the tree that needs painting, drawing the frames it passes on the way.
static Window* FirstToPaint(Window* root) {
  Window* found = nullptr;
  ForEachInPaintOrder(root, [&](Window* x) {
    // The walk cannot be broken off, so once a window is found the rest are passed over. Their
    // frames wait for a later call, which keeps them from being drawn before what lies beneath.
    if (found || !IsVisibleChain(x)) return;
    if (x->ncDirty) {
      // Cleared before the drawing, so that a mark set during it is not lost.
      x->ncDirty = false;
      NcPaint(x);
    }
    // A window between BeginPaint and EndPaint is not offered again, even if it was invalidated
    // meanwhile.
    if (x->hasUpdate && !x->inPaint) found = x;
  });
  return found;
}

Window* NextToPaint(Queue& q) {
  std::vector<Window*> tops;
  {
    // Works on a copy, so the lock is not held while frames are drawn.
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  // Goes backwards because the list starts with the topmost window and the bottom one must be
  // painted first.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* t = *it;
    if (t->threadId != q.threadId || t->destroyed || !(t->style & WS_VISIBLE)) continue;
    if (Window* found = FirstToPaint(t)) return found;
  }
  return nullptr;
}

// Paints a whole tree at once, without the message queue. It looks from the root again after each
// window, as a paint may invalidate others; the bound stops windows that keep invalidating one
// another.
void PaintPending(Window* root) {
  if (root == nullptr) return;
  for (int guard = 0; guard < 100000; ++guard) {
    Window* found = FirstToPaint(root);
    if (found == nullptr) return;
    WindowRef ref(found);
    CallProc(found, WM_PAINT, 0, 0);
    if (!found->destroyed && found->hasUpdate) ValidateRect(H(found), nullptr);
  }
}

void SurfaceChanged(Window* root) {
  if (root && root->surface) root->surface->MarkDirty({0, 0, root->surface->w, root->surface->h});
  PresenterWindowChanged(root);
}

void ResizeSurface(Window* root) {
  if (!root->surface) root->surface = std::make_unique<Surface>();
  int w = root->rc.right - root->rc.left, h = root->rc.bottom - root->rc.top;
  // The pixels are left alone when the size is the same, as after a mere move.
  if (root->surface->w != w || root->surface->h != h) root->surface->Resize(w, h, ToPixel(GetSysColor(COLOR_3DFACE)));
  PresenterWindowChanged(root);
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

DCHandle BeginPaint(WindowHandle hWnd, PAINTSTRUCT* lpPaint) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || lpPaint == nullptr) return nullptr;
  *lpPaint = PAINTSTRUCT{};
  // The update area is taken and cleared before anything is drawn, so what gets invalidated during
  // the paint stays pending for the next one.
  RECT r = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  bool erase = w->erase;
  w->hasUpdate = false;
  w->erase = false;
  w->update = {0, 0, 0, 0};
  if (w->ncDirty) {
    w->ncDirty = false;
    NcPaint(w);
  }
  DCHandle dc = NewDC(w, true, &r);
  if (dc == nullptr) return nullptr;
  w->inPaint = true;
  lpPaint->hdc = dc;
  lpPaint->rcPaint = r;
  lpPaint->fErase = erase;
  // fErase stays true when the window did not erase its background, which tells the caller to do
  // it.
  if (erase && CallProc(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0) lpPaint->fErase = false;
  return dc;
}

bool EndPaint(WindowHandle hWnd, const PAINTSTRUCT* lpPaint) {
  if (lpPaint == nullptr) return false;
  // The window may have been destroyed while painting; the device context is freed all the same.
  if (Window* w = FindWindowAnyThread(hWnd)) w->inPaint = false;
  FreeDC(lpPaint->hdc);
  return true;
}

bool InvalidateRect(WindowHandle hWnd, const RECT* lpRect, bool bErase) {
  if (hWnd == nullptr) {
    // The whole screen: every top-level window of the thread.
    std::vector<Window*> tops;
    {
      std::lock_guard g(TheDesktop().lock);
      tops = TheDesktop().topLevels;
    }
    for (Window* t : tops)
      if (t->threadId == CurrentThreadId()) {
        // InvalidateWindow leaves the window's own frame out, so it is marked here.
        t->ncDirty = true;
        InvalidateWindow(t, nullptr, bErase);
      }
    return true;
  }
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  InvalidateWindow(w, lpRect, bErase);
  return true;
}

bool ValidateRect(WindowHandle hWnd, const RECT* lpRect) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  if (lpRect == nullptr) {
    w->hasUpdate = false;
    w->erase = false;
    w->update = {0, 0, 0, 0};
    return true;
  }
  // A rectangle that covers the update area validates it; a part leaves it (the area is a rectangle).
  RECT u;
  // The union equals lpRect only if lpRect covers it all: for an update area of 10,10 to 50,50 a
  // rectangle of 0,0 to 60,60 clears it, while 0,0 to 30,60 changes nothing.
  if (w->hasUpdate && UnionRect(&u, &w->update, lpRect) && EqualRect(&u, lpRect)) {
    w->hasUpdate = false;
    w->erase = false;
  }
  return true;
}

// Paints this one window now instead of waiting for the queue; its children keep their pending
// areas.
bool UpdateWindow(WindowHandle hWnd) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  if (w->ncDirty && IsVisibleChain(w)) {
    w->ncDirty = false;
    NcPaint(w);
  }
  if (w->hasUpdate && !w->inPaint && IsVisibleChain(w)) {
    WindowRef ref(w);
    CallProc(w, WM_PAINT, 0, 0);
    if (!w->destroyed && w->hasUpdate) ValidateRect(hWnd, nullptr);
  }
  return true;
}

bool GetUpdateRect(WindowHandle hWnd, RECT* lpRect, bool) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return false;
  // Only reads the area, which stays pending; with nothing pending the rectangle is empty and the
  // answer false.
  if (lpRect) *lpRect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  return w->hasUpdate;
}

}  // namespace plat
