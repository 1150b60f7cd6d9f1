// The counter tags as one text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/sdkdrvr.h"
#include "platform/clock.h"
#include "tags/sdktyped.h"
#include "tests/support/named_tag.h"

namespace {

using LongTagC = NamedTagC<SDKTagLongC>;

// A driver with the counter switch and the four counters (bSecond: the second to fourth too).
class CounterDriverC : public SDKDriverBaseC {
 public:
  // The tag members below are built before this body runs, so they can already be in the table
  // when it is walked. They are initialized here because the tests write values with SetLong
  // straight afterwards.
  explicit CounterDriverC(bool bSecond) {
    for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
    m_pCounterSwitch = &m_switch;
    m_pEndorserIncStart = &m_first;
    // With bSecond false the base keeps its own values for these three pointers, and the counter
    // text then has one field, such as "42", with no commas.
    if (bSecond) {
      m_pCounter1770 = &m_second;
      m_pCounter1771 = &m_third;
      m_pCounter1772 = &m_fourth;
    }
  }
  LongTagC m_switch{this, "CounterSwitch", 5777};
  LongTagC m_first{this, "EndorserIncStart", 1412};
  LongTagC m_second{this, "Counter2", 1770};
  LongTagC m_third{this, "Counter3", 1771};
  LongTagC m_fourth{this, "Counter4", 1772};
};

// The buffer starts full of 'x', so a missing terminator shows up as trailing letters. The size
// passed on may be smaller than the real 64 bytes to force a cut, but must not be larger.
std::string Get(SDKDriverBaseC& d, int16_t size = 64) {
  char text[64];
  std::memset(text, 'x', sizeof text);
  d.GetCounterTags(size, text);
  return text;
}

void Set(CounterDriverC& d, int32_t a, int32_t b, int32_t c, int32_t e) {
  d.m_first.SetLong(0, a);
  d.m_second.SetLong(0, b);
  d.m_third.SetLong(0, c);
  d.m_fourth.SetLong(0, e);
}

TEST(Counters, ReadAsOneTextFromTheTagsOrFromTheScansLastReports) {
  CounterDriverC d(true);
  Set(d, 100, 5, 6, 7);
  d.m_switch.SetLong(0, 2);
  EXPECT_EQ(Get(d), "100,5,6,7");
  d.m_switch.SetLong(0, 1);
  // With the switch at 1 the reports 99 and 4 are each one below the expected 100 and 5, while 6
  // and 7 appear as they are.
  d.m_lReportedCounters[0] = 99;
  d.m_lReportedCounters[1] = 4;
  d.m_lReportedCounters[2] = 6;
  d.m_lReportedCounters[3] = 7;
  EXPECT_EQ(Get(d), "100,5,6,7");
  CounterDriverC first(false);
  first.m_first.SetLong(0, 42);
  EXPECT_EQ(Get(first), "42");
}

TEST(Counters, ACutTextIsStillTerminated) {
  CounterDriverC d(true);
  Set(d, 100, 5, 6, 7);
  d.m_switch.SetLong(0, 2);
  // Size 4 leaves room for three characters and the terminator, so "100,5,6,7" becomes "100". Size
  // 1 holds the terminator alone.
  EXPECT_EQ(Get(d, 4), "100");
  EXPECT_EQ(Get(d, 1), "");
}

TEST(Counters, SetTakesTheFieldsThatAreThere) {
  // Counters without a field keep their value: "12" leaves 5, 6 and 7. An empty field between
  // commas counts as 0, so "12,,3" sets the second counter to 0, but a wholly empty text changes
  // nothing.
  struct Case {
    const char* text;
    int32_t a, b, c, e;
  } cases[] = {{"12", 12, 5, 6, 7}, {"12,,3", 12, 0, 3, 7}, {"1,2,3,4", 1, 2, 3, 4}, {"-1,+2", -1, 2, 6, 7}, {"", 100, 5, 6, 7}};
  for (const Case& c : cases) {
    CounterDriverC d(true);
    Set(d, 100, 5, 6, 7);
    d.m_switch.SetLong(0, 2);
    d.SetCounterTags(c.text);
    EXPECT_EQ((std::vector<int32_t>{d.m_first.GetLong(0), d.m_second.GetLong(0), d.m_third.GetLong(0), d.m_fourth.GetLong(0)}),
              (std::vector<int32_t>{c.a, c.b, c.c, c.e}))
        << c.text;
  }
}

TEST(Counters, ABadFieldChangesNoCounter) {
  // In "12,x", "12,-" and "7,8,9,2147483648" a valid first field comes before the bad one. The
  // first counter must still read 100, so the whole text has to be checked before a value is
  // stored.
  for (const char* text : {"12,x", "1 2", "99999999999", "12,-", "7,8,9,2147483648"}) {
    CounterDriverC d(true);
    Set(d, 100, 5, 6, 7);
    d.m_switch.SetLong(0, 2);
    try {
      d.SetCounterTags(text);
      ADD_FAILURE() << text;
    } catch (const SDKErrorC& e) {
      EXPECT_EQ(e.Error(), QOX_ERR_PARAM) << text;
    }
    EXPECT_EQ(d.m_first.GetLong(0), 100) << text;
  }
}

TEST(Counters, SwitchOffSetsNothingAndNoSwitchIsAParameterError) {
  CounterDriverC d(true);
  Set(d, 100, 5, 6, 7);
  d.m_switch.SetLong(0, 0);
  // With the switch at 0 the call returns quietly and stores nothing; the bare driver below has no
  // switch tag at all and raises instead.
  d.SetCounterTags("1,2,3,4");
  EXPECT_EQ(d.m_first.GetLong(0), 100);
  SDKDriverBaseC bare;
  char text[8];
  EXPECT_THROW(bare.GetCounterTags(sizeof text, text), SDKErrorC);
  EXPECT_THROW(bare.SetCounterTags("1"), SDKErrorC);
}

TEST(Counters, AScanHoldingTheTagsFiveSecondsRefusesTheSet) {
  plat::VirtualClock clock(1000);
  clock.SetAutoAdvance(true);
  CounterDriverC d(true);
  d.m_switch.SetLong(0, 2);
  d.m_bScanCopy = true;
  EXPECT_THROW(d.SetCounterTags("1"), SDKErrorC);
  // Nine steps of 500 pass on the virtual clock before the refusal, from 1000 to 5500, so the test
  // does not wait in real time.
  EXPECT_EQ(clock.Now(), 1000u + 9 * 500u);
  d.m_bScanCopy = false;
  EXPECT_NO_THROW(d.SetCounterTags("1"));
}

}  // namespace
