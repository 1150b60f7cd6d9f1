/*
 * Turns barcode settings into ink in three steps: a text value is parsed into an EmuCode, the
 * settings section is loaded into a list of codes, and the codes are drawn into a page buffer. The
 * tests follow that path and read single pixels or bytes back at the end. An EmuRaster only points
 * into the test's vector, so the vector must outlive the drawing.
 */
#include "emulator/emucodes.h"

#include <gtest/gtest.h>

#include "tests/support/settings_dir.h"

namespace {

TEST(EmuCodes, ValuesAreParsedAndMalformedOnesRefused) {
  emu::EmuCode c;
  ASSERT_TRUE(emu::ParseEmuCode("back, Code128, K773X-1, 600, 1200, 3000, 900", c));
  EXPECT_TRUE(c.bBack);
  EXPECT_EQ(c.format, "Code128");
  EXPECT_EQ(c.text, "K773X-1");
  EXPECT_EQ((std::vector<int32_t>{c.x, c.y, c.width, c.height}), (std::vector<int32_t>{600, 1200, 3000, 900}));
  EXPECT_TRUE(emu::ParseEmuCode("front,Patch,T,0,0,1,3600", c));
  // A value needs exactly seven fields, so six and eight both fail. The others fail on the side,
  // the format, text the format cannot carry, a negative origin, a zero width or a hexadecimal
  // number.
  for (const char* bad : {"", "front,Code128,TEXT,0,0,100", "side,Code128,TEXT,0,0,100,100",
                          "front,Nonsense,TEXT,0,0,100,100", "front,EAN13,ABC,0,0,100,100", "front,Code128,,0,0,100,100",
                          "front,Code128,TEXT,-1,0,100,100", "front,Code128,TEXT,0,0,0,100", "front,Patch,9,0,0,1,100",
                          "front,Code128,TEXT,0,0,100,100,7", "front,Code128,TEXT,0x10,0,100,100"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(emu::ParseEmuCode(bad, c));
  }
}

TEST(EmuCodes, TheSectionsCodesAreLoadedAndMalformedOnesLogged) {
  TempSettingsDir dir;
  // BarcodeX has no number after the name, so it is neither loaded nor reported. That leaves two
  // codes and one rejection.
  dir.Write("setscan.ini",
            "[Emulator]\nBarcode=front,Code39,ONE,0,0,2400,600\nBarcode2=back,Code39\nBarcode3=back,Patch,2,0,0,1,3600\n"
            "BarcodeX=front,Code39,NOT,0,0,2400,600\n");
  std::vector<std::string> rejected;
  auto codes = emu::LoadEmuCodes("setscan.ini", &rejected);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].text, "ONE");
  EXPECT_EQ(codes[1].format, "Patch");
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(rejected[0], "Emulator: malformed Barcode2 value ignored: back,Code39");
  // Only the side asked for is drawn; white is 0 on a 1-bit page.
  std::vector<uint8_t> page(size_t(75) * 300, 0);
  emu::EmuRaster r{page.data(), 75, 600, 300, 1, 300, 300, true};
  emu::DrawEmuCodes(codes, true, r);
  EXPECT_NE(page[0], 0);
  std::vector<uint8_t> front(size_t(75) * 300, 0);
  emu::EmuRaster f{front.data(), 75, 600, 300, 1, 300, 300, true};
  // Asking for the front with a back code must leave the buffer untouched.
  emu::DrawEmuCodes({codes[1]}, false, f);
  EXPECT_EQ(front, std::vector<uint8_t>(size_t(75) * 300, 0));
}

TEST(EmuCodes, CodesArePrintedOnAWhiteLabelOverTheBackground) {
  // A page all black, 2 by 1 inch at 300 dpi; the box 1 by 0.5 inch from (0.5, 0.25) inch.
  for (const char* value : {"front,Code128,K773X-1,600,300,1200,600", "front,Patch,3,600,300,1,600"}) {
    for (int32_t bits : {1, 8}) {
      SCOPED_TRACE(testing::Message() << value << ", " << bits << " bits");
      emu::EmuCode c;
      ASSERT_TRUE(emu::ParseEmuCode(value, c));
      const uint32_t stride = bits == 1 ? 75 : 600;
      // Starting from all black means that white found later was painted by the drawing.
      std::vector<uint8_t> page(size_t(stride) * 300, 0xFF);
      emu::EmuRaster r{page.data(), stride, 600, 300, bits, 300, 300, true};
      emu::DrawEmuCode(c, r);
      auto black = [&](int x, int y) {
        const uint8_t* row = page.data() + size_t(y) * stride;
        // The leftmost pixel is the top bit: x = 150 is byte 18, shifted right by 1.
        return bits == 1 ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 : row[x] != 0;
      };
      // The box starts at 600 / 1200 * 300 = 150 across and 75 down, so these two pixels lie just
      // outside it.
      EXPECT_FALSE(black(149, 110)) << "white before the code";
      EXPECT_FALSE(black(150, 74)) << "white above the code";
      int white = 0, bars = 0;
      for (int x = 150; x < 450; ++x) (black(x, 110) ? bars : white) += 1;
      EXPECT_GT(bars, 20);
      EXPECT_GT(white, 20) << "white between the bars";
      EXPECT_TRUE(black(10, 10)) << "the background away from the label";
    }
  }
}

}  // namespace
