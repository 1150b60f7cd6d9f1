// A debug log of a test's own, writing every category to a file, and the messages it wrote.
#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/sdkprint.h"
#include "tests/support/settings_dir.h"

class LogCapture {
 public:
  LogCapture() {
    m_dir.Write("setscan.ini", "[Scanner]\nSDKDebug=-2\nSDKDebugFile=" + m_dir.File("log.txt") + "\n");
    m_log = std::make_unique<SDKDebugLogC>();
  }
  SDKDebugLogC& Log() { return *m_log; }

  // The messages of the records written so far, without their prefix "%4d.%03d t%-5x %-9s ".
  std::vector<std::string> Messages() {
    m_log->Close();
    std::string text = m_dir.Read("log.txt");
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
      std::string line = text.substr(start, pos - start);
      size_t t = line.find(" t");
      if (t == std::string::npos) continue;
      size_t hex = t + 2, end = hex;
      while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end]))) ++end;
      size_t field = std::max(end, hex + 5) + 1 + 9 + 1;
      if (field <= line.size()) out.push_back(line.substr(field));
    }
    // The log's own opening and closing lines are not part of what the test wrote.
    std::erase_if(out, [](const std::string& m) {
      return m.rfind("Driver loaded on", 0) == 0 || m.rfind("Driver unloaded on", 0) == 0;
    });
    return out;
  }

 private:
  TempSettingsDir m_dir;
  std::unique_ptr<SDKDebugLogC> m_log;
};
