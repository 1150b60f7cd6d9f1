#include "core/nlvpr.h"

#include "core/sdkprint.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "resources/strings.h"

namespace {

// Load and unload of the module.
__attribute__((constructor)) void ModuleLoad() {
  plat::SetStringTable(ModuleStrings());
  plat::SetPromptLog([](const std::string& line) { SDKDebugPrintGeneral("%s", line.c_str()); });
}

__attribute__((destructor)) void ModuleUnload() { SDKDebugLog().Close(); }

}  // namespace

extern "C" __attribute__((visibility("default"))) QoxResult QOXAPI QoxMain(void*, uint16_t, QoxParam, QoxParam) {
  return 0;
}
