// zena-scan run in process on the emulated K7739D: its own settings folder, the module's
// virtual clock, and the run's output and error text.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/qoxhooks.h"
#include "tests/support/settings_dir.h"

namespace e2e {

struct ZScanRunC {
  int code = -1;
  std::string out, err;
};

class ZenaScanTest : public ::testing::Test {
 protected:
  ZenaScanTest();
  ~ZenaScanTest() override;

  // "setscan.ini" for the emulator with these lines of section "Emulator"; the driver's device
  // is already chosen (as the first start would write it), unless bChosen is false.
  void Configure(const std::string& emulator = "", bool bChosen = true);
  // zena-scan with these arguments; the error output goes to errFile when one is given.
  ZScanRunC Run(const std::vector<std::string>& args, std::FILE* errFile = nullptr);
  std::string File(const std::string& name) const { return settings.File(name); }

  TempSettingsDir settings;
  const QoxTestHooksC* hooks = nullptr;
  std::function<void(int iPage, size_t nBytes)> onData;
};

// Whether the text holds the part.
::testing::AssertionResult Holds(const std::string& text, const std::string& part);

}  // namespace e2e
