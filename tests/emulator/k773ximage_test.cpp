// The emulated scanner's image data: the test page and its stamp, READ of a side block by block
// with the end reported as a short read, the pixel size, the sheet faults and the cover.
#include <gtest/gtest.h>

#include <vector>

#include "emulator/emubus.h"
#include "emulator/emupage.h"
#include "emulator/k773xemu.h"
#include "tests/emulator/emutest.h"
#include "tests/support/settings_dir.h"

namespace {

using emu::EmuBusC;
using emu::EmuConfig;

// The 16 cells of a stamp row as bits (cell 0 the most significant), from 8-bit ink.
uint32_t StampBits(const emu::EmuSideSpec& s, int32_t row) {
  const int32_t pixels = emu::EmuSidePixels(s);
  uint32_t v = 0;
  // Samples the middle of each cell, (2c + 1) / 32 of the row. On a row of 2550 pixels, cell 0 is
  // read at x = 79 and cell 15 at x = 2470.
  for (int32_t c = 0; c < 16; ++c) v = v << 1 | (emu::EmuTestInk(s, (2 * c + 1) * pixels / 32, row) >= 128);
  return v;
}

TEST(EmuTestPage, TheStampTellsSheetSideAndResolution) {
  struct Case {
    int32_t sheet;
    bool back;
    int32_t dpi;
  };
  for (Case c : {Case{1, false, 300}, Case{5, true, 200}, Case{1234, false, 400}, Case{7, true, 50}}) {
    emu::EmuSideSpec s;
    s.sheet = c.sheet, s.back = c.back, s.xres = s.yres = c.dpi, s.width = 10200, s.length = 13200;
    // The stamp is two bands of this height, the sheet number above and the resolution below,
    // whose top bit marks the back. At 300 dpi the bands are rows 0 to 29 and 30 to 59; at 50 dpi
    // the height would be 5 and is raised to 8. Testing the first and last row of each band pins
    // down its edges.
    const int32_t h = std::max(8, c.dpi / 10);
    EXPECT_EQ(StampBits(s, 0), static_cast<uint32_t>(c.sheet));
    EXPECT_EQ(StampBits(s, h - 1), static_cast<uint32_t>(c.sheet));
    EXPECT_EQ(StampBits(s, h), (c.back ? 0x8000u : 0u) | static_cast<uint32_t>(c.dpi));
    EXPECT_EQ(StampBits(s, 2 * h - 1), (c.back ? 0x8000u : 0u) | static_cast<uint32_t>(c.dpi));
  }
}

TEST(EmuTestPage, TheBodyDiffersBySheetAndSideAndIsWhiteOutsideTheSheet) {
  emu::EmuSideSpec a;
  a.width = 10200, a.length = 13200;
  // Both copies are taken before the sheet is shortened, and each then differs from a in a single
  // field.
  emu::EmuSideSpec b = a, c = a;
  b.sheet = 2;
  c.back = true;
  EXPECT_NE(emu::EmuTestInk(a, 500, 500), emu::EmuTestInk(b, 500, 500));
  EXPECT_NE(emu::EmuTestInk(a, 500, 500), emu::EmuTestInk(c, 500, 500));
  a.sheetLength = 6000;  // half a page: the rows below it are white
  EXPECT_EQ(emu::EmuTestInk(a, 500, 2000), 0);
}

TEST(EmuTestPage, TheImageIsTheInkOfEveryPixel) {
  emu::EmuSideSpec s;
  // Unequal resolutions and an offset origin catch swapped axes. The window is 200 pixels by 375
  // rows and ends at 600 + 2400 = 3000, well past the sheet's edge at 2000.
  s.sheet = 3, s.xres = 100, s.yres = 150, s.x = 600, s.y = 900, s.width = 2400, s.length = 3000;
  s.sheetWidth = 2000;  // the window runs past the sheet's side
  const std::vector<uint8_t> image = emu::EmuTestImage(s, {2, 8, false}, emu::EmuSideRows(s));
  const int32_t pixels = emu::EmuSidePixels(s), rows = emu::EmuSideRows(s);
  ASSERT_EQ(image.size(), static_cast<size_t>(pixels * rows));
  for (int32_t y = 0; y < rows; ++y)
    for (int32_t x = 0; x < pixels; ++x) ASSERT_EQ(image[y * pixels + x], emu::EmuTestInk(s, x, y)) << x << "," << y;
}

TEST(EmuTestPage, RowsArePackedAsTheWindowAsks) {
  // At one bit, ink of 128 or more is black: the first eight give 10100110, or 0xA6, and the ninth
  // starts a new byte. Inverting also flips the padding, hence 0x7F. At four bits the upper half
  // of each value is kept, so 200 and 16 pack to 0xC1, and the odd last pixel takes the high half
  // of its byte.
  const uint8_t ink[] = {255, 0, 200, 16, 0, 255, 255, 0, 130};
  struct Case {
    emu::EmuFormat f;
    std::vector<uint8_t> row;
  };
  for (const Case& c : {Case{{0, 1, false}, {0xA6, 0x80}}, Case{{0, 1, true}, {0x59, 0x7F}},
                        Case{{2, 4, false}, {0xF0, 0xC1, 0x0F, 0xF0, 0x80}},
                        Case{{2, 8, false}, {255, 0, 200, 16, 0, 255, 255, 0, 130}}}) {
    std::vector<uint8_t> out(emu::EmuRowBytes(9, c.f));
    emu::EmuPackRow(ink, 9, c.f, out.data());
    EXPECT_EQ(out, c.row);
  }
  // Composition 5 has three samples to a pixel: 9 * 3 = 27 bytes.
  EXPECT_EQ(emu::EmuRowBytes(9, {5, 8, false}), 27u);
}

// A scanner with its front window set (Letter at the resolution, composition and depth given)
// and a sheet scanned.
class K773xImage : public ::testing::Test {
 protected:
  // The order matters: the window is defined, a sheet is fed, and then the scan is started. Each
  // call builds a new bus from config, so changes to config have to come first and nothing is left
  // over from an earlier scan.
  void Scan(int dpi, uint8_t composition, uint8_t bits, uint32_t lengthInch1200 = 13200) {
    bus = std::make_unique<EmuBusC>(config);
    std::vector<uint8_t> w(72, 0);
    // SET WINDOW data is an 8-byte header, whose last byte gives the descriptor length of 64,
    // followed by the descriptor at d. Together they make the 72 bytes named in the command.
    w[7] = 64;
    uint8_t* d = w.data() + 8;
    emu::EmuPutBig(d + 2, 2, dpi), emu::EmuPutBig(d + 4, 2, dpi);
    emu::EmuPutBig(d + 14, 4, 10200), emu::EmuPutBig(d + 18, 4, lengthInch1200);
    d[25] = composition, d[26] = bits;
    ExpectGood(Send(*bus, {0x24, 0, 0, 0, 0, 0, 0, 0, 72, 0}, w));
    ExpectGood(Send(*bus, {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}));
    // SCAN carries a list of window numbers, here the single window 0.
    ExpectGood(Send(*bus, {0x1B, 0, 0, 0, 1, 0}, {0}));
  }
  EmuExchange Read(uint32_t length = 65528, uint8_t qualifier = 0) {
    // The transfer length is 24 bits wide, highest byte first, in bytes 6 to 8.
    return Send(*bus, {0x28, 0, 0, 0, 0, qualifier, uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length), 0},
                {}, length);
  }
  // Reads the front side to its end; the sense of the last READ.
  std::vector<uint8_t> ReadSide(EmuExchange* pLast = nullptr) {
    std::vector<uint8_t> all;
    for (;;) {
      EmuExchange x = Read();
      // The last block brings data together with a check condition, so the data must be added
      // before the status is looked at.
      all.insert(all.end(), x.data.begin(), x.data.end());
      if (x.reply.status != emu::kStatusGood) {
        if (pLast) *pLast = x;
        return all;
      }
    }
  }
  // Bytes 3 to 6 of the sense hold the number of bytes by which the read fell short.
  uint32_t Information(const EmuExchange& x) { return emu::EmuGetBig(x.reply.sense + 3, 4); }

