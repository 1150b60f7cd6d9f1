#include "dialogs/sdkpopup.h"

#include <algorithm>
#include <iterator>
#include <cstdio>

void SDKPopupC::PopupInit(const char* lpszName, int32_t iNumber) {
  std::snprintf(m_szName, sizeof m_szName, "%s", lpszName ? lpszName : "");
  m_iNumber = iNumber;
  std::fill(std::begin(m_iSchedule), std::end(m_iSchedule), -1);
  m_iFirstMonth = m_iFirstDay = m_iFirstYear = 0;
  m_bTriggered = false;
}

int SDKPopupC::PopupAddScheduleDay(int32_t iDay) {
  for (int i = 0; i < kScheduleSlots; ++i)
    if (m_iSchedule[i] == -1) {
      m_iSchedule[i] = iDay;
      return i;
    }
  return -1;
}

// The dialog template "DATEPOPUP" is not part of the module yet.
bool SDKPopupC::PopupIsEnabled() const { return false; }

bool SDKPopupC::PopupShouldShow() { return PopupIsEnabled(); }

void SDKPopupC::PopupDontShowAgain() {}
