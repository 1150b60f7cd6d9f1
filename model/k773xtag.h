// The tag-class level every K773x tag class shares: the link to its driver, registration in the
// driver's tag table, its name, id, saved flag and dimensions from its row of the declaration
// table, the forwarding of the public accessors to the kit's check operations, and the
// availability gate in front of the tag's own choice.
//
// A tag class names its root (a typed root or a kit standard class) and its row:
//
//   class DeskewTagC : public K773xTagC<DeskewTagC, SDKTagLongC, "Deskew"> { ... };
//
// and may add what its definition gives: IsEnabled, IsVisible, GetDisabledValue, the choice
// (a non-virtual Choice() that the gate calls), choice texts, and its own user get and set.
// Unless a tag says otherwise its user operations are the store variant: the root's own plain
// accessors, called qualified (unqualified they would come back through the check operations).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "model/k773xrows.h"
#include "tags/sdkstdtag.h"
#include "tags/sdktyped.h"

class K773xDriverC;
class SDKDriverBaseC;

// The driver side of the tag level, kept out of line so that the tag classes need no complete
// driver class.
SDKDriverBaseC* K773xDriverBase(K773xDriverC* pDriver);
// Appends the tag to the driver's table (logged when the tag's row is not the next one: the
// driver's members follow the declaration table).
void K773xRegisterTag(K773xDriverC* pDriver, SDKTagBaseC* pTag, size_t iRow);
// The id a row gives with the driver's current model code and options.
uint16_t K773xTagId(const K773xDriverC& driver, const K773xIdC& id);
bool K773xBulkUpdate(const K773xDriverC& driver);
// The dimension list of a row's dimensions.
const SDKTagDimDeclC* K773xDimensions(K773xDimsE dims, int& iCount);

// A tag name as a template argument.
template <size_t N>
struct K773xTagNameC {
  char sz[N];
  consteval K773xTagNameC(const char (&text)[N]) { std::copy_n(text, N, sz); }  // NOLINT: implicit by design
};

// The value type code of a root class.
template <class Root>
consteval uint16_t K773xTypeOf() {
  if constexpr (std::is_base_of_v<SDKTagC<SDKAsciiC>, Root>)
    return SDK_TYPE_ASCII;
  else if constexpr (std::is_base_of_v<SDKTagC<SDKRatC>, Root>)
    return SDK_TYPE_RATIONAL;
  else
    return SDK_TYPE_LONG;
}

// The store variant of the user operations, for the root's own value type. The other types'
// user operations stay SDKTagBaseC's, which log a call of the wrong type.
template <class Root, uint16_t kType = K773xTypeOf<Root>()>
class K773xStoreC;

template <class Root>
class K773xStoreC<Root, SDK_TYPE_LONG> : public Root {
 public:
  void UserSetLong(int iIndex, int32_t lValue) override { Root::SetLong(iIndex, lValue); }
  int32_t UserGetLong(int iIndex) override { return Root::GetLong(iIndex); }
};

template <class Root>
class K773xStoreC<Root, SDK_TYPE_RATIONAL> : public Root {
 public:
  void UserSetRational(int iIndex, SDKRatC value) override { Root::SetRational(iIndex, value); }
  SDKRatC UserGetRational(int iIndex) override { return Root::GetRational(iIndex); }
  // A long is stored as n/1.
  void UserSetLong(int iIndex, int32_t lValue) override { Root::SetLong(iIndex, lValue); }
};

template <class Root>
class K773xStoreC<Root, SDK_TYPE_ASCII> : public Root {
 public:
  void UserSetAscii(const char* lpszValue) override { Root::SetAscii(lpszValue); }
  const char* UserGetAscii() override { return Root::GetAscii(); }
};

template <class Derived, class Root, K773xTagNameC kName>
class K773xTagC : public K773xStoreC<Root> {
 public:
  static constexpr size_t kRow = K773xRowOf(kName.sz);
  static_assert(kRow < kK773xTagCount, "the tag has no row in the declaration table");
  static constexpr const K773xTagRowC& Row() { return K773xRow(kRow); }
  static_assert(K773xTypeOf<Root>() == K773xRow(kRow).wType, "the root's value type is not the row's");

  explicit K773xTagC(K773xDriverC* pDriver) : m_pDriver(pDriver) { K773xRegisterTag(pDriver, this, kRow); }

  SDKDriverBaseC* GetDriver() override { return K773xDriverBase(m_pDriver); }
  K773xDriverC& Driver() const { return *m_pDriver; }
  const char* GetName() override { return Row().pszName; }
  uint16_t GetTagID() override { return K773xTagId(*m_pDriver, Row().id); }
  bool IsSaved() override {
    switch (Row().saved) {
      case K773xSavedE::Yes:
        return true;
      case K773xSavedE::No:
        return false;
      default:
        return GetTagID() != 0;
    }
  }
  const SDKTagDimDeclC* GetDimensions(int& iCount) override { return K773xDimensions(Row().dims, iCount); }

  // The availability gate: the tag's own choice while it is available or the driver sets tags
  // in bulk, else the single value it reads while unavailable.
  SDKChoicePtrC GetChoice() override {
    if (K773xBulkUpdate(*m_pDriver) || this->IsEnabled()) return static_cast<Derived*>(this)->Choice();
    return this->GetDisabledChoice();
  }
  // The definition's choice; a tag class with a choice of its own hides it.
  SDKChoicePtrC Choice() { return Root::GetChoice(); }

  // The public accessors go through the kit's checks (availability, disabled value, the scan
  // thread's values, both sides of a per-window setting).
  int32_t GetLong(int iIndex) override { return this->GetLongCheck(iIndex, false); }
  void SetLong(int iIndex, int32_t lValue) override { this->SetLongCheck(iIndex, lValue); }
  const char* GetAscii() override { return this->GetAsciiCheck(false); }
  void SetAscii(const char* lpszValue) override { this->SetAsciiCheck(lpszValue); }
  SDKRatC GetRational(int iIndex) override { return this->GetRationalCheck(iIndex, false); }
  void SetRational(int iIndex, SDKRatC value) override { this->SetRationalCheck(iIndex, value); }

  // Assigns a long to every element of the current index combination through the public set.
  Derived& SetTagLong(int32_t lValue) {
    this->SetLongAll(lValue);
    return static_cast<Derived&>(*this);
  }

 protected:
  using Base = K773xTagC;

 private:
  K773xDriverC* m_pDriver;
};

// A tag whose definition gives nothing beyond its row: it acts as its typed root.
template <class Derived, K773xTagNameC kName>
using K773xPlainTagC = K773xTagC<Derived,
                                 std::conditional_t<K773xRow(K773xRowOf(kName.sz)).wType == SDK_TYPE_ASCII, SDKTagAsciiC,
                                                    std::conditional_t<K773xRow(K773xRowOf(kName.sz)).wType ==
                                                                           SDK_TYPE_RATIONAL,
                                                                       SDKTagRatC, SDKTagLongC>>,
                                 kName>;

// Declares a tag class that acts as its typed root until its definition is built.
#define K773X_PLAIN_TAG(Name)                                   \
  class Name##TagC : public K773xPlainTagC<Name##TagC, #Name> { \
   public:                                                      \
    using Base::Base;                                           \
  }

// Declares a tag class on the kit's class of that standard tag (SDKTag<Name>C), which gives its
// behaviour; its id, type, dimensions and saved flag stay its row's.
#define K773X_KIT_TAG(Name)                                                  \
  class Name##TagC : public K773xTagC<Name##TagC, SDKTag##Name##C, #Name> { \
   public:                                                                   \
    using Base::Base;                                                        \
  }
