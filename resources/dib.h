// Packed bitmaps drawn at compile time: 8 bits a pixel, a colour table of 256 entries (the first
// few used), rows bottom-up, 3780 pixels a metre both ways.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qoxres {

enum : uint8_t { kWhite, kBlack, kNavy, kGrey, kSky, kSilver };

template <int W, int H>
struct DibC {
  static constexpr int kStride = (W + 3) / 4 * 4;
  static constexpr size_t kPixels = static_cast<size_t>(kStride) * H;
  static constexpr size_t kBytes = 40 + 256 * 4 + kPixels;
  std::array<uint8_t, kBytes> bytes{};

  constexpr DibC() {
    Put32(0, 40);
    Put32(4, W);
    Put32(8, H);
    bytes[12] = 1;  // planes
    bytes[14] = 8;  // bits a pixel
    Put32(20, static_cast<uint32_t>(kPixels));
    Put32(24, 3780);
    Put32(28, 3780);
    Put32(32, 256);
    constexpr uint32_t kColours[] = {0xFFFFFF, 0x000000, 0x000080, 0xC0C0C0, 0x87CEEB, 0xDFDFDF};
    for (size_t i = 0; i < std::size(kColours); ++i) {
      bytes[40 + i * 4 + 0] = static_cast<uint8_t>(kColours[i]);        // blue
      bytes[40 + i * 4 + 1] = static_cast<uint8_t>(kColours[i] >> 8);   // green
      bytes[40 + i * 4 + 2] = static_cast<uint8_t>(kColours[i] >> 16);  // red
    }
  }
  constexpr void Put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  constexpr void Pixel(int x, int y, uint8_t c) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    bytes[40 + 1024 + static_cast<size_t>(H - 1 - y) * kStride + x] = c;
  }
  // A filled rectangle, its edge in another colour.
  constexpr void Box(int x0, int y0, int x1, int y1, uint8_t fill, uint8_t edge) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Pixel(x, y, x == x0 || x == x1 || y == y0 || y == y1 ? edge : fill);
  }
  constexpr void Fill(int x0, int y0, int x1, int y1, uint8_t c) { Box(x0, y0, x1, y1, c, c); }
};

}  // namespace qoxres
