/*
 * Runs SCSI commands against emulated devices kept in a map by adapter and target. Execute is the
 * centre: it finds the device, lets queued faults delay or replace the answer, otherwise passes
 * the command on, and then records the exchange in a bounded log and, when one is configured, a
 * text file. It holds the bus mutex from lookup to log entry, so commands run one after another
 * even when several threads send them. SharedBus hands out one instance for the process under a
 * lock of its own.
 */
#include "emulator/emubus.h"

#include <algorithm>
#include <cstring>

#include "emulator/emuoptic.h"
#include "emulator/k773xemu.h"
#include "platform/clock.h"

namespace emu {

namespace {

constexpr uint8_t kInquiry = 0x12;
constexpr uint8_t kNoLun = 0x7F;  // peripheral qualifier 3: no device at this LUN

}  // namespace

// The adapter count is clamped to 0 to 8. With no adapter the constructor stops early: no device
// is attached, no fault queued and no log file opened. Attach and Inject each take m_lock, so it
// must not be held here.
EmuBusC::EmuBusC(const EmuConfig& config) : m_config(config) {
  if (m_config.adapters < 0) m_config.adapters = 0;
  if (m_config.adapters > 8) m_config.adapters = 8;
  if (m_config.adapters == 0) return;
  if (m_config.scanner.present) Attach(0, kScannerTarget, std::make_unique<K773xEmuC>(m_config.scanner));
  if (m_config.secondDevice) Attach(0, kSecondTarget, std::make_unique<EmuOpticC>());
  for (const EmuFault& f : m_config.faults) Inject(f);
  if (!m_config.commandLog.empty()) m_pLogFile = std::fopen(m_config.commandLog.c_str(), "w");
}

EmuBusC::~EmuBusC() {
  if (m_pLogFile) std::fclose(m_pLogFile);
}

std::string EmuLogLine(const EmuLogEntry& e) {
  auto hex = [](const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return std::string("-");
    std::string text;
    char digits[3];
    for (uint8_t b : bytes) {
      std::snprintf(digits, sizeof digits, "%02x", b);
      text += digits;
    }
    return text;
  };
  // Three bytes in decimal need at most 11 characters, as in "255:255:255", so 16 hold the head
  // and its terminator.
  char head[16], tail[64];
  std::snprintf(head, sizeof head, "%u:%u:%u", e.adapter, e.target, e.lun);
  std::snprintf(tail, sizeof tail, "%02x %x/%02x/%02x %u %s", e.status, e.senseKey, e.asc, e.ascq, e.dataIn,
                e.host == EmuHost::Ok ? "ok" : "err");
  return std::string(head) + " " + hex(e.cdb) + " " + hex(e.dataOut) + " " + tail;
}

bool EmuBusC::Adapter(int adapter, EmuAdapterInfo& info) const {
  if (adapter < 0 || adapter >= m_config.adapters) return false;
  info.identifier = m_config.adapterId;
  info.alignmentMask = m_config.alignmentMask;
  info.maxTransfer = m_config.maxTransfer;
  info.scsiId = 7;
  return true;
}

uint32_t EmuBusC::AbortDelay() const {
  std::lock_guard g(m_lock);
  return m_config.abortDelay;
}

void EmuBusC::SetAbortDelay(uint32_t ms) {
  std::lock_guard g(m_lock);
  m_config.abortDelay = ms;
}

// Takes ownership of the device; one already at the address is destroyed. The newcomer is reset
// before it enters the map, so no command meets it in an unset state.
void EmuBusC::Attach(uint8_t adapter, uint8_t target, std::unique_ptr<EmuTargetC> device) {
  std::lock_guard g(m_lock);
  auto key = std::make_pair(adapter, target);
  // The scanner pointer does not own its device, so it is dropped before the map entry that does
  // is erased or overwritten.
  if (m_devices.count(key) && m_devices[key].get() == m_pScanner) m_pScanner = nullptr;
  if (!device) {
    m_devices.erase(key);
    return;
  }
  device->Reset();
  if (auto* scanner = dynamic_cast<K773xEmuC*>(device.get())) m_pScanner = scanner;
  m_devices[key] = std::move(device);
}

bool EmuBusC::Present(uint8_t adapter, uint8_t target) const {
  std::lock_guard g(m_lock);
  return adapter < m_config.adapters && m_devices.count({adapter, target}) != 0;
}

void EmuBusC::Inject(const EmuFault& fault) {
  if (fault.count <= 0) return;
  std::lock_guard g(m_lock);
  m_faults.push_back(fault);
}

void EmuBusC::ClearFaults() {
  std::lock_guard g(m_lock);
  m_faults.clear();
}

// The caller must hold m_lock, which is not recursive. Faults are tried in the order they were
// injected, and only the first match is counted down: one with count 2 serves two matching
// commands and is erased at the second. The result is a copy because the entry may be gone by
// then.
std::optional<EmuFault> EmuBusC::TakeFault(const EmuCommand& cmd, bool answers) {
  for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
    if (it->Answers() != answers || it->target != cmd.target) continue;
    if (it->opcode != kAnyOpcode && it->opcode != cmd.Opcode()) continue;
    EmuFault f = *it;
    if (--it->count <= 0) m_faults.erase(it);
    return f;
  }
  return std::nullopt;
}

