// The emulated K7739D's paper: the hopper, the sheet in the scanner, and what the scanner tells
// of it (the job-separator data of READ(10) type 0x81).
#include "emulator/k773xemu.h"

namespace emu {

namespace {

constexpr uint8_t kLoad = 1;
constexpr uint8_t kDischarge = 0;
constexpr uint8_t kJobSepData = 0x81;
constexpr size_t kJobSepSize = 8;

}  // namespace

bool K773xEmuC::JobSepDetection() const {
  auto it = m_pages.find(0x3E);
  return it != m_pages.end() && it->second.size() > 2 && (it->second[2] & 0x80) != 0;
}

void K773xEmuC::ObjectPosition(const EmuCommand& cmd, EmuReply& reply) {
  uint8_t function = cmd.cdb[1] & 0x07;
  if (function == kDischarge) {
    if (m_loaded) ++m_iEjected;
    m_loaded.reset();
    return;
  }
  if (function != kLoad) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  // A sheet that is in but not scanned yet stays where it is.
  if (m_loaded && !m_bScanned) return;
  if (m_loaded) ++m_iEjected;
  m_loaded.reset();
  if (m_hopper.empty()) return reply.CheckCondition(kSenseMediumError, 0x80, 0x03);
  m_loaded = m_hopper.front();
  m_hopper.pop_front();
  m_bScanned = false;
  if (m_loaded->separator && m_config.separatorBySense) reply.CheckCondition(kSenseMediumError, 0x80, 0x04);
}

void K773xEmuC::Read(const EmuCommand& cmd, EmuReply& reply) {
  uint8_t type = cmd.cdb[2];
  uint32_t length = EmuGetBig(cmd.cdb + 6, 3);
  if (type != kJobSepData) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  if (!m_loaded) return reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x00);
  uint8_t data[kJobSepSize] = {};
  // A separator that answered its load with a sense has told what it is already.
  if (m_loaded->separator && !m_config.separatorBySense && JobSepDetection()) data[2] = 0x80;
  data[3] = m_loaded->paperCode;
  EmuAnswer(cmd, reply, data, sizeof data, length);
}

}  // namespace emu
