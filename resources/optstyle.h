// Styles the option dialogs' rows share: tab stops on the tag-bound controls and buttons, a group
// mark on the first row of each radio group and on the row after it (so the arrow keys stay in
// the group), plain statics and group boxes.
#pragma once

#include "platform/ui/ui.h"

namespace qoxres::opt {

inline constexpr uint32_t kFrame = plat::WS_POPUP | plat::WS_CAPTION | plat::DS_MODALFRAME;
inline constexpr uint32_t kShown = plat::WS_VISIBLE;
inline constexpr uint32_t kTab = plat::WS_VISIBLE | plat::WS_TABSTOP;
inline constexpr uint32_t kFirst = kTab | plat::WS_GROUP;
inline constexpr uint32_t kText = plat::SS_LEFT | plat::WS_VISIBLE;
inline constexpr uint32_t kBox = plat::BS_GROUPBOX | plat::WS_VISIBLE;
inline constexpr uint32_t kDefButton = plat::BS_DEFPUSHBUTTON | kFirst;
inline constexpr uint32_t kButton = plat::BS_PUSHBUTTON | kTab;

inline constexpr const char* kFont = "MS Sans Serif";

}  // namespace qoxres::opt
