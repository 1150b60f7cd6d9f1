#include "platform/rotate.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace plat {

namespace {

constexpr std::array<uint8_t, 256> MakeBitReverse() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) {
    uint8_t r = 0;
    for (int b = 0; b < 8; ++b)
      if (i & (1 << b)) r |= uint8_t(0x80 >> b);
    t[i] = r;
  }
  return t;
}
constexpr std::array<uint8_t, 256> kBitReverse = MakeBitReverse();

// Eight rows of eight pixels (a[0] the top row, its most significant bit the left pixel) into
// eight columns: b[j] is column j from the top row down, the top pixel in the most significant bit.
inline void Transpose8(const uint8_t a[8], uint8_t b[8]) {
  uint64_t x = 0;
  for (int i = 0; i < 8; ++i) x = x << 8 | a[i];
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  x ^= t ^ (t << 28);
  for (int i = 7; i >= 0; --i) {
    b[i] = uint8_t(x);
    x >>= 8;
  }
}

// 1-bit quarter turns: tiles of 8 rows by one byte, transposed. For a clockwise turn the tile's
// rows are taken from the bottom of the raster up.
void QuarterTurn1(const uint8_t* in, uint32_t w, uint32_t h, bool clockwise, uint8_t* out) {
  const size_t inStride = RasterStride(w, 1), outStride = RasterStride(h, 1);
  const uint32_t rowBlocks = (h + 7) / 8;
  uint8_t a[8], b[8];
  for (uint32_t rb = 0; rb < rowBlocks; ++rb) {
    const uint8_t* rows[8];
    for (int k = 0; k < 8; ++k) {
      const int64_t r = clockwise ? int64_t(h) - 1 - (int64_t(rb) * 8 + k) : int64_t(rb) * 8 + k;
      rows[k] = r >= 0 && r < int64_t(h) ? in + size_t(r) * inStride : nullptr;
    }
    for (size_t bc = 0; bc < inStride; ++bc) {
      for (int k = 0; k < 8; ++k) a[k] = rows[k] ? rows[k][bc] : 0;
      Transpose8(a, b);
      const uint32_t x0 = uint32_t(bc * 8);
      const uint32_t n = std::min<uint32_t>(8, w - x0);
      for (uint32_t j = 0; j < n; ++j) {
        const uint32_t col = x0 + j;
        const uint32_t outRow = clockwise ? col : w - 1 - col;
        out[size_t(outRow) * outStride + rb] = b[j];
      }
    }
  }
  // The last byte of each row may hold bits from the rows past the raster: they were 0.
}

void HalfTurn1(const uint8_t* in, uint32_t w, uint32_t h, uint8_t* out) {
  const size_t stride = RasterStride(w, 1);
  const unsigned pad = unsigned(stride * 8 - w);
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* src = in + size_t(h - 1 - y) * stride;
    uint8_t* dst = out + size_t(y) * stride;
    for (size_t i = 0; i < stride; ++i) dst[i] = kBitReverse[src[stride - 1 - i]];
    if (pad != 0) {
      for (size_t i = 0; i < stride; ++i) {
        const uint8_t next = i + 1 < stride ? dst[i + 1] : 0;
        dst[i] = uint8_t(dst[i] << pad | next >> (8 - pad));
      }
    }
  }
}

// Pixels of whole bytes, in square tiles so that both rasters are walked a cache line at a time.
template <size_t K>
void TurnBytes(const uint8_t* in, uint32_t w, uint32_t h, int32_t turn, uint8_t* out) {
  constexpr uint32_t kTile = 32;
  const size_t inStride = size_t(w) * K;
  const bool quarter = turn == kTurnCounterClockwise || turn == kTurnClockwise;
  const uint32_t ow = quarter ? h : w;
  const size_t outStride = size_t(ow) * K;
  if (turn == kTurnHalf) {
    for (uint32_t y = 0; y < h; ++y) {
      const uint8_t* src = in + size_t(h - 1 - y) * inStride;
      uint8_t* dst = out + size_t(y) * outStride;
      for (uint32_t x = 0; x < w; ++x) std::memcpy(dst + size_t(x) * K, src + size_t(w - 1 - x) * K, K);
    }
    return;
  }
  for (uint32_t y0 = 0; y0 < h; y0 += kTile) {
    const uint32_t y1 = std::min(h, y0 + kTile);
    for (uint32_t x0 = 0; x0 < w; x0 += kTile) {
      const uint32_t x1 = std::min(w, x0 + kTile);
      for (uint32_t y = y0; y < y1; ++y) {
        const uint8_t* src = in + size_t(y) * inStride;
        for (uint32_t x = x0; x < x1; ++x) {
          // Counter-clockwise: input (x, y) goes to row w-1-x, column y; clockwise: row x, column h-1-y.
          const size_t oy = turn == kTurnCounterClockwise ? w - 1 - x : x;
          const size_t ox = turn == kTurnCounterClockwise ? y : h - 1 - y;
          std::memcpy(out + oy * outStride + ox * K, src + size_t(x) * K, K);
        }
      }
    }
  }
}

