// The K773x vendor mode pages, each behind its 4-byte mode parameter header and sent with the
// MODE SELECT(6) block of device/k773xunit.h.
#pragma once

#include "device/sdkcmd.h"

namespace k773x {

// Page 0x3C: page-length detection (ALD), width detection (AWD), deskew (DSK), overscan (OVS).
inline constexpr SDKCmdFieldDefC kModeSelectPageLengthPage[] = {
    SDKBytes("reserved", 4),   SDKBitfield(),           SDKBit("PageCode", 0x3F, 0x3C), SDKBit("PS", 0x80),
    SDKByte("ParameterLength", 6), SDKBitfield(),       SDKBit("W_WFILL", 0x40),        SDKBit("AWD", 0x80),
    SDKBitfield(),             SDKBit("L_WFILL", 0x40), SDKBit("ALD", 0x80),            SDKBitfield(),
    SDKBit("DSK", 0x80),       SDKBitfield(),           SDKBit("OVS", 0xC0),            SDKBytes("reserved", 2),
};
static_assert(SDKCmdSize(kModeSelectPageLengthPage) == 12);

class ModeSelectPageLengthPage : public SDKCmdT<kModeSelectPageLengthPage> {
 public:
  ModeSelectPageLengthPage() : SDKCmdT("ModeSelectPageLengthPage") {}
  SDKCmdFieldC& AWD() { return F<"AWD">(); }
  SDKCmdFieldC& ALD() { return F<"ALD">(); }
  SDKCmdFieldC& DSK() { return F<"DSK">(); }
  SDKCmdFieldC& OVS() { return F<"OVS">(); }
};

}  // namespace k773x
