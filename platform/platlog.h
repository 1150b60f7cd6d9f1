// Where the platform writes what it reports: boxes answered with no user there, calls it refused.
// Each module points it at its own log; the lines go to the module that set its sink last and is
// still loaded, else to standard error.
#pragma once

#include <functional>
#include <string>

#include "thismod.h"

namespace plat {

using LogSink = std::function<void(const std::string&)>;

// Sets the calling module's sink; an empty sink takes the module's away (done when it unloads).
void SetPlatformLog(LogSink sink, const void* pInModule = ThisModule());
void PlatformLog(const std::string& line);

}  // namespace plat
