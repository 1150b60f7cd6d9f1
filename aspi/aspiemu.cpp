/*
 * Answers requests from an in-process bus and imitates delayed and missing answers.
 * SendASPI32Command reaps finished entries, then dispatches by command code. Execute runs the
 * command on the bus straight away and fills in the results; when the reply is to come later or
 * never, it leaves an entry with its own thread in m_pending. Run then waits for the answer's time
 * or an abort's, whichever is first. m_lock guards the list and its entries, and threads are
 * joined with it released.
 */
#include "aspi/aspiemu.h"

#include <algorithm>
#include <cstring>

#include "emulator/emubus.h"
#include "platform/clock.h"

namespace {

uint8_t HostStatus(emu::EmuHost h) {
  switch (h) {
    case emu::EmuHost::Ok: return ASPI_HA_OK;
    case emu::EmuHost::SelectionTimeout: return ASPI_HA_SELECTION_TIMEOUT;
    case emu::EmuHost::CommandTimeout: return ASPI_HA_COMMAND_TIMEOUT;
    case emu::EmuHost::DataOverrun: return ASPI_HA_DATA_OVERRUN;
    case emu::EmuHost::BusReset: return ASPI_HA_BUS_RESET;
    case emu::EmuHost::Parity: return ASPI_HA_PARITY;
    case emu::EmuHost::Error: break;
  }
  return ASPI_HA_ERROR;
}

}  // namespace

AspiEmuLibraryC::AspiEmuLibraryC(std::shared_ptr<emu::EmuBusC> bus) : m_pBus(std::move(bus)) {}

AspiEmuLibraryC::~AspiEmuLibraryC() {
  {
    std::lock_guard g(m_lock);
    m_bClosing = true;
    for (Pending& p : m_pending) p.wake.Set();
  }
  // The threads need m_lock to see m_bClosing, so the joins come after it is released. Requests
  // still waiting keep ASPI_PENDING and their events are not set.
  for (Pending& p : m_pending) p.thread.Join();
}

uint32_t AspiEmuLibraryC::GetASPI32SupportInfo() {
  int n = m_pBus->AdapterCount();
  if (n <= 0) return static_cast<uint32_t>(ASPI_NO_ADAPTERS) << 8;
  return static_cast<uint32_t>(ASPI_COMPLETE) << 8 | static_cast<uint32_t>(n);
}

uint32_t AspiEmuLibraryC::FileVersion() const { return m_pBus->AspiVersion(); }

uint8_t AspiEmuLibraryC::SendASPI32Command(AspiRequest* pRequest) {
  if (pRequest == nullptr) return ASPI_INVALID_CMD;
  Reap();
  uint8_t status = ASPI_INVALID_CMD;
  switch (pRequest->bCommand) {
    case ASPI_CMD_HA_INQUIRY:
      status = HaInquiry(*static_cast<AspiHaInquiry*>(pRequest));
      break;
    case ASPI_CMD_EXEC_SCSI:
      // Execute sets the status itself. Storing it again below could overwrite the one a thread
      // has delivered meanwhile, or touch a request its owner has already released.
      return Execute(*static_cast<AspiExecRequest*>(pRequest));
    case ASPI_CMD_ABORT:
      status = Abort(*static_cast<AspiAbortRequest*>(pRequest));
      break;
    case ASPI_CMD_RESCAN_BUS:
      if (pRequest->bAdapter < m_pBus->AdapterCount()) {
        m_pBus->Rescan(pRequest->bAdapter);
        status = ASPI_COMPLETE;
      } else {
        status = ASPI_INVALID_HA;
      }
      break;
    case ASPI_CMD_TIMEOUTS: {
      auto& r = *static_cast<AspiTimeoutRequest*>(pRequest);
      if (r.bAdapter >= m_pBus->AdapterCount()) {
        status = ASPI_INVALID_HA;
      } else if (r.bFlags & ASPI_TIMEOUT_SET) {
        m_pBus->SetTimeout(r.bAdapter, r.bTarget, r.bLun, r.dwSeconds);
        status = ASPI_COMPLETE;
      } else {
        r.dwSeconds = m_pBus->Timeout(r.bAdapter, r.bTarget, r.bLun);
        status = ASPI_COMPLETE;
      }
      break;
    }
    default:
      break;
  }
  pRequest->SetStatus(status);
  return status;
}

