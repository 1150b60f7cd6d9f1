// A tag's value store: for every index combination a vector of values, a second value set for
// the scan thread while a scan runs, and a stack of saved copies per value set.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "tags/sdkelem.h"
#include "tags/sdktags.h"
#include "tags/sdkvalue.h"

// One value vector. A new vector holds one default element.
template <class T>
class SDKTagValueC {
 public:
  SDKTagValueC() : m_items(1) {}

  int GetCount() const { return static_cast<int>(m_items.size()); }
  // The most values a tag holds in one index combination.
  static constexpr int kMaxCount = 65536;
  // n elements: the first ones kept, the others default. A count below 0 or above kMaxCount
  // raises -4501 and changes nothing.
  void SetCount(int n);
  // Element i; -4501 outside the vector.
  T& At(int i);
  // Element 0 of a vector that has one.
  const T& Front() const { return m_items.front(); }

 private:
  std::vector<T> m_items;
};

// While one lives, the calling thread's tag accesses use the host's value set, also on the scan
// thread of a running scan: for a result that must outlast the scan's copies. Other threads are
// not affected.
class SDKHostValuesScopeC {
 public:
  SDKHostValuesScopeC() { ++Depth(); }
  ~SDKHostValuesScopeC() { --Depth(); }
  SDKHostValuesScopeC(const SDKHostValuesScopeC&) = delete;
  SDKHostValuesScopeC& operator=(const SDKHostValuesScopeC&) = delete;
  static bool Active() { return Depth() > 0; }

 private:
  static int& Depth();
};

template <class T>
class SDKTagC : public SDKTagBaseC {
 public:
  // Value set 1 is the scan thread's; every access picks its set afresh.
  static constexpr int kHostSet = 0;
  static constexpr int kScanSet = 1;

  void Initialize() override;
  void BeginScanCopy() override;
  void EndScanCopy() override;
  void SaveValue() override;
  void RestoreValue() override;
  void FlushValue() override;
  int GetLength() override { return CurrentVector().GetCount(); }
  void SetLength(int iLength) override;

  // The values of the current index combination, straight from the store: no check, no
  // conforming, no override in between (the settings file reads and writes them so).
  // A caller may write through it: kept choices go.
  SDKTagValueC<T>& StoredVector() {
    SDKTagValueC<T>& v = CurrentVector();
    ValuesChanged();
    return v;
  }
  // Element 0 of the host's values of a tag without dimensions, straight from the store; false
  // when there is none.
  bool PeekHostValue(T& value) const {
    const ValueSet* values = m_pVersions[kHostSet].get();
    if (m_iDimCount != 0 || values == nullptr || values->empty() || (*values)[0].GetCount() < 1) return false;
    value = (*values)[0].Front();
    return true;
  }

  // Element references: one element, every element in every index combination, or every
  // element with explicit dimension values (reads switching the value cache off). A text tag's
  // references always name element 0 and leave the cache alone.
  SDKTagElementC Element(int i) { return SDKTagElementC(this, kText ? 0 : i); }
  SDKTagElementC AllElements() { return SDKTagElementC(this, kText ? 0 : -1); }
  SDKTagElementC ElementAt(int32_t lD0) { return SDKTagElementC(this, kText ? 0 : -1, lD0).SwitchCache(CacheDriver()); }
  SDKTagElementC ElementAt(int32_t lD0, int32_t lD1) {
    return SDKTagElementC(this, kText ? 0 : -1, lD0, lD1).SwitchCache(CacheDriver());
  }

 protected:
  static constexpr bool kText = std::is_same_v<T, SDKAsciiC>;
  SDKDriverBaseC* CacheDriver() { return kText ? nullptr : GetDriver(); }

  // The set of this call: 1 on the scan-context thread while the scan copy is in use, else 0.
  int CallSet();
  // The vector of the current index combination in the call's value set.
  SDKTagValueC<T>& CurrentVector();
  // Element i of that vector.
  T& Stored(int i) { return CurrentVector().At(i); }
  // Stores v into element i; kept choices go when the stored value changes.
  template <class V, class Same>
  void Store(int i, const V& v, Same same) {
    T& item = Stored(i);
    if (same(item, v)) return;
    item = v;
    ValuesChanged();
  }

 private:
  using ValueSet = std::vector<SDKTagValueC<T>>;

  ValueSet& CallValueSet(int set);

  std::unique_ptr<ValueSet> m_pVersions[2];
  std::vector<ValueSet> m_pSaved[2];  // the top of each stack is its last entry
};

extern template class SDKTagValueC<SDKLongC>;
extern template class SDKTagValueC<SDKRatC>;
extern template class SDKTagValueC<SDKAsciiC>;
extern template class SDKTagC<SDKLongC>;
extern template class SDKTagC<SDKRatC>;
extern template class SDKTagC<SDKAsciiC>;
