#include "dialogs/sdkpopup.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <optional>

#include "core/sdkprint.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/ui/resource.h"

namespace {

constexpr int32_t kLog = SDK_DBG_ZENA_MSG;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A first date as stored: all 0 (none yet) or a real date.
bool ValidFirstDate(int32_t m, int32_t d, int32_t y) {
  if (m == 0 && d == 0 && y == 0) return true;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  return d <= kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
}

}  // namespace

void SDKPopupC::PopupInit(const char* lpszName, int32_t iNumber) {
  std::snprintf(m_szName, sizeof m_szName, "%s", lpszName ? lpszName : "");
  m_iNumber = iNumber;
  std::fill(std::begin(m_iSchedule), std::end(m_iSchedule), -1);
  m_iFirstMonth = m_iFirstDay = m_iFirstYear = 0;
  m_bTriggered = false;
  m_bEnabledAsked = m_bEnabled = false;
}

int SDKPopupC::PopupAddScheduleDay(int32_t iDay) {
  for (int i = 0; i < kScheduleSlots; ++i)
    if (m_iSchedule[i] == -1) {
      m_iSchedule[i] = iDay;
      return i;
    }
  return -1;
}

const char* SDKPopupC::PopupRegistryKey() {
  std::snprintf(m_szKey, sizeof m_szKey, "SOFTWARE\\Tessary\\%s\\%d", m_szName, m_iNumber);
  SDKDebugPrint(kLog, "Popup: Registry name: %s", m_szKey);
  return m_szKey;
}

bool SDKPopupC::PopupIsEnabled() {
  if (m_bEnabledAsked) return m_bEnabled;
  m_bEnabledAsked = true;
  plat::RegKeyC key;
  if (!key.Open(PopupRegistryKey(), false)) {
    SDKDebugPrint(kLog, "Popup: main key not found");
    return false;
  }
  const std::optional<int32_t> promo = key.GetDword("EnablePromo");
  m_bEnabled = promo && *promo != 0 &&
               plat::FindResourceEx(plat::ModuleInstance(), plat::RT_DIALOG, "DATEPOPUP", plat::LANG_ENGLISH_US) != nullptr;
  return m_bEnabled;
}

int32_t SDKPopupC::PopupDaysSinceFirst() {
  const std::tm now = plat::LocalTime();
  if (m_iFirstDay == 0 && m_iFirstMonth == 0 && m_iFirstYear == 0) {
    m_iFirstDay = now.tm_mday;
    m_iFirstMonth = now.tm_mon + 1;
    m_iFirstYear = now.tm_year + 1900;
  }
  // Whole calendar days: a daylight-saving change between the dates moves no day.
  const int64_t days = DaysFromCivil(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday) -
                       DaysFromCivil(m_iFirstYear, m_iFirstMonth, m_iFirstDay);
  const auto day = static_cast<int32_t>(std::clamp<int64_t>(days, INT32_MIN, INT32_MAX));
  SDKDebugPrint(kLog, "Popup: day==%d", day);
  return day;
}

