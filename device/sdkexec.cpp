// Command execution of the SCSI device: the execute request, time-outs, the wait for completion,
// the hung-command prompt and the status mapping.
#include <algorithm>
#include <cstring>

#include "core/sdkloc.h"
#include "core/sdkmsg.h"
#include "device/sdkscsi.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"

namespace {

// CDB bytes by operation-code group (bits 7..5); 0: the group has no fixed length.
constexpr uint8_t kCdbLengths[8] = {6, 10, 10, 0, 0, 12, 6, 10};

struct StatusError {
  uint8_t status;
  int32_t error;
};
constexpr StatusError kRequestErrors[] = {
    {ASPI_PENDING, -4556},     {ASPI_ABORTED, -4557},   {ASPI_INVALID_CMD, -4558},
    {ASPI_INVALID_HA, -4559},  {ASPI_NO_DEVICE, -4560},
};
constexpr StatusError kTargetErrors[] = {
    {SCSI_STATUS_GOOD, 0},
    {SCSI_STATUS_CHECK_CONDITION, -4561},
    {SCSI_STATUS_BUSY, -4437},
    {SCSI_STATUS_RESERVATION_CONFLICT, -4579},
};
constexpr int32_t kOtherFailure = -4561;
constexpr int32_t kHung = -4410;
constexpr int32_t kNoTransport = -4560;

constexpr char kHungCaption[] = "SCSI Command Hung";
constexpr char kHungText[] =
    "Retry means wait for command to abort, Cancel means exit loop.  Note that cancelling may cause unexpected "
    "results including crashing your computer";

constexpr char kErrorCaption[] = "NLVPR Error";
constexpr char kTooLongText[] = "The SCSI adapter moves at most %u bytes in one command; this command needs %u bytes.";

}  // namespace

uint32_t SDKScsiC::TransferLength(uint32_t dwWanted, uint32_t dwStep) const {
  if (dwWanted <= m_dwMaxTransfer) return dwWanted;
  uint32_t n = dwStep > 1 ? m_dwMaxTransfer - m_dwMaxTransfer % dwStep : m_dwMaxTransfer;
  return std::max(n, std::min(dwStep, dwWanted));
}

uint32_t SDKScsiC::CdbLength(uint8_t ucOpcode) { return kCdbLengths[ucOpcode >> 5]; }

bool SDKScsiC::HasSense(const AspiExecRequest* pRequest) {
  return pRequest && pRequest->Status() == ASPI_COMPLETE && pRequest->bHostStatus == ASPI_HA_OK &&
         pRequest->bTargetStatus == SCSI_STATUS_CHECK_CONDITION && pRequest->bSenseReturned > 0;
}

void SDKScsiC::StatusToError(int32_t lError, const AspiExecRequest* pRequest) {
  if (lError != 0) SDKRaise(lError);
  if (pRequest == nullptr) return;
  uint8_t status = pRequest->Status();
  if (status == ASPI_COMPLETE) {
    if (pRequest->bHostStatus != ASPI_HA_OK) SDKRaise(kOtherFailure);
    for (const StatusError& e : kTargetErrors)
      if (e.status == pRequest->bTargetStatus) {
        if (e.error) SDKRaise(e.error);
        return;
      }
    SDKRaise(kOtherFailure);
  }
  for (const StatusError& e : kRequestErrors)
    if (e.status == status) SDKRaise(e.error);
  SDKRaise(kOtherFailure);
}

void SDKScsiC::CheckStatus(int32_t lCode, const AspiExecRequest* pRequest) { StatusToError(lCode, pRequest); }

void SDKScsiC::RunStatusCheck(int32_t lError) {
  if (m_bDiscovery)
    StatusToError(lError, &m_srb);
  else
    CheckStatus(lError, &m_srb);
}

void SDKScsiC::SyncTimeout() {
  if (m_lTimeout == m_lAspiTimeout) return;
  m_lAspiTimeout = m_lTimeout;
  uint64_t ms = static_cast<uint64_t>(std::max(m_lTimeout, 0));
  uint32_t seconds = static_cast<uint32_t>((ms + 999) / 1000);
  SDKDebugPrint(SDK_DBG_UNKNOWN, "About to set new timeout to %dms or %d seconds (why not half-seconds]\n",
                static_cast<int>(m_lTimeout), static_cast<int>(seconds));
  AspiTimeoutRequest request;
  request.bAdapter = m_ucAdapter;
  request.bTarget = m_ucTarget;
  request.bLun = m_ucLun;
  request.bFlags = ASPI_TIMEOUT_SET;
  request.dwSeconds = seconds;
  uint8_t rc = m_pAspi->SendASPI32Command(&request);
  // The command goes ahead whatever the transport answered.
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Timeout set; return code %d SRB_Status %d\n", rc, request.Status());
}

