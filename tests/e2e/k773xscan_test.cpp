// Whole batches of the K773x through the exported entry point on the emulated K7739D: every
// sheet's image reaches the host exactly as the emulator generated it.
#include <algorithm>
#include <string>
#include <vector>

#include "core/sdkdefv.h"
#include "core/sdkscan.h"
#include "tests/e2e/k773xscanhost.h"
#include "tests/e2e/kitids.h"

namespace {

namespace kit = e2e::kit;
using e2e::K773xScanModule;
using namespace e2e::k773xtag;

constexpr uint8_t kOpModeSelect = 0x15, kOpRead = 0x28, kOpScan = 0x1B;
constexpr uint32_t kReadBlock = 65528;
constexpr uint16_t kTagPageSize = 1294, kTagDetectJobSep = 1447;

std::vector<emu::EmuLogEntry> Log(const QoxTestHooksC* hooks) { return hooks->pfnEmulatorBus()->Log(); }

// Every sheet of a simplex batch as generated, for the K7739D and for model code -1 (forced before
// the driver opens; its own window steps and limits).
TEST_F(K773xScanModule, ASimplexBatchGivesEverySheetAsGenerated) {
  struct Case {
    int32_t bits;
    int32_t dpi;
    uint16_t buffer;
    int32_t model = 150;
  };
  for (Case c : {Case{1, 300, 32768}, Case{1, 400, 32768}, Case{8, 200, 32768}, Case{1, 300, 4000},
                 Case{1, 300, 32768, -1}, Case{8, 200, 32768, -1}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits at " << c.dpi << " dpi, model " << c.model);
    drv.Close();
    hooks->pfnResetEmulator();
    hooks->pfnForceModelCode(c.model != 150, c.model);
    ASSERT_EQ(drv.Open(), 0);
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

// A host may read the page-size tags at any time: reads (and a set of DefaultPageSize) between
// the blocks of a duplex batch change nothing the scan thread reads, and every side arrives as
// generated.
TEST_F(K773xScanModule, ThePageSizeTagsReadDuringADuplexScanChangeNoPage) {
  Start("Sheets=2\n", "[k773x]\nDefaultPageSize=A4 - 210 x 297 mm\n");
  Feeder(4);
  ASSERT_EQ(SetLong(kTagBitsPerSample, 8), 0);
  auto readPageTags = [&] {
    for (uint16_t id : {kit::kDefaultPageSize, kTagPageSize}) {
      const uint16_t n = Word(QOX_DRV_CHOICE_COUNT, id);
      EXPECT_GT(n, 1) << id;
      EXPECT_FALSE(ChoiceAscii(id, static_cast<uint16_t>(n - 1)).empty());
      EXPECT_FALSE(Ascii(id).empty());
    }
  };
  std::vector<uint8_t> buffer(16384);
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    readPageTags();
    ASSERT_EQ(drv.Send(QOX_DRV_SPAGE), 0);
    std::vector<uint8_t> bytes;
    for (int block = 0;; ++block) {
      readPageTags();
      if (block % 4 == 3) {
        EXPECT_EQ(SetAscii(kit::kDefaultPageSize, block % 8 == 3 ? "Legal - 8.5 x 14 in" : "A4 - 210 x 297 mm"), 0);
      }
      QoxResult r = drv.Send(QOX_DRV_DATA, static_cast<QoxParam>(buffer.size()), reinterpret_cast<QoxParam>(buffer.data()));
      if (r < 0) {
        EXPECT_EQ(r, e2e::Shifted(QOX_ERR_ENDZONE));
        break;
      }
      bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + r);
    }
    EXPECT_EQ(drv.Send(QOX_DRV_ESTACK), 0);
    EXPECT_TRUE(bytes == Generated(side / 2 + 1, side % 2 != 0)) << bytes.size() << " bytes";
  }
  EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4401));
  // No scan runs now: PageSize's default follows the default page at once.
  ASSERT_EQ(SetAscii(kit::kDefaultPageSize, "A5 - 148 x 210 mm"), 0);
  const std::string text = DefaultAscii(kTagPageSize);
  ASSERT_EQ(last, 0);
  EXPECT_EQ(text, "A5 - 148 x 210 mm");
}

// The end of a scan puts Window back to both sides, also when no page was scanned.
TEST_F(K773xScanModule, TheEndOfAScanPutsTheWindowBackToBothSides) {
  for (int sheets : {1, 0}) {
    SCOPED_TRACE(sheets);
    hooks->pfnResetEmulator();
    Start("Sheets=" + std::to_string(sheets) + "\n");
    Feeder();
    ASSERT_EQ(SetLong(kit::kWindow, 1), 0);
    ASSERT_EQ(Long(kit::kWindow), 1);
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), static_cast<size_t>(sheets) + 1);
    EXPECT_EQ(pages.back().start, e2e::Shifted(-4401));
    EXPECT_EQ(Long(kit::kWindow), 0);
  }
}

