/*
 * Carries messages from a producer thread to a taker, which owns each message it receives. The
 * base queue is a linked list with an event that wakes a sleeping taker. On top of it, one layer
 * pauses the producer while too many data bytes are queued, and another pauses it after a finished
 * window until the taker has caught up. Both pauses come after the message has been queued, so the
 * taker can get at what it needs to end them.
 */
#include "core/sdkqueue.h"

#include <iterator>
#include <mutex>

#include "core/sdkprint.h"
#include "platform/clock.h"
#include "platform/qoxdefs.h"

namespace {

// Addresses appear in the trace lines as 32-bit numbers.
unsigned Addr(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }

// How long a taker waits on the event before it calls the yield callback again.
constexpr uint32_t kYieldInterval = 100;
// How many times a taker looks at an empty queue again before it sleeps (some tens of us).
constexpr int kSpinRounds = 200;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// A tick difference above this is a jump of the clock, not elapsed time.
constexpr uint32_t kClockJump = 0x80000000u;

// The event waits here end only by time-out, which has no system error of its own.
constexpr unsigned long kWaitError = 0;
constexpr const char* kWaitErrorText = "wait timed out";

// The names in "GetBuffer returning ..." for the types logged without a value.
constexpr const char* kReturningNames[] = {
    "WINDOW_START", "WINDOW_DONE", nullptr, "DATA", "ERROR", "SCAN_DONE", nullptr, "TAG_RAT", "BARDATAREADY", "NEXTPAGE",
};

// Runs while the caller still owns the message. The range check keeps an unknown type from
// indexing past the name table.
void LogReturning(const void* queue, const SDKMsgC& msg, int32_t lCategory) {
  const int type = msg.GetType();
  SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer() returning 0x%x\n", Addr(queue), Addr(&msg));
  SDKDebugPrint(lCategory, "pTemp->GetType() = %d\n", type);
  if (type == SDK_MSG_TAG_LONG) {
    const auto& tag = static_cast<const SDKMsgTagLongC&>(msg);
    SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer returning TAG_LONG wTag=0x%x  lValue=%d\n", Addr(queue),
                  tag.GetTagID(), tag.GetValue());
  } else if (type == SDK_MSG_TAG_ASCII) {
    const auto& tag = static_cast<const SDKMsgTagAsciiC&>(msg);
    SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer returning TAG_ASCII wTag=0x%x  lpcValue=%s\n", Addr(queue),
                  tag.GetTagID(), tag.GetValue());
  } else if (type >= 0 && type < static_cast<int>(std::size(kReturningNames))) {
    SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer returning %s\n", Addr(queue), kReturningNames[type]);
  } else {
    SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer returning unknown message type %d\n", Addr(queue), type);
  }
}

// Messages other than data count as 0 bytes, so they never add to the byte limit.
uint32_t DataSize(const SDKMsgC& msg) {
  if (msg.GetType() != SDK_MSG_DATA) return 0;
  return static_cast<uint32_t>(static_cast<const SDKMsgDataBaseC&>(msg).GetMsgSize());
}

}  // namespace

// Messages nobody took are freed here.
SDKQueueC::~SDKQueueC() {
  while (SDKMsgC* p = m_Head) {
    m_Head = p->m_pNext;
    delete p;
  }
}

// Only looks and takes nothing; the caller goes round its loop to fetch the message. The lock is
// dropped between looks so that a producer can get in.
bool SDKQueueC::SpinForMessage() {
  for (int i = 0; i < kSpinRounds; ++i) {
    {
      std::lock_guard g(m_lock);
      if (m_Head != nullptr) return true;
    }
    for (int j = 0; j < 16; ++j) CpuRelax();
  }
  return false;
}

// The answer holds only for the moment of the call when another thread uses the queue.
bool SDKQueueC::IsEmpty() {
  std::lock_guard g(m_lock);
  return m_Head == nullptr;
}

