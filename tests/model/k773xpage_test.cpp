// The K773x page start on the emulated scanner: which commands a page sends in which case, the
// per-page state, the job-separator and paper-size answers and the feed's errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdkmsg.h"
#include "core/sdkseam.h"
#include "device/k773xunit.h"
#include "tests/model/k773xdev.h"

namespace {

// Each test opens the emulated scanner, sets tags and driver fields, runs page start and compares
// the logged commands with an expected list, so a missing, extra or reordered command shows. A
// front page from the feeder goes through TEST UNIT READY, load, an optional read of separator and
// paper data, SET WINDOW where it is needed, and SCAN. The error code, the per-page flags and the
// queued messages are then checked on the same run. The strings here are whole commands in hex,
// lengths included.
constexpr const char* kLoad = "31010000000000000000";
constexpr const char* kJobSepRead = "28008100000000000800";
// Byte 8 is the data length: 0x48 is 72, an 8-byte header and one 64-byte window descriptor.
constexpr const char* kSetWindow72 = "24000000000000004800";
// 0x88 is 136, the header and two descriptors: 8 + 2 x 64.
constexpr const char* kSetWindow136 = "24000000000000008800";
// Byte 4 is the length of the window list sent as data, one byte for each side to scan.
constexpr const char* kScan1 = "1b0000000100";
constexpr const char* kScan2 = "1b0000000200";

class K773xPage : public K773xDeviceTest {
 public:
  // Model properties are set through a free function rather than on the driver, so they are reset
  // here to keep one test's values out of the next.
  void TearDown() override { SDKResetModelProperties(); }
  void Begin(const emu::EmuConfig& c = emu::EmuConfig(), int32_t lModel = 150) { OpenForPages(c, lModel); }
  // Tags whose rules are not built yet take their values as stored.
  void Raw(SDKTagBaseC& tag, int32_t v) { tag.UserSetLong(0, v); }
  // Answers 0 for a page start that completes and the error code for one that fails, so a test can
  // still check what was sent before the error.
  int32_t PageStart() { return ErrorOf([&] { driver->ScanPageStart(0); }); }
  // The messages page start queued for the host: tag id and value (text or number).
  std::vector<std::pair<uint16_t, std::string>> Queued() {
    std::vector<std::pair<uint16_t, std::string>> out;
    while (!driver->ScanQueue().IsEmpty()) {
      // GetBuffer hands over ownership and takes the message out, which is what ends the loop; a
      // second call to Queued finds nothing. Messages of other types are dropped.
      std::unique_ptr<SDKMsgC> m = driver->ScanQueue().GetBuffer(0, nullptr, 0);
      if (m->GetType() == SDK_MSG_TAG_ASCII) {
        auto& t = static_cast<SDKMsgTagAsciiC&>(*m);
        out.emplace_back(t.GetTagID(), t.GetValue());
      } else if (m->GetType() == SDK_MSG_TAG_LONG) {
        auto& t = static_cast<SDKMsgTagLongC&>(*m);
        out.emplace_back(t.GetTagID(), std::to_string(t.GetValue()));
      }
    }
    return out;
  }
  emu::EmuConfig Sheets(std::vector<emu::EmuSheet> sheets) {
    emu::EmuConfig c;
    // The count is taken before the move, which may leave the vector empty.
    c.scanner.sheets = static_cast<int>(sheets.size());
    c.scanner.sheetList = std::move(sheets);
    return c;
  }
  static emu::EmuSheet Sheet(bool separator, uint8_t code) {
    emu::EmuSheet s;
    s.separator = separator;
    s.paperCode = code;
    return s;
  }
};

TEST_F(K773xPage, ASimplexPageIsCheckedFedWindowedAndScanned) {
  Begin();
  // All the flags start out true, as if left by an earlier page, so the checks below prove that
  // page start clears them.
  driver->m_bJobSepPage = driver->m_bFrontDone = driver->m_bBackDone = driver->m_bReadFront = driver->m_bSizeRead = true;
  driver->m_PageQueue.PutBuffer(std::make_unique<SDKMsgTagLongC>(257, 1));
  EXPECT_EQ(PageStart(), 0);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kLoad, kSetWindow72, kScan1}));
  EXPECT_EQ(bus->Log().back().dataOut, (std::vector<uint8_t>{0x00}));
  EXPECT_TRUE(driver->m_PageQueue.IsEmpty()) << "the last page's held-back messages are dropped";
  EXPECT_TRUE(driver->m_bFirstBlock);
  EXPECT_FALSE(driver->m_bJobSepPage || driver->m_bFrontDone || driver->m_bBackDone || driver->m_bReadFront ||
               driver->m_bSizeRead);
  EXPECT_FALSE(driver->m_bInterleaved);
  EXPECT_FALSE(driver->m_bFirstPage);
  EXPECT_TRUE(bus->Scanner()->LoadedScanned());
}

