// A host of the K773x module on the emulated K7739D: a fresh settings folder that selects the
// emulator, the module's virtual clock, and one driver of the module, opened (not started) by the
// fixture after the test's seams are set.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile.h"
#include "tests/e2e/tagcall.h"

namespace e2e {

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

class K773xModule : public e2e::EntryTest, public e2e::TagCallsC {
 protected:
  K773xModule() : TagCallsC(drv) { e2e::WriteSettings(settings, "Transport=emulator\n"); }
  void SetUp() override {
    hooks = RealModule().Hooks();
    hooks->pfnResetEmulator();
    // The start's settling waits pass at once.
    hooks->pfnUseVirtualClock(true, 0);
    hooks->pfnSetAutoAdvance(true);
    Configure();
    ASSERT_EQ(drv.Open(), 0);
  }
  void TearDown() override {
    if (drv.Record()) drv.Close();  // closed while the virtual clock stands in
    hooks->pfnForceModelCode(false, 0);
    hooks->pfnForceOptions(0, 0);
    hooks->pfnResetModelProperties();
    hooks->pfnUseVirtualClock(false, 0);
  }
  // Seams set before the driver opens.
  virtual void Configure() {}

  std::string Setting(const char* lpszKey) { return plat::ProfileGetString("setscan.ini", "k773x", lpszKey, "<none>"); }
  // The ids enumeration gives, to the end.
  std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (uint16_t i = 0;; ++i) {
      int32_t id = Long(0, i);
      if (last != 0) break;
      ids.push_back(id);
    }
    return ids;
  }

  const QoxTestHooksC* hooks = nullptr;
  qoxhost::DriverC drv{RealModule()};
};
}  // namespace e2e
