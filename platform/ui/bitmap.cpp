// Packed device-independent bitmaps: decoding, drawing unscaled and scaled, and bitmap resources.
// Source coordinates count from the image's top row, whatever order its rows are stored in.
#include <algorithm>
#include <cstring>

#include "gdiobj.h"
#include "resource.h"

namespace plat::ui {

namespace {

// A view of a caller's bitmap: bits and colors point into memory it does not own, so it must not
// outlive that memory. The stride is in bytes.
struct Dib {
  int w = 0, h = 0, bpp = 0;
  bool topDown = false;
  const uint8_t* bits = nullptr;
  const RGBQUAD* colors = nullptr;
  uint32_t ncolors = 0;
  size_t stride = 0;
};

// Fills d only after every check has passed. Buffer sizes are not known here, so the caller has to
// make sure that the colour table and stride * h bytes of rows are really there.
bool ParseDib(const BITMAPINFO* bmi, const void* bits, Dib& d) {
  if (bmi == nullptr || bits == nullptr) return false;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1 ||
      h.biCompression != BI_RGB)
    return false;
  if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 16 && h.biBitCount != 24 &&
      h.biBitCount != 32)
    return false;
  // The limits also make the negation of a negative height below free of overflow.
  if (h.biWidth > 32768 || h.biHeight > 32768 || h.biHeight < -32768) return false;
  d.w = h.biWidth;
  d.topDown = h.biHeight < 0;
  d.h = d.topDown ? -h.biHeight : h.biHeight;
  d.bpp = h.biBitCount;
  d.bits = static_cast<const uint8_t*>(bits);
  d.colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(bmi) + h.biSize);
  d.ncolors = DibColorCount(h);
  // Rows are padded to a multiple of four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) /
  // 32 = 8 words, 32 bytes.
  d.stride = (static_cast<size_t>(d.w) * d.bpp + 31) / 32 * 4;
  return true;
}

