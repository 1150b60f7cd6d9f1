// The scan thread's value set: a real second thread reads and writes its copy while the
// host's thread writes value set 0.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/sync.h"
#include "platform/thread.h"
#include "tests/tags/tagtest.h"

namespace {

class ScanCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.InitAll();
    level.choice = [] { return LongRange(0, 100000, 1); };
    level.SetLong(0, 5);
    scale.SetRational(0, SDKRatC(1, 3));
    text.SetAscii("host");
    driver.window.SetLong(0, 1);
    perWindow.SetLong(0, 11);  // window 1
    driver.window.SetLong(0, 0);
  }

  // Runs body on a scan thread that the driver knows as its scan context, with the scan copy
  // made; the copy is dropped after the thread has been joined.
  void RunScan(const std::function<void()>& body, const std::function<void()>& host) {
    driver.BeginScanCopyAll();
    driver.m_bScanCopy = true;
    plat::Event ready(true, false), done(true, false);
    plat::Thread scan;
    ASSERT_TRUE(scan.Start([&] {
      driver.m_dwScanThreadId = plat::CurrentThreadId();
      ready.Set();
      body();
      done.Set();
    }));
    ASSERT_TRUE(ready.Wait(plat::kInfinite));
    host();
    ASSERT_TRUE(done.Wait(plat::kInfinite));
    scan.Join();
    driver.m_dwScanThreadId = 0;
    driver.m_bScanCopy = false;
    driver.EndScanCopyAll();
  }

  TestDriver driver;
  TestLongTag level{driver, "Level", 0x1000};
  TestRatTag scale{driver, "Scale", 0x1001};
  TestAsciiTag text{driver, "Text", 0x1002};
  TestLongTag perWindow{driver, "PerWindow", 0x1003, {"Window"}};
};

TEST_F(ScanCopy, ScanThreadReadsItsFrozenCopyWhileTheHostWritesValueSetZero) {
  constexpr int kRounds = 2000;
  std::atomic<int> wrongReads{0};
  RunScan(
      [&] {
        for (int i = 0; i < kRounds; ++i) {
          if (level.GetLong(0) != 5 || level.DriverGetLong(0) != 5) ++wrongReads;
          if (!(scale.GetRational(0) == SDKRatC(1, 3))) ++wrongReads;
          if (std::string(text.GetAscii()) != "host") ++wrongReads;
          if (perWindow.GetLong(0) != 11) ++wrongReads;  // Window 0 of the copy: window 1's value
        }
      },
      [&] {
        for (int i = 0; i < kRounds; ++i) {
          level.SetLong(0, 1000 + i);
          scale.SetRational(0, SDKRatC(i, 7));
          text.SetAscii(i % 2 ? "odd" : "even");
          perWindow.SetLong(0, i);
          EXPECT_EQ(level.GetLong(0), 1000 + i);
          EXPECT_EQ(driver.window.GetLong(0), 0);  // the scan thread moves only its own Window
        }
      });
  EXPECT_EQ(wrongReads.load(), 0);
  EXPECT_EQ(level.GetLong(0), 1000 + kRounds - 1);
  EXPECT_STREQ(text.GetAscii(), "odd");
}

TEST_F(ScanCopy, ScanThreadWritesAndSavedCopiesStayInItsOwnSet) {
  level.SaveValue();  // the host's stack
  int32_t restoreOnEmptyScanStack = 0;
  int32_t afterOwnRestore = 0;
  RunScan(
      [&] {
        restoreOnEmptyScanStack = ErrorOf([&] { level.RestoreValue(); });
        level.SetLong(0, 99);
        level.SaveValue();
        level.SetLong(0, 98);
        level.RestoreValue();
        afterOwnRestore = level.GetLong(0);
        level.SaveValue();  // dropped with the copy
      },
      [] {});
  EXPECT_EQ(restoreOnEmptyScanStack, QOX_ERR_PARAM);
  EXPECT_EQ(afterOwnRestore, 99);
  EXPECT_EQ(level.GetLong(0), 5);  // the scan thread's writes went with its copy
  level.SetLong(0, 6);
  level.RestoreValue();  // the host's own save
  EXPECT_EQ(level.GetLong(0), 5);
  EXPECT_EQ(ErrorOf([&] { level.FlushValue(); }), QOX_ERR_PARAM);
}

TEST_F(ScanCopy, WithoutTheScanCopyFlagTheScanThreadUsesValueSetZero) {
  driver.m_dwScanThreadId = 0;
  int32_t seen = 0;
  plat::Thread scan;
  ASSERT_TRUE(scan.Start([&] {
    driver.m_dwScanThreadId = plat::CurrentThreadId();
    seen = level.GetLong(0);
    level.SetLong(0, 77);
  }));
  scan.Join();
  driver.m_dwScanThreadId = 0;
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(level.GetLong(0), 77);
}

TEST_F(ScanCopy, AScanCopyMissingOnTheScanThreadIsRefused) {
  TestLongTag late(driver, "Late", 0x1004);
  late.Initialize();
  driver.BeginScanCopyAll();
  late.EndScanCopy();  // as if the tag had no copy made
  driver.m_bScanCopy = true;
  int32_t error = 0;
  plat::Thread scan;
  ASSERT_TRUE(scan.Start([&] {
    driver.m_dwScanThreadId = plat::CurrentThreadId();
    error = ErrorOf([&] { late.GetLong(0); });
  }));
  scan.Join();
  driver.m_dwScanThreadId = 0;
  driver.m_bScanCopy = false;
  driver.EndScanCopyAll();
  EXPECT_EQ(error, QOX_ERR_PARAM);
}

}  // namespace
