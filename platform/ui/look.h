// The look of the layer's frames and controls: raised and sunken edges, arrows, check marks and
// buttons, drawn on a surface in surface coordinates with the system colours.
#pragma once

#include <cstdint>

#include "surface.h"
#include "uitypes.h"

namespace plat::ui {

uint32_t SysPx(int colorIndex);

void LookFill(Surface& s, const RECT& clip, const RECT& r, uint32_t px);
void LookFrame(Surface& s, const RECT& clip, const RECT& r, uint32_t px);
// A two-pixel edge: EDGE_RAISED, EDGE_SUNKEN or EDGE_ETCHED; answers the rectangle inside it.
RECT LookEdge(Surface& s, const RECT& clip, const RECT& r, uint32_t edge);
// A one-pixel edge (raised when raised, else sunken); answers the rectangle inside it.
RECT LookThinEdge(Surface& s, const RECT& clip, const RECT& r, bool raised);
// A filled triangle pointing up (0), down (1), left (2) or right (3), centred in the box.
void LookArrow(Surface& s, const RECT& clip, const RECT& box, int dir, uint32_t px);
// A push button's face and edges; answers the area for its content.
RECT LookButton(Surface& s, const RECT& clip, const RECT& r, bool pushed, bool isDefault, bool flat);
// A 13-pixel check box and radio button.
void LookCheckBox(Surface& s, const RECT& clip, const RECT& box, uint32_t state, bool enabled);
void LookRadio(Surface& s, const RECT& clip, const RECT& box, bool checked, bool enabled);
void LookFocus(Surface& s, const RECT& clip, const RECT& r);  // a dotted inverted frame

}  // namespace plat::ui
