// Shared parts of the tests that drive a module through its exported entry point.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qoxmsg.h"
#include "host/hostcb.h"
#include "host/hostmod.h"
#include "platform/dfltsvc.h"
#include "platform/prompt.h"
#include "tests/support/settings_dir.h"

namespace e2e {

// The module of the build and the test driver module, loaded once per process.
qoxhost::ModuleC& RealModule();
qoxhost::ModuleC& TestModule();

// A message answered in the host's error form with context 0.
constexpr QoxResult Shifted(int32_t lError) { return static_cast<QoxResult>(static_cast<uint32_t>(lError) << 16); }

// Writes "setscan.ini" with the debug log on (every record, flushed, into log.txt of the
// settings folder) and the extra lines given. The module reads the log settings when it writes
// its first record, so this runs before the first message of the process (ctest runs every
// test in a process of its own).
void WriteSettings(const TempSettingsDir& dir, const std::string& extra = "");
// The message part of every record of the log.
std::vector<std::string> LogMessages(const TempSettingsDir& dir);
// Whether some record's message begins with the text.
bool Logged(const TempSettingsDir& dir, const std::string& prefix);

// The default-services library as a test sees it: records the default handler's messages.
class RecordingDefaultsC : public plat::DefaultServices {
 public:
  QoxResult DefaultProc(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override;
  std::vector<qoxhost::ReceivedC> calls;
};

// A fixture with its own settings folder and the log on.
class EntryTest : public ::testing::Test {
 protected:
  EntryTest() { WriteSettings(settings); }
  TempSettingsDir settings;
};

}  // namespace e2e
