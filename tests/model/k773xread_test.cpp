// The K773x image reading on the emulated scanner: the detected size reported after the first
// block or at the end of a side, and a separator sheet drained to the end of its sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdkmsg.h"
#include "core/sdkseam.h"
#include "tests/model/k773xdev.h"

namespace {

constexpr uint8_t kOpRead = 0x28;
constexpr int32_t kEndOfZone = -4522;

class K773xRead : public K773xDeviceTest {
 public:
  // A sheet 8.5 by 10 inches, shorter than the Letter window.
  void Begin() {
    emu::EmuConfig c;
    c.scanner.paperLength = 12000;
    OpenForPages(c);
  }
  // What reading a side gives, call by call: "block" for a block handed over, "<tag>=<value>" for
  // a tag queued; the error that ended the side (0 when a separator ended it).
  struct SideC {
    std::vector<std::string> events;
    int32_t end = 0;
  };
  SideC ReadSide() {
    SideC s;
    for (int i = 0; i < 200; ++i) {
      std::unique_ptr<SDKMsgC> out;
      s.end = ErrorOf([&] { driver->ScanReadData(out, 0); });
      if (out) s.events.emplace_back("block");
      while (!driver->ScanQueue().IsEmpty()) {
        std::unique_ptr<SDKMsgC> m = driver->ScanQueue().GetBuffer(0, nullptr, 0);
        if (m->GetType() != SDK_MSG_TAG_LONG) continue;
        const auto& t = static_cast<const SDKMsgTagLongC&>(*m);
        s.events.push_back(std::to_string(t.GetTagID()) + "=" + std::to_string(t.GetValue()));
      }
      if (s.end != 0 || driver->m_bSeparatorHit) break;
    }
    return s;
  }
};

// The size the scanner detects: with page-length detection it is read at the end of the side and
// reported after its last block; with cropping (model code -1, grey) it is read after the first
// block.
TEST_F(K773xRead, TheDetectedSizeFollowsTheFirstBlockOrTheLast) {
  struct Case {
    bool cropping;
    std::vector<std::string> after;  // the events after the first block, or after the last
  } const cases[] = {
      {false, {"257=3000"}},            // 10 inches at 300 dpi
      {true, {"257=2000", "256=1700"}},  // 10 by 8.5 inches at 200 dpi
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cropping ? "cropping" : "page length");
    Begin();
    if (c.cropping) {
      driver->BitsPerSample.SetLong(0, 8);
      driver->m_iModelCode = -1;  // cropping is offered only without a model, with the backing
      driver->m_bHasBacking = true;
      driver->Cropping.SetLong(0, 1);
      ASSERT_EQ(driver->Cropping.GetLong(0), 1);
    } else {
      driver->DetectPageLength.SetLong(0, 1);
      ASSERT_EQ(driver->DetectPageLength.GetLong(0), 1);
    }
    driver->SendPageLengthPage(false);
    ASSERT_EQ(ErrorOf([&] { driver->ScanPageStart(0); }), 0);
    const SideC side = ReadSide();
    EXPECT_EQ(side.end, kEndOfZone);
    ASSERT_GE(side.events.size(), 3u);
    const auto n = static_cast<long>(c.after.size());
    if (c.cropping) {
      EXPECT_EQ(side.events.front(), "block");
      EXPECT_EQ(std::vector<std::string>(side.events.begin() + 1, side.events.begin() + 1 + n), c.after);
      EXPECT_EQ(side.events.back(), "block") << "nothing more at the end";
    } else {
      EXPECT_EQ(std::vector<std::string>(side.events.end() - n, side.events.end()), c.after);
      EXPECT_EQ(*(side.events.end() - n - 1), "block");
    }
  }
}

// A job separator sheet in a mode that ejects it while scanning: its image is drained before a
// block is handed over, to the end of both sides of a duplex sheet, and the separator ends the
// side.
TEST_F(K773xRead, ASeparatorSheetIsDrainedToTheEndOfEverySide) {
  for (bool duplex : {false, true}) {
    SCOPED_TRACE(duplex ? "duplex" : "simplex");
    Begin();
    if (duplex) {
      driver->ScanType.SetLong(0, 4);
      ASSERT_EQ(driver->ScanType.GetLong(0), 4);
      driver->bDuplex = true;
    }
    driver->DetectJobSep.SetLong(0, 5);
    ASSERT_EQ(driver->DetectJobSep.GetLong(0), 5);
    driver->m_lJobSepMode = 5;
    ASSERT_EQ(ErrorOf([&] { driver->ScanPageStart(0); }), 0);
    driver->m_bJobSepPage = true;
    bus->ClearLog();
    const SideC side = ReadSide();
    EXPECT_EQ(side.end, QOX_ERR_BATCHSEP);
    EXPECT_EQ(side.events, std::vector<std::string>{"1448=1"}) << "no block, the separator told";
    std::vector<emu::EmuLogEntry> reads;
    for (const emu::EmuLogEntry& e : bus->Log())
      if (e.opcode == kOpRead && e.cdb[2] == 0x00) reads.push_back(e);
    size_t frontEnd = 0;
    while (frontEnd < reads.size() && reads[frontEnd].status == emu::kStatusGood) ++frontEnd;
    ASSERT_LT(frontEnd, reads.size());
    for (size_t i = 0; i <= frontEnd; ++i) EXPECT_EQ(reads[i].cdb[5], 0x00) << "the front first";
    if (duplex) {
      ASSERT_GE(reads.size(), frontEnd + 2) << "then the back";
      for (size_t i = frontEnd + 1; i < reads.size(); ++i) EXPECT_EQ(reads[i].cdb[5], 0x80) << i;
      EXPECT_NE(reads.back().status, emu::kStatusGood) << "to the back's end";
    } else {
      EXPECT_EQ(reads.size(), frontEnd + 1) << "nothing after the front's end";
    }
  }
}

}  // namespace
