// Job separator sheets and the end-of-page store: what the scan thread does when the scanner
// reports a separator, by the job-separation mode, and the tags replayed at each sheet boundary.
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "core/sdkscan.h"
#include "tags/sdktags.h"

namespace {

// What HandleBatchSep does in each mode.
struct BatchSepRowC {
  int32_t lMode;
  const char* lpszLog;
  bool bToStore;     // JobSepDetected waits in the end-of-page store (else: the scan queue)
  bool bHit;         // the page ends after its tags
  bool bSimulate;    // the scan ends with a simulated no-page after the sheet
  bool bStopBatch;   // the page loop ends at once
  bool bRaise;       // the page ends while its image is read
};

constexpr BatchSepRowC kBatchSepModes[] = {
    {TAG_DETECTJOBSEP_NOSTOP_NOEJECT, "HandleBatchSep got TAG_DETECTJOBSEP_NOSTOP_NOEJECT\n", true, false, false,
     false, false},
    {TAG_DETECTJOBSEP_NOSTOP_EJECT, "HandleBatchSep got TAG_DETECTJOBSEP_NOSTOP_EJECT\n", false, true, false, false,
     false},
    {TAG_DETECTJOBSEP_STOP_NOEJECT, "HandleBatchSep got TAG_DETECTJOBSEP_STOP_NOEJECT\n", true, false, true, false,
     false},
    {TAG_DETECTJOBSEP_STOP_EJECT, "HandleBatchSep got TAG_DETECTJOBSEP_STOP_EJECT\n", false, true, true, false, false},
    {TAG_DETECTJOBSEP_NOSTOP_EJTSCAN, "HandleBatchSep got TAG_DETECTJOBSEP_NOSTOP_EJTSCAN\n", false, false, false,
     false, true},
    {TAG_DETECTJOBSEP_STOP_EJTSCAN, "HandleBatchSep got TAG_DETECTJOBSEP_STOP_EJTSCAN\n", false, false, true, true,
     true},
};

std::unique_ptr<SDKMsgC> JobSepDetected() { return std::make_unique<SDKMsgTagLongC>(QOX_TAG_JOBSEP_DETECTED, 1); }

}  // namespace

void SDKDriverBaseC::HandleBatchSep() {
  for (const BatchSepRowC& row : kBatchSepModes) {
    if (row.lMode != m_lJobSepMode) continue;
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "%s", row.lpszLog);
    if (row.bToStore)
      m_endOfPage.PutBuffer(JobSepDetected());
    else
      PutScanMessage(JobSepDetected());
    if (row.bHit) m_bSeparatorHit = true;
    if (row.bSimulate) m_bSimulateNopage = true;
    if (row.bStopBatch) m_bContinueBatch = false;
    if (row.bRaise) SDKRaise(QOX_ERR_BATCHSEP);
    return;
  }
}

void SDKDriverBaseC::ReplayEndOfPage(uint32_t) {
  SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages replaying end of page messages\n");
  while (!m_endOfPage.IsEmpty()) {
    std::unique_ptr<SDKMsgC> msg = m_endOfPage.GetBuffer(0, {}, SDK_DBG_SCAN_THRD);
    // On this thread the tag writes go to the scan copies; the host applies the messages itself.
    switch (msg->GetType()) {
      case SDK_MSG_TAG_LONG: {
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages replaying end of page SDK_MSG_TAG_LONG\n");
        const auto& m = static_cast<const SDKMsgTagLongC&>(*msg);
        TagSetLong(m.GetTagID(), 0, m.GetValue());
        break;
      }
      case SDK_MSG_TAG_RAT: {
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages replaying end of page SDK_MSG_TAG_RAT\n");
        const auto& m = static_cast<const SDKMsgTagRatC&>(*msg);
        TagSetRational(m.GetTagID(), 0, m.GetNumerator(), m.GetDenominator());
        break;
      }
      case SDK_MSG_TAG_ASCII: {
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages replaying end of page SDK_MSG_TAG_ASCII\n");
        const auto& m = static_cast<const SDKMsgTagAsciiC&>(*msg);
        if (SDKTagBaseC* tag = FindTagNE(m.GetTagID())) tag->SetAscii(m.GetValue());  // the text itself, not parsed
        break;
      }
      default:
        continue;  // nothing else belongs to the end of a page
    }
    PutScanMessage(std::move(msg));
  }
}

int32_t SDKDriverBaseC::JobSepMode() {
  const int32_t value = TagGetLongNE(QOX_TAG_SEPARATOR_PAGE, 0, 1);
  switch (value) {
    case 2:  // the coming page is a separator page: no window start, no data, no window done
      m_bReadData = false;
      m_bSeparatorHit = true;
      m_bSeparatorPage = true;
      break;
    case 3:
      m_bSimulateNopage = true;
      break;
    case 4:
      while (!m_endOfPage.IsEmpty()) PutScanMessage(m_endOfPage.GetBuffer(0, {}, SDK_DBG_SCAN_THRD));
      SDKRaise(QOX_ERR_NOPAGE);
    default:
      break;
  }
  return value;
}

void SDKDriverBaseC::SimulateNoPage() {
  const int32_t oneSheet = TagGetLongNE(QOX_TAG_SCAN_TYPE, 0, 0) == SDK_SCANTYPE_DUPLEX ? 2 : 1;
  if (m_iNumberOfPages == oneSheet) return;
  PutScanMessage(std::make_unique<SDKMsgWindowStartC>(1));
  PutScanMessage(JobSepDetected());
  PutScanMessage(std::make_unique<SDKMsgErrorC>(QOX_ERR_BATCHSEP));
  PutScanMessage(std::make_unique<SDKMsgNextPageC>());
}
