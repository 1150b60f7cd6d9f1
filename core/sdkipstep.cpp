// The start's and the end's steps of the image-processing manager, and the copies of the
// barcode-type selection between the BarType tag and the manager.
#include "core/sdkdrvr.h"
#include "imageproc/ipmgr.h"
#include "tags/sdktags.h"

// Made once the model is known; it lives as long as the driver is started.
void SDKDriverBaseC::CreateIPManager() { m_pIPManager = std::make_unique<CIPManager>(this); }

// Told the capability set's image-processing features.
void SDKDriverBaseC::ConfigureIPManager() {
  if (!m_pIPManager) return;
  bool any = m_lFilterFeatures != 0 || m_lBarcodeFeatures != 0;
  m_pIPManager->SetInternal(m_lImageProcessingPath == 1 && any);
  if (m_lBarcodeFeatures != 0) m_pIPManager->SetBarcodeReaderVersion(m_lBarcodeReaderVersion);
  m_pIPManager->SetOptionByte(m_bBarcodeOption ? 1 : 0);
}

// Deleted when the driver ends, without an unload: every load was matched by its user.
void SDKDriverBaseC::DeleteIPManager() { m_pIPManager.reset(); }

void SDKDriverBaseC::SyncBarTypes() {
  if (m_pBarType != nullptr && m_pIPManager) m_pIPManager->LoadBarTypes(m_pBarType);
}

void SDKDriverBaseC::PullBarTypes() {
  if (m_pBarType != nullptr && m_pIPManager) m_pIPManager->SaveBarTypes(m_pBarType);
}
