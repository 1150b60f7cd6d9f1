// Runs a program of the build and takes what it prints.
#pragma once

#include <string>
#include <vector>

#include "tests/support/program_env.h"

namespace uitest {

struct Ran {
  int exitCode = -1;
  std::string out;
};
// The program at path with its arguments and extra environment ("NAME=value"; a bare "NAME"
// removes one).
Ran RunProgram(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// A file of the test's own in the temporary folder.
std::string WriteTemp(const std::string& name, const std::string& text);

}  // namespace uitest
