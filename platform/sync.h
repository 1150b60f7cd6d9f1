// Events, counting semaphores and critical sections. Timed waits run on the module's clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "clock.h"

namespace plat {

class Event {
 public:
  // A manual-reset event stays set until Reset; an auto-reset event releases one waiter.
  Event(bool bManualReset, bool bInitialState);
  void Set();
  void Reset();
  // True when the event was signalled within the time-out (or by the deadline).
  bool Wait(uint32_t dwMilliseconds = kInfinite) { return Wait(Deadline::In(dwMilliseconds)); }
  bool Wait(const Deadline& deadline);
  // Like Wait, but also ends (false) as soon as *pAbort is true; Wake() makes it look again.
  bool WaitOrAbort(uint32_t dwMilliseconds, const std::atomic<bool>& abort) {
    return WaitOrAbort(Deadline::In(dwMilliseconds), abort);
  }
  bool WaitOrAbort(const Deadline& deadline, const std::atomic<bool>& abort);
  bool IsSet();
  void Wake() { m_core.Wake(); }

 private:
  WaitCore m_core;
  const bool m_bManual;
  bool m_bState;
};

class Semaphore {
 public:
  Semaphore(int32_t lInitial, int32_t lMaximum);
  // Adds lCount; fails (and changes nothing) when the count would pass the maximum.
  bool Release(int32_t lCount = 1, int32_t* plPrevious = nullptr);
  // Takes one unit; true when one was available within the time-out (or by the deadline).
  bool Wait(uint32_t dwMilliseconds = kInfinite) { return Wait(Deadline::In(dwMilliseconds)); }
  bool Wait(const Deadline& deadline);
  bool WaitOrAbort(uint32_t dwMilliseconds, const std::atomic<bool>& abort) {
    return WaitOrAbort(Deadline::In(dwMilliseconds), abort);
  }
  bool WaitOrAbort(const Deadline& deadline, const std::atomic<bool>& abort);
  int32_t Count();
  int32_t Maximum() const { return m_lMax; }
  void Wake() { m_core.Wake(); }

 private:
  WaitCore m_core;
  int32_t m_lCount;
  const int32_t m_lMax;
};

// A recursive lock, entered and left by the same thread.
class CriticalSection {
 public:
  void Enter() { m_mutex.lock(); }
  void Leave() { m_mutex.unlock(); }
  bool TryEnter() { return m_mutex.try_lock(); }
  // BasicLockable, for std::lock_guard.
  void lock() { Enter(); }
  void unlock() { Leave(); }

 private:
  std::recursive_mutex m_mutex;
};

}  // namespace plat
