// Paper faults, READs that move no data, the host's cancel and the endorser's print log through the
// exported entry point on the emulated K7739D.
#include <string>
#include <vector>

#include "core/qoxmsg.h"
#include "tests/e2e/k773xscanhost.h"

namespace {

using e2e::K773xScanModule;
using namespace e2e::k773xtag;

constexpr uint16_t kTagDFDetectEnable = 5048;
constexpr uint16_t kTagDetectSkew = 5472;
constexpr uint16_t kTagEndorserStringTag = 1411;
constexpr uint16_t kTagEndorserIncStart = 1412;
constexpr uint16_t kTagEndorserIncStep = 4198;

constexpr uint8_t kOpRead = 0x28, kOpObjectPosition = 0x31, kOpScan = 0x1B;

class K773xFaultModule : public K773xScanModule {
 protected:
  // Pages until one fails, at its start or in its data.
  std::vector<PageC> ReadToFault() {
    std::vector<PageC> pages;
    for (int i = 0; i < 20; ++i) {
      pages.push_back(ReadPage());
      const PageC& p = pages.back();
      if (p.start != 0 || p.last != e2e::Shifted(QOX_ERR_ENDZONE)) break;
    }
    return pages;
  }
  static QoxResult Failure(const PageC& p) { return p.start != 0 ? p.start : p.last; }
  std::vector<emu::EmuLogEntry> Log() { return hooks->pfnEmulatorBus()->Log(); }
};

// Each fault of a sheet ends the batch at that sheet with its error and text; the sheet before it
// reached the host whole.
TEST_F(K773xFaultModule, APaperFaultEndsTheBatchAtItsSheetWithItsError) {
  struct Case {
    const char* flags;    // of sheet 2
    uint16_t wDetection;  // the tag that turns its detection on, 0 for none
    int32_t error;
    const char* text;
  };
  const Case cases[] = {
      {"doublefeed", kTagDFDetectEnable, -4902, "Doublefeed error; Clear paper and continue"},
      {"skew", kTagDetectSkew, -4907, "Skewed page detected; Clear paper and continue"},
      {"jam", 0, -4426, "Paper jam"},
      {"readerror=11", 0, -4906, "Error in duplex reading mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    hooks->pfnResetEmulator();
    Start(std::string("Sheets=3\nSheet2=") + c.flags + "\n");
    Feeder();
    if (c.wDetection != 0) {
      ASSERT_EQ(SetLong(c.wDetection, 1), 0);
    }
    std::vector<PageC> pages = ReadToFault();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].bytes == Generated(1, false)) << "the first sheet is intact";
    EXPECT_EQ(Failure(pages[1]), e2e::Shifted(c.error));
    EXPECT_EQ(drv.ErrorString(Failure(pages[1])), c.text);
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

// Ten read errors in a row at one place are retried; the sheet comes whole and the batch goes on.
TEST_F(K773xFaultModule, TenReadErrorsInARowAreRetriedAndNothingIsLost) {
  Start("Sheets=2\nSheet1=readerror=10\n");
  Feeder();
  std::vector<PageC> pages = ReadBatch();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].bytes == Generated(1, false));
  EXPECT_TRUE(pages[1].bytes == Generated(2, false));
  EXPECT_EQ(pages[2].start, e2e::Shifted(-4401));
}

