#include "uihost.h"

#include <vector>

#include "gdi.h"
#include "gdiobj.h"
#include "window.h"

namespace {
constexpr int32_t kBad = -4501;
constexpr int32_t kMaxExtent = 0x7FFF;
}  // namespace

// The destination pixels the context can draw are sampled from the source once, into a top-down
// 24-bit bitmap that the layer's bitmap call puts down unscaled: the same pixels a scaled call
// would pick, without turning the whole source around first.
extern "C" __attribute__((visibility("default"))) int32_t QoxUiDrawRgb(uint32_t hDC, int32_t x, int32_t y,
                                                                       int32_t cx, int32_t cy, const uint8_t* pRgb,
                                                                       int32_t lSrcWidth, int32_t lSrcHeight,
                                                                       int32_t lStride) {
  auto hdc = plat::HandleFrom<plat::DCHandle>(hDC);
  if (plat::ui::FindDC(hdc) == nullptr) return kBad;
  if (pRgb == nullptr || cx <= 0 || cy <= 0 || cx > kMaxExtent || cy > kMaxExtent || lSrcWidth <= 0 ||
      lSrcHeight <= 0 || lSrcWidth > kMaxExtent || lSrcHeight > kMaxExtent ||
      int64_t{lStride} < int64_t{lSrcWidth} * 3)
    return kBad;
  plat::RECT clip{}, dst{x, y, x + cx, y + cy}, c{};
  if (plat::GetClipBox(hdc, &clip) == 0 || !plat::IntersectRect(&c, &dst, &clip)) return 0;
  int w = c.right - c.left, h = c.bottom - c.top;
  size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> bits(rowBytes * static_cast<size_t>(h));
  for (int dy = 0; dy < h; ++dy) {
    int64_t sy = int64_t{c.top + dy - y} * lSrcHeight / cy;
    const uint8_t* src = pRgb + sy * lStride;
    uint8_t* out = bits.data() + static_cast<size_t>(dy) * rowBytes;
    for (int dx = 0; dx < w; ++dx) {
      int64_t sx = int64_t{c.left + dx - x} * lSrcWidth / cx;
      const uint8_t* p = src + sx * 3;
      out[dx * 3] = p[2];
      out[dx * 3 + 1] = p[1];
      out[dx * 3 + 2] = p[0];
    }
  }
  plat::BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = w;
  bmi.bmiHeader.biHeight = -h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  plat::SetDIBitsToDevice(hdc, c.left, c.top, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 0, 0, 0,
                          static_cast<uint32_t>(h), bits.data(), &bmi, 0);
  return 0;
}
