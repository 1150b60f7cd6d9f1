// The platform's test interface for hosts and tests: the process's virtual clock, owned here so
// that every module's test controls move the same one. The other controls are the platform's own
// calls (MemFailNextAllocs, Thread::FailNextStarts, the services' setters, MemLiveBlocks).
#pragma once

#include <cstdint>
#include <ctime>

namespace plat::testctl {

// Puts a virtual clock in place (on) starting at the tick given, or the real one back.
void UseVirtualClock(bool bOn, uint32_t dwStartTick);
// These act on the clock UseVirtualClock put in place, and do nothing without one.
void AdvanceClock(uint32_t dwMilliseconds);
void SetAutoAdvance(bool bOn);
int ClockWaiters();
// The local date and time the virtual clock gives (its broken-down form).
void SetLocalTime(const std::tm* pTime);

}  // namespace plat::testctl