  // Read by Scan when it builds the bus; a later change does not reach a bus already running.
  EmuConfig config;
  std::unique_ptr<EmuBusC> bus;
};

TEST_F(K773xImage, ASideIsTheTestPageAndEndsWithAShortRead) {
  Scan(300, 0, 1);
  EmuExchange last;
  std::vector<uint8_t> side = ReadSide(&last);
  const emu::K773xEmuC& s = *bus->Scanner();
  EXPECT_EQ(side, s.SideImage(1, emu::EmuSheet(), false));
  EXPECT_EQ(side.size(), 319u * 3300);  // 2550 pixels, byte-padded
  // The end of a side is no error: the status is check condition, but the key is 0 and only ILI is
  // set.
  EXPECT_EQ(last.reply.SenseKey(), 0);
  EXPECT_TRUE(last.reply.sense[2] & 0x20) << "ILI";
  // The side has 1052700 bytes: sixteen full blocks and 4252 more, so the last read reports 61276
  // missing.
  EXPECT_EQ(Information(last), 65528u - side.size() % 65528);
  // After the end, nothing more: the whole block is missing.
  EmuExchange after = Read();
  EXPECT_TRUE(after.data.empty());
  EXPECT_EQ(Information(after), 65528u);
}

TEST_F(K773xImage, AnImageFileSheetIsReadPixelForPixelAtItsResolution) {
  TempSettingsDir dir;
  dir.Write("setscan.ini", std::string("[Emulator]\nSheet1=front=") + QOX_PAGES_DIR + "/code128-0.png\n");
  config = emu::LoadEmuConfig();
  const auto file = config.scanner.sheetList.at(0).images[0];
  ASSERT_TRUE(file);
  for (uint8_t bits : {1, 8}) {
    SCOPED_TRACE(int(bits));
    Scan(300, bits == 1 ? 0 : 2, bits);  // a Letter window over the 3 by 2 inch sheet
    const std::vector<uint8_t> side = ReadSide();
    const size_t stride = bits == 1 ? 319 : 2550;
    ASSERT_EQ(side.size(), stride * 3300);
    size_t black = 0;
    for (int32_t y = 0; y < 3300; ++y)
      for (int32_t x = 0; x < 2550; ++x) {
        // The file is 900 by 600 pixels at 300 dpi, the same as the scan, so pixels match one to
        // one; the rest of the window is white.
        const uint8_t ink = x < 900 && y < 600 ? file->ink[size_t(y) * 900 + size_t(x)] : 0;
        const uint8_t* row = side.data() + stride * size_t(y);
        // One-bit pixels are widened to 0 or 255 so that both depths compare with the same ink.
        const uint8_t got = bits == 8 ? row[x] : ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255;
        ASSERT_EQ(got, ink) << x << "," << y;
        black += got != 0;
      }
    EXPECT_GT(black, 10000u) << "the symbol's bars";
  }
}

