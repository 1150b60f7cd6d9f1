// The styles the settings templates give their rows: kit controls that take input stop the Tab
// key, kit views (value texts, icons) do not; WS_GROUP opens a radio group and the row after it
// ends one, so that the dialog manager's arrows stay within the group.
#pragma once

#include "platform/ui/ui.h"

namespace qoxres {

inline constexpr uint32_t kKitInput = plat::WS_VISIBLE | plat::WS_TABSTOP;
inline constexpr uint32_t kKitView = plat::WS_VISIBLE;
inline constexpr uint32_t kLabel = plat::WS_VISIBLE | plat::SS_LEFT;
inline constexpr uint32_t kGroupBox = plat::WS_VISIBLE | plat::BS_GROUPBOX;
inline constexpr uint32_t kButton = plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_PUSHBUTTON;
inline constexpr uint32_t kDefaultButton = plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_DEFPUSHBUTTON;
inline constexpr uint32_t kEtchedLine = plat::WS_VISIBLE | plat::SS_ETCHEDHORZ;
inline constexpr uint32_t kGroup = plat::WS_GROUP;

}  // namespace qoxres
