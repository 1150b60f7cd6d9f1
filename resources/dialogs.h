// The module's dialog templates.
#pragma once

namespace qoxres {

// Installs the module's templates with the window layer (again: no change).
void InstallDialogTemplates();

}  // namespace qoxres
