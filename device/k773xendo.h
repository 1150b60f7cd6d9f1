// The K773x endorser: SEND(10) data type 0x90 with the text and its layout, and the vendor
// command ENDORSER (0xC1) with the counter start and the print switch.
#pragma once

#include "device/k773xsend.h"

namespace k773x {

inline constexpr auto kEndorserSendCDB = SendFields(0x90, "reserved");
static_assert(SDKCmdSize(kEndorserSendCDB) == 10);
using EndorserSendCDB = SendCDBT<kEndorserSendCDB>;

inline constexpr SDKCmdFieldDefC kEndorserText[] = {
    SDKBytes("reserved", 1), SDKBitfield(),           SDKBit("Step", 0x03, 1), SDKBit("LAP24", 0x10),
    SDKBit("Decr", 0x20),    SDKBytes("reserved", 4), SDKDword("Offset"),      SDKBytes("reserved", 2),
    SDKBitfield(),           SDKBit("DIRS", 0x03, 1), SDKBit("REVS", 0x80),    SDKBytes("reserved", 4),
    SDKByte("Length"),       SDKBytes("String", 128),
};
static_assert(SDKCmdSize(kEndorserText) == 146);

class EndorserText : public SDKCmdT<kEndorserText> {
 public:
  static constexpr uint32_t kHeader = 18;
  static constexpr uint32_t kTextRoom = 128;
  EndorserText() : SDKCmdT("EndorserText") {}
  SDKCmdFieldC& Step() { return F<"Step">(); }
  SDKCmdFieldC& LAP24() { return F<"LAP24">(); }
  SDKCmdFieldC& Decr() { return F<"Decr">(); }
  SDKCmdFieldC& Offset() { return F<"Offset">(); }
  SDKCmdFieldC& DIRS() { return F<"DIRS">(); }
  SDKCmdFieldC& Length() { return F<"Length">(); }
  uint8_t* String() { return F<"String">().Bytes(); }
};

inline constexpr SDKCmdFieldDefC kEndorserCDB[] = {
    SDKByte("OpCode", 0xC1), SDKBytes("reserved", 7), SDKByte("Count", 4), SDKBytes("reserved", 1),
};
static_assert(SDKCmdSize(kEndorserCDB) == 10);

class EndorserCDB : public SDKCmdT<kEndorserCDB> {
 public:
  EndorserCDB() : SDKCmdT("EndorserCDB") {}
  SDKCmdFieldC& Count() { return F<"Count">(); }
};

inline constexpr SDKCmdFieldDefC kEndorserData[] = {
    SDKByte("ID"),        SDKBitfield(), SDKBit("LAP24", 0x20, 1), SDKBit("Back", 0x40, 1), SDKBit("Stop", 0x80),
    SDKDword("Start"),
};
static_assert(SDKCmdSize(kEndorserData) == 6);

class EndorserData : public SDKCmdT<kEndorserData> {
 public:
  EndorserData() : SDKCmdT("EndorserData") {}
  SDKCmdFieldC& LAP24() { return F<"LAP24">(); }
  SDKCmdFieldC& Stop() { return F<"Stop">(); }
  SDKCmdFieldC& Start() { return F<"Start">(); }
};

}  // namespace k773x
