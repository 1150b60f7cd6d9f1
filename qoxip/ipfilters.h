// The image filters of the chain, over Leptonica, and the crop step. Each filter works on black
// and white pages and leaves other pages as they are; the crop step, a page-geometry step, works
// on every page.
#pragma once

#include "qoxip/ipcomp.h"

namespace qoxip {

IUnknownC* CreateBorderRemoval();
IUnknownC* CreateDilation();
IUnknownC* CreateErosion();
IUnknownC* CreateHalftoneRemoval();
IUnknownC* CreateHoleRemoval();
IUnknownC* CreateInvertImage();
IUnknownC* CreateLineRemoval();
IUnknownC* CreateNoiseRemoval();
IUnknownC* CreateSkeleton();
IUnknownC* CreateSmoothing();
IUnknownC* CreateCrop();

}  // namespace qoxip
