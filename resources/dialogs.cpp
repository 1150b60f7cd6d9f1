#include "resources/dialogs.h"

// The dialogs come with the dialog layer; until then the module holds none.
std::span<const plat::DialogRes> ModuleDialogs() { return {}; }
