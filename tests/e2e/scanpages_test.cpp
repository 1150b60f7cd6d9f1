// The scan thread through QoxMain on the scripted scanner: pages to scan, the source choice and
// its flatbed fallback, duplex and several windows, separators at the batch start, cancel and
// stop, and every job-separation mode.
#include "tests/e2e/scan_support.h"

namespace {

using namespace scandrv;
using e2e::EntryTest;
using e2e::IsSideData;
using e2e::ScanHostC;
using e2e::Shifted;

class ScanPagesTest : public EntryTest {
 protected:
  static void ScanAhead(ScanHostC& host, int32_t lMaxPages) {
    host.SetTag(QOX_TAG_SCAN_AHEAD, 1);
    host.SetTag(QOX_TAG_SCAN_AHEAD_MAX_PAGES, lMaxPages);
  }
};

std::vector<int32_t> Field(const std::vector<CallC>& calls, int32_t CallC::*field) {
  std::vector<int32_t> out;
  for (const CallC& c : calls) out.push_back(c.*field);
  return out;
}

TEST_F(ScanPagesTest, PagesToScanFollowScanAheadAndItsLimit) {
  struct Case {
    int32_t lScanAhead;
    int32_t lMaxPages;
    int32_t lPages;
  } cases[] = {{0, 7, 1}, {1, 0, -1}, {1, 7, 7}};
  for (const Case& c : cases) {
    ScanHostC host;
    host.SetTag(QOX_TAG_SCAN_AHEAD, c.lScanAhead);
    host.SetTag(QOX_TAG_SCAN_AHEAD_MAX_PAGES, c.lMaxPages);
    EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));  // an empty hopper
    ASSERT_EQ(host.Calls(kOpBatchStart).size(), 1u);
    EXPECT_EQ(host.Calls(kOpBatchStart)[0].lPages, c.lPages);
    EXPECT_EQ(host.Calls(kOpBatchStart)[0].dwFlags, SDK_SCAN_BY_STARTPAGE);
  }
}

TEST_F(ScanPagesTest, AScanWithoutLimitRunsUntilTheFeederIsEmpty) {
  ScanHostC host;
  ScanAhead(host, 0);
  host.Load(2, 300, 1);
  for (int32_t seed : {1, 2}) {
    ScanHostC::PageC p = host.ReadPage();
    EXPECT_EQ(p.start, 0);
    EXPECT_TRUE(IsSideData(p.window.bytes, seed, 300));
    EXPECT_EQ(p.end, 0);
  }
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));
  EXPECT_EQ(host.Calls(kOpPageStart).size(), 3u);
  EXPECT_EQ(host.Calls(kOpPageFinish).size(), 3u);  // the failed page start is finished too
  EXPECT_EQ(host.Calls(kOpBatchFinish).size(), 1u);
}

TEST_F(ScanPagesTest, DuplexScansBothSidesOfEverySheet) {
  struct Case {
    bool bSelectable;
    std::vector<int32_t> windows;
  } cases[] = {{true, {1, -1, 1, -1}}, {false, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    ScanHostC host({5, 2048 * 1024, 65528, c.bSelectable});
    host.SetTag(QOX_TAG_SCAN_TYPE, SDK_SCANTYPE_DUPLEX);
    ScanAhead(host, 3);  // rounded up to two sheets
    host.Load(4, 200, 10);
    for (int32_t seed = 10; seed < 14; ++seed) {
      ScanHostC::PageC p = host.ReadPage();
      EXPECT_TRUE(IsSideData(p.window.bytes, seed, 200)) << seed;
      EXPECT_EQ(p.end, 0);
    }
    EXPECT_EQ(host.Query(kQueryState), kStateIdle);
    std::vector<CallC> starts = host.Calls(kOpPageStart);
    EXPECT_EQ(Field(starts, &CallC::lWindow), c.windows);
    EXPECT_EQ(Field(starts, &CallC::lPages), (std::vector<int32_t>{4, 3, 2, 1}));
    if (c.bSelectable) {
      EXPECT_EQ(Field(starts, &CallC::bFront), (std::vector<int32_t>{1, 0, 1, 0}));
    }
    EXPECT_EQ(host.Calls(kOpBatchStart)[0].lPages, 4);
  }
}

TEST_F(ScanPagesTest, TwoFrontWindowsPerSheet) {
  ScanHostC host({5, 2048 * 1024, 65528, 1});
  host.SetTag(QOX_TAG_WINDOW_COUNT_FRONT, 2);
  ScanAhead(host, 2);
  host.Load(4, 100);
  std::vector<int32_t> windowTag;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(host.ReadPage().end, 0);
    windowTag.push_back(host.Tag(QOX_TAG_WINDOW));  // reported after each window; window 1 as 0
  }
  std::vector<CallC> starts = host.Calls(kOpPageStart);
  EXPECT_EQ(Field(starts, &CallC::lWindow), (std::vector<int32_t>{1, 2, 1, 2}));
  EXPECT_EQ(Field(starts, &CallC::lPages), (std::vector<int32_t>{2, 2, 1, 1}));
  EXPECT_EQ(windowTag, (std::vector<int32_t>{2, 0, 2, 0}));
}

