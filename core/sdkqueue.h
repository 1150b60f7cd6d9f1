// The queues that carry scan messages between threads: a plain first-in first-out queue whose
// waiting get keeps the host's yield callback running, a queue that also pauses its producer while
// too many data bytes are queued, and the scan queue, which also pauses the scan thread when it
// has run too many windows ahead of the host.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/sdkmsg.h"
#include "platform/sync.h"

// Called inside every wait of a taker: the host's yield callback, or the driver's wrapper of it.
// A negative answer ends the wait with that number as the failure. Empty: nothing is called.
using SDKYieldFn = std::function<int32_t()>;

// Raised by a byte-limit pause that timed out.
constexpr int32_t kQueueWaitTimeout = -4410;

// What a taker pulls scan messages from: a queue, or a stage that pulls from the one below it
// and repairs what passes (the fix-up stages of the scan queue).
class SDKMsgSourceC {
 public:
  virtual ~SDKMsgSourceC() = default;
  // The next message, waiting as needed. lTimeout in ms, 0 or negative: no time-out (null is
  // returned only on a time-out). lCategory: the caller's debug-log category.
  virtual std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) = 0;
};

class SDKQueueC : public SDKMsgSourceC {
 public:
  SDKQueueC() = default;
  // Deletes the messages still queued.
  ~SDKQueueC() override;
  SDKQueueC(const SDKQueueC&) = delete;
  SDKQueueC& operator=(const SDKQueueC&) = delete;

  // Calls lpfnYield at least every 100 ms while it waits; a negative answer is raised and the
  // queue keeps its messages.
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;
  // Appends at the tail; never blocks here (derived queues may pause the producer).
  virtual void PutBuffer(std::unique_ptr<SDKMsgC> pMsg);
  bool IsEmpty();

 private:
  // Looks at the queue for a short while without sleeping; true once a message is there.
  bool SpinForMessage();

  plat::CriticalSection m_lock;
  plat::Event m_hEvent{true, false};  // set when a message is put into an empty queue
  SDKMsgC* m_Head = nullptr;
  SDKMsgC* m_pTail = nullptr;
};

// A count of bytes with a limit: Add pauses its caller while the count is above the limit, until
// Remove brings it back to the limit or below. A limit of 0xFFFFFFFF never pauses; 0 pauses after
// every addition until it is removed.
class MaxCountSemaphore {
 public:
  void SetLimit(uint32_t dwLimit);
  // Counts the bytes, then pauses while the count is above the limit. Raises -4410 when
  // dwTimeout ms pass first; returns at once when the cancel flag is set.
  void Add(uint32_t dwBytes, uint32_t dwTimeout = plat::kInfinite);
  void Remove(uint32_t dwBytes);
  uint32_t Count();

  // A pause also ends once *pCancel is true (null: only the count ends it).
  void SetCancelFlag(const std::atomic<bool>* pCancel) { m_pCancel.store(pCancel); }
  // Makes a paused caller look at the cancel flag again.
  void Wake() { m_event.Wake(); }

 private:
  bool Cancelled() const;

  plat::CriticalSection m_lock;
  uint32_t m_dwCount = 0;
  uint32_t m_dwLimit = 0;
  plat::Event m_event{false, false};  // auto-reset: set when the count falls back to the limit
  std::atomic<const std::atomic<bool>*> m_pCancel{nullptr};
};

class SDKMaxByteQueueC : public SDKQueueC {
 public:
  // Takes the size of a data message off the count.
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;
  // Queues the message, then pauses while the queued data bytes are above the limit, so the
  // queue can pass its limit by one message.
  void PutBuffer(std::unique_ptr<SDKMsgC> pMsg) override;

  void SetByteLimit(uint32_t dwLimit) { m_bytes.SetLimit(dwLimit); }
  uint32_t QueuedBytes() { return m_bytes.Count(); }

  // The producer's pauses also end once *pCancel is true (the driver's cancel flag); after
  // setting the flag, WakeProducer makes a paused producer see it.
  virtual void SetCancelFlag(const std::atomic<bool>* pCancel) { m_bytes.SetCancelFlag(pCancel); }
  virtual void WakeProducer() { m_bytes.Wake(); }

 private:
  MaxCountSemaphore m_bytes;
};

// The raw scan queue. The fix-up chain derives from it: it overrides GetBuffer to pull through
// its stages, the lowest of which pulls from RawSource(), and PutBuffer to log before it calls
// SDKScanQueueC::PutBuffer. The limits, the pages-ahead counter and FinishedWindow always act on
// the raw queue, so neither the scan thread nor the host side changes when stages are added.
class SDKScanQueueC : public SDKMaxByteQueueC {
 public:
  SDKScanQueueC();

  // Counts a window start; after queueing a window's end, waits until the host is less than
  // the pages-ahead limit of windows behind (or the cancel flag is set).
  void PutBuffer(std::unique_ptr<SDKMsgC> pMsg) override;

  // With a limit of n the producer may finish n - 1 windows the host has not finished and waits
  // at the end of the n-th. Set it while no producer runs. n of 0 or less: no window limit.
  void SetPagesAheadLimit(int32_t n);
  int32_t GetPagesAhead() const { return m_lPagesAhead.load(); }
  void ResetPagesAhead() { m_lPagesAhead.store(0); }
  // The host side has consumed or discarded a window's end: lets the producer run one further.
  void FinishedWindow();
  // A stage made a window end of its own, which the host will finish too: counts one window more
  // ahead without waiting, so the producer's limit stays exact.
  void CountExtraWindow();

  void SetCancelFlag(const std::atomic<bool>* pCancel) override;
  void WakeProducer() override;

  // The raw queue's own get, for the lowest stage of a chain built on this queue.
  SDKMsgSourceC& RawSource() { return m_raw; }

 private:
  std::shared_ptr<plat::Semaphore> WindowSemaphore();

  class RawSourceC : public SDKMsgSourceC {
   public:
    explicit RawSourceC(SDKScanQueueC& queue) : m_queue(queue) {}
    std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override {
      return m_queue.SDKMaxByteQueueC::GetBuffer(lTimeout, lpfnYield, lCategory);
    }

   private:
    SDKScanQueueC& m_queue;
  };

  std::atomic<int32_t> m_lPagesAhead{0};
  plat::CriticalSection m_semLock;             // guards the semaphore pointer
  std::shared_ptr<plat::Semaphore> m_pWindow;  // null: no window limit
  int32_t m_lWindowDebt = 0;                   // extra windows the semaphore could not take yet
  std::atomic<const std::atomic<bool>*> m_pCancel{nullptr};
  RawSourceC m_raw{*this};
};