uint8_t AspiEmuLibraryC::HaInquiry(AspiHaInquiry& r) {
  emu::EmuAdapterInfo info;
  if (!m_pBus->Adapter(r.bAdapter, info)) return ASPI_INVALID_HA;
  r.bAdapterCount = static_cast<uint8_t>(m_pBus->AdapterCount());
  r.bTargetId = info.scsiId;
  AspiCopyId(r.szManagerId, "ZENA EMULATOR");
  AspiCopyId(r.szAdapterId, info.identifier);
  std::memset(r.bUnique, 0, sizeof r.bUnique);
  r.bUnique[0] = static_cast<uint8_t>(info.alignmentMask);
  r.bUnique[1] = static_cast<uint8_t>(info.alignmentMask >> 8);
  // The limit is given in pages plus one: 65536 bytes give 65536 / 4096 + 1 = 17, which a reader
  // turns back into (17 - 1) * 4096. A limit of 0 stays 0.
  uint32_t units = info.maxTransfer ? info.maxTransfer / 4096 + 1 : 0;
  std::memcpy(&r.bUnique[8], &units, sizeof units);
  return ASPI_COMPLETE;
}

uint8_t AspiEmuLibraryC::Execute(AspiExecRequest& r) {
  if (r.bAdapter >= m_pBus->AdapterCount()) return r.Finish(ASPI_INVALID_HA);
  if (r.bTarget >= kAspiMaxTargets || r.bLun >= kAspiMaxLuns || r.bCdbLength == 0 ||
      r.bCdbLength > kAspiCdbSize || (r.dwDataLength && r.pBuffer == nullptr))
    return r.Finish(ASPI_INVALID_CMD);
  uint8_t dir = r.bFlags & (ASPI_DIR_IN | ASPI_DIR_OUT);
  if (dir == (ASPI_DIR_IN | ASPI_DIR_OUT) || (dir == ASPI_DIR_NONE && r.dwDataLength))
    return r.Finish(ASPI_INVALID_CMD);

  emu::EmuCommand cmd;
  cmd.adapter = r.bAdapter;
  cmd.target = r.bTarget;
  cmd.lun = r.bLun;
  cmd.cdb = r.cdb;
  cmd.cdbLength = r.bCdbLength;
  cmd.dir = dir == ASPI_DIR_IN ? emu::EmuDir::In : dir == ASPI_DIR_OUT ? emu::EmuDir::Out : emu::EmuDir::None;
  cmd.data = static_cast<uint8_t*>(r.pBuffer);
  cmd.dataLength = r.dwDataLength;
  emu::EmuReply reply;
  if (!m_pBus->Execute(cmd, reply)) return r.Finish(ASPI_NO_DEVICE);

  r.bHostStatus = HostStatus(reply.host);
  r.bTargetStatus = reply.host == emu::EmuHost::Ok ? reply.status : 0;
  size_t sense = std::min<size_t>({reply.senseLength, r.bSenseLength, sizeof r.sense});
  std::memcpy(r.sense, reply.sense, sense);
  r.bSenseReturned = static_cast<uint8_t>(sense);
  // The min keeps the subtraction from wrapping if the bus reports more than was asked; 512 bytes
  // asked and 36 transferred leave 476.
  r.dwResidue = cmd.dir == emu::EmuDir::In ? r.dwDataLength - std::min(reply.transferred, r.dwDataLength) : 0;
  uint8_t final = reply.host == emu::EmuHost::Ok ? ASPI_COMPLETE : ASPI_ERROR;
  if (reply.timing == emu::EmuTiming::Now) return r.Finish(final);

  // Only the status is still held back here. The lock is kept until the thread has been started,
  // so Run cannot look at a half-filled entry. List nodes do not move, which keeps the reference
  // the thread captures valid.
  std::lock_guard g(m_lock);
  Pending& p = m_pending.emplace_back();
  p.pRequest = &r;
  p.ucFinal = final;
  p.bNever = reply.timing == emu::EmuTiming::Never;
  p.dwStart = plat::TickCount();
  p.dwDelay = reply.delayMs;
  r.SetStatus(ASPI_PENDING);
  if (!p.thread.Start([this, &p] { Run(p); })) {
    // Without a thread the answer cannot come later: it comes now.
    Finish(p, final);
    return final;
  }
  return ASPI_PENDING;
}