TEST_F(ScanPagesTest, AFlatbedScansOnePage) {
  ScanHostC host;
  host.SetTag(QOX_TAG_SCAN_TYPE, SDK_SCANTYPE_FLATBED);
  ScanAhead(host, 5);
  host.Load(3, 100);
  ScanHostC::PageC p = host.ReadPage();
  EXPECT_EQ(p.end, 0);
  EXPECT_EQ(host.Query(kQueryState), kStateIdle);  // the drain met the scan's end
  EXPECT_EQ(host.Calls(kOpBatchStart)[0].lPages, 1);
  EXPECT_EQ(host.Calls(kOpPageStart).size(), 1u);
}

// The automatic scan type on a device with feeder and flatbed.
TEST_F(ScanPagesTest, AutomaticFallsBackToTheFlatbedExceptForAPageLoadedQuestion) {
  const int32_t both = SDK_FEEDER_FEEDER | SDK_FEEDER_FLATBED | SDK_FEEDER_ASK_PAGE;
  struct Case {
    const char* what;
    int32_t lFeeder;
    bool bPageLoaded;  // started by the page-loaded question (an ejecting job-separation mode)
    std::vector<int32_t> batchTypes;
    bool bPage;
  } cases[] = {
      {"asks the feeder", both, false, {SDK_SCANTYPE_FLATBED}, true},
      {"asks the feeder, page-loaded", both, true, {}, false},
      {"tries the feeder", both | SDK_FEEDER_TRY_FLATBED, false, {SDK_SCANTYPE_FEEDER, SDK_SCANTYPE_FLATBED}, true},
      {"tries the feeder, page-loaded", both | SDK_FEEDER_TRY_FLATBED, true, {SDK_SCANTYPE_FEEDER}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScanHostC host;
    host.SetTag(QOX_TAG_SCAN_TYPE, SDK_SCANTYPE_AUTOMATIC);
    host.SetTag(QOX_TAG_FEEDER, c.lFeeder);
    if (c.bPageLoaded) host.SetTag(QOX_TAG_DETECT_JOBSEP, TAG_DETECTJOBSEP_NOSTOP_EJTSCAN);
    ScanAhead(host, 4);
    host.Load(1, 100);  // what lies on the flatbed
    host.Step(kOpPageLoaded, 1, 0, kActAnswer, 0);  // the feeder is empty
    if ((c.lFeeder & SDK_FEEDER_TRY_FLATBED) != 0) host.Step(kOpBatchStart, 1, QOX_ERR_NOPAGE);
    if (c.bPageLoaded) {
      EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKNOPAGE);
    } else {
      ScanHostC::PageC p = host.ReadPage();
      EXPECT_EQ(p.start, 0);
      EXPECT_TRUE(IsSideData(p.window.bytes, 1, 100));
      EXPECT_EQ(host.Calls(kOpBatchStart).back().lPages, 1);
    }
    EXPECT_EQ(Field(host.Calls(kOpBatchStart), &CallC::lScanType), c.batchTypes);
    EXPECT_EQ(host.Calls(kOpBatchFinish).size(), c.batchTypes.empty() ? 0u : 1u);
    EXPECT_EQ(host.Query(kQueryState), kStateIdle);
  }
}

