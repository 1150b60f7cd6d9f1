// The tone curve and its table, the 1/1200 inch conversion and the fixed-width decimal text.
#include <gtest/gtest.h>

#include <climits>

#include "device/k773xsend.h"
#include "tests/model/k773xdev.h"

namespace {

using K773xTone = K773xDeviceTest;

// Checks the driver's arithmetic helpers against fixed results, and the brightness table once
// through the tags of an open driver. The levels cover both ends, their neighbours and the middle
// of the range. The columns of each "out" row follow this order, so the two must change together.
constexpr int kLevels[] = {0, 1, 32, 64, 128, 192, 254, 255};

// Brightness 100 adds 96 and clips: 32 gives 128, and 192 gives 255. Brightness 0 takes 96 away,
// so 128 gives 32. Levels 0 and 255 keep their values in every row, and contrast alone leaves 128
// where it is.
TEST(K773xToneCurve, CurvesOfBrightnessAndContrast) {
  struct Case {
    int32_t brightness, contrast;  // percentages
    uint8_t out[8];                // at the levels above
  } cases[] = {
      {50, 50, {0, 1, 32, 64, 128, 192, 254, 255}},   {100, 50, {0, 97, 128, 160, 224, 255, 255, 255}},
      {0, 50, {0, 0, 0, 0, 32, 96, 158, 255}},        {50, 100, {0, 0, 9, 18, 128, 238, 255, 255}},
      {50, 0, {0, 1, 46, 91, 128, 165, 254, 255}},    {78, 78, {0, 54, 74, 96, 182, 255, 255, 255}},
  };
  for (const Case& k : cases)
    for (size_t i = 0; i < std::size(kLevels); ++i)
      EXPECT_EQ(K773xDriverC::BrightnessCurve(kLevels[i], k.brightness, k.contrast), k.out[i])
          << k.brightness << "/" << k.contrast << " at " << kLevels[i];
}

TEST_F(K773xTone, TheTableTakesBrightnessAndContrastOfTheSelectedWindow) {
  // The tags run to 255 where the curve takes percentages: 200 * 100 / 255 is 78 without its
  // fraction, and the last row matches the curve for 78 and 78.
  struct Case {
    int32_t brightness, contrast;
    uint8_t out[8];
  } cases[] = {
      {128, 128, {0, 1, 32, 64, 128, 192, 254, 255}},
      {-3, 128, {0, 1, 32, 64, 128, 192, 254, 255}},  // automatic brightness: 128
      {255, 128, {0, 97, 128, 160, 224, 255, 255, 255}},
      {200, 200, {0, 54, 74, 96, 182, 255, 255, 255}},
  };
  Open();
  for (const Case& k : cases) {
    driver->Brightness.SetLong(0, k.brightness);
    driver->Contrast.SetLong(0, k.contrast);
    k773x::LUT lut;
    // Writes three tables of 256 in a row, one after the other, so the buffer must hold 768 bytes.
    driver->BuildBrightnessTable(lut.Data(), 256);
    for (int j = 0; j < 3; ++j)
      for (size_t i = 0; i < std::size(kLevels); ++i)
        EXPECT_EQ(lut.Data()[j * 256 + kLevels[i]], k.out[i]) << k.brightness << " table " << j;
  }
}

// 100 pixels at 360 dpi are 333.3 units and give 334. A result too large for 32 bits stops at
// INT32_MAX, and a resolution of 0 gives 0 instead of a division. 2000000 * 1200 exceeds 32 signed
// bits, yet the result must be exact.
TEST(K773xGeometry, PixelsInTwelveHundredthsOfAnInchRoundUp) {
  struct Case {
    int32_t pixels, resolution, out;
  } cases[] = {{100, 360, 334},         {2550, 300, 10200},       {0, 300, 0},
               {1, 1200, 1},            {1, 1199, 2},             {INT32_MAX, 1200, INT32_MAX},
               {2000000, 300, 8000000}, {INT32_MAX, 1, INT32_MAX}, {5, 0, 0}};
  for (const Case& k : cases)
    EXPECT_EQ(K773xDriverC::Inch1200FromPixels(k.pixels, k.resolution), k.out) << k.pixels << "@" << k.resolution;
}

// The width counts the places before the point: short numbers are padded with spaces, and longer
// ones lose their leading digits, so 1234 at width 2 gives 23.4.
TEST(K773xDecimal, FixedWidthTextOfTenths) {
  struct Case {
    int32_t width, tenths;
    bool percent;
    const char* text;
  } cases[] = {
      {4, 1234, false, " 123.4"}, {1, 5, true, "0.5%"},     {1, 2, true, "0.2%"}, {1, 32, true, "3.2%"},
      {2, 1234, false, "23.4"},   {3, 0, false, "  0.0"},   {1, 10, false, "1.0"}, {5, 99999, true, " 9999.9%"},
  };
  for (const Case& k : cases) {
    char buf[16];
    // Filled with a visible character, so that a missing terminator shows up in the comparison.
    std::fill(std::begin(buf), std::end(buf), 'x');
    K773xDriverC::FormatFixedDecimal(buf, k.width, k.tenths, k.percent);
    EXPECT_STREQ(buf, k.text) << k.width << " " << k.tenths;
  }
}

}  // namespace
