// The fixed table of our component classes: every class the creation call knows, and the
// steps a parameter text may name (by their component names only).
#pragma once

#include <string_view>

#include "qoxip/ipcomp.h"

namespace qoxip {

// A new step of the component name given (one counted reference to its element interface), or
// null when no step of ours has that name.
IIPElement* CreateStepByName(std::string_view name);

}  // namespace qoxip
