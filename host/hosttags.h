// The host's side of the tag messages: reading a driver's tags, their choices and their texts,
// and setting them, with the driver's refusals as exceptions that carry its error number.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/hostmod.h"

namespace qoxhost {

// The driver's error number in a message's answer: an answer in the error form carries it in its
// high word (with the host's context, 0 here, in the low word); other negative answers are the
// number itself. 0 for an answer that is no failure.
int32_t ErrorOf(QoxResult lResult);

// A message the driver refused.
class DriverErrorC : public std::runtime_error {
 public:
  DriverErrorC(int32_t lError, const std::string& what) : std::runtime_error(what), m_lError(lError) {}
  int32_t Error() const { return m_lError; }

 private:
  int32_t m_lError;
};

// lParam1 of a tag message: the tag id and the high word (element index, entry or buffer size).
constexpr QoxParam TagParam(uint16_t wTagID, uint16_t wHigh = 0) {
  return static_cast<QoxParam>(static_cast<uint32_t>(wTagID) | (static_cast<uint32_t>(wHigh) << 16));
}

// Choice flags of message 1045.
constexpr uint32_t kChoiceAny = 0x80000;
constexpr uint32_t kChoiceList = 0x40000;
constexpr uint32_t kChoiceRange = 0x20000;
// Entry numbers that ask a range for its minimum, maximum and step.
constexpr uint16_t kEntryMin = 0xFFFF;
constexpr uint16_t kEntryMax = 0xFFFE;
constexpr uint16_t kEntryStep = 0xFFFD;

using RationalC = std::pair<int32_t, int32_t>;

// The tag messages of one open driver. Every read throws DriverErrorC when the driver refuses.
class TagClientC {
 public:
  explicit TagClientC(DriverC& driver) : m_drv(driver) {}

  // The number of tags with an id, and the id of the n-th of them (table order).
  int32_t IdCount();
  uint16_t IdAt(uint16_t wIndex);

  uint16_t Type(uint16_t wTagID);
  int32_t Long(uint16_t wTagID, uint16_t wIndex = 0);
  RationalC Rational(uint16_t wTagID, uint16_t wIndex = 0);
  // The current value as display text, whatever the tag's type.
  std::string Text(uint16_t wTagID);

  uint32_t ChoiceFlags(uint16_t wTagID);
  uint16_t ChoiceCount(uint16_t wTagID);
  int32_t ChoiceLong(uint16_t wTagID, uint16_t wEntry);
  RationalC ChoiceRational(uint16_t wTagID, uint16_t wEntry);
  std::string ChoiceText(uint16_t wTagID, uint16_t wEntry);

  // The sets answer what the driver (and the module after it) answered.
  QoxResult SetText(uint16_t wTagID, const std::string& value);
  QoxResult SetLong(uint16_t wTagID, QoxParam lValue, uint16_t wIndex = 0);

 private:
  // Sends a message; a failure becomes DriverErrorC naming the message.
  QoxResult Check(uint16_t wMsg, uint16_t wTagID, QoxParam lParam1, QoxParam lParam2);
  DriverC& m_drv;
};

}  // namespace qoxhost