TEST_F(ScanPagesTest, AFlatbedWithoutAPageIsTriedOnce) {
  ScanHostC host;
  host.SetTag(QOX_TAG_SCAN_TYPE, SDK_SCANTYPE_AUTOMATIC);
  host.SetTag(QOX_TAG_FEEDER, SDK_FEEDER_FEEDER | SDK_FEEDER_FLATBED | SDK_FEEDER_ASK_PAGE | SDK_FEEDER_TRY_FLATBED);
  host.Step(kOpBatchStart, 1, QOX_ERR_NOPAGE);
  host.Step(kOpBatchStart, 2, QOX_ERR_NOPAGE);
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));
  EXPECT_EQ(host.Calls(kOpBatchStart).size(), 2u);
}

TEST_F(ScanPagesTest, SeparatorsAtTheBatchStartAreSkippedUpToThePagesAskedFor) {
  struct Case {
    int32_t lMaxPages;
    size_t batchStarts;
    QoxResult start;
  } cases[] = {{3, 3, 0}, {1, 2, Shifted(QOX_ERR_NOPAGE)}};
  for (const Case& c : cases) {
    ScanHostC host;
    ScanAhead(host, c.lMaxPages);
    host.Load(1, 100);
    host.Step(kOpBatchStart, 1, QOX_ERR_BATCHSEP);
    host.Step(kOpBatchStart, 2, QOX_ERR_BATCHSEP);
    EXPECT_EQ(host.StartPage(), c.start);
    EXPECT_EQ(host.Calls(kOpBatchStart).size(), c.batchStarts);
  }
}

TEST_F(ScanPagesTest, AReadThatEndsTheWindowWithItsLastBlockDeliversIt) {
  ScanHostC host({5, 2048 * 1024, 1000, 0});
  host.Load(1, 5000, 6);
  host.Step(kOpRead, 2, 0, kActLastBlock);
  ASSERT_EQ(host.StartPage(), 0);
  ScanHostC::WindowC w = host.ReadWindow();
  EXPECT_EQ(w.results, (std::vector<QoxResult>{2000, Shifted(QOX_ERR_ENDZONE)}));
  EXPECT_TRUE(IsSideData(w.bytes, 6, 2000));
}

TEST_F(ScanPagesTest, ASeparatorRaisedWhereItCannotEndAPageFailsTheScan) {
  ScanHostC host;
  host.Load(2, 100);
  ScanAhead(host, 2);
  host.Step(kOpForwardTags, 1, QOX_ERR_BATCHSEP);
  // The window's start waits for its data in the scan queue: the failure arrives alone.
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_SOFTWARE));
  EXPECT_EQ(host.Query(kQueryState), kStateIdle);
}

TEST_F(ScanPagesTest, CancelDuringReadingEndsThePageAndTheScan) {
  ScanHostC host({5, 2048 * 1024, 1000, 0});
  ScanAhead(host, 3);
  host.Load(3, 5000, 1);
  host.Step(kOpRead, 2, 0, kActHold);
  ASSERT_EQ(host.StartPage(), 0);
  host.WaitFor(kQueryHeld, 1);
  ASSERT_EQ(host.Send(kMsgCancel), 0);
  ScanHostC::WindowC w = host.ReadWindow();
  EXPECT_TRUE(IsSideData(w.bytes, 1, 5000));  // the reads go on until the device ends the page
  EXPECT_EQ(host.EndStack(), 0);
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_CANCEL));
  EXPECT_EQ(host.Calls(kOpCancel).size(), 1u);
  EXPECT_EQ(host.Calls(kOpRead).size(), 6u);
  EXPECT_EQ(host.Calls(kOpPageStart).size(), 1u);
  EXPECT_EQ(host.Calls(kOpPageFinish).size(), 1u);
  EXPECT_EQ(host.Calls(kOpBatchFinish).size(), 1u);
}