TEST_F(K773xImage, ASideEndingAtABlockBoundaryReportsItsEndWithTheNextRead) {
  Scan(200, 2, 8, 1200);  // one inch of grey: 200 rows of 1700 bytes, five blocks of 40 rows
  const uint32_t block = 1700 * 40;
  // All five blocks are filled completely and report good status, so nothing yet tells the reader
  // that the side is over. The sixth read returns no data and reports the whole block missing.
  for (int i = 0; i < 5; ++i) ExpectGood(Read(block));
  EmuExchange end = Read(block);
  EXPECT_TRUE(end.data.empty());
  EXPECT_EQ(Information(end), block);
}

TEST_F(K773xImage, PixelSizeIsReportedOnlyWithSizeDetection) {
  Scan(300, 0, 1);
  // Data type 0x80 in byte 2 asks for the pixel size instead of the image. The window's width
  // comes first; the detected width and length, at bytes 8 and 12, stay zero until detection is
  // switched on.
  EmuExchange x = Send(*bus, {0x28, 0, 0x80, 0, 0, 0, 0, 0, 16, 0}, {}, 16);
  ExpectGood(x);
  EXPECT_EQ(emu::EmuGetBig(&x.data[0], 4), 2550u);
  EXPECT_EQ(emu::EmuGetBig(&x.data[8], 4), 0u);
  EXPECT_EQ(emu::EmuGetBig(&x.data[12], 4), 0u);
  // Page 0x3C with AWD and ALD.
  ExpectGood(Send(*bus, {0x15, 0x10, 0, 0, 12, 0}, {0, 0, 0, 0, 0x3C, 6, 0x80, 0x80, 0, 0, 0, 0}));
  // The mode page was sent after the scan and still changes the answer for the sheet already
  // loaded.
  x = Send(*bus, {0x28, 0, 0x80, 0, 0, 0, 0, 0, 16, 0}, {}, 16);
  EXPECT_EQ(emu::EmuGetBig(&x.data[8], 4), 2550u);
  EXPECT_EQ(emu::EmuGetBig(&x.data[12], 4), 3300u);
}