uint8_t AspiEmuLibraryC::Abort(AspiAbortRequest& r) {
  uint32_t delay = m_pBus->AbortDelay();
  std::lock_guard g(m_lock);
  for (Pending& p : m_pending) {
    // Entries already done or being aborted are skipped, so a second abort neither restarts the
    // delay nor finishes a request twice.
    if (p.pRequest != r.pRequest || p.bDone || p.bAbort) continue;
    if (delay == 0) {
      Finish(p, ASPI_ABORTED);
      p.wake.Set();
      continue;
    }
    // With an answer due after 1000 ms and 300 ms gone, 700 remain: an abort delay of 200 wakes
    // the thread, one of 800 does not.
    uint32_t now = plat::TickCount();
    p.bAbort = true;
    p.dwAbortStart = now;
    p.dwAbortDelay = delay;
    // The thread looks again only when the abort comes before the answer it waits for.
    if (p.bNever || delay < p.dwDelay - std::min(p.dwDelay, now - p.dwStart)) p.wake.Set();
  }
  return ASPI_COMPLETE;
}

void AspiEmuLibraryC::Run(Pending& p) {
  for (;;) {
    uint32_t wait = plat::kInfinite;
    uint32_t now;
    {
      std::lock_guard g(m_lock);
      if (p.bDone || m_bClosing) return;
      now = plat::TickCount();
      // Whichever comes first: the answer (unless it never comes) or a requested abort.
      if (!p.bNever) {
        // Unsigned subtraction stays right when the tick count wraps: a start at 0xFFFFFFF0 and a
        // reading of 0x10 give 32 ms.
        uint32_t elapsed = now - p.dwStart;
        if (elapsed >= p.dwDelay) return Finish(p, p.ucFinal);
        wait = p.dwDelay - elapsed;
      }
      if (p.bAbort) {
        uint32_t elapsed = now - p.dwAbortStart;
        if (elapsed >= p.dwAbortDelay) return Finish(p, ASPI_ABORTED);
        wait = std::min(wait, p.dwAbortDelay - elapsed);
      }
    }
    p.wake.Wait(plat::Deadline{now, wait});  // measured from the reading above
  }
}

void AspiEmuLibraryC::Finish(Pending& p, uint8_t status) {
  // Once this is set, neither an abort nor the thread touches pRequest again, as its owner may
  // reuse or free the request when the status is there.
  p.bDone = true;
  p.pRequest->Finish(status);
}

void AspiEmuLibraryC::Reap() {
  std::list<Pending> done;
  {
    std::lock_guard g(m_lock);
    for (auto it = m_pending.begin(); it != m_pending.end();) {
      auto next = std::next(it);
      if (it->bDone) done.splice(done.end(), m_pending, it);
      it = next;
    }
  }
  // Joined without m_lock, because a thread whose request was aborted at once still has to take
  // the lock to see bDone. Splicing moved the nodes without copying, so that thread's reference
  // holds.
  for (Pending& p : done) p.thread.Join();
}

emu::EmuBusC* AspiEmulatedBus() { return emu::SharedBus().get(); }
void AspiResetEmulatedBus() { emu::ResetSharedBus(); }