// 2- and 4-bit pixels, one at a time.
void TurnSubByte(const uint8_t* in, uint32_t w, uint32_t h, uint32_t bpp, int32_t turn, uint8_t* out) {
  const bool quarter = turn == kTurnCounterClockwise || turn == kTurnClockwise;
  const uint32_t ow = quarter ? h : w;
  const size_t inStride = RasterStride(w, bpp), outStride = RasterStride(ow, bpp);
  const uint32_t perByte = 8 / bpp, mask = (1u << bpp) - 1;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t byte = in[size_t(y) * inStride + x / perByte];
      const uint32_t v = (byte >> (8 - bpp * (x % perByte + 1))) & mask;
      size_t ox, oy;
      if (turn == kTurnCounterClockwise) {
        oy = w - 1 - x, ox = y;
      } else if (turn == kTurnClockwise) {
        oy = x, ox = h - 1 - y;
      } else {
        oy = h - 1 - y, ox = w - 1 - x;
      }
      out[oy * outStride + ox / perByte] |= uint8_t(v << (8 - bpp * (ox % perByte + 1)));
    }
  }
}

}  // namespace

bool CanTurn(uint32_t dwBitsPerPixel) {
  return dwBitsPerPixel == 1 || dwBitsPerPixel == 2 || dwBitsPerPixel == 4 ||
         (dwBitsPerPixel % 8 == 0 && dwBitsPerPixel >= 8 && dwBitsPerPixel <= 64);
}

void TurnRaster(const uint8_t* pIn, uint32_t w, uint32_t h, uint32_t bpp, int32_t turn, std::vector<uint8_t>& out) {
  const bool quarter = turn == kTurnCounterClockwise || turn == kTurnClockwise;
  const uint32_t ow = quarter ? h : w, oh = quarter ? w : h;
  out.assign(RasterStride(ow, bpp) * oh, 0);
  if (w == 0 || h == 0) return;
  if (turn != kTurnCounterClockwise && turn != kTurnClockwise && turn != kTurnHalf) {
    std::memcpy(out.data(), pIn, out.size());
    return;
  }
  uint8_t* o = out.data();
  switch (bpp) {
    case 1:
      if (quarter)
        QuarterTurn1(pIn, w, h, turn == kTurnClockwise, o);
      else
        HalfTurn1(pIn, w, h, o);
      return;
    case 2:
    case 4:
      TurnSubByte(pIn, w, h, bpp, turn, o);
      return;
    case 8:
      return TurnBytes<1>(pIn, w, h, turn, o);
    case 16:
      return TurnBytes<2>(pIn, w, h, turn, o);
    case 24:
      return TurnBytes<3>(pIn, w, h, turn, o);
    case 32:
      return TurnBytes<4>(pIn, w, h, turn, o);
    case 48:
      return TurnBytes<6>(pIn, w, h, turn, o);
    case 64:
      return TurnBytes<8>(pIn, w, h, turn, o);
    default:
      break;
  }
  // Other whole-byte sizes, a pixel at a time.
  const size_t k = bpp / 8, inStride = size_t(w) * k, outStride = size_t(ow) * k;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      size_t ox, oy;
      if (turn == kTurnCounterClockwise)
        oy = w - 1 - x, ox = y;
      else if (turn == kTurnClockwise)
        oy = x, ox = h - 1 - y;
      else
        oy = h - 1 - y, ox = w - 1 - x;
      std::memcpy(o + oy * outStride + ox * k, pIn + size_t(y) * inStride + x * k, k);
    }
}

}  // namespace plat
