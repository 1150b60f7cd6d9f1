// The host side of a scan through QoxMain on the scripted scanner: start page, the page's tags
// and data, the end of a stack, the page-loaded question, stale no-page reports, clearing, the
// yield callback and the failures of the next module.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "tests/e2e/scan_support.h"

namespace {

using namespace scandrv;
using e2e::EntryTest;
using e2e::IsSideData;
using e2e::ScanHostC;
using e2e::ScanModule;
using e2e::Shifted;

class ScanTest : public EntryTest {
 protected:
  // Pages ahead: ScanAhead on with a page limit (0: none).
  void ScanAhead(ScanHostC& host, int32_t lMaxPages) {
    host.SetTag(QOX_TAG_SCAN_AHEAD, 1);
    host.SetTag(QOX_TAG_SCAN_AHEAD_MAX_PAGES, lMaxPages);
  }
  const QoxTestHooksC& Hooks() { return *ScanModule().Hooks(); }
};

std::vector<QoxResult> ReceivedCounts(const qoxhost::ChainModuleC& next, uint16_t wMsg) {
  std::vector<QoxResult> out;
  for (const qoxhost::ReceivedC& r : next.Received())
    if (r.wMsg == wMsg) out.push_back(static_cast<QoxResult>(r.lParam1));
  return out;
}

TEST_F(ScanTest, APageReachesTheHostWithItsTagsAndItsDataInBufferSizedBlocks) {
  ScanHostC host;
  host.Load(1, 10000, 5);
  ASSERT_EQ(host.StartPage(), 0);
  ASSERT_EQ(host.Forward(), 0);
  ScanHostC::WindowC w = host.ReadWindow(4096);
  EXPECT_EQ(w.results, (std::vector<QoxResult>{4096, 4096, 1808, Shifted(QOX_ERR_ENDZONE)}));
  EXPECT_TRUE(IsSideData(w.bytes, 5, 10000));
  EXPECT_EQ(ReceivedCounts(host.next, QOX_DRV_DATA), (std::vector<QoxResult>{4096, 4096, 1808}));
  EXPECT_EQ(host.PutData(nullptr, 0), Shifted(QOX_ERR_ENDZONE));  // the window has ended

  // The image tags went to the next module and into the host's own tags.
  EXPECT_EQ(host.Tag(QOX_TAG_IMAGE_WIDTH), 1005);
  EXPECT_EQ(host.Tag(QOX_TAG_IMAGE_LENGTH), 10000);  // reported at the window's end
  bool rational = false, text = false;
  for (const qoxhost::ReceivedC& r : host.next.Received()) {
    if (r.wMsg == QOX_DRV_SET_RATIONAL && r.lParam1 == kTagXResolution) rational = true;
    if (r.wMsg == QOX_DRV_SET_ASCII && r.lParam1 == kTagPageName) text = true;
  }
  EXPECT_TRUE(rational);
  EXPECT_TRUE(text);

  EXPECT_EQ(host.EndStack(), 0);  // meets the scan's end
  EXPECT_EQ(host.Query(kQueryState), kStateIdle);
  EXPECT_EQ(host.Calls(kOpBatchFinish).size(), 1u);
}

TEST_F(ScanTest, PutDataOfSizeZeroConsumesNothing) {
  ScanHostC host;
  host.Load(1, 3000, 2);
  ASSERT_EQ(host.StartPage(), 0);
  uint8_t buffer[4096];
  ASSERT_EQ(host.PutData(buffer, 10), 10);
  EXPECT_EQ(host.PutData(buffer, 0), 0);
  ScanHostC::WindowC w = host.ReadWindow(4096);
  w.bytes.insert(w.bytes.begin(), buffer, buffer + 10);
  EXPECT_TRUE(IsSideData(w.bytes, 2, 3000));
}

TEST_F(ScanTest, StartPageWhileAPageIsOpenStartsNothing) {
  ScanHostC host;
  host.Load(2, 100);
  ASSERT_EQ(host.StartPage(), 0);
  EXPECT_EQ(host.StartPage(), 0);
  EXPECT_EQ(host.Calls(kOpBatchStart).size(), 1u);
  EXPECT_TRUE(IsSideData(host.ReadWindow().bytes, 1, 100));
}

TEST_F(ScanTest, AWindowWithoutDataEndsInForwardAndReleasesItsPlace) {
  ScanHostC host;
  host.Load(1, 0);
  ASSERT_EQ(host.StartPage(), 0);
  EXPECT_EQ(host.Query(kQueryPagesAhead), 1);
  EXPECT_EQ(host.Forward(), 0);
  EXPECT_EQ(host.Query(kQueryState), kStateStart);
  EXPECT_EQ(host.Query(kQueryPagesAhead), 0);
  uint8_t buffer[16];
  EXPECT_EQ(host.PutData(buffer, sizeof buffer), Shifted(QOX_ERR_ENDZONE));
}

// An error of the scan is reported by the data request after the bytes before it.
TEST_F(ScanTest, AnErrorReachesTheHostAfterTheDataBeforeIt) {
  struct Case {
    int32_t lFailingRead;  // 1: before any data, so the window's start is dropped with its tags
    std::vector<QoxResult> results;
  } cases[] = {
      {1, {}},
      {3, {8192, Shifted(-4907)}},
  };
  for (const Case& c : cases) {
    ScanHostC host({5, 2048 * 1024, 4096, 0});
    host.Load(1, 20000, 3);
    host.Step(kOpRead, c.lFailingRead, -4907);
    if (c.results.empty()) {
      EXPECT_EQ(host.StartPage(), Shifted(-4907));
    } else {
      ASSERT_EQ(host.StartPage(), 0);
      EXPECT_EQ(host.Forward(), 0);
      EXPECT_EQ(host.ReadWindow(32768).results, c.results) << c.lFailingRead;
    }
    EXPECT_EQ(host.Query(kQueryState), kStateIdle);
    std::vector<uint32_t> aborts;  // a data request that ends by the error tells the driver
    for (const CallC& a : host.Calls(kOpPutDataAbort)) aborts.push_back(a.dwFlags);
    EXPECT_EQ(aborts, c.results.empty() ? std::vector<uint32_t>{} : std::vector<uint32_t>{static_cast<uint32_t>(-4907)});
  }
}

TEST_F(ScanTest, BarcodeReadyBetweenDataGoesToTheNextModuleInTheSameCall) {
  ScanHostC host({5, 2048 * 1024, 1000, 0});
  host.Load(1, 3000, 4);
  host.Step(kOpRead, 2, 0, kActPutBardata);
  ASSERT_EQ(host.StartPage(), 0);
  uint8_t buffer[4096];
  EXPECT_EQ(host.PutData(buffer, sizeof buffer), 3000);
  std::vector<uint16_t> order;
  for (uint16_t m : host.next.Messages())
    if (m == QOX_DRV_BARDATAREADY || m == QOX_DRV_DATA) order.push_back(m);
  EXPECT_EQ(order, (std::vector<uint16_t>{QOX_DRV_BARDATAREADY, QOX_DRV_DATA}));
}

// The next module refusing the data message or the barcode-ready message amid the data: the
// refusal is answered and the driver told, and every byte of the window still goes down the
// chain; a barcode-ready message refused after data is answered by the call after that data.
// A positive answer to the barcode-ready message is no failure.
TEST_F(ScanTest, AFailingNextModuleIsReportedAndTold) {
  const QoxResult kEndZone = Shifted(QOX_ERR_ENDZONE);
  struct Case {
    uint16_t wFailing;
    QoxResult lAnswer;
    std::vector<QoxResult> results;
    std::vector<int32_t> aborts;
  } cases[] = {
      {QOX_DRV_DATA, -5, {-5, kEndZone}, {-5, QOX_ERR_ENDZONE}},  // the data answer as it is
      {QOX_DRV_BARDATAREADY, -7, {1000, Shifted(-7), 2000, kEndZone}, {-7, QOX_ERR_ENDZONE}},
      {QOX_DRV_BARDATAREADY, 1, {3000, kEndZone}, {QOX_ERR_ENDZONE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wFailing << " answered " << c.lAnswer);
    ScanHostC host({5, 2048 * 1024, 1000, 0});
    host.Load(1, 3000);
    host.Step(kOpRead, 2, 0, kActPutBardata);
    host.next.Answer(c.wFailing, c.lAnswer);
    ASSERT_EQ(host.StartPage(), 0);
    std::vector<QoxResult> results;
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    while (results.size() < 6 && (results.empty() || results.back() != kEndZone)) {
      const size_t sent = ReceivedCounts(host.next, QOX_DRV_DATA).size();
      results.push_back(host.PutData(buffer, sizeof buffer));
      const std::vector<QoxResult> counts = ReceivedCounts(host.next, QOX_DRV_DATA);
      if (counts.size() > sent) bytes.insert(bytes.end(), buffer, buffer + counts.back());  // what went down
    }
    EXPECT_EQ(results, c.results);
    EXPECT_TRUE(IsSideData(bytes, 1, 3000)) << bytes.size() << " bytes went down the chain";
    std::vector<int32_t> aborts;
    for (const CallC& a : host.Calls(kOpPutDataAbort)) aborts.push_back(static_cast<int32_t>(a.dwFlags));
    EXPECT_EQ(aborts, c.aborts);
  }
}

// A tag between two data blocks that the next module refuses: the bytes already in the host's
// buffer are delivered first, the next call answers the failure (and tells the driver), and the
// rest of the window follows.
TEST_F(ScanTest, ATagTheNextModuleRefusesFailsAfterTheBytesBeforeIt) {
  constexpr uint32_t kTag = 0x1234;
  const QoxResult kEndZone = Shifted(QOX_ERR_ENDZONE);
  struct Case {
    uint16_t wBuffer;
    std::vector<QoxResult> results;
  } cases[] = {{4096, {2000, Shifted(-9), 1000, kEndZone}},  // the tag met after 2,000 bytes of the call
               {1000, {1000, 1000, Shifted(-9), 1000, kEndZone}}};  // met first in a call
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wBuffer);
    ScanHostC host({5, 2048 * 1024, 1000, 0});
    host.Load(1, 3000, 6);
    host.Step(kOpRead, 3, 0, kActPutTag, kTag, 42);  // before the third block
    ASSERT_EQ(host.StartPage(), 0);
    ASSERT_EQ(host.Forward(), 0);
    host.next.Answer(QOX_DRV_SET_LONG, -9);  // the page's own tags are through
    std::vector<QoxResult> results;
    std::vector<uint8_t> bytes, buffer(c.wBuffer);
    while (results.size() < 8 && (results.empty() || results.back() != kEndZone)) {
      results.push_back(host.PutData(buffer.data(), c.wBuffer));
      if (results.back() > 0) bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + results.back());
      if (results.back() < 0) host.next.Answer(QOX_DRV_SET_LONG, 0);  // the length at the window's end passes
    }
    EXPECT_EQ(results, c.results);
    EXPECT_TRUE(IsSideData(bytes, 6, 3000)) << "every byte delivered";
    std::vector<QoxResult> delivered;
    for (QoxResult r : results)
      if (r > 0) delivered.push_back(r);
    EXPECT_EQ(ReceivedCounts(host.next, QOX_DRV_DATA), delivered) << "each delivered block went down the chain";
    std::vector<int32_t> aborts;
    for (const CallC& a : host.Calls(kOpPutDataAbort)) aborts.push_back(static_cast<int32_t>(a.dwFlags));
    EXPECT_EQ(aborts, (std::vector<int32_t>{-9, QOX_ERR_ENDZONE}));
  }
}

