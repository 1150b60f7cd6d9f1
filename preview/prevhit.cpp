// What lies under the pointer: handles of the current selection before edges, edges before
// insides, and among overlapping windows the smallest. Client pixels throughout.
#include <optional>

#include "core/sdkdrvr.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "preview/prevtags.h"

namespace {

using plat::POINT;
using plat::RECT;
using T = SDKPrevTagsC;

// PtInRect leaves out the right and bottom edges: a rectangle from x 10 to 13 holds the pixels 10,
// 11 and 12.
bool Inside(const RECT& r, POINT p) { return plat::PtInRect(&r, p); }

// Works on its own copy, so the caller's rectangle keeps its true size for the handle tests and
// for pRect.
RECT Grown(RECT r) {
  plat::InflateRect(&r, 1, 1);
  return r;
}

// The measure behind "smallest" is width plus height, not area: 100 x 10 gives 110 and 50 x 50
// gives 100, so the second counts as the smaller one. The sums are 64-bit so that extreme
// coordinates can't overflow.
int64_t Extent(const RECT& r) { return (int64_t{r.right} - r.left) + (int64_t{r.bottom} - r.top); }

// Lets hitTestWindow and hitTestSubWindow be called without a rectangle. hitTest and the other
// searches write through pRect directly and need a real one.
void SetOut(RECT* pOut, const RECT& r) {
  if (pOut != nullptr) *pOut = r;
}

}  // namespace

// Eight 6 x 6 squares, each reaching 2 pixels outside the rectangle and 4 inside. For {10, 10,
// 110, 60} the middle is x 60, so the top handle covers x 57 to 62 and y 8 to 13. The corners come
// first in the array because hitTestHandles takes the first match: on a small rectangle, where the
// squares overlap, a corner beats a side.
std::array<SDKPrevImgC::HandleC, 8> SDKPrevImgC::HandleRects(const RECT& c) {
  int32_t mx = (c.right - c.left) / 2 + c.left, my = (c.bottom - c.top) / 2 + c.top;
  return {{
      {{c.left - 2, c.top - 2, c.left + 4, c.top + 4}, SDK_HIT_TOPLEFT},
      {{c.right - 4, c.top - 2, c.right + 2, c.top + 4}, SDK_HIT_TOPRIGHT},
      {{c.left - 2, c.bottom - 4, c.left + 4, c.bottom + 2}, SDK_HIT_BOTTOMLEFT},
      {{c.right - 4, c.bottom - 4, c.right + 2, c.bottom + 2}, SDK_HIT_BOTTOMRIGHT},
      {{mx - 3, c.top - 2, mx + 3, c.top + 4}, SDK_HIT_TOP},
      {{mx - 3, c.bottom - 4, mx + 3, c.bottom + 2}, SDK_HIT_BOTTOM},
      {{c.left - 2, my - 3, c.left + 4, my + 3}, SDK_HIT_LEFT},
      {{c.right - 4, my - 3, c.right + 2, my + 3}, SDK_HIT_RIGHT},
  }};
}

uint32_t SDKPrevImgC::hitTestHandles(const RECT& c, POINT p) {
  for (const HandleC& h : HandleRects(c))
    if (Inside(h.rc, p)) return h.dwBit;
  return 0;
}

// The bands are 3 pixels deep and lie inside the rectangle. They overlap in the corners, where the
// order decides: in {0, 0, 100, 50} the point (1, 1) is the top edge, (1, 49) the left one and
// (98, 49) the bottom one.
uint32_t SDKPrevImgC::hitTestEdges(const RECT& c, POINT p) {
  if (Inside({c.left, c.top, c.right, c.top + 3}, p)) return SDK_HIT_EDGE_TOP;
  if (Inside({c.left, c.top, c.left + 3, c.bottom}, p)) return SDK_HIT_EDGE_LEFT;
  if (Inside({c.left, c.bottom - 3, c.right, c.bottom}, p)) return SDK_HIT_EDGE_BOTTOM;
  if (Inside({c.right - 3, c.top, c.right, c.bottom}, p)) return SDK_HIT_EDGE_RIGHT;
  return 0;
}

