// The module's dialog templates.
#pragma once

#include <span>

#include "platform/ui/resource.h"

namespace qoxres {

// Installs the module's templates with the window layer (again: no change).
void InstallDialogTemplates();

// Every template the module holds.
std::span<const plat::DialogTemplate> DialogTemplates();

}  // namespace qoxres