TEST_F(ScanPagesTest, StopEndsTheBatchWithNoPageWhilePagesRemain) {
  struct Case {
    bool bSupported;
    size_t stops;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    ScanHostC host({5, 2048 * 1024, 1000, 0});
    if (c.bSupported) host.SetTag(QOX_TAG_FEEDER, SDK_FEEDER_FEEDER | SDK_FEEDER_STOP);
    ScanAhead(host, 3);
    host.Load(3, 3000, 1);
    host.Step(kOpRead, 2, 0, kActHold);
    ASSERT_EQ(host.StartPage(), 0);
    host.WaitFor(kQueryHeld, 1);
    ASSERT_EQ(host.Send(kMsgStop), 0);
    ASSERT_EQ(host.Send(kMsgRelease), 0);
    EXPECT_TRUE(IsSideData(host.ReadWindow().bytes, 1, 3000));
    EXPECT_EQ(host.EndStack(), 0);
    EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));
    EXPECT_EQ(host.Calls(kOpStop).size(), c.stops);
    EXPECT_TRUE(host.Calls(kOpCancel).empty());
  }
}

// Three sheets, the second a job separator; no page limit, so the scan that goes on ends when
// the feeder is empty.
TEST_F(ScanPagesTest, EveryJobSeparationMode) {
  const QoxResult sep = Shifted(QOX_ERR_BATCHSEP);
  struct Case {
    int32_t lMode;
    std::vector<QoxResult> separatorPage;  // the data answers of the separator sheet
    bool bScanGoesOn;                      // the third sheet is scanned
    int32_t lDetected;                     // JobSepDetected once the separator's stack ended
  } cases[] = {
      {TAG_DETECTJOBSEP_OFF, {300, Shifted(QOX_ERR_ENDZONE)}, true, 0},
      {TAG_DETECTJOBSEP_NOSTOP_NOEJECT, {300, Shifted(QOX_ERR_ENDZONE)}, true, 1},
      {TAG_DETECTJOBSEP_NOSTOP_EJECT, {sep}, true, 1},
      {TAG_DETECTJOBSEP_STOP_NOEJECT, {300, Shifted(QOX_ERR_ENDZONE)}, false, 1},
      {TAG_DETECTJOBSEP_STOP_EJECT, {sep}, false, 1},
      {TAG_DETECTJOBSEP_NOSTOP_EJTSCAN, {100, sep}, true, 1},
      {TAG_DETECTJOBSEP_STOP_EJTSCAN, {100, sep}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lMode);
    ScanHostC host({5, 2048 * 1024, 100, 0});
    host.SetTag(QOX_TAG_DETECT_JOBSEP, c.lMode);
    ScanAhead(host, 0);
    const bool inRead = c.lMode >= TAG_DETECTJOBSEP_NOSTOP_EJTSCAN;
    host.Load({{300, 1, kSepNone}, {300, 2, inRead ? kSepInRead : kSepAtStart}, {300, 3, kSepNone}});

    ScanHostC::PageC first = host.ReadPage();
    EXPECT_TRUE(IsSideData(first.window.bytes, 1, 300));
    EXPECT_EQ(host.Tag(QOX_TAG_JOBSEP_DETECTED), 0);

    ScanHostC::PageC second = host.ReadPage();
    EXPECT_EQ(second.start, 0);
    EXPECT_EQ(second.window.results, c.separatorPage);
    EXPECT_EQ(second.end, 0);
    EXPECT_EQ(host.Tag(QOX_TAG_JOBSEP_DETECTED), c.lDetected);

    if (c.bScanGoesOn) {
      ScanHostC::PageC third = host.ReadPage();
      EXPECT_TRUE(IsSideData(third.window.bytes, 3, 300));
      EXPECT_EQ(host.Tag(QOX_TAG_JOBSEP_DETECTED), 0);  // reset by the start page message
    }
    EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));  // the empty feeder, or the simulated end
    EXPECT_EQ(host.Calls(kOpPageStart).size(), c.bScanGoesOn ? 4u : 2u);
    EXPECT_EQ(host.Calls(kOpBatchStart).size(), 1u);
  }
}