TEST_F(ScanTest, AMessageNoReaderExpectsEndsTheScanAndTheNextStartPageScansAgain) {
  struct Case {
    int32_t lOp;  // the next-page mark comes before the window start, or amid the data
    int32_t lCall;
    bool bInData;
  } cases[] = {{kOpPageStart, 1, false}, {kOpRead, 2, true}};
  for (const Case& c : cases) {
    ScanHostC host({1, 2048 * 1024, 1000, 0});
    ScanAhead(host, 3);
    host.Load(3, 3000);
    host.Step(c.lOp, c.lCall, 0, kActPutNextPage);
    if (c.bInData) {
      ASSERT_EQ(host.StartPage(), 0);
      EXPECT_EQ(host.ReadWindow().results.back(), Shifted(QOX_ERR_SOFTWARE));
    } else {
      EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_SOFTWARE));
    }
    EXPECT_EQ(host.Query(kQueryState), kStateIdle);
    // The scan thread may wait at the pages-ahead limit: the next scan clears it first.
    host.Load(1, 500, 9);
    ASSERT_EQ(host.StartPage(), 0);
    EXPECT_EQ(host.Calls(kOpBatchStart).size(), 2u);
  }
}

// A separator the end of a stack meets leaves the scan running: the next start page reads what
// the running scan queued (here its end; the scan it then asks for finds no page), and starts no
// second scan beside it.
TEST_F(ScanTest, ASeparatorMetAtTheEndOfAStackLeavesTheScanRunning) {
  ScanHostC host;
  host.Load(1, 3000);
  host.Step(kOpBatchFinish, 1, 0, kActPutError, QOX_ERR_BATCHSEP);
  ASSERT_EQ(host.StartPage(), 0);
  EXPECT_EQ(host.ReadWindow().results.back(), Shifted(QOX_ERR_ENDZONE));
  EXPECT_EQ(host.EndStack(), Shifted(QOX_ERR_BATCHSEP));
  EXPECT_EQ(host.Query(kQueryState), kStateStart);
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE));
  EXPECT_EQ(host.Calls(kOpBatchStart).size(), 2u);
}

