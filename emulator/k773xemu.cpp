/*
 * Answers the scanner's commands for identification, readiness, reservation, diagnostics and
 * hardware status, and passes the others on to their handlers. The constructor builds the two
 * inquiry blocks and fills the hopper, then calls Reset for the state that a bus reset also
 * restores. After that Execute either reports a pending unit attention or finds the handler by
 * opcode. Handlers work together through member state: SEND DIAGNOSTIC leaves a request that the
 * next RECEIVE DIAGNOSTIC uses up. Nothing here locks, so the caller must let in one command at a
 * time.
 */
#include "emulator/k773xemu.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/k773xid.h"

namespace emu {

namespace {

void PutWord(uint8_t* p, uint32_t v) { EmuPutBig(p, 2, v); }
void PutDword(uint8_t* p, uint32_t v) { EmuPutBig(p, 4, v); }

// Copies a text into a blank-padded field.
void PutText(uint8_t* p, size_t width, std::string_view text) {
  std::memset(p, ' ', width);
  std::memcpy(p, text.data(), std::min(width, text.size()));
}

constexpr std::string_view kFirmwareRequest = "GET,FW_ID,START ";
constexpr std::string_view kReadDateRequest = "FIRST READ DATE ";
constexpr size_t kReadDateSize = 20;

}  // namespace

const K773xEmuC::CommandEntry K773xEmuC::kCommands[] = {
    {0x12, &K773xEmuC::Inquiry},        {0x00, &K773xEmuC::TestUnitReady},
    {0x16, &K773xEmuC::ReserveUnit},    {0x17, &K773xEmuC::ReleaseUnit},
    {0x1D, &K773xEmuC::SendDiagnostic}, {0x1C, &K773xEmuC::ReceiveDiagnostic},
    {0x15, &K773xEmuC::ModeSelect},     {0xC2, &K773xEmuC::HardwareStatus},
    {0x24, &K773xEmuC::SetWindow},      {0x1B, &K773xEmuC::Scan},
    {0x31, &K773xEmuC::ObjectPosition}, {0x28, &K773xEmuC::Read},
    {0x2A, &K773xEmuC::Send},           {0xC1, &K773xEmuC::Endorser},
};

K773xEmuC::K773xEmuC(const EmuScannerConfig& config) : m_config(config) {
  auto id = k773x::InquiryBytes();
  std::copy(id.begin(), id.end(), m_standard.begin());
  if (!m_config.product.empty()) PutText(&m_standard[16], 16, m_config.product);
  m_standard[45] = m_config.capabilities;

  uint8_t* v = m_vendor.data();
  v[0] = 0x06;                                        // DeviceType
  v[1] = 0xF0;                                        // PageNumber
  v[2] = 0x01;                                        // JVersion
  v[4] = static_cast<uint8_t>(kVendorPageSize - 5);   // PageLength
  PutWord(v + 5, 400);                                // BasicXRes
  PutWord(v + 7, 400);                                // BasicYRes
  v[9] = 1;                                           // ResSteps
  PutWord(v + 10, 400);                               // MaxXRes
  PutWord(v + 12, 400);                               // MaxYRes
  PutWord(v + 14, 50);                                // MinXRes
  PutWord(v + 16, 50);                                // MinYRes
  PutWord(v + 18, 300);                               // StandardRes
  PutDword(v + 20, 14592);                            // WindowWidth: 12.16 in at 1200 dpi
  PutDword(v + 24, 20736);                            // WindowLength: 17.28 in
  v[32] = static_cast<uint8_t>(0x80 | (m_config.duplex ? 0x10 : 0) | (m_config.imprinterId ? 0x08 : 0));
  PutDword(v + 34, m_config.imageMemory);             // BufferingCapability
  v[90] = 0x02;                                       // HasJPeg
  v[92] = static_cast<uint8_t>(m_config.imprinterId & 0x0F);
  v[93] = static_cast<uint8_t>(m_config.imprinterStyle & 0x03);
  // Sheets beyond the list are default ones: with 3 sheets and one list entry, the hopper gets
  // that entry and two defaults. Filling it here and not in Reset keeps a bus reset from adding
  // paper.
  for (int i = 0; i < m_config.sheets; ++i)
    m_hopper.push_back(static_cast<size_t>(i) < m_config.sheetList.size() ? m_config.sheetList[i] : EmuSheet());
  Reset();
}

// Re-arms the unit attention and the not-ready count from the settings, so a bus reset brings back
// the same first answers as power-on. The read date and its status byte are kept.
void K773xEmuC::Reset() {
  m_bReserved = false;
  m_bUnitAttention = m_config.unitAttention;
  m_iNotReady = m_config.notReady;
  m_diag = Diag::None;
  m_pages.clear();
  m_windows.clear();
  m_tables.clear();
  m_endorser = EndorserC();
}

namespace {
std::vector<uint8_t> Stored(const std::map<uint8_t, std::vector<uint8_t>>& store, uint8_t key) {
  auto it = store.find(key);
  return it == store.end() ? std::vector<uint8_t>() : it->second;
}
}  // namespace

std::vector<uint8_t> K773xEmuC::ModePage(uint8_t code) const { return Stored(m_pages, code); }
std::vector<uint8_t> K773xEmuC::Window(uint8_t id) const { return Stored(m_windows, id); }
std::vector<uint8_t> K773xEmuC::Table(uint8_t type) const { return Stored(m_tables, type); }

void K773xEmuC::Execute(const EmuCommand& cmd, EmuReply& reply) {
  // An empty command block reads as opcode 0 and so runs as TEST UNIT READY. Handlers index the
  // block without looking at cdbLength, so the caller must supply it in full; HARDWARE STATUS
  // reads up to byte 8.
  uint8_t op = cmd.Opcode();
  // The first command other than INQUIRY uses up the attention and is not carried out, so the
  // driver must send it again. Even an unknown opcode gets 6/29/00 first, and 5/20/00 when
  // repeated.
  if (m_bUnitAttention && op != 0x12) {
    m_bUnitAttention = false;
    reply.CheckCondition(kSenseUnitAttention, 0x29, 0x00);
    return;
  }
  for (const CommandEntry& e : kCommands)
    if (e.opcode == op) {
      (this->*e.handler)(cmd, reply);
      return;
    }
  reply.CheckCondition(kSenseIllegalRequest, 0x20, 0x00);
}

void K773xEmuC::Inquiry(const EmuCommand& cmd, EmuReply& reply) {
  bool evpd = cmd.cdb[1] & 0x01;
  uint8_t page = cmd.cdb[2];
  uint8_t allocation = cmd.cdb[4];
  if (!evpd) {
    if (page != 0) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
    return EmuAnswer(cmd, reply, m_standard.data(), m_standard.size(), allocation);
  }
  if (page == 0xF0) return EmuAnswer(cmd, reply, m_vendor.data(), m_vendor.size(), allocation);
  if (page == 0x00) {
    static constexpr uint8_t kSupported[] = {0x06, 0x00, 0x00, 0x02, 0x00, 0xF0};
    return EmuAnswer(cmd, reply, kSupported, sizeof kSupported, allocation);
  }
  reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
}

void K773xEmuC::TestUnitReady(const EmuCommand&, EmuReply& reply) {
  // Tested first, so an open cover does not use up the not-ready answers.
  if (m_config.coverOpen) return reply.CheckCondition(kSenseNotReady, 0x80, 0x01);
  if (m_iNotReady > 0) {
    --m_iNotReady;
    reply.CheckCondition(kSenseNotReady, 0x04, 0x01);
  }
}

void K773xEmuC::ReserveUnit(const EmuCommand&, EmuReply&) { m_bReserved = true; }

void K773xEmuC::ReleaseUnit(const EmuCommand&, EmuReply&) { m_bReserved = false; }

void K773xEmuC::SendDiagnostic(const EmuCommand& cmd, EmuReply& reply) {
  uint32_t length = static_cast<uint32_t>(cmd.cdb[2]) << 16 | cmd.cdb[3] << 8 | cmd.cdb[4];
  // Cleared before the checks, so an empty or refused SEND also cancels an earlier request.
  m_diag = Diag::None;
  if (length == 0) return;
  if (cmd.dir != EmuDir::Out || cmd.data == nullptr || cmd.dataLength < length)
    return reply.CheckCondition(kSenseIllegalRequest, 0x1A, 0x00);
  // The view stops at 16 bytes, the size of both request texts, so the date request is compared
  // without its date, which lies in bytes 17 to 19. The total length must fit too: the firmware
  // text with a 17th byte is refused.
  std::string_view text(reinterpret_cast<const char*>(cmd.data), std::min<size_t>(length, 16));
  if (length == kFirmwareRequest.size() && text == kFirmwareRequest) {
    m_diag = Diag::Firmware;
    return;
  }
  if (length == kReadDateSize && text == kReadDateRequest) {
    // A date the settings refuse still ends GOOD here: the old date stays, and status byte 1 waits
    // for RECEIVE DIAGNOSTIC.
    if (m_config.acceptReadDate) m_readDate = {cmd.data[17], cmd.data[18], cmd.data[19]};
    m_ucDateStatus = m_config.acceptReadDate ? 0 : 1;
    m_diag = Diag::ReadDate;
    return;
  }
  reply.CheckCondition(kSenseIllegalRequest, 0x26, 0x00);
}

void K773xEmuC::ReceiveDiagnostic(const EmuCommand& cmd, EmuReply& reply) {
  uint32_t allocation = static_cast<uint32_t>(cmd.cdb[3]) << 8 | cmd.cdb[4];
  Diag pending = m_diag;
  // A request is good for one answer; a second RECEIVE gets 5/2C/00.
  m_diag = Diag::None;
  if (pending == Diag::Firmware) {
    uint8_t text[kFirmwareSize];
    PutText(text, sizeof text, m_config.firmware);
    return EmuAnswer(cmd, reply, text, sizeof text, allocation);
  }
  if (pending == Diag::ReadDate) return EmuAnswer(cmd, reply, &m_ucDateStatus, 1, allocation);
  reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x00);
}

void K773xEmuC::HardwareStatus(const EmuCommand& cmd, EmuReply& reply) {
  uint32_t allocation = static_cast<uint32_t>(cmd.cdb[7]) << 8 | cmd.cdb[8];
  uint8_t data[kHardwareStatusSize] = {};
  // A sheet read ahead still counts as paper, so HE needs both queues empty.
  if (m_hopper.empty() && m_ahead.empty()) data[3] |= 0x80;  // HE: no paper to feed
  // An error left by the sheet's feed takes the place of the configured one.
  data[7] = m_ucSheetError ? m_ucSheetError : m_config.hardwareError;
  EmuAnswer(cmd, reply, data, sizeof data, allocation);
}

}  // namespace emu
