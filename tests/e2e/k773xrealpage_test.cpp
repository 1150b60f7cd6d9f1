// Pages that no one here drew (tests/support/pages: zint's barcodes and patch sheets of the
// standard layout, creased, skewed and speckled by their script) scanned through the exported
// entry point from the emulator's image-file sheets, with the model's properties granting filters
// and barcodes: every symbol reaches the next module as one group of bar-data tags closed by one
// 1585; a grey page turned on the scanner comes out straight when the host asks for deskewing.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/k773xfilthost.h"
#include "tests/e2e/kitids.h"

namespace {

namespace kit = e2e::kit;
using Msg = e2e::FilterNextC::MsgC;

constexpr uint16_t kTagBarType = 1692, kTagDeskew = 4176;
// The nine types the readers read, and the patch code.
constexpr int32_t kSelected[] = {4, 3, 15, 12, 18, 1, 14, 13, 2, 8};

class K773xRealPages : public e2e::K773xFilterScan {
 protected:
  void Configure() override {
    hooks->pfnSetModelProperty(13100, 3, nullptr);
    hooks->pfnSetModelProperty(13200, 1, nullptr);
  }
  // Reopens the driver on a barcode reader: 1 the default (the pipeline's reader), 2 the
  // components' second reader, which also reads codes printed down the page.
  void UseReader(int reader) { Reopen(reader == 2 ? 2 : 1, reader); }
  // Reopens the driver on an image-processing path (1 the pipeline's chain, 2 the components'
  // processors) and a barcode reader.
  void Reopen(int32_t path, int32_t reader) {
    drv.Close();
    hooks->pfnResetEmulator();
    hooks->pfnSetModelProperty(12050, path, nullptr);
    hooks->pfnSetModelProperty(13150, reader, nullptr);
    ASSERT_EQ(drv.Open(), 0);
  }
  // Scans the pages as one batch at their resolution and depth, in a window of their size, with
  // the nine types and the patch code selected; what the next module got for each page.
  std::vector<std::vector<Msg>> ScanFiles(const std::vector<std::string>& files, int32_t dpi, int32_t bits,
                                          int32_t width, int32_t length) {
    std::string sheets = "Sheets=" + std::to_string(files.size()) + "\n";
    for (size_t i = 0; i < files.size(); ++i)
      sheets += "Sheet" + std::to_string(i + 1) + "=front=" + QOX_PAGES_DIR + "/" + files[i] + "\n";
    // The readers' settings as a host restores them from the settings file: the nine types.
    Start(sheets + "[k773x-K7739D]\nBarcodeParameters=TypeMask=0x1FF\n");
    EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_FILE), 0);
    EXPECT_EQ(SetLong(kit::kBitsPerSample, bits), 0);
    EXPECT_EQ(SetLong(kit::kXResolution, dpi), 0);
    EXPECT_EQ(SetLong(kit::kYResolution, dpi), 0);
    EXPECT_EQ(SetLong(kit::kImageWidth, width), 0);
    EXPECT_EQ(SetLong(kit::kImageLength, length), 0);
    for (uint16_t i = 0; i < std::size(kSelected); ++i) EXPECT_EQ(SetLong(kTagBarType, kSelected[i], i), 0);
    std::vector<std::vector<Msg>> found;
    for (const std::string& file : files) {
      const PageC p = ReadPage();
      EXPECT_EQ(p.start, 0) << file;
      EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE)) << file;
      found.push_back(next.Findings());
    }
    EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4401)) << "the empty feeder ends the scan";
    return found;
  }
};

