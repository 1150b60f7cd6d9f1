/*
 * Turns the parsed options into tag values. Each value is checked against the choice the driver
 * offers at that moment, set as text, and noted in a list that the last step reads back from the
 * driver. The choice is read anew for each option, since an earlier set can change what a tag
 * offers. Resolution goes in before the area because millimetres become pixels at the resolution
 * the driver then holds. A refused value throws, and the tags set before it keep their new values.
 */
#include "host/zscanset.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

namespace zscan {

namespace {

enum : uint16_t {
  kTagImageWidth = 256,
  kTagImageLength = 257,
  kTagBitsPerSample = 258,
  kTagSamplesPerPixel = 277,
  kTagXResolution = 282,
  kTagYResolution = 283,
  kTagXPosition = 286,
  kTagYPosition = 287,
  kTagPageSize = 1294,
  kTagScanType = 1300,
};

// A mode stands for two tag values, kept as text because both the check and the set take text.
struct ModeC {
  const char* name;
  const char* samples;
  const char* bits;
};
constexpr ModeC kModes[] = {{"Lineart", "1", "1"}, {"Gray", "1", "8"}, {"Color", "3", "8"}};

double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// A set the driver refused is the user's value refused.
void Set(qoxhost::TagClientC& tags, uint16_t wId, const std::string& option, const std::string& text) {
  if (int32_t e = qoxhost::ErrorOf(tags.SetText(wId, text)); e != 0)
    throw UsageErrorC(option + " " + text + ": refused by the driver (error " + std::to_string(e) + ")");
}

// What was set, to be read back at the end.
struct SetC {
  // `given` is what the user typed and serves the error message; `text` is what went to the driver
  // and is what the read-back is compared with. For a rational typed as 8.5 they are "8.5" and
  // "17/2".
  TagInfoC tag;
  std::string option, given, text;
};

// Keeps references to the tag client and the tag list, so both must outlive it. The sets are
// recorded in call order, and Verify relies on that order to tell which set of a tag was the last.
class ApplierC {
 public:
  ApplierC(qoxhost::TagClientC& tags, const std::vector<TagInfoC>& known) : m_tags(tags), m_known(known) {}

  const TagInfoC* Find(uint16_t wId) const {
    for (const TagInfoC& t : m_known)
      if (t.wId == wId) return &t;
    return nullptr;
  }

  const TagInfoC& Require(uint16_t wId, const std::string& option) const {
    const TagInfoC* t = Find(wId);
    if (t == nullptr) throw UsageErrorC(option + ": the device has no such setting");
    return *t;
  }

  // Sets the text CheckValue returns, which for a list is the entry's own spelling and not the
  // user's. The set is recorded only after the driver took it.
  void Apply(const TagInfoC& tag, const std::string& option, const std::string& value, bool bPrefix = false) {
    std::string text = CheckValue(ReadChoice(m_tags, tag), option, value, bPrefix);
    if (tag.wType == 5) text = RationalText(text);
    Set(m_tags, tag.wId, option, text);
    m_sets.push_back({tag, option, value, text});
  }

  // Samples are set before the bits are checked, because the bit depths offered depend on the
  // samples in force. Checking both first would judge the bits against the previous mode's list.
  void Mode(const std::string& value) {
    const ModeC* mode = nullptr;
    for (const ModeC& m : kModes)
      if (strcasecmp(m.name, value.c_str()) == 0) mode = &m;
    const TagInfoC& samples = Require(kTagSamplesPerPixel, "--mode");
    const TagInfoC& bits = Require(kTagBitsPerSample, "--mode");
    // Tested after both Require calls, so a device without these tags reports the missing setting
    // even when the mode name is unknown.
    if (mode == nullptr) throw UsageErrorC("--mode " + value + ": not a mode (allowed: " + OfferedModes() + ")");
    if (!Offers(samples, mode->samples)) throw UsageErrorC("--mode " + value + ": not offered (allowed: " + OfferedModes() + ")");
    Set(m_tags, samples.wId, "--mode", mode->samples);
    if (!Offers(bits, mode->bits)) throw UsageErrorC("--mode " + value + ": not offered (allowed: " + OfferedModes() + ")");
    Set(m_tags, bits.wId, "--mode", mode->bits);
    m_sets.push_back({samples, "--mode", value, mode->samples});
    m_sets.push_back({bits, "--mode", value, mode->bits});
  }

