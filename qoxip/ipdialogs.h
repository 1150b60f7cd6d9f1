// The dialog objects: the settings dialog that shows a step's settings window, and the internal
// dialog that keeps its help file; and the chain's own window, which lists its steps.
#pragma once

#include <cstdint>
#include <string>

#include "qoxip/ipcomp.h"

namespace qoxip {

// The help file the internal dialog was last given (empty: none).
std::string InternalDialogHelpFile();

// The chain's window over its owner: its steps in order, Properties for the selected one's
// settings; OK keeps the changes (S_OK), Cancel leaves the chain as it was (S_FALSE).
HResult ShowChainWindow(IIPChain* pChain, uintptr_t hParent);

IUnknownC* CreateSettingsDialog();
IUnknownC* CreateInternalDialog();

}  // namespace qoxip
