// Mouse editing: a click selects, a drag moves or resizes the current window or moves the current
// sub-window, Shift draws a new window and Ctrl selects both sides. Every step writes the area
// tags at once; frames, handles, bands and outlines are drawn from each paint's state.
#include <algorithm>
#include <optional>

#include "core/sdkdrvr.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "preview/prevtags.h"
#include "preview/ruler.h"
#include "tags/sdktags.h"

namespace {

using plat::POINT;
using plat::RECT;
using T = SDKPrevTagsC;

// Stands for "no earlier mouse point". StartDrag puts it into m_ptPrev, and the first call of
// MoveWindowDrag or MoveSubWindowStep then records where the pointer holds the rectangle and
// writes no tags.
constexpr POINT kNoPoint{-1, -1};
bool IsNoPoint(POINT p) { return p.x == kNoPoint.x && p.y == kNoPoint.y; }

// When lo exceeds hi, lo wins, because the upper limit is applied first.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(v, hi)); }

// Works in 64 bits so that the difference of two 32-bit coordinates cannot overflow.
int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// A stock brush, so callers must not delete it.
plat::BrushHandle BlackBrush() { return static_cast<plat::BrushHandle>(plat::GetStockObject(plat::BLACK_BRUSH)); }

}  // namespace

// m_pHost is used without a test after HasRulers, so HasRulers must be true only with a host.
// Either ruler may still be absent.
void SDKPrevImgC::SetRulerRange(const RECT* pRect) {
  if (!HasRulers()) return;
  if (m_pHost->m_pRulerTop) m_pHost->m_pRulerTop->SetRange(pRect);
  if (m_pHost->m_pRulerLeft) m_pHost->m_pRulerLeft->SetRange(pRect);
}

void SDKPrevImgC::SetRulerMarker(int32_t x, int32_t y) {
  if (m_pHost == nullptr) return;
  if (m_pHost->m_pRulerTop) m_pHost->m_pRulerTop->SetMarker(x, y);
  if (m_pHost->m_pRulerLeft) m_pHost->m_pRulerLeft->SetMarker(x, y);
}

// Common start of the drag states. The capture keeps mouse messages coming while the pointer is
// outside the window. A resize keeps just the handle bits, since HandleDrag compares the value
// with single flags and an extra window or edge bit would match no case. A band belongs to no
// window yet, hence drag window 0. For a sub-window move the caller sets m_iDragSubWindow
// afterwards.
void SDKPrevImgC::StartDrag(int32_t lState, const RECT& a, uint32_t dwFlags, POINT p) {
  BeginEdit();
  plat::SetCapture(m_hWnd);
  m_rcAnchor = a;
  m_iState = lState;
  m_ptPrev = kNoPoint;
  m_ptMouse = p;
  m_bReleased = 0;
  m_dwDragHit = lState == SDK_EDIT_RESIZE ? dwFlags & SDK_HIT_HANDLES : dwFlags;
  m_iDragWindow = lState == SDK_EDIT_BAND ? 0 : m_iWindow;
}

