// Styles the two dialogs with the preview share: their frame, and the rows' kinds.
#pragma once

#include "platform/ui/ui.h"

namespace qoxres::prevdlg {

// A popup with a caption and a sizing border: the preview fits the dialog around the page.
inline constexpr uint32_t kFrame = plat::WS_POPUP | plat::WS_CAPTION | plat::WS_THICKFRAME;

inline constexpr uint32_t kShown = plat::WS_VISIBLE;
inline constexpr uint32_t kTab = plat::WS_VISIBLE | plat::WS_TABSTOP;
// The first row of a radio group, and the row after its last one: the arrows stay in the group.
inline constexpr uint32_t kGroupTab = kTab | plat::WS_GROUP;
inline constexpr uint32_t kGroupShown = kShown | plat::WS_GROUP;

inline constexpr uint32_t kLabel = plat::SS_LEFT | kShown;
inline constexpr uint32_t kGroupBox = plat::BS_GROUPBOX | kShown;
inline constexpr uint32_t kOk = plat::BS_DEFPUSHBUTTON | kGroupTab;
inline constexpr uint32_t kCancel = plat::BS_PUSHBUTTON | kTab;

}  // namespace qoxres::prevdlg
