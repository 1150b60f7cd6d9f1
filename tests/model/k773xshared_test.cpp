// Marks of the driver that the host's thread and the scan thread both use, used by both at once.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/thread.h"
#include "tests/model/k773xdev.h"

namespace {

using K773xShared = K773xDeviceTest;

// The host sets a gamma table while the scan thread sets a window whose gamma is the downloaded
// one, which asks whether a table was loaded.
TEST_F(K773xShared, AGammaTableSetWhileTheScanSetsItsWindow) {
  Open();
  driver->StartModel();
  for (int32_t w : {-1, 1}) {
    driver->Window.UserSetLong(0, w);
    driver->Gamma.UserSetLong(0, 4);  // "User Download"
  }
  driver->MaxLengthDots.UserSetLong(0, 20400);
  driver->BeginScanCopyAll();
  driver->m_bScanCopy = true;
  std::atomic<int32_t> error{1};
  plat::Thread scan;
  scan.Start([&] {
    driver->m_dwScanThreadId = plat::CurrentThreadId();
    error = ErrorOf([&] { driver->SendSetWindow(); });
  });
  driver->GammaData.SetLong(0, 1);
  scan.Join();
  driver->m_dwScanThreadId = 0;
  driver->m_bScanCopy = false;
  driver->EndScanCopyAll();
  EXPECT_TRUE(error == 0 || error == -4909) << error;
  EXPECT_TRUE(driver->m_bGammaLoaded);
}

}  // namespace
