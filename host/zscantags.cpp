/*
 * Reads the driver's tags and their allowed values into plain structures, then describes those
 * values and checks user input against them. A choice is a snapshot: once it is read, describing
 * and checking work on it without asking the driver again, so callers read a new one after a set
 * that may have changed it. List entries are read twice, first as the driver shows them and then
 * in English, so that a user may name an entry in either form while the driver gets the form it
 * showed.
 */
#include "host/zscantags.h"

#include <strings.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "model/k773xrows.h"
#include "platform/locsvc.h"

namespace zscan {

namespace {

// Tags whose value is an address of the host: the yield and preview callbacks.
constexpr uint16_t kAddressTags[] = {1299, 1681};

bool IsAddressTag(uint16_t wId) {
  for (uint16_t a : kAddressTags)
    if (a == wId) return true;
  return false;
}

// A zero denominator yields the numerator instead of a division, so a step of 0/0 reads as 0,
// meaning no step.
double ToDouble(qoxhost::RationalC r) { return r.second != 0 ? static_cast<double>(r.first) / r.second : r.first; }

// A whole number or a decimal ("8.5", "-3"), or a fraction ("17/2"); false for anything else.
bool ParseNumber(const std::string& text, double& d) {
  if (text.empty()) return false;
  const char* p = text.c_str();
  char* end = nullptr;
  // strtod reports overflow through errno and does not clear it on success, so it is reset first;
  // "1e999" is then refused.
  errno = 0;
  d = std::strtod(p, &end);
  if (end == p || errno != 0) return false;
  if (*end == '/') {
    const char* q = end + 1;
    double den = std::strtod(q, &end);
    if (end == q || den == 0) return false;
    d /= den;
  }
  // The number must use up the whole text, so "300dpi" fails, and so do "inf" and "nan", which
  // strtod accepts.
  return *end == '\0' && std::isfinite(d);
}

std::string Allowed(const ChoiceC& c) { return "allowed: " + DescribeChoice(c); }

// While it lives, the driver's texts stay English: the platform's localisation library answers
// no translation for any text.
class EnglishTextsC {
 public:
  // m_none is declared before m_pOld, so it is already built when its address is handed over here.
  // The destructor puts the old service back before m_none goes away.
  EnglishTextsC() : m_pOld(plat::SetLocalisationService(&m_none)) {}
  ~EnglishTextsC() { plat::SetLocalisationService(m_pOld); }
  EnglishTextsC(const EnglishTextsC&) = delete;
  EnglishTextsC& operator=(const EnglishTextsC&) = delete;

 private:
  class NoneC : public plat::LocalisationService {
   public:
    int32_t LoadTable(const char*, const char*) override { return 0; }
    uintptr_t TextLength(const char* lpszEnglish, int32_t* plSize) override {
      // The size includes the terminator: "Gray" gives 5.
      if (plSize != nullptr) *plSize = static_cast<int32_t>(std::strlen(lpszEnglish) + 1);
      return 0;
    }
    int32_t TextCopy(uintptr_t, char* buf, int32_t size) override {
      if (buf != nullptr && size > 0) buf[0] = '\0';
      return 0;
    }
    void SetContext(const char*) override {}
  };
  NoneC m_none;
  plat::LocalisationService* m_pOld;
};

// The English text of entry i, when it differs from the translation.
const std::string* EnglishOf(const ChoiceC& c, size_t i) {
  // An empty English list means that nothing was translated, and the index test covers it.
  return i < c.english.size() && c.english[i] != c.texts[i] ? &c.english[i] : nullptr;
}

std::string Shown(const ChoiceC& c, size_t i) {
  const std::string* e = EnglishOf(c, i);
  return e != nullptr ? c.texts[i] + " (" + *e + ")" : c.texts[i];
}

}  // namespace

// An id that is not found leaves `row` where it was, so the next id is still searched from the
// same place. Id 1300 without a row would be named Tag0x0514.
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
    // The name is looked up before the tag may be skipped, so that `row` also moves past address
    // tags and repeated ids. Otherwise a later tag could take the name of a skipped row.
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
  // The list flag wins when both are set; with neither, the kind stays Any.
  if (flags & qoxhost::kChoiceList) {
    c.kind = ChoiceC::List;
    uint16_t n = tags.ChoiceCount(tag.wId);
    for (uint16_t i = 0; i < n; ++i) c.texts.push_back(tags.ChoiceText(tag.wId, i));
    // Lives to the end of this block, so only the second reading is in English. The first must
    // come before it, since its texts are the ones to set.
    EnglishTextsC english;
    for (uint16_t i = 0; i < n; ++i) c.english.push_back(tags.ChoiceText(tag.wId, i));
    if (c.english == c.texts) c.english.clear();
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
    // Four decimals with the trailing zeros removed: 8.5 prints as "8.5000" and becomes "8.5".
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
      for (size_t i = 0; i < c.texts.size(); ++i) {
        if (i > 0) s += '|';
        s += Shown(c, i);
      }
      return s;
    }
    case ChoiceC::Range: {
      std::string s = FormatNumber(c.dMin) + ".." + FormatNumber(c.dMax);
      // A step of 0 is not shown; CheckValue then takes any value within the range.
      if (c.dStep > 0) s += " (" + FormatNumber(c.dStep) + ")";
      return s;
    }
    case ChoiceC::Any:
      break;
  }
  return c.wType == 2 ? "<text>" : "<number>";
}

