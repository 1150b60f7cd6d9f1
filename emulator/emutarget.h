// A device on the emulated SCSI bus: the command it receives and the answer it gives.
#pragma once

#include <cstddef>
#include <cstdint>

namespace emu {

enum class EmuDir : uint8_t { None, In, Out };

// What the adapter reports when the command did not reach a normal end.
enum class EmuHost : uint8_t { Ok, SelectionTimeout, CommandTimeout, DataOverrun, BusReset, Parity, Error };

// When the answer reaches the initiator: at once, after a delay, or not until it is aborted.
enum class EmuTiming : uint8_t { Now, Later, Never };

// SCSI status bytes.
enum : uint8_t {
  kStatusGood = 0x00,
  kStatusCheckCondition = 0x02,
  kStatusBusy = 0x08,
  kStatusReservationConflict = 0x18,
};

// Sense keys.
enum : uint8_t {
  kSenseNoSense = 0,
  kSenseNotReady = 2,
  kSenseMediumError = 3,
  kSenseHardwareError = 4,
  kSenseIllegalRequest = 5,
  kSenseUnitAttention = 6,
  kSenseAbortedCommand = 11,
};

struct EmuCommand {
  uint8_t adapter = 0;
  uint8_t target = 0;
  uint8_t lun = 0;
  const uint8_t* cdb = nullptr;
  uint32_t cdbLength = 0;
  EmuDir dir = EmuDir::None;
  uint8_t* data = nullptr;  // the initiator's buffer: filled for In, read for Out
  uint32_t dataLength = 0;

  uint8_t Opcode() const { return cdbLength ? cdb[0] : 0; }
};

constexpr size_t kEmuSenseLength = 14;

struct EmuReply {
  EmuHost host = EmuHost::Ok;
  uint8_t status = kStatusGood;
  uint8_t sense[kEmuSenseLength] = {};
  uint32_t senseLength = 0;
  uint32_t transferred = 0;
  EmuTiming timing = EmuTiming::Now;
  uint32_t delayMs = 0;

  // CHECK CONDITION with the device's 14-byte sense page (additional length 6).
  void CheckCondition(uint8_t key, uint8_t asc, uint8_t ascq, uint32_t information = 0, bool ili = false);
  uint8_t SenseKey() const { return senseLength > 2 ? sense[2] & 0x0F : 0; }
  uint8_t Asc() const { return senseLength > 12 ? sense[12] : 0; }
  uint8_t Ascq() const { return senseLength > 13 ? sense[13] : 0; }
};

class EmuTargetC {
 public:
  virtual ~EmuTargetC() = default;
  // Answers one command; the bus calls it under its lock.
  virtual void Execute(const EmuCommand& cmd, EmuReply& reply) = 0;
  // Power-on or bus reset.
  virtual void Reset() {}
};

// Big-endian numbers of n bytes (at most 4) in command blocks and data.
inline uint32_t EmuGetBig(const uint8_t* p, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}
inline void EmuPutBig(uint8_t* p, size_t n, uint32_t v) {
  for (size_t i = n; i-- > 0; v >>= 8) p[i] = static_cast<uint8_t>(v);
}

// Copies what an In command answers into the initiator's buffer (at most its length and the
// allocation length) and records the count.
void EmuAnswer(const EmuCommand& cmd, EmuReply& reply, const uint8_t* data, size_t size, size_t allocation);

}  // namespace emu
