// The emulated K7739D's SEND(10): the tables the driver downloads, each checked for its size
// fields and its length, and stored by data type.
#include <algorithm>

#include "emulator/k773xemu.h"

namespace emu {

namespace {

constexpr size_t kTableHeader = 10;

// How a table's length follows from its two size fields (bytes 4-5 and 6-7).
enum class LengthRule : uint8_t {
  Product,  // 10 + first × second (a dither pattern's cells)
  First,    // 10 + first (a gamma table's entries)
  Fixed,    // the rule's own length
};

struct TableRule {
  uint8_t type;
  uint16_t firstMin, firstMax;  // the first size field's range
  uint16_t firstAlt;            // or this value (0: none)
  uint16_t secondMin, secondMax;
  LengthRule length;
  uint32_t fixed;
};
constexpr TableRule kTables[] = {
    {0x02, 1, 32, 0, 1, 32, LengthRule::Product, 0},         // dither pattern, up to 32 x 32 cells
    {0x03, 256, 256, 1024, 256, 256, LengthRule::First, 0},  // gamma table of 256 or 1024 entries
    {0x83, 256, 256, 0, 256, 256, LengthRule::Fixed, 778},   // three 256-entry tone curves
    {0x88, 64, 64, 0, 64, 64, LengthRule::Fixed, 138},       // JPEG quantisation table
};

}  // namespace

void K773xEmuC::Send(const EmuCommand& cmd, EmuReply& reply) {
  uint8_t type = cmd.cdb[2];
  if (type == 0x90) return SendEndorserText(cmd, reply);
  uint32_t length = EmuGetBig(cmd.cdb + 6, 3);
  const TableRule* rule = nullptr;
  for (const TableRule& r : kTables)
    if (r.type == type) rule = &r;
  if (!rule || length < kTableHeader || cmd.dir != EmuDir::Out || cmd.data == nullptr || cmd.dataLength != length)
    return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  const uint8_t* d = cmd.data;
  uint32_t first = EmuGetBig(d + 4, 2), second = EmuGetBig(d + 6, 2);
  bool sizes = ((first >= rule->firstMin && first <= rule->firstMax) || (rule->firstAlt && first == rule->firstAlt)) &&
               second >= rule->secondMin && second <= rule->secondMax;
  bool reserved = std::all_of(d, d + 4, [](uint8_t b) { return b == 0; }) && d[8] == 0 && d[9] == 0;
  if (!sizes || !reserved) return reply.CheckCondition(kSenseIllegalRequest, 0x26, 0x00);
  uint32_t expected = rule->length == LengthRule::Product ? kTableHeader + first * second
                      : rule->length == LengthRule::First ? kTableHeader + first
                                                          : rule->fixed;
  if (length != expected) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  m_tables[type].assign(d, d + length);
}

}  // namespace emu
