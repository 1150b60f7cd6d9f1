// The emulated K7739D's paper: the hopper, the sheet in the scanner and its feed faults, and what
// the scanner tells of it (the job-separator data of READ(10) type 0x81).
#include "emulator/k773xemu.h"

namespace emu {

namespace {

constexpr uint8_t kLoad = 1;
constexpr uint8_t kDischarge = 0;
constexpr uint8_t kJobSepData = 0x81;
constexpr uint8_t kImageData = 0x00;
constexpr uint8_t kPixelSize = 0x80;
constexpr size_t kJobSepSize = 8;

}  // namespace

bool K773xEmuC::JobSepDetection() const {
  auto it = m_pages.find(0x3E);
  return it != m_pages.end() && it->second.size() > 2 && (it->second[2] & 0x80) != 0;
}

// Page 0x3A: read mode 3 reads ahead (from the next load on), clear mode 3 drops the sheets read
// ahead out of the scanner; MaxPagesToScan (0: no limit) bounds the sheets a batch takes from
// the hopper from now on.
void K773xEmuC::BufferedReadSet() {
  m_iBatchSheets = 0;
  if (PageByte(0x3A, 3) >> 6 == 3) {
    m_iEjected += static_cast<int>(m_ahead.size());
    m_ahead.clear();
  }
}

bool K773xEmuC::ReadsAhead() const {
  const uint32_t limit = static_cast<uint32_t>(PageByte(0x3A, 4)) << 8 | PageByte(0x3A, 5);
  return PageByte(0x3A, 2) >> 6 == 3 && (limit == 0 || static_cast<uint32_t>(m_iBatchSheets) < limit);
}

std::optional<EmuSheet> K773xEmuC::NextSheet() {
  std::optional<EmuSheet> sheet;
  if (!m_ahead.empty()) {
    sheet = m_ahead.front();
    m_ahead.pop_front();
  } else if (!m_hopper.empty()) {
    sheet = m_hopper.front();
    m_hopper.pop_front();
    ++m_iBatchSheets;
  }
  // Reading ahead, the scanner keeps the sheet after this one pulled in.
  if (m_ahead.empty() && !m_hopper.empty() && ReadsAhead()) {
    m_ahead.push_back(m_hopper.front());
    m_hopper.pop_front();
    ++m_iBatchSheets;
  }
  return sheet;
}

void K773xEmuC::AddSheets(int count, const EmuSheet& sheet) {
  for (int i = 0; i < count; ++i) m_hopper.push_back(sheet);
}

void K773xEmuC::DropSheet(bool bEjected) {
  if (m_loaded && bEjected) ++m_iEjected;
  m_loaded.reset();
  m_bScanned = false;
  m_sides[0] = SideC();
  m_sides[1] = SideC();
}

void K773xEmuC::ObjectPosition(const EmuCommand& cmd, EmuReply& reply) {
  if (m_config.coverOpen) return reply.CheckCondition(kSenseNotReady, 0x80, 0x01);
  uint8_t function = cmd.cdb[1] & 0x07;
  if (function == kDischarge) return DropSheet(true);
  if (function != kLoad) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  // A sheet that is in but not scanned yet stays where it is.
  if (m_loaded && !m_bScanned) return;
  DropSheet(true);
  m_ucSheetError = 0;
  m_loaded = NextSheet();
  if (!m_loaded) return reply.CheckCondition(kSenseMediumError, 0x80, 0x03);
  ++m_iSheetsLoaded;
  m_iImageReads = 0;
  m_iReadErrorsLeft = m_loaded->readErrors;
  // Detection of page 0x38 finds the sheet's feed fault; the sheets leave the path.
  const uint8_t detect = PageByte(0x38, 2);
  const bool doubleFeed = m_loaded->doubleFeed && (detect & 0x80) != 0, skew = m_loaded->skew && (detect & 0x20) != 0;
  if (doubleFeed || skew) {
    m_ucSheetError = doubleFeed ? 0x55 : 0x57;
    DropSheet(true);
    return reply.CheckCondition(kSenseMediumError, 0x80, 0x01);
  }
  if (m_loaded->separator && m_config.separatorBySense) reply.CheckCondition(kSenseMediumError, 0x80, 0x04);
}

void K773xEmuC::Read(const EmuCommand& cmd, EmuReply& reply) {
  uint8_t type = cmd.cdb[2];
  uint32_t length = EmuGetBig(cmd.cdb + 6, 3);
  if (type == kImageData) return ReadImage(cmd, reply);
  if (type == kPixelSize) return ReadPixelSize(cmd, reply);
  if (type != kJobSepData) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  if (!m_loaded) return reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x00);
  uint8_t data[kJobSepSize] = {};
  // A separator that answered its load with a sense has told what it is already.
  if (m_loaded->separator && !m_config.separatorBySense && JobSepDetection()) data[2] = 0x80;
  data[3] = m_loaded->paperCode;
  EmuAnswer(cmd, reply, data, sizeof data, length);
}

}  // namespace emu
