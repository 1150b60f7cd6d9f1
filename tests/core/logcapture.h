// Points the module's debug log at a file of the test program's own, every category on and
// every record flushed, so that tests can read the lines an operation wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/settings_dir.h"

class LogCapture : public ::testing::Environment {
 public:
  // Must run before anything writes to the log: the log reads its settings once.
  void SetUp() override {
    s_dir = std::make_unique<TempSettingsDir>();
    s_dir->Write("setscan.ini", "[Scanner]\nSDKDebug=-2\nSDKDebugFile=" + s_dir->File("log.txt") + "\n");
  }

  // The log written since a Mark().
  static size_t Mark() {
    std::error_code ec;
    auto size = std::filesystem::file_size(s_dir->File("log.txt"), ec);
    return ec ? 0 : static_cast<size_t>(size);
  }
  static std::string Since(size_t mark) {
    std::ifstream in(s_dir->File("log.txt"), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(mark));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + needle.size())) ++n;
    return n;
  }
  // Spins until the log has written needle n times since mark (another thread writes it).
  static void WaitFor(size_t mark, const std::string& needle, int n = 1) {
    while (Count(Since(mark), needle) < n) std::this_thread::yield();
  }

 private:
  static inline std::unique_ptr<TempSettingsDir> s_dir;
};

// Registers the capture for the test program that includes this header.
inline ::testing::Environment* const g_logCapture = ::testing::AddGlobalTestEnvironment(new LogCapture);
