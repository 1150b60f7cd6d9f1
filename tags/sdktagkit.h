// What the kit's standard tags share: choice builders, reads of tags a driver may lack, the
// element check of forwarding sets, and localised texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "tags/sdkchoic.h"
#include "tags/sdktyped.h"
#include "tags/sdkvalue.h"

class SDKTagBaseC;
class SDKDriverBaseC;

// Choices built afresh for each query; every one owns its entries.
SDKChoicePtrC SDKOneLong(int32_t lValue);
SDKChoicePtrC SDKListLong(std::span<const SDKLongC> values, int32_t lDefault);
SDKChoicePtrC SDKListLong(std::initializer_list<SDKLongC> values, int32_t lDefault);
// Ranges never run backwards: a maximum below the minimum leaves the minimum alone (and the
// default with it), so that no read is conformed to a value below the minimum.
SDKChoicePtrC SDKRange(SDKRatC min, SDKRatC max, SDKRatC step, SDKRatC def, int nDefault = 1);
SDKChoicePtrC SDKRangeLong(int32_t lMin, int32_t lMax, int32_t lStep, int32_t lDefault, int nDefault = 1);

// Element 0 of a tag, or lMissing when the driver has no such tag.
int32_t SDKLongOf(SDKTagBaseC* pTag, int32_t lMissing = 0);
// The stored value of element 0, not conformed to the tag's choice.
int32_t SDKRawLongOf(SDKTagBaseC* pTag, int32_t lMissing = 0);
// A tag the kit needs: -4502 when the driver has none.
SDKTagBaseC& SDKRequireTag(SDKTagBaseC* pTag);
// -4501 unless iIndex is an element of the tag's current values: a set that forwards to other
// tags checks before it writes anything.
void SDKRequireElement(SDKTagBaseC& tag, int iIndex);

// The text the user sees for an English text, in one of the rotating temporary buffers.
const char* SDKLocalText(SDKDriverBaseC* pDriver, const char* lpszEnglish);
// A localised pattern whose fields are "%d" (and "%%" for a percent sign), filled with the
// numbers in order, into the caller's buffer. A translation with other fields than the English
// pattern has is not used: the text of a translation table never drives the formatting.
const char* SDKFormatLocal(SDKDriverBaseC* pDriver, std::string& buffer, const char* lpszPattern,
                           std::initializer_list<int32_t> numbers);

// One row of a table of value texts.
struct SDKValueTextC {
  int32_t lValue;
  const char* lpszText;
};
// The localised text of the tag's choice value at the entry (the value taken from the choice,
// not from the tag): the table's text for it, else lpszOther.
const char* SDKChoiceValueText(SDKTagBaseC& tag, int iEntry, std::span<const SDKValueTextC> table,
                               const char* lpszOther);

// A long tag that shows values other tags hold: its default, saved-value and restore operations
// act on those tags.
class SDKTagViewC : public SDKTagLongC {
 public:
  void SetDefault() override { ForStores(&SDKTagBaseC::SetDefault); }
  void SaveValue() override { ForStores(&SDKTagBaseC::SaveValue); }
  void RestoreValue() override { ForStores(&SDKTagBaseC::RestoreValue); }
  void FlushValue() override { ForStores(&SDKTagBaseC::FlushValue); }

 protected:
  // Runs the operation on each tag that holds the values, in order.
  virtual void ForStores(void (SDKTagBaseC::*pfnOp)()) = 0;
};
