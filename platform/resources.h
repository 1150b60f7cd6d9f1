// The module's compiled-in string table and its own file name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace plat {

struct StringRes {
  uint32_t id;
  const char* text;
};

// Installs the module's string table (done once when the module loads).
void SetStringTable(std::span<const StringRes> table);
// The text of a string resource, or null when there is none.
const char* FindString(uint32_t id);
// Copies a string resource into buf, cut to size - 1 characters; answers the length, 0 when missing.
int LoadString(uint32_t id, char* buf, int size);

// The full file name of the module (the shared object or program this code is linked into).
// Empty when the system cannot tell.
std::string ModuleFileName();
// Test seam: the name ModuleFileName answers instead (empty restores the real one).
void SetModuleFileNameForTest(const std::string& name);

}  // namespace plat
