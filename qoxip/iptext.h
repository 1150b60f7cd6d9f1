// The parameter texts of the components. A step's settings are key=value pairs joined by ';'
// (numbers decimal or 0x hexadecimal); a processor or chain is its steps joined by '|', each
// written Name(settings).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qoxip {

// Refused beyond these: a whole text's bytes and a processor's or chain's steps.
constexpr size_t kMaxParameterText = 64 * 1024;
constexpr size_t kMaxSteps = 64;

struct IPSettingC {
  std::string key;
  std::string value;
};
using IPSettingsC = std::vector<IPSettingC>;

struct IPStepTextC {
  std::string name;
  IPSettingsC settings;
};

// False for a malformed text: a pair without '=', an empty or repeated key, a character that
// belongs to the outer syntax ('(', ')', '|', ';' inside a value).
bool ParseSettings(std::string_view text, IPSettingsC& out);
std::string FormatSettings(const IPSettingsC& settings);

// False for a malformed text or one beyond the limits; an empty text has no steps.
bool ParseStepList(std::string_view text, std::vector<IPStepTextC>& out);
std::string FormatStep(std::string_view name, const std::string& settings);

// A whole number in [lo, hi], decimal or 0x hexadecimal.
std::optional<int64_t> ParseNumber(std::string_view text, int64_t lo, int64_t hi);
std::string FormatHex(uint32_t value);

}  // namespace qoxip
