#include "core/qoxhooks.h"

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

// Every other control acts on the process's one platform, whichever module it is reached through.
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
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const QoxTestHooksC* QoxTestHooks() { return &kHooks; }