// A separator met at a page start takes two sheets from the count; on the back of a duplex
// sheet the count stops at 0 instead of turning into "no limit".
TEST_F(ScanPagesTest, ASeparatorAtPageStartTakesTwoSheets) {
  struct Case {
    int32_t lScanType;
    int32_t lMaxPages;
    int iSeparatorSide;  // from 0
    size_t pageStarts;
  } cases[] = {
      {SDK_SCANTYPE_FEEDER, 3, 1, 2},  // 3 - 1 after the first, then 2 for the separator
      {SDK_SCANTYPE_DUPLEX, 2, 1, 2},  // 2 - 1 after the front, then 1 - 2 stops at 0
  };
  for (const Case& c : cases) {
    ScanHostC host;
    host.SetTag(QOX_TAG_SCAN_TYPE, c.lScanType);
    host.SetTag(QOX_TAG_DETECT_JOBSEP, TAG_DETECTJOBSEP_NOSTOP_EJECT);
    ScanAhead(host, c.lMaxPages);
    std::vector<SideC> sides;
    for (int i = 0; i < 6; ++i) sides.push_back({100, i, i == c.iSeparatorSide ? kSepAtStart : kSepNone});
    host.Load(sides);
    EXPECT_EQ(host.ReadPage().end, 0);
    EXPECT_EQ(host.ReadPage().window.results, std::vector<QoxResult>{Shifted(QOX_ERR_BATCHSEP)});
    host.WaitForScanEnd();
    EXPECT_EQ(host.Calls(kOpPageStart).size(), c.pageStarts);
  }
}

// The kit's helpers a model may call: SimulateNoPage queues a whole separator page unless one
// sheet is left; JobSepMode acts on the separator-page value.
TEST_F(ScanPagesTest, SimulatedSeparatorPages) {
  struct Case {
    int32_t lMaxPages;
    bool bSimulated;
  } cases[] = {{1, false}, {3, true}};
  for (const Case& c : cases) {
    ScanHostC host;
    host.SetTag(QOX_TAG_SCAN_AHEAD, 1);
    host.SetTag(QOX_TAG_SCAN_AHEAD_MAX_PAGES, c.lMaxPages);
    host.Load(1, 100, 8);
    host.Step(kOpPageStart, 1, 0, kActSimulateNoPage);
    if (c.bSimulated) {
      ScanHostC::PageC p = host.ReadPage();
      EXPECT_EQ(p.window.results, std::vector<QoxResult>{Shifted(QOX_ERR_BATCHSEP)});
      EXPECT_EQ(host.Tag(QOX_TAG_JOBSEP_DETECTED), 1);
    }
    EXPECT_TRUE(IsSideData(host.ReadPage().window.bytes, 8, 100));
  }
}

TEST_F(ScanPagesTest, JobSepModeEndsTheScanAfterTheSheetOrAtOnce) {
  struct Case {
    int32_t lValue;
    bool bSheetDelivered;
  } cases[] = {{3, true}, {4, false}};
  for (const Case& c : cases) {
    ScanHostC host;
    ScanAhead(host, 3);
    host.SetTag(kTagSeparatorPage, c.lValue);
    host.Load(3, 100, 1);
    host.Step(kOpForwardTags, 1, 0, kActJobSepMode);
    if (c.bSheetDelivered) {
      EXPECT_TRUE(IsSideData(host.ReadPage().window.bytes, 1, 100));
      EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));  // simulated
    } else {
      // The window's start waits for its data in the scan queue: the no-page report arrives alone.
      EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));
      EXPECT_EQ(host.Query(kQueryState), kStateIdle);
    }
    EXPECT_EQ(host.Calls(kOpPageStart).size(), 1u);
  }
}

}  // namespace