// Returns the colour as 0x00RRGGBB. x and y are not checked, so callers keep them within the
// image. In a bottom-up bitmap, y = 0 reads the last stored row.
uint32_t Pixel(const Dib& d, const RGBQUAD* colors, int x, int y) {
  const uint8_t* row = d.bits + static_cast<size_t>(d.topDown ? y : d.h - 1 - y) * d.stride;
  auto pal = [&](uint32_t i) -> uint32_t {
    // A short colour table is allowed; a pixel whose index lies past it comes out black.
    if (i >= d.ncolors) return 0;
    const RGBQUAD& q = colors[i];
    return (static_cast<uint32_t>(q.rgbRed) << 16) | (static_cast<uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
  };
  switch (d.bpp) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it right by 5.
    case 1: return pal((row[x >> 3] >> (7 - (x & 7))) & 1);
    case 4: return pal((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case 8: return pal(row[x]);
    case 16: {
      uint32_t v = static_cast<uint32_t>(row[2 * x]) | (static_cast<uint32_t>(row[2 * x + 1]) << 8);
      // Five bits a channel, widened by repeating the high bits.
      uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      // 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132; the shift alone would never reach
      // full white.
      r = (r << 3) | (r >> 2);
      g = (g << 3) | (g >> 2);
      b = (b << 3) | (b >> 2);
      return (r << 16) | (g << 8) | b;
    }
    case 24: {
      const uint8_t* p = row + 3 * static_cast<size_t>(x);
      return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
    }
    default: {
      const uint8_t* p = row + 4 * static_cast<size_t>(x);
      return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
    }
  }
}

// The rows of a bitmap resource as a bitmap object.
BitmapHandle FromResource(const BitmapResource* res, uint32_t fuLoad, int cx, int cy) {
  if (res->dib.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER bih;
  // Copied out because the resource bytes need not be aligned for the header structure.
  std::memcpy(&bih, res->dib.data(), sizeof bih);
  size_t table = static_cast<size_t>(DibColorCount(bih)) * sizeof(RGBQUAD);
  size_t offset = bih.biSize + table;
  // Checked before the header and table are copied, as the copy takes offset bytes from the
  // resource. Above 8 bits the table is empty and the rows follow the header directly.
  if (bih.biSize < sizeof bih || offset > res->dib.size()) return nullptr;
  // The colour table may change with the load flags: work on a copy of the header and table.
  std::vector<uint8_t> head(res->dib.begin(), res->dib.begin() + static_cast<ptrdiff_t>(offset));
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(head.data());
  Dib d;
  if (!ParseDib(bmi, res->dib.data() + offset, d)) return nullptr;
  // Pixel does no bounds checks on the rows, so they must all lie inside the resource.
  if (offset + d.stride * static_cast<size_t>(d.h) > res->dib.size()) return nullptr;
  // This is the table d.colors points at, here writable; the resource itself stays unchanged for
  // later loads.
  auto* colors = reinterpret_cast<RGBQUAD*>(head.data() + bih.biSize);
  if (d.bpp <= 8) {
    auto set = [&](uint32_t i, COLORREF c) {
      if (i >= d.ncolors) return;
      colors[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    };
    int transparent = -1;
    if (fuLoad & LR_LOADTRANSPARENT) {
      // The first pixel of the stored rows.
      const uint8_t first = d.bits[0];
      // The leftmost pixel sits in the high bits: a first byte of 0x5A means index 5 at 4 bits and
      // index 0 at 1 bit. In a bottom-up bitmap this is the bottom left pixel.
      transparent = d.bpp == 8 ? first : d.bpp == 4 ? (first >> 4) : (first >> 7);
    }
    if (fuLoad & LR_LOADMAP3DCOLORS) {
      for (uint32_t i = 0; i < d.ncolors; ++i) {
        // The tests use a copy of the entry, so a grey that has just been replaced by a system
        // colour is not mapped a second time.
        RGBQUAD q = colors[i];
        if (q.rgbRed == q.rgbGreen && q.rgbGreen == q.rgbBlue) {
          if (q.rgbRed == 128) set(i, GetSysColor(COLOR_3DSHADOW));
          if (q.rgbRed == 192) set(i, GetSysColor(COLOR_3DFACE));
          if (q.rgbRed == 223) set(i, GetSysColor(COLOR_3DLIGHT));
        }
      }
    }
    // Done after the grey mapping, so the transparent entry gets the background colour even if it
    // was one of the mapped greys.
    if (transparent >= 0)
      set(static_cast<uint32_t>(transparent), GetSysColor((fuLoad & LR_LOADMAP3DCOLORS) ? COLOR_3DFACE : COLOR_WINDOW));
  }
  // A size of zero or less takes the image's own; width and height are decided separately.
  int w = cx > 0 ? cx : d.w, h = cy > 0 ? cy : d.h;
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Nearest-pixel scaling, rounding down: 10 source pixels into 4 take columns 0, 2, 5 and 7. As x
  // < w, the result stays below d.w.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          Pixel(d, colors, static_cast<int>(static_cast<int64_t>(x) * d.w / w), static_cast<int>(static_cast<int64_t>(y) * d.h / h));
  return NewBitmap(w, h, d.bpp, std::move(px));
}

}  // namespace

}  // namespace plat::ui

namespace plat {

using namespace ui;

// The number of colour table entries. biClrUsed counts only when it is below the full table: at 4
// bits, 0 or 20 both give 16, while 10 gives 10.
uint32_t DibColorCount(const BITMAPINFOHEADER& bih) {
  if (bih.biBitCount > 8) return 0;
  uint32_t full = 1u << bih.biBitCount;
  return bih.biClrUsed > 0 && bih.biClrUsed < full ? bih.biClrUsed : full;
}

int SetDIBitsToDevice(DCHandle hdc, int xDest, int yDest, uint32_t w, uint32_t h, int xSrc, int ySrc,
                      uint32_t StartScan, uint32_t cLines, const void* lpvBits, const BITMAPINFO* lpbmi, uint32_t) {
  DC* dc = FindDC(hdc);
  Dib d;
  if (dc == nullptr || !ParseDib(lpbmi, lpvBits, d)) return 0;
  Target t;
  // With no surface to draw on, the call still reports its lines as done; 0 is kept for a bad
  // device context or bitmap.
  if (!Resolve(dc, t)) return static_cast<int>(cLines);
  // Rows outside StartScan .. StartScan + cLines - 1 are not in the bits given.
  int firstRow = static_cast<int>(StartScan), lastRow = static_cast<int>(std::min<uint64_t>(StartScan + cLines, static_cast<uint64_t>(d.h)));
  for (uint32_t j = 0; j < h; ++j) {
    int sy = ySrc + static_cast<int>(j);
    if (sy < firstRow || sy >= lastRow || sy < 0 || sy >= d.h) continue;
    // The origin turns device context coordinates into surface coordinates, which the clip
    // rectangle and px use.
    int dy = t.origin.y + yDest + static_cast<int>(j);
    if (dy < t.clip.top || dy >= t.clip.bottom) continue;
    for (uint32_t i = 0; i < w; ++i) {
      int sx = xSrc + static_cast<int>(i);
      if (sx < 0 || sx >= d.w) continue;
      int dx = t.origin.x + xDest + static_cast<int>(i);
      if (dx < t.clip.left || dx >= t.clip.right) continue;
      t.s->px[static_cast<size_t>(dy) * static_cast<size_t>(t.s->w) + static_cast<size_t>(dx)] = Pixel(d, d.colors, sx, sy);
    }
  }
  t.s->MarkDirty({t.origin.x + xDest, t.origin.y + yDest, t.origin.x + xDest + static_cast<int>(w),
                  t.origin.y + yDest + static_cast<int>(h)});
  return static_cast<int>(cLines);
}

int StretchDIBits(DCHandle hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, uint32_t, uint32_t rop) {
  DC* dc = FindDC(hdc);
  Dib d;
  // Only plain copies with positive sizes are drawn; negative sizes, which would mirror the image,
  // are refused.
  if (dc == nullptr || rop != SRCCOPY || DestWidth <= 0 || DestHeight <= 0 || SrcWidth <= 0 || SrcHeight <= 0 ||
      !ParseDib(lpbmi, lpBits, d))
    return 0;
  Target t;
  if (!Resolve(dc, t)) return SrcHeight;
  RECT dst{t.origin.x + xDest, t.origin.y + yDest, t.origin.x + xDest + DestWidth, t.origin.y + yDest + DestHeight};
  RECT c;
  if (!IntersectRect(&c, &dst, &t.clip)) return SrcHeight;
  for (int dy = c.top; dy < c.bottom; ++dy) {
    // Measured from dst.top and not from the clipped top, so clipping does not shift the picture.
    // With 5 source rows over 10, the eighth destination row (offset 7) reads source row 3.
    // Columns work the same way.
    int sy = ySrc + static_cast<int>(static_cast<int64_t>(dy - dst.top) * SrcHeight / DestHeight);
    if (sy < 0 || sy >= d.h) continue;
    uint32_t* row = t.s->px.data() + static_cast<size_t>(dy) * static_cast<size_t>(t.s->w);
    for (int dx = c.left; dx < c.right; ++dx) {
      int sx = xSrc + static_cast<int>(static_cast<int64_t>(dx - dst.left) * SrcWidth / DestWidth);
      // Where the source rectangle reaches outside the image, the destination keeps its pixels.
      if (sx < 0 || sx >= d.w) continue;
      row[dx] = Pixel(d, d.colors, sx, sy);
    }
  }
  t.s->MarkDirty(c);
  return SrcHeight;
}

void* LoadImage(InstanceHandle hInst, const char* name, uint32_t type, int cx, int cy, uint32_t fuLoad) {
  if (type != IMAGE_BITMAP || name == nullptr) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  const auto* res = static_cast<const BitmapResource*>(FindResourceEx(hInst, RT_BITMAP, name, LANG_NEUTRAL));
  if (res == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return FromResource(res, fuLoad, cx, cy);
}

BitmapHandle LoadBitmap(InstanceHandle hInstance, const char* lpBitmapName) {
  // Zero sizes keep the image's own size, and no flags leave its colour table as stored.
  return static_cast<BitmapHandle>(LoadImage(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0));
}

}  // namespace plat