void SDKPopupC::PopupReadRegistry(int32_t* pLast, bool* pShowAgain) {
  SDKDebugPrint(kLog, "Popup: GetReg.");
  plat::RegKeyC key;
  if (!key.Open(PopupRegistryKey(), true)) {
    SDKDebugPrint(kLog, "Popup: GetReg13.");
    SDKDebugPrint(kLog, "Popup: registry entries weren't there, so write them");
    PopupWriteRegistry(-1, true);
    SDKDebugPrint(kLog, "Popup: GetReg14.");
    if (pLast) *pLast = -1;
    if (pShowAgain) *pShowAgain = true;
    m_bTriggered = true;
    SDKDebugPrint(kLog, "Popup: GetReg15.");
    return;
  }
  SDKDebugPrint(kLog, "Popup: GetReg1.");
  const std::optional<int32_t> last = key.GetDword("LastPopped");
  SDKDebugPrint(kLog, last ? "Popup: GetReg2." : "Popup: GetReg3.");
  const std::optional<int32_t> again = key.GetDword("ShowAgain");
  SDKDebugPrint(kLog, again ? "Popup: GetReg4." : "Popup: GetReg5.");
  if (pLast) *pLast = last.value_or(-1);
  if (pShowAgain) *pShowAgain = again.value_or(1) != 0;

  struct Field {
    const char* name;
    int32_t* field;
    const char *found, *missing;
  } fields[] = {{"FirstMonth", &m_iFirstMonth, "Popup: GetReg6.", "Popup: GetReg7."},
                {"FirstDay", &m_iFirstDay, "Popup: GetReg8.", "Popup: GetReg9."},
                {"FirstYear", &m_iFirstYear, "Popup: GetReg10.", "Popup: GetReg11."}};
  std::optional<int32_t> date[3];
  for (int i = 0; i < 3; ++i) {
    date[i] = key.GetDword(fields[i].name);
    SDKDebugPrint(kLog, "%s", date[i] ? fields[i].found : fields[i].missing);
  }
  bool dateMissing = !date[0] || !date[1] || !date[2];
  if (!dateMissing && !ValidFirstDate(*date[0], *date[1], *date[2])) dateMissing = true;  // as if missing
  if (!dateMissing)
    for (int i = 0; i < 3; ++i) *fields[i].field = *date[i];

  if (!last || !again || dateMissing) {
    // Only what could not be read is written back: a stored "ShowAgain" 0 stays.
    SDKDebugPrint(kLog, "Popup: GetReg12.");
    m_bTriggered = true;
    if (!last) key.SetDword("LastPopped", -1);
    if (!again) key.SetDword("ShowAgain", 1);
    if (dateMissing) {
      m_iFirstMonth = m_iFirstDay = m_iFirstYear = 0;
      for (const Field& f : fields) key.SetDword(f.name, 0);
    }
  }
}

bool SDKPopupC::PopupWriteRegistry(int32_t iLast, bool bShowAgain) {
  plat::RegKeyC key;
  const char* name = PopupRegistryKey();
  if (!key.Open(name, true)) {
    SDKDebugPrint(kLog, "Popup: setregistry failed to open main key");
    if (!key.Create(name)) {
      SDKDebugPrint(kLog, "Popup: setregistry failed to create main key");
      return false;
    }
  }
  SDKDebugPrint(kLog, "Popup: setregistry setting values: %d %d %d %d %d", iLast, bShowAgain ? 1 : 0, m_iFirstMonth,
                m_iFirstDay, m_iFirstYear);
  bool ok = key.SetDword("LastPopped", iLast);
  ok = key.SetDword("ShowAgain", bShowAgain ? 1 : 0) && ok;
  ok = key.SetDword("FirstMonth", m_iFirstMonth) && ok;
  ok = key.SetDword("FirstDay", m_iFirstDay) && ok;
  ok = key.SetDword("FirstYear", m_iFirstYear) && ok;
  return ok;
}

bool SDKPopupC::PopupShouldShow() {
  if (!PopupIsEnabled()) return false;
  SDKDebugPrint(kLog, "Popup: Enabled.");
  int32_t last = -1;
  bool showAgain = true;
  PopupReadRegistry(&last, &showAgain);
  SDKDebugPrint(kLog, "Popup: after get.");
  const int32_t day = PopupDaysSinceFirst();
  if (!showAgain) return false;
  if (last != -1) {
    int slot = 0;
    while (slot < kScheduleSlots && m_iSchedule[slot] != -1 && m_iSchedule[slot] <= last) ++slot;
    if (slot == kScheduleSlots || m_iSchedule[slot] == -1) return false;  // every day served
    if (day < m_iSchedule[slot]) return false;
  } else {
    m_bTriggered = true;
  }
  // Shown only when it is remembered: else it would show at every start and could never be
  // told not to.
  if (!PopupWriteRegistry(day, true)) return false;
  SDKDebugPrint(kLog, "Popup: Trigger? Yes");
  return true;
}

void SDKPopupC::PopupDontShowAgain() {
  int32_t last = -1;
  PopupReadRegistry(&last, nullptr);
  PopupWriteRegistry(last, false);
}