// A no-page report that is older than NopageTimeout is stale when the host did not ask for the
// scan that made it: a real one met by a start page that found the scan running, a simulated
// one met by the page-loaded question. Equal to the limit is not stale.
TEST_F(ScanTest, StaleNoPageReportsAreDroppedAndTheDeviceAskedAgain) {
  struct Case {
    bool bSimulated;     // the scan ended with a simulated no-page (a job separator, mode 3)
    bool bPageLoaded;    // met by the page-loaded question instead of a start page
    uint32_t dwAge;
    bool bDropped;
  } cases[] = {
      {false, false, 300, true},  {false, false, 250, false}, {true, true, 300, true},
      {true, true, 250, false},   {false, true, 300, false},  {true, false, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bSimulated << c.bPageLoaded << " " << c.dwAge);
    Hooks().pfnUseVirtualClock(true, 100000);
    {
      ScanHostC host;
      host.SetTag(QOX_TAG_NOPAGE_TIMEOUT, SDK_DEFAULT_NOPAGE_LIMIT);
      ScanAhead(host, 2);
      if (c.bSimulated) host.SetTag(QOX_TAG_DETECT_JOBSEP, TAG_DETECTJOBSEP_STOP_NOEJECT);
      host.Load(1, 100, 1, c.bSimulated ? kSepAtStart : kSepNone);
      ASSERT_EQ(host.ReadPage().end, 0);
      host.WaitForScanEnd();  // its no-page report is queued
      Hooks().pfnAdvanceClock(c.dwAge);
      host.Load(1, 100, 7);
      if (c.bPageLoaded) {
        EXPECT_EQ(host.PageLoaded(), c.bDropped ? QOX_DRV_STACKPAGE : QOX_DRV_STACKNOPAGE);
      } else {
        EXPECT_EQ(host.StartPage(), c.bDropped ? 0 : Shifted(QOX_ERR_NOPAGE));
      }
      EXPECT_EQ(host.Calls(kOpBatchStart).size(), c.bDropped ? 2u : 1u);
      if (!c.bDropped) {
        // Reported: the next question within the limit is answered without the device.
        EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKNOPAGE);
        EXPECT_TRUE(host.Calls(kOpPageLoaded).empty());
      }
    }
    Hooks().pfnUseVirtualClock(false, 0);
  }
}

