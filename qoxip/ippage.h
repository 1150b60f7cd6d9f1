// The property page that shows a step's settings in the property frame (class CLSID_SettingsPage).
#pragma once

#include "qoxip/ipcomp.h"

namespace qoxip {

IUnknownC* CreateSettingsPage();

}  // namespace qoxip
