// The pieces of the driver's capability set: a bounded list of longs, a page-size table, and the
// packing of a page dimension (a rational number of inches) into one long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "tags/sdkvalue.h"

// A count and an array of at most N values. An append beyond the capacity is refused.
template <size_t N>
class SDKLongListC {
 public:
  static constexpr size_t kCapacity = N;

  void Clear() { m_iCount = 0; }
  // False (nothing stored) when the list is full.
  bool Append(int32_t lValue) {
    if (static_cast<size_t>(m_iCount) >= N) return false;
    m_values[m_iCount++] = lValue;
    return true;
  }
  int32_t Count() const { return m_iCount; }
  const SDKLongC* Values() const { return m_values; }
  std::span<const SDKLongC> Items() const { return {m_values, static_cast<size_t>(m_iCount)}; }
  bool Contains(int32_t lValue) const {
    for (const SDKLongC& v : Items())
      if (v == lValue) return true;
    return false;
  }

 private:
  int32_t m_iCount = 0;
  SDKLongC m_values[N] = {};
};

// A model's page sizes as its properties give them, "Scanner's Maximum" last, and the page of its
// default property.
struct SDKPageTableC {
  int32_t iCount = 0;
  std::unique_ptr<SDKAsciiChoiceItemC[]> pItems;
  SDKAsciiChoiceItemC defaultPage;
};

// The window limits that follow the bit depth (the model moves them with it): the size steps along
// the width and the length and the largest width and length. A scan works with its own copy.
struct SDKDepthLimitsC {
  int32_t lSizeStep[2] = {1, 1};
  SDKRatC maxWidth;
  SDKRatC maxLength;
};

// A number of inches packed into one long: the numerator in the low 16 bits, the denominator in
// the high 16 bits. A value whose fields do not fit 16 bits is narrowed by tens, as a rational
// narrows its denominator, so it stays close to what it was.
int32_t SDKPackInches(SDKRatC value);
// The rational a packed long stands for (a denominator of 0 counts as 1).
SDKRatC SDKUnpackInches(int32_t lPacked);