// A message the host sends from inside its yield callback is a request of its own: the age of a
// no-page report that ends the wait is still measured from the question the driver waits in.
struct LateMessageYieldC {
  ScanHostC* pHost = nullptr;
  const QoxTestHooksC* pHooks = nullptr;
  int calls = 0;
};
LateMessageYieldC g_late;

int32_t QOXAPI LateMessageYield() {
  if (g_late.calls++ == 0) {
    g_late.pHost->Send(kMsgRelease);  // the scan thread queues its simulated no-page now
    g_late.pHost->WaitForScanEnd();
    g_late.pHooks->pfnAdvanceClock(300);
    char text[256] = {};
    g_late.pHost->Send(QOX_DRV_GET_STRING, 0, reinterpret_cast<QoxParam>(text));
  }
  return 0;
}

TEST_F(ScanTest, AMessageServedInsideTheYieldDoesNotAgeANoPageReport) {
  Hooks().pfnUseVirtualClock(true, 100000);
  {
    ScanHostC host;
    host.SetTag(QOX_TAG_NOPAGE_TIMEOUT, SDK_DEFAULT_NOPAGE_LIMIT);
    ScanAhead(host, 3);
    host.SetTag(QOX_TAG_DETECT_JOBSEP, TAG_DETECTJOBSEP_STOP_NOEJECT);  // the scan ends after the separator
    host.Load(1, 100, 1, kSepAtStart);
    host.Step(kOpBatchFinish, 1, 0, kActHold);
    ASSERT_EQ(host.ReadPage().end, 0);
    host.Load(1, 100, 2);  // what a new scan would find

    g_late = {&host, &Hooks(), 0};
    ASSERT_EQ(host.Send(kMsgYield, 0, reinterpret_cast<QoxParam>(&LateMessageYield)), 0);
    EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKNOPAGE);  // made during the question: not stale
    EXPECT_GT(g_late.calls, 0);
    EXPECT_EQ(host.Calls(kOpBatchStart).size(), 1u);
    ASSERT_EQ(host.Send(kMsgYield, 0, 0), 0);
  }
  Hooks().pfnUseVirtualClock(false, 0);
}

