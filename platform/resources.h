// The module's compiled-in string table, its dialog templates and its own file name.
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

// One dialog template of the module: its name and language.
struct DialogRes {
  const char* name;
  uint16_t language;
};

// Installs the module's dialog templates (done once when the module loads).
void SetDialogTable(std::span<const DialogRes> table);
// Whether the module holds the named dialog template in that language (names match without
// regard to case, as resource names do).
bool HasDialogTemplate(const char* lpszName, uint16_t wLanguage);

// The full file name of the module (the shared object or program this code is linked into).
// Empty when the system cannot tell.
std::string ModuleFileName();
// Test seam: the name ModuleFileName answers instead (empty restores the real one).
void SetModuleFileNameForTest(const std::string& name);

}  // namespace plat
