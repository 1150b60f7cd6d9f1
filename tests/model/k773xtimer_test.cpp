// The timer tags inside a settings dialog send their timer at once, on the emulated scanner and
// the virtual clock; outside one they only store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/k773xdev.h"

namespace {

// Sets a timer tag and looks at the commands the set caused and the virtual time it took. Outside
// a dialog the value is only stored; with the dialog flag on, an available timer sends a readiness
// check and then a mode select. Refusals queued on the mode select exercise the retries, and an
// error on the readiness check shows what reaches the caller.
constexpr int kModeSelect = 0x15, kTestUnitReadyOp = 0x00;

class K773xTimers : public K773xDeviceTest {
 protected:
  // Model code -1 with the CSA option, where all three timers are available.
  void OpenMinus1() {
    Open(emu::EmuConfig(), "SCSI 2", -1);
    // Set after Open, which makes the driver ready for use.
    driver->m_bCSA = true;
  }
  // The commands a set sends and the time it takes.
  struct SentC {
    std::vector<std::string> cdbs;
    uint32_t ms;
  };
  // Clears the log first, so the commands returned are those of this set alone. The error goes to
  // pError if given and is otherwise dropped.
  SentC Set(SDKTagBaseC& tag, int32_t lValue, int32_t* pError = nullptr) {
    bus->ClearLog();
    uint32_t start = clock.Now();
    int32_t error = ErrorOf([&] { tag.SetLong(0, lValue); });
    if (pError) *pError = error;
    return {Cdbs(), clock.Now() - start};
  }
  void Refuse(int iTimes) { Sense(kModeSelect, iTimes, 5, 0x26, 0); }
};

const std::vector<std::string> kReadyAndTimer = {kTestUnitReady, kModeSelect12};

TEST_F(K773xTimers, OutsideADialogTheTimersOnlyStore) {
  OpenMinus1();
  EXPECT_TRUE(Set(driver->LampTimer, 30).cdbs.empty());
  EXPECT_TRUE(Set(driver->SleepTimerEnable, 1).cdbs.empty());
  EXPECT_TRUE(Set(driver->SleepTimer, 15).cdbs.empty());
  EXPECT_EQ(driver->LampTimer.GetLong(0), 30);
  EXPECT_EQ(driver->SleepTimer.GetLong(0), 15);
}

TEST_F(K773xTimers, InADialogEachTimerGoesOutAtOnce) {
  OpenMinus1();
  driver->m_bDialogActive = 1;
  EXPECT_EQ(Set(driver->LampTimer, 30).cdbs, kReadyAndTimer);
  EXPECT_EQ(bus->Scanner()->ModePage(0x3D)[2], 30);
  EXPECT_EQ(Set(driver->SleepTimerEnable, 1).cdbs, kReadyAndTimer);
  EXPECT_EQ(Set(driver->SleepTimer, 15).cdbs, kReadyAndTimer);
  EXPECT_EQ(bus->Scanner()->ModePage(0x34)[2], 15);
  EXPECT_EQ(Set(driver->SleepTimerEnable, 0).cdbs, kReadyAndTimer);
  EXPECT_EQ(bus->Scanner()->ModePage(0x34)[2], 0xFF) << "switched off";
}

TEST_F(K773xTimers, TheK7739DSendsItsLampTimerButHasNoSleepTimer) {
  Open();
  driver->m_bDialogActive = 1;
  EXPECT_EQ(Set(driver->LampTimer, 12).cdbs, kReadyAndTimer);
  EXPECT_TRUE(Set(driver->SleepTimerEnable, 1).cdbs.empty());
  EXPECT_TRUE(Set(driver->SleepTimer, 15).cdbs.empty());
  // The set of 1 has no effect: the tag is unavailable on this model and reads 0.
  EXPECT_EQ(driver->SleepTimerEnable.GetLong(0), 0);
  EXPECT_EQ(driver->SleepTimer.GetLong(0), 0);
}

TEST_F(K773xTimers, RefusedSendsAreTriedThreeTimesHalfASecondApartAndGivenUpSilently) {
  OpenMinus1();
  driver->m_bDialogActive = 1;
  struct Case {
    int refusals;
    size_t selects;
    // Each refusal costs 500 ms, the third one too: one refusal gives 2 selects and 500 ms, three
    // give 3 selects and 1500 ms. Five change nothing more, as the third attempt is the last.
    uint32_t ms;
  } cases[] = {{0, 1, 0}, {1, 2, 500}, {2, 3, 1000}, {3, 3, 1500}, {5, 3, 1500}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.refusals);
    // A case with more than three refusals leaves some queued, which would otherwise add to those
    // of a case after it.
    bus->ClearFaults();
    Refuse(k.refusals);
    int32_t error = -1;
    // A different value for each case, so the stored value checked below cannot be left from the
    // one before.
    SentC sent = Set(driver->LampTimer, 40 + k.refusals, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(sent.ms, k.ms);
    // The readiness check stands once, before the first attempt; the retries repeat only the mode
    // select.
    std::vector<std::string> expected{kTestUnitReady};
    expected.insert(expected.end(), k.selects, kModeSelect12);
    EXPECT_EQ(sent.cdbs, expected);
    EXPECT_EQ(driver->LampTimer.GetLong(0), 40 + k.refusals);
  }
}

TEST_F(K773xTimers, AReadinessErrorReachesTheCallerWithTheValueStored) {
  OpenMinus1();
  driver->m_bDialogActive = 1;
  Sense(kTestUnitReadyOp, 1, 4, 0x44, 0);  // hardware error
  int32_t error = 0;
  SentC sent = Set(driver->SleepTimerEnable, 1, &error);
  EXPECT_LT(error, 0);
  EXPECT_EQ(sent.cdbs, std::vector<std::string>{kTestUnitReady}) << "no timer sent";
  // The value is kept although the send failed, so a caller that sees the error must not take the
  // tag as unchanged.
  EXPECT_EQ(driver->SleepTimerEnable.GetLong(0), 1);
}

}  // namespace