TEST_F(ScanTest, PageLoadedAsksTheDeviceWhenNoScanRuns) {
  Hooks().pfnUseVirtualClock(true, 5000);
  ScanHostC host;
  host.SetTag(QOX_TAG_NOPAGE_TIMEOUT, SDK_DEFAULT_NOPAGE_LIMIT);
  EXPECT_EQ(host.PageLoaded(nullptr, 0), QOX_DRV_STACKUNKNOWN);  // not asking about the feeder
  host.SetTag(QOX_TAG_FEEDER, SDK_FEEDER_FLATBED);
  EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKUNKNOWN);  // no feeder
  EXPECT_TRUE(host.Calls(kOpPageLoaded).empty());

  host.SetTag(QOX_TAG_FEEDER, SDK_FEEDER_FEEDER);
  host.Load(1, 100);
  EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKPAGE);
  ASSERT_EQ(host.Calls(kOpPageLoaded).size(), 1u);
  EXPECT_EQ(host.Calls(kOpPageLoaded)[0].dwFlags, 0u);

  host.Step(kOpPageLoaded, 2, 0, kActAnswer, 0);
  EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKNOPAGE);
  Hooks().pfnAdvanceClock(249);
  EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKNOPAGE);  // recent: the device is not asked
  EXPECT_EQ(host.Calls(kOpPageLoaded).size(), 2u);
  Hooks().pfnAdvanceClock(1);
  EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKPAGE);
  EXPECT_EQ(host.Calls(kOpPageLoaded).size(), 3u);
  EXPECT_TRUE(host.Calls(kOpBatchStart).empty());
  Hooks().pfnUseVirtualClock(false, 0);
}

