/*
 * Finds the build folder and makes the environment list for a child program: inherited settings
 * not named in the changes, then the changes that carry a value.
 */
#include "tests/support/program_env.h"

#include <cstdlib>

extern char** environ;

std::string BuildDir() {
  const char* d = std::getenv("QOX_BUILD_DIR");
  return d && *d ? d : ".";
}

std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& changes) {
  // Without a '=' the whole text is the name, so a bare NAME matches NAME=value.
  auto name = [](const std::string& e) { return e.substr(0, e.find('=')); };
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    bool changed = false;
    for (const std::string& c : changes) changed |= name(c) == name(s);
    if (!changed) out.push_back(s);
  }
  for (const std::string& c : changes)
    if (c.find('=') != std::string::npos) out.push_back(c);
  return out;
}
