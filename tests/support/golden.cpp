#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/testkit.h"

void ExpectLikeGolden(const std::string& file, const std::string& goldenPath) {
  plat::Picture got, want;
  ASSERT_TRUE(plat::ReadPng(file, &got)) << file;
  if (std::getenv("QOX_WRITE_GOLDEN")) {
    ASSERT_TRUE(plat::WritePng(got, goldenPath));
    return;
  }
  ASSERT_TRUE(plat::ReadPng(goldenPath, &want)) << goldenPath;
  ASSERT_EQ(got.width, want.width) << goldenPath;
  ASSERT_EQ(got.height, want.height) << goldenPath;
  int off = 0;
  for (size_t i = 0; i < got.px.size(); ++i)
    for (int s = 0; s < 24; s += 8)
      if (std::abs(static_cast<int>((got.px[i] >> s) & 0xFF) - static_cast<int>((want.px[i] >> s) & 0xFF)) > 64) {
        ++off;
        break;
      }
  EXPECT_LE(off, static_cast<int>(got.px.size()) / 50) << goldenPath << ": " << off << " pixels differ";
}