uint32_t SDKScsiC::ExecSrb(const uint8_t* pCdb, uint32_t dwCdbLength, void* pBuffer, uint32_t dwLength,
                           uint8_t ucDirection) {
  std::lock_guard g(m_csCommands);
  if (m_bDevFlag) {
    if (ucDirection == ASPI_DIR_IN && pBuffer && dwLength) std::memset(pBuffer, 0, dwLength);
    return dwLength;
  }
  if (!m_pAspi) RunStatusCheck(kNoTransport);
  if (pCdb == nullptr || (dwLength && pBuffer == nullptr)) RunStatusCheck(QOX_ERR_PARAM);
  // A longer transfer would need a command block that asks for less: it is refused instead, and
  // the user is told both sizes.
  if (dwLength > m_dwMaxTransfer) {
    SDKDebugPrint(SDK_DBG_SCSI_CMD, "Transfer of %u bytes exceeds the maximum transfer of %u bytes\n", dwLength,
                  m_dwMaxTransfer);
    {
      SDKLocScopeC scope(GetDevDriver());
      plat::MessageBox(nullptr,
                       SDKLocFormat(kTooLongText, {static_cast<int64_t>(m_dwMaxTransfer), static_cast<int64_t>(dwLength)}),
                       plat::LocText(kErrorCaption), plat::PromptOk | plat::PromptIconInfo);
    }
    RunStatusCheck(QOX_ERR_PARAM);
  }
  uint32_t cdbLength = dwCdbLength ? dwCdbLength : CdbLength(pCdb[0]);
  if (cdbLength == 0) {
    SDKDebugPrint(SDK_DBG_SCSI_CMD, "throwing QOX_ERR_PARAM.  Couldn't calculate CDB Length.  must specify");
    RunStatusCheck(QOX_ERR_PARAM);
  }
  if (cdbLength > kAspiCdbSize) RunStatusCheck(QOX_ERR_PARAM);

  SyncTimeout();

  m_srb.Clear();
  m_srb.bAdapter = m_ucAdapter;
  m_srb.bFlags = static_cast<uint8_t>(ucDirection | ASPI_POST_EVENT);
  m_srb.bTarget = m_ucTarget;
  m_srb.bLun = m_ucLun;
  m_srb.dwDataLength = dwLength;
  m_srb.pBuffer = pBuffer;
  m_srb.bSenseLength = static_cast<uint8_t>(m_lSenseLength);
  m_srb.bCdbLength = static_cast<uint8_t>(cdbLength);
  m_srb.pEvent = m_pEvent.get();
  std::memcpy(m_srb.cdb, pCdb, cdbLength);

  m_pEvent->Reset();
  m_pAspi->SendASPI32Command(&m_srb);
  if (m_srb.Status() == ASPI_PENDING) {
    uint64_t wait = static_cast<uint64_t>(std::max(m_lTimeout, 0)) + kHungGrace;
    m_pEvent->Wait(static_cast<uint32_t>(std::min<uint64_t>(wait, plat::kInfinite - 1)));
  }
  if (m_srb.Status() == ASPI_PENDING) HandleHung(kRetryWait);

  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Command done; status == 0x%x(srb), 0x%x(ha), 0x%x(targ)\n", m_srb.Status(),
                m_srb.bHostStatus, m_srb.bTargetStatus);
  if (m_srb.Status() != ASPI_COMPLETE) SDKDebugPrint(SDK_DBG_SCSI_CMD, "SCSI command did NOT complete successfully\n");
  RunStatusCheck(0);
  return dwLength - std::min(m_srb.dwResidue, dwLength);
}

void SDKScsiC::HandleHung(uint32_t dwRetryWait) {
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "timed out command; SHOULD NEVER HAPPEN.  about to abort\n");
  AspiAbortRequest abort;
  abort.bAdapter = m_ucAdapter;
  abort.pRequest = &m_srb;
  m_pAspi->SendASPI32Command(&abort);

  bool cancelled = false;
  while (m_srb.Status() == ASPI_PENDING) {
    SDKDebugPrint(SDK_DBG_SCSI_CMD, "Prompting user for abort/retry\n");
    int answer;
    {
      SDKLocScopeC scope(GetDevDriver());
      answer = plat::MessageBox(nullptr, plat::LocText(kHungText), plat::LocText(kHungCaption),
                                plat::PromptRetryCancel | plat::PromptIconWarning);
    }
    if (answer == plat::AnswerRetry) {
      SDKDebugPrint(SDK_DBG_SCSI_CMD, "User answered try again.\n");
      m_pEvent->Wait(dwRetryWait);
      continue;
    }
    SDKDebugPrint(SDK_DBG_SCSI_CMD, "User answered cancel; this may not be safe.\n");
    cancelled = true;
    break;
  }
  // The transport still owns the request and its buffers until it reports the abort: the caller
  // gets them back only then.
  if (m_srb.Status() == ASPI_PENDING) m_pEvent->Wait(plat::kInfinite);

  // A command that finished while the user waited reports its own status.
  if (!cancelled && m_srb.Status() != ASPI_ABORTED) return;
  if (m_bDiscovery)
    StatusToError(0, &m_srb);
  else
    CheckStatus(kHung, &m_srb);
}

