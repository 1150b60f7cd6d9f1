// The separator-sheet patterns the patch-code reader knows, in the standard patch layout: four
// bars, two wide and two narrow, with a narrow space between each two; wide bars 0.20 inch,
// narrow bars and spaces 0.08 inch, each within 0.01 inch as printed, so that a symbol is about
// 0.8 inch across its bars; the bars are at least 2 inches long. Sizes in 1/1200 inch. The reader
// reports the codes of the first three rows; the emulator draws any of them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qoxip {

struct PatchPatternC {
  const char* lpszCode;           // what the reader reports, "2", "3", "T"; or the sheet's name
  std::array<bool, 4> bWide;      // bar by bar, left to right
  uint32_t dwReportBit;           // the reader's Codes bit, 0: drawn but never reported
};

inline constexpr int32_t kPatchNarrow = 96;      // 0.08 inch: narrow bars and the spaces
inline constexpr int32_t kPatchWide = 240;       // 0.2 inch
inline constexpr int32_t kPatchTolerance = 12;   // 0.01 inch either way, as printed
inline constexpr int32_t kPatchMinHeight = 600;  // the reader needs half an inch of them

inline constexpr PatchPatternC kPatchPatterns[] = {
    {"2", {true, false, false, true}, 0x1},
    {"3", {true, false, true, false}, 0x2},
    {"T", {false, true, false, true}, 0x4},
    {"1", {true, true, false, false}, 0},
    {"4", {false, true, true, false}, 0},
    {"6", {false, false, true, true}, 0},
};

inline const PatchPatternC* FindPatchPattern(std::string_view code) {
  for (const PatchPatternC& p : kPatchPatterns)
    if (code == p.lpszCode) return &p;
  return nullptr;
}

// The width of a pattern's bars and spaces, in 1/1200 inch.
constexpr int32_t PatchPatternWidth(const PatchPatternC& p) {
  int32_t w = 3 * kPatchNarrow;
  for (bool wide : p.bWide) w += wide ? kPatchWide : kPatchNarrow;
  return w;
}

}  // namespace qoxip
