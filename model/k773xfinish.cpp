// The K773x paper probe, page finish and cancel. A cancel is deferred: the side is read to its
// end, and page finish ends the batch with -4526, first discharging the paper under scan-ahead.
#include "core/sdkscan.h"
#include "device/k773xfeed.h"
#include "device/k773xsense.h"
#include "device/k773xunit.h"
#include "model/k773xdrv.h"

namespace {

constexpr int32_t kUnitAttention = -4438;
constexpr int32_t kNoPage = -4401;
constexpr int32_t kBatchSep = -4464;
constexpr uint32_t kAttentionWait = 500;
constexpr uint32_t kEjectSettle = 3000;
constexpr int kLoadAttempts = 3;
constexpr int kDischargeAttempts = 10;

}  // namespace

bool K773xDriverC::IsPageLoaded(uint32_t) {
  if (m_iModelCode == -1) {
    SDKRatC length;
    GetOrientedPageSize(&PageSize, nullptr, &length, false);
    const SDKRatC yres = YResolution.GetRational(0);
    const int64_t pageRows = yres.den == 0 || length.den == 0
                                 ? 0
                                 : static_cast<int64_t>(length.num) * yres.num / (static_cast<int64_t>(length.den) * yres.den);
    // A scan area that reaches the end of the page: the hopper's status answers, no sheet moves.
    if (static_cast<int64_t>(ImageLength.GetLong(0)) + YPosition.GetLong(0) >= pageRows) {
      WaitUnitReady();
      k773x::HardwareStatusCDB cdb;
      k773x::HardwareStatusData data;
      ExecReadCmd(cdb, data);
      return data.HE().Get() == 0;
    }
  }
  k773x::ObjectPositionCDB load;
  for (int attempt = 1;; ++attempt) {
    try {
      Execute(load);
      return true;
    } catch (const SDKErrorC& e) {
      if (e.Error() == kNoPage) return false;
      if (e.Error() == kBatchSep) return true;
      if (e.Error() != kUnitAttention || attempt == kLoadAttempts) throw;
      DeviceWait(kAttentionWait);
    }
  }
}

void K773xDriverC::ScanPageFinish(uint32_t) {
  SDKDebugPrintGeneral("KARVEL: ScanPageFinish Starting");
  if (!bFront)
    while (!m_PageQueue.IsEmpty()) m_PageQueue.GetBuffer(0, nullptr, 0);
  if (!m_bCancelRequested) return;
  if (bFront && bDuplex) return;  // the back of the sheet follows; it carries the cancel out
  if (ScanAhead.GetLong(0) == 0) SDKRaise(QOX_ERR_CANCEL);

  // The cancel's own waits run whole: the cancel is what they carry out.
  WholeWaitsC whole(*this);
  k773x::ObjectPositionCDB discharge;
  discharge.PositionFunction().Set(k773x::ObjectPositionCDB::kDischarge);
  for (int attempt = 0; attempt < kDischargeAttempts; ++attempt) {
    try {
      Execute(discharge);
      break;
    } catch (const SDKErrorC& e) {
      if (e.Error() != kUnitAttention) break;
      DeviceWait(kAttentionWait);
    }
  }
  if (m_iModelCode == 150 || m_iModelCode == -1) {
    SendBufferedReadMode();
    DeviceWait(kEjectSettle);
  }
  SDKRaise(QOX_ERR_CANCEL);
}

void K773xDriverC::ScanCancel(uint32_t dwFlags) {
  K773xDriverBaseC::ScanCancel(dwFlags);
  m_bCancelRequested = true;
}
