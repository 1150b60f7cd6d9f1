/*
 * Runs SCSI commands that hang or answer late and checks how Execute ends its wait: through the
 * abort, through the user's answer to the prompt, or through the command's own completion. The
 * command runs on a worker thread while the test thread moves a virtual clock, so a test first
 * waits until the expected number of sleepers is registered and only then advances the time.
 * Results come back through atomics and are compared after Finish has joined the worker. The last
 * test puts two threads on one device to show that their commands do not overlap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "device/sdkscsi.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "platform/thread.h"
#include "tests/device/emuscsi.h"

namespace {

constexpr SDKCmdFieldDefC kTestUnitReady[] = {SDKByte("OperationCode", 0x00), SDKBytes("reserved", 5)};
constexpr SDKCmdFieldDefC kReserveUnit[] = {SDKByte("OperationCode", 0x16), SDKBytes("reserved", 5)};

// The table is a template argument taken by reference, so it needs static storage; the constexpr
// arrays above have it because they stand at namespace scope.
template <const auto& kTable>
struct Cmd : SDKCmdT<kTable> {
  Cmd() : SDKCmdT<kTable>("Cmd") {}
};

constexpr int32_t kTimeout = 1000;
// Advancing by this sum in one step passes both the time-out and the grace period that follows it.
constexpr uint32_t kHungAfter = kTimeout + SDKScsiC::kHungGrace;

// A device whose TEST UNIT READY goes wrong as the test says, sent from a thread of its own.
class HungCommand : public ::testing::Test {
 protected:
  // The fault goes in after OpenScanner, so the commands sent while opening do not meet it. The
  // worker uses the fixture's members until Finish joins it.
  void Start(emu::EmuConfig c, emu::EmuFault::Kind kind, uint32_t delay = 0) {
    d = std::make_unique<EmuScsi>(c);
    d->OpenScanner();
    d->scsi.SetTimeout(kTimeout);
    emu::EmuFault f;
    f.kind = kind;
    f.opcode = 0x00;
    f.delayMs = delay;
    d->bus->Inject(f);
    worker.Start([this] {
      Cmd<kTestUnitReady> tur;
      error = ErrorOf([&] { d->scsi.Execute(tur); });
      // Read on the worker directly after Execute, so it is the state of the request at the moment
      // the call came back.
      statusAtReturn = d->scsi.Request().Status();
      // Stored last: whoever sees true here also finds the error and the status in place.
      done = true;
    });
  }
  // Blocks until Execute has returned. The clock must already have been moved far enough, since
  // the test thread cannot advance it while it waits here.
  int32_t Finish() {
    worker.Join();
    return error;
  }

  plat::VirtualClock clock;
  std::unique_ptr<EmuScsi> d;
  plat::Thread worker;
  // 1 and 0xFF are results no test here expects, so a worker that stored nothing cannot pass.
  std::atomic<int32_t> error{1};
  std::atomic<uint8_t> statusAtReturn{0xFF};
  std::atomic<bool> done{false};
};

TEST_F(HungCommand, AbortThatTakesEffectAtOnceGivesTheHungError) {
  plat::ScriptedPrompts prompts;
  Start({}, emu::EmuFault::Hang);
  // The wait must be registered before the time moves. Otherwise its deadline would be counted
  // from the later time and the advance would not reach it.
  clock.WaitForWaiters(1);
  EXPECT_FALSE(done);
  clock.Advance(kHungAfter);
  EXPECT_EQ(Finish(), -4410);
  EXPECT_EQ(statusAtReturn, ASPI_ABORTED);
  EXPECT_TRUE(prompts.Boxes().empty()) << "the abort ended the request before anyone was asked";
}

TEST_F(HungCommand, RetryWaitsForTheAbort) {
  plat::ScriptedPrompts prompts;
  prompts.Answer(plat::AnswerRetry);
  emu::EmuConfig c;
  c.abortDelay = 3000;
  Start(c, emu::EmuFault::Hang);
  clock.WaitForWaiters(1);
  clock.Advance(kHungAfter);
  clock.WaitForWaiters(2);  // the retry wait and the abort under way
  EXPECT_FALSE(done);
  // The abort began when the hang was noticed and takes 3000 ms, so this step just completes it.
  clock.Advance(3000);
  EXPECT_EQ(Finish(), -4410);
  EXPECT_EQ(statusAtReturn, ASPI_ABORTED);
  auto boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].caption, "SCSI Command Hung");
  EXPECT_EQ(boxes[0].text,
            "Retry means wait for command to abort, Cancel means exit loop.  Note that cancelling may cause "
            "unexpected results including crashing your computer");
  EXPECT_EQ(boxes[0].flags, plat::PromptRetryCancel | plat::PromptIconWarning);
}

// Without ScriptedPrompts nobody supplies an answer, and the outcome must be the same as for
// Retry.
TEST_F(HungCommand, HeadlessDefaultKeepsWaiting) {
  emu::EmuConfig c;
  c.abortDelay = 3000;
  Start(c, emu::EmuFault::Hang);
  clock.WaitForWaiters(1);
  clock.Advance(kHungAfter);
  clock.WaitForWaiters(2);
  clock.Advance(3000);
  EXPECT_EQ(Finish(), -4410);
  EXPECT_EQ(statusAtReturn, ASPI_ABORTED);
}

TEST_F(HungCommand, CommandThatCompletesDuringRetryReportsItsOwnStatus) {
  plat::ScriptedPrompts prompts;
  emu::EmuConfig c;
  c.abortDelay = 5000;
  // The answer is due 2000 ms after the hang is noticed and the abort would take 5000, so the
  // command completes 3000 ms before the abort could.
  Start(c, emu::EmuFault::Slow, kHungAfter + 2000);
  clock.WaitForWaiters(2);  // the command's wait and the late answer
  clock.Advance(kHungAfter);
  while (prompts.Boxes().empty()) std::this_thread::yield();
  // Two waiters were registered before the advance as well, so this count means something only
  // once the box has been seen.
  clock.WaitForWaiters(2);  // the retry wait and the late answer
  clock.Advance(2000);
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(statusAtReturn, ASPI_COMPLETE);
  EXPECT_EQ(prompts.Boxes().size(), 1u);
}

// Cancel ends the timed waiting but not the hold on the request: Execute comes back only when the
// abort has finished.
TEST_F(HungCommand, CancelStillWaitsUntilTheTransportLetsGo) {
  plat::ScriptedPrompts prompts;
  prompts.Answer(plat::AnswerCancel);
  emu::EmuConfig c;
  c.abortDelay = 3000;
  Start(c, emu::EmuFault::Hang);
  clock.WaitForWaiters(1);
  clock.Advance(kHungAfter);
  while (prompts.Boxes().empty()) std::this_thread::yield();
  clock.WaitForWaiters(1);  // the abort under way; the command waits without a time-out
  clock.Advance(3000);
  EXPECT_EQ(Finish(), -4410);
  EXPECT_EQ(statusAtReturn, ASPI_ABORTED) << "the request was never left while the transport held it";
  EXPECT_EQ(prompts.Boxes().size(), 1u);
}

TEST(ScsiLock, CommandsFromTwoThreadsRunOneAtATime) {
  plat::VirtualClock clock;
  EmuScsi d;
  d.OpenScanner();
  emu::EmuFault slow;
  slow.kind = emu::EmuFault::Slow;
  slow.opcode = 0x00;
  slow.delayMs = 1000;
  d.bus->Inject(slow);
  plat::Thread first, second;
  first.Start([&] {
    Cmd<kTestUnitReady> tur;
    d.scsi.Execute(tur);
  });
  // Two sleepers mean that the first command is under way, so the second thread is sure to come
  // later.
  clock.WaitForWaiters(2);
  std::atomic<bool> secondStarted{false};
  second.Start([&] {
    // Set before Execute, so it shows that the thread runs, not that it already waits for the
    // device. The tick check at the end is what proves the order.
    secondStarted = true;
    Cmd<kReserveUnit> reserve;
    d.scsi.Execute(reserve);
  });
  while (!secondStarted) std::this_thread::yield();
  EXPECT_EQ(d.bus->Log().size(), 1u) << "the second command waits for the first";
  clock.Advance(1000);
  first.Join();
  second.Join();
  auto log = d.bus->Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].opcode, 0x00);
  EXPECT_EQ(log[1].opcode, 0x16);
  EXPECT_GE(log[1].dwTick, 1000u) << "the second command reached the scanner only after the first had ended";
}

}  // namespace
