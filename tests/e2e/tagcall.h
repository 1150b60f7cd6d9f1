// The host's side of the tag messages, for tests that drive the tag test module through its
// exported entry point.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tagdrv.h"

namespace e2e {

// The tag test module (qoxtagdrv.kmn), loaded once per process.
qoxhost::ModuleC& TagModule();

// lParam1 of a tag message: the tag id and the high word (element index or buffer size).
constexpr QoxParam TagParam(uint16_t wTagID, uint16_t wHigh = 0) {
  return static_cast<QoxParam>(static_cast<uint32_t>(wTagID) | (static_cast<uint32_t>(wHigh) << 16));
}

// A rational as the messages carry it.
using RatV = std::pair<int32_t, int32_t>;

// The tag messages of one driver. Each read answers the value and stores the message's answer
// in last.
class TagCallsC {
 public:
  explicit TagCallsC(qoxhost::DriverC& driver) : m_drv(driver) {}

  int32_t Long(uint16_t wTagID, uint16_t wIndex = 0);
  std::pair<int32_t, int32_t> Rational(uint16_t wTagID, uint16_t wIndex = 0);
  std::string Ascii(uint16_t wTagID, uint16_t wLength = 512);
  std::string ChoiceAscii(uint16_t wTagID, uint16_t wEntry);
  uint16_t Word(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh = 0);
  // A choice's long entries (the count message's error alone when it fails), a range's minimum,
  // maximum and step, and the entries' texts.
  std::vector<int32_t> Choices(uint16_t wTagID);
  std::vector<int32_t> Range(uint16_t wTagID);
  std::vector<std::string> ChoiceTexts(uint16_t wTagID);

  QoxResult SetLong(uint16_t wTagID, int32_t lValue, uint16_t wIndex = 0);
  QoxResult SetRational(uint16_t wTagID, int32_t lNum, int32_t lDen, uint16_t wIndex = 0);
  QoxResult SetAscii(uint16_t wTagID, const char* lpszValue);

  // A choice's rational entries, its default and its kind.
  std::vector<RatV> RatChoices(uint16_t wTagID);
  int32_t DefaultLong(uint16_t wTagID);
  std::string DefaultAscii(uint16_t wTagID);
  uint32_t Flags(uint16_t wTagID);

  QoxResult last = 0;

 private:
  qoxhost::DriverC& m_drv;
};

// A started driver of the tag test module (or of another module), with the log on.
class TagTest : public EntryTest, public TagCallsC {
 protected:
  explicit TagTest(qoxhost::ModuleC& module = TagModule()) : TagCallsC(drv), drv(module) {}
  void SetUp() override {
    ASSERT_EQ(drv.Open(), 0);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  }

  // The stored value of a per-window tag for one window; the selection is put back.
  int32_t LongAt(uint16_t wTagID, int32_t lWindow);

  qoxhost::DriverC drv;
};

}  // namespace e2e
