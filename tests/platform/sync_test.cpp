/*
 * Checks semaphores, events, threads and the clock, with a virtual clock in place of real time for
 * the timed waits. Those tests share one order: start a thread that waits, hold on until the clock
 * counts it as a waiter, move the time, then read the result it left in an atomic. Advancing
 * before the waiter is counted could let its wait begin at the later time and end later than the
 * test expects.
 */
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "platform/sync.h"
#include "platform/thread.h"

namespace {

// Spins until the waiter has either ended or blocked again having seen the clock's time, so that
// a "not yet" read afterwards is the waiter's own answer.
template <class Ended>
void Settle(const plat::VirtualClock& clock, Ended ended) {
  while (!ended() && clock.WaitersAtNow() < 1) std::this_thread::yield();
}

TEST(Semaphore, ReleaseBeyondTheMaximumFailsAndChangesNothing) {
  plat::Semaphore s(1, 3);
  int32_t prev = -1;
  // The count goes from 1 to 3, the maximum, and prev receives the count before the release. One
  // more would make 4, so the next release is refused as a whole.
  EXPECT_TRUE(s.Release(2, &prev));
  EXPECT_EQ(prev, 1);
  EXPECT_FALSE(s.Release(1));
  EXPECT_EQ(s.Count(), 3);
  EXPECT_FALSE(s.Release(0));
  EXPECT_TRUE(s.Wait(0));
  EXPECT_TRUE(s.Wait(0));
  EXPECT_TRUE(s.Wait(0));
  EXPECT_FALSE(s.Wait(0));
  // The three waits took the count down to 0, so the full 3 fit again.
  EXPECT_TRUE(s.Release(3));
}

TEST(Event, ManualStaysSetAutoReleasesOne) {
  // The first argument asks for manual reset, the second gives the initial state. A wait that
  // succeeds uses up the auto-reset event but leaves the manual one set.
  plat::Event manual(true, false), autoEv(false, true);
  EXPECT_FALSE(manual.Wait(0));
  manual.Set();
  EXPECT_TRUE(manual.Wait(0));
  EXPECT_TRUE(manual.Wait(0));
  manual.Reset();
  EXPECT_FALSE(manual.IsSet());
  EXPECT_TRUE(autoEv.Wait(0));
  EXPECT_FALSE(autoEv.Wait(0));
}

TEST(VirtualClock, TimedWaitEndsOnlyWhenTheClockPassesTheTimeout) {
  plat::VirtualClock clock(1000);
  plat::Semaphore s(0, 1);
  std::atomic<int> result{-1};
  plat::Thread t;
  ASSERT_TRUE(t.Start([&] { result = s.Wait(250) ? 1 : 0; }));
  clock.WaitForWaiters(1);
  clock.Advance(249);
  // Without this the check for -1 could pass merely because the waiter had not yet run after the
  // advance.
  Settle(clock, [&] { return result.load() != -1; });
  EXPECT_EQ(result.load(), -1);
  clock.Advance(1);
  t.Join();
  EXPECT_EQ(result.load(), 0) << "timed out at exactly 250 ms";
  EXPECT_EQ(plat::TickCount(), 1250u);
}

TEST(VirtualClock, SignalEndsATimedWaitWithoutTime) {
  plat::VirtualClock clock;
  plat::Event e(false, false);
  std::atomic<int> result{-1};
  plat::Thread t;
  ASSERT_TRUE(t.Start([&] { result = e.Wait(5000) ? 1 : 0; }));
  clock.WaitForWaiters(1);
  e.Set();
  t.Join();
  EXPECT_EQ(result.load(), 1);
  // The clock never moved, so the signal alone ended the wait.
  EXPECT_EQ(clock.Now(), 0u);
}

TEST(VirtualClock, SleepersWakeWhenAdvancedOrAtOnceWithAutoAdvance) {
  plat::VirtualClock clock(0);
  std::atomic<bool> woke{false};
  plat::Thread t;
  ASSERT_TRUE(t.Start([&] {
    plat::Sleep(100);
    woke = true;
  }));
  clock.WaitForWaiters(1);
  clock.Advance(99);
  Settle(clock, [&] { return woke.load(); });
  EXPECT_FALSE(woke.load());
  clock.Advance(1);
  t.Join();
  EXPECT_TRUE(woke.load());

  // Sleep now runs on the test's own thread, where nobody else could advance the clock. It moves
  // the time itself: 100 + 500 = 600.
  clock.SetAutoAdvance(true);
  plat::Sleep(500);
  EXPECT_EQ(plat::TickCount(), 600u);
}

// The time-out runs from the caller's reading of the clock: time that passed before the wait
// began counts, so a wait that a loop starts again ends on time.
TEST(VirtualClock, ATimedWaitEndsAtItsDeadline) {
  plat::VirtualClock clock(1000);
  plat::Semaphore s(0, 1);
  // The deadline is 1000 + 250 = 1250. The wait starts at 1200, so it has 50 ms left: 49 must not
  // end it and one more must.
  const plat::Deadline deadline = plat::Deadline::In(250);
  clock.Advance(200);  // between the caller's reading and the wait's
  std::atomic<int> result{-1};
  plat::Thread t;
  ASSERT_TRUE(t.Start([&] { result = s.Wait(deadline) ? 1 : 0; }));
  clock.WaitForWaiters(1);
  clock.Advance(49);
  Settle(clock, [&] { return result.load() != -1; });
  EXPECT_EQ(result.load(), -1);
  clock.Advance(1);
  // Settle comes before Join here because a waiter that missed its deadline would block Join for
  // good. Settle also returns when the waiter has blocked again.
  Settle(clock, [&] { return result.load() != -1; });
  EXPECT_EQ(result.load(), 0) << "timed out 250 ms after the caller's reading";
  if (result.load() == -1) clock.Advance(1000);  // let a waiter that missed its deadline go
  t.Join();
  // At 1250 this deadline began at 950 and ended at 1200, so the wait fails without blocking.
  EXPECT_EQ(plat::Semaphore(0, 1).Wait(plat::Deadline{plat::TickCount() - 300, 250}), false) << "already passed";
}

TEST(VirtualClock, TickCountWrapsAt32Bits) {
  plat::VirtualClock clock(0xFFFFFF00u);
  // 0xFFFFFF00 + 0x200 is 0x100000100, of which the low 32 bits are 0x100.
  clock.Advance(0x200);
  EXPECT_EQ(plat::TickCount(), 0x100u);
}

TEST(VirtualClock, WaitOrAbortEndsOnTheFlag) {
  plat::VirtualClock clock;
  plat::Semaphore s(0, 5);
  std::atomic<bool> abort{false};
  std::atomic<int> result{-1};
  plat::Thread t;
  ASSERT_TRUE(t.Start([&] { result = s.WaitOrAbort(plat::kInfinite, abort) ? 1 : 0; }));
  while (result.load() == -1 && !abort.load()) {
    // The flag is set before the wake, so that a woken waiter finds it set. The wait then fails
    // and the count stays at 0.
    abort = true;
    s.Wake();
  }
  t.Join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_EQ(s.Count(), 0);
}

// The id is kept per thread; a forked child must not answer with its parent's.
TEST(Thread, AForkedChildHasItsOwnId) {
  const uint32_t parent = plat::CurrentThreadId();
  ASSERT_EQ(parent, static_cast<uint32_t>(::syscall(SYS_gettid)));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The first thread of a process has the process id as its thread id. The child reports through
  // its exit code and leaves by _exit, so it does not run the parent's exit handlers or the rest
  // of the tests.
  if (child == 0) ::_exit(plat::CurrentThreadId() == static_cast<uint32_t>(::getpid()) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(plat::CurrentThreadId(), parent);
}

TEST(Thread, StartsWithItsOwnIdAndInjectedFailures) {
  uint32_t seen = 0;
  plat::Thread t;
  ASSERT_TRUE(t.Start([&] { seen = plat::CurrentThreadId(); }, plat::ThreadPriority::TimeCritical));
  uint32_t id = t.Id();
  // Join also makes the plain variable seen safe to read here.
  t.Join();
  EXPECT_EQ(seen, id);
  EXPECT_NE(id, plat::CurrentThreadId());

  plat::Thread::FailNextStarts(1);
  plat::Thread u;
  EXPECT_FALSE(u.Start([] {}));
  // A thread object whose start failed can be started again.
  EXPECT_TRUE(u.Start([] {}));
}

TEST(CriticalSection, IsRecursive) {
  plat::CriticalSection cs;
  cs.Enter();
  // The thread that holds the section may enter it again, and each entry needs its own Leave.
  EXPECT_TRUE(cs.TryEnter());
  cs.Leave();
  cs.Leave();
}

TEST(Clock, CalendarTimeHasTheStandardForm) {
  plat::VirtualClock clock;
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026. A one-digit day
  // is padded with a blank.
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 3;
  t.tm_wday = 4;
  t.tm_hour = 8;
  t.tm_min = 5;
  t.tm_sec = 9;
  clock.SetLocalTime(t);
  EXPECT_EQ(plat::CalendarTime(), "Thu Dec  3 08:05:09 2026");
}

}  // namespace
