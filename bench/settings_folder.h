// A settings folder of the benchmark's own, so that no real settings are read or written.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

struct BenchSettingsFolderC {
  BenchSettingsFolderC() {
    char pattern[] = "/tmp/qox-bench-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) path = made;
    ::setenv("QOX_SETTINGS_DIR", path.c_str(), 1);
  }
  ~BenchSettingsFolderC() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string path;
};
