// What every scroll bar shares (a "SCROLLBAR" control and a window's own bars): its range and
// position rules, its parts, its look and what the mouse on it asks for. The bar never moves itself:
// it tells its owner what was asked, and the owner sets the position.
#pragma once

#include <vector>

#include "surface.h"
#include "uicore.h"

namespace plat::ui {

enum ScrollPart { kPartNone = 0, kPartLineUp, kPartPageUp, kPartThumb, kPartPageDown, kPartLineDown };

// The highest position: max - page + 1, or max without a page.
int ScrollMaxPos(const ScrollState& s);
int ClampScrollPos(const ScrollState& s, int pos);
// Applies a SCROLLINFO (masked fields); answers the new position.
int ApplyScrollInfo(ScrollState& s, const SCROLLINFO& si);
void ReadScrollInfo(const ScrollState& s, SCROLLINFO& si);
bool ScrollEnabled(const ScrollState& s);

struct ScrollGeometry {
  RECT lineUp, pageUp, thumb, pageDown, lineDown;
};
ScrollGeometry ScrollLayout(const RECT& r, bool vert, const ScrollState& s);
void PaintScroll(Surface& surf, const RECT& clip, const RECT& r, bool vert, const ScrollState& s, bool enabled);

// A scroll request for the owner: the code of WM_HSCROLL or WM_VSCROLL and its position.
struct ScrollRequest {
  int code;
  int pos;
};
// The mouse pressed at pt (coordinates of r): what to ask, and whether a drag of the thumb begins.
std::vector<ScrollRequest> ScrollPress(ScrollState& s, const RECT& r, bool vert, POINT pt);
std::vector<ScrollRequest> ScrollDrag(ScrollState& s, const RECT& r, bool vert, POINT pt);
// The requests of a released button; the track position stays readable until ScrollEndTrack,
// which the caller runs once it has told them.
std::vector<ScrollRequest> ScrollRelease(ScrollState& s);
void ScrollEndTrack(ScrollState& s);
// A key on a focused bar: the request, or none (code -1).
ScrollRequest ScrollKey(const ScrollState& s, uint32_t vk);

}  // namespace plat::ui
