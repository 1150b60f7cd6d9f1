// The reminder popup's schedule over the registry double on the virtual clock's local time, and
// the registry over its profile file.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "dialogs/sdkpopup.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/ui/resource.h"
#include "tests/support/settings_dir.h"

namespace {

using namespace plat;

// The path ends in the name and the number that Start passes to PopupInit; the two have to agree
// or the popup would read another key.
constexpr const char* kKey = "SOFTWARE\\Tessary\\K773X\\150";
constexpr DialogTemplate kPopupTemplate[] = {
    {"DATEPOPUP", LANG_ENGLISH_US, "Reminder", 0, 100, 40, "MS Sans Serif", 8, {}},
};

std::tm Date(int y, int m, int d) {
  // tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2. With
  // tm_isdst at -1 the library works out for itself whether summer time applies at that date.
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = 10;
  t.tm_isdst = -1;
  return t;
}

class Popup : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDialogResources(kPopupTemplate);
    clock.SetLocalTime(Date(2026, 3, 1));
    reg.Put(kKey, "EnablePromo", 1);
  }
  void TearDown() override { SetDialogResources({}); }
  // A start of the driver: a new object asks whether the reminder is due.
  bool Start() {
    // A fresh object each time, so what one start remembers for the next has to pass through the
    // registry.
    SDKPopupC popup;
    popup.PopupInit("K773X", 150);
    for (int day : {0, 30, 60, 90}) popup.PopupAddScheduleDay(day);
    m_bTriggered = false;
    const bool shown = popup.PopupShouldShow();
    m_bTriggered = popup.PopupIsTriggered();
    return shown;
  }
  // -999 stands for a value that is absent. It must differ from -1, which the popup itself stores
  // in LastPopped.
  int32_t Value(const char* name) { return reg.GetDword(kKey, name).value_or(-999); }
  void Stored(int32_t last, int32_t again) {
    reg.Put(kKey, "LastPopped", last);
    reg.Put(kKey, "ShowAgain", again);
    // Day 0 is 1 March 2026 for the tests that use these values, so 31 March is day 30 and 15 May
    // is day 75.
    reg.Put(kKey, "FirstMonth", 3);
    reg.Put(kKey, "FirstDay", 1);
    reg.Put(kKey, "FirstYear", 2026);
  }

  VirtualClock clock;
  MemoryRegistry reg;
  bool m_bTriggered = false;
};

TEST_F(Popup, TheFirstStartShowsAndStoresTodayAsDay0) {
  EXPECT_TRUE(Start());
  EXPECT_TRUE(m_bTriggered) << "the check box is hidden at the first showing";
  EXPECT_EQ(Value("LastPopped"), 0);
  EXPECT_EQ(Value("ShowAgain"), 1);
  EXPECT_EQ(Value("FirstMonth"), 3);
  EXPECT_EQ(Value("FirstDay"), 1);
  EXPECT_EQ(Value("FirstYear"), 2026);
  // Day 0 is already stored as shown, and the next scheduled day is 30.
  EXPECT_FALSE(Start()) << "that day nothing more";
  EXPECT_FALSE(m_bTriggered);
}

TEST_F(Popup, TheScheduleDecidesFromTheLastShowing) {
  // A start shows when a scheduled day lies after the last showing and not after today. On day 75
  // both 30 and 60 have been missed; one showing covers them and stores 75, the day itself. Set
  // back to 21 March the clock gives day 20, before the stored 35, so nothing is due. Days are
  // counted by the calendar: across a change to summer time, 30 days are an hour short of 30 x 24.
  struct Case {
    const char* name;
    int32_t last, again;
    std::tm today;
    bool shown;
    int32_t stored;  // LastPopped afterwards
  } cases[] = {
      {"day 29 after day 0", 0, 1, Date(2026, 3, 30), false, 0},
      {"day 30 (a DST change between)", 0, 1, Date(2026, 3, 31), true, 30},
      {"day 75: missed days collapse", 0, 1, Date(2026, 5, 15), true, 75},
      {"after the last day", 95, 1, Date(2027, 3, 1), false, 95},
      {"the clock set back", 35, 1, Date(2026, 3, 21), false, 35},
      {"show again 0", -1, 0, Date(2026, 3, 1), false, -1},
      {"show again 0 on a due day", 0, 0, Date(2026, 4, 20), false, 0},
  };
  for (const Case& c : cases) {
    // Written again for each case, since a start that shows changes LastPopped.
    Stored(c.last, c.again);
    clock.SetLocalTime(c.today);
    EXPECT_EQ(Start(), c.shown) << c.name;
    EXPECT_FALSE(m_bTriggered) << c.name;
    EXPECT_EQ(Value("LastPopped"), c.stored) << c.name;
    EXPECT_EQ(Value("ShowAgain"), c.again) << c.name;
  }
}

