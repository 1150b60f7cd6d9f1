// The page-geometry steps: deskew and black overscan removal, over Leptonica. Both work on
// black and white, grey and colour pages.
#pragma once

#include "qoxip/ipcomp.h"

namespace qoxip {

// Deskew directions: 1 only pages turned clockwise, 3 only counter-clockwise, 2 both.
inline constexpr int32_t kDeskewClockwise = 1, kDeskewBoth = 2, kDeskewCounterClockwise = 3;

IUnknownC* CreateDeskew();
IUnknownC* CreateBlackOverscanRemoval();

}  // namespace qoxip
