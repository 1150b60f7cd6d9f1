// Turned pages of the emulated K7739D through the exported entry point: the scan and data
// orientations ask the filter thread for a turn, and each page arrives as a turn of the
// generator's image, its width and length exchanged for a quarter turn. Black and white comes
// from the scanner as Group 4 unless image processing needs raster, and reaches the host as
// raster or Group 4 as the compression tag asks.
#include <string>
#include <vector>

#include "platform/ccittg4.h"
#include "tests/e2e/k773xfilthost.h"
#include "tests/e2e/kitids.h"

namespace {

namespace kit = e2e::kit;
constexpr uint16_t kTagImageWidth = 256, kTagImageLength = 257, kTagBitsPerSample = 258, kTagCompression = 259;
constexpr int32_t kRaster = 1, kGroup4 = 4;
constexpr uint16_t kTagBarType = 1692, kTagScanOrientation = 275, kTagDataOrientation = 276;

// A raster of 1 or 8 bits a pixel, rows padded to whole bytes (1-bit: high bit first).
struct RasterC {
  int32_t w = 0, h = 0, bits = 1;
  std::vector<uint8_t> bytes;
  size_t Stride() const { return (static_cast<size_t>(w) * static_cast<size_t>(bits) + 7) / 8; }
  int Get(int32_t x, int32_t y) const {
    const uint8_t* row = bytes.data() + Stride() * static_cast<size_t>(y);
    return bits == 8 ? row[x] : (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  void Set(int32_t x, int32_t y, int v) {
    uint8_t* row = bytes.data() + Stride() * static_cast<size_t>(y);
    if (bits == 8)
      row[x] = static_cast<uint8_t>(v);
    else if (v != 0)
      row[x >> 3] = static_cast<uint8_t>(row[x >> 3] | (0x80 >> (x & 7)));
  }
};

// The turn that orientation tag 274 asks for, pixel by pixel: 2 a quarter turn counter-clockwise,
// 3 a half turn, 4 a quarter turn clockwise.
RasterC Turned(const RasterC& in, int turn) {
  RasterC out;
  out.bits = in.bits;
  const bool quarter = turn == 2 || turn == 4;
  out.w = quarter ? in.h : in.w;
  out.h = quarter ? in.w : in.h;
  out.bytes.assign(out.Stride() * static_cast<size_t>(out.h), 0);
  for (int32_t y = 0; y < in.h; ++y)
    for (int32_t x = 0; x < in.w; ++x) {
      const int v = in.Get(x, y);
      if (turn == 2) out.Set(y, in.w - 1 - x, v);
      if (turn == 3) out.Set(in.w - 1 - x, in.h - 1 - y, v);
      if (turn == 4) out.Set(in.h - 1 - y, x, v);
    }
  return out;
}

class K773xTurnScan : public e2e::K773xFilterScan {
 protected:
  // Barcodes granted: a black-and-white page with codes selected comes from the scanner as raster
  // and passes the turn and the image processing.
  void Configure() override { hooks->pfnSetModelProperty(13200, 1, nullptr); }
};

TEST_F(K773xTurnScan, TurnedPagesArriveAsATurnOfTheGeneratorsImage) {
  struct Case {
    int32_t bits;
    int32_t scan, data;  // ScanOrientation, DataOrientation
    int turn;
    bool codes;  // Code 128 selected: the image processing runs after the turn
    int32_t compression;  // asked of the host's page (0: left as it is, raster)
  };
  for (Case c : {Case{8, 3, 1, 3, false, 0}, Case{8, 1, 2, 2, false, 0}, Case{8, 3, 2, 4, false, 0},
                 Case{1, 1, 2, 2, true, 0}, Case{1, 3, 1, 3, true, 0}, Case{1, 3, 2, 4, true, 0},
                 // Group 4 from the scanner, turned into raster or Group 4.
                 Case{1, 3, 2, 4, false, kRaster}, Case{1, 3, 2, 4, false, kGroup4}, Case{1, 3, 1, 3, false, kGroup4},
                 Case{1, 1, 2, 2, false, kRaster}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, orientations " << c.scan << " and " << c.data
                                    << ", compression " << c.compression);
    hooks->pfnResetEmulator();
    Start("Sheets=2\n");
    ASSERT_EQ(SetLong(kTagBitsPerSample, c.bits), 0);
    ASSERT_EQ(SetLong(kTagScanOrientation, c.scan), 0);
    ASSERT_EQ(SetLong(kTagDataOrientation, c.data), 0);
    // A small window in the data's orientation; a quarter turn's 450-pixel rows end inside a byte.
    ASSERT_EQ(SetLong(kTagImageWidth, 603), 0);
    ASSERT_EQ(SetLong(kTagImageLength, 450), 0);
    if (c.codes) {
      ASSERT_EQ(SetLong(kTagBarType, 15), 0);
    }
    if (c.compression != 0) {
      ASSERT_EQ(SetLong(kTagCompression, c.compression), 0);
    }
    for (int sheet = 1; sheet <= 2; ++sheet) {
      SCOPED_TRACE(sheet);
      const PageC p = ReadPage();

      ASSERT_EQ(p.start, 0);
      EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
      const emu::EmuSideSpec side = Side(sheet, false);
      RasterC scanned{emu::EmuSidePixels(side), 0, c.bits, Scanner().RawSideImage(sheet, emu::EmuSheet(), false)};
      ASSERT_GT(scanned.w, 0);
      scanned.h = static_cast<int32_t>(scanned.bytes.size() / scanned.Stride());
      if (c.bits == 1 && !c.codes) {
        EXPECT_LT(Generated(sheet, false).size(), scanned.bytes.size() / 4) << "the scanner sent a code";
      }
      const RasterC want = Turned(scanned, c.turn);
      EXPECT_EQ(p.lWidth, want.w);
      EXPECT_EQ(p.lLength, want.h);
      EXPECT_EQ(p.lCompression, c.compression == kGroup4 ? kGroup4 : kRaster);
      std::vector<uint8_t> rows = p.bytes;
      if (c.compression == kGroup4) {
        rows.clear();
        EXPECT_EQ(plat::G4Decode(p.bytes, static_cast<uint32_t>(want.w), 0, rows), want.h);
      }
      EXPECT_TRUE(rows == want.bytes) << rows.size() << " bytes, " << want.bytes.size() << " wanted";
    }
    EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4401));
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

// The size the tags promise before a scan is the page that arrives, whatever the host read in
// between (as zena-scan's -A reads every tag): a turned grey Letter page, its turned width on its
// step, holds every row the scanner sent.
TEST_F(K773xTurnScan, TheSizeTheTagsReadIsThePageThatArrives) {
  Start("Sheets=1\n");
  ASSERT_EQ(SetLong(kTagBitsPerSample, 8), 0);
  ASSERT_EQ(SetLong(kTagDataOrientation, 2), 0);
  const int32_t width = Long(kTagImageWidth), length = Long(kTagImageLength);
  EXPECT_EQ(width, 2196) << "11 inches at 200 dpi, a step less past the widest 10 whole inches";
  EXPECT_EQ(length, 1700);
  for (uint16_t id : {kit::kDefaultPageSize, kit::kPageSize}) {
    EXPECT_GT(Word(QOX_DRV_CHOICE_COUNT, id), 1);
    EXPECT_FALSE(Ascii(id).empty());
  }
  EXPECT_EQ(Long(kTagImageWidth), width);
  EXPECT_EQ(Long(kTagImageLength), length);
  const PageC p = ReadPage();
  ASSERT_EQ(p.start, 0);
  EXPECT_EQ(p.lWidth, width);
  EXPECT_EQ(p.lLength, length);
  RasterC scanned{emu::EmuSidePixels(Side(1, false)), 0, 8, Scanner().RawSideImage(1, emu::EmuSheet(), false)};
  scanned.h = static_cast<int32_t>(scanned.bytes.size() / scanned.Stride());
  const RasterC want = Turned(scanned, 2);
  EXPECT_EQ(want.w, width) << "the rows the scanner sent";
  EXPECT_TRUE(p.bytes == want.bytes) << p.bytes.size() << " bytes, " << want.bytes.size() << " wanted";
}

}  // namespace
