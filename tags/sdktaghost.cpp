#include "tags/sdktaghost.h"

#include "core/qoxabi.h"
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "platform/qoxdefs.h"
#include "platform/resources.h"
#include "platform/ui/resource.h"
#include "tags/sdktagkit.h"

SDKChoicePtrC SDKTagScanAheadC::GetChoice() { return SDKListLong({0, 1}, 0); }

void SDKTagScanAheadC::SetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Setting TAG_SCANAHEAD to %d", static_cast<int>(lValue));
  if (lValue == 0) GetDriver()->SetScanStop();
}

SDKChoicePtrC SDKTagScanAheadMaxPagesC::GetChoice() { return SDKRangeLong(0, GetDriver()->m_lMaxPages, 1, 0); }

int32_t SDKTagScanAheadPagesC::GetLong(int) { return GetDriver()->ScanQueue().GetPagesAhead(); }

SDKChoicePtrC SDKTagNopageTimeoutC::GetChoice() { return SDKRangeLong(100, 32000, 1, 250); }

int32_t SDKTagAddressC::GetLong(int) { return static_cast<int32_t>(static_cast<uintptr_t>(m_lAddress)); }

void SDKTagAddressC::SetValueTextAt(int, const char*, int32_t) { SDKRaise(QOX_ERR_PARAM); }

void SDKTagYieldProcC::SetAddress(QoxParam lAddress) {
  SDKTagAddressC::SetAddress(lAddress);
  GetDriver()->lpfnYield = reinterpret_cast<SDKYieldProc>(lAddress);
}

SDKChoicePtrC SDKTagBufsizeC::GetChoice() { return SDKListLong({8192}, 8192); }

SDKChoicePtrC SDKTagSoftwareFeaturesC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  int32_t features = 3;
  if (!d->m_bAllSoftwareFeatures) {
    features = 0;
    if (d->m_bDataRotation && d->m_lOrientationMode == 1) features |= 1;
    if (d->m_lFilterFeatures & 1) features |= 2;
  }
  return SDKOneLong(features);
}

void SDKTagDialogPresentC::Initialize() {
  SDKTagLongC::Initialize();
  const void* found = plat::FindResourceEx(plat::ModuleInstance(), plat::RT_DIALOG, m_lpszTemplate, plat::LANG_ENGLISH_US);
  m_bDialogPresent = found != nullptr ? 1 : 0;
}

SDKChoicePtrC SDKTagDialogPresentC::GetChoice() { return SDKOneLong(m_bDialogPresent); }