TEST_F(K773xRealPages, EverySymbolIsReportedOnceWhateverItsTypeTurnAndCrease) {
  struct Code {
    const char* file;
    int32_t type;  // BarDataType
    const char* text;
    bool turned;  // printed down the page: its bars lie across it
  };
  struct Group {
    int reader;
    int32_t dpi, bits;
    std::vector<Code> codes;
  };
  const Group groups[] = {
      {1, 300, 1, {{"code128-0.png", 15, "K773X-0042", false}, {"code128-0-crease1.png", 15, "K773X-0042", false},
                   {"code128-0-crease2.png", 15, "K773X-0042", false}, {"code128-0-crease4.png", 15, "K773X-0042", false},
                   {"code128-180-crease2.png", 15, "K773X-0042", false}, {"code39-0-crease4.png", 3, "K773X 39", false},
                   {"code93-0-crease2.png", 14, "CODE93 K", false}, {"codabar-0-crease1.png", 12, "40156", false},
                   {"itf-0-crease2.png", 4, "00123456", false}, {"ean8-180-crease4.png", 1, "96385074", false},
                   {"ean13-0-crease2.png", 2, "4006381333931", false}, {"upca-0-crease1.png", 18, "036000291452", false},
                   {"upce-0-crease4.png", 13, "01234565", false}}},
      {2, 300, 1, {{"code128-90.png", 15, "K773X-0042", true}, {"code128-90-crease2.png", 15, "K773X-0042", true},
                   {"code128-270-crease4.png", 15, "K773X-0042", true}, {"code39-90-crease1.png", 3, "K773X 39", true},
                   {"ean13-270.png", 2, "4006381333931", true}, {"itf-90-crease2.png", 4, "00123456", true},
                   {"code128-0-crease4.png", 15, "K773X-0042", false}}},
      {1, 200, 8, {{"code128-0-crease2-skew1.tif", 15, "K773X-0042", false}}},
      {2, 200, 8, {{"ean13-90-crease2-skew1.tif", 2, "4006381333931", true},
                   {"code128-0-crease2-skew1.tif", 15, "K773X-0042", false}}},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(testing::Message() << "reader " << g.reader << ", " << g.bits << " bits at " << g.dpi << " dpi");
    UseReader(g.reader);
    std::vector<std::string> files;
    for (const Code& c : g.codes) files.push_back(c.file);
    const std::vector<std::vector<Msg>> pages = ScanFiles(files, g.dpi, g.bits, 3 * g.dpi, 2 * g.dpi);
    for (size_t i = 0; i < pages.size() && i < g.codes.size(); ++i) {
      const Code& c = g.codes[i];
      const std::vector<Msg>& got = pages[i];
      SCOPED_TRACE(c.file);
      EXPECT_EQ(got.size(), 7u) << testing::PrintToString(got);
      if (got.size() != 7) continue;
      EXPECT_EQ(got[0], (Msg{QOX_DRV_SET_LONG, 1730, c.type, {}}));
      EXPECT_EQ(got[1], (Msg{QOX_DRV_SET_ASCII, 1735, 0, c.text}));
      EXPECT_EQ(got[6], (Msg{QOX_DRV_BARDATAREADY, 0, 0, {}}));
      // The box covers the symbol: its bars are half an inch long, across a crease too, and the
      // shortest symbol is about as long.
      const int32_t left = got[2].lValue, top = got[3].lValue, width = got[4].lValue, height = got[5].lValue;
      EXPECT_GE(left, 0);
      EXPECT_GE(top, 0);
      EXPECT_LE(left + width, 3 * g.dpi);
      EXPECT_LE(top + height, 2 * g.dpi);
      EXPECT_GE(c.turned ? width : height, g.dpi * 45 / 100);
      EXPECT_GE(c.turned ? height : width, g.dpi * 45 / 100) << "the symbol's length";
    }
  }
}

TEST_F(K773xRealPages, PatchSheetsOfTheStandardLayoutAreFoundThroughSpeckleAndSkew) {
  struct Sheet {
    const char* file;
    char code;  // the code reported, 0: none (patch 1, 4 and 6 are not reported)
  };
  struct Group {
    int32_t dpi, bits;
    std::vector<Sheet> sheets;
  };
  const Group groups[] = {
      {300, 1, {{"patch2.png", '2'}, {"patch3-speckle0.1.png", '3'}, {"patchT-speckle0.5.png", 'T'},
                {"patchT-skew3.png", 'T'}, {"patch2-speckle0.1-skew3.png", '2'}, {"patch3-speckle0.5-skew3.png", '3'},
                {"patch2-speckle0.5-thin.tif", '2'}, {"patch2-speckle2-skew3.png", '2'}, {"patch1.png", 0},
                {"patch6-speckle0.1-skew3.png", 0},
                {"patch4-speckle0.5.png", 0}}},
      {200, 1, {{"patchT-speckle0.1-gain-200.tif", 'T'}}},
      {200, 8, {{"patch3-speckle0.5-skew3-grey-200.tif", '3'}}},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(testing::Message() << g.bits << " bits at " << g.dpi << " dpi");
    UseReader(1);
    std::vector<std::string> files;
    for (const Sheet& s : g.sheets) files.push_back(s.file);
    const std::vector<std::vector<Msg>> pages = ScanFiles(files, g.dpi, g.bits, 2 * g.dpi, 3 * g.dpi);
    for (size_t i = 0; i < pages.size() && i < g.sheets.size(); ++i) {
      const Sheet& s = g.sheets[i];
      SCOPED_TRACE(s.file);
      std::vector<Msg> want;
      if (s.code != 0) {
        for (uint16_t tag : {1731, 1732, 1734, 1733}) want.push_back({QOX_DRV_SET_LONG, tag, 0, {}});
        want.push_back({QOX_DRV_SET_LONG, 1730, s.code == '2' ? 9 : s.code == '3' ? 10 : 11, {}});
        want.push_back({QOX_DRV_SET_ASCII, 1735, 0, std::string("PATCH") + s.code});
        want.push_back({QOX_DRV_BARDATAREADY, 0, 0, {}});
      }
      EXPECT_EQ(pages[i], want);
    }
  }
}

