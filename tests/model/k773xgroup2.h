// A K773x driver set up in-process for the tests of the second tag group: started as the start
// leaves it on a K7739D (the kit's set-up, the model's page list), then taken to another model
// code, options, image mode and dialog state; and short texts of a tag's choice and value.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/sdkseam.h"
#include "model/k773xdrv.h"
#include "tests/support/settings_dir.h"

namespace k773xtest {

// Options of a set-up: the model's own, and buffered reading.
enum : uint32_t { kBuffered = 0x10000 };

// Mode codes.
enum : int32_t {
  kBW = 0x101,
  kGrey = 0x108,
  kColour = 0x308,
  kPalette = 0x20108,  // the optimised 8-bit palette
};

// A tag set after the mode, by name: a long, or a text when lpszText is given.
struct PresetC {
  const char* lpszTag = nullptr;
  int32_t lValue = 0;
  const char* lpszText = nullptr;
};

struct SetupC {
  int32_t lModelCode = 150;
  uint32_t dwOptions = 0;
  int32_t lMode = kBW;
  bool bDialog = false;
  PresetC presets[3] = {};
};

// "3/2" or "3" (reduced).
std::string RatText(SDKRatC r);
// The tag's current choice and its default: "list 0 3 4 def 0", "range 50..400/1 def 300",
// "any def 0", text lists as "list|None|Pattern 1 def None"; an unavailable tag adds
// " off" and the value it reads, unless bAvailability is false.
std::string ChoiceText(SDKTagBaseC& tag, bool bAvailability = true);
// The tag's value through its public read.
std::string ValueText(SDKTagBaseC& tag);

class Group2Test : public ::testing::Test {
 protected:
  void TearDown() override { SDKResetModelProperties(); }

  // A new driver set up as the start leaves it, then as the set-up says.
  K773xDriverC& Start(const SetupC& setup = {});
  SDKTagBaseC& Tag(const char* lpszName) { return *m_pDriver->FindTagByName(lpszName); }

  TempSettingsDir m_settings;
  std::unique_ptr<K773xDriverC> m_pDriver;
};

}  // namespace k773xtest
