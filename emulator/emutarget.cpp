/*
 * Turns a device's result into a reply: either CHECK CONDITION with 14 bytes of sense, or data
 * copied to the initiator along with its count.
 */
#include "emulator/emutarget.h"

#include <algorithm>
#include <cstring>

namespace emu {

void EmuReply::CheckCondition(uint8_t key, uint8_t asc, uint8_t ascq, uint32_t information, bool ili) {
  status = kStatusCheckCondition;
  std::memset(sense, 0, sizeof sense);
  sense[0] = 0xF0;  // current error, information valid
  sense[2] = static_cast<uint8_t>((key & 0x0F) | (ili ? 0x20 : 0));
  sense[3] = static_cast<uint8_t>(information >> 24);
  sense[4] = static_cast<uint8_t>(information >> 16);
  sense[5] = static_cast<uint8_t>(information >> 8);
  sense[6] = static_cast<uint8_t>(information);
  sense[7] = 6;
  sense[12] = asc;
  sense[13] = ascq;
  senseLength = kEmuSenseLength;
}

void EmuAnswer(const EmuCommand& cmd, EmuReply& reply, const uint8_t* data, size_t size, size_t allocation) {
  if (cmd.dir != EmuDir::In || cmd.data == nullptr) return;
  // The smallest limit wins: 96 bytes of data, an allocation of 36 and a 64-byte buffer copy 36.
  // The status is not touched, so a shortened answer is no error.
  size_t n = std::min({size, allocation, static_cast<size_t>(cmd.dataLength)});
  std::memcpy(cmd.data, data, n);
  reply.transferred = static_cast<uint32_t>(n);
}

}  // namespace emu
