/*
 * Does the arithmetic, painting and mouse tracking shared by scroll bar controls and a window's
 * own bars, working on a ScrollState without knowing the window. Painting and hit testing both go
 * through ScrollLayout, so what is drawn is what can be pressed. A press starts tracking, drags
 * move a provisional position, and a release lists the final requests; the caller passes these on
 * and then ends tracking. The mouse and key functions leave the real position alone, which changes
 * only when the owner sets it.
 */
#include "scrollcore.h"

#include <algorithm>

#include "controls.h"
#include "look.h"

namespace plat::ui {

// The last position that still shows a full page: a range of 0 to 100 with page 10 ends at 91.
// Without a page it is the maximum itself. It is never below the minimum, which std::clamp relies
// on.
int ScrollMaxPos(const ScrollState& s) {
  int m = s.page > 0 ? s.max - s.page + 1 : s.max;
  return std::max(m, s.min);
}

int ClampScrollPos(const ScrollState& s, int pos) { return std::clamp(pos, s.min, ScrollMaxPos(s)); }

// The order matters: the page is limited by the new range, and the position by both. With 0 to 99
// and page 10, a position of 95 becomes 90. The position is clamped even when the mask leaves it
// out, as a smaller range may have cut it off.
int ApplyScrollInfo(ScrollState& s, const SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    s.min = si.nMin;
    s.max = std::max(si.nMin, si.nMax);
  }
  if (si.fMask & SIF_PAGE) {
    int range = s.max - s.min + 1;
    // The unsigned page is capped before the cast, so a huge value means the whole range and not a
    // negative number.
    s.page = std::clamp(static_cast<int>(std::min<uint32_t>(si.nPage, 0x7FFFFFFF)), 0, range);
  }
  if (si.fMask & SIF_POS) s.pos = si.nPos;
  s.pos = ClampScrollPos(s, s.pos);
  return s.pos;
}

// Fills only the fields named in the mask. Outside a drag, the track position is simply the
// position.
void ReadScrollInfo(const ScrollState& s, SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    si.nMin = s.min;
    si.nMax = s.max;
  }
  if (si.fMask & SIF_PAGE) si.nPage = static_cast<uint32_t>(s.page);
  if (si.fMask & SIF_POS) si.nPos = s.pos;
  if (si.fMask & SIF_TRACKPOS) si.nTrackPos = s.tracking ? s.trackPos : s.pos;
}

bool ScrollEnabled(const ScrollState& s) { return s.disabledArrows != ESB_DISABLE_BOTH && ScrollMaxPos(s) > s.min; }

// Example: a vertical bar 16 wide and 200 high, range 0 to 99, page 25, position 25. Arrows take
// 16 each, leaving a track of 168; the thumb is 168 * 25 / 100 = 42, and its offset is 126 * 25 /
// 75 = 42. The thumb thus runs from 58 to 100.
ScrollGeometry ScrollLayout(const RECT& r, bool vert, const ScrollState& s) {
  int len = vert ? r.bottom - r.top : r.right - r.left;
  int thick = vert ? r.right - r.left : r.bottom - r.top;
  // On a bar too short for square arrows, they share the length and the track shrinks to nothing.
  int arrow = std::min(thick, len / 2);
  int trackLen = std::max(0, len - 2 * arrow);
  int range = s.max - s.min + 1;
  int thumbLen = trackLen;
  if (range > 0 && ScrollMaxPos(s) > s.min) {
    int visible = s.page > 0 ? s.page : 1;
    // The product is taken in 64 bits because a large page times the track length can overflow an
    // int.
    thumbLen = s.page > 0 ? static_cast<int>(static_cast<int64_t>(trackLen) * visible / range) : std::min(thick, trackLen);
    // The thumb stays at least 8 pixels long, so it can be grabbed in a huge range, unless the
    // track itself is shorter.
    thumbLen = std::clamp(thumbLen, std::min(8, trackLen), trackLen);
  }
  int span = trackLen - thumbLen;
  int steps = ScrollMaxPos(s) - s.min;
  // During a drag the thumb follows the pointer, although the owner may not have taken up the new
  // position yet.
  int pos = s.tracking ? s.trackPos : s.pos;
  int offset = steps > 0 ? static_cast<int>(static_cast<int64_t>(span) * (pos - s.min) / steps) : 0;
  auto seg = [&](int a, int b) {
    return vert ? RECT{r.left, r.top + a, r.right, r.top + b} : RECT{r.left + a, r.top, r.left + b, r.bottom};
  };
  ScrollGeometry g;
  g.lineUp = seg(0, arrow);
  g.pageUp = seg(arrow, arrow + offset);
  g.thumb = seg(arrow + offset, arrow + offset + thumbLen);
  g.pageDown = seg(arrow + offset + thumbLen, arrow + trackLen);
  g.lineDown = seg(arrow + trackLen, len);
  return g;
}

