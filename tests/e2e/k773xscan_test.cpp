// Whole batches of the K773x through the exported entry point on the emulated K7739D: every
// sheet's image reaches the host exactly as the emulator generated it.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "tests/e2e/k773xhost.h"

namespace {

constexpr uint16_t kTagBitsPerSample = 258;
constexpr uint16_t kTagXResolution = 282;
constexpr uint16_t kTagYResolution = 283;
constexpr uint16_t kTagScanAhead = 1293;
constexpr uint16_t kTagScanType = 1300;
constexpr uint16_t kTagScanAheadMaxPages = 1404;
constexpr uint16_t kTagNopageTimeout = 5361;

// Moves the module's virtual clock on whenever a thread waits on it: the scan thread's settling
// waits and the host's queue waits pass without real time.
class ClockPumpC {
 public:
  explicit ClockPumpC(const QoxTestHooksC* pHooks)
      : m_thread([this, pHooks] {
          while (!m_stop) {
            if (pHooks->pfnClockWaiters() > 0)
              pHooks->pfnAdvanceClock(10);
            else
              std::this_thread::yield();
          }
        }) {}
  ~ClockPumpC() {
    m_stop = true;
    m_thread.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

class K773xScanModule : public e2e::K773xModule {
 protected:
  void SetUp() override {
    e2e::K773xModule::SetUp();
    pump = std::make_unique<ClockPumpC>(hooks);
  }
  void TearDown() override {
    pump.reset();
    e2e::K773xModule::TearDown();
  }
  void Start(const std::string& emulator) {
    e2e::WriteSettings(settings, "Transport=emulator\n[Emulator]\n" + emulator);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    link = next.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
    SetLong(kTagNopageTimeout, 3600000);
  }
  // One batch of the feeder: scan-ahead over all sheets.
  void Feeder(int32_t lScanType = 3) {
    ASSERT_EQ(SetLong(kTagScanType, lScanType), 0);
    ASSERT_EQ(SetLong(kTagScanAhead, 1), 0);
    ASSERT_EQ(SetLong(kTagScanAheadMaxPages, 0), 0);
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
  std::unique_ptr<ClockPumpC> pump;
};

TEST_F(K773xScanModule, ASimplexBatchGivesEverySheetAsGenerated) {
  struct Case {
    int32_t bits;
    int32_t dpi;
    uint16_t buffer;
  };
  for (Case c : {Case{1, 300, 32768}, Case{1, 400, 32768}, Case{8, 200, 32768}, Case{1, 300, 4000}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits at " << c.dpi << " dpi");
    hooks->pfnResetEmulator();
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
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
}

}  // namespace
