// The value types that tags store and pass: a long, a rational and an owned text, and the
// labelled item of a text choice list.
#pragma once

#include <cstdint>
#include <memory>

// A 32-bit signed tag value.
class SDKLongC {
 public:
  SDKLongC() = default;
  SDKLongC(int32_t lValue) : m_lValue(lValue) {}  // NOLINT: converts like the long it holds
  operator int32_t() const { return m_lValue; }   // NOLINT
  int32_t Set(int32_t lValue) { return m_lValue = lValue; }

 private:
  int32_t m_lValue = 0;
};

// A rational tag value. Copies keep both fields as they are; Set and the arithmetic normalise:
// common factors removed, a zero denominator made 1, and a positive denominator brought to at
// most 1,000,000 by dividing both fields by 10. The sign stays where it was.
class SDKRatC {
 public:
  static constexpr int64_t kMaxDen = 1000000;

  SDKRatC() = default;
  SDKRatC(int32_t lValue) : num(lValue) {}  // NOLINT: n/1, as a long converts
  // The two fields exactly as given, not normalised.
  SDKRatC(int32_t lNum, int32_t lDen) : num(lNum), den(lDen) {}

  // Stores n/d normalised. Products of 32-bit fields may be passed whole; a numerator that
  // still does not fit 32 bits after reduction loses digits, and in the end saturates.
  SDKRatC& Set(int64_t n, int64_t d);
  // Numerator divided by denominator, truncated toward zero (0 for a zero denominator).
  int32_t ToLong() const;

  friend SDKRatC operator+(const SDKRatC& a, const SDKRatC& b);
  friend SDKRatC operator-(const SDKRatC& a, const SDKRatC& b);
  friend SDKRatC operator*(const SDKRatC& a, const SDKRatC& b);
  friend SDKRatC operator/(const SDKRatC& a, const SDKRatC& b);
  friend bool operator==(const SDKRatC& a, const SDKRatC& b);
  friend bool operator<(const SDKRatC& a, const SDKRatC& b);
  friend bool operator!=(const SDKRatC& a, const SDKRatC& b) { return !(a == b); }
  friend bool operator>(const SDKRatC& a, const SDKRatC& b) { return b < a; }
  friend bool operator<=(const SDKRatC& a, const SDKRatC& b) { return !(b < a); }
  friend bool operator>=(const SDKRatC& a, const SDKRatC& b) { return !(a < b); }

  int32_t num = 0;
  int32_t den = 1;
};

// Operators for the text parser: the operands are first divided by powers of ten where their
// digits together would otherwise overflow the products.
SDKRatC AddScaled(const SDKRatC& a, const SDKRatC& b);
SDKRatC MultiplyScaled(const SDKRatC& a, const SDKRatC& b);
SDKRatC DivideScaled(const SDKRatC& a, const SDKRatC& b);

// A rational typed as text: a numerator with an optional sign (leading blanks passed over), then
// optionally "/" and a denominator (1 when absent); normalised.
SDKRatC SDKRatFromText(const char* lpszText);

// An owned, zero-terminated text, or none.
class SDKAsciiC {
 public:
  SDKAsciiC() = default;
  explicit SDKAsciiC(const char* lpszText) { *this = lpszText; }
  SDKAsciiC(const SDKAsciiC& other) { *this = other.m_pText.get(); }
  SDKAsciiC(SDKAsciiC&&) noexcept = default;
  SDKAsciiC& operator=(const SDKAsciiC& other);
  SDKAsciiC& operator=(SDKAsciiC&&) noexcept = default;
  // Frees the current text and keeps a copy of this one (none for null).
  SDKAsciiC& operator=(const char* lpszText);

  // The text, or "" when there is none; never null.
  const char* GetString() const { return m_pText ? m_pText.get() : ""; }
  bool HasText() const { return m_pText != nullptr; }

 private:
  std::unique_ptr<char[]> m_pText;
};

// One entry of a labelled text list: the display text and two numbers whose meaning belongs to
// the list (the value the entry stands for, and an extra number such as a second dimension).
class SDKAsciiChoiceItemC {
 public:
  SDKAsciiChoiceItemC() = default;
  SDKAsciiChoiceItemC(const char* lpszText, int32_t lFirst, int32_t lSecond)
      : text(lpszText), lFirst(lFirst), lSecond(lSecond) {}

  SDKAsciiC text;
  int32_t lFirst = 0;
  int32_t lSecond = 0;
};
