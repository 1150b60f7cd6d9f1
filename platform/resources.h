// The module's compiled-in string table, its own file name and its instance. Each module of the
// process has its own: the platform answers for the module that asks (see thismod.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "thismod.h"

namespace plat {

struct StringRes {
  uint32_t id;
  const char* text;
};

// Installs the module's string table (done once when the module loads).
void SetStringTable(std::span<const StringRes> table, const void* pInModule = ThisModule());
// The text of a string resource of the module, or null when there is none.
const char* FindString(uint32_t id, const void* pInModule = ThisModule());
// Copies a string resource into buf, cut to size - 1 characters; answers the length, 0 when missing.
int LoadString(uint32_t id, char* buf, int size, const void* pInModule = ThisModule());

// The full file name of the module (the shared object or program the calling code is linked
// into). Empty when the system cannot tell.
std::string ModuleFileName(const void* pInModule = ThisModule());
// Test seam: the name ModuleFileName answers for the module instead (empty restores the real one).
void SetModuleFileNameForTest(const std::string& name, const void* pInModule = ThisModule());
// The module's instance: the address it is loaded at; null when the system cannot tell.
const void* ModuleInstance(const void* pInModule = ThisModule());

}  // namespace plat