// The reply is cleared first, even when the address is empty. True means only that a device is at
// the address; whether the command worked is told by the reply's host and status.
bool EmuBusC::Execute(const EmuCommand& command, EmuReply& reply) {
  std::lock_guard g(m_lock);
  reply = EmuReply();
  auto it = m_devices.find({command.adapter, command.target});
  if (command.adapter >= m_config.adapters || it == m_devices.end()) return false;
  // The adapter fails a transfer beyond its maximum without a word to the device.
  if (m_config.maxTransfer != 0 && command.dataLength > m_config.maxTransfer) {
    // Returning here skips the fault queue and the log, so an oversized transfer uses up no fault
    // and leaves no entry.
    reply.host = EmuHost::Error;
    return true;
  }

  // The device sees a full 16-byte block whatever length the initiator gave.
  uint8_t cdb[16] = {};
  // A shorter block is padded with zeros: after a 6-byte command, bytes 6 to 15 read as 0. The
  // padded copy lives only until this call returns.
  std::memcpy(cdb, command.cdb, std::min<size_t>(command.cdbLength, sizeof cdb));
  EmuCommand cmd = command;
  cmd.cdb = cdb;

  EmuLogEntry entry;
  entry.adapter = cmd.adapter;
  entry.target = cmd.target;
  entry.lun = cmd.lun;
  entry.opcode = cmd.Opcode();
  entry.dwTick = plat::TickCount();
  // The log takes the initiator's own bytes at their own length, without the padding.
  entry.cdb.assign(command.cdb, command.cdb + command.cdbLength);
  if (cmd.dir == EmuDir::Out && cmd.data) entry.dataOut.assign(cmd.data, cmd.data + cmd.dataLength);

  if (m_config.commandDelay) {
    reply.timing = EmuTiming::Later;
    reply.delayMs = m_config.commandDelay;
  }
  // A timing fault replaces the configured delay but not the answer, so an answering fault can
  // strike the same command below.
  if (auto f = TakeFault(cmd, false)) {
    reply.timing = f->kind == EmuFault::Hang ? EmuTiming::Never : EmuTiming::Later;
    reply.delayMs = f->delayMs;
  }
  // An answering fault stands in for the device, which does not run the command at all. Only the
  // Reset kind touches it: the device is reset and the reply becomes a unit attention with 29/00.
  if (auto f = TakeFault(cmd, true)) {
    switch (f->kind) {
      case EmuFault::Sense:
        reply.CheckCondition(f->key, f->asc, f->ascq, f->information, f->ili);
        break;
      case EmuFault::Busy:
        reply.status = kStatusBusy;
        break;
      case EmuFault::Conflict:
        reply.status = kStatusReservationConflict;
        break;
      case EmuFault::Reset:
        it->second->Reset();
        reply.CheckCondition(kSenseUnitAttention, 0x29, 0x00);
        break;
      default:
        reply.host = f->host;
        break;
    }
  } else if (cmd.lun != 0) {
    // The devices have LUN 0 only: an inquiry elsewhere says so in its first byte.
    if (cmd.Opcode() == kInquiry) {
      it->second->Execute(cmd, reply);
      // The device has filled in a normal inquiry answer; only its first byte is replaced, and
      // only when there is one.
      if (reply.status == kStatusGood && reply.transferred > 0) cmd.data[0] = kNoLun;
    } else {
      reply.CheckCondition(kSenseIllegalRequest, 0x25, 0x00);
    }
  } else {
    it->second->Execute(cmd, reply);
  }

  entry.status = reply.status;
  entry.host = reply.host;
  entry.senseKey = reply.SenseKey();
  entry.asc = reply.Asc();
  entry.ascq = reply.Ascq();
  entry.dataIn = cmd.dir == EmuDir::In ? reply.transferred : 0;
  if (m_pLogFile) {
    std::fprintf(m_pLogFile, "%s\n", EmuLogLine(entry).c_str());
    // Flushing after each line hands it to the system, so the lines so far survive a crash of the
    // process.
    std::fflush(m_pLogFile);
  }
  m_log.push_back(std::move(entry));
  // Each command adds one entry, so removing one is enough to keep the limit. With a limit of 0
  // the log stays empty.
  if (m_log.size() > m_config.logLimit) m_log.pop_front();  // the newest entries stay
  return true;
}

