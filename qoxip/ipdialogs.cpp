/*
 * Provides objects for two jobs: opening a step's settings window, and keeping one help file name
 * for the whole process. The name sits in a global under a lock, so it outlives the object that
 * set it.
 */
#include "qoxip/ipdialogs.h"

#include <mutex>

#include "qoxip/ipsetform.h"

namespace qoxip {

using plat::E_INVALIDARG;
using plat::E_POINTER;
using plat::S_OK;

namespace {

std::mutex g_lock;
std::string g_helpFile;

class SettingsDialogC : public plat::ComObjectC<IIPSettingsDialog> {
 public:
  HResult ShowSettings(IIPElement* pElement, int32_t* plResult) override {
    if (pElement == nullptr || plResult == nullptr) return E_POINTER;
    IPStepC* step = StepOf(pElement);
    if (step == nullptr) return E_INVALIDARG;
    *plResult = ShowStepSettingsWindow(*step, nullptr) ? 1 : 0;
    // Cancel counts as success too; only *plResult tells it from OK.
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

// Returns a copy made under the lock, so a later SetHelpFile cannot change the text a caller
// holds.
std::string InternalDialogHelpFile() {
  std::lock_guard g(g_lock);
  return g_helpFile;
}

IUnknownC* CreateSettingsDialog() { return static_cast<IIPSettingsDialog*>(new (std::nothrow) SettingsDialogC()); }
IUnknownC* CreateInternalDialog() { return static_cast<IIPInternalDialog*>(new (std::nothrow) InternalDialogC()); }

}  // namespace qoxip
