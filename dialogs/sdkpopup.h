// The dated reminder popup of the model's start: a dialog shown on a schedule of days counted
// from the first start, once for each scheduled day, until the user asks not to see it again.
// Its state lives in the machine's registry under a key per driver module and model; it is on
// only while the key's "EnablePromo" is non-zero and the module holds the "DATEPOPUP" template.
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
  // Whether the reminder is switched on; asked once per object.
  bool PopupIsEnabled();
  // Whether the reminder is due now; when it answers true it has stored today as the last
  // showing. Never true while the state cannot be stored (it would show at every start).
  bool PopupShouldShow();
  // The reminder is in its first showing, or its stored state was missing.
  bool PopupIsTriggered() const { return m_bTriggered; }
  // Stops the reminder for good.
  void PopupDontShowAgain();

  // Reads the stored state (either output may be null); a value that cannot be read is taken
  // as its default and written back, alone.
  void PopupReadRegistry(int32_t* pLast, bool* pShowAgain);
  // Stores the state; false when nothing could be written.
  bool PopupWriteRegistry(int32_t iLast, bool bShowAgain);
  // Calendar days from the first date to today (sets the first date to today when none is known).
  int32_t PopupDaysSinceFirst();
  // "SOFTWARE\Tessary\<name>\<number>".
  const char* PopupRegistryKey();

  const char* Name() const { return m_szName; }
  int32_t Number() const { return m_iNumber; }
  int32_t ScheduleDay(int i) const { return i >= 0 && i < kScheduleSlots ? m_iSchedule[i] : -1; }
  int32_t FirstMonth() const { return m_iFirstMonth; }
  int32_t FirstDay() const { return m_iFirstDay; }
  int32_t FirstYear() const { return m_iFirstYear; }

 private:
  char m_szName[256] = {};
  int32_t m_iNumber = 0;
  int32_t m_iFirstMonth = 0;
  int32_t m_iFirstDay = 0;
  int32_t m_iFirstYear = 0;
  int32_t m_iSchedule[kScheduleSlots] = {};
  bool m_bTriggered = false;
  char m_szKey[512] = {};
  bool m_bEnabledAsked = false;
  bool m_bEnabled = false;
};
