// The chain editors: CIPDlg2 over a processor of the standard mode (the built-in step table,
// offered by category), CIPDialog over the internal chain (the image-processing category, minus
// what the mode leaves out). Both run the template "QOXIPDIALOG".
#pragma once

#include "imageproc/iplist.h"
#include "platform/comole.h"
#include "qoxip/ipcomp.h"

class CIPDlg2 : public CIPListCoreC {
 public:
  // Categories: 0x1 the filters (and the geometry steps), 0x2 the geometry steps, 0x4 detection.
  CIPDlg2(SDKDriverBaseC* pDriver, qoxip::IIPProcessor* pChain, plat::WindowHandle hParent, int32_t iBarcodeReader,
          uint32_t dwCategories);
  // 0 after OK, -4526 after Cancel or an error shown in the dialog; a failing write-back raises -4433.
  int32_t DoModal() { return Run("QOXIPDIALOG", m_hParent); }

 protected:
  bool Offered(const CIPStepRowC& row) const override;
  std::vector<plat::ComPtr<plat::IUnknownC>> ReadChain() override;
  void WriteChain(const std::vector<plat::IUnknownC*>& entries) override;
  void ShowProperties(plat::IUnknownC* pElement, const std::string& label) override;

 private:
  plat::ComPtr<qoxip::IIPProcessor> m_pChain;
  plat::WindowHandle m_hParent;
  uint32_t m_dwCategories;
};

class CIPDialog : public CIPListCoreC {
 public:
  // Mode 1 offers no detectors, mode 2 every step of the category.
  CIPDialog(SDKDriverBaseC* pDriver, qoxip::IIPChain* pChain, plat::WindowHandle hParent, int32_t iMode);
  ~CIPDialog() override;
  int32_t DoModal();

 protected:
  bool Offered(const CIPStepRowC& row) const override;
  std::vector<plat::ComPtr<plat::IUnknownC>> ReadChain() override;
  void WriteChain(const std::vector<plat::IUnknownC*>& entries) override;
  // The entry's property pages in the property frame.
  void ShowProperties(plat::IUnknownC* pElement, const std::string& label) override;
  // Every chain element is listed: one of no row under its component's own name.
  std::string DisplayName(plat::IUnknownC* pElement) override;
  // Asked for the one selected entry: its property pages replace those held.
  bool HasSettings(plat::IUnknownC* pElement) override;

 private:
  void FreePages();

  plat::CAUUID m_cauuid;  // the pages of the entry selected last (task memory)
  qoxip::IIPChain* m_pChain;  // the caller keeps it
  plat::WindowHandle m_hParent;
  int32_t m_iMode;
};

// The standard rows in table order; the barcode row's class follows the reader version.
std::vector<CIPStepRowC> IPStandardStepRows(int32_t iBarcodeReader);
// The rows of the image-processing category in its order (the filters and geometry steps, then the
// internal readers), named as the standard rows are.
std::vector<CIPStepRowC> IPCategoryStepRows();
