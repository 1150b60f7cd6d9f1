/*
 * Gathers the test controls into one constant table of function pointers and gives out its address
 * through an exported C function. Many entries point straight at platform or model functions. The
 * bus, reset and preview entries go through pointers that start null and are filled by the two
 * registration functions below; until then they answer null, do nothing or return an error.
 * Entries that take a handle record first turn it into a driver and refuse a record that has none.
 */
#include "core/qoxhooks.h"

#include <atomic>

#include "core/nlvpr.h"
#include "core/sdkdlgscr.h"
#include "core/sdkdrvr.h"
#include "core/sdkexport.h"
#include "core/sdkseam.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/memory.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/testctl.h"
#include "platform/thread.h"
#include "platform/ui/window.h"
#include "tags/sdkchcache.h"

namespace {

// The module's own name: the one control that is per module.
void SetModuleFileName(const char* name) { plat::SetModuleFileNameForTest(name ? name : ""); }

std::atomic<QoxEmulatorBusFn> g_pfnBus{nullptr};
std::atomic<QoxEmulatorResetFn> g_pfnReset{nullptr};

emu::EmuBusC* EmulatorBus() {
  // The pointer is loaded once into a local, so the test and the call use the same function even
  // if another thread registers a different one in between.
  QoxEmulatorBusFn fn = g_pfnBus;
  return fn ? fn() : nullptr;
}

void ResetEmulator() {
  if (QoxEmulatorResetFn fn = g_pfnReset) fn();
}

std::atomic<QoxPreviewRunFn> g_pfnPreview{nullptr};

int32_t RunPreview(void* hRec, const char* lpszClass, const char* lpszWindowText, int32_t lWidth, int32_t lHeight,
                   const char* lpszScript, const char* lpszSnapFolder) {
  QoxPreviewRunFn fn = g_pfnPreview;
  SDKDriverBaseC* d = SDKDriverOfRecord(hRec);
  // A module without a preview and an unknown record give the same code, so the caller cannot tell
  // them apart.
  if (fn == nullptr || d == nullptr) return QOX_ERR_PARAM;
  return fn(d, lpszClass, lpszWindowText, lWidth, lHeight, lpszScript, lpszSnapFolder);
}

int32_t RunDialog(void* hRec, const char* lpszName, uint32_t dwFlags) {
  SDKDriverBaseC* d = SDKDriverOfRecord(hRec);
  if (d == nullptr || lpszName == nullptr || *lpszName == '\0') return QOX_ERR_PARAM;
  return SDKExportGuard([&] { return d->RunDialog(plat::GetDesktopWindow(), lpszName, dwFlags); });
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
    RunPreview,
    SDKRunDialogScript,
    plat::testctl::SetLocalTime,
    RunDialog,
    SDKChoiceCacheC::SetEnabled,
};

}  // namespace

// Passing null takes a hook out again.
void QoxSetEmulatorHooks(QoxEmulatorBusFn pfnBus, QoxEmulatorResetFn pfnReset) {
  g_pfnBus = pfnBus;
  g_pfnReset = pfnReset;
}

void QoxSetPreviewRunner(QoxPreviewRunFn pfnRun) { g_pfnPreview = pfnRun; }

// The table has static storage: the caller must not free it, and the pointer is good only while
// the module stays loaded.
extern "C" __attribute__((visibility("default"))) const QoxTestHooksC* QoxTestHooks() { return &kHooks; }
