// Runs a program of the build and takes what it prints.
#pragma once

#include <string>
#include <vector>

namespace uitest {

struct Ran {
  int exitCode = -1;
  std::string out;
};
// The program at path with its arguments and extra environment ("NAME=value").
Ran RunProgram(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// The build folder (QOX_BUILD_DIR) and a file of the test's own in the temporary folder.
std::string BuildDir();
std::string WriteTemp(const std::string& name, const std::string& text);

}  // namespace uitest
