#include "host/zscantags.h"

#include <strings.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "model/k773xrows.h"

namespace zscan {

namespace {

// Tags whose value is an address of the host: the yield and preview callbacks.
constexpr uint16_t kAddressTags[] = {1299, 1681};

bool IsAddressTag(uint16_t wId) {
  for (uint16_t a : kAddressTags)
    if (a == wId) return true;
  return false;
}

double ToDouble(qoxhost::RationalC r) { return r.second != 0 ? static_cast<double>(r.first) / r.second : r.first; }

// A whole number or a decimal ("8.5", "-3"), or a fraction ("17/2"); false for anything else.
bool ParseNumber(const std::string& text, double& d) {
  if (text.empty()) return false;
  const char* p = text.c_str();
  char* end = nullptr;
  errno = 0;
  d = std::strtod(p, &end);
  if (end == p || errno != 0) return false;
  if (*end == '/') {
    const char* q = end + 1;
    double den = std::strtod(q, &end);
    if (end == q || den == 0) return false;
    d /= den;
  }
  return *end == '\0' && std::isfinite(d);
}

std::string Allowed(const ChoiceC& c) { return "allowed: " + DescribeChoice(c); }

}  // namespace

std::string TagName(uint16_t wId, size_t& row) {
  for (size_t i = row; i < kK773xTagCount; ++i) {
    if (K773xRow(i).id.wId == wId) {
      row = i + 1;
      return K773xRow(i).pszName;
    }
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "Tag0x%04X", wId);
  return buf;
}

std::vector<TagInfoC> ReadTags(qoxhost::TagClientC& tags) {
  std::vector<TagInfoC> out;
  int32_t n = tags.IdCount();
  size_t row = 0;
  std::set<uint16_t> seen;
  for (int32_t i = 0; i < n; ++i) {
    uint16_t id = tags.IdAt(static_cast<uint16_t>(i));
    std::string name = TagName(id, row);
    // Every access goes by id and reaches the first tag of the table that has it: a second tag
    // with the same id is no option of its own.
    if (IsAddressTag(id) || !seen.insert(id).second) continue;
    out.push_back({id, name, tags.Type(id)});
  }
  return out;
}

ChoiceC ReadChoice(qoxhost::TagClientC& tags, const TagInfoC& tag) {
  ChoiceC c;
  c.wType = tag.wType;
  uint32_t flags = tags.ChoiceFlags(tag.wId);
  if (flags & qoxhost::kChoiceList) {
    c.kind = ChoiceC::List;
    uint16_t n = tags.ChoiceCount(tag.wId);
    for (uint16_t i = 0; i < n; ++i) c.texts.push_back(tags.ChoiceText(tag.wId, i));
  } else if (flags & qoxhost::kChoiceRange) {
    c.kind = ChoiceC::Range;
    if (tag.wType == 5) {
      c.dMin = ToDouble(tags.ChoiceRational(tag.wId, qoxhost::kEntryMin));
      c.dMax = ToDouble(tags.ChoiceRational(tag.wId, qoxhost::kEntryMax));
      c.dStep = ToDouble(tags.ChoiceRational(tag.wId, qoxhost::kEntryStep));
    } else {
      c.dMin = tags.ChoiceLong(tag.wId, qoxhost::kEntryMin);
      c.dMax = tags.ChoiceLong(tag.wId, qoxhost::kEntryMax);
      c.dStep = tags.ChoiceLong(tag.wId, qoxhost::kEntryStep);
    }
  }
  return c;
}

std::string FormatNumber(double d) {
  char buf[48];
  if (d == std::floor(d) && std::fabs(d) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", d);
  } else {
    std::snprintf(buf, sizeof buf, "%.4f", d);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    return s;
  }
  return buf;
}

std::string DescribeChoice(const ChoiceC& c) {
  switch (c.kind) {
    case ChoiceC::List: {
      std::string s;
      for (const std::string& t : c.texts) s += (s.empty() ? "" : "|") + t;
      return s;
    }
    case ChoiceC::Range: {
      std::string s = FormatNumber(c.dMin) + ".." + FormatNumber(c.dMax);
      if (c.dStep > 0) s += " (" + FormatNumber(c.dStep) + ")";
      return s;
    }
    case ChoiceC::Any:
      break;
  }
  return c.wType == 2 ? "<text>" : "<number>";
}

std::string CheckValue(const ChoiceC& c, std::string_view option, const std::string& value, bool bPrefix) {
  std::string what = std::string(option) + " " + value + ": ";
  if (value.find_first_of("\r\n") != std::string::npos) throw UsageErrorC(what + "a value is one line");
  switch (c.kind) {
    case ChoiceC::List: {
      for (const std::string& t : c.texts)
        if (t == value) return t;
      for (const std::string& t : c.texts)
        if (strcasecmp(t.c_str(), value.c_str()) == 0) return t;
      if (bPrefix && !value.empty()) {
        const std::string* found = nullptr;
        int n = 0;
        for (const std::string& t : c.texts)
          if (strncasecmp(t.c_str(), value.c_str(), value.size()) == 0) found = &t, ++n;
        if (n == 1) return *found;
        if (n > 1) throw UsageErrorC(what + "ambiguous (" + Allowed(c) + ")");
      }
      throw UsageErrorC(what + "not offered (" + Allowed(c) + ")");
    }
    case ChoiceC::Range: {
      double d = 0;
      if (!ParseNumber(value, d)) throw UsageErrorC(what + "not a number (" + Allowed(c) + ")");
      if (c.wType != 5 && d != std::floor(d)) throw UsageErrorC(what + "not a whole number (" + Allowed(c) + ")");
      constexpr double kSlack = 1e-9;
      if (d < c.dMin - kSlack || d > c.dMax + kSlack) throw UsageErrorC(what + "out of range (" + Allowed(c) + ")");
      if (c.dStep > 0) {
        double k = (d - c.dMin) / c.dStep;
        if (std::fabs(k - std::round(k)) > 1e-6) throw UsageErrorC(what + "not on the step (" + Allowed(c) + ")");
      }
      return value;
    }
    case ChoiceC::Any:
      break;
  }
  double d = 0;
  if (c.wType != 2 && !ParseNumber(value, d)) throw UsageErrorC(what + "not a number");
  return value;
}

}  // namespace zscan