TEST_F(ScanTest, APageLoadedProbeFailureComesAfterItsTags) {
  ScanHostC host;
  host.Step(kOpPageLoaded, 1, -4907, kActPutTag, QOX_TAG_IMAGE_WIDTH, 77);
  QoxResult r = 0;
  host.PageLoaded(&r);
  EXPECT_EQ(r, Shifted(-4907));
  EXPECT_EQ(host.Tag(QOX_TAG_IMAGE_WIDTH), 77);
  EXPECT_EQ(ReceivedCounts(host.next, QOX_DRV_SET_LONG), std::vector<QoxResult>{QOX_TAG_IMAGE_WIDTH});
}

// A feeder that falls back to the flatbed, or a job-separation mode that ejects, is not asked:
// a scan answers, and the start page that follows takes that scan's page.
TEST_F(ScanTest, PageLoadedLetsAScanAnswerWhenTheDeviceCannotBeAsked) {
  struct Case {
    int32_t lFeeder;
    int32_t lJobSep;
  } cases[] = {{SDK_FEEDER_FEEDER | SDK_FEEDER_TRY_FLATBED, 0}, {SDK_FEEDER_FEEDER, TAG_DETECTJOBSEP_NOSTOP_EJTSCAN}};
  for (const Case& c : cases) {
    ScanHostC host;
    host.SetTag(QOX_TAG_FEEDER, c.lFeeder);
    host.SetTag(QOX_TAG_DETECT_JOBSEP, c.lJobSep);
    host.Load(1, 700, 3);
    EXPECT_EQ(host.PageLoaded(), QOX_DRV_STACKPAGE);
    EXPECT_TRUE(host.Calls(kOpPageLoaded).empty());
    ASSERT_EQ(host.Calls(kOpBatchStart).size(), 1u);
    EXPECT_EQ(host.Calls(kOpBatchStart)[0].dwFlags, SDK_SCAN_BY_PAGELOADED);
    EXPECT_EQ(host.StartPage(), 0);
    EXPECT_TRUE(IsSideData(host.ReadWindow().bytes, 3, 700));
    EXPECT_EQ(host.Calls(kOpBatchStart).size(), 1u);
  }
}

// A scan thread paused on its pages-ahead or byte limit: the clearing's discarding releases it, and
// a cancel request alone wakes it too (nothing is discarded then: the wake-up must reach the pause).
TEST_F(ScanTest, ClearingUnblocksAScanThreadHeldByItsLimits) {
  struct Case {
    int32_t lPagesAhead;
    int32_t lByteLimit;
    bool bCancelFirst;
  } cases[] = {{1, 2048 * 1024, false}, {5, 1, false}, {1, 2048 * 1024, true}, {5, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lPagesAhead << " " << c.bCancelFirst);
    ScanHostC host({c.lPagesAhead, c.lByteLimit, 1000, 0});
    ScanAhead(host, 3);
    host.Load(3, 3000);
    ASSERT_EQ(host.StartPage(), 0);
    host.WaitForCalls(c.lPagesAhead == 1 ? kOpPageFinish : kOpRead, 1);
    if (c.bCancelFirst) {
      EXPECT_EQ(host.Send(kMsgCancel), 0);
      host.WaitForScanEnd();  // the paused thread woke, saw the cancel and ended the scan by itself
    }
    EXPECT_EQ(host.Send(QOX_DRV_SCAN_AHEAD_CLEAR), 0);
    EXPECT_EQ(host.Query(kQueryState), kStateIdle);
    EXPECT_EQ(host.Query(kQueryScanCopy), 0);  // the scan thread has ended
    EXPECT_EQ(host.Calls(kOpBatchFinish).size(), 1u);
    EXPECT_LE(host.Calls(kOpPageStart).size(), 2u);
  }
}