// Takes over the message; null is ignored. The link is written under the lock, because a taker may
// remove and free the message as soon as the lock is released.
void SDKQueueC::PutBuffer(std::unique_ptr<SDKMsgC> pMsg) {
  if (!pMsg) return;
  std::lock_guard g(m_lock);
  SDKMsgC* p = pMsg.release();
  SDKDebugPrint(SDK_DBG_UNKNOWN, "SDKQueueC(0x%x)::PutBuffer(0x%x) called\n", Addr(this), Addr(p));
  // m_Head alone tells whether the queue is empty. GetBuffer leaves m_pTail pointing at a message
  // already handed out, so it must not be used while m_Head is null.
  if (m_Head) {
    m_pTail->m_pNext = p;
    m_pTail = p;
  } else {
    m_Head = m_pTail = p;
    SDKDebugPrint(SDK_DBG_UNKNOWN, "SDKQueueC(0x%x)::PutBuffer about to set m_hEvent\n", Addr(this));
    // Set only when the queue goes from empty to filled. A taker looks at the list before it
    // waits, so further messages need no signal.
    m_hEvent.Set();
  }
  p->m_pNext = nullptr;
  SDKDebugPrint(SDK_DBG_UNKNOWN, "SDKQueueC(0x%x)::PutBuffer(0x%x) returning w/m_Head = 0x%x\n", Addr(this), Addr(p),
                Addr(m_Head));
}

// Returns the next message, or null after lTimeout milliseconds; 0 or less waits without limit.
// The yield callback runs at the start of each round, and a negative result from it is thrown as
// an error. The queue is looked at before the clock, so a waiting message is returned even when
// the time is up. Time is checked only between waits of up to 100 ms, so a limit of 250 ends at
// roughly 300.
std::unique_ptr<SDKMsgC> SDKQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) {
  uint32_t start = plat::TickCount();
  for (;;) {
    if (lpfnYield) {
      SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer About to yield\n", Addr(this));
      int32_t result = lpfnYield();
      SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer Yield returned %d\n", Addr(this), result);
      if (result < 0) {
        SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer got %d from lpfnYield; throwing\n", Addr(this), result);
        SDKRaise(result);
      }
    }
    std::unique_ptr<SDKMsgC> msg;
    {
      std::lock_guard g(m_lock);
      if (SDKMsgC* p = m_Head) {
        m_Head = p->m_pNext;
        p->m_pNext = nullptr;
        msg.reset(p);
      }
    }
    if (msg) {
      LogReturning(this, *msg, lCategory);
      return msg;
    }
    const uint32_t now = plat::TickCount();
    if (lTimeout > 0 && now - start > static_cast<uint32_t>(lTimeout)) {
      // If the clock is set back from 1000 to 900, the unsigned difference is 4294967196, above
      // kClockJump. That is no time-out; the wait starts again from the new time.
      if (plat::TickCount() - start <= kClockJump) {
        SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer timed out; returning NULL\n", Addr(this));
        return nullptr;
      }
      start = now;
      continue;
    }
    // A producer that is about to put the next block is waited for briefly without sleeping:
    // a sleep and a wake-up per block cost more than the block's copy.
    if (SpinForMessage()) continue;
    SDKDebugPrint(lCategory, "SDKQueueC::GetBuffer waiting on m_hEvent\n");
    if (m_hEvent.Wait(kYieldInterval)) {
      SDKMsgC* head;
      {
        std::lock_guard g(m_lock);
        head = m_Head;
      }
      SDKDebugPrint(lCategory,
                    "SDKQueueC(0x%x)::GetBuffer wait on m_hEvent success; m_Head = 0x%x; about to ResetEvent()\n",
                    Addr(this), Addr(head));
      // The reset is followed by another look at the list before the next wait. A message put just
      // before the reset is therefore found there, although its signal is lost.
      m_hEvent.Reset();
      SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer ResetEvent done\n", Addr(this));
    } else {
      SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer wait on m_hEvent failed\n", Addr(this));
      SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer GetLastError is %08lx\n", Addr(this), kWaitError);
      SDKDebugPrint(lCategory, "SDKQueueC(0x%x)::GetBuffer GetLastError means %s\n", Addr(this), kWaitErrorText);
    }
  }
}

