#include "resources.h"

#include <dlfcn.h>

#include <strings.h>

#include <cstring>
#include <mutex>

namespace plat {

namespace {
std::span<const StringRes> g_strings;
std::span<const DialogRes> g_dialogs;
std::mutex g_nameLock;
std::string g_nameOverride;
}  // namespace

void SetStringTable(std::span<const StringRes> table) { g_strings = table; }

const char* FindString(uint32_t id) {
  for (const StringRes& s : g_strings)
    if (s.id == id) return s.text;
  return nullptr;
}

int LoadString(uint32_t id, char* buf, int size) {
  const char* s = FindString(id);
  if (s == nullptr || buf == nullptr || size <= 0) {
    if (buf && size > 0) buf[0] = '\0';
    return 0;
  }
  size_t n = std::strlen(s);
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  std::memcpy(buf, s, n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

void SetDialogTable(std::span<const DialogRes> table) { g_dialogs = table; }

bool HasDialogTemplate(const char* lpszName, uint16_t wLanguage) {
  if (lpszName == nullptr) return false;
  for (const DialogRes& d : g_dialogs)
    if (d.language == wLanguage && ::strcasecmp(d.name, lpszName) == 0) return true;
  return false;
}

std::string ModuleFileName() {
  {
    std::lock_guard g(g_nameLock);
    if (!g_nameOverride.empty()) return g_nameOverride;
  }
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

void SetModuleFileNameForTest(const std::string& name) {
  std::lock_guard g(g_nameLock);
  g_nameOverride = name;
}

}  // namespace plat
