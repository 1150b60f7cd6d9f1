// A host that scans whole batches of the K773x through the exported entry point on the emulated
// K7739D: the emulator's settings, the feeder, pages read to their end, and the sides the emulator
// generated to compare with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "tests/e2e/k773xhost.h"

namespace e2e {

// Tags the scans set.
namespace k773xtag {
constexpr uint16_t kTagBitsPerSample = 258;
constexpr uint16_t kTagXResolution = 282;
constexpr uint16_t kTagYResolution = 283;
constexpr uint16_t kTagScanAhead = 1293;
constexpr uint16_t kTagScanType = 1300;
constexpr uint16_t kTagScanAheadMaxPages = 1404;
constexpr uint16_t kTagNopageTimeout = 5361;
}  // namespace k773xtag

class K773xScanModule : public K773xModule {
 protected:
  void SetUp() override {
    e2e::K773xModule::SetUp();
    pump = std::make_unique<e2e::ClockPumpC>(hooks);
  }
  void TearDown() override {
    pump.reset();
    e2e::K773xModule::TearDown();
  }
  // Starts the driver with the emulator's keys and further keys of section "Scanner".
  void Start(const std::string& emulator, const std::string& scanner = "") {
    e2e::WriteSettings(settings, "Transport=emulator\n" + scanner + "[Emulator]\n" + emulator);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    link = next.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
    SetLong(k773xtag::kTagNopageTimeout, 3600000);
  }
  // One batch of the feeder: scan-ahead over all sheets.
  void Feeder(int32_t lScanType = 3) {
    ASSERT_EQ(SetLong(k773xtag::kTagScanType, lScanType), 0);
    ASSERT_EQ(SetLong(k773xtag::kTagScanAhead, 1), 0);
    ASSERT_EQ(SetLong(k773xtag::kTagScanAheadMaxPages, 0), 0);
  }
  struct PageC {
    QoxResult start = 0;
    QoxResult last = 0;  // the PutData answer that ended the window
    std::vector<uint8_t> bytes;
    QoxResult end = 0;
  };
  PageC ReadPage(uint16_t wSize = 32768) {
    PageC p;
    p.start = drv.Send(QOX_DRV_SPAGE);
    if (p.start != 0) return p;
    std::vector<uint8_t> buffer(wSize);
    for (;;) {
      QoxResult r = drv.Send(QOX_DRV_DATA, wSize, reinterpret_cast<QoxParam>(buffer.data()));
      if (r < 0) {
        p.last = r;
        break;
      }
      p.bytes.insert(p.bytes.end(), buffer.begin(), buffer.begin() + r);
    }
    p.end = drv.Send(QOX_DRV_ESTACK);
    return p;
  }
  // Pages until a start page fails.
  std::vector<PageC> ReadBatch(uint16_t wSize = 32768) {
    std::vector<PageC> pages;
    for (int i = 0; i < 50; ++i) {
      pages.push_back(ReadPage(wSize));
      if (pages.back().start != 0) break;
    }
    return pages;
  }
  emu::K773xEmuC& Scanner() { return *hooks->pfnEmulatorBus()->Scanner(); }
  std::vector<uint8_t> Generated(int sheet, bool back) { return Scanner().SideImage(sheet, emu::EmuSheet(), back); }

  qoxhost::ChainModuleC next;
  ModuleLink link{};
  std::unique_ptr<e2e::ClockPumpC> pump;
};
}  // namespace e2e
