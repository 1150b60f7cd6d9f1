/*
 * Lets threads block on a flag or a count, both guarded by the mutex in m_core. Setters change the
 * state under that lock and then notify. Waits give m_core a predicate that tests the state and
 * consumes it in one step, so a successful wait has already taken its signal or unit.
 */
#include "sync.h"

namespace plat {

Event::Event(bool bManualReset, bool bInitialState) : m_bManual(bManualReset), m_bState(bInitialState) {}

void Event::Set() {
  std::lock_guard g(m_core.m_mutex);
  m_bState = true;
  if (m_bManual)
    m_core.m_cond.notify_all();
  else
    m_core.m_cond.notify_one();
}

void Event::Reset() {
  std::lock_guard g(m_core.m_mutex);
  m_bState = false;
}

bool Event::IsSet() {
  std::lock_guard g(m_core.m_mutex);
  return m_bState;
}

bool Event::Wait(const Deadline& deadline) {
  return m_core.WaitUntil(deadline, [this] {
    if (!m_bState) return false;
    if (!m_bManual) m_bState = false;  // an auto-reset event releases one waiter
    return true;
  });
}

bool Event::WaitOrAbort(const Deadline& deadline, const std::atomic<bool>& abort) {
  bool signalled = false;
  // The signal is tested before the abort flag, so an event already set is reported, and consumed
  // if auto-reset, even when abort is true.
  m_core.WaitUntil(deadline, [&] {
    if (m_bState) {
      signalled = true;
      if (!m_bManual) m_bState = false;
      return true;
    }
    return abort.load();
  });
  return signalled;
}

Semaphore::Semaphore(int32_t lInitial, int32_t lMaximum) : m_lCount(lInitial), m_lMax(lMaximum) {}

bool Semaphore::Release(int32_t lCount, int32_t* plPrevious) {
  std::lock_guard g(m_core.m_mutex);
  // Comparing with the room left avoids overflowing the sum: at count 3 of 5, releasing 3 exceeds
  // the 2 left and fails.
  if (lCount <= 0 || lCount > m_lMax - m_lCount) return false;
  if (plPrevious) *plPrevious = m_lCount;
  m_lCount += lCount;
  m_core.m_cond.notify_all();
  return true;
}

bool Semaphore::Wait(const Deadline& deadline) {
  return m_core.WaitUntil(deadline, [this] {
    if (m_lCount == 0) return false;
    --m_lCount;
    return true;
  });
}

bool Semaphore::WaitOrAbort(const Deadline& deadline, const std::atomic<bool>& abort) {
  bool taken = false;
  m_core.WaitUntil(deadline, [&] {
    if (m_lCount > 0) {
      --m_lCount;
      taken = true;
      return true;
    }
    return abort.load();
  });
  return taken;
}

int32_t Semaphore::Count() {
  std::lock_guard g(m_core.m_mutex);
  return m_lCount;
}

}  // namespace plat
