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

// When a timed wait ends: a time-out measured from one reading of the clock, made once by the
// caller. Time that passes between that reading and the wait still counts, so a caller that
// waits again in a loop keeps one deadline rather than starting a new time-out each round.
struct Deadline {
  uint32_t dwStart;
  uint32_t dwMilliseconds;  // kInfinite: never
  // A time-out starting now.
  static Deadline In(uint32_t dwMilliseconds);
  bool Infinite() const { return dwMilliseconds == kInfinite; }
};

// The mutex and condition that every waitable object waits on. Timed waits go through the clock.
class WaitCore {
 public:
  // Waits until pred() holds (true) or the deadline passes (false); pred runs under the lock.
  template <class Pred>
  bool WaitUntil(const Deadline& deadline, Pred pred);
  template <class Pred>
  bool WaitFor(uint32_t dwMilliseconds, Pred pred) {
    return WaitUntil(Deadline::In(dwMilliseconds), pred);
  }
  // Wakes the waiters so that they test their predicates again.
  void Wake();

  std::mutex m_mutex;
  std::condition_variable m_cond;
};

class VirtualClock;

namespace detail {
// One timed wait on a virtual clock, registered for as long as it waits.
struct VirtualWaiter {
  WaitCore* core;
  // The clock's generation when the waiter last blocked having seen its time; 0 while awake.
  std::atomic<uint64_t> blockedAt{0};
};
VirtualClock* CurrentVirtual();
void Register(VirtualClock* c, VirtualWaiter* w);
void Unregister(VirtualClock* c, VirtualWaiter* w);
uint32_t VirtualNow(VirtualClock* c);
uint64_t VirtualGeneration(VirtualClock* c);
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
  // Threads currently in a timed wait or a sleep on this clock.
  int Waiters() const;
  // Of those, the threads blocked again since the clock last moved, having seen its time: a
  // waiter counted here has decided that its time-out has not passed yet.
  int WaitersAtNow() const;
  // Spins (without sleeping) until at least n threads wait on this clock.
  void WaitForWaiters(int n) const;

 private:
  friend VirtualClock* detail::CurrentVirtual();
  friend void detail::Register(VirtualClock*, detail::VirtualWaiter*);
  friend void detail::Unregister(VirtualClock*, detail::VirtualWaiter*);
  friend uint32_t detail::VirtualNow(VirtualClock*);
  friend uint64_t detail::VirtualGeneration(VirtualClock*);
  friend void Sleep(uint32_t);
  // Moves the time and wakes every waiter; m_lock is held.
  void MoveLocked(uint32_t dwMilliseconds);

  mutable std::mutex m_lock;
  std::atomic<uint32_t> m_dwNow;  // read by waiters under their own lock, never the registry's
  std::atomic<uint64_t> m_qwGeneration{1};  // counts the moves; changed after m_dwNow
  bool m_bAutoAdvance = false;
  std::tm m_local{};
  std::vector<detail::VirtualWaiter*> m_waiters;
};

template <class Pred>
bool WaitCore::WaitUntil(const Deadline& deadline, Pred pred) {
  if (deadline.Infinite()) {
    std::unique_lock lk(m_mutex);
    m_cond.wait(lk, pred);
    return true;
  }
  if (VirtualClock* vc = detail::CurrentVirtual()) {
    // Registered before the lock is taken: Advance locks the registry, then each core.
    detail::VirtualWaiter self{this};
    detail::Register(vc, &self);
    bool result;
    {
      std::unique_lock lk(m_mutex);
      for (;;) {
        if (pred()) {
          result = true;
          break;
        }
        // The generation is read before the time: a waiter that records a generation has seen
        // at least the time that went with it.
        const uint64_t generation = detail::VirtualGeneration(vc);
        if (detail::VirtualNow(vc) - deadline.dwStart >= deadline.dwMilliseconds) {
          result = false;
          break;
        }
        self.blockedAt = generation;
        m_cond.wait(lk);
        self.blockedAt = 0;
      }
    }
    detail::Unregister(vc, &self);
    return result;
  }
  const uint32_t elapsed = TickCount() - deadline.dwStart;
  const uint32_t left = elapsed < deadline.dwMilliseconds ? deadline.dwMilliseconds - elapsed : 0;
  std::unique_lock lk(m_mutex);
  return m_cond.wait_for(lk, std::chrono::milliseconds(left), pred);
}

}  // namespace plat
