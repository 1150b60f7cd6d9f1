// The headless dialog objects: the settings dialog of a step, the internal dialog that keeps
// its help file, and the dialogs the chain and the internal barcode reader show. No window
// opens; a script that a test or a window layer installs plays the user.
#pragma once

#include <cstdint>
#include <string>

#include "qoxip/ipcomp.h"

namespace qoxip {

enum class IPDialogKind { Chain, InternalBarcodeReader, StepSettings };

// The user of a dialog: it may change the object it is shown (a chain, a reader, a step) and
// answers 0 for OK or -4526 for Cancel.
using IPDialogScriptProc = int32_t (*)(IPDialogKind kind, IUnknownC* pObject, uintptr_t hParent, void* pContext);

// Installs the script (null: every dialog is cancelled, as no one is there to press OK).
void SetDialogScript(IPDialogScriptProc pfn, void* pContext);

// Runs the dialog of an object: S_OK after OK, S_FALSE after Cancel.
HResult RunScriptedDialog(IPDialogKind kind, IUnknownC* pObject, uintptr_t hParent);

// The help file the internal dialog was last given (empty: none).
std::string InternalDialogHelpFile();

IUnknownC* CreateSettingsDialog();
IUnknownC* CreateInternalDialog();

}  // namespace qoxip