TEST_F(K773xPage, ADuplexPageSendsBothWindowsAndScansBoth) {
  Begin();
  driver->ScanType.SetLong(0, 4);
  driver->bDuplex = true;
  EXPECT_EQ(PageStart(), 0);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kLoad, kSetWindow136, kScan2}));
  // The list names window 0x00 for the front and 0x80 for the back, matching the length 2 in the
  // SCAN command.
  EXPECT_EQ(bus->Log().back().dataOut, (std::vector<uint8_t>{0x00, 0x80}));
}

TEST_F(K773xPage, TheBackOfASheetOnlyChecksReadinessAndResetsThePageState) {
  Begin();
  driver->bFront = false;
  driver->m_bFrontDone = driver->m_bSizeRead = true;
  driver->m_PageQueue.PutBuffer(std::make_unique<SDKMsgTagLongC>(257, 1));
  EXPECT_EQ(PageStart(), 0);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady}));
  EXPECT_FALSE(driver->m_PageQueue.IsEmpty());
  // The flags are cleared for each side, but the held-back messages are dropped only on a front
  // page, so the queue above keeps its entry.
  EXPECT_FALSE(driver->m_bFrontDone || driver->m_bSizeRead);
  EXPECT_TRUE(driver->m_bFirstPage) << "SET WINDOW is still to come";
}

TEST_F(K773xPage, AFlatbedPageIsNotFedAndNotQueried) {
  SDKSetModelProperty(11100, 1268 | 0x8, nullptr);  // a flatbed beside the feeder
  Begin();
  driver->ScanType.SetLong(0, 2);
  // A tag can read something other than what was set when its rules refuse the value; without this
  // check the test could run as a feeder page.
  ASSERT_EQ(driver->ScanType.GetLong(0), 2);
  Raw(driver->DetectPageSize, 1);
  EXPECT_EQ(PageStart(), QOX_ERR_NOPAGE) << "the emulated scanner scans only a loaded sheet";
  // Neither the load nor the separator read is sent, although DetectPageSize is on.
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kSetWindow72, kScan1}));
}

TEST_F(K773xPage, WithScanAheadOnlyTheBatchsFirstPageSendsTheWindows) {
  Begin(Sheets({Sheet(false, 0), Sheet(false, 0), Sheet(false, 0)}));
  driver->ScanAhead.SetLong(0, 1);
  EXPECT_EQ(PageStart(), 0);
  EXPECT_EQ(PageStart(), 0);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kLoad, kSetWindow72, kScan1, kTestUnitReady, kLoad,
                                              kScan1}));
  driver->ScanAhead.SetLong(0, 0);
  // With the log emptied, index 2 below counts from the third page: readiness, load, then the
  // windows.
  bus->ClearLog();
  PageStart();
  EXPECT_EQ(Cdbs()[2], kSetWindow72) << "scan-ahead off: every page";
}

TEST_F(K773xPage, ASeparatorAnsweredAtTheFeedMarksThePageUnlessTheQueryDenies) {
  for (bool query : {false, true}) {
    SCOPED_TRACE(query ? "query" : "no query");
    emu::EmuConfig c = Sheets({Sheet(true, 0)});
    c.scanner.separatorBySense = true;  // its load answers 3/80/04
    Begin(c);
    Raw(driver->DetectPageSize, query);
    EXPECT_EQ(PageStart(), 0);
    EXPECT_EQ(driver->m_bJobSepPage, !query) << "the query's answer replaces the feed's";
    std::vector<std::string> cdbs = Cdbs();
    EXPECT_EQ(cdbs.back(), kScan1);
    // The query adds one command, the separator read, to readiness, load, window and scan.
    EXPECT_EQ(cdbs.size(), query ? 5u : 4u);
  }
}

TEST_F(K773xPage, ASeparatorPageIsHandedToTheSeparatorMode) {
  struct Case {
    int32_t mode;
    bool queued, stored;
  } cases[] = {{0, false, false}, {1, false, true}, {3, false, true}};
  for (const Case& k : cases) {
    emu::EmuConfig c = Sheets({Sheet(true, 0)});
    c.scanner.separatorBySense = true;
    Begin(c);
    // Set after Begin and straight on the field, because no scan start runs here to copy it from
    // the tag.
    driver->m_lJobSepMode = k.mode;  // the mode the scan took from DetectJobSep
    EXPECT_EQ(PageStart(), 0);
    std::vector<std::pair<uint16_t, std::string>> queued = Queued();
    EXPECT_EQ(!queued.empty(), k.queued) << k.mode;
    EXPECT_EQ(!driver->EndOfPageStore().IsEmpty(), k.stored) << k.mode;
    if (k.stored) {
      std::unique_ptr<SDKMsgC> m = driver->EndOfPageStore().GetBuffer(0, nullptr, 0);
      ASSERT_EQ(m->GetType(), SDK_MSG_TAG_LONG);
      EXPECT_EQ(static_cast<SDKMsgTagLongC&>(*m).GetTagID(), 1448) << "JobSepDetected for the host";
    }
  }
}

