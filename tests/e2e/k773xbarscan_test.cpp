// Barcodes and patch codes on the emulated K7739D's sheets, scanned through the exported entry
// point with the image-processing tags set as a host sets them: every finding reaches the next
// module as bar-data tags closed by 1585, after its page, and the page itself arrives as the
// filters leave it.
#include <string>
#include <vector>

#include "tests/e2e/k773xfilthost.h"

namespace {

using Msg = e2e::FilterNextC::MsgC;

constexpr uint16_t kTagBitsPerSample = 258, kTagImageWidth = 256, kTagImageLength = 257;
constexpr uint16_t kTagFilterParameters = 5408, kTagFilterEnabled = 5409;
constexpr uint16_t kTagBarcodeZena = 1691, kTagBarType = 1692;
constexpr int32_t kCode128 = 15, kPatchcode = 8;

// A Code 128 and a patch code 3 on every front, inside a window of 5 by 2 inches.
constexpr char kCodes[] =
    "Sheets=2\n"
    "Barcode=front,Code128,K773X-0042,600,600,3000,900\n"
    "Barcode2=front,Patch,3,4200,600,1,1200\n";

// What the driver reports for the front's codes: the Code 128 and then the patch code, the
// reader's order.
std::vector<Msg> CodeFindings(const std::vector<Msg>& got) {
  std::vector<Msg> want;
  auto set = [&](uint16_t tag, int32_t v) { want.push_back({QOX_DRV_SET_LONG, tag, v, {}}); };
  auto text = [&](uint16_t tag, const char* t) { want.push_back({QOX_DRV_SET_ASCII, tag, 0, t}); };
  set(1730, kCode128);
  text(1735, "K773X-0042");
  // The box's numbers are the reader's: taken from what came, checked for sense below.
  for (uint16_t tag = 1731; tag <= 1734; ++tag) set(tag, got.size() > size_t(tag - 1729) ? got[tag - 1729].lValue : 0);
  want.push_back({QOX_DRV_BARDATAREADY, 0, 0, {}});
  for (uint16_t tag : {1731, 1732, 1734, 1733}) set(tag, 0);
  set(1730, 10);
  text(1735, "PATCH3");
  want.push_back({QOX_DRV_BARDATAREADY, 0, 0, {}});
  return want;
}

class K773xBarScan : public e2e::K773xFilterScan {
 protected:
  // The model's table grants barcodes and filters, on grey pages too, to the drivers opened
  // afterwards.
  void Configure() override {
    hooks->pfnSetModelProperty(13100, 3, nullptr);
    hooks->pfnSetModelProperty(13200, 1, nullptr);
  }
  void SmallWindow(int32_t bits) {
    ASSERT_EQ(SetLong(kTagBitsPerSample, bits), 0);
    ASSERT_EQ(SetLong(kTagImageWidth, 1500), 0);
    ASSERT_EQ(SetLong(kTagImageLength, 600), 0);
  }
  // BarType as a host sets it: Code 128 and the patch code, the rest free.
  void SelectCodes() {
    ASSERT_EQ(SetLong(kTagBarType, kCode128, 0), 0);
    ASSERT_EQ(SetLong(kTagBarType, kPatchcode, 1), 0);
    EXPECT_EQ(Long(kTagBarcodeZena), 1) << "the derived switch reads the selection";
  }
};

TEST_F(K773xBarScan, CodesOnEverySheetReachTheNextModuleAfterTheirPage) {
  for (int32_t bits : {1, 8}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    hooks->pfnResetEmulator();
    Start(kCodes);
    SmallWindow(bits);
    SelectCodes();
    for (int sheet = 1; sheet <= 2; ++sheet) {
      SCOPED_TRACE(sheet);
      const PageC p = ReadPage();
      ASSERT_EQ(p.start, 0);
      EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
      EXPECT_TRUE(p.bytes == Generated(sheet, false)) << p.bytes.size() << " bytes";
      const std::vector<Msg> got = next.Findings();
      EXPECT_EQ(got, CodeFindings(got));
      if (got.size() > 5) {
        // Left, top, width, height in pixels: inside the code's box, over most of its width.
        const int32_t dpi = Side(sheet, false).xres;
        auto px = [&](int32_t units) { return units * dpi / 1200; };
        EXPECT_GE(got[2].lValue, px(600));
        EXPECT_LE(got[2].lValue + got[4].lValue, px(3600));
        EXPECT_GE(got[3].lValue, px(600));
        EXPECT_LE(got[3].lValue + got[5].lValue, px(1500));
        EXPECT_GT(got[4].lValue, px(3000) / 2);
      }
    }
    EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4401)) << "the empty feeder ends the scan";
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

TEST_F(K773xBarScan, AMalformedCodeIsIgnoredAndItsPageComesWithoutFinding) {
  Start("Sheets=1\nBarcode=front,Code128,,600,600,3000,900\nBarcode2=front,EAN13,NOTDIGITS,600,600,3000,900\n");
  SmallWindow(1);
  SelectCodes();
  const PageC p = ReadPage();
  ASSERT_EQ(p.start, 0);
  EXPECT_TRUE(p.bytes == Generated(1, false));
  EXPECT_TRUE(next.Findings().empty());
}

TEST_F(K773xBarScan, FilterParametersTheHostSetsRunOverThePage) {
  // A text this long is stored as it stands: FilterEnabled then switches the filters on without
  // a configuration run.
  const std::string filters = "InvertImage()|Dilation(Size=1)|Erosion(Size=1)|Dilation(Size=1)";
  ASSERT_GE(filters.size(), 55u);
  Start("Sheets=1\n");
  SmallWindow(1);
  ASSERT_EQ(SetAscii(kTagFilterParameters, filters.c_str()), 0);
  ASSERT_EQ(SetLong(kTagFilterEnabled, 1), 0);
  EXPECT_EQ(Long(kTagFilterEnabled), 1);
  const PageC p = ReadPage();
  ASSERT_EQ(p.start, 0);
  std::vector<uint8_t> want = Generated(1, false);
  for (uint8_t& b : want) b = static_cast<uint8_t>(~b);  // 1500 pixels: whole bytes
  EXPECT_TRUE(p.bytes == want) << p.bytes.size() << " bytes";
  EXPECT_TRUE(next.Findings().empty());
}

}  // namespace
