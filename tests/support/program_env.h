// What a test hands a program of the build it starts: where the build is and the environment.
#pragma once

#include <string>
#include <vector>

// The build folder (QOX_BUILD_DIR, else the working folder).
std::string BuildDir();
// The inherited environment with the changes: "NAME=value" replaces a setting of that name, a bare
// "NAME" removes it.
std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& changes);
