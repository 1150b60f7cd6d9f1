// The K773x batch start and finish, the endorser, the paper probe and page finish on the emulated
// scanner, driven in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdkmsg.h"
#include "core/sdkseam.h"
#include "platform/thread.h"
#include "tests/model/k773xdev.h"

namespace {

std::string Hex(uint8_t b) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[b >> 4], kDigits[b & 15]};
}

class K773xBatch : public K773xDeviceTest {
 public:
  void TearDown() override { SDKResetModelProperties(); }
  void Begin(const emu::EmuConfig& c = emu::EmuConfig(), int32_t lModel = 150) {
    Open(c, "SCSI 2", lModel);
    driver->StartModel();
    driver->m_iModelCode = lModel;
    driver->bFront = true;
    driver->bDuplex = false;
    bus->ClearLog();
  }
  // The data sent with the commands of an opcode, in order.
  std::vector<std::vector<uint8_t>> DataOut(uint8_t opcode) {
    std::vector<std::vector<uint8_t>> out;
    for (const emu::EmuLogEntry& e : bus->Log())
      if (e.opcode == opcode) out.push_back(e.dataOut);
    return out;
  }
  // The endorser on, as a scanner with the option starts it.
  void Endorser(int32_t kind, const char* text, int32_t type = 1, int32_t step = 1, int32_t start = 0) {
    driver->m_bHasEndorser = true;
    driver->m_iEndorserKind = kind;
    driver->m_iEndorserMaxChars = 40;
    driver->EndorserStringEnable.SetLong(0, 1);
    driver->EndorserString.SetAscii(text);
    driver->EndorserType.SetLong(0, type);
    driver->EndorserIncStep.SetLong(0, step);
    driver->EndorserIncStart.SetLong(0, start);
  }
};

TEST_F(K773xBatch, TheK7739DBatchSendsItsPagesInOrder) {
  Begin();
  driver->m_bPageLengthDetect = true;
  ASSERT_EQ(ErrorOf([&] { driver->ScanBatchStart(0); }), 0);
  std::vector<int> pages;
  for (const std::vector<uint8_t>& d : DataOut(0x15)) pages.push_back(d.size() > 4 ? d[4] & 0x3F : -1);
  // Double feed, dropout, buffered read, page statistics, lamp timer, special page, page length.
  EXPECT_EQ(pages, (std::vector<int>{0x38, 0x39, 0x3A, 0x3B, 0x3D, 0x3E, 0x3C}));
  std::vector<std::vector<uint8_t>> sent = DataOut(0x15);
  EXPECT_EQ(sent[1].size(), 12u) << "the K7739D's dropout page is the short one";
  EXPECT_EQ(sent[0][6], 0) << "double-feed detection off";
  EXPECT_EQ(sent[5][6], 0) << "special pages off";
  EXPECT_TRUE(driver->m_bFirstPage);
}

