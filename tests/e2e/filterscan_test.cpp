// Scans whose pages pass a filter thread and its pipeline, through QoxMain on the scripted
// scanner: the data arrives unchanged through a pass-through pipeline, failures reach the host,
// and clearing or closing mid-page ends every thread.
#include "tests/e2e/scan_support.h"

namespace {

using namespace scandrv;
using e2e::EntryTest;
using e2e::IsSideData;
using e2e::ScanHostC;
using e2e::Shifted;

class FilterScanTest : public EntryTest {
 protected:
  static void Filter(ScanHostC& host, const char* lpszPipe) {
    ASSERT_EQ(host.Send(kMsgFilter, 0, reinterpret_cast<QoxParam>(lpszPipe)), 0);
  }
  static void ScanAhead(ScanHostC& host) {
    host.SetTag(QOX_TAG_SCAN_AHEAD, 1);
    host.SetTag(QOX_TAG_SCAN_AHEAD_MAX_PAGES, 3);
  }
};

TEST_F(FilterScanTest, PagesPassTheFilterThreadUnchangedAndTheScanEnds) {
  ScanHostC host;
  Filter(host, "G42RUN");  // holds each raster page until its window ends, then passes it on
  ScanAhead(host);
  host.Load(3, 70000, 4);
  for (int32_t seed = 4; seed < 7; ++seed) {
    SCOPED_TRACE(seed);
    ScanHostC::PageC page = host.ReadPage(8192);
    EXPECT_EQ(page.start, 0);
    EXPECT_TRUE(IsSideData(page.window.bytes, seed, 70000));
    EXPECT_EQ(page.window.results.back(), Shifted(QOX_ERR_ENDZONE));
  }
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));
  EXPECT_EQ(host.Query(kQueryState), kStateIdle);
  EXPECT_EQ(host.Tag(QOX_TAG_IMAGE_WIDTH), 1006) << "the tags came through the pipeline";
}

TEST_F(FilterScanTest, APipelineThatDoesNotOpenEndsTheScanWithItsErrorAndTheNextScanRuns) {
  ScanHostC host;
  Filter(host, "NOSUCH");
  host.Load(2, 1000, 1);
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(host.Query(kQueryState), kStateIdle);
  Filter(host, "G42RUN");
  host.WaitForScanEnd();
  const ScanHostC::PageC page = host.ReadPage();
  EXPECT_EQ(page.start, 0);
  EXPECT_FALSE(page.window.bytes.empty());
}

TEST_F(FilterScanTest, ClearingOrClosingMidPageEndsTheScanAndTheFilterThread) {
  for (bool close : {false, true}) {
    SCOPED_TRACE(close);
    ScanHostC host({1, 2048 * 1024, 1000, 0});
    Filter(host, "G42RUN");
    ScanAhead(host);
    host.Load(3, 30000, 1);
    ASSERT_EQ(host.StartPage(), 0);
    uint8_t buffer[512];
    ASSERT_EQ(host.PutData(buffer, sizeof buffer), 512);
    if (close) {
      EXPECT_EQ(host.drv.Close(), 0);
      continue;
    }
    EXPECT_EQ(host.Send(QOX_DRV_SCAN_AHEAD_CLEAR), 0);
    EXPECT_EQ(host.Query(kQueryState), kStateIdle);
    EXPECT_EQ(host.Query(kQueryScanCopy), 0);
    // The next scan takes the sides still in the hopper.
    const ScanHostC::PageC page = host.ReadPage();
    EXPECT_TRUE(IsSideData(page.window.bytes, 2, 30000) || IsSideData(page.window.bytes, 3, 30000));
  }
}

}  // namespace