  // One edge or size of the area, in millimetres, as pixels at the current resolution on the
  // tag's step.
  void Area(uint16_t wId, uint16_t wResolution, const std::string& option, double mm) {
    const TagInfoC& tag = Require(wId, option);
    qoxhost::RationalC r = m_tags.Rational(wResolution);
    // A zero denominator gives 0 dpi, which is refused below before anything is divided by it.
    double dpi = r.second != 0 ? static_cast<double>(r.first) / r.second : 0;
    ChoiceC c = ReadChoice(m_tags, tag);
    std::string given = FormatNumber(mm);
    if (dpi <= 0 || c.kind != ChoiceC::Range) throw UsageErrorC(option + " " + given + ": the device has no such setting");
    // 100 mm at 300 dpi is 1181.1, so 1181 pixels; with a minimum of 0 and a step of 8 that is
    // 147.6 steps, rounded to 148, so 1184 is set.
    double px = std::round(mm / 25.4 * dpi);
    if (c.dStep > 0) px = c.dMin + std::round((px - c.dMin) / c.dStep) * c.dStep;
    // The range is tested on the pixel value after it was moved to the step, as that is the value
    // to be set.
    if (px < c.dMin || px > c.dMax) {
      // The limits are shown in millimetres to one decimal: 2550 pixels at 300 dpi read 215.9.
      auto toMm = [&](double p) { return FormatNumber(std::round(p / dpi * 25.4 * 10) / 10); };
      throw UsageErrorC(option + " " + given + ": out of range (allowed: " + toMm(c.dMin) + ".." + toMm(c.dMax) + " mm)");
    }
    std::string text = FormatNumber(px);
    Set(m_tags, tag.wId, option, text);
    m_sets.push_back({tag, option, given, text});
  }

  // Every value set reads back as set: a later option that changed it conflicts with it.
  void Verify() {
    for (size_t i = 0; i < m_sets.size(); ++i) {
      const SetC& s = m_sets[i];
      // A tag given twice takes the later value.
      bool later = false;
      for (size_t j = i + 1; j < m_sets.size(); ++j) later = later || m_sets[j].tag.wId == s.tag.wId;
      if (later) continue;
      std::string now = m_tags.Text(s.tag.wId);
      bool same = now == s.text;
      // The driver may spell a number in another way than it was set, so "17/2" and "8.5" count as
      // equal. Text tags must match exactly.
      if (!same && s.tag.wType != 2) {
        double a = 0, b = 0;
        same = ParseValue(now, a) && ParseValue(s.text, b) && std::fabs(a - b) < 1e-6;
      }
      if (!same) throw UsageErrorC(s.option + " " + s.given + ": conflicts with the other options (it reads " + now + ")");
    }
  }

 private:
  // Takes CheckValue's exception as a no, so the option name in its message can stay empty. Other
  // exceptions, such as a driver error, pass through.
  bool Offers(const TagInfoC& tag, const std::string& value) {
    try {
      CheckValue(ReadChoice(m_tags, tag), "", value);
      return true;
    } catch (const UsageErrorC&) {
      return false;
    }
  }

  std::string OfferedModes() {
    std::string s;
    const TagInfoC* samples = Find(kTagSamplesPerPixel);
    const TagInfoC* bits = Find(kTagBitsPerSample);
    for (const ModeC& m : kModes) {
      // A mode whose samples are not the current ones is judged by its samples alone: with samples
      // at 1, Color is listed as soon as 3 is offered.
      bool ok = samples && Offers(*samples, m.samples);
      // The bit depths offered follow the samples: only the current samples' list can be read.
      if (ok && bits && std::string(m.samples) == m_tags.Text(kTagSamplesPerPixel)) ok = Offers(*bits, m.bits);
      if (ok) s += (s.empty() ? "" : "|") + std::string(m.name);
    }
    return s;
  }

