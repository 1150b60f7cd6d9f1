// The K773x page start: readiness, the per-page state, the feed, the job-separator and
// paper-size query, SET WINDOW, the tone table and SCAN.
#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "device/k773xfeed.h"
#include "device/k773xunit.h"
#include "model/k773xdrv.h"

namespace {

constexpr int32_t kScanTypeFlatbed = 2;
constexpr int32_t kUnitAttention = -4438;
constexpr int32_t kBatchSep = -4464;
constexpr uint32_t kReloadWait = 500;
constexpr uint16_t kTagPageSize = 1294;

// The page-size texts of the scanner's detected paper-size codes.
struct PaperCodeC {
  uint32_t code;
  const char* text;
};
constexpr PaperCodeC kPaperCodes[] = {
    {3, "A3 - 297 x 420 mm"},          {4, "A4 - 210 x 297 mm"},    {5, "A5 - 148 x 210 mm"},
    {6, "Double Letter - 11 x 17 in"}, {7, "Letter - 8.5 x 11 in"}, {12, "B4 (ISO) - 250 x 353 mm"},
    {13, "B5 (ISO) - 176 x 250 mm"},   {15, "Legal - 8.5 x 14 in"},
};
constexpr uint32_t kDoubleLetter = 6;

// The separator modes whose sheet the scan loop handles itself.
bool LoopHandlesSeparator(int32_t mode) { return mode == 2 || mode == 4 || mode == 5 || mode == 6; }

}  // namespace

void K773xDriverC::ScanPageStart(uint32_t) {
  k773x::PageTestUnitReadyCDB tur;
  Execute(tur);
  if (bFront)
    while (!m_PageQueue.IsEmpty()) m_PageQueue.GetBuffer(0, nullptr, 0);

  m_bFirstBlock = true;
  m_bRawStarted = false;
  m_iReadErrors = m_iEmptyReads = 0;
  m_qwSideBytes = 0;
  m_bJobSepPage = m_bFrontDone = m_bBackDone = m_bReadFront = m_bSizeRead = false;
  int32_t compression = Compression.GetLong(0);
  m_bInterleaved = m_iModelCode != 150 && m_iModelCode != -1 && (compression == 1 || compression == 6);

  if (bFront) {
    const int32_t scanType = ScanType.GetLong(0);
    // The feed. A unit attention means the scanner was reset: the load is sent again, but the
    // batch's pages and downloads are gone, so the page still ends with it.
    if (scanType != kScanTypeFlatbed) {
      k773x::ObjectPositionCDB load;
      try {
        Execute(load);
      } catch (const SDKErrorC& e) {
        if (e.Error() == kBatchSep) {
          m_bJobSepPage = true;
        } else if (e.Error() == kUnitAttention) {
          DeviceWait(kReloadWait);
          Execute(load);
          throw;
        } else {
          throw;
        }
      }
    }

    const int32_t jobSep = DetectJobSep.GetLong(0), pageSize = DetectPageSize.GetLong(0);
    if (scanType != kScanTypeFlatbed && (jobSep != 0 || pageSize != 0) && m_iModelCode != -1) {
      k773x::JobSepReadCDB read;
      k773x::JobSepData data;
      ExecReadCmd(read, data);
      m_bJobSepPage = data.JobSep().Get() == k773x::JobSepData::kSeparator && jobSep != 0;
      uint32_t code = data.PaperSize().Get();
      m_bPaperSizeDetected = pageSize != 0 && code != 0;
      if (m_bPaperSizeDetected) {
        SDKDebugPrintGeneral("DBG: Scanner detected papersize");
        for (const PaperCodeC& p : kPaperCodes) {
          if (p.code != code) continue;
          PageSize.SetAscii(p.text);
          // The scan's copy of the tag ends with the scan: the host's tag takes the size it
          // holds too (a mode may refuse the detected one).
          PutScanMessage(std::make_unique<SDKMsgTagAsciiC>(kTagPageSize, PageSize.GetAscii()));
        }
        if (code == kDoubleLetter && GetModeClass() == 1) SDKRaise(-4904);
        SDKDebugPrintGeneral("DBG: Scanner detected papersize %s", PageSize.GetAscii());
      }
    }

    bool table = false;
    if (m_bFirstPage || ScanAhead.GetLong(0) == 0 || m_bPaperSizeDetected) {
      table = SendSetWindow();
      m_bFirstPage = false;
    }
    if (table) SendBrightnessTable();

    k773x::ScanCDB scan;
    k773x::ScanData windows;
    if (!bDuplex) scan.TransferLength().Set(1);
    ExecWrite(scan, windows, scan.TransferLength().Get());

    if (m_bJobSepPage && !LoopHandlesSeparator(jobSep)) HandleBatchSep();
  }
  SDKDebugPrintGeneral("KARVEL: ScanPageStart finished");
}
