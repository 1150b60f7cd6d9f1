/*
 * Keeps one optional virtual clock for the process behind a mutex, and forwards each control to it
 * when there is one.
 */
#include "testctl.h"

#include <memory>
#include <mutex>

#include "clock.h"

namespace plat::testctl {

namespace {
std::mutex g_clockLock;
std::unique_ptr<VirtualClock> g_clock;
}  // namespace

void UseVirtualClock(bool bOn, uint32_t dwStartTick) {
  std::lock_guard g(g_clockLock);
  // The old clock goes first: assignment alone would construct the new one while the old still
  // existed.
  g_clock.reset();
  if (bOn) g_clock = std::make_unique<VirtualClock>(dwStartTick);
}

void AdvanceClock(uint32_t dwMilliseconds) {
  std::lock_guard g(g_clockLock);
  if (g_clock) g_clock->Advance(dwMilliseconds);
}

void SetAutoAdvance(bool bOn) {
  std::lock_guard g(g_clockLock);
  if (g_clock) g_clock->SetAutoAdvance(bOn);
}

int ClockWaiters() {
  std::lock_guard g(g_clockLock);
  return g_clock ? g_clock->Waiters() : 0;
}

void SetLocalTime(const std::tm* pTime) {
  std::lock_guard g(g_clockLock);
  if (g_clock && pTime != nullptr) g_clock->SetLocalTime(*pTime);
}

}  // namespace plat::testctl