  // Reads the leading number and ignores what follows it, unlike the strict parser used for the
  // user's values.
  static bool ParseValue(const std::string& text, double& d) {
    char* end = nullptr;
    d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    if (*end == '/') {
      // A missing denominator reads as 0 too and is refused with it.
      double den = std::strtod(end + 1, &end);
      if (den == 0) return false;
      d /= den;
    }
    return true;
  }

  // The driver reads a rational as "N" or "N/D": a decimal becomes a fraction.
  static std::string RationalText(const std::string& text) {
    if (text.find('.') == std::string::npos) return text;
    double d = Number(text);
    // Finds the smallest power of ten that makes the value whole, up to 1000000. For 8.5 that is
    // 10, giving 85/10.
    long long den = 1;
    while (den < 1000000 && std::fabs(d * den - std::round(d * den)) > 1e-9) den *= 10;
    long long num = std::llround(d * den);
    // Euclid's algorithm on the absolute value leaves the greatest common divisor in `a`, and the
    // sign stays with the numerator: -85/10 has divisor 5 and becomes -17/2.
    long long a = std::llabs(num), b = den;
    while (b != 0) {
      long long t = a % b;
      a = b;
      b = t;
    }
    if (a > 1) num /= a, den /= a;
    return den == 1 ? std::to_string(num) : std::to_string(num) + "/" + std::to_string(den);
  }

  qoxhost::TagClientC& m_tags;
  const std::vector<TagInfoC>& m_known;
  std::vector<SetC> m_sets;
};

}  // namespace

void ApplyOptions(qoxhost::TagClientC& tags, const std::vector<TagInfoC>& known, const ArgsC& a) {
  ApplierC ap(tags, known);
  // The page size is the one option here that may be shortened to the beginning of an entry.
  if (!a.pageSize.empty()) ap.Apply(ap.Require(kTagPageSize, "--page-size"), "--page-size", a.pageSize, true);
  if (!a.resolution.empty()) ap.Apply(ap.Require(kTagXResolution, "--resolution"), "--resolution", a.resolution);
  if (!a.mode.empty()) ap.Mode(a.mode);
  if (!a.source.empty()) ap.Apply(ap.Require(kTagScanType, "--source"), "--source", a.source);
  // Presence is tested and not the value, so an offset of 0 is still set.
  if (a.left) ap.Area(kTagXPosition, kTagXResolution, "-l", *a.left);
  if (a.top) ap.Area(kTagYPosition, kTagYResolution, "-t", *a.top);
  if (a.width) ap.Area(kTagImageWidth, kTagXResolution, "-x", *a.width);
  if (a.height) ap.Area(kTagImageLength, kTagYResolution, "-y", *a.height);
  // These come last, so one that names a tag already set above replaces its value, and Verify then
  // checks only the later one.
  for (const ArgsC::AssignC& s : a.assigns) ap.Apply(s.tag, s.option, s.value);
  ap.Verify();
}

std::string DescribeOptions(qoxhost::TagClientC& tags, const std::vector<TagInfoC>& known) {
  std::string out;
  for (const TagInfoC& t : known) {
    std::string choices, current;
    // A tag that cannot be read still gets its line, with the error in place of the choices, and
    // the listing goes on with the next tag.
    try {
      const ChoiceC c = ReadChoice(tags, t);
      choices = DescribeChoice(c);
      current = DescribeText(c, tags.Text(t.wId));
    } catch (const qoxhost::DriverErrorC& e) {
      choices = "(unreadable: error " + std::to_string(e.Error()) + ")";
    }
    out += "    --" + t.name + " " + choices + " [" + current + "]\n";
  }
  return out;
}

}  // namespace zscan
