// The kit's timer control through the dialog test module, on the virtual clock: it polls the
// device as the scan context at its interval and refreshes, slows down while a scan runs, ignores a
// tick inside a poll, and keeps running after a failing poll or refresh.
#include <gtest/gtest.h>

#include "platform/prompt.h"
#include "tests/dialogs/ctltest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

class KitTimer : public ControlTest {
 protected:
  void TearDown() override {
    SetLong(kTagPollFail, 0);
    SetLong(kTagPollWait, 0);
    SetLong(kTagPushFail, 0);
    ControlTest::TearDown();
  }
};

TEST_F(KitTimer, BothTimersPollAsTheScanContextAtTheirIntervals) {
  int32_t polls = -1, scanThread = -1;
  Inside("TIMERS", [&] {
    Input("wait 1100");  // 500 and 1000 (the first), 700 (the second, " +700ms")
    polls = Long(kTagPolls);
    scanThread = Query(kQueryScanThread);
  });
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(Long(kTagPollsAsScan), 3) << "each poll ran with the scan-thread id its own";
  EXPECT_EQ(scanThread, 0) << "and the id went back";
}

TEST_F(KitTimer, AScanSlowsTheTimersAndTheFirstTickAfterItOnlySwitchesBack) {
  int32_t during = -1, switched = -1, resumed = -1;
  Inside("TIMERS", [&] {
    ScanActive(true);
    Input("wait 600");  // the first timer goes to 10 s; the second finds slow mode set
    during = Long(kTagPolls);
    ScanActive(false);
    Input("wait 150");  // the second's tick at 700 leaves slow mode
    switched = Long(kTagPolls);
    Input("wait 700");  // its tick at 1400 polls
    resumed = Long(kTagPolls);
  });
  EXPECT_EQ(during, 0);
  EXPECT_EQ(switched, 0);
  EXPECT_EQ(resumed, 1);
}

TEST_F(KitTimer, ATickDuringAPollIsIgnored) {
  ASSERT_EQ(SetLong(kTagPollWait, 800), 0);
  int32_t polls = -1;
  Inside("TIMERS", [&] {
    Input("wait 550");  // the poll at 500 lets 800 ms pass: the second timer's tick at 700 comes inside it
    polls = Long(kTagPolls);
    SetLong(kTagPollWait, 0);
  });
  EXPECT_EQ(polls, 1);
}

TEST_F(KitTimer, AFailingPollOrRefreshShowsOneBoxAndTheTimersKeepRunning) {
  struct Case {
    uint16_t failingTag;  // PollFail fails the poll, PushFail the refresh after it
  } cases[] = {{kTagPollFail}, {kTagPushFail}};
  for (const Case& c : cases) {
    ScriptedPrompts prompts;
    ASSERT_EQ(SetLong(kTagPolls, 0), 0);
    int32_t first = -1, later = -1, scanThread = -1;
    Inside("TIMERS", [&] {
      SetLong(c.failingTag, -4502);
      Input("wait 550");
      first = Long(kTagPolls);
      scanThread = Query(kQueryScanThread);
      SetLong(c.failingTag, 0);
      Input("wait 1000");
      later = Long(kTagPolls);
    });
    EXPECT_EQ(first, 1) << c.failingTag;
    EXPECT_EQ(scanThread, 0) << c.failingTag << ": the scan-thread id went back";
    EXPECT_GE(later, 3) << c.failingTag << ": the timers went on";
    ASSERT_EQ(prompts.Boxes().size(), 1u) << c.failingTag;
    EXPECT_NE(prompts.Boxes()[0].text.find("(-4502)"), std::string::npos) << prompts.Boxes()[0].text;
  }
}

}  // namespace
}  // namespace dlgtest
