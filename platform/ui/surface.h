// RGB surfaces and the pixel operations that drawing is made of. Pixels are 0x00RRGGBB; every
// operation takes a clip rectangle in surface coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uitypes.h"

namespace plat::ui {

struct Surface {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  RECT dirty{};  // what changed since the presenter last took it
  void Resize(int width, int height, uint32_t fill);
  void MarkDirty(const RECT& r);
};

inline uint32_t ToPixel(COLORREF c) {
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ToColor(uint32_t p) {
  return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// The clip cut to the surface; empty when nothing can be drawn.
RECT ClipToSurface(const Surface& s, const RECT& clip);

// Combines a pen pixel with a surface pixel by a drawing mode (R2_*).
inline uint32_t Combine(uint32_t dst, uint32_t src, int rop) {
  switch (rop) {
    case 7: return dst ^ src;                // R2_XORPEN
    case 6: return ~dst & 0xFFFFFF;          // R2_NOT
    case 1: return 0;                        // R2_BLACK
    case 16: return 0xFFFFFF;                // R2_WHITE
    case 11: return dst;                     // R2_NOP
    case 9: return ~(dst ^ src) & 0xFFFFFF;  // R2_NOTXORPEN
    default: return src;                     // R2_COPYPEN
  }
}

// Sets n pixels from p to v by a few doubling block copies rather than a store per pixel.
void FillWords(uint32_t* p, size_t n, uint32_t v);

void FillPixels(Surface& s, const RECT& clip, RECT r, uint32_t px, int rop);
void PutPixel(Surface& s, const RECT& clip, int x, int y, uint32_t px, int rop);

// A line from (x0, y0) up to, but not on, (x1, y1). A dashed pen draws 18 on, 6 off; the gaps take
// the background pixel when gapPx is not negative.
struct PenSpec {
  int width = 1;
  bool dash = false;
  uint32_t px = 0;
  int64_t gapPx = -1;
};
void DrawLinePixels(Surface& s, const RECT& clip, int x0, int y0, int x1, int y1, const PenSpec& pen, int rop);

// Blends an 8-bit coverage mask (glyph) at (x, y) in the given pixel.
void BlendMask(Surface& s, const RECT& clip, int x, int y, const uint8_t* mask, int w, int h, int pitch, uint32_t px);
// Copies RGB pixels (rows of srcStride pixels) with their top-left corner at (x, y).
void CopyPixels(Surface& s, const RECT& clip, int x, int y, const uint32_t* src, int w, int h, int srcStride);

}  // namespace plat::ui