void SDKScsiC::GetSense(SDKCmdC& sense) {
  std::lock_guard g(m_csCommands);
  size_t n = std::min<size_t>(sense.GetSize(), kAspiSenseArea);
  std::memcpy(sense.GetBuffer(), m_srb.sense, n);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Got Sense Data:\n");
  sense.Dump(SDK_DBG_SCSI_DATA);
}

void SDKScsiC::Execute(SDKCmdC& cmd) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Exececute Commmand:\n");
  cmd.Dump(SDK_DBG_SCSI_CMD);
  ExecSrb(cmd.GetBuffer(), cmd.GetSize(), nullptr, 0, ASPI_DIR_NONE);
}

void SDKScsiC::ExecReadCmd(SDKCmdC& cmd, SDKCmdC& data, uint32_t dwLength) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Read Data Command:\n");
  cmd.Dump(SDK_DBG_SCSI_CMD);
  if (dwLength) SDKDebugPrint(SDK_DBG_SCSI_CMD, "** Attempting to read %u bytes\n", dwLength);
  uint32_t n = dwLength ? dwLength : data.GetSize();
  if (n > data.GetSize()) RunStatusCheck(QOX_ERR_PARAM);  // it would run past the data object
  ExecSrb(cmd.GetBuffer(), cmd.GetSize(), data.GetBuffer(), n, ASPI_DIR_IN);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Returned Data:\n");
  data.Dump(SDK_DBG_SCSI_DATA);
}

void SDKScsiC::ExecRead(SDKCmdC& cmd, void* pBuffer, uint32_t dwLength) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: ExecRead here [%d]", m_ucLun);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Read Data Command:\n");
  cmd.Dump(SDK_DBG_SCSI_CMD);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: ExecRead here1 [%d]", m_ucLun);
  ExecSrb(cmd.GetBuffer(), cmd.GetSize(), pBuffer, dwLength, ASPI_DIR_IN);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "ZKA: ExecRead here2 [%d]", m_ucLun);
  SDKDebugDump(SDK_DBG_SCSI_DATA, "Read Data", pBuffer, static_cast<int32_t>(dwLength));
}

uint32_t SDKScsiC::ExecReadMsg(SDKCmdC& cmd, SDKMsgDataBaseC& msg, uint32_t dwLength) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Read Data Command:\n");
  cmd.Dump(SDK_DBG_SCSI_CMD);
  uint32_t n = dwLength ? dwLength : static_cast<uint32_t>(std::max(msg.GetMsgSize(), 0));
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "** Attempting to read %u bytes\n", n);
  if (n > static_cast<uint32_t>(msg.GetCapacity())) RunStatusCheck(QOX_ERR_PARAM);  // past the message's end
  return ExecSrb(cmd.GetBuffer(), cmd.GetSize(), msg.GetMsgData(), n, ASPI_DIR_IN);
}

void SDKScsiC::ExecWrite(SDKCmdC& cmd, SDKCmdC& data, uint32_t dwLength) {
  std::lock_guard g(m_csCommands);
  uint32_t n = dwLength ? dwLength : data.GetSize();
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Write Command:\n");
  cmd.Dump(SDK_DBG_SCSI_CMD);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Write Data:\n");
  data.Dump(SDK_DBG_SCSI_DATA);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "** Attempting to write %u bytes\n", n);
  if (n > data.GetSize()) RunStatusCheck(QOX_ERR_PARAM);  // it would run past the data object
  ExecSrb(cmd.GetBuffer(), cmd.GetSize(), data.GetBuffer(), n, ASPI_DIR_OUT);
}

void SDKScsiC::ExecWriteBuf(SDKCmdC& cmd, const void* pBuffer, uint32_t dwLength) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Write Command:\n");
  cmd.Dump(SDK_DBG_SCSI_CMD);
  SDKDebugDump(SDK_DBG_SCSI_DATA, "Write Data", pBuffer, static_cast<int32_t>(dwLength));
  // The transport only reads what goes out.
  ExecSrb(cmd.GetBuffer(), cmd.GetSize(), const_cast<void*>(pBuffer), dwLength, ASPI_DIR_OUT);
}

void SDKScsiC::ExecReadRaw(const uint8_t* pCdb, void* pBuffer, uint32_t dwLength) {
  std::lock_guard g(m_csCommands);
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Read Data Command:\n");
  ExecSrb(pCdb, 0, pBuffer, dwLength, ASPI_DIR_IN);
  SDKDebugDump(SDK_DBG_SCSI_DATA, "Read Data", pBuffer, static_cast<int32_t>(dwLength));
}

void SDKScsiC::ExecWriteRaw(const uint8_t* pCdb, const void* pBuffer, uint32_t dwLength) {
  std::lock_guard g(m_csCommands);
  ExecSrb(pCdb, 0, const_cast<void*>(pBuffer), dwLength, ASPI_DIR_OUT);
  SDKDebugDump(SDK_DBG_SCSI_DATA, "Write Data", pBuffer, static_cast<int32_t>(dwLength));
}
