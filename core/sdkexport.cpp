/*
 * Turns a name from the export table into an address inside this very module. The spelling is
 * matched against kSDKExports, a trailing "@8" is cut off, and dlsym looks up what remains. Dialog
 * callbacks take the same path once their suffix is appended.
 */
#include "core/sdkexport.h"

#include <dlfcn.h>

namespace {

constexpr std::string_view kDecoration = "@8";

// An export of this module (not of another loaded one), or null.
void* OwnSymbol(const char* lpszSymbol) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnSymbol), &info) == 0 || info.dli_fname == nullptr) return nullptr;
  // RTLD_NOLOAD yields a handle only for a module that is already loaded, so no second copy comes
  // in; the dlclose below gives back just this reference.
  void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (self == nullptr) return nullptr;
  void* p = dlsym(self, lpszSymbol);
  dlclose(self);
  return p;
}

}  // namespace

std::string SDKExportSymbol(const SDKExportC& row) {
  std::string_view name = row.lpszName;
  if (name.size() > kDecoration.size() && name.substr(name.size() - kDecoration.size()) == kDecoration)
    name.remove_suffix(kDecoration.size());
  return std::string(name);
}

void* SDKFindExport(std::string_view name) {
  for (const SDKExportC& row : kSDKExports)
    if (name == row.lpszName) return OwnSymbol(SDKExportSymbol(row).c_str());
  return nullptr;
}

void* SDKFindNamedExport(std::string_view name) {
  if (name.empty()) return nullptr;
  if (void* p = SDKFindExport(name)) return p;
  // "AREADIALOG_exit" is no row itself, so "_AREADIALOG_exit@8" is tried, which is exported as
  // "_AREADIALOG_exit".
  std::string decorated = "_";
  decorated.append(name).append(kDecoration);
  return SDKFindExport(decorated);
}

SDKExportProc SDKFindDialogCallback(const char* lpszDialog, const char* lpszSuffix) {
  if (lpszDialog == nullptr || lpszDialog[0] == '\0') return nullptr;
  std::string name = std::string(lpszDialog) + lpszSuffix;
  return reinterpret_cast<SDKExportProc>(SDKFindNamedExport(name));
}

int32_t SDKCallbackResult(int32_t lResult) {
  if (lResult < 0 && lResult != QOX_ERR_CANCEL) SDKRaise(lResult);
  return lResult;
}
