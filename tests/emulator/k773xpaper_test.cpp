// The emulated scanner's paper: loading, discharging, the hopper status and the job-separator
// data of each sheet.
#include <gtest/gtest.h>

#include <vector>

#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "tests/emulator/emutest.h"

namespace {

using emu::EmuBusC;
using emu::EmuConfig;

// Drives the emulated scanner's paper path with raw commands and checks both the replies and the
// scanner's own counters. Each test builds a bus from Hopper, sends commands through the small
// helpers and reads the result from bus.Scanner(). Order matters: a load moves on to the next
// sheet only once the loaded one is scanned, so MarkScanned stands between loads that must
// advance. Settings sent beforehand decide what is read ahead and how a separator sheet is told.
EmuExchange Load(EmuBusC& bus) { return Send(bus, {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}); }
EmuExchange Discharge(EmuBusC& bus) { return Send(bus, {0x31, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}); }
EmuExchange JobSep(EmuBusC& bus) { return Send(bus, {0x28, 0, 0x81, 0, 0, 0, 0, 0, 8, 0}, {}, 8); }
// Needs a loaded sheet. The 72 bytes are an 8-byte header and one 64-byte descriptor; the numbers
// fit the low byte of their big-endian fields, so 200 at descriptor byte 3 is an X resolution of
// 200.
void MarkScanned(EmuBusC& bus) {
  std::vector<uint8_t> window(72, 0);
  window[7] = 64, window[8 + 3] = 200, window[8 + 5] = 200, window[8 + 17] = 100, window[8 + 21] = 100;
  window[8 + 26] = 1;
  ExpectGood(Send(bus, {0x24, 0, 0, 0, 0, 0, 0, 0, 72, 0}, window));
  ExpectGood(Send(bus, {0x1B, 0, 0, 0, 1, 0}, {0}));
}
bool HopperEmpty(EmuBusC& bus) { return Send(bus, {0xC2, 0, 0, 0, 0, 0, 0, 0, 8, 0}, {}, 8).data[3] & 0x80; }

// The flags describe sheets from the first on; a sheet past the end of the list is plain.
EmuConfig Hopper(int sheets, std::vector<emu::EmuSheet> flags = {}) {
  EmuConfig c;
  c.scanner.sheets = sheets;
  c.scanner.sheetList = std::move(flags);
  return c;
}

TEST(K773xPaper, LoadTakesTheNextSheetOnceTheLoadedOneIsScanned) {
  EmuBusC bus(Hopper(2));
  ExpectGood(Load(bus));
  EXPECT_EQ(bus.Scanner()->HopperCount(), 1u);
  ExpectGood(Load(bus));
  EXPECT_EQ(bus.Scanner()->HopperCount(), 1u) << "the loaded sheet is not scanned yet";
  MarkScanned(bus);
  ExpectGood(Load(bus));
  EXPECT_EQ(bus.Scanner()->HopperCount(), 0u);
  EXPECT_EQ(bus.Scanner()->Ejected(), 1);
  // The status speaks of paper still to feed, so it is empty although the second sheet is loaded.
  EXPECT_TRUE(HopperEmpty(bus));
  MarkScanned(bus);
  // The load fails for want of paper, yet it has already ejected the scanned sheet: Ejected goes
  // from 1 to 2 and nothing stays loaded.
  ExpectSense(Load(bus), {3, 0x80, 3});
  EXPECT_EQ(bus.Scanner()->Ejected(), 2);
  EXPECT_FALSE(bus.Scanner()->LoadedSheet());
}

// Page 0x3A with its read mode, clear mode and pages to scan.
EmuExchange BufferedRead(EmuBusC& bus, uint8_t readMode, uint8_t clearMode, uint8_t pages) {
  // The 12 bytes are a 4-byte header and the 8-byte page; both modes sit in the top two bits of
  // their bytes, so mode 3 is sent as 0xC0.
  return Send(bus, {0x15, 0x10, 0, 0, 12, 0},
              {0, 0, 0, 0, 0x3A, 6, static_cast<uint8_t>(readMode << 6), static_cast<uint8_t>(clearMode << 6), 0, pages,
               0, 0});
}

// Read mode 3 keeps the sheet after the loaded one pulled in (as many as the pages to scan allow);
// other modes read nothing ahead; clear mode 3 drops the sheet read ahead out of the scanner.
TEST(K773xPaper, ReadMode3ReadsOneSheetAheadAndClearMode3DropsIt) {
  struct Case {
    uint8_t readMode, pages;
    size_t ahead;  // after the first load
  } const cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 0, 1}, {3, 1, 0}, {3, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "read mode " << int{c.readMode} << ", pages " << int{c.pages});
    EmuBusC bus(Hopper(4));
    ExpectGood(BufferedRead(bus, c.readMode, 2, c.pages));
    ExpectGood(Load(bus));
    EXPECT_EQ(bus.Scanner()->AheadCount(), c.ahead);
    // Of four sheets one is loaded, which leaves 3, or 2 when another is read ahead.
    EXPECT_EQ(bus.Scanner()->HopperCount(), 3u - c.ahead);
    MarkScanned(bus);
    ExpectGood(Load(bus));
    EXPECT_EQ(bus.Scanner()->SheetsLoaded(), 2) << "sheets come in their order";
    ExpectGood(BufferedRead(bus, 3, 3, 0));
    EXPECT_EQ(bus.Scanner()->AheadCount(), 0u);
    // One of the four sheets is still loaded. With nothing read ahead the sum is 2 + 1; a dropped
    // sheet must count as ejected or the sum falls short of 3.
    EXPECT_EQ(bus.Scanner()->HopperCount() + bus.Scanner()->Ejected(), 3u) << "what was read ahead is ejected";
  }
  // The hopper's status counts a sheet read ahead as paper to feed.
  EmuBusC bus(Hopper(2));
  ExpectGood(BufferedRead(bus, 3, 2, 0));
  ExpectGood(Load(bus));
  EXPECT_EQ(bus.Scanner()->HopperCount(), 0u);
  EXPECT_FALSE(HopperEmpty(bus));
}

