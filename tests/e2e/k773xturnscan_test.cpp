// Turned pages of the emulated K7739D through the exported entry point: the scan and data
// orientations ask the filter thread for a turn, and each page arrives as a turn of the
// generator's image, its width and length exchanged for a quarter turn.
#include <string>
#include <vector>

#include "tests/e2e/k773xfilthost.h"

namespace {

constexpr uint16_t kTagImageWidth = 256, kTagImageLength = 257, kTagBitsPerSample = 258;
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
  };
  for (Case c : {Case{8, 3, 1, 3, false}, Case{8, 1, 2, 2, false}, Case{8, 3, 2, 4, false}, Case{1, 1, 2, 2, true},
                 Case{1, 3, 1, 3, true}, Case{1, 3, 2, 4, true}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, orientations " << c.scan << " and " << c.data);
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
    for (int sheet = 1; sheet <= 2; ++sheet) {
      SCOPED_TRACE(sheet);
      const PageC p = ReadPage();

      ASSERT_EQ(p.start, 0);
      EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
      const emu::EmuSideSpec side = Side(sheet, false);
      RasterC scanned{emu::EmuSidePixels(side), 0, c.bits, Generated(sheet, false)};
      ASSERT_GT(scanned.w, 0);
      scanned.h = static_cast<int32_t>(scanned.bytes.size() / scanned.Stride());
      const RasterC want = Turned(scanned, c.turn);
      EXPECT_EQ(p.lWidth, want.w);
      EXPECT_EQ(p.lLength, want.h);
      EXPECT_EQ(p.lCompression, 1);
      EXPECT_TRUE(p.bytes == want.bytes) << p.bytes.size() << " bytes, " << want.bytes.size() << " wanted";
    }
    EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4401));
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

}  // namespace
