// The counter tags as one text: the endorser counter and three further counters, decimal numbers
// separated by ",", for the counters whose tags the model has.
#include <charconv>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdktagio.h"
#include "platform/clock.h"

namespace {

// While the scan thread works on the tags' scan copies the host waits: up to 10 checks, 500 ms
// apart. True when the copies were dropped in time.
bool WaitForScanCopies(const std::atomic<bool>& bScanCopy) {
  for (int i = 0; i < 10; ++i) {
    if (!bScanCopy) return true;
    if (i < 9) plat::Sleep(500);
  }
  return !bScanCopy;
}

// One field of a counter text: an optional sign and digits within 32 bits; empty reads 0.
bool ParseField(std::string_view field, int32_t& lValue) {
  lValue = 0;
  if (field.empty()) return true;
  std::string_view digits = field[0] == '+' || field[0] == '-' ? field.substr(1) : field;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  if (field[0] == '+') field.remove_prefix(1);
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), lValue);
  return ec == std::errc{} && p == field.data() + field.size();
}

}  // namespace

void SDKDriverBaseC::GetCounterTags(int16_t iSize, char* lpszText) {
  if (m_pCounterSwitch == nullptr) SDKRaise(QOX_ERR_PARAM);
  std::vector<int32_t> values;
  if (SDKTagLong(m_pCounterSwitch, 0) == 1) {
    // The values the running scan reported last.
    if (m_pEndorserIncStart) values.push_back(m_lReportedCounters[0] + 1);
    if (m_pCounter1770) {
      values.push_back(m_lReportedCounters[1] + 1);
      values.push_back(m_lReportedCounters[2]);
      values.push_back(m_lReportedCounters[3]);
    }
  } else {
    WaitForScanCopies(m_bScanCopy);  // then reads regardless
    if (m_pEndorserIncStart) values.push_back(SDKTagLong(m_pEndorserIncStart, 0));
    if (m_pCounter1770)
      for (SDKTagBaseC* t : {m_pCounter1770, m_pCounter1771, m_pCounter1772}) values.push_back(t ? SDKTagLong(t, 0) : 0);
  }
  std::string text;
  for (int32_t v : values) text += std::to_string(v) + ",";
  if (!text.empty()) text.pop_back();
  if (lpszText == nullptr || iSize <= 0) return;
  // Always terminated: at most size - 1 characters.
  const size_t n = std::min(text.size(), static_cast<size_t>(iSize) - 1);
  text.copy(lpszText, n);
  lpszText[n] = '\0';
}

void SDKDriverBaseC::SetCounterTags(const char* lpszText) {
  if (m_pCounterSwitch == nullptr) SDKRaise(QOX_ERR_PARAM);
  if (!WaitForScanCopies(m_bScanCopy)) SDKRaise(QOX_ERR_PARAM);
  if (SDKTagLong(m_pCounterSwitch, 0) == 0) return;
  if (lpszText == nullptr) SDKRaise(QOX_ERR_PARAM);
  // The counters that get a value, in order, each only while text remains; every field is
  // checked before any counter changes.
  std::vector<SDKTagBaseC*> counters;
  if (m_pEndorserIncStart) counters.push_back(m_pEndorserIncStart);
  if (m_pCounter1770) counters.insert(counters.end(), {m_pCounter1770, m_pCounter1771, m_pCounter1772});
  std::vector<std::pair<SDKTagBaseC*, int32_t>> sets;
  std::string_view rest = lpszText;
  for (SDKTagBaseC* t : counters) {
    if (rest.empty()) break;
    const size_t comma = rest.find(',');
    int32_t value;
    if (!ParseField(rest.substr(0, comma), value)) SDKRaise(QOX_ERR_PARAM);
    sets.emplace_back(t, value);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  for (auto& [t, v] : sets)
    if (t) SDKTagSetLong(t, 0, v);
}
