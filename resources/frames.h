// The four frames of the about dialog's animation: 130 by 79 pixels (10428 bytes of pixels,
// 11492 in all). A sheet feeds down through a slot, one step a frame, and a row of dots counts
// the steps.
#pragma once

#include "resources/dib.h"

namespace qoxres {

inline constexpr int kFrameCount = 4;
using FrameC = DibC<130, 79>;
static_assert(FrameC::kPixels == 10428 && FrameC::kBytes == 11492);

constexpr FrameC MakeFrame(int step) {
  FrameC f;
  f.Box(0, 0, 129, 78, kWhite, kNavy);
  f.Box(1, 1, 128, 77, kWhite, kNavy);
  f.Box(20, 30, 109, 44, kSky, kNavy);  // the slot
  const int top = 6 + step * 9;
  f.Box(45, top, 84, top + 30, kSilver, kBlack);  // the sheet, fed one step a frame
  for (int y = top + 6; y < top + 26; y += 5) f.Fill(50, y, 79, y, kBlack);  // its lines of text
  for (int i = 0; i <= step; ++i) f.Fill(47 + i * 10, 62, 53 + i * 10, 68, kNavy);
  return f;
}

inline constexpr FrameC kFrames[kFrameCount] = {MakeFrame(0), MakeFrame(1), MakeFrame(2), MakeFrame(3)};

}  // namespace qoxres
