// The module's string table (its model names among them), installed for the in-process tests as
// the module installs it when it loads.
#include "platform/resources.h"
#include "resources/strings.h"

namespace {

[[maybe_unused]] const bool kInstalled = (plat::SetStringTable(ModuleStrings()), true);

}  // namespace
