#include "core/qoxhooks.h"

#include <atomic>

#include "core/sdkseam.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/memory.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/testctl.h"
#include "platform/thread.h"

namespace {

// The module's own name: the one control that is per module.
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

// Every other control acts on the process's one platform, whichever module it is reached through;
// the model's rows, code and options and the emulated bus are the module's own.
constexpr QoxTestHooksC kHooks = {
    sizeof(QoxTestHooksC),
    plat::testctl::UseVirtualClock,
    plat::testctl::AdvanceClock,
    plat::testctl::SetAutoAdvance,
    plat::testctl::ClockWaiters,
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
