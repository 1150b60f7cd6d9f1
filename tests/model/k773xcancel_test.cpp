// A device wait on the scan thread ends as soon as the host cancels the scan.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/thread.h"
#include "tests/model/k773xdev.h"

namespace {

using K773xCancel = K773xDeviceTest;

TEST_F(K773xCancel, TheHostsCancelEndsAWaitOnTheScanThread) {
  Open();
  std::atomic<int32_t> error{1};
  plat::Thread scan;
  scan.Start([&] {
    driver->m_dwScanThreadId = plat::CurrentThreadId();
    error = ErrorOf([&] { driver->DeviceWait(500); });
  });
  clock.WaitForWaiters(1);
  driver->SetScanCancel();
  scan.Join();
  EXPECT_EQ(error, QOX_ERR_CANCEL);
  EXPECT_EQ(plat::TickCount(), 100000u) << "no time passed";
}

}  // namespace
