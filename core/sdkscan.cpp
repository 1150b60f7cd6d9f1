// The host side of a scan and the scan thread's operations. Not built yet: what needs the scan
// queues answers the software error until the scan engine replaces this file; with no scan
// running, ending and clearing have nothing to do.
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"

void SDKDriverBaseC::StartPage(bool) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::PageLoaded(QoxParam) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::Forward(QoxParam) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::PutData(void*, uint16_t, uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::ScanAheadClear() { SDKRaise(QOX_ERR_SOFTWARE); }

void SDKDriverBaseC::ScanAheadClearInternal() {
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Called ScanAheadClearInternal");
  if (ScanState != ScanIdle) SDKRaise(QOX_ERR_SOFTWARE);
}

void SDKDriverBaseC::EndStackDrain() {
  if (ScanState != ScanIdle) SDKRaise(QOX_ERR_SOFTWARE);
}

void SDKDriverBaseC::SetScanCancel() { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::SetScanStop() { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::ScanPages(int32_t, uint32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::HandleBatchSep() { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::JobSepMode() { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::SimulateNoPage() { SDKRaise(QOX_ERR_SOFTWARE); }
