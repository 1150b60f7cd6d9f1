/*
 * Serves time from one of two sources: the virtual clock installed in g_virtual or, when there is
 * none, the system's clocks. Timed waits on a virtual clock enter its registry, and each move of
 * that clock walks the registry and notifies the waiters so that they test their deadlines again.
 * The registry lock comes before a core's mutex, so a waiter registers and unregisters without
 * holding its own.
 */
#include "clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace plat {

namespace {
std::atomic<VirtualClock*> g_virtual{nullptr};
}

namespace detail {

VirtualClock* CurrentVirtual() { return g_virtual.load(std::memory_order_acquire); }

void Register(VirtualClock* c, VirtualWaiter* w) {
  std::lock_guard g(c->m_lock);
  c->m_waiters.push_back(w);
}

void Unregister(VirtualClock* c, VirtualWaiter* w) {
  std::lock_guard g(c->m_lock);
  std::erase(c->m_waiters, w);
}

// Reads the atomic without m_lock: the waiter calling this holds its core's mutex, and locking the
// registry then would deadlock against MoveLocked.
uint32_t VirtualNow(VirtualClock* c) { return c->m_dwNow.load(); }

uint64_t VirtualGeneration(VirtualClock* c) { return c->m_qwGeneration.load(); }

}  // namespace detail

Deadline Deadline::In(uint32_t dwMilliseconds) { return {TickCount(), dwMilliseconds}; }

void WaitCore::Wake() {
  std::lock_guard g(m_mutex);
  m_cond.notify_all();
}

VirtualClock::VirtualClock(uint32_t dwStartTick) : m_dwNow(dwStartTick) {
  std::time_t t = std::time(nullptr);
  localtime_r(&t, &m_local);
  // Published last, so a thread that loads the pointer finds m_local already filled.
  g_virtual.store(this, std::memory_order_release);
}

VirtualClock::~VirtualClock() { g_virtual.store(nullptr, std::memory_order_release); }

uint32_t VirtualClock::Now() const { return m_dwNow.load(); }

void VirtualClock::MoveLocked(uint32_t dwMilliseconds) {
  m_dwNow += dwMilliseconds;
  ++m_qwGeneration;
  // Each waiter holds its core's mutex from its time test until it blocks, so taking that
  // mutex before notifying loses no wake-up.
  for (detail::VirtualWaiter* w : m_waiters) {
    std::lock_guard c(w->core->m_mutex);
    w->core->m_cond.notify_all();
  }
}

void VirtualClock::Advance(uint32_t dwMilliseconds) {
  std::lock_guard g(m_lock);
  MoveLocked(dwMilliseconds);
}

void VirtualClock::SetAutoAdvance(bool b) {
  std::lock_guard g(m_lock);
  m_bAutoAdvance = b;
}

void VirtualClock::SetLocalTime(const std::tm& t) {
  std::lock_guard g(m_lock);
  m_local = t;
}

std::tm VirtualClock::GetLocalTime() const {
  std::lock_guard g(m_lock);
  return m_local;
}

int VirtualClock::Waiters() const {
  std::lock_guard g(m_lock);
  return static_cast<int>(m_waiters.size());
}

int VirtualClock::WaitersAtNow() const {
  std::lock_guard g(m_lock);  // no move is under way while it is held
  // Generations start at 1, so an awake waiter, whose blockedAt is 0, never matches.
  const uint64_t now = m_qwGeneration.load();
  int n = 0;
  for (const detail::VirtualWaiter* w : m_waiters)
    if (w->blockedAt.load() == now) ++n;
  return n;
}

void VirtualClock::WaitForWaiters(int n) const {
  while (Waiters() < n) std::this_thread::yield();
}

uint32_t TickCount() {
  if (VirtualClock* vc = detail::CurrentVirtual()) return vc->Now();
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Sleep(uint32_t dwMilliseconds) {
  if (VirtualClock* vc = detail::CurrentVirtual()) {
    {
      std::lock_guard g(vc->m_lock);
      if (vc->m_bAutoAdvance) {
        // m_lock is already held here and is not recursive, so Advance would deadlock.
        vc->MoveLocked(dwMilliseconds);
        return;
      }
    }
    WaitCore sleeper;
    // The predicate never holds, so only the deadline ends this wait. The registry lock was
    // released above because registering the sleeper takes it.
    sleeper.WaitFor(dwMilliseconds, [] { return false; });
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

std::tm LocalTime() {
  if (VirtualClock* vc = detail::CurrentVirtual()) return vc->GetLocalTime();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string CalendarTime() {
  std::tm tm = LocalTime();
  char buf[64];
  // %e pads a one-digit day with a space, which keeps the length at 24.
  std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tm);
  return buf;
}

}  // namespace plat