// The host has taken the scan's last message while the scan thread has not let the tag copies go
// yet: a save or restore sent at once waits for the thread instead of being refused.
TEST_F(ScanTest, ASaveOrRestoreAtOnceAfterTheScanEndWaitsForTheScanThread) {
  for (uint16_t wMsg : {QOX_DRV_SAVE_FILE, QOX_DRV_RESTORE_FILE}) {
    SCOPED_TRACE(wMsg);
    ScanHostC host;
    host.Step(kOpScanEnd, 1, 0, kActHold);  // the window between the last message and the copies
    struct ReleaseC {  // whatever fails below, the scan thread is let go before the driver ends
      ScanHostC& host;
      ~ReleaseC() { host.Send(kMsgRelease); }
    } release{host};
    ASSERT_EQ(host.StartPage(), Shifted(QOX_ERR_NOPAGE)) << "an empty hopper: the host has seen the scan end";
    host.WaitFor(kQueryHeld, 1);
    ASSERT_EQ(host.Query(kQueryScanCopy), 1);
    auto waits = [&] {
      size_t n = 0;
      for (const std::string& m : e2e::LogMessages(settings)) n += m.rfind("Tags wait for the ended scan's threads", 0) == 0;
      return n;
    };
    const size_t before = waits();
    std::atomic<bool> answered{false};
    std::thread releaser([&] {
      while (!answered && waits() == before) std::this_thread::yield();  // until the driver waits
      host.Send(kMsgRelease);
    });
    const QoxResult r = host.Send(wMsg, 0, 0);
    answered = true;
    releaser.join();
    EXPECT_EQ(r, 0);
    EXPECT_EQ(host.Query(kQueryScanCopy), 0);
  }
}

TEST_F(ScanTest, ScanAheadClearAnswersWhatTheClearingBeforeItDiscarded) {
  ScanHostC host;
  ScanAhead(host, 3);
  host.Load(3, 100);
  ASSERT_EQ(host.StartPage(), 0);
  host.WaitForScanEnd();  // three windows wait for the host
  EXPECT_EQ(host.Send(QOX_DRV_EZONE), 0);  // while the page is open: cancels and clears
  EXPECT_EQ(host.Query(kQueryState), kStateIdle);
  EXPECT_EQ(host.Send(QOX_DRV_SCAN_AHEAD_CLEAR), 3);
  EXPECT_EQ(host.Send(QOX_DRV_SCAN_AHEAD_CLEAR), 0);
  EXPECT_EQ(host.Query(kQueryPagesAhead), 0);
}

TEST_F(ScanTest, AClearedPageLeavesNothingForTheNextScan) {
  ScanHostC host;
  host.Load(1, 10000, 1);
  ASSERT_EQ(host.StartPage(), 0);
  uint8_t buffer[4096];
  ASSERT_EQ(host.PutData(buffer, sizeof buffer), 4096);  // the rest of the block stays pending
  EXPECT_EQ(host.Send(QOX_DRV_EPAGE), 0);
  host.Load(1, 500, 2);
  ASSERT_EQ(host.StartPage(), 0);
  EXPECT_TRUE(IsSideData(host.ReadWindow().bytes, 2, 500));
}

TEST_F(ScanTest, ClosingTheDriverMidScanEndsTheScanThread) {
  ScanHostC host({1, 2048 * 1024, 1000, 0});
  ScanAhead(host, 3);
  host.Load(3, 3000);
  ASSERT_EQ(host.StartPage(), 0);
  host.WaitForCalls(kOpPageFinish, 1);
  EXPECT_EQ(host.drv.Close(), 0);
}

