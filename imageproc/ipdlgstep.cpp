// The configuration run's dialog step of the module: the chain editors over "QOXIPDIALOG".
#include "imageproc/ipdlg2.h"
#include "imageproc/ipmgr.h"
#include "platform/resources.h"
#include "resources/dialogs.h"

namespace {

// Opens each editor for the length of one call and returns its DoModal result, so no dialog state
// carries over between runs.
class WindowDialogStepC : public CIPDialogStepC {
 public:
  bool HasTemplate() override {
    // The templates must be installed before the lookup can find one. If it finds none, the
    // standard run raises a parameter error, while the internal run falls back to the chain's own
    // dialog.
    qoxres::InstallDialogTemplates();
    return plat::FindResourceEx(plat::ModuleInstance(), plat::RT_DIALOG, "QOXIPDIALOG", plat::LANG_ENGLISH_US) !=
           nullptr;
  }
  int32_t RunProcessorDialog(SDKDriverBaseC* pDriver, qoxip::IIPProcessor* pProcessor, plat::WindowHandle hParent,
                             int32_t iBarcodeReader, uint32_t dwCategories) override {
    CIPDlg2 dialog(pDriver, pProcessor, hParent, iBarcodeReader, dwCategories);
    return dialog.DoModal();
  }
  int32_t RunChainDialog(SDKDriverBaseC* pDriver, qoxip::IIPChain* pChain, plat::WindowHandle hParent,
                         int32_t iMode) override {
    CIPDialog dialog(pDriver, pChain, hParent, iMode);
    return dialog.DoModal();
  }
};

}  // namespace

CIPDialogStepC& DefaultIPDialogStep() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static WindowDialogStepC step;
  return step;
}