// A grey page's ink, 0 paper to 255 black, whichever way its photometric tag counts.
std::vector<uint8_t> Ink(std::vector<uint8_t> grey, int32_t lPhotometric) {
  if (lPhotometric == 1)
    for (uint8_t& v : grey) v = static_cast<uint8_t>(255 - v);
  return grey;
}

// The angle of a page's topmost dark line, in degrees (positive: falling to the right), from
// the first inked pixel down each column of its middle; NAN when a column is inked from its top
// row or not in its upper half, or the line is not straight to a pixel or two.
double TopEdgeAngle(const std::vector<uint8_t>& ink, int32_t width, int32_t length) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  std::vector<std::pair<int32_t, int32_t>> edge;
  for (int32_t x = width / 4; x < width * 3 / 4; x += 4) {
    int32_t y = 0;
    while (y < length / 2 && ink[size_t(y) * size_t(width) + size_t(x)] < 128) ++y;
    if (y == 0 || y == length / 2) return NAN;
    edge.emplace_back(x, y);
    n += 1, sx += x, sy += y, sxx += double(x) * x, sxy += double(x) * y;
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), offset = (sy - slope * sx) / n;
  for (auto [x, y] : edge)
    if (std::fabs(y - (offset + slope * x)) > 2.5) return NAN;
  return std::atan(slope) * 180 / std::numbers::pi;
}

TEST_F(K773xRealPages, AGreyPageTurnedOnTheScannerComesOutStraightWhenTheHostAsksForDeskew) {
  // The editor's step as a host keeps it in its settings, or the Deskew tag.
  const std::string kStep = "FilterParameters=Deskew(Enabled=1;FillColor=0xFFFFFF;Direction=2)\n";
  struct Case {
    const char* what;
    int32_t path;
    std::string settings;  // the model's section of the settings file
    bool tag;              // the Deskew tag set
    bool straight;
  };
  const Case cases[] = {
      {"the components' processors, the filter text's step", 2, "FilterEnabled=1\n" + kStep, false, true},
      {"the components' processors, the Deskew tag", 2, "", true, true},
      {"the components' processors, a filter of black and white pages only", 2,
       "FilterEnabled=1\nFilterParameters=NoiseRemoval(MaxSize=5)\n", false, false},
      {"the pipeline's chain, the filter text's step", 1, "FilterEnabled=1\n" + kStep, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reopen(c.path, 1);
    Start(std::string("Sheets=1\nSheet1=front=") + QOX_PAGES_DIR + "/grey-skewed-page.png\n[k773x]\nDeskewEnable=1\n" +
          "[k773x-K7739D]\n" + c.settings);
    ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE), 0);
    if (c.tag) {
      ASSERT_EQ(SetLong(kTagDeskew, 1), 0);
    }
    ASSERT_EQ(SetLong(kit::kBitsPerSample, 8), 0);
    ASSERT_EQ(SetLong(kit::kXResolution, 200), 0);
    ASSERT_EQ(SetLong(kit::kYResolution, 200), 0);
    ASSERT_EQ(SetLong(kit::kImageWidth, 800), 0);
    ASSERT_EQ(SetLong(kit::kImageLength, 600), 0);
    const PageC p = ReadPage();
    ASSERT_EQ(p.start, 0);
    EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
    ASSERT_EQ(p.lWidth, 800);
    ASSERT_EQ(p.lLength, 600);
    ASSERT_EQ(next.LastLong(kit::kBitsPerSample), 8);
    ASSERT_EQ(p.bytes.size(), 800u * 600u);
    std::vector<uint8_t> ink = Ink(p.bytes, next.LastLong(kit::kPhotoMetric));
    const double angle = TopEdgeAngle(ink, 800, 600);
    if (c.straight)
      EXPECT_LT(std::fabs(angle), 0.25) << "the frame's top edge";
    else
      EXPECT_NEAR(angle, 3, 0.25) << "the frame's top edge, as the file has it";
    std::nth_element(ink.begin(), ink.begin() + ink.size() / 2, ink.end());
    EXPECT_LT(int(ink[ink.size() / 2]), 64) << "most of the page is paper";
    EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4401)) << "the empty feeder ends the scan";
  }
}

}  // namespace