// Only a list has texts to compare with, so for a range or a free value the driver's text comes
// back unchanged.
std::string DescribeText(const ChoiceC& c, const std::string& text) {
  for (size_t i = 0; i < c.texts.size(); ++i)
    if (c.texts[i] == text) return Shown(c, i);
  return text;
}

std::string CheckValue(const ChoiceC& c, std::string_view option, const std::string& value, bool bPrefix) {
  std::string what = std::string(option) + " " + value + ": ";
  if (value.find_first_of("\r\n") != std::string::npos) throw UsageErrorC(what + "a value is one line");
  switch (c.kind) {
    case ChoiceC::List: {
      // An entry is named by its translation or its English text.
      const size_t n = c.texts.size();
      auto names = [&](size_t i, auto&& match) {
        const std::string* e = EnglishOf(c, i);
        return match(c.texts[i]) || (e != nullptr && match(*e));
      };
      // The whole list is searched for an exact match before case is ignored, so with the entries
      // "a4" and "A4" the value "A4" finds the second. The plus signs turn both lambdas into plain
      // function pointers, giving them the one type this list needs.
      for (auto match : {+[](const std::string& t, const std::string& v) { return t == v; },
                         +[](const std::string& t, const std::string& v) { return strcasecmp(t.c_str(), v.c_str()) == 0; }})
        for (size_t i = 0; i < n; ++i)
          if (names(i, [&](const std::string& t) { return match(t, value); })) return c.texts[i];
      // An empty value would begin every entry, so it is kept out. An entry counts once even if
      // both its names match: of "Letter" and "Legal", "Let" finds one and "Le" is ambiguous.
      if (bPrefix && !value.empty()) {
        const std::string* found = nullptr;
        int hits = 0;
        for (size_t i = 0; i < n; ++i)
          if (names(i, [&](const std::string& t) { return strncasecmp(t.c_str(), value.c_str(), value.size()) == 0; }))
            found = &c.texts[i], ++hits;
        if (hits == 1) return *found;
        if (hits > 1) throw UsageErrorC(what + "ambiguous (" + Allowed(c) + ")");
      }
      throw UsageErrorC(what + "not offered (" + Allowed(c) + ")");
    }
    case ChoiceC::Range: {
      double d = 0;
      if (!ParseNumber(value, d)) throw UsageErrorC(what + "not a number (" + Allowed(c) + ")");
      if (c.wType != 5 && d != std::floor(d)) throw UsageErrorC(what + "not a whole number (" + Allowed(c) + ")");
      // Allows for rounding in limits and values that come from fractions such as 1/3.
      constexpr double kSlack = 1e-9;
      if (d < c.dMin - kSlack || d > c.dMax + kSlack) throw UsageErrorC(what + "out of range (" + Allowed(c) + ")");
      if (c.dStep > 0) {
        // Steps count from the minimum, not from zero: in 5..55 with step 10, 25 is two steps and
        // passes, while 20 is one and a half and is refused.
        double k = (d - c.dMin) / c.dStep;
        if (std::fabs(k - std::round(k)) > 1e-6) throw UsageErrorC(what + "not on the step (" + Allowed(c) + ")");
      }
      // The number is returned as typed; turning a decimal into a fraction is left to the caller.
      return value;
    }
    case ChoiceC::Any:
      break;
  }
  double d = 0;
  // Without a list or range, a number only has to parse, and text is taken as it is.
  if (c.wType != 2 && !ParseNumber(value, d)) throw UsageErrorC(what + "not a number");
  return value;
}

}  // namespace zscan