// The batch start sets the model's mode pages, in order, before the first sheet is scanned: the
// K7739D's short dropout page, page statistics and lamp timer; model code -1's sleep timer and
// duplex method, backing page and long dropout page, neither statistics nor lamp timer.
TEST_F(K773xScanModule, TheBatchStartSetsTheModelsPagesBeforeTheFirstScan) {
  struct Case {
    int32_t model;
    std::vector<int> pages;
    size_t dropout;  // bytes of page 0x39 as sent
  };
  const Case cases[] = {
      {150, {0x38, 0x39, 0x3A, 0x3B, 0x3D, 0x3E, 0x3C}, 12},
      {-1, {0x34, 0x35, 0x37, 0x38, 0x39, 0x3A, 0x3E, 0x3C}, 14},  // with the sleep timer of a duplex unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model);
    drv.Close();
    hooks->pfnResetEmulator();
    hooks->pfnForceModelCode(c.model != 150, c.model);
    ASSERT_EQ(drv.Open(), 0);
    Start("Sheets=1\n");
    Feeder();
    hooks->pfnEmulatorBus()->ClearLog();
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].bytes == Generated(1, false));
    std::vector<int> sent;
    size_t dropout = 0;
    for (const emu::EmuLogEntry& e : Log(hooks)) {
      if (e.opcode == kOpScan) break;
      if (e.opcode != kOpModeSelect || e.dataOut.size() < 5) continue;
      sent.push_back(e.dataOut[4] & 0x3F);
      if (sent.back() == 0x39) dropout = e.dataOut.size();
    }
    EXPECT_EQ(sent, c.pages);
    EXPECT_EQ(dropout, c.dropout);
  }
}

// Model code -1 takes pages up to 81.91 inches in black and white: 8191 rows of 104 bytes at 100
// dpi are 13 whole READ blocks (on a scanner whose maximum page is that long). The READ after the
// last block sends nothing, and the host gets the side whole.
TEST_F(K773xScanModule, ASideOfWholeReadBlocksReachesTheHostWhole) {
  drv.Close();
  hooks->pfnForceModelCode(true, -1);
  hooks->pfnSetModelProperty(3106 | SDK_DEF_TEXT, 0, "81.91");
  ASSERT_EQ(drv.Open(), 0);
  Start("Sheets=1\nPaperSize=8.5x82\n");
  Feeder();
  ASSERT_EQ(SetAscii(kTagPageSize, "Scanner's Maximum"), 0);
  ASSERT_EQ(SetLong(kTagBitsPerSample, 1), 0);
  ASSERT_EQ(SetLong(kTagXResolution, 100), 0);
  ASSERT_EQ(SetLong(kTagYResolution, 100), 0);
  ASSERT_EQ(SetLong(QOX_TAG_IMAGE_WIDTH, 832), 0);
  ASSERT_EQ(SetLong(QOX_TAG_IMAGE_LENGTH, 8191), 0);
  hooks->pfnEmulatorBus()->ClearLog();
  std::vector<PageC> pages = ReadBatch();
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<uint8_t> want = Generated(1, false);
  ASSERT_EQ(want.size(), 13u * kReadBlock);
  EXPECT_EQ(pages[0].last, e2e::Shifted(QOX_ERR_ENDZONE));
  EXPECT_TRUE(pages[0].bytes == want) << pages[0].bytes.size() << " bytes";
  const std::vector<emu::EmuLogEntry> log = Log(hooks);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const emu::EmuLogEntry& e) { return e.opcode == kOpRead && e.cdb[2] == 0; }),
            14) << "13 blocks and the end";
}

// An adapter that moves 32 KiB per command: the image READs ask for no more, and the sides reach
// the host byte for byte; a separator sheet's image is drained in READs of the same size.
TEST_F(K773xScanModule, AnAdapterThatMovesLessGetsMoreSmallerReads) {
  constexpr uint32_t kMax = 32768;
  Start("Sheets=3\nSheet2=separator\nMaxTransfer=" + std::to_string(kMax) + "\n");
  Feeder(4);
  ASSERT_EQ(SetLong(kTagBitsPerSample, 8), 0);
  ASSERT_EQ(SetLong(kTagDetectJobSep, 5), 0);
  hooks->pfnEmulatorBus()->ClearLog();
  std::vector<PageC> pages = ReadBatch();
  ASSERT_EQ(pages.size(), 6u);
  for (size_t i : {0, 1, 3, 4}) {
    const int sheet = i < 2 ? 1 : 3;
    const bool back = i == 1 || i == 4;
    EXPECT_EQ(pages[i].last, e2e::Shifted(QOX_ERR_ENDZONE));
    EXPECT_TRUE(pages[i].bytes == Generated(sheet, back)) << "sheet " << sheet << (back ? " back: " : " front: ")
                                                         << pages[i].bytes.size() << " bytes";
  }
  EXPECT_EQ(pages[2].last, e2e::Shifted(QOX_ERR_BATCHSEP)) << "the separator, drained";
  EXPECT_EQ(pages[5].start, e2e::Shifted(-4401));

  // Every side, the separator's two included, in READs of 32 KiB and one short READ at its end.
  size_t want = 0;
  for (int sheet = 1; sheet <= 3; ++sheet)
    for (bool back : {false, true}) want += Generated(sheet, back).size() / kMax + 1;
  size_t reads = 0;
  for (const emu::EmuLogEntry& e : Log(hooks)) {
    if (e.opcode != kOpRead || e.cdb[2] != 0) continue;
    ++reads;
    EXPECT_EQ(e.cdb[6] << 16 | e.cdb[7] << 8 | e.cdb[8], static_cast<int>(kMax));
  }
  EXPECT_EQ(reads, want);
}

}  // namespace