RECT SDKPrevImgC::WindowClientRect(int32_t lWindow) {
  RECT c;
  ImageToClient(WindowRectOf(lWindow), &c);
  return c;
}

// The sub-window's rectangle is converted on its own and then moved by the top left corner of wc,
// so wc has to be the client rectangle of the same lWindow.
RECT SDKPrevImgC::SubWindowClientRect(const RECT& wc, int32_t lWindow, int32_t lSubWindow) {
  RECT r, s;
  GetWindowRect(&r, lWindow, lSubWindow);
  ImageToClient(r, &s);
  plat::OffsetRect(&s, wc.left, wc.top);
  return s;
}

// Returns lWindow on a hit. On a miss it returns SDK_HIT_NONE and also clears the flags and the
// rectangle, so a caller can't go on using values from an earlier test.
int32_t SDKPrevImgC::hitTestWindow(POINT p, int32_t lWindow, uint32_t* pFlags, RECT* pRect) {
  RECT c = WindowClientRect(lWindow);
  // Only the current window is tested one pixel larger, since only it has handles that reach
  // beyond its border. The handles are still computed from the ungrown rectangle.
  if (lWindow == m_iWindow ? Inside(Grown(c), p) : Inside(c, p)) {
    *pFlags = SDK_HIT_WINDOW | (lWindow == m_iWindow ? SDK_HIT_CURRENT | hitTestHandles(c, p) : 0);
    SetOut(pRect, c);
    return lWindow;
  }
  *pFlags = 0;
  SetOut(pRect, {0, 0, 0, 0});
  return SDK_HIT_NONE;
}

// The counterpart of hitTestWindow, but a miss is -1 here, not SDK_HIT_NONE. Only lSubWindow is
// compared with the current selection, so the "current" flags are right only when lWindow is the
// current window, as it is in the calls from hitTestSubWindows.
int32_t SDKPrevImgC::hitTestSubWindow(POINT p, int32_t lWindow, int32_t lSubWindow, uint32_t* pFlags, RECT* pRect) {
  RECT sc = SubWindowClientRect(WindowClientRect(lWindow), lWindow, lSubWindow);
  bool current = lSubWindow == m_iSubWindow;
  if (current ? Inside(Grown(sc), p) : Inside(sc, p)) {
    *pFlags = current ? SDK_HIT_CURRENT | SDK_HIT_SUB | SDK_HIT_CURRENT_SUB | hitTestHandles(sc, p) : SDK_HIT_SUB;
    SetOut(pRect, sc);
    return lSubWindow;
  }
  *pFlags = 0;
  SetOut(pRect, {0, 0, 0, 0});
  return -1;
}

