/*
 * Six threads print through one shared debug log, and the file is then split into lines and
 * matched against the expected record form. The settings file that names the log's path is written
 * before the log object exists. The load line may occur just once, whichever thread prints first.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

#include "core/sdkprint.h"
#include "platform/thread.h"
#include "tests/support/settings_dir.h"

namespace {

TEST(DebugLogThreads, ConcurrentWritersInitialiseOnceAndKeepRecordsWhole) {
  TempSettingsDir dir;
  dir.Write("setscan.ini", "[Scanner]\nSDKDebug=-2\nSDKDebugFile=" + dir.File("log.txt") + "\n");
  constexpr int kThreads = 6, kRecords = 200;
  {
    SDKDebugLogC log;
    std::vector<std::unique_ptr<plat::Thread>> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.push_back(std::make_unique<plat::Thread>());
      ASSERT_TRUE(threads.back()->Start([&log, t] {
        for (int i = 0; i < kRecords; ++i) log.Print(SDK_DBG_SCAN_THRD, "writer %d record %d", t, i);
      }));
    }
    for (auto& th : threads) th->Join();
    // The threads use log by reference, so they are joined before it closes, and the file is read
    // only after that.
    log.Close();
  }
  std::string text = dir.Read("log.txt");
  std::regex record(R"(^ *\d+\.\d{3} t[0-9a-f]+ +SCAN_THRD writer (\d) record (\d+)$)");
  int loaded = 0, records = 0;
  std::set<std::pair<int, int>> seen;
  size_t start = 0;
  for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
    std::string line = text.substr(start, pos - start);
    std::smatch m;
    if (line.find("Driver loaded on") != std::string::npos) {
      ++loaded;
    } else if (std::regex_match(line, m, record)) {
      ++records;
      seen.insert({std::stoi(m[1]), std::stoi(m[2])});
    } else if (line.find("Driver unloaded on") == std::string::npos) {
      ADD_FAILURE() << "torn record: " << line;
    }
  }
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(records, kThreads * kRecords);
  // Needed beside the count: one record lost and another written twice still makes 1200 records,
  // but only 1199 pairs.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kRecords));
}

}  // namespace
