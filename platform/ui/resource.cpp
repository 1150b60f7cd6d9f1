// Each module's dialog templates and bitmaps, by instance.
#include "resource.h"

#include <map>
#include <mutex>
#include <strings.h>

#include "platform/resources.h"

namespace plat {

namespace {

// The spans only refer to the module's arrays, so an entry stays valid just as long as those
// arrays do.
struct ModuleResources {
  std::span<const DialogTemplate> dialogs;
  std::span<const BitmapResource> bitmaps;
};

// Guards the table against modules registering while another thread looks something up. Pointers
// handed out lead into a module's own arrays, not into the table, so they may be used after the
// lock is released.
std::mutex g_lock;
std::map<InstanceHandle, ModuleResources>& Table() {
  static auto* t = new std::map<InstanceHandle, ModuleResources>;  // outlives every unload
  return *t;
}

// An exact language match wins wherever it stands in the list. Asked for 1033, a neutral row is
// only remembered while the search goes on, and rows in other languages are passed over.
template <class T>
const T* Pick(std::span<const T> list, const char* name, uint16_t lang) {
  const T* any = nullptr;
  for (const T& r : list) {
    if (strcasecmp(r.lpszName, name) != 0) continue;
    if (lang == LANG_NEUTRAL || r.wLanguage == lang) return &r;
    if (!any && r.wLanguage == LANG_NEUTRAL) any = &r;
  }
  return any;
}

}  // namespace

void SetDialogResources(std::span<const DialogTemplate> dialogs, const void* pInModule) {
  std::lock_guard g(g_lock);
  // Indexing creates the module's entry on first use with the other list empty; a second call
  // replaces the earlier list.
  Table()[ModuleInstance(pInModule)].dialogs = dialogs;
}

void SetBitmapResources(std::span<const BitmapResource> bitmaps, const void* pInModule) {
  std::lock_guard g(g_lock);
  Table()[ModuleInstance(pInModule)].bitmaps = bitmaps;
}

const void* FindResourceEx(InstanceHandle hModule, uint32_t type, const char* lpszName, uint16_t wLanguage) {
  if (lpszName == nullptr) return nullptr;
  std::lock_guard g(g_lock);
  auto it = Table().find(hModule);
  if (it == Table().end()) return nullptr;
  if (type == RT_DIALOG) return Pick(it->second.dialogs, lpszName, wLanguage);
  if (type == RT_BITMAP) return Pick(it->second.bitmaps, lpszName, wLanguage);
  return nullptr;
}

}  // namespace plat
