// The factory of the k773x module.
#include <new>

#include "aspi/aspiemu.h"
#include "core/nlvpr.h"
#include "core/qoxhooks.h"
#include "core/sdkerror.h"
#include "model/k773xdrv.h"
#include "preview/preview.h"
#include "resources/dialogs.h"

SDKDriverBaseC* CreateDriverObject() {
  auto* p = new (std::nothrow) K773xDriverC;
  if (p == nullptr) throw SDKOutOfMemoryC(sizeof(K773xDriverC));
  return p;
}

namespace {

// The test hooks reach the module's emulated bus.
[[maybe_unused]] const bool kEmulatorHooks = (QoxSetEmulatorHooks(AspiEmulatedBus, AspiResetEmulatedBus), true);
// ... and open preview frames.
[[maybe_unused]] const bool kPreviewHooks = (QoxSetPreviewRunner(SDKRunPreviewFrame), true);
// The dialog templates are there from the load on (the reminder asks for its own at the start).
[[maybe_unused]] const bool kTemplates = (qoxres::InstallDialogTemplates(), true);

}  // namespace
