/*
 * Brings sense data into the fixed layout, so that callers parse one format. Data not in
 * descriptor format is copied through, cut to the capacity; from descriptor data the header fields
 * and the known descriptors move to their fixed places, and other descriptors are skipped.
 */
#include "aspi/sgsense.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kDescriptorCurrent = 0x72;
constexpr uint8_t kDescriptorDeferred = 0x73;

// Descriptor types carried over into the fixed layout.
constexpr uint8_t kInformation = 0x00;
constexpr uint8_t kCommandSpecific = 0x01;
constexpr uint8_t kKeySpecific = 0x02;
constexpr uint8_t kStreamCommands = 0x04;

}  // namespace

size_t SgFixedSense(const uint8_t* in, size_t length, uint8_t* out, size_t capacity) {
  if (in == nullptr || length == 0 || out == nullptr || capacity == 0) return 0;
  uint8_t code = in[0] & 0x7F;
  if (code != kDescriptorCurrent && code != kDescriptorDeferred) {
    size_t n = std::min(length, capacity);
    std::memcpy(out, in, n);
    return n;
  }
  uint8_t fixed[kFixedSenseSize] = {};
  fixed[0] = code == kDescriptorCurrent ? 0x70 : 0x71;
  if (length > 1) fixed[2] = in[1] & 0x0F;
  if (length > 2) fixed[12] = in[2];
  if (length > 3) fixed[13] = in[3];
  fixed[7] = kFixedSenseSize - 8;
  size_t end = length;
  // Byte 7 counts the bytes after the 8-byte header: 12 puts the end at 20, or at length when
  // fewer arrived.
  if (length > 7) end = std::min(length, static_cast<size_t>(8) + in[7]);
  for (size_t pos = 8; pos + 2 <= end;) {
    uint8_t type = in[pos];
    size_t size = 2 + static_cast<size_t>(in[pos + 1]);
    // A descriptor cut short ends the walk, so nothing past the end is read.
    if (pos + size > end) break;
    const uint8_t* d = in + pos;
    if (type == kInformation && size >= 12) {
      if (d[2] & 0x80) fixed[0] |= 0x80;
      std::memcpy(&fixed[3], d + 8, 4);  // the low 32 bits of the 64-bit information
    } else if (type == kCommandSpecific && size >= 12) {
      std::memcpy(&fixed[8], d + 8, 4);
    } else if (type == kKeySpecific && size >= 7) {
      std::memcpy(&fixed[15], d + 4, 3);
    } else if (type == kStreamCommands && size >= 4) {
      // These bits share byte 2 with the sense key set above, hence the OR.
      fixed[2] |= d[3] & 0xE0;  // filemark, end of medium, incorrect length
    }
    pos += size;
  }
  size_t n = std::min(capacity, kFixedSenseSize);
  std::memcpy(out, fixed, n);
  return n;
}
