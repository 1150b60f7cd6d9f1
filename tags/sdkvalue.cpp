#include "tags/sdkvalue.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

bool Fits32(int64_t v) { return v >= kInt32Min && v <= kInt32Max; }

int32_t Saturate32(int64_t v) { return static_cast<int32_t>(v < kInt32Min ? kInt32Min : v > kInt32Max ? kInt32Max : v); }

// How many times both fields can be divided by 10 before either becomes 0.
int DecimalDigitsShared(const SDKRatC& r) {
  int32_t n = r.num, d = r.den;
  int count = 0;
  while (n / 10 != 0 && d / 10 != 0) {
    n /= 10;
    d /= 10;
    ++count;
  }
  return count;
}

// The operands of a scaled operator, each divided by its power of ten.
struct ScaledPair {
  SDKRatC a, b;
};

ScaledPair Scale(const SDKRatC& a, const SDKRatC& b) {
  int da = DecimalDigitsShared(a), db = DecimalDigitsShared(b);
  int32_t fa = 1, fb = 1;
  while (da + db >= 9) {
    if (da > db) {
      fa *= 10;
      --da;
    } else {
      fb *= 10;
      --db;
    }
  }
  return {SDKRatC(a.num / fa, a.den / fa), SDKRatC(b.num / fb, b.den / fb)};
}

// Sum or difference of two cross products over a common denominator. Only operands whose four
// fields all lie near the 32-bit limits overflow 64 bits; those lose their lowest bit.
SDKRatC CrossSum(int64_t p1, int64_t p2, int64_t d, bool subtract) {
  int64_t n;
  bool overflow = subtract ? __builtin_sub_overflow(p1, p2, &n) : __builtin_add_overflow(p1, p2, &n);
  if (overflow) {
    p1 /= 2;
    p2 /= 2;
    d /= 2;
    n = subtract ? p1 - p2 : p1 + p2;
  }
  return SDKRatC().Set(n, d);
}

}  // namespace

SDKRatC& SDKRatC::Set(int64_t n, int64_t d) {
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  if (n == kMin64) n = kMin64 + 1;  // keeps every negation and remainder below defined
  if (d == kMin64) d = kMin64 + 1;
  if (d == 0) d = 1;
  int64_t x = n, y = d;
  while (y != 0) {
    int64_t r = x % y;
    x = y;
    y = r;
  }
  int64_t g = x < 0 ? -x : x;
  n /= g;
  d /= g;
  while (d > kMaxDen) {
    n /= 10;
    d /= 10;
  }
  // Narrowing: a value still too wide for 32 bits gives up digits, and at the last saturates.
  while ((!Fits32(n) || !Fits32(d)) && (d >= 10 || d <= -10)) {
    n /= 10;
    d /= 10;
  }
  num = Saturate32(n);
  den = Saturate32(d);
  return *this;
}

int32_t SDKRatC::ToLong() const {
  if (den == 0) return 0;
  return Saturate32(static_cast<int64_t>(num) / den);
}

SDKRatC operator+(const SDKRatC& a, const SDKRatC& b) {
  return CrossSum(int64_t{a.num} * b.den, int64_t{a.den} * b.num, int64_t{a.den} * b.den, false);
}

SDKRatC operator-(const SDKRatC& a, const SDKRatC& b) {
  return CrossSum(int64_t{a.num} * b.den, int64_t{a.den} * b.num, int64_t{a.den} * b.den, true);
}

SDKRatC operator*(const SDKRatC& a, const SDKRatC& b) {
  return SDKRatC().Set(int64_t{a.num} * b.num, int64_t{a.den} * b.den);
}

SDKRatC operator/(const SDKRatC& a, const SDKRatC& b) {
  return SDKRatC().Set(int64_t{a.num} * b.den, int64_t{a.den} * b.num);
}

bool operator==(const SDKRatC& a, const SDKRatC& b) { return int64_t{a.num} * b.den == int64_t{a.den} * b.num; }

bool operator<(const SDKRatC& a, const SDKRatC& b) {
  // Move each sign to the numerator, so the cross products compare the values themselves.
  int64_t an = a.num, ad = a.den, bn = b.num, bd = b.den;
  if (ad < 0) {
    an = -an;
    ad = -ad;
  }
  if (bd < 0) {
    bn = -bn;
    bd = -bd;
  }
  return an * bd < bn * ad;
}

SDKRatC AddScaled(const SDKRatC& a, const SDKRatC& b) {
  if (a.den == b.den) return SDKRatC().Set(int64_t{a.num} + b.num, a.den);
  ScaledPair s = Scale(a, b);
  return s.a + s.b;
}

SDKRatC MultiplyScaled(const SDKRatC& a, const SDKRatC& b) {
  ScaledPair s = Scale(a, b);
  return s.a * s.b;
}

SDKRatC DivideScaled(const SDKRatC& a, const SDKRatC& b) {
  ScaledPair s = Scale(a, b);
  return s.a / s.b;
}

SDKRatC SDKRatFromText(const char* lpszText) {
  const char* p = lpszText ? lpszText : "";
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;  // the blanks strtoll skips, no more
  int64_t num = std::strtoll(p, nullptr, 10);
  if (*p == '-' || *p == '+') ++p;
  while (*p >= '0' && *p <= '9') ++p;
  int64_t den = *p == '/' ? std::strtoll(p + 1, nullptr, 10) : 1;
  return SDKRatC().Set(num, den);
}

SDKAsciiC& SDKAsciiC::operator=(const SDKAsciiC& other) {
  if (this != &other) *this = other.m_pText.get();
  return *this;
}

SDKAsciiC& SDKAsciiC::operator=(const char* lpszText) {
  if (lpszText == m_pText.get()) return *this;
  std::unique_ptr<char[]> copy;
  if (lpszText != nullptr) {
    size_t size = std::strlen(lpszText) + 1;
    copy = std::make_unique<char[]>(size);
    std::memcpy(copy.get(), lpszText, size);
  }
  m_pText = std::move(copy);
  return *this;
}
