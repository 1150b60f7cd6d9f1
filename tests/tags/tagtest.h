// Test fixtures for the tag engine: a small driver that owns a Window and a SubWindow tag,
// tag classes built as the model builds them (check accessors over the typed root's store),
// and a reader of the debug log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "platform/qoxdefs.h"
#include "tags/sdktyped.h"
#include "tests/support/errorof.h"


// The debug log's records written since construction (the whole module logs to one file).
class LogCapture {
 public:
  LogCapture();
  std::string Text() const;
  bool Has(const std::string& line) const;

 private:
  size_t m_start;
};

class TestDriver;

// A tag class of the model's shape over one of the typed roots.
template <class Root>
class TestTag : public Root {
 public:
  TestTag(TestDriver& driver, std::string name, uint16_t wId, std::vector<const char*> dims = {});

  SDKDriverBaseC* GetDriver() override;
  const char* GetName() override { return m_name.c_str(); }
  uint16_t GetTagID() override { return m_wId; }
  bool IsEnabled() override { return enabled; }
  bool IsCacheable() override { return cacheable; }
  const SDKTagDimDeclC* GetDimensions(int& iCount) override {
    iCount = static_cast<int>(m_dims.size());
    return m_dims.empty() ? nullptr : m_dims.data();
  }
  SDKChoicePtrC GetChoice() override {
    if (!GetDriver()->m_bBulkTagUpdate && !IsEnabled()) return this->GetDisabledChoice();
    return choice ? choice() : Root::GetChoice();
  }
  // A labelled tag shows its own text for each choice entry (mask 0).
  const char* GetChoiceText(int iEntry, int32_t lMask) override {
    if (!label || lMask != 0) return Root::GetChoiceText(iEntry, lMask);
    thread_local std::string text;
    text = label(iEntry);
    return text.c_str();
  }

  std::function<SDKChoicePtrC()> choice;  // none: the typed root's any-value choice
  std::function<std::string(int)> label;  // none: the kit's choice texts
  bool enabled = true;
  bool cacheable = false;
  int failWrites = 0;                      // the next n user writes raise -4433
  std::function<void()> onWrite;           // runs before every user write

 protected:
  void BeforeWrite() {
    if (onWrite) onWrite();
    if (failWrites > 0) {
      --failWrites;
      SDKRaise(QOX_ERR_SOFTWARE);
    }
  }

 private:
  TestDriver& m_driver;
  std::string m_name;
  uint16_t m_wId;
  std::vector<SDKTagDimDeclC> m_dims;
};

class TestLongTag : public TestTag<SDKTagLongC> {
 public:
  using TestTag::TestTag;
  using SDKTagLongC::operator=;
  int32_t GetLong(int i) override { return GetLongCheck(i, false); }
  void SetLong(int i, int32_t v) override { SetLongCheck(i, v); }
  int32_t UserGetLong(int i) override { return SDKTagLongC::GetLong(i); }
  void UserSetLong(int i, int32_t v) override {
    BeforeWrite();
    SDKTagLongC::SetLong(i, v);
  }
  SDKLongC GetDisabledValue() override { return disabledValue; }
  // The stored value, read without conforming.
  int32_t Raw(int i = 0) { return SDKTagLongC::GetLong(i); }

  int32_t disabledValue = 0;
};

class TestRatTag : public TestTag<SDKTagRatC> {
 public:
  using TestTag::TestTag;
  SDKRatC GetRational(int i) override { return GetRationalCheck(i, false); }
  void SetRational(int i, SDKRatC r) override { SetRationalCheck(i, r); }
  SDKRatC UserGetRational(int i) override { return SDKTagRatC::GetRational(i); }
  void UserSetRational(int i, SDKRatC r) override {
    BeforeWrite();
    SDKTagRatC::SetRational(i, r);
  }
  SDKRatC GetDisabledValue() override { return disabledValue; }
  SDKRatC Raw(int i = 0) { return SDKTagRatC::GetRational(i); }

  SDKRatC disabledValue;
};

class TestAsciiTag : public TestTag<SDKTagAsciiC> {
 public:
  using TestTag::TestTag;
  using SDKTagAsciiC::operator=;
  const char* GetAscii() override { return GetAsciiCheck(false); }
  void SetAscii(const char* t) override { SetAsciiCheck(t); }
  const char* UserGetAscii() override { return SDKTagAsciiC::GetAscii(); }
  void UserSetAscii(const char* t) override {
    BeforeWrite();
    SDKTagAsciiC::SetAscii(t);
  }
  SDKAsciiC GetDisabledValue() override { return SDKAsciiC(disabledValue.c_str()); }
  std::string Raw() { return SDKTagAsciiC::GetAscii(); }

  std::string disabledValue = "off";
};

// Owns Window (id 1690, range -1..1) and SubWindow (id 1709, range 0..2); setting Window puts
// SubWindow back to 0, as the kit's Window tag does.
class TestDriver : public SDKDriverBaseC {
 public:
  TestDriver();
  // Initialize for every tag, in table order.
  void InitAll();
  // The stored value of tag for one Window (and SubWindow) selection; the selection is put back.
  template <class F>
  auto At(int32_t lWindow, F read) -> decltype(read()) {
    int32_t w = window.Raw(), s = subWindow.Raw();
    window.SDKTagLongC::SetLong(0, lWindow);
    auto v = read();
    window.SDKTagLongC::SetLong(0, w);
    subWindow.SDKTagLongC::SetLong(0, s);
    return v;
  }

  TestLongTag window{*this, "Window", QOX_TAG_WINDOW};
  TestLongTag subWindow{*this, "SubWindow", 1709};
};

SDKChoicePtrC LongRange(int32_t lMin, int32_t lMax, int32_t lStep, int32_t lDefault = 0, int nDefault = 1);
SDKChoicePtrC LongList(std::vector<SDKLongC> values, int32_t lDefault);

template <class Root>
TestTag<Root>::TestTag(TestDriver& driver, std::string name, uint16_t wId, std::vector<const char*> dims)
    : m_driver(driver), m_name(std::move(name)), m_wId(wId) {
  for (const char* d : dims) m_dims.push_back({d});
  driver.AddTag(this);
}

template <class Root>
SDKDriverBaseC* TestTag<Root>::GetDriver() {
  return &m_driver;
}
