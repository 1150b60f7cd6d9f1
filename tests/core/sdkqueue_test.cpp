/*
 * Drives the message queues from the putting and the taking side and checks order, waiting,
 * pausing and cancelling. Producers and takers run on Worker threads, while the test thread plays
 * the other side. Instead of sleeping, a test waits for a log line that tells the other thread has
 * paused, or steers a virtual clock once that thread waits on it. Log text is read from a mark, so
 * earlier output does not count. The later tests add the byte limit, the window limit and a stage
 * laid over the raw queue.
 */
#include "core/sdkqueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/sdkprint.h"
#include "platform/clock.h"
#include "platform/qoxdefs.h"
#include "platform/thread.h"
#include "tests/core/logcapture.h"

namespace {

// A message that counts its live instances, to see what a queue frees.
struct CountedMsg : SDKMsgNextPageC {
  static inline std::atomic<int> live{0};
  CountedMsg() { ++live; }
  ~CountedMsg() override { --live; }
};

// size must stay within 65536, the size given to the message type; memset writes that many bytes.
// fill lets a taker recognise the block.
std::unique_ptr<SDKMsgC> Data(int32_t size, uint8_t fill = 0) {
  auto msg = std::make_unique<SDKMsgDataC<65536>>();
  msg->SetMsgSize(size);
  std::memset(msg->GetMsgData(), fill, static_cast<size_t>(size));
  return msg;
}

// A time-out of 0 means waiting without end, so on an empty queue this blocks until another thread
// puts something. The yield function is left empty.
std::unique_ptr<SDKMsgC> Take(SDKMsgSourceC& q) { return q.GetBuffer(0, {}, SDK_DBG_SCAN_APP); }

// Runs fn on a thread of its own; a raised error number is kept for the test to look at.
class Worker {
 public:
  explicit Worker(std::function<void()> fn) {
    // The thread starts in the constructor body, when the members it writes already exist.
    EXPECT_TRUE(m_thread.Start([this, fn = std::move(fn)] {
      try {
        fn();
      } catch (const SDKErrorC& e) {
        m_lError = e.Error();
      }
      // Set last, after a normal end as well as after a raised error, so once Done() is true
      // Error() holds its final value.
      m_bDone = true;
    }));
  }
  // Tests often join earlier themselves, so this relies on plat::Thread accepting a second Join.
  // Whatever fn refers to must be declared before the Worker, so that it outlives the thread.
  ~Worker() { m_thread.Join(); }
  void Join() { m_thread.Join(); }
  bool Done() const { return m_bDone.load(); }
  int32_t Error() const { return m_lError.load(); }

 private:
  std::atomic<bool> m_bDone{false};
  std::atomic<int32_t> m_lError{0};
  plat::Thread m_thread;
};

// A taker thread on the virtual clock that counts its yield calls: each call means that its
// previous event wait has ended, so the test can tell its waits apart.
class TimedTaker {
 public:
  TimedTaker(plat::VirtualClock& clock, SDKQueueC& q, int32_t lTimeout)
      : m_clock(clock), m_worker([this, &q, lTimeout] {
          // The comma expression counts the call and answers 0, which lets the get go on.
          m_pMsg = q.GetBuffer(lTimeout, [this] { return ++m_iYields, 0; }, SDK_DBG_SCAN_APP);
          m_dwReturnedAt = m_clock.Now();
        }) {}
  // Spins until the taker has yielded n times and waits on the clock again (or has returned).
  void AwaitWait(int n) {
    while (m_iYields < n && !m_worker.Done()) std::this_thread::yield();
    while (m_clock.Waiters() < 1 && !m_worker.Done()) std::this_thread::yield();
  }
  // The join makes the thread's plain members readable here, so ReturnedAt() is meaningful only
  // after this call. The message is moved out: a second call gives null.
  std::unique_ptr<SDKMsgC> Result() {
    m_worker.Join();
    return std::move(m_pMsg);
  }
  int Yields() const { return m_iYields; }
  uint32_t ReturnedAt() const { return m_dwReturnedAt; }
  bool Done() const { return m_worker.Done(); }