// The batch start's buffered-read page: reading ahead (mode 3) only under scan-ahead, mode 2 for
// the hardware job separation of model code -1 (which turns scan-ahead off and tells the host),
// and the pages to scan halved for duplex sheets while the scanner reads buffered.
TEST_F(K773xBatch, TheBufferedReadPageFollowsScanAheadAndTheJobSeparation) {
  struct Case {
    int32_t model, scanAhead, maxPages, scanType, jobSep;
    bool buffered;
    const char* page;  // page 0x3A as sent, after its 4-byte header
    int32_t scanAheadAfter;
  } const cases[] = {
      {150, 0, 7, 3, 0, true, "3a0600800000", 0},
      {150, 1, 7, 3, 0, true, "3a06c0800007", 1},
      {150, 1, 7, 4, 0, true, "3a06c0800003", 1},   // duplex: pages halved
      {150, 1, 0, 3, 0, true, "3a06c0800000", 1},   // no page limit
      {150, 1, 7, 3, 0, false, "3a06c0000000", 1},  // the scanner refused buffered reading
      {-1, 1, 7, 0, 0, true, "3a06c0800007", 1},
      {-1, 1, 7, 0, 1, true, "3a0680800000", 0},    // job separation: mode 2, scan-ahead off
      {-1, 0, 7, 0, 1, true, "3a0680800000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << ", scan-ahead " << c.scanAhead << ", pages "
                                    << c.maxPages << ", scan type " << c.scanType << ", job separation " << c.jobSep);
    Begin(emu::EmuConfig(), c.model);
    driver->m_bBufferedRead = c.buffered;
    driver->ScanType.SetLong(0, c.scanType);
    driver->ScanAhead.SetLong(0, c.scanAhead);
    driver->ScanAheadMaxPages.SetLong(0, c.maxPages);
    driver->DetectJobSep.SetLong(0, c.jobSep);
    ASSERT_EQ(driver->ScanType.GetLong(0), c.scanType);
    ASSERT_EQ(driver->DetectJobSep.GetLong(0), c.jobSep);
    ASSERT_EQ(ErrorOf([&] { driver->ScanBatchStart(0); }), 0);
    std::string page;
    for (const std::vector<uint8_t>& d : DataOut(0x15))
      if (d.size() == 12 && d[4] == 0x3A)
        for (size_t i = 4; i < d.size() - 2; ++i) page += Hex(d[i]);
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(driver->ScanAhead.GetLong(0), c.scanAheadAfter);
    // The host hears of scan-ahead turned off, once.
    size_t told = 0;
    while (!driver->ScanQueue().IsEmpty()) {
      std::unique_ptr<SDKMsgC> m = driver->ScanQueue().GetBuffer(0, nullptr, 0);
      if (m->GetType() == SDK_MSG_TAG_LONG) told += static_cast<SDKMsgTagLongC&>(*m).GetTagID() == 1293;
    }
    EXPECT_EQ(told, c.scanAhead != c.scanAheadAfter ? 1u : 0u);
  }
}

TEST_F(K773xBatch, ModelMinus1SendsTheDateOnceTheSleepTimerAndNoLampTimer) {
  Begin(emu::EmuConfig(), -1);
  driver->m_bHasDuplex = true;
  driver->m_bFirstReadDateDone = false;
  ASSERT_EQ(ErrorOf([&] { driver->ScanBatchStart(0); }), 0);
  ASSERT_EQ(ErrorOf([&] { driver->ScanBatchStart(0); }), 0);
  EXPECT_EQ(DataOut(0x1D).size(), 1u) << "the first-read date goes once";
  EXPECT_NE(bus->Scanner()->FirstReadDate()[1], 0);
  std::vector<int> pages;
  for (const std::vector<uint8_t>& d : DataOut(0x15)) pages.push_back(d[4] & 0x3F);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), 0x34), 2);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), 0x35), 2);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), 0x3D), 0);
}