// Runs the numbered steps in order and stops at the first that hits. The result is a window
// number, positive for front and negative for back windows. *plSubWindow is filled only by a
// sub-window edge in step 4; a handle of the current sub-window (step 2) shows in the flags alone.
// After an error the box is shown and whatever result was reached is returned.
int32_t SDKPrevImgC::hitTest(POINT p, uint32_t* pFlags, RECT* pRect, int32_t* plSubWindow) {
  *pFlags = 0;
  *plSubWindow = 0;
  T tags(Driver());
  bool single = SingleArea();
  int32_t result = SDK_HIT_NONE;
  // Declared outside the try block so that the Close at the end is reached after a caught error as
  // well as after a normal run.
  std::optional<SDKSelectionC> sel;
  try {
    sel.emplace(tags, !single);
    int32_t f = single ? 0 : tags.FrontCount(), b = single ? 0 : tags.BackCount();
    RECT c = WindowClientRect(m_iWindow);
    if (uint32_t h = hitTestHandles(c, p)) {  // 1: handles of the current window
      *pFlags = h | SDK_HIT_WINDOW | SDK_HIT_CURRENT;
      *pRect = c;
      result = m_iWindow;
    } else if (RECT sc; !single && m_iSubWindow != 0 &&
               (h = hitTestHandles(sc = SubWindowClientRect(c, m_iWindow, m_iSubWindow), p)) != 0) {
      *pFlags = h | SDK_HIT_CURRENT | SDK_HIT_SUB | SDK_HIT_CURRENT_SUB;  // 2: of the current sub-window
      *pRect = sc;
      result = m_iWindow;
    } else if (uint32_t e = hitTestEdges(c, p)) {  // 3: edges of the current window
      *pFlags = e | SDK_HIT_WINDOW | SDK_HIT_CURRENT;
      *pRect = c;
      result = m_iWindow;
    } else {
      if (!single) {  // 4: edges of every window, then of the current window's sub-windows
        // Stops the search at the first window whose edge band holds the point. The rectangle's
        // size plays no part here, unlike in step 6.
        auto edge = [&](int32_t w) {
          RECT wc = WindowClientRect(w);
          if (uint32_t e = hitTestEdges(wc, p)) {
            *pFlags = e | SDK_HIT_WINDOW | (w == m_iWindow ? SDK_HIT_CURRENT : 0);
            *pRect = wc;
            result = w;
            return true;
          }
          return false;
        };
        bool found = false;
        // Front windows go first, in rising order, then the back windows from -1 down; where edge
        // bands coincide, the earlier window wins.
        for (int32_t i = 1; i <= f && !found; ++i) found = edge(i);
        for (int32_t i = -1; i >= -b && !found; --i) found = edge(i);
        if (!found) {
          int32_t window = 0;
          // This opens a selection of its own inside the one held here, and clears *pFlags when it
          // finds nothing.
          int32_t s = hitTestSubWindowBorder(p, pFlags, pRect, &window);
          if (s > 0) {
            *plSubWindow = s;
            result = m_iWindow;
          }
        }
      }
      // The check of result comes first on purpose: hitTestWindow overwrites the flags and
      // rectangle even on a miss, which would wipe out an edge found in step 4.
      if (result == SDK_HIT_NONE && hitTestWindow(p, m_iWindow, pFlags, pRect) == m_iWindow) {
        result = m_iWindow;  // 5: inside the current window
      } else if (result == SDK_HIT_NONE && !single) {  // 6: the smallest window holding the point
        int64_t best = 0;
        auto candidate = [&](int32_t w) {
          uint32_t flags = 0;
          RECT rc;
          if (hitTestWindow(p, w, &flags, &rc) == SDK_HIT_NONE) return;
          // "<=" lets the later window win a tie. If windows 1, 2 and -1 all hold the point with
          // an extent of 300, the answer is -1. The value of best means nothing until result is
          // set, hence the first half of the test.
          if (result == SDK_HIT_NONE || Extent(rc) <= best) {
            best = Extent(rc);
            result = w;
            *pFlags = SDK_HIT_WINDOW;
            *pRect = rc;
          }
        };
        for (int32_t i = 1; i <= f; ++i) candidate(i);
        for (int32_t i = -1; i >= -b; --i) candidate(i);
      }
    }
  } catch (const SDKErrorC& e) {
    StepErrorBox(e.Error(), "hitTest");
  }
  if (sel) sel->Close();
  return result;
}

// Looks through the current window's sub-windows, numbered from 1, and returns the first whose
// edge band holds the point, or -1. On a miss *pRect is left untouched.
int32_t SDKPrevImgC::hitTestSubWindowBorder(POINT p, uint32_t* pFlags, RECT* pRect, int32_t* plWindow) {
  *pFlags = 0;
  *plWindow = 0;
  T tags(Driver());
  int32_t result = -1;
  std::optional<SDKSelectionC> sel;
  try {
    sel.emplace(tags, true);
    // SubCount is read with the current window selected; hitTestSubWindows pairs the two calls in
    // the same way.
    sel->Select(m_iWindow, 0);
    int32_t c = tags.SubCount();
    RECT wc = WindowClientRect(m_iWindow);
    for (int32_t s = 1; s <= c; ++s) {
      RECT sc = SubWindowClientRect(wc, m_iWindow, s);
      if (uint32_t e = hitTestEdges(sc, p)) {
        *pFlags = e | SDK_HIT_SUB | SDK_HIT_CURRENT | (s == m_iSubWindow ? SDK_HIT_CURRENT_SUB : 0);
        *pRect = sc;
        *plWindow = m_iWindow;
        result = s;
        break;
      }
    }
  } catch (const SDKErrorC& e) {
    StepErrorBox(e.Error(), "hitTestSubWindowBorder");
  }
  if (sel) sel->Close();
  return result;
}