// Without a flag set, nothing counts as cancelled.
bool MaxCountSemaphore::Cancelled() const {
  const std::atomic<bool>* cancel = m_pCancel.load();
  return cancel && cancel->load();
}

void MaxCountSemaphore::SetLimit(uint32_t dwLimit) {
  std::lock_guard g(m_lock);
  m_dwLimit = dwLimit;
  if (m_dwCount <= m_dwLimit) m_event.Set();  // a paused caller may go on under the new limit
}

uint32_t MaxCountSemaphore::Count() {
  std::lock_guard g(m_lock);
  return m_dwCount;
}

// Counts the bytes first and then pauses the caller while the total is over the limit. With a
// limit of 100 and 80 counted, adding 50 gives 130 and waits until removals bring it to 100 or
// less. The bytes stay counted after a cancel, which returns quietly, and after a time-out, which
// throws, because the message is already queued and Remove will subtract them.
void MaxCountSemaphore::Add(uint32_t dwBytes, uint32_t dwTimeout) {
  {
    std::lock_guard g(m_lock);
    m_dwCount += dwBytes;
    if (m_dwCount <= m_dwLimit) return;
    SDKDebugPrint(SDK_DBG_UNKNOWN, "Buffer = %ld; Pausing\n", static_cast<long>(m_dwCount));
  }
  SDKDebugPrint(SDK_DBG_UNKNOWN, "MaxCountSemaphore about to wait\n");
  // One deadline for every round: time that passes between two waits still counts.
  const plat::Deadline deadline = plat::Deadline::In(dwTimeout);
  for (;;) {
    const std::atomic<bool>* cancel = m_pCancel.load();
    bool signalled = cancel ? m_event.WaitOrAbort(deadline, *cancel) : m_event.Wait(deadline);
    if (!signalled && Cancelled()) {
      SDKDebugPrint(SDK_DBG_UNKNOWN, "MaxCountSemaphore wait ended by cancel\n");
      return;
    }
    if (!signalled) {
      SDKDebugPrint(SDK_DBG_UNKNOWN, "MaxCountSemaphore returning timeout\n");
      SDKRaise(kQueueWaitTimeout);
    }
    // The event may be left over from an earlier pause; go on only when the count is down.
    std::lock_guard g(m_lock);
    if (m_dwCount <= m_dwLimit) break;
  }
  SDKDebugPrint(SDK_DBG_UNKNOWN, "MaxCountSemaphore wait over\n");
}

void MaxCountSemaphore::Remove(uint32_t dwBytes) {
  std::lock_guard g(m_lock);
  const uint32_t old = m_dwCount;
  m_dwCount -= dwBytes;
  // Signals only when the count crosses the limit: with a limit of 100, going from 130 to 90 wakes
  // the producer, and from 90 to 40 does not.
  if (m_dwLimit < old && m_dwLimit >= m_dwCount) {
    SDKDebugPrint(SDK_DBG_UNKNOWN, "Buffer == %ld; Restarting\n", static_cast<long>(m_dwCount));
    SDKDebugPrint(SDK_DBG_UNKNOWN, "MaxCountSemaphore about to be set\n");
    m_event.Set();
  }
}

std::unique_ptr<SDKMsgC> SDKMaxByteQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                     int32_t lCategory) {
  std::unique_ptr<SDKMsgC> msg = SDKQueueC::GetBuffer(lTimeout, lpfnYield, lCategory);
  // Gives back exactly what PutBuffer adds for the same message; a null from a time-out gives back
  // nothing.
  if (msg && msg->GetType() == SDK_MSG_DATA) m_bytes.Remove(DataSize(*msg));
  return msg;
}

void SDKMaxByteQueueC::PutBuffer(std::unique_ptr<SDKMsgC> pMsg) {
  if (!pMsg) return;
  // Read before the move, as the message may be taken and freed once it is queued.
  const uint32_t n = DataSize(*pMsg);
  // Queued before it is counted, so a block larger than the whole limit can still be taken and the
  // pause ends. The taker may even subtract first: 0 - 50 + 50 wraps around and comes back to 0.
  SDKQueueC::PutBuffer(std::move(pMsg));
  m_bytes.Add(n);
}

