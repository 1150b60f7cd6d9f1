// The module's string table: model names, device error texts and dialog texts.
#pragma once

#include <span>

#include "platform/resources.h"

std::span<const plat::StringRes> ModuleStrings();
