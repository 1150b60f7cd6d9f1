// The K773x batch start and finish: the per-batch page state, the first-read date, the endorser,
// the mode pages and the table downloads once per batch; the endorser counter carried on.
#include <ctime>

#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "core/sdkscan.h"
#include "device/k773xdate.h"
#include "device/k773xident.h"
#include "device/k773xunit.h"
#include "model/k773xdrv.h"
#include "platform/clock.h"
#include "tags/sdktagc.h"

namespace {

constexpr uint32_t kBufferedReadSettle = 1000;
constexpr int32_t kCompressionJpeg = 6;

bool Model150OrMinus1(int32_t code) { return code == 150 || code == -1; }

}  // namespace

int64_t K773xDriverC::NextEndorserStart(int64_t lStart, int64_t lStep, int64_t lPages, int64_t lMax) {
  const int64_t span = lMax + 1;
  if (span <= 0) return 0;
  const int64_t r = (lStart + lStep * lPages) % span;
  return r < 0 ? r + span : r;
}

bool K773xDriverC::UpdateFirstReadDate() {
  const std::tm now = plat::LocalTime();
  m_bFirstReadDateDone = true;
  k773x::SendDiagCDB send;
  k773x::DateBlock date;
  send.ParamLength().Set(date.GetSize());
  const int year = now.tm_year + 1900 - 2000, month = now.tm_mon + 1, day = now.tm_mday;
  date.Year().Set(static_cast<uint32_t>(year));
  date.Month().Set(static_cast<uint32_t>(month));
  date.Day().Set(static_cast<uint32_t>(day));
  ExecWrite(send, date);
  k773x::ReceiveDiagCDB receive;
  uint8_t status = 0xFF;
  ExecRead(receive, &status, 1);
  if (status != 0) {
    SDKDebugPrintGeneral("FirstReadDate not updated.");
    return false;
  }
  SDKDebugPrintGeneral("FirstReadDate set to %02d/%02d/%02d", year, month, day);
  return true;
}

void K773xDriverC::ScanBatchStart(uint32_t dwFlags) {
  m_bJobSepPage = m_bPaperSizeDetected = m_bCancelRequested = false;
  m_bFirstPage = true;
  m_iDetectedLength = m_iDetectedWidth = m_iPagesRead = 0;

  if (!m_bFirstReadDateDone && m_iModelCode == -1) UpdateFirstReadDate();
  SendEndorser();

  k773x::ModeSelectCDB cdb;
  if (m_iModelCode == -1 && m_bHasDuplex) {
    SendSleepTimer();
    k773x::ModeSelectADFDuplexMethod duplex;
    ExecWrite(cdb, duplex);
  }
  if (m_bHasBacking && ScanType.GetLong(0) != SDK_SCANTYPE_FLATBED && IsPageLoaded(dwFlags)) {
    k773x::ModeSelectBacking backing;
    BuildBackingPage(backing);
    ExecWrite(cdb, backing);
  }
  {
    k773x::ModeSelectDFDetect df;
    BuildDFDetectPage(df);
    ExecWrite(cdb, df);
  }

  const int32_t jobSep = DetectJobSep.GetLong(0);
  if (Model150OrMinus1(m_iModelCode)) {
    k773x::ModeSelectDropoutColor dropout;
    const uint32_t bytes = BuildDropoutPage(dropout);
    cdb.AllocationLength().Set(bytes);
    ExecWrite(cdb, dropout, bytes);
    cdb.AllocationLength().Set(12);

    k773x::BatchModeSelectBufferedRead page;
    if (jobSep != 0 && m_iModelCode == -1) {
      SDKDebugPrintGeneral("tlw::Turning ScanAhead off for hardware job separation on rk-6130C");
      const int32_t was = ScanAhead.GetLong(0);
      ScanAhead.SetLong(0, 0);
      if (ScanAhead.GetLong(0) != was) PutScanMessage(std::make_unique<SDKMsgTagLongC>(QOX_TAG_SCAN_AHEAD, 0));
    }
    const int32_t scanAhead = ScanAhead.GetLong(0);
    if (scanAhead != 0) page.ReadMode().SetBits(3);
    if (m_iModelCode == -1 && jobSep != 0) page.ReadMode().SetBits(2);
    if (m_bBufferedRead) {
      page.ClearMode().SetBits(2);
      page.ClearTime().SetBits(0);
      const int32_t maxPages = ScanAheadMaxPages.GetLong(0);
      if (scanAhead != 0 && maxPages != 0)
        page.MaxPagesToScan().Set(static_cast<uint32_t>(ScanType.GetLong(0) == SDK_SCANTYPE_DUPLEX ? maxPages / 2 : maxPages));
    }
    ExecWrite(cdb, page);
    DeviceWait(kBufferedReadSettle);

    if (m_iModelCode == 150) {
      k773x::ModeSelectPageStatistics stats;
      BuildPageStatisticsPage(stats);
      ExecWrite(cdb, stats);
    }
  }
  if (m_iModelCode != -1) SendLampTimer();

  k773x::SendCDB send;
  k773x::LUT lut;
  if (m_iModelCode != -1) DownloadDither(send);
  DownloadGamma(send, lut);  // for Gamma 4 ("User Download") only
  if (Compression.GetLong(0) == kCompressionJpeg && QTableSelection.GetLong(0) == 0) SendQTable();

  k773x::ModeSelectSpecialPageDetect special;
  special.DetectionMode().Set(jobSep != 0 && Model150OrMinus1(m_iModelCode) ? 0x80u : 0u);
  ExecWrite(cdb, special);

  if (m_bPageLengthDetect) SendPageLengthPage(false);
}

void K773xDriverC::ScanBatchFinish(uint32_t dwFlags) {
  if (ScanType.GetLong(0) != SDK_SCANTYPE_FLATBED && EndorserStringEnable.GetLong(0) != 0) {
    const int64_t next = NextEndorserStart(EndorserIncStart.GetLong(0), EndorserIncStep.GetLong(0), m_iPagesRead,
                                           EndorserMaxValue.GetLong(0));
    // The new start outlasts the scan: it goes into the host's values, for this thread only.
    SDKHostValuesScopeC host;
    EndorserIncStart.SetLongAll(static_cast<int32_t>(next));
  }
  K773xDriverBaseC::ScanBatchFinish(dwFlags);
  while (!m_PageQueue.IsEmpty()) m_PageQueue.GetBuffer(0, nullptr, 0);
}