void EmuBusC::SetTimeout(uint8_t adapter, uint8_t target, uint8_t lun, uint32_t seconds) {
  std::lock_guard g(m_lock);
  m_timeouts.push_back({adapter, target, lun, seconds});
}

uint32_t EmuBusC::Timeout(uint8_t adapter, uint8_t target, uint8_t lun) const {
  std::lock_guard g(m_lock);
  // The search runs from the newest setting back, so after 10 and then 30 seconds for one address
  // the result is 30.
  for (auto it = m_timeouts.rbegin(); it != m_timeouts.rend(); ++it)
    if (it->adapter == adapter && it->target == target && it->lun == lun) return it->seconds;
  return 0;
}

std::vector<EmuTimeoutSet> EmuBusC::TimeoutLog() const {
  std::lock_guard g(m_lock);
  return m_timeouts;
}

void EmuBusC::Rescan(uint8_t) {
  std::lock_guard g(m_lock);
  ++m_iRescans;
}

int EmuBusC::Rescans() const {
  std::lock_guard g(m_lock);
  return m_iRescans;
}

void EmuBusC::ResetDevices() {
  std::lock_guard g(m_lock);
  for (auto& [address, device] : m_devices) device->Reset();
}

std::vector<EmuLogEntry> EmuBusC::Log() const {
  std::lock_guard g(m_lock);
  return {m_log.begin(), m_log.end()};
}

void EmuBusC::ClearLog() {
  std::lock_guard g(m_lock);
  m_log.clear();
}

namespace {
std::mutex g_sharedLock;
std::shared_ptr<EmuBusC> g_shared;
}  // namespace

// The lock covers the build as well, so two threads asking at once get the same bus.
std::shared_ptr<EmuBusC> SharedBus() {
  std::lock_guard g(g_sharedLock);
  if (!g_shared) g_shared = std::make_shared<EmuBusC>(LoadEmuConfig());
  return g_shared;
}

// Only the process's own reference is dropped. Whoever still holds the old bus keeps it alive, so
// it can exist beside the new one for a while.
void ResetSharedBus() {
  std::lock_guard g(g_sharedLock);
  g_shared.reset();
}

}  // namespace emu
