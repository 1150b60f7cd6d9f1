// The constant part of a K773x tag's definition, as data: its choice when that depends on
// nothing at call time (a list, a range of whole numbers or of fractions, any long with a
// default) and the dialog control shown and enabled together with its own. A tag group keeps one
// table of these rows; the tag level below builds the choice from the tag's row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "model/k773xtag.h"

enum class K773xChoiceKindE : uint8_t {
  Root,   // the typed root's own choice (any value, the current one by default)
  List,   // the values, with a default
  Range,  // lMin..lMax by lStep, each over lDen; nLength elements by default
  Any,    // any long, with a default
};

struct K773xFixedC {
  static constexpr size_t kMaxValues = 5;
  const char* pszName;
  K773xChoiceKindE kind = K773xChoiceKindE::Root;
  int32_t values[kMaxValues] = {};
  uint8_t nValues = 0;
  int32_t lDefault = 0;
  int32_t lMin = 0, lMax = 0, lStep = 1, lDen = 1;
  int32_t nLength = 1;
  uint16_t wBuddy = 0;  // 0: none
};

namespace k773xfix {

constexpr K773xFixedC List(const char* pszName, std::initializer_list<int32_t> values, int32_t lDefault) {
  K773xFixedC f{pszName, K773xChoiceKindE::List};
  for (int32_t v : values) f.values[f.nValues++] = v;
  f.lDefault = lDefault;
  return f;
}
// A list of one value, which is its default.
constexpr K773xFixedC One(const char* pszName, int32_t lValue) { return List(pszName, {lValue}, lValue); }
constexpr K773xFixedC Range(const char* pszName, int32_t lMin, int32_t lMax, int32_t lDefault, int32_t nLength = 1) {
  K773xFixedC f{pszName, K773xChoiceKindE::Range};
  f.lMin = lMin;
  f.lMax = lMax;
  f.lDefault = lDefault;
  f.nLength = nLength;
  return f;
}
// Fractions lMin/lDen..lMax/lDen by lStep/lDen.
constexpr K773xFixedC Fractions(const char* pszName, int32_t lMin, int32_t lMax, int32_t lStep, int32_t lDen,
                                int32_t lDefault) {
  K773xFixedC f = Range(pszName, lMin, lMax, lDefault);
  f.lStep = lStep;
  f.lDen = lDen;
  return f;
}
constexpr K773xFixedC Any(const char* pszName, int32_t lDefault) {
  K773xFixedC f{pszName, K773xChoiceKindE::Any};
  f.lDefault = lDefault;
  return f;
}
// The root's own choice, with a buddy control.
constexpr K773xFixedC Computed(const char* pszName) { return K773xFixedC{pszName}; }
constexpr K773xFixedC Buddy(K773xFixedC f, uint16_t wBuddy) {
  f.wBuddy = wBuddy;
  return f;
}

// The row of a name in a table; the table's size when none has it.
constexpr size_t RowOf(std::span<const K773xFixedC> table, std::string_view name) {
  for (size_t i = 0; i < table.size(); ++i)
    if (name == table[i].pszName) return i;
  return table.size();
}

}  // namespace k773xfix

// A new choice from a row (null for a row of the root's choice); pTag answers an any-value choice.
SDKChoicePtrC K773xFixedChoice(const K773xFixedC& fixed, SDKTagBaseC* pTag);

// The tag level with a row of kTable: the row's choice (a tag with a choice of its own hides
// Choice) and buddy control. A tag without a row keeps its root's choice.
template <const auto& kTable, class Derived, class Root, K773xTagNameC kName>
class K773xFixedTagC : public K773xTagC<Derived, Root, kName> {
 public:
  using K773xTagC<Derived, Root, kName>::K773xTagC;

  static constexpr size_t kFixedRow = k773xfix::RowOf(kTable, kName.sz);
  static constexpr K773xFixedC Fixed() {
    if constexpr (kFixedRow < std::size(kTable))
      return kTable[kFixedRow];
    else
      return K773xFixedC{kName.sz};
  }

  SDKChoicePtrC Choice() {
    if constexpr (Fixed().kind == K773xChoiceKindE::Root)
      return Root::GetChoice();
    else
      return K773xFixedChoice(Fixed(), this);
  }
  int GetBuddyControl(int iEntry) override { return iEntry == 0 ? Fixed().wBuddy : 0; }

 protected:
  using Base = K773xFixedTagC;
};
