// The device waits: on the module clock, and cut short by a pending cancel.
#include "device/sdkwait.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/clock.h"
#include "platform/thread.h"
#include "tests/device/emuscsi.h"

namespace {

class DeviceWait : public ::testing::Test {
 protected:
  // Returns only when the worker sleeps in Wait, so a later Advance or Wake is sure to meet it.
  void Start(const std::atomic<bool>* pCancel) {
    worker.Start([this, pCancel] {
      error = ErrorOf([&] { wait.Wait(1000, pCancel); });
      // Read on the worker as soon as Wait ends, so it gives the virtual time of the return.
      endTick = plat::TickCount();
      done = true;
    });
    clock.WaitForWaiters(1);
  }

  plat::VirtualClock clock{5000};
  SDKDevWaitC wait;
  plat::Thread worker;
  std::atomic<bool> cancel{false};
  std::atomic<int32_t> error{1};
  std::atomic<uint32_t> endTick{0};
  std::atomic<bool> done{false};
};

TEST_F(DeviceWait, LastsItsTimeOnTheModuleClock) {
  Start(&cancel);
  clock.Advance(999);
  EXPECT_FALSE(done);
  clock.Advance(1);
  worker.Join();
  EXPECT_EQ(error, 0);
  EXPECT_EQ(endTick, 6000u);
}

TEST_F(DeviceWait, ACancelDuringTheWaitEndsItAtOnceWithTheCancelError) {
  Start(&cancel);
  clock.Advance(300);
  cancel = true;
  // The flag alone does not rouse a sleeper. It is set before Wake so that the woken wait finds
  // it.
  wait.Wake();
  worker.Join();
  EXPECT_EQ(error, QOX_ERR_CANCEL);
  EXPECT_EQ(endTick, 5300u);
}

TEST_F(DeviceWait, APendingCancelEndsItBeforeItWaits) {
  cancel = true;
  EXPECT_EQ(ErrorOf([&] { wait.Wait(1000, &cancel); }), QOX_ERR_CANCEL);
  EXPECT_EQ(plat::TickCount(), 5000u);
  EXPECT_EQ(clock.Waiters(), 0);
}

TEST_F(DeviceWait, WithoutACancelFlagOnlyTheTimeEndsIt) {
  Start(nullptr);
  // This flag was not passed to Wait, so neither setting it nor waking the sleeper may end the
  // wait.
  cancel = true;
  wait.Wake();
  clock.Advance(999);
  EXPECT_FALSE(done);
  clock.Advance(1);
  worker.Join();
  EXPECT_EQ(error, 0);
  // The next Wait runs on the test thread itself, where nobody is left to move the clock. It goes
  // from 6000 to 7000.
  clock.SetAutoAdvance(true);
  wait.Wait(1000, nullptr);
  EXPECT_EQ(plat::TickCount(), 7000u) << "a sleep the test clock passes at once";
}

}  // namespace
