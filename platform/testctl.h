// The platform's test interface for hosts and tests: the process's virtual clock, owned here so
// that every module's test controls move the same one. The other controls are the platform's own
// calls (MemFailNextAllocs, Thread::FailNextStarts, the services' setters, MemLiveBlocks).
#pragma once

#include <cstdint>

namespace plat::testctl {

// Puts a virtual clock in place (on) starting at the tick given, or the real one back.
void UseVirtualClock(bool bOn, uint32_t dwStartTick);
// These act on the clock UseVirtualClock put in place, and do nothing without one.
void AdvanceClock(uint32_t dwMilliseconds);
void SetAutoAdvance(bool bOn);
int ClockWaiters();

}  // namespace plat::testctl
