// Choices: the values a tag allows at this moment (any value, a list, a range with a step, or
// one value). A tag's GetChoice builds a fresh choice and hands it over in an SDKChoicePtrC; the
// choice goes with the last holder of it (the driver's choice cache may hold it too).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tags/sdkvalue.h"

class SDKTagBaseC;

// Kind flags of a choice.
enum : uint32_t {
  SDK_CHOICE_ANY = 0x80000,
  SDK_CHOICE_LIST = 0x40000,  // also a one-value choice
  SDK_CHOICE_RANGE = 0x20000,
};

// Special entry numbers, also accepted in their negative forms -1, -2, -3.
enum : int {
  SDK_ENTRY_FIRST = 0xFFFF,  // the first entry, a range's minimum
  SDK_ENTRY_LAST = 0xFFFE,   // the last entry, a range's maximum
  SDK_ENTRY_STEP = 0xFFFD,   // a range's step
};

class SDKChoiceBaseC {
 public:
  SDKChoiceBaseC() = default;
  SDKChoiceBaseC(const SDKChoiceBaseC&) = delete;
  SDKChoiceBaseC& operator=(const SDKChoiceBaseC&) = delete;
  virtual ~SDKChoiceBaseC() = default;

  virtual int GetCount() = 0;
  virtual uint32_t GetFlags() = 0;
  // Queries the kind does not answer raise -4501.
  virtual const char* GetAscii(int iEntry);
  virtual uint16_t GetAsciiLen(int iEntry);
  virtual SDKLongC GetLong(int iEntry);
  virtual SDKRatC GetRational(int iEntry);
  virtual const char* GetAsciiDefault();
  virtual SDKLongC GetLongDefault(int iElement);
  virtual SDKRatC GetRationalDefault(int iElement);
  // Number of elements a tag takes when set to its default.
  virtual int GetLengthDefault();
  virtual int32_t FindAscii(const char* lpszText, int32_t* plSecond);
};

// Holds one choice; an empty holder holds none. Moved, never copied: Share gives a second holder
// of the same choice, which is deleted with the last of them.
class SDKChoicePtrC {
 public:
  SDKChoicePtrC() = default;
  explicit SDKChoicePtrC(std::shared_ptr<SDKChoiceBaseC> pChoice) : m_pChoice(std::move(pChoice)) {}
  SDKChoicePtrC(SDKChoicePtrC&&) noexcept = default;
  SDKChoicePtrC& operator=(SDKChoicePtrC&&) noexcept = default;

  // Takes p (null empties the holder); an earlier choice is let go.
  SDKChoicePtrC& Set(SDKChoiceBaseC* p) {
    m_pChoice.reset(p);
    return *this;
  }
  SDKChoicePtrC Share() const { return SDKChoicePtrC(m_pChoice); }
  SDKChoiceBaseC* Get() const { return m_pChoice.get(); }
  SDKChoiceBaseC* operator->() const { return m_pChoice.get(); }
  SDKChoiceBaseC& operator*() const { return *m_pChoice; }
  explicit operator bool() const { return m_pChoice != nullptr; }

 private:
  std::shared_ptr<SDKChoiceBaseC> m_pChoice;
};

// A holder with a new choice of class C built from args.
template <class C, class... A>
SDKChoicePtrC SDKMakeChoice(A&&... args) {
  return SDKChoicePtrC(std::make_shared<C>(std::forward<A>(args)...));
}

// Any value. The value queries of the template log their "bad; called" line and answer a
// neutral value; the typed classes answer the owning tag's current value.
template <class T>
class SDKChoiceAnyC : public SDKChoiceBaseC {
 public:
  SDKChoiceAnyC(SDKTagBaseC* pTag, T def, int nDefault) : m_pTag(pTag), m_default(std::move(def)), m_nDefault(nDefault) {}

  int GetCount() override { return 1; }
  uint32_t GetFlags() override { return SDK_CHOICE_ANY; }
  const char* GetAscii(int iEntry) override;
  uint16_t GetAsciiLen(int iEntry) override;
  SDKLongC GetLong(int iEntry) override;
  SDKRatC GetRational(int iEntry) override;
  const char* GetAsciiDefault() override;
  SDKLongC GetLongDefault(int iElement) override;
  SDKRatC GetRationalDefault(int iElement) override;
  int GetLengthDefault() override { return m_nDefault; }

 protected:
  SDKTagBaseC* m_pTag;  // not owned; the choice must not outlive it
  T m_default;
  int m_nDefault;
};

extern template class SDKChoiceAnyC<SDKLongC>;
extern template class SDKChoiceAnyC<SDKRatC>;
extern template class SDKChoiceAnyC<SDKAsciiC>;

class SDKChoiceAnyLongC : public SDKChoiceAnyC<SDKLongC> {
 public:
  SDKChoiceAnyLongC(SDKTagBaseC* pTag, int32_t lDefault, int nDefault) : SDKChoiceAnyC(pTag, lDefault, nDefault) {}
  SDKLongC GetLong(int iEntry) override;
  SDKLongC GetLongDefault(int iElement) override;
};

class SDKChoiceAnyRatC : public SDKChoiceAnyC<SDKRatC> {
 public:
  SDKChoiceAnyRatC(SDKTagBaseC* pTag, SDKRatC def, int nDefault) : SDKChoiceAnyC(pTag, def, nDefault) {}
  SDKRatC GetRational(int iEntry) override;
  SDKRatC GetRationalDefault(int iElement) override;
};

