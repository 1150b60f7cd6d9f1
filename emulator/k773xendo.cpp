// The emulated K7739D's endorser: SEND(10) data type 0x90 keeps the text and its layout, ENDORSER
// (0xC1) the counter start and the print switch. Each SCAN of a sheet while printing is on adds
// the printed line to the print log: the text with its first counter mark ("%05ud" or "%08ud")
// replaced by the counter, then the counter steps.
#include <algorithm>
#include <string>
#include <string_view>

#include "emulator/k773xemu.h"

namespace emu {

namespace {

constexpr uint8_t kEndorserText = 0x90;
constexpr size_t kTextHeader = 18;

}  // namespace

void K773xEmuC::SendEndorserText(const EmuCommand& cmd, EmuReply& reply) {
  uint32_t length = EmuGetBig(cmd.cdb + 6, 3);
  if (length < kTextHeader || cmd.dir != EmuDir::Out || cmd.data == nullptr || cmd.dataLength != length ||
      length != kTextHeader + cmd.data[17])
    return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  m_tables[kEndorserText].assign(cmd.data, cmd.data + length);
}

void K773xEmuC::Endorser(const EmuCommand& cmd, EmuReply& reply) {
  const uint32_t count = cmd.cdb[8];
  if ((count != 4 && count != 6) || cmd.dir != EmuDir::Out || cmd.data == nullptr || cmd.dataLength != count)
    return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  const uint8_t* d = cmd.data;
  m_endorser.set = true;
  m_endorser.lap24 = (d[1] & 0x20) != 0;
  m_endorser.stop = (d[1] & 0x80) != 0;
  m_endorser.counter = count == 4 ? EmuGetBig(d + 2, 2) : EmuGetBig(d + 2, 4);
}

void K773xEmuC::PrintEndorser() {
  if (!m_endorser.set || m_endorser.stop) return;
  const std::vector<uint8_t>& t = m_tables[kEndorserText];
  if (t.size() < kTextHeader) return;
  std::string text(t.begin() + kTextHeader, t.end());
  const uint32_t step = t[1] & 0x03;
  const bool decrement = (t[1] & 0x20) != 0;
  int digits = 5;
  size_t mark = std::string::npos;
  for (std::string_view m : {"%05ud", "%08ud"}) {
    size_t at = text.find(m);
    if (at < mark) {
      mark = at;
      digits = m[2] - '0';
    }
  }
  if (mark != std::string::npos) {
    std::string number = std::to_string(m_endorser.counter);
    if (number.size() < static_cast<size_t>(digits)) number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
    text.replace(mark, 5, number);
  }
  m_printLog.push_back(text);

  uint64_t wrap = 1;
  for (int i = 0; i < digits; ++i) wrap *= 10;
  wrap = std::min<uint64_t>(wrap, m_endorser.lap24 ? 1u << 24 : 1u << 16);
  const uint64_t c = m_endorser.counter % wrap;
  m_endorser.counter = static_cast<uint32_t>(decrement ? (c + wrap - step % wrap) % wrap : (c + step) % wrap);
}

}  // namespace emu