TEST(K773xPaper, DischargeEjectsTheLoadedSheetAndIsGoodWhenEmpty) {
  EmuBusC bus(Hopper(1));
  EXPECT_FALSE(HopperEmpty(bus));
  ExpectGood(Discharge(bus));
  EXPECT_EQ(bus.Scanner()->Ejected(), 0);
  ExpectGood(Load(bus));
  // Discharge, unlike a load, ejects a sheet that was never scanned.
  ExpectGood(Discharge(bus));
  EXPECT_EQ(bus.Scanner()->Ejected(), 1);
  EXPECT_FALSE(bus.Scanner()->LoadedSheet());
  {
    SCOPED_TRACE("another function");
    ExpectSense(Send(bus, {0x31, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}), {5, 0x24, 0});
  }
  bus.ResetDevices();
  EXPECT_TRUE(HopperEmpty(bus)) << "a reset brings no paper back";
}

TEST(K773xPaper, JobSeparatorDataTellsTheSheetsKindAndSize) {
  emu::EmuSheet separator;
  separator.separator = true;
  separator.paperCode = 4;
  EmuBusC bus(Hopper(2, {separator}));
  {
    SCOPED_TRACE("no sheet loaded");
    ExpectSense(JobSep(bus), {5, 0x2C, 0});
  }
  ExpectGood(Load(bus));
  EXPECT_EQ(JobSep(bus).data, (std::vector<uint8_t>{0, 0, 0x00, 4, 0, 0, 0, 0})) << "detection off";
  // Detection is switched on after the load, and the next answer for the same sheet changes: the
  // flag in byte 2 follows the current setting, while paper code 4 is given either way.
  ExpectGood(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, {0, 0, 0, 0, 0x3E, 6, 0x80, 0, 0, 0, 0, 0}));
  EXPECT_EQ(JobSep(bus).data, (std::vector<uint8_t>{0, 0, 0x80, 4, 0, 0, 0, 0}));
  MarkScanned(bus);
  ExpectGood(Load(bus));
  EXPECT_EQ(JobSep(bus).data, (std::vector<uint8_t>(8, 0))) << "a plain sheet";
  {
    SCOPED_TRACE("another data type");
    ExpectSense(Send(bus, {0x28, 0, 0x82, 0, 0, 0, 0, 0, 8, 0}, {}, 8), {5, 0x24, 0});
  }
}

TEST(K773xPaper, ASeparatorBySenseAnswersItsLoad) {
  emu::EmuSheet separator;
  separator.separator = true;
  EmuConfig c = Hopper(2, {separator});
  c.scanner.separatorBySense = true;
  EmuBusC bus(c);
  ExpectGood(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, {0, 0, 0, 0, 0x3E, 6, 0x80, 0, 0, 0, 0, 0}));
  // The sense reports the separator, not a failure to feed: the sheet is loaded and can be
  // scanned. Only the last code, 4 instead of 3, tells it from an empty hopper.
  ExpectSense(Load(bus), {3, 0x80, 4});
  ASSERT_TRUE(bus.Scanner()->LoadedSheet());
  EXPECT_EQ(JobSep(bus).data[2], 0x00) << "told by the sense already";
  MarkScanned(bus);
  ExpectGood(Load(bus));
}

}  // namespace
