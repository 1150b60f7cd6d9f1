// The dialog test module's templates of the kit's tag-bound controls.
#pragma once

#include <vector>

#include "platform/ui/resource.h"

namespace dlgdrv {

std::vector<plat::DialogTemplate> ControlTemplates();

}  // namespace dlgdrv