void SDKPrevImgC::OnLButtonDown(POINT p, uint32_t dwKeys) {
  plat::WindowHandle focus = m_pHost != nullptr && m_pHost->m_hWnd != nullptr ? m_pHost->m_hWnd : m_hWnd;
  plat::SetFocus(focus);
  uint32_t flags = 0;
  RECT rect{};
  int32_t sub = 0;
  int32_t w = hitTest(p, &flags, &rect, &sub);
  SetHitCursor(flags);
  bool single = SingleArea();
  T tags(Driver());
  if ((dwKeys & plat::MK_CONTROL) != 0 && !single) {
    // Both sides (window 0) can be chosen just from front 1 or back 1 without a sub-window, by a
    // Ctrl click on its counterpart: with window 1 current, the hit must be -1. Other Ctrl clicks
    // change nothing and start no drag.
    if ((m_iWindow == 1 || m_iWindow == -1) && m_iSubWindow == 0 && w == -m_iWindow && sub == 0 &&
        (flags & SDK_HIT_HANDLES) == 0) {
      m_iWindow = 0;
      T::SetLong(tags.Window(), 0);
      m_iSubWindow = 0;
      Driver().UpdateControls(true);
    }
    return;
  }
  if (m_iState != SDK_EDIT_IDLE) return;  // a drag runs already
  if ((dwKeys & plat::MK_SHIFT) != 0 && !single) {
    int32_t n = 0;
    // Asked before the band starts so that the user hears the beep at once. The number is not
    // kept: FinishNewWindowBand looks for one again at the end.
    if (!FindFreeWindowNumber(true, &n)) {
      plat::MessageBeep(0);
      return;
    }
    // The anchor starts as an empty rectangle at the pointer. Band uses just its left and top.
    StartDrag(SDK_EDIT_BAND, {p.x, p.y, p.x, p.y}, flags, p);
    InvalidateAll();
    return;
  }
  if ((flags & SDK_HIT_HANDLES) == 0) {
    // A click on another window just selects it. If the button stays down, the next OnMouseMove
    // finds the state idle and can start the move from there.
    if (w != SDK_HIT_NONE && w != m_iWindow) {
      m_iWindow = w;
      // The Window tag is written before the sub-window is read, as the sub-window belongs to the
      // selected window.
      T::SetLong(tags.Window(), w);
      m_iSubWindow = tags.GetSubWindow();
      Driver().UpdateControls(true);
      InvalidateAll();
    } else if ((flags & SDK_HIT_CURRENT) != 0) {
      StartDrag(SDK_EDIT_MOVE, rect, flags, p);
      // The snapshot is taken before the drag writes anything, so that later steps can tell which
      // other windows a write has changed.
      SnapshotWindows();
      // This first call just stores the grab offset, because StartDrag has cleared m_ptPrev.
      MoveWindowDrag(m_iWindow);
    }
    return;
  }
  // Unlike a move, a resize writes at once: the dragged side goes to the pointer's position within
  // the handle.
  StartDrag(SDK_EDIT_RESIZE, rect, flags, p);
  SnapshotWindows();
  ResizeWindowDrag(m_iWindow);
}

void SDKPrevImgC::OnMouseMove(POINT p, uint32_t dwKeys) {
  SetRulerMarker(p.x, p.y);
  uint32_t flags = 0;
  RECT rect{};
  int32_t sub = 0;
  // Also catches a drag whose button-up did not arrive here. The capture is given back only if
  // this window holds it.
  if ((dwKeys & plat::MK_LBUTTON) == 0) {  // any drag ends here
    hitTest(p, &flags, &rect, &sub);
    // Handles and edges of a window take precedence over the sub-windows inside it, so those are
    // tested only when neither was hit.
    if ((flags & (SDK_HIT_HANDLES | SDK_HIT_EDGES)) != 0 || SingleArea()) {
      SetHitCursor(flags);
    } else {
      uint32_t sflags = 0;
      RECT srect{};
      int32_t window = 0;
      int32_t s = hitTestSubWindows(p, &sflags, &srect, &window);
      SetHitCursor(s > 0 ? sflags : flags);
    }
    m_iState = SDK_EDIT_IDLE;
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
    return;
  }
  switch (m_iState) {
    // The button is down but no drag runs, for example after a click that just selected a window.
    case SDK_EDIT_IDLE: {
      int32_t w = hitTest(p, &flags, &rect, &sub);
      if ((flags & (SDK_HIT_HANDLES | SDK_HIT_EDGES)) == 0) {
        uint32_t sflags = 0;
        RECT srect{};
        int32_t window = 0;
        int32_t s = hitTestSubWindows(p, &sflags, &srect, &window);
        // A sub-window hit replaces the window hit as a whole, so that the flags, rectangle and
        // numbers used below belong together.
        if (sflags != 0) flags = sflags, rect = srect, w = window, sub = s;
      }
      if ((dwKeys & (plat::MK_SHIFT | plat::MK_CONTROL)) != 0) return;
      if (w != SDK_HIT_NONE || sub > 0) SetRulerRange(&rect);
      // A resize starts from OnLButtonDown alone. Moving onto a handle with the button already
      // down does nothing.
      if ((flags & SDK_HIT_HANDLES) != 0) return;
      if ((flags & SDK_HIT_CURRENT) == 0) return;
      if ((flags & SDK_HIT_CURRENT_SUB) != 0) {
        StartDrag(SDK_EDIT_MOVE_SUB, rect, flags, p);
        // Must follow StartDrag and precede the paint: MoveSubWindowStep ignores sub-windows whose
        // number differs from this one. The paint requested next records the grab offset.
        m_iDragSubWindow = sub;
        InvalidateWindowArea(m_iWindow, sub);
      } else {
        StartDrag(SDK_EDIT_MOVE, rect, flags, p);
        m_iDragSubWindow = m_iSubWindow;
        SnapshotWindows();
        MoveWindowDrag(m_iWindow);
      }
      return;
    }
    case SDK_EDIT_MOVE:
    case SDK_EDIT_RESIZE:
      // Shifting the points also replaces the "no point" mark, so from the first mouse move on
      // MoveWindowDrag writes the tags.
      m_ptPrev = m_ptMouse;
      m_ptMouse = p;
      if (m_iState == SDK_EDIT_MOVE)
        MoveWindowDrag(m_iWindow);
      else
        ResizeWindowDrag(m_iWindow);
      // Compares with the snapshot of the step before, so the new snapshot has to come after it;
      // the other way round no difference would be found. Writing one window can thus repaint
      // others whose rectangles changed with it.
      InvalidateChangedWindows();
      SnapshotWindows();
      return;
    case SDK_EDIT_BAND:
      m_ptPrev = m_ptMouse;
      m_ptMouse = p;
      InvalidateAll();
      return;
    // No tag is written here. The invalidated area brings a paint, and paintSubWindow calls
    // MoveSubWindowStep, which does the move.
    case SDK_EDIT_MOVE_SUB:
      m_ptPrev = m_ptMouse;
      m_ptMouse = p;
      InvalidateWindowArea(m_iWindow, m_iSubWindow);
      InvalidateChangedWindows();
      SnapshotWindows();
      return;
    default:
      return;
  }
}

