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

EmuExchange Load(EmuBusC& bus) { return Send(bus, {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}); }
EmuExchange Discharge(EmuBusC& bus) { return Send(bus, {0x31, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}); }
EmuExchange JobSep(EmuBusC& bus) { return Send(bus, {0x28, 0, 0x81, 0, 0, 0, 0, 0, 8, 0}, {}, 8); }
void MarkScanned(EmuBusC& bus) {
  std::vector<uint8_t> window(72, 0);
  window[7] = 64, window[8 + 3] = 200, window[8 + 5] = 200, window[8 + 17] = 100, window[8 + 21] = 100;
  window[8 + 26] = 1;
  ExpectGood(Send(bus, {0x24, 0, 0, 0, 0, 0, 0, 0, 72, 0}, window));
  ExpectGood(Send(bus, {0x1B, 0, 0, 0, 1, 0}, {0}));
}
bool HopperEmpty(EmuBusC& bus) { return Send(bus, {0xC2, 0, 0, 0, 0, 0, 0, 0, 8, 0}, {}, 8).data[3] & 0x80; }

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
  EXPECT_TRUE(HopperEmpty(bus));
  MarkScanned(bus);
  ExpectSense(Load(bus), {3, 0x80, 3});
  EXPECT_EQ(bus.Scanner()->Ejected(), 2);
  EXPECT_FALSE(bus.Scanner()->LoadedSheet());
}

TEST(K773xPaper, DischargeEjectsTheLoadedSheetAndIsGoodWhenEmpty) {
  EmuBusC bus(Hopper(1));
  EXPECT_FALSE(HopperEmpty(bus));
  ExpectGood(Discharge(bus));
  EXPECT_EQ(bus.Scanner()->Ejected(), 0);
  ExpectGood(Load(bus));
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
  ExpectSense(Load(bus), {3, 0x80, 4});
  ASSERT_TRUE(bus.Scanner()->LoadedSheet());
  EXPECT_EQ(JobSep(bus).data[2], 0x00) << "told by the sense already";
  MarkScanned(bus);
  ExpectGood(Load(bus));
}

}  // namespace