TEST_F(K773xImage, SheetFaultsStrikeAtTheSecondImageRead) {
  emu::EmuSheet jam, error;
  jam.jam = true;
  error.readErrors = 2;
  for (const emu::EmuSheet& sheet : {jam, error}) {
    config.scanner.sheetList = {sheet};
    Scan(300, 0, 1);
    // The fault must not show in the first block, so that a reader meets it with part of the side
    // already received.
    ExpectGood(Read());
    if (sheet.jam) {
      ExpectSense(Read(), {3, 0x80, 0x01});
      EXPECT_FALSE(bus->Scanner()->LoadedSheet()) << "a jammed sheet leaves the path";
      continue;
    }
    // readErrors = 2 fails two reads, and the third succeeds. The failed reads do not move the
    // position, so it continues at byte 65528, right after the first block.
    ExpectSense(Read(), {3, 0x80, 0x13});
    ExpectSense(Read(), {3, 0x80, 0x13});
    EmuExchange next = Read();
    ExpectGood(next);
    const std::vector<uint8_t> image = bus->Scanner()->SideImage(1, sheet, false);
    EXPECT_TRUE(std::equal(next.data.begin(), next.data.end(), image.begin() + 65528)) << "nothing was skipped";
  }
}

TEST_F(K773xImage, DoubleFeedAndSkewAreFoundByTheDetectionPage) {
  struct Case {
    bool doubleFeed;
    uint8_t mode;
    uint8_t code;
  };
  for (Case c : {Case{true, 0x80, 0x55}, Case{false, 0xA0, 0x57}}) {
    emu::EmuSheet sheet;
    sheet.doubleFeed = c.doubleFeed;
    sheet.skew = !c.doubleFeed;
    config.scanner.sheetList = {sheet};
    bus = std::make_unique<EmuBusC>(config);
    ExpectGood(Send(*bus, {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}));  // detection off
    // A new bus puts the same sheet back at the front of the hopper, this time with detection
    // enabled before the feed.
    bus = std::make_unique<EmuBusC>(config);
    ExpectGood(Send(*bus, {0x15, 0x10, 0, 0, 12, 0}, {0, 0, 0, 0, 0x38, 6, c.mode, 0, 0, 0, 0, 0}));
    // This is also the sense a jam gives, so the cause has to be read from the hardware status:
    // 0x55 for a double feed, 0x57 for skew.
    ExpectSense(Send(*bus, {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}), {3, 0x80, 0x01});
    EXPECT_EQ(Send(*bus, {0xC2, 0, 0, 0, 0, 0, 0, 0, 8, 0}, {}, 8).data[7], c.code);
  }
}

TEST_F(K773xImage, AnOpenCoverStopsReadinessAndFeed) {
  config.scanner.coverOpen = true;
  bus = std::make_unique<EmuBusC>(config);
  ExpectSense(Send(*bus, {0, 0, 0, 0, 0, 0}), {2, 0x80, 0x01});
  ExpectSense(Send(*bus, {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}), {2, 0x80, 0x01});
  // Closes the cover on the running scanner; config was only read when the bus was built.
  bus->Scanner()->SetCoverOpen(false);
  ExpectGood(Send(*bus, {0, 0, 0, 0, 0, 0}));
}

TEST(K773xEmuLog, TheLogKeepsItsNewestEntries) {
  EmuConfig config;
  config.logLimit = 3;
  EmuBusC bus(config);
  // The counter in byte 4 labels each command. Five are sent and the limit is 3, so 2, 3 and 4
  // remain, oldest first.
  for (uint8_t i = 0; i < 5; ++i) Send(bus, {0x00, 0, 0, 0, i, 0});
  std::vector<emu::EmuLogEntry> log = bus.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log.front().cdb[4], 2);
  EXPECT_EQ(log.back().cdb[4], 4);
}

TEST(EmuSheetFlags, SizeAndFaultFlagsParse) {
  emu::EmuSheet s;
  // Sizes are given in inches and kept in 1/1200 inch: 8.5 becomes 10200 and 14 becomes 16800.
  ASSERT_TRUE(emu::ParseEmuSheet("size=8.5x14 doublefeed skew jam readerror=11", s));
  EXPECT_EQ(s.width, 10200);
  EXPECT_EQ(s.length, 16800);
  EXPECT_TRUE(s.doubleFeed && s.skew && s.jam);
  EXPECT_EQ(s.readErrors, 11);
  // Without a number the flag means one error. The sheet still held 11, so the 1 was really
  // written.
  ASSERT_TRUE(emu::ParseEmuSheet("readerror", s));
  EXPECT_EQ(s.readErrors, 1);
  // A size needs both a width and a length, and neither may be zero.
  for (const char* bad : {"size=8.5", "size=x11", "size=8.5x0", "readerror=-1", "size=1.23456x2"})
    EXPECT_FALSE(emu::ParseEmuSheet(bad, s)) << bad;
}

}  // namespace
