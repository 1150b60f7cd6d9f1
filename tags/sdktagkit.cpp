/*
 * Builds choices, reads and checks tags, and produces localised texts for the tag classes. The
 * list and range helpers funnel into one builder each. The reading helpers differ in how they take
 * a missing tag: some return the caller's substitute, SDKRequireTag raises. Texts are looked up
 * under the driver's localisation scope and returned either in a temporary buffer or in a string
 * the caller keeps.
 */
#include "tags/sdktagkit.h"

#include <cstring>

#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "platform/locsvc.h"
#include "platform/qoxdefs.h"
#include "tags/sdktags.h"

SDKChoicePtrC SDKOneLong(int32_t lValue) { return SDKMakeChoice<SDKChoiceOneLongC>(lValue); }

SDKChoicePtrC SDKListLong(std::span<const SDKLongC> values, int32_t lDefault) {
  return SDKMakeChoice<SDKChoiceListLongC>(static_cast<int>(values.size()), values.data(), lDefault);
}

SDKChoicePtrC SDKListLong(std::initializer_list<SDKLongC> values, int32_t lDefault) {
  return SDKListLong(std::span<const SDKLongC>(values.begin(), values.size()), lDefault);
}

// With min 10 and max 5 the range becomes 10 to 10 with default 10; step and nDefault pass through
// unchanged.
SDKChoicePtrC SDKRange(SDKRatC min, SDKRatC max, SDKRatC step, SDKRatC def, int nDefault) {
  if (max < min) {
    max = min;
    def = min;
  }
  return SDKMakeChoice<SDKChoiceRangeC>(min, max, step, def, nDefault);
}

SDKChoicePtrC SDKRangeLong(int32_t lMin, int32_t lMax, int32_t lStep, int32_t lDefault, int nDefault) {
  return SDKRange(SDKRatC(lMin), SDKRatC(lMax), SDKRatC(lStep), SDKRatC(lDefault), nDefault);
}

int32_t SDKLongOf(SDKTagBaseC* pTag, int32_t lMissing) { return pTag ? pTag->GetLong(0) : lMissing; }

int32_t SDKRawLongOf(SDKTagBaseC* pTag, int32_t lMissing) { return pTag ? pTag->UserGetLong(0) : lMissing; }

SDKTagBaseC& SDKRequireTag(SDKTagBaseC* pTag) {
  if (pTag == nullptr) SDKRaise(QOX_ERR_NOTAG);
  return *pTag;
}

void SDKRequireElement(SDKTagBaseC& tag, int iIndex) {
  if (iIndex < 0 || iIndex >= tag.GetLength()) SDKRaise(QOX_ERR_PARAM);
}

const char* SDKLocalText(SDKDriverBaseC* pDriver, const char* lpszEnglish) {
  SDKLocScopeC scope(pDriver);
  // The string LocText returns dies at the end of this statement, so its characters are copied out
  // before the pointer goes to the caller.
  return SafeStrCopy(GetTempString(), plat::LocText(lpszEnglish).c_str(), SDK_TEMP_STRING_SIZE);
}

namespace {

// The fields of a pattern in order ('d' for "%d", '%' for "%%"); false for any other field.
bool PatternFields(const std::string& pattern, std::string& fields) {
  fields.clear();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    char f = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (f != 'd' && f != '%') return false;
    fields += f;
    ++i;
  }
  return true;
}

}  // namespace

const char* SDKFormatLocal(SDKDriverBaseC* pDriver, std::string& buffer, const char* lpszPattern,
                           std::initializer_list<int32_t> numbers) {
  std::string pattern;
  {
    SDKLocScopeC scope(pDriver);
    pattern = plat::LocText(lpszPattern);
  }
  std::string english, translated;
  // "%d" against "%%" order counts too: English "%d%%" gives "d%", so a translation written "%%%d"
  // gives "%d" and is dropped for the English pattern.
  if (!PatternFields(pattern, translated) || !PatternFields(lpszPattern, english) || translated != english)
    pattern = lpszPattern;
  buffer.clear();
  const int32_t* next = numbers.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      buffer += pattern[i];
      continue;
    }
    // Steps onto the field's letter so that it isn't copied as text; a "%d" for which no number is
    // left adds nothing.
    ++i;
    if (pattern[i] == '%')
      buffer += '%';
    else if (next != numbers.end())
      buffer += std::to_string(*next++);
  }
  return buffer.c_str();
}

const char* SDKChoiceValueText(SDKTagBaseC& tag, int iEntry, std::span<const SDKValueTextC> table,
                               const char* lpszOther) {
  int32_t v;
  {
    SDKChoicePtrC c = tag.RequireChoice();
    v = c->GetLong(iEntry);
  }
  const char* text = lpszOther;
  // The loop runs to the end of the table, so the last of several rows with the same value wins.
  for (const SDKValueTextC& row : table)
    if (row.lValue == v) text = row.lpszText;
  return SDKLocalText(tag.GetDriver(), text);
}
