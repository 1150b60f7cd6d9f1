#include "tags/sdkchoic.h"

#include <algorithm>
#include <cstring>

#include "core/sdkprint.h"
#include "platform/qoxdefs.h"
#include "tags/sdktags.h"

namespace {

uint16_t TextLength16(const char* lpszText, size_t extra) {
  return static_cast<uint16_t>(std::min<size_t>(std::strlen(lpszText) + extra, 0xFFFF));
}

bool IsEntry(int iEntry, int special) { return iEntry == special || iEntry == special - 0x10000; }

}  // namespace

const char* SDKChoiceBaseC::GetAscii(int) { SDKRaise(QOX_ERR_PARAM); }
uint16_t SDKChoiceBaseC::GetAsciiLen(int) { SDKRaise(QOX_ERR_PARAM); }
SDKLongC SDKChoiceBaseC::GetLong(int) { SDKRaise(QOX_ERR_PARAM); }
SDKRatC SDKChoiceBaseC::GetRational(int) { SDKRaise(QOX_ERR_PARAM); }
const char* SDKChoiceBaseC::GetAsciiDefault() { SDKRaise(QOX_ERR_PARAM); }
SDKLongC SDKChoiceBaseC::GetLongDefault(int) { SDKRaise(QOX_ERR_PARAM); }
SDKRatC SDKChoiceBaseC::GetRationalDefault(int) { SDKRaise(QOX_ERR_PARAM); }
int SDKChoiceBaseC::GetLengthDefault() { return 1; }
int32_t SDKChoiceBaseC::FindAscii(const char*, int32_t*) { SDKRaise(QOX_ERR_PARAM); }

// Any value ---------------------------------------------------------------------------------

template <class T>
const char* SDKChoiceAnyC<T>::GetAscii(int) {
  SDKDebugPrintGeneral("bad; called SDKChoiceAnyC::GetAscii");
  return "bad";
}

template <class T>
uint16_t SDKChoiceAnyC<T>::GetAsciiLen(int) {
  SDKDebugPrintGeneral("bad; called SDKChoiceAnyC::GetAsciiLen");
  return 0;
}

template <class T>
SDKLongC SDKChoiceAnyC<T>::GetLong(int) {
  SDKDebugPrintGeneral("bad; called SDKChoiceAnyC::GetLong");
  return 0;
}

template <class T>
SDKRatC SDKChoiceAnyC<T>::GetRational(int) {
  SDKDebugPrintGeneral("bad; called SDKChoiceAnyC::GetRational");
  return SDKRatC();
}

template <class T>
const char* SDKChoiceAnyC<T>::GetAsciiDefault() {
  SDKDebugPrintGeneral("bad; called SDKChoiceAnyC::GetAsciiDefault");
  return "bad";
}

template <class T>
SDKLongC SDKChoiceAnyC<T>::GetLongDefault(int) {
  SDKDebugPrintGeneral("bad; called SDKChoiceAnyC::GetLongDefault");
  return 0;
}

template <class T>
SDKRatC SDKChoiceAnyC<T>::GetRationalDefault(int) {
  SDKDebugPrintGeneral("bad; called SDKChoiceAnyC::GetRationalDefault");
  return SDKRatC();
}

template class SDKChoiceAnyC<SDKLongC>;
template class SDKChoiceAnyC<SDKRatC>;
template class SDKChoiceAnyC<SDKAsciiC>;

SDKLongC SDKChoiceAnyLongC::GetLong(int) { return m_pTag ? SDKLongC(m_pTag->GetLong(0)) : m_default; }
SDKLongC SDKChoiceAnyLongC::GetLongDefault(int) { return m_default; }

SDKRatC SDKChoiceAnyRatC::GetRational(int) { return m_pTag ? m_pTag->GetRational(0) : m_default; }
SDKRatC SDKChoiceAnyRatC::GetRationalDefault(int) { return m_default; }

const char* SDKChoiceAnyAsciiC::GetAscii(int) { return m_pTag ? m_pTag->GetAscii() : m_default.GetString(); }
uint16_t SDKChoiceAnyAsciiC::GetAsciiLen(int iEntry) { return TextLength16(GetAscii(iEntry), 1); }
const char* SDKChoiceAnyAsciiC::GetAsciiDefault() { return m_default.GetString(); }

// Lists ------------------------------------------------------------------------------------

template <class T>
SDKChoiceListC<T>::SDKChoiceListC(int count, const T* pValues, T def) : m_default(std::move(def)) {
  if (pValues != nullptr && count > 0) m_entries.assign(pValues, pValues + count);
}

template <class T>
const T& SDKChoiceListC<T>::Entry(int iEntry) const {
  int count = static_cast<int>(m_entries.size());
  if (IsEntry(iEntry, SDK_ENTRY_FIRST))
    iEntry = 0;
  else if (IsEntry(iEntry, SDK_ENTRY_LAST))
    iEntry = count - 1;
  else if (IsEntry(iEntry, SDK_ENTRY_STEP))
    SDKRaise(QOX_ERR_PARAM);  // a list has no step
  if (iEntry < 0 || iEntry >= count) SDKRaise(QOX_ERR_PARAM);
  return m_entries[static_cast<size_t>(iEntry)];
}

template class SDKChoiceListC<SDKLongC>;
template class SDKChoiceListC<SDKRatC>;
template class SDKChoiceListC<SDKAsciiChoiceItemC>;

uint16_t SDKChoiceListAsciiC::GetAsciiLen(int iEntry) {
  if (iEntry < 0 || iEntry >= GetCount()) SDKRaise(QOX_ERR_PARAM);
  return TextLength16(m_entries[static_cast<size_t>(iEntry)].text.GetString(), 0);
}

int SDKChoiceListAsciiC::GetLengthDefault() { return static_cast<int>(std::strlen(m_default.text.GetString()) + 1); }

int32_t SDKChoiceListAsciiC::FindAscii(const char* lpszText, int32_t* plSecond) {
  const char* wanted = lpszText ? lpszText : "";
  for (const SDKAsciiChoiceItemC& item : m_entries)
    if (std::strcmp(item.text.GetString(), wanted) == 0) {
      if (plSecond) *plSecond = item.lSecond;
      return item.lFirst;
    }
  if (plSecond) *plSecond = 0;
  return 0;
}

// Range ------------------------------------------------------------------------------------

int SDKChoiceRangeC::GetCount() {
  if (m_step.num == 0) return kContinuousSteps + 1;
  // Counted in 64 bits: a range of 2^31 steps or more has more entries than an int holds.
  const int64_t count = int64_t{((m_max - m_min) / m_step).ToLong()} + 1;
  return static_cast<int>(std::min<int64_t>(count, INT32_MAX));
}

SDKRatC SDKChoiceRangeC::GetRational(int iEntry) {
  if (IsEntry(iEntry, SDK_ENTRY_STEP)) return m_step;
  if (IsEntry(iEntry, SDK_ENTRY_LAST))
    iEntry = GetCount() - 1;
  else if (IsEntry(iEntry, SDK_ENTRY_FIRST))
    iEntry = 0;
  if (m_step.num != 0) return m_min + m_step * SDKRatC(iEntry);
  SDKRatC fraction = SDKRatC().Set(iEntry, kContinuousSteps);
  return m_min + (m_max - m_min) * fraction;
}

// One value --------------------------------------------------------------------------------

int SDKChoiceOneAsciiC::GetLengthDefault() { return static_cast<int>(std::strlen(m_value.GetString()) + 1); }
