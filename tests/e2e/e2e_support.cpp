/*
 * Keeps two modules loaded until the process ends, turns the log on through the settings file, and
 * cuts each log record down to its message. WriteSettings points the log at the log.txt that
 * LogMessages reads back, so both need the same folder object.
 */
#include "tests/e2e/e2e_support.h"

#include <algorithm>
#include <cctype>

namespace e2e {

qoxhost::ModuleC& RealModule() {
  static qoxhost::ModuleC module(qoxhost::ModuleC::BuildPath("k773x.kmn"));
  return module;
}

qoxhost::ModuleC& TestModule() {
  static qoxhost::ModuleC module(qoxhost::ModuleC::BuildPath("qoxtestdrv.kmn"));
  return module;
}

void WriteSettings(const TempSettingsDir& dir, const std::string& extra) {
  dir.Write("setscan.ini", "[Scanner]\nSDKDebug=-2\nSDKDebugFile=" + dir.File("log.txt") + "\n" + extra);
}

std::vector<std::string> LogMessages(const TempSettingsDir& dir) {
  std::string text = dir.Read("log.txt");
  std::vector<std::string> out;
  size_t start = 0;
  // A record counts once its "\r\n" is there; text after the last one is left out.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = text.substr(start, end - start);
    // "%4d.%03d t%-5x %-9s ": the thread id, then the category padded to 9, then the message.
    size_t i = line.find(" t");
    if (i == std::string::npos) continue;
    i += 2;
    while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && line[i] == ' ') ++i;
    size_t category = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // A category of 4 characters still takes 9 columns, while one of 12 pushes the message right;
    // the 1 skips the space between.
    i = std::max(i, category + 9) + 1;
    out.push_back(i <= line.size() ? line.substr(i) : std::string());
  }
  return out;
}

bool Logged(const TempSettingsDir& dir, const std::string& prefix) {
  for (const std::string& m : LogMessages(dir))
    if (m.rfind(prefix, 0) == 0) return true;
  return false;
}

QoxResult RecordingDefaultsC::DefaultProc(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  calls.push_back({hRec, wMsg, lParam1, lParam2});
  return 0;
}

}  // namespace e2e