TEST_F(K773xBatch, TheEndorserTextAndCounterGoOutAsTheScannerReadsThem) {
  struct Case {
    const char* text;
    int32_t type, kind, step, start;
    std::string sent;   // the text as sent
    int32_t printed;    // its printed length
    std::vector<uint8_t> data;  // EndorserData as sent
    uint8_t flags;      // byte 1 of EndorserText
  };
  const Case cases[] = {
      {"No.%", 32, 24, 1, 5, "No.%08ud", 11, {0x00, 0x60, 0x00, 0x00, 0x00, 0x05}, 0x11},
      {"No.%%%", 1, 16, 1, 5, "No.%05ud", 8, {0x00, 0x40, 0x00, 0x05}, 0x01},
      {"A%B%", 1, 24, -2, 5, "", 8, {0x00, 0x60, 0x00, 0x00, 0x00, 0x05}, 0x32},  // a second mark: sent empty
      {"Plain", 1, 24, 0, 0, "Plain", 5, {0x00, 0x60, 0x00, 0x00, 0x00, 0x00}, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Begin();
    Endorser(c.kind, c.text, c.type, c.step, c.start);
    std::string buffer = c.text;
    int32_t printed = -1;
    EXPECT_EQ(driver->BuildEndorserString(buffer, false, &printed), !c.sent.empty());
    EXPECT_EQ(printed, c.printed);
    ASSERT_EQ(ErrorOf([&] { driver->SendEndorser(); }), 0);
    std::vector<uint8_t> text = bus->Scanner()->Table(0x90);
    ASSERT_EQ(text.size(), 18 + c.sent.size());
    EXPECT_EQ(std::string(text.begin() + 18, text.end()), c.sent);
    EXPECT_EQ(text[1], c.flags);
    EXPECT_EQ(text[12], 1) << "normal print";
    ASSERT_EQ(DataOut(0xC1).size(), 1u);
    EXPECT_EQ(DataOut(0xC1)[0], c.data);
  }
  // Printing off: the text is not available, so none goes out, and the counter data carries the
  // stop bit; the layout and the counter still do.
  Begin();
  Endorser(24, "A%", 1, -2, 5);
  driver->EndorserStringEnable.SetLong(0, 0);
  ASSERT_EQ(ErrorOf([&] { driver->SendEndorser(); }), 0);
  std::vector<uint8_t> text = bus->Scanner()->Table(0x90);
  ASSERT_EQ(text.size(), 18u);
  EXPECT_EQ(text[1], 0x32);
  ASSERT_EQ(DataOut(0xC1).size(), 1u);
  EXPECT_EQ(DataOut(0xC1)[0], (std::vector<uint8_t>{0x00, 0xE0, 0x00, 0x00, 0x00, 0x05}));
}

TEST_F(K773xBatch, TheOffsetCountsFromTheRangesMinimum) {
  Begin();
  Endorser(24, "X");
  SDKChoicePtrC choice = driver->EndorserYOffset.GetChoice();
  const int32_t minimum = choice && (choice->GetFlags() & SDK_CHOICE_RANGE) ? static_cast<int32_t>(choice->GetLong(0)) : 0;
  for (auto [above, offset] : {std::pair{0, 0u}, std::pair{10, 472u}}) {
    bus->ClearLog();
    driver->EndorserYOffset.SetLong(0, minimum + above);
    driver->SendEndorser();
    EXPECT_EQ(emu::EmuGetBig(&bus->Scanner()->Table(0x90)[6], 4), offset);
  }
}

TEST_F(K773xBatch, ACounterStartBeyondItsFieldIsHeldToTheField) {
  Begin();
  Endorser(16, "X");
  driver->EndorserIncStart.SetLong(0, 70000);
  const int32_t start = driver->EndorserIncStart.GetLong(0);
  EXPECT_LE(start, 0xFFFF) << "the tag keeps its range itself";
  EXPECT_EQ(ErrorOf([&] { driver->SendEndorser(); }), 0);
  ASSERT_EQ(DataOut(0xC1).size(), 1u);
  EXPECT_EQ(emu::EmuGetBig(&DataOut(0xC1)[0][2], 2), static_cast<uint32_t>(start));
}

TEST_F(K773xBatch, TheCounterIsCarriedOnByThePagesRead) {
  EXPECT_EQ(K773xDriverC::NextEndorserStart(99, 1, 3, 99), 2);
  EXPECT_EQ(K773xDriverC::NextEndorserStart(0, -1, 1, 99), 99);
  EXPECT_EQ(K773xDriverC::NextEndorserStart(1, -2, 3, 99), 95);
  EXPECT_EQ(K773xDriverC::NextEndorserStart(0x7FFFFFFF, 2, 0x7FFFFFFF, 0xFFFFFF),
            (0x7FFFFFFFll + 2ll * 0x7FFFFFFF) % 0x1000000);

  Begin();
  Endorser(24, "No.%", 1, 1, 7);
  driver->m_iPagesRead = 3;
  driver->ScanBatchFinish(0);
  EXPECT_EQ(driver->EndorserIncStart.GetLong(0),
            K773xDriverC::NextEndorserStart(7, 1, 3, driver->EndorserMaxValue.GetLong(0)));
}

TEST_F(K773xBatch, TheProbeLoadsASheetOnTheK7739D) {
  emu::EmuConfig empty;
  empty.scanner.sheets = 0;
  Begin(empty);
  EXPECT_FALSE(driver->IsPageLoaded(0));
  Begin();
  EXPECT_TRUE(driver->IsPageLoaded(0));
  Sense(0x31, 3, 6, 0x29, 0);
  EXPECT_EQ(ErrorOf([&] { driver->IsPageLoaded(0); }), -4438);
  std::vector<emu::EmuLogEntry> log = bus->Log();
  ASSERT_EQ(log.size(), 4u);  // the sheet, then three unit attentions
  EXPECT_EQ(log[3].dwTick - log[1].dwTick, 1000u) << "two waits of 500 ms";
}

TEST_F(K773xBatch, ModelMinus1AsksTheHopperWhenTheAreaReachesThePageEnd) {
  Begin(emu::EmuConfig(), -1);
  const int32_t rows = driver->ImageLength.GetLong(0) + driver->YPosition.GetLong(0);
  (void)rows;
  driver->YPosition.SetLong(0, 100000);  // far below the page: the area reaches its end
  EXPECT_TRUE(driver->IsPageLoaded(0));
  for (const std::string& cdb : Cdbs()) EXPECT_NE(cdb.substr(0, 2), "31") << "no sheet moves";
}

TEST_F(K773xBatch, ACancelEndsTheBatchAtTheEndOfTheSheet) {
  Begin();
  driver->m_bCancelRequested = true;
  driver->ScanAhead.SetLong(0, 0);
  driver->bDuplex = true;
  EXPECT_EQ(ErrorOf([&] { driver->ScanPageFinish(0); }), 0) << "the back side follows";
  driver->bFront = false;
  EXPECT_EQ(ErrorOf([&] { driver->ScanPageFinish(0); }), QOX_ERR_CANCEL);
  EXPECT_TRUE(bus->Log().empty()) << "without scan-ahead nothing is sent";
}

// Without a model the longest text follows EndorserType (43 characters with the long counter, else
// 40). A scan prints with the length of its start: the host's type set meanwhile is the host's.
TEST_F(K773xBatch, AScanPrintsWithTheEndorsersLengthOfItsStart) {
  Begin(emu::EmuConfig(), -1);
  const std::string text(42, 'A');
  Endorser(24, text.c_str());
  driver->BeginScanCopyAll();
  driver->m_bScanCopy = true;
  ASSERT_EQ(ErrorOf([&] { driver->EndorserType.SetLong(0, 32); }), 0);  // the host's, as the scan runs
  std::string host = text;
  EXPECT_TRUE(driver->BuildEndorserString(host, false, nullptr)) << "the host's text fits its 43";
  driver->m_dwScanThreadId = plat::CurrentThreadId();
  const int32_t error = ErrorOf([&] { driver->SendEndorser(); });
  driver->m_dwScanThreadId = 0;
  driver->m_bScanCopy = false;
  driver->EndScanCopyAll();
  ASSERT_EQ(error, 0);
  EXPECT_EQ(bus->Scanner()->Table(0x90).size(), 18u) << "the scan's 40: no text goes out";
}

TEST_F(K773xBatch, ACancelUnderScanAheadDischargesWithWholeWaits) {
  Begin();
  driver->m_bBufferedRead = true;
  driver->m_bCancelRequested = true;
  driver->ScanAhead.SetLong(0, 1);
  Sense(0x31, 10, 6, 0x29, 0);
  // On the scan thread with the host's cancel pending, the waits still run whole.
  driver->m_dwScanThreadId = plat::CurrentThreadId();
  driver->m_bScanCancel = true;
  EXPECT_EQ(ErrorOf([&] { driver->ScanPageFinish(0); }), QOX_ERR_CANCEL);
  driver->m_dwScanThreadId = 0;
  std::vector<emu::EmuLogEntry> log = bus->Log();
  ASSERT_EQ(log.size(), 12u);  // ten discharges, the buffered-read page twice
  for (size_t i = 1; i < 10; ++i) EXPECT_EQ(log[i].dwTick - log[i - 1].dwTick, 500u);
  EXPECT_EQ(log[10].opcode, 0x15);
  EXPECT_EQ(clock.Now() - log[11].dwTick, 1000u + 3000u) << "the page's settling, then the three seconds";
}

}  // namespace
