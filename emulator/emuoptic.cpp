#include "emulator/emuoptic.h"

#include <cstring>

namespace emu {

namespace {

// Device type 5, removable, version 5; vendor, product and revision padded with blanks.
constexpr char kStandard[] =
    "\x05\x80\x05\x02\x1F\x00\x00\x00"
    "VIRTUAL "
    "EMU OPTICAL     "
    "1.00";

}  // namespace

void EmuOpticC::Execute(const EmuCommand& cmd, EmuReply& reply) {
  switch (cmd.Opcode()) {
    case 0x12:  // INQUIRY
      if (cmd.cdb[1] & 0x01) {
        reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
        return;
      }
      EmuAnswer(cmd, reply, reinterpret_cast<const uint8_t*>(kStandard), sizeof kStandard - 1, cmd.cdb[4]);
      return;
    case 0x00:  // TEST UNIT READY
      return;
    default:
      reply.CheckCondition(kSenseIllegalRequest, 0x20, 0x00);
  }
}

}  // namespace emu