// An image READ that ends with a check condition of no sense key but moves no data hands on no
// block: every sheet reaches the host exactly as generated, whether it meets one such READ or a
// run of them. A scanner that keeps moving nothing ends the side with its own error.
TEST_F(K773xFaultModule, AReadThatMovesNoDataAddsNothingToThePage) {
  struct Case {
    int count;      // image READs in a row that move nothing, from the first of sheet 1
    int32_t error;  // the page's failure, 0 for none
  };
  for (Case c : {Case{1, 0}, Case{10, 0}, Case{11, -4726}}) {
    SCOPED_TRACE(testing::Message() << c.count << " empty READs");
    hooks->pfnResetEmulator();
    Start("Sheets=2\nSense1=0x28," + std::to_string(c.count) + ",0,0,0\n");
    Feeder();
    std::vector<PageC> pages = ReadToFault();
    if (c.error == 0) {
      ASSERT_EQ(pages.size(), 3u);
      EXPECT_TRUE(pages[0].bytes == Generated(1, false)) << pages[0].bytes.size() << " bytes";
      EXPECT_TRUE(pages[1].bytes == Generated(2, false)) << pages[1].bytes.size() << " bytes";
      EXPECT_EQ(pages[2].start, e2e::Shifted(-4401));
    } else {
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_TRUE(pages[0].bytes.empty());
      EXPECT_EQ(Failure(pages[0]), e2e::Shifted(c.error));
      EXPECT_EQ(drv.ErrorString(Failure(pages[0])), "Image transfer length error detected.");
    }
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

// An open cover stops the feed of the next sheet: the host gets -4429 and its text, the sheet
// before is intact.
TEST_F(K773xFaultModule, AnOpenCoverStopsTheNextSheet) {
  Start("Sheets=2\n");
  Feeder();
  ASSERT_EQ(SetLong(kTagScanAhead, 0), 0);
  PageC first = ReadPage();
  ASSERT_EQ(first.last, e2e::Shifted(QOX_ERR_ENDZONE));
  EXPECT_TRUE(first.bytes == Generated(1, false));
  Scanner().SetCoverOpen(true);
  PageC second = ReadPage();
  EXPECT_EQ(Failure(second), e2e::Shifted(-4429));
  EXPECT_EQ(drv.ErrorString(Failure(second)), "Cover open");
  EXPECT_EQ(Scanner().HopperCount(), 1u) << "no sheet was fed";
}

// The host's cancel is deferred: the side being read is read to its end (for a duplex sheet both
// sides), no further sheet is fed, and under scan-ahead the sheet is discharged. A byte limit of
// one block holds the scan thread within the first side until the host cancels.
class K773xCancelModule : public K773xFaultModule {
 protected:
  void Configure() override { hooks->pfnSetModelProperty(11001, 1, nullptr); }
};

TEST_F(K773xCancelModule, TheHostsCancelLetsTheSideEndAndFeedsNoOtherSheet) {
  struct Case {
    int32_t lScanType;
    int32_t lScanAhead;
  };
  for (Case c : {Case{3, 0}, Case{3, 1}, Case{4, 0}, Case{4, 1}}) {
    SCOPED_TRACE(testing::Message() << "scan type " << c.lScanType << ", scan-ahead " << c.lScanAhead);
    hooks->pfnResetEmulator();
    Start("Sheets=3\n");
    Feeder(c.lScanType);
    ASSERT_EQ(SetLong(kTagScanAhead, c.lScanAhead), 0);
    ASSERT_EQ(drv.Send(QOX_DRV_SPAGE), 0);
    std::vector<uint8_t> buffer(32768);
    ASSERT_GT(drv.Send(QOX_DRV_DATA, 32768, reinterpret_cast<QoxParam>(buffer.data())), 0);
    EXPECT_EQ(drv.Send(QOX_DRV_SCAN_AHEAD_CLEAR), 0);

    const std::vector<emu::EmuLogEntry> log = Log();
    size_t lastRead = log.size(), lastScan = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i].opcode == kOpRead && log[i].cdb[2] == 0x00) lastRead = i;
      if (log[i].opcode == kOpScan) lastScan = i;
    }
    ASSERT_LT(lastRead, log.size());
    ASSERT_LT(lastScan, lastRead);
    const emu::EmuLogEntry& read = log[lastRead];
    EXPECT_TRUE(read.status == emu::kStatusCheckCondition || read.dataIn == 0) << "the last read reached the end";
    if (c.lScanType == 4) {
      EXPECT_EQ(read.cdb[5], 0x80) << "a duplex sheet ends at its back";
    }
    int discharges = 0, loadsAfter = 0;
    for (size_t i = lastRead + 1; i < log.size(); ++i) {
      if (log[i].opcode != kOpObjectPosition) continue;
      ((log[i].cdb[1] & 0x07) == 0 ? discharges : loadsAfter) += 1;
    }
    EXPECT_EQ(discharges, c.lScanAhead) << "discharged only under scan-ahead";
    EXPECT_EQ(loadsAfter, 0) << "no sheet fed after the cancel";
    EXPECT_EQ(Scanner().SheetsLoaded(), 1) << "the cancel came within the first sheet";
    EXPECT_EQ(Scanner().AheadCount(), 0u) << "no sheet stays read ahead in the scanner";
    EXPECT_EQ(Scanner().HopperCount(), c.lScanAhead != 0 ? 1u : 2u) << "without scan-ahead nothing was read ahead";
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

// The endorser prints each sheet's line with its counter, stepping and wrapping as the scanner
// counts, and the host's counter start carries on past the batch in the same way; a text with a
// '%' after its counter mark goes out empty.
TEST_F(K773xFaultModule, TheEndorserPrintsEverySheetAndTheCounterCarriesOn) {
  struct Case {
    const char* text;
    int32_t start, step;
    std::vector<std::string> printed;
    int32_t next;
  };
  const Case cases[] = {
      {"No.%", 7, 1, {"No.00007", "No.00008", "No.00009"}, 10},
      {"No.%", 65534, 1, {"No.65534", "No.65535", "No.00000"}, 1},  // a 16-bit counter
      {"No.%", 1, -2, {"No.00001", "No.65535", "No.65533"}, 65531},
      {"A%B%", 5, 1, {"", "", ""}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " from " << c.start << " step " << c.step);
    hooks->pfnResetEmulator();
    Start("Sheets=3\nImprinterId=1\n");
    Feeder();
    ASSERT_EQ(SetAscii(kTagEndorserStringTag, c.text), 0);
    ASSERT_EQ(SetLong(kTagEndorserIncStart, c.start), 0);
    ASSERT_EQ(SetLong(kTagEndorserIncStep, c.step), 0);
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(pages[i].bytes == Generated(static_cast<int>(i) + 1, false)) << i;
    EXPECT_EQ(Scanner().PrintLog(), c.printed);
    EXPECT_EQ(Long(kTagEndorserIncStart), c.next);
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

}  // namespace