void SDKPrevImgC::OnLButtonUp(POINT p, uint32_t) {
  uint32_t flags = 0;
  RECT rect{};
  int32_t sub = 0;
  hitTest(p, &flags, &rect, &sub);
  if (m_iState == SDK_EDIT_MOVE || m_iState == SDK_EDIT_RESIZE || m_iState == SDK_EDIT_BAND) {
    // Just marks the release. The next paint finishes through EndDragIfReleased or, for a band,
    // FinishNewWindowBand. A moved or resized window stays where the last mouse move put it, while
    // a band still takes its corner from this point.
    m_bReleased = 1;
    m_ptPrev = m_ptMouse;
    m_ptMouse = p;
    Driver().UpdateControls(true);
    InvalidateAll();  // the finishing step runs at the next paint
  }
}

void SDKPrevImgC::OnKillFocus() { SetRulerMarker(0, 0); }

RECT SDKPrevImgC::HandleDrag(uint32_t dwHandle, const RECT& c, POINT p) {
  // The names tell which side of c limits the value, not which side it becomes: "right" is the new
  // left edge, kept 8 below c.right, and "left" is the new right edge. With c from 100 to 200 and
  // the pointer at 195, the left handle gives min(195, 192) = 192, a width of 8. "bottom" and
  // "top" work likewise.
  int32_t right = std::min(p.x, c.right - 8), left = std::max(p.x, c.left + 8);
  int32_t bottom = std::min(p.y, c.bottom - 8), top = std::max(p.y, c.top + 8);
  // Matches exactly one handle bit. With none or several, c comes back unchanged.
  switch (dwHandle) {
    case SDK_HIT_TOPLEFT:
      return {right, bottom, c.right, c.bottom};
    case SDK_HIT_TOPRIGHT:
      return {c.left, bottom, left, c.bottom};
    case SDK_HIT_BOTTOMRIGHT:
      return {c.left, c.top, left, top};
    case SDK_HIT_BOTTOMLEFT:
      return {right, c.top, c.right, top};
    case SDK_HIT_LEFT:
      return {right, c.top, c.right, c.bottom};
    case SDK_HIT_TOP:
      return {c.left, bottom, c.right, c.bottom};
    case SDK_HIT_RIGHT:
      return {c.left, c.top, left, c.bottom};
    case SDK_HIT_BOTTOM:
      return {c.left, c.top, c.right, top};
    default:
      return c;
  }
}

// The snapped result shown, the rulers told, the changed area repainted.
void SDKPrevImgC::AfterDragWrite(int32_t lWindow, RECT i, RECT n) {
  T tags(Driver());
  // Snapping can store another rectangle than the one asked for, so it is read back for the rulers
  // and the comparison. Without snapping the requested rectangle is used.
  if (T::Long(tags.SnapCoords()) != 0) {
    i = WindowRectOf(lWindow);
    ImageToClient(i, &n);
  }
  SetRulerRange(&n);
  // The caller put the rectangle from before its write into m_rcLastImage. When the result is the
  // same, for instance within one snap step, nothing is repainted and the controls are left alone.
  if (!(i == m_rcLastImage)) {
    InvalidateWindowArea(lWindow, 0);
    Driver().UpdateControls(true);
  }
}

