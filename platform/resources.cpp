/*
 * Answers string and file name queries for each loaded module separately. An address inside a
 * module is turned into its load address through dladdr, and that address is the key of a
 * mutex-guarded map holding what the module installed. A string is found only after SetStringTable
 * has run for the same module.
 */
#include "resources.h"

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <mutex>

namespace plat {

namespace {

// What each module installed, by its instance.
struct PerModule {
  std::span<const StringRes> strings;
  std::string nameOverride;
};

std::mutex g_lock;
// Callers hold g_lock for as long as they use the map or an entry in it.
std::map<const void*, PerModule>& Modules() {
  static auto* modules = new std::map<const void*, PerModule>;  // outlives every unload
  return *modules;
}

}  // namespace

const void* ModuleInstance(const void* pInModule) {
  Dl_info info{};
  if (pInModule == nullptr || ::dladdr(pInModule, &info) == 0) return nullptr;
  return info.dli_fbase;
}

void SetStringTable(std::span<const StringRes> table, const void* pInModule) {
  const void* inst = ModuleInstance(pInModule);
  std::lock_guard g(g_lock);
  // Just the span is kept, so the table must outlive its use; a second call replaces the first
  // table.
  Modules()[inst].strings = table;
}

const char* FindString(uint32_t id, const void* pInModule) {
  const void* inst = ModuleInstance(pInModule);
  std::lock_guard g(g_lock);
  auto it = Modules().find(inst);
  if (it == Modules().end()) return nullptr;
  for (const StringRes& s : it->second.strings)
    if (s.id == id) return s.text;
  return nullptr;
}

int LoadString(uint32_t id, char* buf, int size, const void* pInModule) {
  const char* s = FindString(id, pInModule);
  if (s == nullptr || buf == nullptr || size <= 0) {
    if (buf && size > 0) buf[0] = '\0';
    return 0;
  }
  size_t n = std::strlen(s);
  // Leaves room for the terminator: "Hello" with size 4 copies "Hel" and answers 3.
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  std::memcpy(buf, s, n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

std::string ModuleFileName(const void* pInModule) {
  Dl_info info{};
  if (pInModule == nullptr || ::dladdr(pInModule, &info) == 0) return {};
  {
    std::lock_guard g(g_lock);
    auto it = Modules().find(info.dli_fbase);
    if (it != Modules().end() && !it->second.nameOverride.empty()) return it->second.nameOverride;
  }
  return info.dli_fname ? info.dli_fname : "";
}

void SetModuleFileNameForTest(const std::string& name, const void* pInModule) {
  const void* inst = ModuleInstance(pInModule);
  std::lock_guard g(g_lock);
  Modules()[inst].nameOverride = name;
}

}  // namespace plat
