// The K773x first-read date: SEND DIAGNOSTIC with the date block, then RECEIVE DIAGNOSTIC
// RESULTS of its one status byte (0: stored). The SEND block is the start's (k773xident.h).
#pragma once

#include "device/sdkcmd.h"

namespace k773x {

inline constexpr SDKCmdFieldDefC kDateBlock[] = {
    SDKBytes("CmdString", 16, "FIRST READ DATE "), SDKByte("reserved_4348"), SDKByte("Year"),
    SDKByte("Month"),                             SDKByte("Day"),
};
static_assert(SDKCmdSize(kDateBlock) == 20);

class DateBlock : public SDKCmdT<kDateBlock> {
 public:
  DateBlock() : SDKCmdT("DateBlock") {}
  SDKCmdFieldC& Year() { return F<"Year">(); }
  SDKCmdFieldC& Month() { return F<"Month">(); }
  SDKCmdFieldC& Day() { return F<"Day">(); }
};

inline constexpr SDKCmdFieldDefC kReceiveDiagCDB[] = {
    SDKByte("OperationCode", 0x1C), SDKBitfield(), SDKBit("LUN", 0xE0), SDKByte("reserved_4370"),
    SDKWord("ParamLength", 1),      SDKByte("Control"),
};
static_assert(SDKCmdSize(kReceiveDiagCDB) == 6);

class ReceiveDiagCDB : public SDKCmdT<kReceiveDiagCDB> {
 public:
  ReceiveDiagCDB() : SDKCmdT("ReceiveDiagCDB") {}
};

}  // namespace k773x
