// The K773x readiness wait, reservation, buffered-read mode and device waits.
#include <gtest/gtest.h>

#include "platform/thread.h"
#include "tests/model/k773xdev.h"

namespace {

using K773xUnit = K773xDeviceTest;

// Each attempt is one TEST UNIT READY. Unit attention sleeps 500 ticks between attempts and fails
// on the third, so three attempts wait 1000. Not ready sleeps after each attempt, three make 1500,
// and the wait then ends without an error. Other sense fails at once with no sleep.
TEST_F(K773xUnit, ReadinessWaitRetriesUnitAttentionAndNotReady) {
  struct Case {
    const char* what;
    uint8_t key, asc, ascq;
    int count;
    int32_t error;
    size_t commands;
    uint32_t waited;
  } cases[] = {
      {"ready", 0, 0, 0, 0, 0, 1, 0},
      {"unit attention three times", 6, 0x29, 0, 3, -4438, 3, 1000},
      {"unit attention twice", 6, 0x29, 0, 2, 0, 3, 1000},
      {"not ready three times", 2, 0x04, 0x01, 3, 0, 3, 1500},
      {"not ready once", 2, 0x04, 0x01, 1, 0, 2, 500},
      {"another error", 5, 0x20, 0, 1, -4721, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Open();
    if (k.count) Sense(0x00, k.count, k.key, k.asc, k.ascq);
    uint32_t before = plat::TickCount();
    EXPECT_EQ(ErrorOf([&] { driver->WaitUnitReady(); }), k.error);
    EXPECT_EQ(Cdbs(), std::vector<std::string>(k.commands, kTestUnitReady));
    EXPECT_EQ(plat::TickCount() - before, k.waited);
  }
}

TEST_F(K773xUnit, ReserveMarksTheUnitAndReleaseSendsOnlyWhenMarked) {
  Open();
  driver->ReleaseUnit();
  EXPECT_TRUE(bus->Log().empty());
  driver->ReserveUnit();
  EXPECT_TRUE(driver->m_bReserved);
  // The fault answers one RELEASE (0x17) with busy. The failed command still went out, which is
  // why two releases are expected in the list below.
  Fault(emu::EmuFault::Busy, 0x17, 1);
  EXPECT_EQ(ErrorOf([&] { driver->ReleaseUnit(); }), -4437);
  EXPECT_TRUE(driver->m_bReserved) << "a failed release keeps the mark";
  driver->ReleaseUnit();
  EXPECT_FALSE(driver->m_bReserved);
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kReserve, kRelease, kRelease}));
}

TEST_F(K773xUnit, BufferedReadModeGoesOutTwiceThenSettles) {
  Open();
  driver->SendBufferedReadMode();
  EXPECT_TRUE(bus->Log().empty()) << "buffered reading is off";
  // The emulated clock stands at 100000 after Open, so an unchanged count proves that nothing
  // slept.
  EXPECT_EQ(plat::TickCount(), 100000u);
  driver->m_bBufferedRead = true;
  driver->SendBufferedReadMode();
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "0:2:0 151000000c00 000000003a06c0c000000000 00 0/00/00 0 ok",
                       "0:2:0 151000000c00 000000003a0600c000000000 00 0/00/00 0 ok",
                   }));
  // The settling time is 1000 ticks in total, spent once for both pages.
  EXPECT_EQ(plat::TickCount(), 101000u);
}

TEST_F(K773xUnit, OnlyModelMinus1ForgivesTheFirstBufferedReadPage) {
  for (int32_t model : {150, -1}) {
    Open(emu::EmuConfig(), "SCSI 2", model);
    driver->m_bBufferedRead = true;
    Sense(0x15, 1, 5, 0x26, 0);
    // Model 150 stops at the refused first page, so one command is logged. Model -1 drops that
    // error and still sends the second page.
    EXPECT_EQ(ErrorOf([&] { driver->SendBufferedReadMode(); }), model == -1 ? 0 : -4501);
    EXPECT_EQ(Cdbs().size(), model == -1 ? 2u : 1u);
  }
}

TEST_F(K773xUnit, AWaitOnTheScanThreadEndsWithTheCancel) {
  Open();
  driver->m_dwScanThreadId = plat::CurrentThreadId();
  driver->m_bScanCancel = true;
  // The cancel is noticed before any sleeping, so the clock below has not moved.
  EXPECT_EQ(ErrorOf([&] { driver->DeviceWait(500); }), QOX_ERR_CANCEL);
  EXPECT_EQ(plat::TickCount(), 100000u);
  // The cancel flag is still set here. Only the thread id has changed, and that alone makes the
  // wait run its full 500 ticks.
  driver->m_dwScanThreadId = 0;
  EXPECT_EQ(ErrorOf([&] { driver->DeviceWait(500); }), 0) << "the host's thread only sleeps";
  EXPECT_EQ(plat::TickCount(), 100500u);
}

}  // namespace
