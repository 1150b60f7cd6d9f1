// The dated reminder popup of the model's start: a dialog shown on a schedule of days counted
// from the first start. The module holds no "DATEPOPUP" template yet, so the reminder is never
// switched on and the start shows nothing.
#pragma once

#include <cstdint>

class SDKPopupC {
 public:
  static constexpr int kScheduleSlots = 100;

  // Copies the name (the driver's settings section) and the number (the model code), frees
  // every schedule slot and clears the first date and the triggered mark.
  void PopupInit(const char* lpszName, int32_t iNumber);
  // Puts a day into the first free slot; answers the slot, or -1 when every slot is taken.
  int PopupAddScheduleDay(int32_t iDay);
  // Whether the reminder is switched on: only while the module holds its dialog template.
  bool PopupIsEnabled() const;
  // Whether the reminder is due now; never while it is switched off.
  bool PopupShouldShow();
  // The reminder is in its first showing.
  bool PopupIsTriggered() const { return m_bTriggered; }
  // Stops the reminder for good; nothing is remembered while it is switched off.
  void PopupDontShowAgain();

  const char* Name() const { return m_szName; }
  int32_t Number() const { return m_iNumber; }
  int32_t ScheduleDay(int i) const { return i >= 0 && i < kScheduleSlots ? m_iSchedule[i] : -1; }

 private:
  char m_szName[256] = {};
  int32_t m_iNumber = 0;
  int32_t m_iFirstMonth = 0;
  int32_t m_iFirstDay = 0;
  int32_t m_iFirstYear = 0;
  int32_t m_iSchedule[kScheduleSlots] = {};
  bool m_bTriggered = false;
};
