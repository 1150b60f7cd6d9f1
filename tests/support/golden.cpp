/*
 * Compares pictures pixel by pixel and gives a mismatch as text, the empty text meaning a match.
 * The file form reads a PNG and hands it to the picture form, which either writes the golden file
 * or reads it and expects an empty difference.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

std::string GoldenDifference(const plat::Picture& got, const plat::Picture& want) {
  if (got.width != want.width || got.height != want.height)
    return "the size is " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", not " +
           std::to_string(want.width) + "x" + std::to_string(want.height);
  int near = 0, far = 0, worst = 0;
  // The box starts inside out, so the first differing pixel sets its four edges.
  int left = got.width, top = got.height, right = -1, bottom = -1;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) {
      size_t i = static_cast<size_t>(y) * static_cast<size_t>(got.width) + static_cast<size_t>(x);
      int diff = 0;
      // Shifts 0, 8 and 16 compare three channels and leave out the top byte. The worst channel
      // decides: differences of 2, 9 and 0 give 9, which is over 8 and so far.
      for (int s = 0; s < 24; s += 8)
        diff = std::max(diff, std::abs(static_cast<int>((got.px[i] >> s) & 0xFF) - static_cast<int>((want.px[i] >> s) & 0xFF)));
      if (diff == 0) continue;
      ++(diff <= kGoldenNearLevels ? near : far);
      worst = std::max(worst, diff);
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  // One far pixel is enough to fail; 16 near ones pass and 17 do not.
  if (far == 0 && near <= kGoldenNearPixels) return "";
  return std::to_string(far + near) + " pixels differ (by up to " + std::to_string(worst) + " levels) in the box (" +
         std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) + "," + std::to_string(bottom) +
         ")";
}

void ExpectLikeGolden(const plat::Picture& got, const std::string& goldenPath) {
  // Only the variable's presence counts, so even an empty value or "0" overwrites the golden file.
  if (std::getenv("QOX_WRITE_GOLDEN")) {
    ASSERT_TRUE(plat::WritePng(got, goldenPath)) << goldenPath;
    return;
  }
  plat::Picture want;
  ASSERT_TRUE(plat::ReadPng(goldenPath, &want)) << goldenPath;
  std::string why = GoldenDifference(got, want);
  EXPECT_EQ(why, "") << goldenPath;
}

void ExpectFileLikeGolden(const std::string& picturePath, const std::string& goldenPath) {
  plat::Picture got;
  ASSERT_TRUE(plat::ReadPng(picturePath, &got)) << picturePath;
  ExpectLikeGolden(got, goldenPath);
}
