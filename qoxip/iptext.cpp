/*
 * Parses and writes the parameter texts. A step list is cut into names and bracketed settings, and
 * the settings go through the same parser that serves a single step. Both parsers build a local
 * list and move it out only on success, so a refused text leaves the output empty. The formatters
 * copy names and values unchecked, so their text reads back only if those keep to the parser's
 * rules.
 */
#include "qoxip/iptext.h"

#include <cstdio>
#include <limits>

namespace qoxip {

namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsName(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!IsNameChar(c)) return false;
  return true;
}

// An empty value passes. The cast matters for bytes from 0x80 up, which a signed char would make
// negative and so refuse as control characters.
bool IsValue(std::string_view s) {
  for (char c : s)
    if (c == '(' || c == ')' || c == '|' || c == ';' || c == '=' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

bool ParseSettings(std::string_view text, IPSettingsC& out) {
  out.clear();
  if (text.size() > kMaxParameterText) return false;
  IPSettingsC parsed;
  while (!text.empty()) {
    size_t end = text.find(';');
    std::string_view pair = text.substr(0, end);
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
    if (!IsName(key) || !IsValue(value)) return false;
    for (const IPSettingC& s : parsed)
      if (s.key == key) return false;
    parsed.push_back({std::string(key), std::string(value)});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    if (text.empty()) return false;  // a trailing ';'
  }
  out = std::move(parsed);
  return true;
}

std::string FormatSettings(const IPSettingsC& settings) {
  std::string s;
  for (const IPSettingC& e : settings) {
    if (!s.empty()) s += ';';
    s += e.key;
    s += '=';
    s += e.value;
  }
  return s;
}

bool ParseStepList(std::string_view text, std::vector<IPStepTextC>& out) {
  out.clear();
  if (text.size() > kMaxParameterText) return false;
  std::vector<IPStepTextC> steps;
  while (!text.empty()) {
    if (steps.size() == kMaxSteps) return false;
    // Names and values cannot hold brackets, so the first pair bounds the step: in A(x=1)|B() they
    // are at 1 and 5, leaving x=1 between.
    size_t open = text.find('(');
    size_t close = text.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
    IPStepTextC step;
    std::string_view name = text.substr(0, open);
    if (!IsName(name)) return false;
    step.name = std::string(name);
    if (!ParseSettings(text.substr(open + 1, close - open - 1), step.settings)) return false;
    steps.push_back(std::move(step));
    text.remove_prefix(close + 1);
    if (text.empty()) break;
    if (text.front() != '|' || text.size() == 1) return false;
    text.remove_prefix(1);
  }
  out = std::move(steps);
  return true;
}

std::string FormatStep(std::string_view name, const std::string& settings) {
  std::string s(name);
  s += '(';
  s += settings;
  s += ')';
  return s;
}

std::optional<int64_t> ParseNumber(std::string_view text, int64_t lo, int64_t hi) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The sign is already gone, so -0x10 gives -16. A bare 0x stays decimal and fails at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9' ? c - '0'
            : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
            : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
    // Tested before the multiplication, which must not overflow. Eighteen decimal digits always
    // fit; eighteen hexadecimal digits may not.
    if (d < 0 || v > (std::numeric_limits<int64_t>::max() - d) / base) return std::nullopt;  // no overflow
    v = v * base + d;
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

std::string FormatHex(uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(value));
  return buf;
}

}  // namespace qoxip
