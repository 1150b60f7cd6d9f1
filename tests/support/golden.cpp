#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

void ExpectGoldenPicture(const plat::Picture& got, const std::string& golden) {
  if (std::getenv("QOX_WRITE_GOLDEN")) {
    ASSERT_TRUE(plat::WritePng(got, golden)) << golden;
    return;
  }
  plat::Picture want;
  ASSERT_TRUE(plat::ReadPng(golden, &want)) << golden;
  ASSERT_EQ(got.width, want.width) << golden;
  ASSERT_EQ(got.height, want.height) << golden;
  int off = 0;
  for (size_t i = 0; i < got.px.size(); ++i)
    for (int s = 0; s < 24; s += 8)
      if (std::abs(static_cast<int>((got.px[i] >> s) & 0xFF) - static_cast<int>((want.px[i] >> s) & 0xFF)) > 64) {
        ++off;
        break;
      }
  EXPECT_LE(off, static_cast<int>(got.px.size()) / 50) << golden << ": " << off << " pixels differ";
}

void ExpectGoldenPicture(const std::string& file, const std::string& golden) {
  plat::Picture got;
  ASSERT_TRUE(plat::ReadPng(file, &got)) << file;
  ExpectGoldenPicture(got, golden);
}