// Starts with no free pass, so the producer already waits after its first window; this equals a
// limit of 1.
SDKScanQueueC::SDKScanQueueC() : m_pWindow(std::make_shared<plat::Semaphore>(0, 1)) {}

// The copy keeps the semaphore alive for a thread waiting on it, even if SetPagesAheadLimit
// replaces it meanwhile.
std::shared_ptr<plat::Semaphore> SDKScanQueueC::WindowSemaphore() {
  std::lock_guard g(m_semLock);
  return m_pWindow;
}

// With n = 3 the semaphore starts at 2: two finished windows pass and the third waits for
// FinishedWindow. 0 or less removes the limit. The debt is cleared because it belonged to the old
// semaphore.
void SDKScanQueueC::SetPagesAheadLimit(int32_t n) {
  std::shared_ptr<plat::Semaphore> sem = n > 0 ? std::make_shared<plat::Semaphore>(n - 1, n) : nullptr;
  std::lock_guard g(m_semLock);
  m_pWindow = std::move(sem);
  m_lWindowDebt = 0;
}

// The page is counted before its start message becomes visible, so the taker cannot count it off
// first. The wait comes after the window-done is queued, since the taker needs that message to
// finish the window.
void SDKScanQueueC::PutBuffer(std::unique_ptr<SDKMsgC> pMsg) {
  if (!pMsg) return;
  const int type = pMsg->GetType();
  if (type == SDK_MSG_WINDOW_START) ++m_lPagesAhead;
  SDKMaxByteQueueC::PutBuffer(std::move(pMsg));
  if (type != SDK_MSG_WINDOW_DONE) return;
  SDKDebugPrint(SDK_DBG_UNKNOWN, "Window Done; PageScannedAhead = %ld; Pause?\n", static_cast<long>(m_lPagesAhead.load()));
  if (std::shared_ptr<plat::Semaphore> sem = WindowSemaphore()) {
    if (const std::atomic<bool>* cancel = m_pCancel.load())
      sem->WaitOrAbort(plat::kInfinite, *cancel);
    else
      sem->Wait(plat::kInfinite);
  }
  SDKDebugPrint(SDK_DBG_UNKNOWN, "Window Done Continuing\n");
}

void SDKScanQueueC::FinishedWindow() {
  const int32_t ahead = --m_lPagesAhead;
  SDKDebugPrint(SDK_DBG_UNKNOWN, "FinishedWindow; PagesScannedAhead = %ld\n", static_cast<long>(ahead));
  std::shared_ptr<plat::Semaphore> sem;
  {
    std::lock_guard g(m_semLock);
    if (m_lWindowDebt > 0) {
      --m_lWindowDebt;  // pays for an extra window instead of letting the producer on
      return;
    }
    sem = m_pWindow;
  }
  if (sem) sem->Release(1);
}

// Counts a window the producer did not wait for. It takes a free pass if there is one and
// otherwise notes a debt: with a limit of 1 and no pass free, the next FinishedWindow only pays
// the debt, and the one after it lets the producer on.
void SDKScanQueueC::CountExtraWindow() {
  ++m_lPagesAhead;
  std::lock_guard g(m_semLock);
  if (m_pWindow && !m_pWindow->Wait(0)) ++m_lWindowDebt;
}

// Only the pointer is kept, so the flag must live as long as it is set here. Both waits need it,
// the window wait and the byte wait.
void SDKScanQueueC::SetCancelFlag(const std::atomic<bool>* pCancel) {
  m_pCancel.store(pCancel);
  SDKMaxByteQueueC::SetCancelFlag(pCancel);
}

// The producer may be paused at either limit, so both are woken.
void SDKScanQueueC::WakeProducer() {
  if (std::shared_ptr<plat::Semaphore> sem = WindowSemaphore()) sem->Wake();
  SDKMaxByteQueueC::WakeProducer();
}
