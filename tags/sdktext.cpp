// Tag values and choice entries as display text and back, and area values in inches as text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "platform/locsvc.h"
#include "platform/qoxdefs.h"
#include "tags/sdktagkit.h"
#include "tags/sdktags.h"

namespace {

constexpr size_t kListTextMax = 127;  // a text compared with list entries is cut to this

bool IsLongType(uint16_t wType) { return wType == 1 || wType == 3 || wType == SDK_TYPE_LONG; }

int32_t Saturate32(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// A text read as a long by atol's rules (leading blanks, a sign, digits); saturated.
int32_t TextToLong(const char* lpszText) { return Saturate32(std::strtoll(lpszText, nullptr, 10)); }

// The bit field of v that a non-zero mask selects, shifted down to bit 0.
int32_t MaskedField(int32_t v, int32_t lMask) {
  uint32_t m = static_cast<uint32_t>(lMask);
  int32_t value = static_cast<int32_t>(static_cast<uint32_t>(v) & m);
  while ((m & 1) == 0) {
    m >>= 1;
    value >>= 1;  // arithmetic: a field that holds the sign bit keeps it
  }
  return value;
}

const char* FormatLong(std::string& buffer, int32_t v) {
  buffer = std::to_string(v);
  return buffer.c_str();
}

// n/d, or the quotient alone when d divides n.
const char* FormatRational(std::string& buffer, const SDKRatC& r) {
  if (r.den != 0 && static_cast<int64_t>(r.num) % r.den == 0)
    buffer = std::to_string(static_cast<int64_t>(r.num) / r.den);
  else
    buffer = std::to_string(r.num) + "/" + std::to_string(r.den);
  return buffer.c_str();
}

const char* Localised(SDKTagBaseC& tag, const char* lpszText) { return SDKLocalText(tag.GetDriver(), lpszText); }

bool IsSpecialEntry(int64_t iEntry) { return iEntry < 0 || (iEntry >= SDK_ENTRY_STEP && iEntry <= SDK_ENTRY_FIRST); }

// The first entry of a list that holds the tag's current value, or -1.
int FindListEntry(SDKTagBaseC& tag, SDKChoiceBaseC& c, uint16_t wType, int iIndex) {
  int n = c.GetCount();
  if (wType == SDK_TYPE_ASCII) {
    std::string current(tag.GetAscii());
    if (current.size() > kListTextMax) current.resize(kListTextMax);
    for (int k = 0; k < n; ++k)
      if (current == c.GetAscii(k)) return k;
  } else if (wType == SDK_TYPE_RATIONAL) {
    SDKRatC r = tag.GetRational(iIndex);
    for (int k = 0; k < n; ++k)
      if (c.GetRational(k) == r) return k;
  } else if (IsLongType(wType)) {
    int32_t v = tag.GetLong(iIndex);
    for (int k = 0; k < n; ++k)
      if (c.GetLong(k) == v) return k;
  }
  return -1;
}

void SkipBlanks(const char*& p) {
  while (*p == ' ' || *p == '\t') ++p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits; a number too wide for 32 bits stops growing (the rational narrows it).
int64_t ReadDigits(const char*& p) {
  int64_t n = 0;
  for (; IsDigit(*p); ++p)
    if (n <= std::numeric_limits<int32_t>::max()) n = n * 10 + (*p - '0');
  return n;
}

double ToDouble(const SDKRatC& r) { return r.den != 0 ? static_cast<double>(r.num) / r.den : r.num; }

}  // namespace

const char* SDKTagBaseC::GetValueText(int iIndex, int32_t lMask) {
  thread_local std::string buffer;
  uint16_t type = GetType();
  if (lMask != 0) {
    if (type == SDK_TYPE_ASCII || type == SDK_TYPE_RATIONAL) return GetValueText(iIndex, 0);
    if (!IsLongType(type)) return "bad type";
    return FormatLong(buffer, MaskedField(GetLong(iIndex), lMask));
  }
  SDKChoicePtrC c = GetChoice();
  uint32_t flags = c ? c->GetFlags() : 0;
  if (flags & SDK_CHOICE_LIST) {
    int entry = FindListEntry(*this, *c, type, iIndex);
    if (entry >= 0) return GetChoiceText(entry, 0);
  }
  if (type == SDK_TYPE_ASCII) {
    const char* t = GetAscii();
    if (flags == SDK_CHOICE_ANY && std::strcmp(t, c->GetAsciiDefault()) == 0) return Localised(*this, t);
    return t;
  }
  if (type == SDK_TYPE_RATIONAL) return FormatRational(buffer, GetRational(iIndex));
  if (!IsLongType(type)) return "bad type";
  int32_t v = GetLong(iIndex);
  if (flags & SDK_CHOICE_RANGE) {
    // The range's own text of the entry the value falls on.
    int64_t min = c->GetLong(SDK_ENTRY_FIRST), step = c->GetLong(SDK_ENTRY_STEP);
    if (step != 0) {
      int64_t entry = (v - min) / step;
      // Below the minimum or on a special entry number the entry would name another value.
      if (!IsSpecialEntry(entry) && entry <= std::numeric_limits<int>::max())
        return GetChoiceText(static_cast<int>(entry), 0);
    }
  }
  return FormatLong(buffer, v);
}

const char* SDKTagBaseC::GetChoiceText(int iEntry, int32_t lMask) {
  thread_local std::string buffer;
  uint16_t type = GetType();
  if (type != SDK_TYPE_ASCII && type != SDK_TYPE_RATIONAL && !IsLongType(type)) return "bad type";
  if (lMask != 0 && !IsLongType(type)) return GetChoiceText(iEntry, 0);
  SDKChoicePtrC c = RequireChoice();
  if (IsLongType(type)) {
    int32_t v = c->GetLong(iEntry);
    return FormatLong(buffer, lMask ? MaskedField(v, lMask) : v);
  }
  if (type == SDK_TYPE_RATIONAL) return FormatRational(buffer, c->GetRational(iEntry));
  uint32_t flags = c->GetFlags();
  if (flags == SDK_CHOICE_LIST) return Localised(*this, c->GetAscii(iEntry));
  const char* t = GetAscii();
  if (flags == SDK_CHOICE_ANY && std::strcmp(t, c->GetAsciiDefault()) == 0) return Localised(*this, t);
  return t;
}

void SDKTagBaseC::SetValueTextAt(int iIndex, const char* lpszText, int32_t lMask) {
  // A copy: the text may be one of the buffers the choice texts below refill.
  const std::string text(lpszText ? lpszText : "");
  uint16_t type = GetType();
  if (lMask != 0) {
    if (type == SDK_TYPE_ASCII || type == SDK_TYPE_RATIONAL) {
      SetValueTextAt(iIndex, text.c_str(), 0);
      return;
    }
    if (!IsLongType(type)) return;
    uint32_t m = static_cast<uint32_t>(lMask), field = static_cast<uint32_t>(TextToLong(text.c_str()));
    uint32_t old = static_cast<uint32_t>(GetLong(iIndex)) & ~m;
    while ((m & 1) == 0) {
      m >>= 1;
      field <<= 1;  // not cut to the mask's width
    }
    SetLong(iIndex, static_cast<int32_t>(field | old));
    return;
  }

  SDKChoicePtrC c = GetChoice();
  int n = c ? c->GetCount() : 0;
  uint32_t flags = c ? c->GetFlags() : 0;
  if (flags & SDK_CHOICE_LIST) {
    for (int k = 0; k < n; ++k) {
      if (text != GetChoiceText(k, 0)) continue;
      // The entry's own value: a text list's stored text, not its localised label.
      if (type == SDK_TYPE_ASCII)
        SetAscii(c->GetAscii(k));
      else if (type == SDK_TYPE_RATIONAL)
        SetRational(iIndex, c->GetRational(k));
      else if (IsLongType(type))
        SetLong(iIndex, c->GetLong(k));
      return;
    }
  }

  if (type == SDK_TYPE_ASCII) {
    if (flags == SDK_CHOICE_ANY) {
      std::string def(c->GetAsciiDefault());
      SDKLocScopeC scope(GetDriver());
      if (text == plat::LocText(def.c_str())) {
        SetAscii(def.c_str());
        return;
      }
    }
    SetAscii(text.c_str());
  } else if (type == SDK_TYPE_RATIONAL) {
    SetRational(iIndex, SDKRatFromText(text.c_str()));
  } else if (IsLongType(type)) {
    int32_t v = TextToLong(text.c_str());
    if (n > 10) {
      // An evenly spaced range: the entry is found by arithmetic, no search.
      int64_t a = TextToLong(GetChoiceText(0, 0));
      int64_t b = TextToLong(GetChoiceText(1, 0));
      if (a != b) {
        int64_t k = (v - a) / (b - a);
        if (k >= 0 && k < n && text == GetChoiceText(static_cast<int>(k), 0)) {
          SetLong(iIndex, c->GetLong(static_cast<int>(k)));
          return;
        }
      }
    }
    if (n < 10000) {
      for (int k = 0; k < n; ++k)
        if (text == GetChoiceText(k, 0)) {
          SetLong(iIndex, c->GetLong(k));
          return;
        }
    }
    SetLong(iIndex, v);
  }
}

const char* SDKTagBaseC::FormatInchText(SDKRatC inches, int iUnit) {
  thread_local char buffer[64];
  switch (iUnit) {
    case SDK_UNIT_INCHES: {
      int32_t whole = inches.ToLong();
      SDKRatC f = inches - SDKRatC(whole);
      if (f.num == 0)
        std::snprintf(buffer, sizeof buffer, "%d\"", whole);
      else if (whole == 0)
        std::snprintf(buffer, sizeof buffer, "%d/%d\"", f.num, f.den);
      else if (f.den > 0 && (f.den & (f.den - 1)) == 0)
        std::snprintf(buffer, sizeof buffer, "%d %d/%d\"", whole, f.num, f.den);
      else
        std::snprintf(buffer, sizeof buffer, "%g\"", ToDouble(inches));
      return buffer;
    }
    case SDK_UNIT_CM:
      std::snprintf(buffer, sizeof buffer, "%gcm", ToDouble(inches) * 2.54);
      return buffer;
    case SDK_UNIT_POINTS:
      std::snprintf(buffer, sizeof buffer, "%gpt", ToDouble(inches) * 72);
      return buffer;
    default:
      SDKRaise(QOX_ERR_PARAM);
  }
}

SDKRatC SDKTagBaseC::ParseInchText(const char* lpszText, int iUnit, SDKRatC resolution) {
  constexpr int64_t kLimit = 200000000;
  const char* p = lpszText ? lpszText : "";
  SkipBlanks(p);
  int64_t whole = 0;
  for (; IsDigit(*p); ++p) {
    whole = whole * 10 + (*p - '0');
    if (whole > kLimit) return SDKRatC(static_cast<int32_t>(kLimit), 1);
  }
  SDKRatC value(static_cast<int32_t>(whole));
  if (*p == '.') {
    // Up to eight decimals; further digits are passed over.
    int64_t digits = 0, scale = 1;
    for (++p; IsDigit(*p); ++p)
      if (scale < 100000000) {
        digits = digits * 10 + (*p - '0');
        scale *= 10;
      }
    if (scale > 1) value = AddScaled(value, SDKRatC().Set(digits, scale));
  } else if (*p == '/' && IsDigit(p[1])) {
    ++p;
    value = SDKRatC().Set(whole, ReadDigits(p));
  } else if (*p == ' ' || *p == '\t') {
    SkipBlanks(p);
    if (IsDigit(*p)) {
      // A mixed number such as 2 1/2.
      int64_t num = ReadDigits(p);
      if (*p != '/' || !IsDigit(p[1])) SDKRaise(QOX_ERR_PARAM);
      ++p;
      value = AddScaled(value, SDKRatC().Set(num, ReadDigits(p)));
    }
  }
  SkipBlanks(p);
  if (*p == '"' || (p[0] == 'i' && p[1] == 'n'))
    iUnit = SDK_UNIT_INCHES;
  else if (p[0] == 'c' && p[1] == 'm')
    iUnit = SDK_UNIT_CM;
  else if (p[0] == 'p' && p[1] == 't')
    iUnit = SDK_UNIT_POINTS;
  else if (p[0] == 'p' && p[1] == 'i')
    iUnit = SDK_UNIT_PIXELS;
  switch (iUnit) {
    case SDK_UNIT_PIXELS:
      return DivideScaled(value, resolution);
    case SDK_UNIT_INCHES:
      return value;
    case SDK_UNIT_CM:
      return MultiplyScaled(value, SDKRatC().Set(100, 254));
    case SDK_UNIT_POINTS:
      return MultiplyScaled(value, SDKRatC(1, 72));
    default:
      SDKRaise(QOX_ERR_PARAM);
  }
}