TEST_F(K773xPage, AUnitAttentionAtTheFeedLoadsAgainAndStillEndsThePage) {
  Begin();
  // The first load meets the reset. The second one works, yet the page still ends with -4438 and
  // no window or SCAN follows.
  Fault(emu::EmuFault::Reset, 0x31, 1);
  uint32_t before = plat::TickCount();
  EXPECT_EQ(PageStart(), -4438);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kLoad, kLoad}));
  EXPECT_EQ(plat::TickCount() - before, 500u);
  EXPECT_TRUE(bus->Scanner()->LoadedSheet()) << "the sheet stays in for the next batch";

  Begin();
  Fault(emu::EmuFault::Reset, 0x31, 1);
  // The reset answers the first load and this sense the second, whose error then replaces -4438.
  Sense(0x31, 1, 3, 0x80, 0x03);
  EXPECT_EQ(PageStart(), QOX_ERR_NOPAGE) << "the second load's own error";

  Begin();
  // An illegal request is no unit attention, so the load is not repeated.
  Sense(0x31, 1, 5, 0x24, 0x00);
  EXPECT_EQ(PageStart(), -4722);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kLoad}));
}

TEST_F(K773xPage, DetectedPaperSizesSetThePageSizeAndForceTheWindows) {
  struct Case {
    uint8_t code;
    int32_t mode;
    const char* page;
    int32_t error;
    bool window;
  } cases[] = {
      {4, 0x101, "A4 - 210 x 297 mm", 0, true},
      {9, 0x101, "Letter - 8.5 x 11 in", 0, true},
      {0, 0x101, "Letter - 8.5 x 11 in", -4738, false},  // no windows: SCAN refused
      {6, 0x108, "Letter - 8.5 x 11 in", -4904, false},  // grey keeps its page: the double one is too wide
      {6, 0x101, "Double Letter - 11 x 17 in", 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.code));
    Begin(Sheets({Sheet(false, k.code)}));
    driver->Mode.SetLong(0, k.mode);
    driver->ScanAhead.SetLong(0, 1);
    // With scan-ahead on and the first page past, no windows would go out, so a SET WINDOW in the
    // log can come only from the detected size.
    driver->m_bFirstPage = false;
    Raw(driver->DetectPageSize, 1);
    EXPECT_EQ(PageStart(), k.error);
    EXPECT_STREQ(driver->PageSize.GetAscii(), k.page);
    EXPECT_EQ(driver->m_bPaperSizeDetected, k.code != 0);
    std::vector<std::string> cdbs = Cdbs();
    EXPECT_EQ(cdbs[2], kJobSepRead);
    EXPECT_EQ(std::find(cdbs.begin(), cdbs.end(), kSetWindow72) != cdbs.end(), k.window);
    std::vector<std::pair<uint16_t, std::string>> queued = Queued();
    // Code 9 names Letter, which is already set, so nothing is queued. The grey page with code 6
    // does queue a message, but it carries the unchanged Letter size.
    if (k.code == 4 || k.code == 6) {
      EXPECT_EQ(queued, (std::vector<std::pair<uint16_t, std::string>>{{1294, k.page}})) << "the host's page size too";
    } else {
      EXPECT_TRUE(queued.empty());
    }
  }
}

TEST_F(K773xPage, ModelMinus1AsksNoJobSeparatorData) {
  Begin(emu::EmuConfig(), -1);
  // Either tag would be a reason to read the separator data, so both are on to show that this
  // model sends no read.
  Raw(driver->DetectJobSep, 1);
  Raw(driver->DetectPageSize, 1);
  EXPECT_EQ(PageStart(), 0);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kLoad, kSetWindow72, kScan1}));
}

TEST_F(K773xPage, AColourPageOfModelMinus1DownloadsTheToneTableAfterTheWindows) {
  SDKSetModelProperty(1200, 1, nullptr);
  Begin();
  driver->Mode.SetLong(0, 0x308);
  driver->m_iModelCode = -1;  // a model of the family with the tone table, on the K7739D's tags
  EXPECT_EQ(PageStart(), 0);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kLoad, kSetWindow72, "2a008300000000030a00", kScan1}));
  // 778 is the 0x030a in the length bytes of the command above, so the whole table arrived.
  EXPECT_EQ(bus->Scanner()->Table(0x83).size(), 778u);
}

}  // namespace
