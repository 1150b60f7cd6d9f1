// Whole batches of the K773x through the exported entry point on the emulated K7739D: every
// sheet's image reaches the host exactly as the emulator generated it.
#include <string>
#include <vector>

#include "tests/e2e/k773xscanhost.h"

namespace {

using e2e::K773xScanModule;
using namespace e2e::k773xtag;

TEST_F(K773xScanModule, ASimplexBatchGivesEverySheetAsGenerated) {
  struct Case {
    int32_t bits;
    int32_t dpi;
    uint16_t buffer;
  };
  for (Case c : {Case{1, 300, 32768}, Case{1, 400, 32768}, Case{8, 200, 32768}, Case{1, 300, 4000}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits at " << c.dpi << " dpi");
    hooks->pfnResetEmulator();
    Start("Sheets=3\n");
    Feeder();
    ASSERT_EQ(SetLong(kTagBitsPerSample, c.bits), 0);
    if (c.bits == 1) {
      ASSERT_EQ(SetLong(kTagXResolution, c.dpi), 0);
      ASSERT_EQ(SetLong(kTagYResolution, c.dpi), 0);
    }
    std::vector<PageC> pages = ReadBatch(c.buffer);
    ASSERT_EQ(pages.size(), 4u);
    for (int sheet = 1; sheet <= 3; ++sheet) {
      const PageC& p = pages[static_cast<size_t>(sheet - 1)];
      EXPECT_EQ(p.start, 0);
      EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
      EXPECT_EQ(p.end, 0);
      const std::vector<uint8_t> want = Generated(sheet, false);
      EXPECT_FALSE(want.empty());
      EXPECT_TRUE(p.bytes == want) << "sheet " << sheet << ": " << p.bytes.size() << " bytes, " << want.size()
                                   << " generated";
    }
    EXPECT_EQ(pages.back().start, e2e::Shifted(-4401)) << "the empty feeder ends the scan";
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

// Duplex: each sheet gives its front, then its back, as two pages, each exactly its side's bytes.
TEST_F(K773xScanModule, ADuplexBatchGivesFrontThenBackOfEverySheet) {
  for (int32_t bits : {1, 8}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    hooks->pfnResetEmulator();
    Start("Sheets=2\n");
    Feeder(4);
    ASSERT_EQ(SetLong(kTagBitsPerSample, bits), 0);
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
      const int sheet = static_cast<int>(i / 2) + 1;
      const bool back = i % 2 != 0;
      const PageC& p = pages[i];
      EXPECT_EQ(p.start, 0);
      EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
      const std::vector<uint8_t> want = Generated(sheet, back);
      EXPECT_TRUE(p.bytes == want) << "sheet " << sheet << (back ? " back: " : " front: ") << p.bytes.size()
                                   << " bytes, " << want.size() << " generated";
    }
    EXPECT_FALSE(Generated(1, false) == Generated(1, true)) << "the sides differ";
    EXPECT_EQ(pages.back().start, e2e::Shifted(-4401));
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

}  // namespace
