// Marks of the driver that the host's thread and the scan thread both use, used by both at once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "platform/thread.h"
#include "tests/model/k773xdev.h"

namespace {

using K773xShared = K773xDeviceTest;

// The marks that a gamma table and a dither pattern were loaded, which the scan thread asks for as
// it sets a window that uses the downloaded ones: meanwhile the host sets a gamma table, or a
// command of the host reports that the scanner was reset (both marks cleared).
TEST_F(K773xShared, TheLoadedMarksChangeWhileTheScanSetsItsWindow) {
  struct Case {
    const char* what;
    std::function<void()> host;
  } const cases[] = {
      {"a gamma table", [this] { driver->GammaData.SetLong(0, 1); }},
      {"a reset",
       [this] {
         Sense(0x00, 1, 6, 0x29, 0);  // the next TEST UNIT READY: power on or reset
         EXPECT_EQ(ErrorOf([&] { driver->WaitUnitReady(); }), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    driver->StartModel();
    driver->Dither.SetAscii("User Download");
    for (int32_t w : {-1, 1}) {
      driver->Window.UserSetLong(0, w);
      driver->Gamma.UserSetLong(0, 4);  // "User Download"
    }
    driver->MaxLengthDots.UserSetLong(0, 20400);
    driver->m_bDitherLoaded = driver->m_bGammaLoaded = true;
    driver->BeginScanCopyAll();
    driver->m_bScanCopy = true;
    std::atomic<int32_t> error{1};
    plat::Thread scan;
    scan.Start([&] {
      driver->m_dwScanThreadId = plat::CurrentThreadId();
      error = ErrorOf([&] { driver->SendSetWindow(); });
    });
    c.host();
    scan.Join();
    driver->m_dwScanThreadId = 0;
    driver->m_bScanCopy = false;
    driver->EndScanCopyAll();
    EXPECT_TRUE(error == 0 || error == -4908 || error == -4909) << error;
  }
}

}  // namespace