void SDKPrevImgC::MoveWindowDrag(int32_t lWindow) {
  int32_t cw, ch;
  ClientSize(&cw, &ch);
  RECT r = WindowRectOf(lWindow);
  m_rcLastImage = r;
  RECT c;
  ImageToClient(r, &c);
  if (IsNoPoint(m_ptPrev)) {
    // Holding this offset fixed keeps the window from jumping to the pointer. A window at client
    // 40 grabbed at 55 gives 15; with the mouse at 70 its left edge goes to 55.
    m_ptGrab = {m_ptMouse.x - c.left, m_ptMouse.y - c.top};
    return;
  }
  T tags(Driver());
  SDKSelectionC sel(tags, !SingleArea());
  sel.Select(lWindow, 0);
  int32_t width = c.right - c.left, height = c.bottom - c.top;
  int32_t left = std::max(m_ptMouse.x - m_ptGrab.x, 0), top = std::max(m_ptMouse.y - m_ptGrab.y, 0);
  // Keeps the whole window inside the client area. With a client width of 300, a window width of
  // 100 and a left of 275, the sum of 375 is too much and left becomes 200. The sum is made in 64
  // bits to avoid overflow.
  if (int64_t{left} + width > cw) left = cw - width;
  if (int64_t{top} + height > ch) top = ch - height;
  RECT n{left, top, left + width, top + height};
  RECT i;
  ClientToImage(n, &i, false);
  MoveWindowRect(i, lWindow, 0);
  AfterDragWrite(lWindow, i, n);
  sel.Close();
}

void SDKPrevImgC::ResizeWindowDrag(int32_t lWindow) {
  if (lWindow != m_iDragWindow) return;
  int32_t cw, ch;
  ClientSize(&cw, &ch);
  RECT r = WindowRectOf(lWindow);
  m_rcLastImage = r;
  RECT c;
  ImageToClient(r, &c);
  // The captured pointer may lie outside the client area. The limits include cw and ch, so an edge
  // can reach the border itself.
  POINT p{Clamp(m_ptMouse.x, 0, cw), Clamp(m_ptMouse.y, 0, ch)};
  RECT n = HandleDrag(m_dwDragHit, c, p);
  T tags(Driver());
  SDKSelectionC sel(tags, !SingleArea());
  sel.Select(lWindow, 0);
  RECT i;
  ClientToImage(n, &i, true);
  // True for the handles that leave the left edge in place, false for the three on the left side.
  bool keepWidth = (m_dwDragHit & (SDK_HIT_TOPLEFT | SDK_HIT_LEFT | SDK_HIT_BOTTOMLEFT)) == 0;
  SetWindowRect(i, lWindow, 0, keepWidth);
  AfterDragWrite(lWindow, i, n);
  sel.Close();
}

void SDKPrevImgC::EndDragIfReleased(int32_t lWindow) {
  if (lWindow != m_iDragWindow || !m_bReleased) return;
  // The state goes idle before the controls are updated, because Refresh returns at once while an
  // edit runs.
  m_iState = SDK_EDIT_IDLE;
  plat::ReleaseCapture();
  Driver().UpdateControls(true);
}

RECT SDKPrevImgC::Band() const {
  int32_t cw, ch;
  ClientSize(&cw, &ch);
  // The pointer may be on either side of the anchor: anchor (120, 80) and pointer (60, 200) give
  // {60, 80, 120, 200}.
  POINT p{Clamp(m_ptMouse.x, 0, cw), Clamp(m_ptMouse.y, 0, ch)};
  return {std::min(p.x, m_rcAnchor.left), std::min(p.y, m_rcAnchor.top), std::max(p.x, m_rcAnchor.left),
          std::max(p.y, m_rcAnchor.top)};
}

void SDKPrevImgC::paintNewWindowBand(plat::DCHandle hdc) {
  RECT b = Band();
  plat::FrameRect(hdc, &b, BlackBrush());
  SetRulerRange(&b);
}

