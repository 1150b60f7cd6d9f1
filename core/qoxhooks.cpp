#include "core/qoxhooks.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "core/sdkseam.h"
#include "platform/clock.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/memory.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/thread.h"

namespace {

std::mutex g_clockLock;
std::unique_ptr<plat::VirtualClock> g_clock;

void UseVirtualClock(bool bOn, uint32_t dwStartTick) {
  std::lock_guard g(g_clockLock);
  g_clock.reset();
  if (bOn) g_clock = std::make_unique<plat::VirtualClock>(dwStartTick);
}

void AdvanceClock(uint32_t ms) {
  std::lock_guard g(g_clockLock);
  if (g_clock) g_clock->Advance(ms);
}

void SetAutoAdvance(bool b) {
  std::lock_guard g(g_clockLock);
  if (g_clock) g_clock->SetAutoAdvance(b);
}

int ClockWaiters() {
  std::lock_guard g(g_clockLock);
  return g_clock ? g_clock->Waiters() : 0;
}

void SetModuleFileName(const char* name) { plat::SetModuleFileNameForTest(name ? name : ""); }

std::atomic<QoxEmulatorBusFn> g_pfnBus{nullptr};
std::atomic<QoxEmulatorResetFn> g_pfnReset{nullptr};

emu::EmuBusC* EmulatorBus() {
  QoxEmulatorBusFn fn = g_pfnBus;
  return fn ? fn() : nullptr;
}

void ResetEmulator() {
  if (QoxEmulatorResetFn fn = g_pfnReset) fn();
}

constexpr QoxTestHooksC kHooks = {
    sizeof(QoxTestHooksC),
    UseVirtualClock,
    AdvanceClock,
    SetAutoAdvance,
    ClockWaiters,
    plat::MemFailNextAllocs,
    plat::Thread::FailNextStarts,
    plat::SetPromptService,
    plat::SetDefaultServices,
    plat::SetLocalisationService,
    SetModuleFileName,
    plat::MemLiveBlocks,
    SDKSetModelProperty,
    SDKResetModelProperties,
    SDKForceModelCode,
    SDKForceOptions,
    EmulatorBus,
    ResetEmulator,
};

}  // namespace

void QoxSetEmulatorHooks(QoxEmulatorBusFn pfnBus, QoxEmulatorResetFn pfnReset) {
  g_pfnBus = pfnBus;
  g_pfnReset = pfnReset;
}

extern "C" __attribute__((visibility("default"))) const QoxTestHooksC* QoxTestHooks() { return &kHooks; }
