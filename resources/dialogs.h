// The module's dialog templates: which dialogs the module holds, by name and language.
#pragma once

#include <span>

#include "platform/resources.h"

std::span<const plat::DialogRes> ModuleDialogs();