void SDKPrevImgC::FinishNewWindowBand() {
  if (m_iState != SDK_EDIT_BAND || !m_bReleased) return;
  RECT i;
  ClientToImage(Band(), &i, true);
  int32_t n = 0;
  // The tags may have changed since the button went down, so the number is looked up again.
  bool found = FindFreeWindowNumber(true, &n);
  m_iState = SDK_EDIT_IDLE;
  plat::ReleaseCapture();
  InvalidateAll();
  if (!found) return;  // the last number was taken meanwhile: the band goes
  T tags(Driver());
  // The window has to be counted before its rectangle is written, since SetWindowRect addresses it
  // by its number.
  AddNumberedWindow(tags, n);
  SetWindowRect(i, n, 0, true);
  m_iWindow = n;
  m_iSubWindow = 0;
  Driver().UpdateControls(true);
}

// Runs twice in each paint of the dragged sub-window. Phase 0, before the frame is drawn, writes
// the tags and moves *pSc, so that frame, handles and label appear at the new place. Phase 1,
// after the handles, draws the outline and sets the rulers. In the first paint of a drag both
// phases just store the grab offset.
void SDKPrevImgC::MoveSubWindowStep(plat::DCHandle hdc, const RECT& wc, RECT* pSc, int32_t lWindow,
                                    int32_t lSubWindow, int iPhase) {
  if (lWindow != m_iDragWindow || lSubWindow != m_iDragSubWindow) return;
  if (IsNoPoint(m_ptPrev)) {
    m_ptGrab = {m_ptMouse.x - pSc->left, m_ptMouse.y - pSc->top};
    return;
  }
  int32_t W = wc.right - wc.left, H = wc.bottom - wc.top;
  int32_t w0 = pSc->right - pSc->left, h0 = pSc->bottom - pSc->top;
  // Relative to the window's corner, as sub-window rectangles are stored. A window at client 100,
  // the mouse at 180 and a grab offset of 10 give 70. The lines below hold the sub-window inside
  // its window.
  int32_t left = std::max(m_ptMouse.x - wc.left - m_ptGrab.x, 0), top = std::max(m_ptMouse.y - wc.top - m_ptGrab.y, 0);
  if (int64_t{left} + w0 > W) left = W - w0;
  if (int64_t{top} + h0 > H) top = H - h0;
  RECT r{left, top, left + w0, top + h0};
  if (iPhase == 0) {
    T tags(Driver());
    SDKSelectionC sel(tags, !SingleArea());
    sel.Select(lWindow, lSubWindow);
    RECT i;
    ClientToImage(r, &i, false);
    *pSc = r;
    // Back to client coordinates, in which the caller draws.
    plat::OffsetRect(pSc, wc.left, wc.top);
    MoveWindowRect(i, lWindow, lSubWindow);
    Driver().UpdateControls(true);
    sel.Close();
    return;
  }
  if (!m_bReleased) {
    plat::OffsetRect(&r, wc.left, wc.top);
    SetRulerRange(&r);
    plat::FrameRect(hdc, &r, BlackBrush());
  } else {
    m_iState = SDK_EDIT_IDLE;
    plat::ReleaseCapture();
    Driver().UpdateControls(true);
  }
}

void SDKPrevImgC::InvalidateWindowArea(int32_t lWindow, int32_t lSubWindow) {
  T tags(Driver());
  SDKSelectionC sel(tags, !SingleArea());
  sel.Select(lWindow, lSubWindow);
  RECT r;
  GetWindowRect(&r, lWindow, lSubWindow);
  RECT c;
  ImageToClient(r, &c);
  // A sub-window's rectangle is relative to its window, so the window's client corner is added.
  if (lSubWindow != 0) {
    RECT wc = WindowClientRect(lWindow);
    plat::OffsetRect(&c, wc.left, wc.top);
  }
  // The tags already hold the new place, so the area is widened by the last mouse step to take in
  // the old one. The label can reach past the frame, hence its width. A step from 50 to 62 with a
  // label of 40 gives 52, plus the 5 below.
  int64_t dx = Abs(int64_t{m_ptMouse.x} - m_ptPrev.x) + m_iLabelWidth;
  int64_t dy = Abs(int64_t{m_ptMouse.y} - m_ptPrev.y);
  int64_t ex = 0, ey = 0;
  int32_t units = T::Long(tags.Units());
  if (T::Long(tags.SnapCoords()) != 0 && (units == SDK_UNIT_INCHES || units == SDK_UNIT_CM)) {
    SDKRatC X = tags.XRes(), Y = tags.YRes();
    int64_t W = T::Long(tags.ImageWidth()), L = T::Long(tags.ImageLength());
    // A size of 0 counts as 100, which keeps the divisors below from becoming 0 on its account.
    if (W == 0) W = 100;
    if (L == 0) L = 100;
    int32_t cw, ch;
    ClientSize(&cw, &ch);
    // With snapping on, a window can move further than the mouse did, so the margin grows by 1/8
    // (inches) or 254/1000 (centimetres) of the resolution, scaled from image to client. In
    // inches, a resolution of 200/1, a client width of 400 and an image width of 1600 give 200 *
    // 400 / (8 * 1600) = 6 pixels.
    int64_t num = units == SDK_UNIT_INCHES ? 1 : 254, den = units == SDK_UNIT_INCHES ? 8 : 1000;
    int64_t dw = SDKPrevMul(SDKPrevMul(X.den, den), W), dl = SDKPrevMul(SDKPrevMul(Y.den, den), L);
    if (dw != 0) ex = SDKPrevMul(SDKPrevMul(X.num, cw), num) / dw;
    if (dl != 0) ey = SDKPrevMul(SDKPrevMul(Y.num, ch), num) / dl;
  }
  plat::InflateRect(&c, SDKPrevSat32(dx + 5 + ex), SDKPrevSat32(dy + 5 + ey));
  plat::InvalidateRect(m_hWnd, &c, false);
  sel.Close();
}

