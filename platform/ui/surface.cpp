/*
 * Fills, lines, glyph blending and pixel copies on an in-memory surface. Each drawing operation
 * first cuts its area to the clip and the surface, which is what keeps the unchecked row indexing
 * inside px, then writes the pixels and widens the dirty rectangle. Lines are built from the
 * single-pixel and rectangle operations, so they inherit that clipping. Coordinates may therefore
 * lie outside the surface; what falls there is dropped.
 */
#include "surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "window.h"

namespace plat::ui {

void FillWords(uint32_t* p, size_t n, uint32_t v) {
  if (n == 0) return;
  p[0] = v;
  // Each pass copies the part already filled, so source and target never overlap. For n = 5 the
  // copies are 1, 2 and then the remaining 1 pixel.
  for (size_t done = 1; done < n; done *= 2) std::memcpy(p + done, p, std::min(done, n - done) * sizeof *p);
}

void Surface::Resize(int width, int height, uint32_t fill) {
  w = std::max(0, width);
  h = std::max(0, height);
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  px.resize(n);  // new pixels are zeroed in one go; then every pixel takes the fill
  FillWords(px.data(), n, fill);
  dirty = {0, 0, w, h};
}

// Keeps one bounding box, so two distant changes also cover the area between them. The empty check
// comes first so that an area off the surface adds nothing.
void Surface::MarkDirty(const RECT& r) {
  RECT c{std::max(0, r.left), std::max(0, r.top), std::min(w, r.right), std::min(h, r.bottom)};
  if (c.right <= c.left || c.bottom <= c.top) return;
  UnionRect(&dirty, &dirty, &c);
}

RECT ClipToSurface(const Surface& s, const RECT& clip) {
  RECT c{std::max(0, clip.left), std::max(0, clip.top), std::min(s.w, clip.right), std::min(s.h, clip.bottom)};
  // A clip wholly outside would come out inverted; it is collapsed to zero width or height, so
  // callers' range tests simply fail.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

void FillPixels(Surface& s, const RECT& clip, RECT r, uint32_t px, int rop) {
  RECT c = ClipToSurface(s, clip);
  r.left = std::max(r.left, c.left);
  r.top = std::max(r.top, c.top);
  r.right = std::min(r.right, c.right);
  r.bottom = std::min(r.bottom, c.bottom);
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = s.px.data() + static_cast<size_t>(y) * static_cast<size_t>(s.w);
    // Mode 13 is a plain copy, the same result as Combine's default, so whole row spans can be
    // block filled.
    if (rop == 13) {
      FillWords(row + r.left, static_cast<size_t>(r.right - r.left), px);
    } else {
      for (int x = r.left; x < r.right; ++x) row[x] = Combine(row[x], px, rop);
    }
  }
  s.MarkDirty(r);
}

void PutPixel(Surface& s, const RECT& clip, int x, int y, uint32_t px, int rop) {
  RECT c = ClipToSurface(s, clip);
  if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
  uint32_t& d = s.px[static_cast<size_t>(y) * static_cast<size_t>(s.w) + static_cast<size_t>(x)];
  d = Combine(d, px, rop);
  s.MarkDirty({x, y, x + 1, y + 1});
}

// Steps by integer error, with dy kept negative. From (0, 0) to (3, 1) it draws (0, 0), (1, 0) and
// (2, 1). Equal end points draw nothing.
void DrawLinePixels(Surface& s, const RECT& clip, int x0, int y0, int x1, int y1, const PenSpec& pen, int rop) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  int n = 0;
  // Splits the width around the line: 3 gives -1 to 1, and 2 gives 0 to 1, the extra pixel going
  // right and down.
  int lo = -(pen.width - 1) / 2, hi = pen.width / 2;
  while (x != x1 || y != y1) {
    bool on = !pen.dash || (n % 24) < 18;
    if (on || pen.gapPx >= 0) {
      uint32_t p = on ? pen.px : static_cast<uint32_t>(pen.gapPx);
      if (pen.width <= 1)
        PutPixel(s, clip, x, y, p, rop);
      else
        FillPixels(s, clip, {x + lo, y + lo, x + hi + 1, y + hi + 1}, p, rop);
    }
    // Counts gaps and clipped pixels too, so the dash pattern stays tied to the start point
    // whatever the clip.
    ++n;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void BlendMask(Surface& s, const RECT& clip, int x, int y, const uint8_t* mask, int w, int h, int pitch, uint32_t px) {
  RECT c = ClipToSurface(s, clip);
  int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
  int y0 = std::max(y, static_cast<int>(c.top)), y1 = std::min(y + h, static_cast<int>(c.bottom));
  int x0 = std::max(x, static_cast<int>(c.left)), x1 = std::min(x + w, static_cast<int>(c.right));
  if (x0 >= x1 || y0 >= y1) return;
  for (int yy = y0; yy < y1; ++yy) {
    // Indexed from the unclipped origin, so a glyph cut at the top or left still shows its right
    // part.
    const uint8_t* m = mask + static_cast<ptrdiff_t>(yy - y) * pitch;
    uint32_t* row = s.px.data() + static_cast<size_t>(yy) * static_cast<size_t>(s.w);
    for (int xx = x0; xx < x1; ++xx) {
      int a = m[xx - x];
      if (a == 0) continue;
      uint32_t d = row[xx];
      if (a == 255) {
        row[xx] = px;
        continue;
      }
      int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      // Moves each channel towards the pen by a/255, with 127 added for rounding: from 0 to 255 at
      // a = 128 gives 32767 / 255 = 128.
      dr += ((r - dr) * a + 127) / 255;
      dg += ((g - dg) * a + 127) / 255;
      db += ((b - db) * a + 127) / 255;
      row[xx] = (static_cast<uint32_t>(dr) << 16) | (static_cast<uint32_t>(dg) << 8) | static_cast<uint32_t>(db);
    }
  }
  s.MarkDirty({x0, y0, x1, y1});
}

void CopyPixels(Surface& s, const RECT& clip, int x, int y, const uint32_t* src, int w, int h, int srcStride) {
  RECT c = ClipToSurface(s, clip);
  int y0 = std::max(y, static_cast<int>(c.top)), y1 = std::min(y + h, static_cast<int>(c.bottom));
  int x0 = std::max(x, static_cast<int>(c.left)), x1 = std::min(x + w, static_cast<int>(c.right));
  if (x0 >= x1 || y0 >= y1) return;
  for (int yy = y0; yy < y1; ++yy) {
    // Skips the source rows and columns that the clip cut off; srcStride counts pixels, not bytes.
    const uint32_t* sr = src + static_cast<ptrdiff_t>(yy - y) * srcStride + (x0 - x);
    std::copy(sr, sr + (x1 - x0), s.px.data() + static_cast<size_t>(yy) * static_cast<size_t>(s.w) + x0);
  }
  s.MarkDirty({x0, y0, x1, y1});
}

}  // namespace plat::ui
