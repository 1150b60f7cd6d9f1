// Turning packed rasters by quarter turns. Rows are packed without padding beyond the byte, the
// pixels of a row from the most significant bit on; bits past the last pixel of an output row
// are 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// The turns, as the orientation tag asks for them.
enum : int32_t {
  kTurnNone = 1,
  kTurnCounterClockwise = 2,  // a quarter turn: the right edge becomes the top
  kTurnHalf = 3,
  kTurnClockwise = 4,         // a quarter turn: the left edge becomes the top
};

constexpr size_t RasterStride(uint32_t dwWidth, uint32_t dwBitsPerPixel) {
  return (size_t(dwWidth) * dwBitsPerPixel + 7) / 8;
}

// Whether a pixel size can be turned: 1, 2 or 4 bits, or whole bytes (up to 8).
bool CanTurn(uint32_t dwBitsPerPixel);

// Turns dwRows rows of dwWidth pixels into out (resized to the turned raster); the output has
// dwRows pixels a row after a quarter turn. pIn holds at least dwRows packed rows.
void TurnRaster(const uint8_t* pIn, uint32_t dwWidth, uint32_t dwRows, uint32_t dwBitsPerPixel, int32_t lTurn,
                std::vector<uint8_t>& out);

}  // namespace plat
