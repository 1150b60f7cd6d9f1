// The typed roots every tag class derives from: the long, rational and text tags. Reads through
// the check operations are conformed to the tag's current choice; writes are ignored while the
// tag is disabled; a per-window setting is read from window 1 and written to windows 1 and -1
// while Window selects both sides.
#pragma once

#include <cstdint>

#include "tags/sdktagc.h"

class SDKTagLongC : public SDKTagC<SDKLongC> {
 public:
  uint16_t GetType() override { return SDK_TYPE_LONG; }
  // Any value, defaulting to the current one.
  SDKChoicePtrC GetChoice() override;
  SDKChoicePtrC GetDisabledChoice() override;
  // The stored value of element i.
  int32_t GetLong(int iIndex) override { return Stored(iIndex); }
  void SetLong(int iIndex, int32_t lValue) override {
    Store(iIndex, lValue, [](const SDKLongC& a, int32_t b) { return static_cast<int32_t>(a) == b; });
  }
  int32_t GetLongCheck(int iIndex, bool bDirect) override;
  void SetLongCheck(int iIndex, int32_t lValue) override;
  int32_t GetDisabledLong() override { return GetDisabledValue(); }
  int32_t DriverGetLong(int iIndex) override { return GetLongCheck(iIndex, true); }
  void SetDefaultOne() override;
  // What the tag reads while it is disabled.
  virtual SDKLongC GetDisabledValue() { return 0; }

  operator int32_t() { return GetLong(0); }  // NOLINT: element 0, as the device code reads it
  SDKTagLongC& operator=(int32_t lValue) {
    SetLongAll(lValue);
    return *this;
  }
};

class SDKTagRatC : public SDKTagC<SDKRatC> {
 public:
  uint16_t GetType() override { return SDK_TYPE_RATIONAL; }
  SDKChoicePtrC GetChoice() override;
  SDKChoicePtrC GetDisabledChoice() override;
  SDKRatC GetRational(int iIndex) override { return Stored(iIndex); }
  void SetRational(int iIndex, SDKRatC value) override {
    Store(iIndex, value, [](const SDKRatC& a, const SDKRatC& b) { return a.num == b.num && a.den == b.den; });
  }
  // A long is stored as value/1.
  void SetLong(int iIndex, int32_t lValue) override { SetRational(iIndex, SDKRatC(lValue)); }
  void SetLongCheck(int iIndex, int32_t lValue) override { SetRationalCheck(iIndex, SDKRatC(lValue)); }
  SDKRatC GetRationalCheck(int iIndex, bool bDirect) override;
  void SetRationalCheck(int iIndex, SDKRatC value) override;
  SDKRatC GetDisabledRational() override { return GetDisabledValue(); }
  SDKRatC DriverGetRational(int iIndex) override { return GetRationalCheck(iIndex, true); }
  void SetDefaultOne() override;
  virtual SDKRatC GetDisabledValue() { return SDKRatC(); }

  operator SDKRatC() { return GetRational(0); }  // NOLINT
  int32_t ToLong() { return GetRational(0).ToLong(); }
};

// A text tag has one element; index arguments do not apply to it.
class SDKTagAsciiC : public SDKTagC<SDKAsciiC> {
 public:
  uint16_t GetType() override { return SDK_TYPE_ASCII; }
  SDKChoicePtrC GetChoice() override;
  SDKChoicePtrC GetDisabledChoice() override;
  // The stored text ("" when none); valid until the next write.
  const char* GetAscii() override;
  void SetAscii(const char* lpszValue) override;
  // The conformed text; a fallback to the choice's default stays valid until the next check
  // read on this thread.
  const char* GetAsciiCheck(bool bDirect) override;
  void SetAsciiCheck(const char* lpszValue) override;
  // Valid until the next call on this thread.
  const char* GetDisabledAscii() override;
  const char* DriverGetAscii() override { return GetAsciiCheck(true); }
  void SetDefaultOne() override;
  // The text's length with its terminator.
  int GetLength() override;
  virtual SDKAsciiC GetDisabledValue() { return SDKAsciiC("bad; called SDKTagAsciiC::GetDisabledValue"); }

  operator const char*() { return GetAscii(); }  // NOLINT
  SDKTagAsciiC& operator=(const char* lpszValue) {
    SetAscii(lpszValue);
    return *this;
  }
};