// Returns a sub-window number of the current window, or -1, which is also the answer in
// single-area mode. *plWindow is set only together with a hit.
int32_t SDKPrevImgC::hitTestSubWindows(POINT p, uint32_t* pFlags, RECT* pRect, int32_t* plWindow) {
  *pFlags = 0;
  *plWindow = 0;
  if (SingleArea()) return -1;
  T tags(Driver());
  int32_t result = -1;
  std::optional<SDKSelectionC> sel;
  try {
    sel.emplace(tags, true);
    if (m_iSubWindow > 0) {  // 1: the current sub-window, its edge bands first
      result = hitTestSubWindow(p, m_iWindow, m_iSubWindow, pFlags, pRect);
      // A handle of the current sub-window is final. A hit elsewhere in it can still give way to
      // an edge band, and that band may belong to another sub-window lying over it.
      if (result != -1 && (*pFlags & SDK_HIT_HANDLES) == 0) {
        // Separate variables, because the border test clears its flags on entry; passing pFlags
        // would lose the hit already found when no band matches.
        uint32_t flags = 0;
        RECT rc;
        int32_t window = 0;
        int32_t s = hitTestSubWindowBorder(p, &flags, &rc, &window);
        if (s > 0) result = s, *pFlags = flags, *pRect = rc;
      }
    }
    if (result == -1) {  // 2: edge bands
      int32_t window = 0;
      int32_t s = hitTestSubWindowBorder(p, pFlags, pRect, &window);
      if (s > 0) result = s;
    }
    if (result == -1) {  // 3: the smallest sub-window holding the point
      sel->Select(m_iWindow, 0);
      int32_t c = tags.SubCount();
      int64_t best = 0;
      for (int32_t s = 1; s <= c; ++s) {
        uint32_t flags = 0;
        RECT rc;
        if (hitTestSubWindow(p, m_iWindow, s, &flags, &rc) == -1) continue;
        // "<" keeps the lower number on a tie, the opposite of hitTest's rule. The first hit is
        // taken whatever its extent, since best still holds its starting 0.
        if (result == -1 || Extent(rc) < best) best = Extent(rc), result = s, *pFlags = flags, *pRect = rc;
      }
    }
  } catch (const SDKErrorC& e) {
    StepErrorBox(e.Error(), "hitTest");
  }
  if (sel) sel->Close();
  if (result > 0) *plWindow = m_iWindow;
  return result > 0 ? result : -1;
}

// Handles are sorted out before plain edges, corners before sides. Without a handle or an edge,
// the current window's inside shows the move cursor and everything else the arrow. An edge that
// isn't a handle gets the up arrow, except the one case below that leaves the cursor alone.
void SDKPrevImgC::SetHitCursor(uint32_t dwFlags) {
  uint32_t id;
  if ((dwFlags & (SDK_HIT_HANDLES | SDK_HIT_EDGES)) == 0)
    id = (dwFlags & SDK_HIT_CURRENT) ? plat::IDC_SIZEALL : plat::IDC_ARROW;
  else if (dwFlags & (SDK_HIT_TOPLEFT | SDK_HIT_BOTTOMRIGHT))
    id = plat::IDC_SIZENWSE;
  else if (dwFlags & (SDK_HIT_TOPRIGHT | SDK_HIT_BOTTOMLEFT))
    id = plat::IDC_SIZENESW;
  else if (dwFlags & (SDK_HIT_LEFT | SDK_HIT_RIGHT))
    id = plat::IDC_SIZEWE;
  else if (dwFlags & (SDK_HIT_TOP | SDK_HIT_BOTTOM))
    id = plat::IDC_SIZENS;
  else if ((dwFlags & (SDK_HIT_CURRENT | SDK_HIT_CURRENT_SUB)) == (SDK_HIT_CURRENT | SDK_HIT_CURRENT_SUB))
    return;  // the current sub-window's edge keeps the cursor
  else
    id = plat::IDC_UPARROW;
  // A null module handle asks for the system's own cursors, which need no freeing.
  plat::SetCursor(plat::LoadCursor(nullptr, id));
}
