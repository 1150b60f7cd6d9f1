// The identity of a K7739D on the SCSI bus: the standard INQUIRY data the scanner answers, written
// as the hexadecimal text the model's property table holds (key 12001), the mask of the bytes that
// must match (key 12002) and the number of bytes compared (key 12000). The model table and the
// emulated scanner both take it from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace k773x {

// Device type 6 (scanner), version 2, response format 2, additional length 91, flags 0x10;
// vendor "VELMORA ", product "K7739Ddim" and revision "02", both padded with blanks.
inline constexpr char kInquiryHex[] =
    "060002025B000010"
    "56454C4D4F524120"
    "4B373733394464696D20202020202020"
    "30322020";

// Byte 0 (the device type) and bytes 8 to 21 (vendor and "K7739D").
inline constexpr char kMatchMask[] = "100000001111111111111100000000000000";

inline constexpr int32_t kMatchLength = 36;

static_assert(sizeof kInquiryHex - 1 == 2 * kMatchLength);
static_assert(sizeof kMatchMask - 1 == kMatchLength);

// The INQUIRY bytes that kInquiryHex spells.
constexpr std::array<uint8_t, kMatchLength> InquiryBytes() {
  auto nibble = [](char c) -> uint8_t {
    return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
  };
  std::array<uint8_t, kMatchLength> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(nibble(kInquiryHex[2 * i]) << 4 | nibble(kInquiryHex[2 * i + 1]));
  return bytes;
}

}  // namespace k773x