TEST_F(Popup, MissingOrInvalidValuesAreRepairedAloneAndTrigger) {
  // A stored "ShowAgain" 0 beside a missing "LastPopped": the request not to show stays.
  Stored(30, 0);
  reg.Erase(kKey, "LastPopped");
  EXPECT_FALSE(Start());
  EXPECT_TRUE(m_bTriggered);
  EXPECT_EQ(Value("ShowAgain"), 0);
  // The missing value is filled in with -1, nothing shown yet. That alone would make the reminder
  // due, but the ShowAgain of 0 outranks it; the repair is still reported as a trigger.
  EXPECT_EQ(Value("LastPopped"), -1);
  EXPECT_EQ(Value("FirstDay"), 1) << "the stored first date stays";

  // A first date that is no date counts as missing: today becomes the first day.
  Stored(-1, 1);
  // Month 13 spoils the whole first date, not just the month: the day becomes 2 and the month 6.
  // That makes today day 0, which is due because LastPopped is -1.
  reg.Put(kKey, "FirstMonth", 13);
  clock.SetLocalTime(Date(2026, 6, 2));
  EXPECT_TRUE(Start());
  EXPECT_TRUE(m_bTriggered);
  EXPECT_EQ(Value("LastPopped"), 0);
  EXPECT_EQ(Value("FirstMonth"), 6);
  EXPECT_EQ(Value("FirstDay"), 2);
}

TEST_F(Popup, DontShowAgainKeepsTheLastShowing) {
  Stored(30, 1);
  SDKPopupC popup;
  popup.PopupInit("K773X", 150);
  popup.PopupDontShowAgain();
  EXPECT_EQ(Value("ShowAgain"), 0);
  EXPECT_EQ(Value("LastPopped"), 30);
  // 1 May is day 61, so with the last showing at 30 the reminder for day 60 would be due; the
  // stored request holds it back.
  clock.SetLocalTime(Date(2026, 5, 1));
  EXPECT_FALSE(Start());
}

TEST_F(Popup, OffOrUnstorableItNeverShows) {
  struct Case {
    const char* name;
    bool key, promo, templ, writable;
  } cases[] = {
      {"no key", false, false, true, true},
      {"EnablePromo 0", true, false, true, true},
      {"no template", true, true, false, true},
      {"a store that cannot be written", true, true, true, false},
  };
  for (const Case& c : cases) {
    // Each case has a store of its own in place of the fixture's, where EnablePromo is already 1.
    MemoryRegistry store;
    if (c.key) store.Put(kKey, "EnablePromo", c.promo ? 1 : 0);
    store.SetWritable(c.writable);
    if (!c.templ) SetDialogResources({});
    EXPECT_FALSE(Start()) << c.name;
    // A showing that could not be recorded would come back at every start, so with an unwritable
    // store there is none, the first time or later.
    EXPECT_FALSE(Start()) << c.name << ": nor at the next start";
    if (c.writable) {
      EXPECT_EQ(store.Writes(), 0) << c.name;
    }
    // Put back for the next case, which may expect its template to exist.
    SetDialogResources(kPopupTemplate);
  }
}

TEST(Registry, KeysAreSectionsOfTheProfileFileAndDwordsDecimalLines) {
  TempSettingsDir settings;
  RegKeyC key;
  EXPECT_FALSE(key.Open(kKey, false)) << "no section, no key";
  // Opening for writing does not make a missing key; that is left to Create.
  EXPECT_FALSE(key.Open(kKey, true));
  ASSERT_TRUE(key.Create(kKey));
  EXPECT_TRUE(key.SetDword("LastPopped", -1));
  EXPECT_TRUE(key.SetDword("ShowAgain", 1));
  const std::string text = settings.Read("registry.ini");
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessary\\K773X\\150]"), std::string::npos) << text;
  EXPECT_NE(text.find("LastPopped=-1"), std::string::npos) << text;

  RegKeyC reader;
  ASSERT_TRUE(reader.Open(kKey, false));
  EXPECT_EQ(reader.GetDword("LastPopped"), -1);
  EXPECT_EQ(reader.GetDword("EnablePromo"), std::nullopt);
  EXPECT_FALSE(reader.SetDword("ShowAgain", 0)) << "opened to read";
  // The file is rewritten while the reader is open, and the reader has to see the new contents.
  // "1x" counts as no number at all instead of being read as 1 up to the stray letter.
  settings.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessary\\K773X\\150]\nEnablePromo=1x\nShowAgain=0\n");
  EXPECT_EQ(reader.GetDword("EnablePromo"), std::nullopt) << "no number";
  EXPECT_EQ(reader.GetDword("ShowAgain"), 0);
}

}  // namespace