 private:
  plat::VirtualClock& m_clock;
  std::atomic<int> m_iYields{0};
  std::unique_ptr<SDKMsgC> m_pMsg;
  uint32_t m_dwReturnedAt = 0;
  // Declared last on purpose: the thread starts after the counters and the message pointer are
  // built, and is joined before they are destroyed.
  Worker m_worker;
};

TEST(Queue, HandsOutInOrderAndFreesWhatIsLeftWhenDestroyed) {
  {
    SDKQueueC q;
    EXPECT_TRUE(q.IsEmpty());
    for (int32_t i = 1; i <= 3; ++i) q.PutBuffer(std::make_unique<SDKMsgWindowStartC>(i));
    q.PutBuffer(nullptr);  // nothing to queue
    EXPECT_FALSE(q.IsEmpty());
    for (int32_t i = 1; i <= 3; ++i) {
      std::unique_ptr<SDKMsgC> msg = Take(q);
      ASSERT_EQ(msg->GetType(), SDK_MSG_WINDOW_START);
      EXPECT_EQ(static_cast<SDKMsgWindowStartC&>(*msg).GetValue(), i);
    }
    EXPECT_TRUE(q.IsEmpty());
    // These two are never taken; the queue's destructor at the end of the block has to free them,
    // which brings live from 2 back to 0.
    q.PutBuffer(std::make_unique<CountedMsg>());
    q.PutBuffer(std::make_unique<CountedMsg>());
    EXPECT_EQ(CountedMsg::live, 2);
  }
  EXPECT_EQ(CountedMsg::live, 0);
}

TEST(Queue, LogsEveryMessageItReturnsInTheCallersCategory) {
  // Pairs a message with the line its get must log. The TAG_LONG case is built with tag 0x20102
  // but logs 0x102, so the upper 16 bits do not show.
  struct Case {
    std::function<std::unique_ptr<SDKMsgC>()> make;
    std::string line;
  } cases[] = {
      {[] { return std::make_unique<SDKMsgWindowStartC>(1); }, "::GetBuffer returning WINDOW_START\r\n"},
      {[] { return std::make_unique<SDKMsgWindowDoneC>(); }, "::GetBuffer returning WINDOW_DONE\r\n"},
      {[] { return std::make_unique<SDKMsgTagLongC>((2u << 16) | 0x102u, -7); },
       "::GetBuffer returning TAG_LONG wTag=0x102  lValue=-7\r\n"},
      {[] { return Data(10); }, "::GetBuffer returning DATA\r\n"},
      {[] { return std::make_unique<SDKMsgErrorC>(QOX_ERR_CANCEL); }, "::GetBuffer returning ERROR\r\n"},
      {[] { return std::make_unique<SDKMsgScanDoneC>(); }, "::GetBuffer returning SCAN_DONE\r\n"},
      {[] { return std::make_unique<SDKMsgTagAsciiC>(0x10E, "note"); },
       "::GetBuffer returning TAG_ASCII wTag=0x10e  lpcValue=note\r\n"},
      {[] { return std::make_unique<SDKMsgTagRatC>(282, 300, 1); }, "::GetBuffer returning TAG_RAT\r\n"},
      {[] { return std::make_unique<SDKMsgBardataReadyC>(); }, "::GetBuffer returning BARDATAREADY\r\n"},
      {[] { return std::make_unique<SDKMsgNextPageC>(); }, "::GetBuffer returning NEXTPAGE\r\n"},
  };
  SDKQueueC q;
  for (const Case& c : cases) {
    q.PutBuffer(c.make());
    // Marked after the put, so the put's own lines cannot satisfy the searches below.
    size_t mark = LogCapture::Mark();
    std::unique_ptr<SDKMsgC> msg = q.GetBuffer(0, {}, SDK_DBG_SCAN_APP);
    std::string log = LogCapture::Since(mark);
    EXPECT_NE(log.find("SCAN_APP  SDKQueueC(0x"), std::string::npos) << log;
    EXPECT_NE(log.find("pTemp->GetType() = " + std::to_string(msg->GetType()) + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
  }
}

TEST(Queue, PutLogsInTheUnknownCategory) {
  SDKQueueC q;
  size_t mark = LogCapture::Mark();
  q.PutBuffer(std::make_unique<SDKMsgScanDoneC>());
  q.PutBuffer(std::make_unique<SDKMsgScanDoneC>());
  std::string log = LogCapture::Since(mark);
  // The five lines include one signal line and two return lines, counted separately below. The
  // second put finds a message already queued and so does not set the event.
  EXPECT_EQ(LogCapture::Count(log, "UNKNOWN   SDKQueueC(0x"), 5) << log;
  EXPECT_EQ(LogCapture::Count(log, "::PutBuffer about to set m_hEvent"), 1) << "only a put into an empty queue signals";
  EXPECT_EQ(LogCapture::Count(log, ") returning w/m_Head = 0x"), 2);
}

TEST(Queue, YieldRunsFirstAndANegativeAnswerEndsTheGetKeepingTheMessages) {
  SDKQueueC q;
  q.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
  int calls = 0;
  size_t mark = LogCapture::Mark();
  try {
    // A message is ready, so nothing has to be waited for; the yield must run all the same and its
    // negative answer must win.
    q.GetBuffer(0, [&] { return ++calls, QOX_ERR_CANCEL; }, SDK_DBG_SCAN_APP);
    ADD_FAILURE() << "the get went on after a negative yield";
  } catch (const SDKErrorC& e) {
    EXPECT_EQ(e.Error(), QOX_ERR_CANCEL);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(q.IsEmpty());
  std::string log = LogCapture::Since(mark);
  EXPECT_NE(log.find("::GetBuffer About to yield\r\n"), std::string::npos) << log;
  // The number is the one the yield answered, QOX_ERR_CANCEL, which is also the error raised.
  EXPECT_NE(log.find("::GetBuffer Yield returned -4526\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("::GetBuffer got -4526 from lpfnYield; throwing\r\n"), std::string::npos) << log;

  std::unique_ptr<SDKMsgC> msg = q.GetBuffer(0, [&] { return ++calls, 1; }, SDK_DBG_SCAN_APP);
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->GetType(), SDK_MSG_WINDOW_DONE);
  EXPECT_EQ(calls, 2) << "a positive answer lets the get go on";
}

TEST(Queue, UntimedGetWaitsForAPutAndYieldsEveryHundredMilliseconds) {
  plat::VirtualClock clock(5000);
  SDKQueueC q;
  size_t mark = LogCapture::Mark();
  TimedTaker taker(clock, q, 0);
  // Each Advance must come after the taker is waiting again. If the clock moved earlier, the next
  // wait would start at the later tick and the counts below would no longer fit.
  taker.AwaitWait(1);
  clock.Advance(100);
  taker.AwaitWait(2);
  clock.Advance(100);
  taker.AwaitWait(3);
  EXPECT_FALSE(taker.Done());
  // This put ends the third wait with the clock still at 5200, which is why the get returns at
  // that tick.
  q.PutBuffer(std::make_unique<SDKMsgNextPageC>());
  std::unique_ptr<SDKMsgC> msg = taker.Result();
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->GetType(), SDK_MSG_NEXTPAGE);
  EXPECT_EQ(taker.Yields(), 4) << "one yield per 100 ms waited, and one before the message is taken";
  EXPECT_EQ(taker.ReturnedAt(), 5200u);
  std::string log = LogCapture::Since(mark);
  // Three waits began: two ran out, at 5100 and 5200, and the put ended the third. A wait that
  // runs out is logged as failed, but with error 0.
  EXPECT_EQ(LogCapture::Count(log, "SDKQueueC::GetBuffer waiting on m_hEvent\r\n"), 3);
  EXPECT_EQ(LogCapture::Count(log, "::GetBuffer wait on m_hEvent failed\r\n"), 2);
  EXPECT_EQ(LogCapture::Count(log, "::GetBuffer GetLastError is 00000000\r\n"), 2);
  EXPECT_EQ(LogCapture::Count(log, "::GetBuffer GetLastError means "), 2);
  EXPECT_EQ(LogCapture::Count(log, "::GetBuffer wait on m_hEvent success; m_Head = 0x"), 1);
  EXPECT_EQ(LogCapture::Count(log, "::GetBuffer ResetEvent done\r\n"), 1);
}

// The queue looks at the time only when a 100 ms wait ends: after 100 and 200 ms the 250 are not
// reached, after 300 they are, so the get returns null at 1300.
TEST(Queue, TimedGetReturnsNullOnceItsTimeOutHasPassed) {
  plat::VirtualClock clock(1000);
  SDKQueueC q;
  size_t mark = LogCapture::Mark();
  TimedTaker taker(clock, q, 250);
  for (int wait = 1; wait <= 3; ++wait) {
    taker.AwaitWait(wait);
    ASSERT_FALSE(taker.Done()) << "returned after " << (wait - 1) * 100 << " ms";
    clock.Advance(100);
  }
  EXPECT_EQ(taker.Result(), nullptr);
  EXPECT_EQ(taker.ReturnedAt(), 1300u) << "250 ms, rounded up to the next 100 ms look";
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(LogCapture::Count(LogCapture::Since(mark), "::GetBuffer timed out; returning NULL\r\n"), 1);
}

TEST(Queue, TimedGetTakesABackwardClockJumpAsANewStart) {
  plat::VirtualClock clock(1000);
  SDKQueueC q;
  TimedTaker taker(clock, q, 250);
  taker.AwaitWait(1);
  // Unsigned arithmetic wraps: 0 - 500 is 4294966796, and adding that to 1000 gives 500 in 32
  // bits.
  clock.Advance(0u - 500u);  // the tick count goes back from 1000 to 500
  // The count goes on at 3, not 2, because the taker yields twice more before it waits again after
  // the jump.
  for (int wait = 3; wait <= 5; ++wait) {
    taker.AwaitWait(wait);
    ASSERT_FALSE(taker.Done()) << "returned " << (wait - 3) * 100 << " ms after the jump";
    clock.Advance(100);
  }
  EXPECT_EQ(taker.Result(), nullptr);
  // The 250 ms are counted afresh from tick 500 and end at the third look, 500 + 300. Time waited
  // before the jump is not credited.
  EXPECT_EQ(taker.ReturnedAt(), 800u);
}

TEST(MaxByteQueue, ProducerPausesOnlyOnceTheLimitIsPassedAndUntilItIsBackAtTheLimit) {
  constexpr uint32_t kLimit = 2097152;
  SDKMaxByteQueueC q;
  q.SetByteLimit(kLimit);
  // Raised only after PutBuffer has returned, so a put that is still pausing is not counted.
  std::atomic<int> puts{0};
  size_t mark = LogCapture::Mark();
  Worker producer([&] {
    for (int i = 0; i < 33; ++i, ++puts) q.PutBuffer(Data(65536));
  });
  LogCapture::WaitFor(mark, "MaxCountSemaphore about to wait\r\n");
  EXPECT_EQ(puts, 32) << "32 blocks fill the limit exactly; the 33rd is queued, then its producer waits";
  EXPECT_EQ(q.QueuedBytes(), 33u * 65536u);
  std::string log = LogCapture::Since(mark);
  EXPECT_EQ(LogCapture::Count(log, "Buffer = 2162688; Pausing\r\n"), 1) << log;
  EXPECT_EQ(LogCapture::Count(log, "Pausing"), 1);

  // Taking one block brings the count from 2162688 to 2097152, exactly the limit, and that is
  // enough to let the producer go on.
  std::unique_ptr<SDKMsgC> msg = Take(q);
  producer.Join();
  EXPECT_EQ(puts, 33);
  EXPECT_EQ(q.QueuedBytes(), kLimit);
  log = LogCapture::Since(mark);
  EXPECT_NE(log.find("Buffer == 2097152; Restarting\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("MaxCountSemaphore about to be set\r\n"), std::string::npos);
  EXPECT_NE(log.find("MaxCountSemaphore wait over\r\n"), std::string::npos);
}

// The puts bring the count to 10, 20 and 220, and only the last passes 100. The first two takes
// leave 210 and 200, still above the limit; the third leaves 0 and restarts the producer.
TEST(MaxByteQueue, ARemovalThatLeavesTheCountAboveTheLimitDoesNotRestart) {
  SDKMaxByteQueueC q;
  q.SetByteLimit(100);
  size_t mark = LogCapture::Mark();
  Worker producer([&] {
    q.PutBuffer(Data(10));
    q.PutBuffer(Data(10));
    q.PutBuffer(Data(200));
  });
  LogCapture::WaitFor(mark, "MaxCountSemaphore about to wait\r\n");
  Take(q);
  Take(q);
  EXPECT_EQ(q.QueuedBytes(), 200u);
  EXPECT_FALSE(producer.Done());
  EXPECT_EQ(LogCapture::Count(LogCapture::Since(mark), "Restarting"), 0);
  Take(q);
  producer.Join();
  EXPECT_EQ(q.QueuedBytes(), 0u);
  EXPECT_EQ(LogCapture::Count(LogCapture::Since(mark), "Buffer == 0; Restarting"), 1);
}

TEST(MaxByteQueue, ALimitOfAllOnesNeverPauses) {
  SDKMaxByteQueueC q;
  q.SetByteLimit(0xFFFFFFFFu);
  size_t mark = LogCapture::Mark();
  // Runs on the test's own thread with nobody taking, so a pause here would hang the test.
  for (int i = 0; i < 64; ++i) q.PutBuffer(Data(65536));
  // A message without data adds nothing to the byte count.
  q.PutBuffer(std::make_unique<SDKMsgScanDoneC>());
  EXPECT_EQ(q.QueuedBytes(), 64u * 65536u);
  EXPECT_EQ(LogCapture::Count(LogCapture::Since(mark), "Pausing"), 0);
  while (!q.IsEmpty()) Take(q);
  EXPECT_EQ(q.QueuedBytes(), 0u);
}

TEST(MaxByteQueue, CancelEndsAPausedProducerAndKeepsItsMessage) {
  SDKMaxByteQueueC q;
  // With a limit of 0 the first data byte already passes it, so a single put pauses.
  q.SetByteLimit(0);
  std::atomic<bool> cancel{false};
  q.SetCancelFlag(&cancel);
  size_t mark = LogCapture::Mark();
  Worker producer([&] { q.PutBuffer(Data(100)); });
  LogCapture::WaitFor(mark, "MaxCountSemaphore about to wait\r\n");
  // The flag goes up before the wake, so the woken producer finds it set.
  cancel = true;
  q.WakeProducer();
  producer.Join();
  // Cancelling ends the pause without raising an error: the put returns normally and its message
  // stays queued.
  EXPECT_EQ(producer.Error(), 0);
  EXPECT_EQ(LogCapture::Count(LogCapture::Since(mark), "MaxCountSemaphore wait ended by cancel\r\n"), 1);
  q.PutBuffer(Data(100));  // while cancelled nothing pauses
  EXPECT_EQ(q.QueuedBytes(), 200u);
  EXPECT_EQ(Take(q)->GetType(), SDK_MSG_DATA);
}

TEST(MaxCountSemaphore, TimedAddRaisesAfterItsTimeOutEvenWithALeftoverSignal) {
  plat::VirtualClock clock;
  MaxCountSemaphore sem;
  sem.SetLimit(10);
  // Added while the limit is 10, so it does not pause this thread. Lowering the limit to 0
  // afterwards puts the count above it, which lets Remove cross back.
  sem.Add(5);
  sem.SetLimit(0);
  sem.Remove(5);  // crosses back to the limit with nobody waiting: the signal stays behind
  size_t mark = LogCapture::Mark();
  Worker adder([&] { sem.Add(1, 500); });
  clock.WaitForWaiters(1);
  EXPECT_FALSE(adder.Done()) << "the leftover signal ended the pause";
  clock.Advance(500);
  adder.Join();
  EXPECT_EQ(adder.Error(), kQueueWaitTimeout);
  // The add that timed out stays in the count; the raise does not undo it.
  EXPECT_EQ(sem.Count(), 1u);
  std::string log = LogCapture::Since(mark);
  EXPECT_NE(log.find("Buffer = 1; Pausing\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("MaxCountSemaphore returning timeout\r\n"), std::string::npos) << log;
}

// With limit 5, four window ends pass and the fifth pauses with the counter at 5; one
// FinishedWindow takes it to 4 and frees the producer. With limit 1 the very first window end
// pauses.
TEST(ScanQueue, ProducerFinishesOneWindowFewerThanTheLimitAheadOfTheHost) {
  for (int32_t limit : {5, 1}) {
    SCOPED_TRACE(limit);
    SDKScanQueueC q;
    if (limit != 1) q.SetPagesAheadLimit(limit);  // a new queue's limit is 1
    // Switches the byte limit off, so that only the window limit can pause the producer.
    q.SetByteLimit(0xFFFFFFFFu);
    size_t mark = LogCapture::Mark();
    Worker producer([&] {
      for (int32_t w = 0; w < limit; ++w) {
        q.PutBuffer(std::make_unique<SDKMsgWindowStartC>(1));
        q.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
      }
    });
    LogCapture::WaitFor(mark, "Window Done; PageScannedAhead = " + std::to_string(limit) + "; Pause?\r\n");
    EXPECT_EQ(LogCapture::Count(LogCapture::Since(mark), "Window Done Continuing\r\n"), limit - 1);
    EXPECT_FALSE(producer.Done());
    EXPECT_EQ(q.GetPagesAhead(), limit);

    q.FinishedWindow();
    producer.Join();
    EXPECT_EQ(q.GetPagesAhead(), limit - 1);
    std::string log = LogCapture::Since(mark);
    EXPECT_EQ(LogCapture::Count(log, "Window Done Continuing\r\n"), limit);
    EXPECT_NE(log.find("FinishedWindow; PagesScannedAhead = " + std::to_string(limit - 1) + "\r\n"), std::string::npos);
  }
}

TEST(ScanQueue, NoWindowLimitBelowOneAndTheCounterCanBeReset) {
  SDKScanQueueC q;
  // A limit of 0 turns the window pause off; otherwise the puts below, made on this thread, would
  // block at the first window end.
  q.SetPagesAheadLimit(0);
  q.SetByteLimit(0xFFFFFFFFu);
  for (int w = 0; w < 3; ++w) {
    q.PutBuffer(std::make_unique<SDKMsgWindowStartC>(1));
    q.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
  }
  EXPECT_EQ(q.GetPagesAhead(), 3);
  q.FinishedWindow();
  EXPECT_EQ(q.GetPagesAhead(), 2);
  q.ResetPagesAhead();
  EXPECT_EQ(q.GetPagesAhead(), 0);
}

TEST(ScanQueue, CancelEndsTheWindowPauseAndSkipsTheByteLimit) {
  SDKScanQueueC q;  // window limit 1: every window's end waits for the host
  q.SetByteLimit(0);
  std::atomic<bool> cancel{false};
  q.SetCancelFlag(&cancel);
  size_t mark = LogCapture::Mark();
  Worker producer([&] {
    q.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
    // 100 bytes against a byte limit of 0 would pause, but the flag is set by the time this put
    // runs, so it returns at once.
    q.PutBuffer(Data(100));
  });
  LogCapture::WaitFor(mark, "Pause?\r\n");
  EXPECT_FALSE(producer.Done());
  cancel = true;
  q.WakeProducer();
  producer.Join();
  EXPECT_EQ(producer.Error(), 0);
  EXPECT_EQ(Take(q)->GetType(), SDK_MSG_WINDOW_DONE);
  EXPECT_EQ(Take(q)->GetType(), SDK_MSG_DATA);
}

// A stage as the fix-up chain builds them: it pulls from the one below and drops next-page marks.
class DropNextPageStage : public SDKMsgSourceC {
 public:
  explicit DropNextPageStage(SDKMsgSourceC& below) : m_below(below) {}
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override {
    for (;;) {
      // A dropped mark is freed and the loop pulls again, with the full time-out and another
      // yield. A null from a get that timed out goes straight up.
      std::unique_ptr<SDKMsgC> msg = m_below.GetBuffer(lTimeout, lpfnYield, lCategory);
      if (!msg || msg->GetType() != SDK_MSG_NEXTPAGE) return msg;
    }
  }

 private:
  SDKMsgSourceC& m_below;
};

class OneStageScanQueue : public SDKScanQueueC {
 public:
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override {
    return m_stage.GetBuffer(lTimeout, lpfnYield, lCategory);
  }

 private:
  // The stage must pull from RawSource(), not from *this: its pull is a virtual call, which would
  // come back to the override above and recurse without end.
  DropNextPageStage m_stage{RawSource()};
};

TEST(ScanQueue, StagesOnTopChangeWhatTheHostGetsButNotHowItAsks) {
  OneStageScanQueue chain;
  // Both limits leave room for what is put below, one window and 600 bytes, since putting and
  // taking happen on the same thread.
  chain.SetPagesAheadLimit(2);
  chain.SetByteLimit(1000);
  SDKScanQueueC& scanQueue = chain;  // what the scan thread puts into
  SDKQueueC& appQueue = chain;       // what the host side reads
  scanQueue.PutBuffer(std::make_unique<SDKMsgWindowStartC>(1));
  scanQueue.PutBuffer(Data(600));
  scanQueue.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
  scanQueue.PutBuffer(std::make_unique<SDKMsgNextPageC>());
  // Something must follow the next-page mark. With only the mark left, IsEmpty() would be false,
  // and the get would drop it and then wait for a message that never comes.
  scanQueue.PutBuffer(std::make_unique<SDKMsgScanDoneC>());
  EXPECT_EQ(chain.QueuedBytes(), 600u);

  int yields = 0;
  std::vector<int> types;
  while (!appQueue.IsEmpty()) types.push_back(appQueue.GetBuffer(0, [&] { return ++yields, 0; }, SDK_DBG_SCAN_APP)->GetType());
  EXPECT_EQ(types, (std::vector<int>{SDK_MSG_WINDOW_START, SDK_MSG_DATA, SDK_MSG_WINDOW_DONE, SDK_MSG_SCAN_DONE}));
  // Five raw messages were pulled for the four handed out; the dropped mark cost a yield too.
  EXPECT_EQ(yields, 5) << "the host's yield callback reaches the raw queue's wait";
  EXPECT_EQ(chain.QueuedBytes(), 0u) << "the raw queue's get keeps the byte count";
  EXPECT_EQ(chain.GetPagesAhead(), 1);
  chain.FinishedWindow();
  EXPECT_EQ(chain.GetPagesAhead(), 0);
}

TEST(ScanQueue, ProducerAndTakerOnTwoThreadsKeepOrderAndAccounts) {
  // Nobody advances this clock, so no wait can end by time; both threads get on only through each
  // other's signals.
  plat::VirtualClock clock;
  SDKScanQueueC q;
  q.SetPagesAheadLimit(2);
  q.SetByteLimit(3 * 4096);
  constexpr int kWindows = 60, kBlocks = 5;
  Worker producer([&] {
    for (int w = 0; w < kWindows; ++w) {
      q.PutBuffer(std::make_unique<SDKMsgWindowStartC>(1));
      q.PutBuffer(std::make_unique<SDKMsgTagLongC>(1690, w));
      // The fill numbers the blocks through all windows and wraps at 256: window 51, block 1 is
      // 256 and becomes 0. The taker casts its expected value the same way.
      for (int b = 0; b < kBlocks; ++b) q.PutBuffer(Data(4096, static_cast<uint8_t>(w * kBlocks + b)));
      q.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
    }
    q.PutBuffer(std::make_unique<SDKMsgScanDoneC>());
  });
  int window = 0, block = 0, maxAhead = 0;
  for (bool done = false; !done;) {
    std::unique_ptr<SDKMsgC> msg = Take(q);
    maxAhead = std::max(maxAhead, q.GetPagesAhead());
    switch (msg->GetType()) {
      case SDK_MSG_TAG_LONG:
        EXPECT_EQ(static_cast<SDKMsgTagLongC&>(*msg).GetValue(), window);
        break;
      case SDK_MSG_DATA: {
        auto& data = static_cast<SDKMsgDataBaseC&>(*msg);
        ASSERT_EQ(data.GetMsgSize(), 4096);
        EXPECT_EQ(data.GetMsgData()[4095], static_cast<uint8_t>(window * kBlocks + block));
        ++block;
        break;
      }
      case SDK_MSG_WINDOW_DONE:
        EXPECT_EQ(block, kBlocks);
        block = 0;
        ++window;
        // Without this the producer would stop for good at its second window end, and the next
        // Take on the emptied queue would never return.
        q.FinishedWindow();
        break;
      case SDK_MSG_SCAN_DONE:
        done = true;
        break;
    }
  }
  producer.Join();
  EXPECT_EQ(window, kWindows);
  // The producer pauses when two windows are unfinished, so no sample taken after a get may exceed
  // 2.
  EXPECT_LE(maxAhead, 2);
  EXPECT_EQ(q.GetPagesAhead(), 0);
  EXPECT_EQ(q.QueuedBytes(), 0u);
  EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
