/*
 * Cleans up page images with leptonica: morphology, removal of specks, lines, halftones and punch
 * holes, and cropping. Each filter is a plain function that takes a source image and an array of
 * setting values and returns a new image, or null when none could be made. FilterC turns such a
 * function into a step, with the name, settings table and function as template arguments, and the
 * Create functions pair these up. Filters read their settings by index, so a table's row order and
 * the function using it must agree.
 */
#include "qoxip/ipfilters.h"

#include <leptonica/allheaders.h>

#include <array>

#include "qoxip/ipstep.h"

namespace qoxip {

namespace {

using FilterProc = Pix* (*)(Pix*, const int32_t*);

// A filter: its name, its settings, what it does to a black and white page (or, when not
// kBitonalOnly, to every page).
template <const char* kName, const auto& kDecl, FilterProc kRun, bool kBitonalOnly = true>
class FilterC : public IPStepObjectC<FilterC<kName, kDecl, kRun, kBitonalOnly>> {
 public:
  FilterC() : IPStepObjectC<FilterC>(std::span<const IPSettingDeclC>(kDecl)) {}
  const char* StepName() const override { return kName; }
  HResult Run(IPImageC& page, std::vector<IPFindingC>&) override {
    // Entries without a setting stay 0. There is room for eight settings; rows beyond that would
    // not reach the filter.
    int32_t v[8] = {};
    for (size_t i = 0; i < std::size(kDecl) && i < 8; ++i) v[i] = this->Value(i);
    return RunOnPix(page, kBitonalOnly, kRun, v);
  }
};

// A built-in array cannot have zero elements, so filters without settings use an empty std::array,
// which std::span and std::size accept as well.
constexpr std::array<IPSettingDeclC, 0> kNone{};
using enum IPSettingKind;
constexpr IPSettingDeclC kSize[] = {{"Size", 1, 15, 3, false, Number, "&Size (pixels):"}};
constexpr IPSettingDeclC kNoise[] = {{"MaxSize", 1, 64, 3, false, Number, "&Largest speck (pixels):"}};
constexpr IPSettingDeclC kLines[] = {{"MinLength", 10, 10000, 200, false, Number, "&Shortest line (pixels):"}};
// Hole removal offers no settings window: its sizes stay in the text.
constexpr IPSettingDeclC kHoles[] = {{"MinSize", 4, 1000, 40, false, Hidden},
                                     {"MaxSize", 4, 2000, 150, false, Hidden},
                                     {"Margin", 0, 2000, 300, false, Hidden}};
constexpr IPSettingDeclC kCrop[] = {{"Margin", 0, 1000, 0, false, Number, "&Margin (pixels):"}};

Pix* BorderRemoval(Pix* p, const int32_t*) { return pixRemoveBorderConnComps(p, 8); }
// With Size 3 a single black pixel grows into a 3 by 3 block; Size 1 changes nothing.
Pix* Dilation(Pix* p, const int32_t* v) { return pixDilateBrick(nullptr, p, v[0], v[0]); }
Pix* Erosion(Pix* p, const int32_t* v) { return pixErodeBrick(nullptr, p, v[0], v[0]); }
Pix* InvertImage(Pix* p, const int32_t*) { return pixInvert(nullptr, p); }
// The final 0 sets no limit on the passes: thinning goes on until nothing changes.
Pix* Skeleton(Pix* p, const int32_t*) { return pixThinConnected(p, L_THIN_FG, 8, 0); }

// Closing first fills gaps narrower than the brick, then opening takes off spurs that small. The
// safe variant of closing works with an added border, so that black near the page edge is not
// lost.
Pix* Smoothing(Pix* p, const int32_t* v) {
  PIX* closed = pixCloseSafeBrick(nullptr, p, v[0], v[0]);
  if (closed == nullptr) return nullptr;
  PIX* out = pixOpenBrick(nullptr, closed, v[0], v[0]);
  pixDestroy(&closed);
  return out;
}

// Specks: every connected piece no larger than MaxSize in both directions goes.
Pix* NoiseRemoval(Pix* p, const int32_t* v) {
  // The call names what to keep, hence the + 1: with MaxSize 3 a piece stays when its width or
  // height is at least 4. A 3 by 3 speck goes, a 4 by 1 dash stays.
  return pixSelectBySize(p, v[0] + 1, v[0] + 1, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GTE, nullptr);
}

// Straight horizontal and vertical lines at least MinLength pixels long go.
Pix* LineRemoval(Pix* p, const int32_t* v) {
  // Opening with a brick one pixel thick keeps just the runs at least that long: at MinLength 200
  // a run of 200 is found and subtracted, one of 199 is not. Text crossing a line loses the pixels
  // it shares with it.
  PIX* h = pixOpenBrick(nullptr, p, v[0], 1);
  PIX* vert = pixOpenBrick(nullptr, p, 1, v[0]);
  PIX* out = nullptr;
  if (h && vert) {
    pixOr(h, h, vert);
    out = pixSubtract(nullptr, p, h);
  }
  pixDestroy(&h);
  pixDestroy(&vert);
  return out;
}

// Halftone regions go; text stays.
Pix* HalftoneRemoval(Pix* p, const int32_t*) {
  l_int32 found = 0;
  PIX* mask = pixGenHalftoneMask(p, nullptr, &found, 0);
  if (mask == nullptr) return pixCopy(nullptr, p);
  PIX* out = pixSubtract(nullptr, p, mask);
  pixDestroy(&mask);
  return out;
}

// Punch holes: solid pieces of hole size within Margin pixels of an edge go.
Pix* HoleRemoval(Pix* p, const int32_t* v) {
  PIX* out = pixCopy(nullptr, p);
  if (out == nullptr) return nullptr;
  BOXA* boxes = pixConnComp(p, nullptr, 8);
  int w = pixGetWidth(p), h = pixGetHeight(p);
  for (int i = 0; boxes && i < boxaGetCount(boxes); ++i) {
    l_int32 x, y, bw, bh;
    boxaGetBoxGeometry(boxes, i, &x, &y, &bw, &bh);
    // Both sides must lie between MinSize and MaxSize, and neither may exceed one and a half times
    // the other: 60 by 90 passes (180 >= 180), 60 by 91 does not (180 < 182).
    bool holeSize = bw >= v[0] && bh >= v[0] && bw <= v[1] && bh <= v[1] && bw * 3 >= bh * 2 && bh * 3 >= bw * 2;
    bool nearEdge = x <= v[2] || y <= v[2] || w - (x + bw) <= v[2] || h - (y + bh) <= v[2];
    if (!holeSize || !nearEdge) continue;
    BOX* b = boxCreate(x, y, bw, bh);
    PIX* piece = pixClipRectangle(p, b, nullptr);
    l_int32 dark = 0;
    if (piece) pixCountPixels(piece, &dark, nullptr);
    // At least 60 percent of the box must be black: 1500 pixels for 50 by 50. A filled disc covers
    // about 79 percent, so it passes; a thin ring does not. Clearing is done in the copy, so later
    // pieces are still measured on the unchanged page.
    if (dark * 10 >= bw * bh * 6) pixClearInRect(out, b);
    pixDestroy(&piece);
    boxDestroy(&b);
  }
  boxaDestroy(&boxes);
  return out;
}

// The page is cut to the box of its black (on grey and colour pages: dark) pixels and a margin.
Pix* Crop(Pix* p, const int32_t* v) {
  // For a black and white page pixClone just adds a reference to p, so the pixDestroy below gives
  // that back without freeing the caller's image.
  PIX* dark = pixGetDepth(p) == 1 ? pixClone(p) : pixConvertTo1(p, 128);
  if (dark == nullptr) return nullptr;
  BOX* box = nullptr;
  const bool found = pixClipToForeground(dark, nullptr, &box) == 0 && box != nullptr;
  pixDestroy(&dark);
  if (!found) {
    boxDestroy(&box);
    return pixCopy(nullptr, p);
  }
  l_int32 x, y, bw, bh;
  boxGetGeometry(box, &x, &y, &bw, &bh);
  boxDestroy(&box);
  // The grown box may reach past the page; leptonica cuts it to fit. With a margin of 10, a box at
  // x 5 and 100 wide becomes x -5 and 120 wide, which is cut to x 0 and 115 wide.
  BOX* grown = boxCreate(x - v[0], y - v[0], bw + 2 * v[0], bh + 2 * v[0]);
  PIX* out = pixClipRectangle(p, grown, nullptr);
  boxDestroy(&grown);
  return out;
}

// A string literal cannot be a template argument, so each name needs an array of its own.
constexpr char kBorderRemoval[] = "BorderRemoval", kDilation[] = "Dilation", kErosion[] = "Erosion",
               kHalftoneRemoval[] = "HalftoneRemoval", kHoleRemoval[] = "HoleRemoval",
               kInvertImage[] = "InvertImage", kLineRemoval[] = "LineRemoval", kNoiseRemoval[] = "NoiseRemoval",
               kSkeleton[] = "Skeleton", kSmoothing[] = "Smoothing", kCropName[] = "Crop";

// A failed allocation gives null instead of an exception. The cast by way of IIPElement settles
// which base the returned pointer is taken from.
template <class T>
IUnknownC* Make() {
  return static_cast<IIPElement*>(new (std::nothrow) T());
}

}  // namespace

IUnknownC* CreateBorderRemoval() { return Make<FilterC<kBorderRemoval, kNone, BorderRemoval>>(); }
IUnknownC* CreateDilation() { return Make<FilterC<kDilation, kSize, Dilation>>(); }
IUnknownC* CreateErosion() { return Make<FilterC<kErosion, kSize, Erosion>>(); }
IUnknownC* CreateHalftoneRemoval() { return Make<FilterC<kHalftoneRemoval, kNone, HalftoneRemoval>>(); }
IUnknownC* CreateHoleRemoval() { return Make<FilterC<kHoleRemoval, kHoles, HoleRemoval>>(); }
IUnknownC* CreateInvertImage() { return Make<FilterC<kInvertImage, kNone, InvertImage>>(); }
IUnknownC* CreateLineRemoval() { return Make<FilterC<kLineRemoval, kLines, LineRemoval>>(); }
IUnknownC* CreateNoiseRemoval() { return Make<FilterC<kNoiseRemoval, kNoise, NoiseRemoval>>(); }
IUnknownC* CreateSkeleton() { return Make<FilterC<kSkeleton, kNone, Skeleton>>(); }
IUnknownC* CreateSmoothing() { return Make<FilterC<kSmoothing, kSize, Smoothing>>(); }
// The false lets this filter run on grey and colour pages too; the others keep the black and white
// default.
IUnknownC* CreateCrop() { return Make<FilterC<kCropName, kCrop, Crop, false>>(); }

}  // namespace qoxip
