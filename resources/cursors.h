// The pointing-hand cursor of the web links: 32 by 32, monochrome, its hot spot at the tip of the
// raised index finger. 'X' is black, 'o' white, '.' transparent.
#pragma once

#include <array>
#include <cstdint>

namespace qoxres {

inline constexpr int kHandSize = 32;
inline constexpr int kHandHotX = 13, kHandHotY = 7;

// clang-format off
inline constexpr const char* kHandRows[kHandSize] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".............XX.................",
    "............XooX................",
    "...........XooooX...............",
    "...........XooooX...............",
    "...........XooooX...............",
    "...........XooooXXX.............",
    "...........XoooooooXXX..........",
    "...........XooooXooXooXXX.......",
    "...........XooooXooXooXooX......",
    "...........XooooXooXooXooX......",
    "........XXXXooooXooXooXooX......",
    ".......XooooooooXooXooXooX......",
    ".......XoooooooooooooooooX......",
    ".......XoooooooooooooooooX......",
    ".......XoooooooooooooooooX......",
    ".......XoooooooooooooooooX......",
    "........XXoooooooooooooooX......",
    ".........XoooooooooooooooX......",
    ".........XoooooooooooooooX......",
    ".........XoooooooooooooooX......",
    ".........XoooooooooooooooX......",
    "..........XoooooooooooooX.......",
    "..........XoooooooooooooX.......",
    "...........XXXXXXXXXXXXX........",
    "................................",
    "................................",
};
// clang-format on

// One plane of the cursor, rows of 4 bytes, the leftmost pixel in the top bit: the AND plane
// (1: transparent) or the XOR plane (1: white where the AND plane is 0).
constexpr std::array<uint8_t, kHandSize * kHandSize / 8> HandPlane(bool bAnd) {
  std::array<uint8_t, kHandSize * kHandSize / 8> plane{};
  for (int y = 0; y < kHandSize; ++y)
    for (int x = 0; x < kHandSize; ++x) {
      const char c = kHandRows[y][x];
      if (bAnd ? c == '.' : c == 'o') plane[y * 4 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  return plane;
}

inline constexpr auto kHandAnd = HandPlane(true);
inline constexpr auto kHandXor = HandPlane(false);

}  // namespace qoxres
