// The emulated K7739D's MODE SELECT: the vendor pages it keeps and what each may hold.
#include <algorithm>
#include <iterator>

#include "emulator/k773xemu.h"

namespace emu {

namespace {

// What a page's values must satisfy beyond its defined bits.
enum class PageValues : uint8_t {
  Any,
  Backing,     // byte 6 bit 7 set
  DoubleFeed,  // byte 6 zero, or bit 7 set
  Dropout,     // each side's value (bits 2-0, 6-4 of byte 6) 0, 1, 3 or 4
  Thresholds,  // the words at bytes 8 and 10: 0, or 132 to 2097
};

// A page by its code and parameter length: the bits each parameter byte (6 on) defines.
struct PageRule {
  uint8_t code;
  uint8_t length;
  uint8_t defined[8];
  PageValues values;
};
constexpr PageRule kPages[] = {
    {0x34, 6, {0xFF}, PageValues::Any},                                      // SleepTimer
    {0x35, 6, {0xFF}, PageValues::Any},                                      // DuplexXferMethod
    {0x37, 6, {0xB0}, PageValues::Backing},                                  // BackingReplacementMode
    {0x38, 6, {0xFF}, PageValues::DoubleFeed},                               // DFDetectionMode
    {0x39, 6, {0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF}, PageValues::Dropout},       // dropout, front colours
    {0x39, 8, {0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, PageValues::Dropout},
    {0x3A, 6, {0xFF, 0xFF, 0xFF, 0xFF}, PageValues::Any},                    // buffered read
    {0x3B, 6, {0xF8, 0, 0xFF, 0xFF, 0xFF, 0xFF}, PageValues::Thresholds},    // page statistics
    {0x3C, 6, {0xC0, 0xC0, 0x80, 0xC0}, PageValues::Any},                    // page length
    {0x3D, 6, {0xFF}, PageValues::Any},                                      // LampTimer
    {0x3E, 6, {0x80}, PageValues::Any},                                      // DetectionMode
};

constexpr uint8_t kPageLengthPage = 0x3C;
constexpr uint8_t kBufferedReadPage = 0x3A;

bool DropoutValue(uint8_t v) { return v == 0 || v == 1 || v == 3 || v == 4; }

bool Threshold(uint32_t v) { return v == 0 || (v >= 132 && v <= 2097); }

bool ValuesHold(PageValues values, const uint8_t* page) {
  switch (values) {
    case PageValues::Any: return true;
    case PageValues::Backing: return (page[6] & 0x80) != 0;
    case PageValues::DoubleFeed: return page[6] == 0 || (page[6] & 0x80) != 0;
    case PageValues::Dropout: return DropoutValue(page[6] & 0x07) && DropoutValue(page[6] >> 4 & 0x07);
    case PageValues::Thresholds: return Threshold(EmuGetBig(page + 8, 2)) && Threshold(EmuGetBig(page + 10, 2));
  }
  return false;
}

}  // namespace

void K773xEmuC::ModeSelect(const EmuCommand& cmd, EmuReply& reply) {
  uint32_t length = cmd.cdb[4];
  if (length == 0) return;
  if (length < 6 || cmd.dir != EmuDir::Out || cmd.data == nullptr || cmd.dataLength < length)
    return reply.CheckCondition(kSenseIllegalRequest, 0x1A, 0x00);
  const uint8_t* page = cmd.data;
  uint8_t code = page[4] & 0x3F;
  uint8_t parameters = page[5];
  const PageRule* rule = nullptr;
  for (const PageRule& r : kPages)
    if (r.code == code && r.length == parameters) rule = &r;
  bool refused = std::find(m_config.refusePages.begin(), m_config.refusePages.end(), code) != m_config.refusePages.end();
  if (!rule || refused || (code == kPageLengthPage && !m_config.pageLengthPage))
    return reply.CheckCondition(kSenseIllegalRequest, 0x26, 0x00);
  if (length != 6u + parameters) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  // The mode parameter header is empty and byte 4 holds only the code.
  bool clean = std::all_of(page, page + 4, [](uint8_t b) { return b == 0; }) && (page[4] & 0xC0) == 0;
  for (uint32_t i = 0; i < parameters; ++i) clean = clean && (page[6 + i] & ~rule->defined[i]) == 0;
  if (!clean || !ValuesHold(rule->values, page)) return reply.CheckCondition(kSenseIllegalRequest, 0x26, 0x00);
  m_pages[code].assign(page + 4, page + length);
  if (code == kBufferedReadPage) BufferedReadSet();
}

}  // namespace emu
