/*
 * Straightens skewed pages and cuts black scan margins off. Each step object gives RunOnPix a
 * plain function, which receives the page as a Leptonica image and returns the image to store in
 * its place. Both functions measure on a 1 bpp version but change the image they were given, so
 * grey and colour survive. An unchanged page comes back as a clone, which the caller destroys just
 * like a new image.
 */
#include "qoxip/ipgeometry.h"

#include <leptonica/allheaders.h>

#include <array>
#include <cmath>

#include "qoxip/ipstep.h"

namespace qoxip {

namespace {

constexpr IPChoiceC kFillChoices[] = {{0x000000, "Black"}, {0xFFFFFF, "White"}};
constexpr IPChoiceC kDirectionChoices[] = {
    {kDeskewClockwise, "Clockwise"}, {kDeskewBoth, "Both ways"}, {kDeskewCounterClockwise, "Counterclockwise"}};
constexpr IPSettingDeclC kDeskewDecl[] = {
    {"Enabled", 0, 1, 1, false, IPSettingKind::Switch, "&Straighten the page"},
    {"FillColor", 0, 0xFFFFFF, 0xFFFFFF, true, IPSettingKind::Choice, "&Fill the corners with:", kFillChoices},
    {"Direction", 1, 3, kDeskewBoth, false, IPSettingKind::Choice, "&Turn:", kDirectionChoices},
};
// Indexes into kDeskewDecl and also into the array that Run hands to Deskew, so the declaration,
// this enum and that array must keep one order.
enum { kEnabled, kFill, kDirection };

// Pages turned less than this (in degrees) stay as they are.
constexpr float kMinSkew = 0.1f;

Pix* Deskew(Pix* p, const int32_t* v) {
  // A clone only adds a reference, so destroying bw below leaves p intact in either case.
  PIX* bw = pixGetDepth(p) == 1 ? pixClone(p) : pixConvertTo1(p, 128);
  if (bw == nullptr) return nullptr;
  l_float32 angle = 0, conf = 0;
  l_int32 failed = pixFindSkew(bw, &angle, &conf);
  pixDestroy(&bw);
  // Leptonica's angle is positive for a page turned clockwise.
  bool turn = failed == 0 && conf > 0 && std::fabs(angle) >= kMinSkew &&
              (v[kDirection] == kDeskewBoth || (v[kDirection] == kDeskewClockwise && angle > 0) ||
               (v[kDirection] == kDeskewCounterClockwise && angle < 0));
  // A skew of 0.05 degrees, a zero confidence or a turn against the chosen direction ends here.
  if (!turn) return pixClone(p);
  // Only 0 fills with black; any other stored colour counts as white.
  bool white = v[kFill] != 0;
  int depth = pixGetDepth(p);
  // pixRotate takes radians, so 1 degree becomes about 0.01745. Area mapping blends neighbouring
  // pixels, which one bit cannot hold, hence the shear for 1 bpp. The two zeros keep the page at
  // its old size.
  PIX* out = pixRotate(p, angle * 3.14159265f / 180.0f, depth == 1 ? L_ROTATE_SHEAR : L_ROTATE_AREA_MAP,
                       white ? L_BRING_IN_WHITE : L_BRING_IN_BLACK, 0, 0);
  return out;
}

class DeskewC : public IPStepObjectC<DeskewC, IIPDeskew> {
 public:
  DeskewC() : IPStepObjectC(kDeskewDecl) {}
  const char* StepName() const override { return "Deskew"; }
  HResult SetEnabled(int32_t lOn) override { return Set(kEnabled, lOn != 0); }
  HResult SetFillColor(uint32_t dwRgb) override { return Set(kFill, dwRgb); }
  HResult FillColor(uint32_t* p) override { return Get(kFill, p); }
  HResult SetDirection(int32_t l) override { return Set(kDirection, l); }
  HResult Direction(int32_t* p) override { return Get(kDirection, p); }
  HResult Run(IPImageC& page, std::vector<IPFindingC>&) override {
    if (Value(kEnabled) == 0) return plat::S_OK;
    int32_t v[3] = {Value(kEnabled), Value(kFill), Value(kDirection)};
    return RunOnPix(page, false, Deskew, v);
  }

 private:
  // v has 64 bits so that a colour like 0xFFFFFFFF reaches the range test as 4294967295 and not as
  // -1; it is narrowed only after passing.
  HResult Set(size_t i, int64_t v) {
    if (!InRange(i, v)) return plat::E_INVALIDARG;
    SetValue(i, int32_t(v));
    return plat::S_OK;
  }
  template <class T>
  HResult Get(size_t i, T* p) {
    if (p == nullptr) return plat::E_POINTER;
    *p = T(Value(i));
    return plat::S_OK;
  }
};

// The black strips a scan shows beyond the paper's edges: edge rows and columns that are
// mostly black are cut off.
Pix* BlackOverscan(Pix* p, const int32_t*) {
  // The threshold is lower than in Deskew: a mid-grey edge of 100 is not black here and stays on
  // the page.
  PIX* bw = pixGetDepth(p) == 1 ? pixClone(p) : pixConvertTo1(p, 64);
  if (bw == nullptr) return nullptr;
  int w = pixGetWidth(bw), h = pixGetHeight(bw);
  auto mostlyBlack = [&](int x0, int y0, int cw, int ch) {
    BOX* b = boxCreate(x0, y0, cw, ch);
    PIX* piece = pixClipRectangle(bw, b, nullptr);
    l_int32 dark = 0;
    if (piece) pixCountPixels(piece, &dark, nullptr);
    pixDestroy(&piece);
    boxDestroy(&b);
    // Nine tenths must be dark: a column 1000 pixels high needs 900. A strip that could not be
    // clipped counts as 0 dark pixels and is kept.
    return int64_t(dark) * 10 >= int64_t(cw) * ch * 9;
  };
  // Columns go first, over the full height; rows are then measured only between the remaining
  // columns, so black side strips do not count towards them. The loop limits leave at least one
  // column and one row, so the box is never empty.
  int left = 0, right = w, top = 0, bottom = h;
  while (left < right - 1 && mostlyBlack(left, 0, 1, h)) ++left;
  while (right - 1 > left && mostlyBlack(right - 1, 0, 1, h)) --right;
  while (top < bottom - 1 && mostlyBlack(left, top, right - left, 1)) ++top;
  while (bottom - 1 > top && mostlyBlack(left, bottom - 1, right - left, 1)) --bottom;
  pixDestroy(&bw);
  if (left == 0 && top == 0 && right == w && bottom == h) return pixClone(p);
  BOX* keep = boxCreate(left, top, right - left, bottom - top);
  // The cut is made in p, not in the 1 bpp version, which keeps the page's depth.
  PIX* out = pixClipRectangle(p, keep, nullptr);
  boxDestroy(&keep);
  return out;
}

constexpr std::array<IPSettingDeclC, 0> kNoSettings{};

class BlackOverscanC : public IPStepObjectC<BlackOverscanC, IIPBlackOverscan> {
 public:
  BlackOverscanC() : IPStepObjectC(kNoSettings) {}
  const char* StepName() const override { return "BlackOverscanRemoval"; }
  HResult Run(IPImageC& page, std::vector<IPFindingC>&) override { return RunOnPix(page, false, BlackOverscan, nullptr); }
};

}  // namespace

IUnknownC* CreateDeskew() { return static_cast<IIPElement*>(new (std::nothrow) DeskewC()); }
IUnknownC* CreateBlackOverscanRemoval() { return static_cast<IIPElement*>(new (std::nothrow) BlackOverscanC()); }

}  // namespace qoxip
