// The one clock of the module: tick count, sleeping, local time and the timed waits of the
// synchronisation objects. Tests install a VirtualClock that moves only when told.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

constexpr uint32_t kInfinite = 0xFFFFFFFFu;

// Milliseconds since an arbitrary start, wrapping at 32 bits.
uint32_t TickCount();
void Sleep(uint32_t dwMilliseconds);
std::tm LocalTime();
// The local date and time in the 24-character calendar form, "Thu Dec 31 08:20:26 2026".
std::string CalendarTime();

// The mutex and condition that every waitable object waits on. Timed waits go through the clock.
class WaitCore {
 public:
  // Waits until pred() holds (true) or the time-out passes (false); pred runs under the lock.
  template <class Pred>
  bool WaitFor(uint32_t dwMilliseconds, Pred pred);
  // Wakes the waiters so that they test their predicates again.
  void Wake();

  std::mutex m_mutex;
  std::condition_variable m_cond;
};

class VirtualClock;

namespace detail {
VirtualClock* CurrentVirtual();
void Register(VirtualClock* c, WaitCore* w);
void Unregister(VirtualClock* c, WaitCore* w);
uint32_t VirtualNow(VirtualClock* c);
}  // namespace detail

// A clock for tests: time moves only through Advance (or through Sleep when auto-advance is on).
// Construction installs it for the whole process; destruction puts the real clock back.
class VirtualClock {
 public:
  explicit VirtualClock(uint32_t dwStartTick = 0);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  uint32_t Now() const;
  void Advance(uint32_t dwMilliseconds);
  // With auto-advance a Sleep moves the clock by its own duration and returns at once.
  void SetAutoAdvance(bool b);
  void SetLocalTime(const std::tm& t);
  std::tm GetLocalTime() const;
  // Threads currently blocked in a timed wait or a sleep on this clock.
  int Waiters() const;
  // Spins (without sleeping) until at least n threads wait on this clock.
  void WaitForWaiters(int n) const;

 private:
  friend VirtualClock* detail::CurrentVirtual();
  friend void detail::Register(VirtualClock*, WaitCore*);
  friend void detail::Unregister(VirtualClock*, WaitCore*);
  friend uint32_t detail::VirtualNow(VirtualClock*);
  friend void Sleep(uint32_t);

  mutable std::mutex m_lock;
  std::atomic<uint32_t> m_dwNow;  // read by waiters under their own lock, never the registry's
  bool m_bAutoAdvance = false;
  std::tm m_local{};
  int m_iWaiters = 0;
  struct Entry {
    WaitCore* core;
    int count;
  };
  std::vector<Entry> m_registered;
};

template <class Pred>
bool WaitCore::WaitFor(uint32_t dwMilliseconds, Pred pred) {
  if (dwMilliseconds == kInfinite) {
    std::unique_lock lk(m_mutex);
    m_cond.wait(lk, pred);
    return true;
  }
  if (VirtualClock* vc = detail::CurrentVirtual()) {
    // The start is read before the waiter shows as registered, so that an Advance made as soon
    // as it shows counts against this wait. Registered before the lock is taken: Advance locks
    // the registry, then each core.
    const uint32_t start = detail::VirtualNow(vc);
    detail::Register(vc, this);
    bool result;
    {
      std::unique_lock lk(m_mutex);
      for (;;) {
        if (pred()) {
          result = true;
          break;
        }
        if (detail::VirtualNow(vc) - start >= dwMilliseconds) {
          result = false;
          break;
        }
        m_cond.wait(lk);
      }
    }
    detail::Unregister(vc, this);
    return result;
  }
  std::unique_lock lk(m_mutex);
  return m_cond.wait_for(lk, std::chrono::milliseconds(dwMilliseconds), pred);
}

}  // namespace plat