TEST_F(ScanTest, AThreadThatCannotStartLeavesNoScan) {
  ScanHostC host;
  host.Load(1, 100, 4);
  Hooks().pfnFailNextThreadStarts(1);
  EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_MEMORY));
  EXPECT_EQ(host.Query(kQueryState), kStateIdle);
  EXPECT_EQ(host.Query(kQueryScanCopy), 0);
  ASSERT_EQ(host.StartPage(), 0);
  EXPECT_TRUE(IsSideData(host.ReadWindow().bytes, 4, 100));
}

// The host's yield callback, sending messages back into the driver while it waits.
struct YieldScriptC {
  qoxhost::DriverC* pDriver = nullptr;
  std::vector<uint16_t> send;     // sent on the first call
  std::vector<QoxResult> answers;
  int32_t lAnswer = 0;            // what the callback answers
  std::atomic<int> calls{0};
};
YieldScriptC g_yield;

// A fresh script for each use: nothing of an earlier test's callback is left in it.
void ScriptYield(qoxhost::DriverC& drv, std::vector<uint16_t> send, int32_t lAnswer) {
  g_yield.pDriver = &drv;
  g_yield.send = std::move(send);
  g_yield.answers.clear();
  g_yield.lAnswer = lAnswer;
  g_yield.calls = 0;
}

int32_t QOXAPI ScriptedYield() {
  if (g_yield.calls++ == 0) {
    for (uint16_t m : g_yield.send) {
      char text[256] = {};
      g_yield.answers.push_back(g_yield.pDriver->Send(m, 0, reinterpret_cast<QoxParam>(text)));
    }
  }
  return g_yield.lAnswer;
}

TEST_F(ScanTest, InsideTheYieldScanMessagesAreRefusedAndOthersServed) {
  ScanHostC host;
  host.Load(1, 100);
  ScriptYield(host.drv,
              {QOX_DRV_NSTACK, QOX_DRV_NPAGE, QOX_DRV_NZONE, QOX_DRV_SPAGE, QOX_DRV_ESTACK, QOX_DRV_EPAGE,
               QOX_DRV_EZONE, QOX_DRV_NDATA, QOX_DRV_DATA, QOX_DRV_FORWARD, QOX_DRV_STACK, QOX_DRV_EDRIVER,
               QOX_DRV_GET_STRING},
              0);
  ASSERT_EQ(host.Send(kMsgYield, 0, reinterpret_cast<QoxParam>(&ScriptedYield)), 0);
  ASSERT_EQ(host.StartPage(), 0);
  std::vector<QoxResult> expected(g_yield.send.size() - 1, Shifted(QOX_ERR_NOTALLOWED));
  expected.push_back(0);
  EXPECT_EQ(g_yield.answers, expected);
  EXPECT_TRUE(IsSideData(host.ReadWindow().bytes, 1, 100));
}

TEST_F(ScanTest, AYieldThatFailsOrClearsEndsTheWaitAndTheScan) {
  struct Case {
    int32_t lAnswer;
    std::vector<uint16_t> send;
  } cases[] = {{-4526, {}}, {0, {QOX_DRV_SCAN_AHEAD_CLEAR}}};
  for (const Case& c : cases) {
    ScanHostC host;
    host.Load(1, 100);
    ScriptYield(host.drv, c.send, c.lAnswer);
    ASSERT_EQ(host.Send(kMsgYield, 0, reinterpret_cast<QoxParam>(&ScriptedYield)), 0);
    EXPECT_EQ(host.StartPage(), Shifted(QOX_ERR_CANCEL));
    EXPECT_EQ(host.Query(kQueryState), kStateIdle);
    EXPECT_EQ(host.Query(kQueryScanCopy), 0);
    EXPECT_EQ(host.Calls(kOpBatchFinish).size(), 1u);
    ASSERT_EQ(host.Send(kMsgYield, 0, 0), 0);
  }
}

}  // namespace