class SDKChoiceAnyAsciiC : public SDKChoiceAnyC<SDKAsciiC> {
 public:
  // The default text is copied; null stays no text.
  SDKChoiceAnyAsciiC(SDKTagBaseC* pTag, const char* lpszDefault, int nDefault)
      : SDKChoiceAnyC(pTag, SDKAsciiC(lpszDefault), nDefault) {}
  const char* GetAscii(int iEntry) override;
  uint16_t GetAsciiLen(int iEntry) override;
  const char* GetAsciiDefault() override;
};

// A list of values, copied from the caller's array. Entry numbers outside the list raise -4501.
template <class T>
class SDKChoiceListC : public SDKChoiceBaseC {
 public:
  SDKChoiceListC(int count, const T* pValues, T def);

  int GetCount() override { return static_cast<int>(m_entries.size()); }
  uint32_t GetFlags() override { return SDK_CHOICE_LIST; }

 protected:
  // The entry an entry number stands for (first and last mapped; the step raises -4501).
  const T& Entry(int iEntry) const;

  std::vector<T> m_entries;
  T m_default;
};

extern template class SDKChoiceListC<SDKLongC>;
extern template class SDKChoiceListC<SDKRatC>;
extern template class SDKChoiceListC<SDKAsciiChoiceItemC>;

class SDKChoiceListLongC : public SDKChoiceListC<SDKLongC> {
 public:
  SDKChoiceListLongC(int count, const SDKLongC* pValues, SDKLongC def) : SDKChoiceListC(count, pValues, def) {}
  SDKLongC GetLong(int iEntry) override { return Entry(iEntry); }
  SDKLongC GetLongDefault(int) override { return m_default; }
};

class SDKChoiceListRatC : public SDKChoiceListC<SDKRatC> {
 public:
  SDKChoiceListRatC(int count, const SDKRatC* pValues, SDKRatC def) : SDKChoiceListC(count, pValues, def) {}
  SDKRatC GetRational(int iEntry) override { return Entry(iEntry); }
  SDKRatC GetRationalDefault(int) override { return m_default; }
};

// A labelled list: each entry a text and two numbers; its numbers are reached through FindAscii.
class SDKChoiceListAsciiC : public SDKChoiceListC<SDKAsciiChoiceItemC> {
 public:
  SDKChoiceListAsciiC(int count, const SDKAsciiChoiceItemC* pItems, const SDKAsciiChoiceItemC& def)
      : SDKChoiceListC(count, pItems, def) {}
  const char* GetAscii(int iEntry) override { return Entry(iEntry).text.GetString(); }
  // The entry's text length without terminator; the entry must lie in the list.
  uint16_t GetAsciiLen(int iEntry) override;
  const char* GetAsciiDefault() override { return m_default.text.GetString(); }
  int GetLengthDefault() override;
  // The first value of the first entry whose text matches exactly; its second value through
  // plSecond. 0 (and 0 through plSecond) when none matches.
  int32_t FindAscii(const char* lpszText, int32_t* plSecond) override;
};

// A rational range from a minimum to a maximum by a step; a zero step counts 1200 intervals.
class SDKChoiceRangeC : public SDKChoiceBaseC {
 public:
  SDKChoiceRangeC(SDKRatC min, SDKRatC max, SDKRatC step, SDKRatC def, int nDefault)
      : m_min(min), m_max(max), m_step(step), m_default(def), m_nDefault(nDefault) {}

  int GetCount() override;
  uint32_t GetFlags() override { return SDK_CHOICE_RANGE; }
  SDKLongC GetLong(int iEntry) override { return GetRational(iEntry).ToLong(); }
  SDKRatC GetRational(int iEntry) override;
  SDKLongC GetLongDefault(int) override { return m_default.ToLong(); }
  SDKRatC GetRationalDefault(int) override { return m_default; }
  int GetLengthDefault() override { return m_nDefault; }

 private:
  static constexpr int kContinuousSteps = 1200;
  SDKRatC m_min, m_max, m_step, m_default;
  int m_nDefault;
};

// Exactly one value; every entry number answers it.
template <class T>
class SDKChoiceOneBaseC : public SDKChoiceBaseC {
 public:
  explicit SDKChoiceOneBaseC(T value) : m_value(std::move(value)) {}
  int GetCount() override { return 1; }
  uint32_t GetFlags() override { return SDK_CHOICE_LIST; }

 protected:
  T m_value;
};

class SDKChoiceOneLongC : public SDKChoiceOneBaseC<SDKLongC> {
 public:
  explicit SDKChoiceOneLongC(int32_t lValue) : SDKChoiceOneBaseC(lValue) {}
  SDKLongC GetLong(int) override { return m_value; }
  SDKLongC GetLongDefault(int) override { return m_value; }
};

class SDKChoiceOneRatC : public SDKChoiceOneBaseC<SDKRatC> {
 public:
  explicit SDKChoiceOneRatC(SDKRatC value) : SDKChoiceOneBaseC(value) {}
  SDKRatC GetRational(int) override { return m_value; }
  SDKRatC GetRationalDefault(int) override { return m_value; }
};

class SDKChoiceOneAsciiC : public SDKChoiceOneBaseC<SDKAsciiC> {
 public:
  // The text is copied.
  explicit SDKChoiceOneAsciiC(const char* lpszText) : SDKChoiceOneBaseC(SDKAsciiC(lpszText)) {}
  const char* GetAscii(int) override { return m_value.GetString(); }
  const char* GetAsciiDefault() override { return m_value.GetString(); }
  int GetLengthDefault() override;
};