void SDKPrevImgC::SnapshotWindows() {
  T tags(Driver());
  if (SingleArea()) {
    m_iSeenWindow = tags.GetWindow();
    m_iSeenSubWindow = tags.GetSubWindow();
    // In single-area mode element 0 holds the one rectangle.
    m_pFrontRects.resize(std::max<size_t>(m_pFrontRects.size(), 1));
    m_pFrontRects[0] = tags.PixelRect();
    return;
  }
  SDKSelectionC sel(tags, true);
  m_iSeenFrontCount = tags.FrontCount();
  // Element i belongs to window i, or -i in the back list, so element 0 stays unused here. The
  // lists are sized by the largest counts but filled up to the current ones, hence the two limits
  // in the loops.
  m_pFrontRects.assign(static_cast<size_t>(std::max(tags.LargestFrontCount(), 0)) + 1, RECT{});
  m_iSeenBackCount = tags.BackCount();
  int32_t backMax = tags.LargestBackCount();
  m_pBackRects.assign(backMax > 0 ? static_cast<size_t>(backMax) + 1 : 0, RECT{});
  for (int32_t i = 1; i <= m_iSeenFrontCount && static_cast<size_t>(i) < m_pFrontRects.size(); ++i) {
    sel.Select(i, 0);
    m_pFrontRects[static_cast<size_t>(i)] = tags.PixelRect();
  }
  for (int32_t i = 1; i <= m_iSeenBackCount && static_cast<size_t>(i) < m_pBackRects.size(); ++i) {
    sel.Select(-i, 0);
    m_pBackRects[static_cast<size_t>(i)] = tags.PixelRect();
  }
  sel.Close();
}

void SDKPrevImgC::InvalidateChangedWindows() {
  T tags(Driver());
  if (SingleArea()) {
    if (tags.GetWindow() != m_iSeenWindow) InvalidateWindowArea(0, 0);
    if (tags.GetSubWindow() != m_iSeenSubWindow) InvalidateWindowArea(0, 0);
    // The list is empty until the first snapshot, when there is nothing to compare with.
    if (!m_pFrontRects.empty() && !(tags.PixelRect() == m_pFrontRects[0])) InvalidateWindowArea(0, 0);
    return;
  }
  SDKSelectionC sel(tags, true);
  for (int32_t i = 1; i <= m_iSeenFrontCount && static_cast<size_t>(i) < m_pFrontRects.size(); ++i) {
    // The current window is skipped because the drag step invalidates it itself. With window 0
    // selected none is skipped.
    if (i == m_iWindow) continue;
    sel.Select(i, 0);
    if (!(tags.PixelRect() == m_pFrontRects[static_cast<size_t>(i)])) InvalidateWindowArea(i, 0);
  }
  for (int32_t i = 1; i <= m_iSeenBackCount && static_cast<size_t>(i) < m_pBackRects.size(); ++i) {
    if (-i == m_iWindow) continue;
    sel.Select(-i, 0);
    if (!(tags.PixelRect() == m_pBackRects[static_cast<size_t>(i)])) InvalidateWindowArea(-i, 0);
  }
  sel.Close();
}
