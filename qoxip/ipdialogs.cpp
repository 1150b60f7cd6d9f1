#include "qoxip/ipdialogs.h"

#include <mutex>

namespace qoxip {

using plat::E_POINTER;
using plat::S_OK;

namespace {

constexpr int32_t kCancelled = -4526;

std::mutex g_lock;
IPDialogScriptProc g_pfnScript = nullptr;
void* g_pContext = nullptr;
std::string g_helpFile;

class SettingsDialogC : public plat::ComObjectC<IIPSettingsDialog> {
 public:
  HResult ShowSettings(IIPElement* pElement, int32_t* plResult) override {
    if (pElement == nullptr || plResult == nullptr) return E_POINTER;
    HResult r = RunScriptedDialog(IPDialogKind::StepSettings, pElement, 0);
    *plResult = r == S_OK ? 0 : kCancelled;
    return S_OK;
  }
};

class InternalDialogC : public plat::ComObjectC<IIPInternalDialog> {
 public:
  HResult SetHelpFile(const std::string& name) override {
    std::lock_guard g(g_lock);
    g_helpFile = name;
    return S_OK;
  }
};

}  // namespace

void SetDialogScript(IPDialogScriptProc pfn, void* pContext) {
  std::lock_guard g(g_lock);
  g_pfnScript = pfn;
  g_pContext = pContext;
}

HResult RunScriptedDialog(IPDialogKind kind, IUnknownC* pObject, uintptr_t hParent) {
  IPDialogScriptProc pfn;
  void* ctx;
  {
    std::lock_guard g(g_lock);
    pfn = g_pfnScript;
    ctx = g_pContext;
  }
  if (pfn == nullptr) return plat::S_FALSE;
  return pfn(kind, pObject, hParent, ctx) == 0 ? S_OK : plat::S_FALSE;
}

std::string InternalDialogHelpFile() {
  std::lock_guard g(g_lock);
  return g_helpFile;
}

IUnknownC* CreateSettingsDialog() { return static_cast<IIPSettingsDialog*>(new (std::nothrow) SettingsDialogC()); }
IUnknownC* CreateInternalDialog() { return static_cast<IIPInternalDialog*>(new (std::nothrow) InternalDialogC()); }

}  // namespace qoxip
