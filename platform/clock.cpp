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

void Register(VirtualClock* c, WaitCore* w) {
  std::lock_guard g(c->m_lock);
  ++c->m_iWaiters;
  for (auto& e : c->m_registered)
    if (e.core == w) {
      ++e.count;
      return;
    }
  c->m_registered.push_back({w, 1});
}

void Unregister(VirtualClock* c, WaitCore* w) {
  std::lock_guard g(c->m_lock);
  --c->m_iWaiters;
  for (auto it = c->m_registered.begin(); it != c->m_registered.end(); ++it)
    if (it->core == w) {
      if (--it->count == 0) c->m_registered.erase(it);
      return;
    }
}

uint32_t VirtualNow(VirtualClock* c) { return c->m_dwNow.load(); }

}  // namespace detail

void WaitCore::Wake() {
  std::lock_guard g(m_mutex);
  m_cond.notify_all();
}

VirtualClock::VirtualClock(uint32_t dwStartTick) : m_dwNow(dwStartTick) {
  std::time_t t = std::time(nullptr);
  localtime_r(&t, &m_local);
  g_virtual.store(this, std::memory_order_release);
}

VirtualClock::~VirtualClock() { g_virtual.store(nullptr, std::memory_order_release); }

uint32_t VirtualClock::Now() const { return m_dwNow.load(); }

void VirtualClock::Advance(uint32_t dwMilliseconds) {
  std::lock_guard g(m_lock);
  m_dwNow += dwMilliseconds;
  // Each waiter holds its core's mutex from its time test until it blocks, so taking that
  // mutex before notifying loses no wake-up.
  for (auto& e : m_registered) {
    std::lock_guard c(e.core->m_mutex);
    e.core->m_cond.notify_all();
  }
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
  return m_iWaiters;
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
        vc->m_dwNow += dwMilliseconds;
        for (auto& e : vc->m_registered) {
          std::lock_guard c(e.core->m_mutex);
          e.core->m_cond.notify_all();
        }
        return;
      }
    }
    WaitCore sleeper;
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
  std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tm);
  return buf;
}

}  // namespace plat