void PaintScroll(Surface& surf, const RECT& clip, const RECT& r, bool vert, const ScrollState& s, bool enabled) {
  ScrollGeometry g = ScrollLayout(r, vert, s);
  bool on = enabled && ScrollEnabled(s);
  LookFill(surf, clip, r, SysPx(COLOR_SCROLLBAR));
  uint32_t arrowUpPx = on && !(s.disabledArrows & ESB_DISABLE_UP) ? SysPx(COLOR_BTNTEXT) : SysPx(COLOR_GRAYTEXT);
  uint32_t arrowDownPx = on && !(s.disabledArrows & ESB_DISABLE_DOWN) ? SysPx(COLOR_BTNTEXT) : SysPx(COLOR_GRAYTEXT);
  RECT in = LookButton(surf, clip, g.lineUp, s.tracking && s.trackPart == kPartLineUp, false, false);
  LookArrow(surf, clip, in, vert ? 0 : 2, arrowUpPx);
  in = LookButton(surf, clip, g.lineDown, s.tracking && s.trackPart == kPartLineDown, false, false);
  LookArrow(surf, clip, in, vert ? 1 : 3, arrowDownPx);
  if (on && !IsRectEmpty(&g.thumb)) LookButton(surf, clip, g.thumb, false, false, false);
}

namespace {

// The parts meet edge to edge. PtInRect leaves out the right and bottom edges, so a point on a
// border belongs to one part only, and an empty part is not hit.
int PartAt(const ScrollGeometry& g, POINT pt) {
  if (PtInRect(&g.lineUp, pt)) return kPartLineUp;
  if (PtInRect(&g.pageUp, pt)) return kPartPageUp;
  if (PtInRect(&g.thumb, pt)) return kPartThumb;
  if (PtInRect(&g.pageDown, pt)) return kPartPageDown;
  if (PtInRect(&g.lineDown, pt)) return kPartLineDown;
  return kPartNone;
}

// The reverse of ScrollLayout. In the example there, a thumb grabbed 5 pixels down with the
// pointer at 63 gives at = 42, and (42 * 75 + 63) / 126 = 25. Adding half the span rounds to the
// nearest position; pointers beyond the track are clamped.
int PosAt(const RECT& r, bool vert, const ScrollState& s, POINT pt) {
  ScrollGeometry g = ScrollLayout(r, vert, s);
  int arrow = vert ? g.lineUp.bottom - g.lineUp.top : g.lineUp.right - g.lineUp.left;
  int thumbLen = vert ? g.thumb.bottom - g.thumb.top : g.thumb.right - g.thumb.left;
  int len = vert ? r.bottom - r.top : r.right - r.left;
  int span = len - 2 * arrow - thumbLen;
  int at = (vert ? pt.y - r.top : pt.x - r.left) - arrow - s.grabOffset;
  int steps = ScrollMaxPos(s) - s.min;
  if (span <= 0 || steps <= 0) return s.min;
  return ClampScrollPos(s, s.min + static_cast<int>((static_cast<int64_t>(at) * steps + span / 2) / span));
}

}  // namespace

std::vector<ScrollRequest> ScrollPress(ScrollState& s, const RECT& r, bool vert, POINT pt) {
  ScrollGeometry g = ScrollLayout(r, vert, s);
  int part = PartAt(g, pt);
  s.trackPart = part;
  s.tracking = part != kPartNone;
  // Must be set along with tracking, as the layout now reads trackPos and would otherwise show the
  // last drag's place.
  s.trackPos = s.pos;
  switch (part) {
    case kPartLineUp:
      if (s.disabledArrows & ESB_DISABLE_UP) return {};
      return {{SB_LINEUP, 0}};
    case kPartLineDown:
      if (s.disabledArrows & ESB_DISABLE_DOWN) return {};
      return {{SB_LINEDOWN, 0}};
    case kPartPageUp: return {{SB_PAGEUP, 0}};
    case kPartPageDown: return {{SB_PAGEDOWN, 0}};
    case kPartThumb:
      // Remembers where in the thumb it was grabbed, so it does not jump under the pointer when
      // the drag begins.
      s.grabOffset = vert ? pt.y - g.thumb.top : pt.x - g.thumb.left;
      return {};
  }
  return {};
}

std::vector<ScrollRequest> ScrollDrag(ScrollState& s, const RECT& r, bool vert, POINT pt) {
  if (!s.tracking || s.trackPart != kPartThumb) return {};
  int p = PosAt(r, vert, s, pt);
  // Small movements that reach no new position send nothing.
  if (p == s.trackPos) return {};
  s.trackPos = p;
  return {{SB_THUMBTRACK, p}};
}

// Leaves tracking set so the owner can still read the track position; the caller must call
// ScrollEndTrack after delivering these. The final position comes before the end notice.
std::vector<ScrollRequest> ScrollRelease(ScrollState& s) {
  if (!s.tracking) return {};
  std::vector<ScrollRequest> out;
  if (s.trackPart == kPartThumb) out.push_back({SB_THUMBPOSITION, s.trackPos});
  out.push_back({SB_ENDSCROLL, 0});
  return out;
}

void ScrollEndTrack(ScrollState& s) {
  s.tracking = false;
  s.trackPart = kPartNone;
}

// Both arrow pairs work on either kind of bar. Code -1 means the key is not for scrolling, so
// callers test for code >= 0.
ScrollRequest ScrollKey(const ScrollState&, uint32_t vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_UP: return {SB_LINEUP, 0};
    case VK_RIGHT:
    case VK_DOWN: return {SB_LINEDOWN, 0};
    case VK_PRIOR: return {SB_PAGEUP, 0};
    case VK_NEXT: return {SB_PAGEDOWN, 0};
    case VK_HOME: return {SB_TOP, 0};
    case VK_END: return {SB_BOTTOM, 0};
  }
  return {-1, 0};
}

}  // namespace plat::ui
