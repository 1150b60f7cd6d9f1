// The emulated SCSI bus: its adapters, the devices at their addresses, the faults waiting to be
// injected and the log of every command a device received. Safe to use from several threads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "emulator/emuconfig.h"
#include "emulator/emutarget.h"

namespace emu {

class K773xEmuC;

struct EmuAdapterInfo {
  std::string identifier;
  uint16_t alignmentMask = 0;
  uint32_t maxTransfer = 0;  // 0: no limit
  uint8_t scsiId = 7;
};

// One command as a device received it, and how it was answered.
struct EmuLogEntry {
  uint8_t adapter = 0;
  uint8_t target = 0;
  uint8_t lun = 0;
  uint8_t opcode = 0;
  std::vector<uint8_t> cdb;
  std::vector<uint8_t> dataOut;
  uint8_t status = kStatusGood;
  EmuHost host = EmuHost::Ok;
  uint8_t senseKey = 0;
  uint8_t asc = 0;
  uint8_t ascq = 0;
  uint32_t dataIn = 0;  // bytes the device returned
  uint32_t dwTick = 0;  // the module clock when the command reached the bus
};

// One entry as a line of the command log file, without its line end:
//   A:T:L CDB OUT STATUS K/ASC/ASCQ IN HOST
// CDB and data out in lowercase hexadecimal ("-" when there is none), the status in two hex
// digits, the sense "0/00/00" when none, IN the bytes returned (decimal), HOST "ok" or "err".
// For example "0:2:0 1c0000001000 - 00 0/00/00 16 ok".
std::string EmuLogLine(const EmuLogEntry& entry);

struct EmuTimeoutSet {
  uint8_t adapter, target, lun;
  uint32_t seconds;
};

class EmuBusC {
 public:
  // Builds the bus the configuration describes: the K7739D at target 2 of adapter 0 and, when
  // asked for, the second device at target 6; both are reset (powered on). A command log file
  // named by the configuration is started afresh.
  explicit EmuBusC(const EmuConfig& config = EmuConfig());
  ~EmuBusC();
  EmuBusC(const EmuBusC&) = delete;
  EmuBusC& operator=(const EmuBusC&) = delete;

  int AdapterCount() const { return m_config.adapters; }
  // False for an adapter that does not exist.
  bool Adapter(int adapter, EmuAdapterInfo& info) const;
  uint32_t AspiVersion() const { return m_config.aspiVersion; }
  uint32_t AbortDelay() const;
  void SetAbortDelay(uint32_t ms);

  // Puts a device at an address (null removes it).
  void Attach(uint8_t adapter, uint8_t target, std::unique_ptr<EmuTargetC> device);
  bool Present(uint8_t adapter, uint8_t target) const;
  // The emulated scanner; null when it was removed or never built.
  K773xEmuC* Scanner() const { return m_pScanner; }

  // Runs a command. False when no device is at the address (nothing is logged then).
  bool Execute(const EmuCommand& cmd, EmuReply& reply);

  void Inject(const EmuFault& fault);
  void ClearFaults();

  void SetTimeout(uint8_t adapter, uint8_t target, uint8_t lun, uint32_t seconds);
  // The time-out last set for an address (0 when never set), and every setting in order.
  uint32_t Timeout(uint8_t adapter, uint8_t target, uint8_t lun) const;
  std::vector<EmuTimeoutSet> TimeoutLog() const;
  void Rescan(uint8_t adapter);
  int Rescans() const;
  // Resets every device (a bus reset).
  void ResetDevices();

  // The newest entries, oldest first (at most "LogLimit" of them).
  std::vector<EmuLogEntry> Log() const;
  void ClearLog();

 private:
  // The first fault of the kind (answering or timing) that matches, counted down.
  std::optional<EmuFault> TakeFault(const EmuCommand& cmd, bool answers);

  mutable std::mutex m_lock;
  EmuConfig m_config;
  std::map<std::pair<uint8_t, uint8_t>, std::unique_ptr<EmuTargetC>> m_devices;
  K773xEmuC* m_pScanner = nullptr;
  std::vector<EmuFault> m_faults;
  std::deque<EmuLogEntry> m_log;  // at most the configuration's logLimit entries
  std::FILE* m_pLogFile = nullptr;  // the command log file, when the configuration names one
  std::vector<EmuTimeoutSet> m_timeouts;
  int m_iRescans = 0;
};

// The bus of this process, built from "setscan.ini" on first use (the transport's emulator
// library uses it).
std::shared_ptr<EmuBusC> SharedBus();
// Forgets the shared bus; the next SharedBus() builds a new one from the settings.
void ResetSharedBus();

}  // namespace emu
