// The K773x SEND(10) command and the tables it downloads: the tone curves (LUT), a dither
// pattern, a gamma table and the JPEG quantisation table. A dither or gamma table goes out only
// up to its last cell or entry.
#pragma once

#include <array>

#include "device/sdkcmd.h"

namespace k773x {

constexpr std::array<SDKCmdFieldDefC, 8> SendFields(uint32_t dataType, const char* reserved) {
  return {{SDKByte("OperationCode", 0x2A), SDKBitfield(), SDKBit("LUN", 0xE0), SDKByte("DataTypeCode", dataType),
           SDKBytes(reserved, 1), SDKWord("DataTypeQualifier"), SDK24("TransferLength"), SDKByte("Control")}};
}
// The downloads' block, and page start's block for its tone curves.
inline constexpr auto kSendCDB = SendFields(0, "reserved");
inline constexpr auto kToneSendCDB = SendFields(0x83, "reserved_2185");
static_assert(SDKCmdSize(kSendCDB) == 10 && SDKCmdSize(kToneSendCDB) == 10);

template <const auto& kTable>
class SendCDBT : public SDKCmdT<kTable> {
 public:
  SendCDBT() : SDKCmdT<kTable>("SendCDB") {}
  SDKCmdFieldC& DataTypeCode() { return this->template F<"DataTypeCode">(); }
  SDKCmdFieldC& TransferLength() { return this->template F<"TransferLength">(); }
};
using SendCDB = SendCDBT<kSendCDB>;
using ToneSendCDB = SendCDBT<kToneSendCDB>;

// Data type codes of SEND(10).
enum : uint32_t {
  kDataDither = 2,
  kDataGamma = 3,
  kDataTone = 0x83,
  kDataQTable = 0x88,
};

inline constexpr SDKCmdFieldDefC kLUT[] = {
    SDKBytes("reserved_2192", 2),        SDKByte("Order"),
    SDKBytes("reserved_2194", 1),        SDKWord("SourceTableSize", 256),
    SDKWord("DestinationTableSize", 256), SDKBytes("reserved_2197", 2),
    SDKBytes("Data", 768),
};
static_assert(SDKCmdSize(kLUT) == 778);

class LUT : public SDKCmdT<kLUT> {
 public:
  static constexpr uint32_t kTableSize = 256;
  LUT() : SDKCmdT("LUT") {}
  // The three tables of 256 entries, one after the other.
  uint8_t* Data() { return F<"Data">().Bytes(); }
};

// The header (sizes in bytes 4 to 7) and 1024 bytes of a dither pattern or gamma table.
constexpr std::array<SDKCmdFieldDefC, 5> TableFields(const char* first, uint32_t firstDefault, const char* second,
                                                     uint32_t secondDefault, const char* data) {
  return {{SDKBytes("reserved", 4), SDKWord(first, firstDefault), SDKWord(second, secondDefault),
           SDKBytes("reserved", 2), SDKBytes(data, 1024)}};
}
inline constexpr auto kSendDither = TableFields("SizeX", 1, "SizeY", 1, "DitherPattern");
inline constexpr auto kSendGamma = TableFields("InputRange", 256, "OutputRange", 256, "GammaTable");
static_assert(SDKCmdSize(kSendDither) == 1034 && SDKCmdSize(kSendGamma) == 1034);

class SendDither : public SDKCmdT<kSendDither> {
 public:
  static constexpr uint32_t kHeader = 10;
  static constexpr uint32_t kCells = 1024;
  SendDither() : SDKCmdT("SendDither") {}
  SDKCmdFieldC& SizeX() { return F<"SizeX">(); }
  SDKCmdFieldC& SizeY() { return F<"SizeY">(); }
  uint8_t* DitherPattern() { return F<"DitherPattern">().Bytes(); }
};

class SendGamma : public SDKCmdT<kSendGamma> {
 public:
  static constexpr uint32_t kHeader = 10;
  static constexpr uint32_t kEntries = 1024;
  SendGamma() : SDKCmdT("SendGamma") {}
  SDKCmdFieldC& InputRange() { return F<"InputRange">(); }
  SDKCmdFieldC& OutputRange() { return F<"OutputRange">(); }
  uint8_t* GammaTable() { return F<"GammaTable">().Bytes(); }
};

inline constexpr SDKCmdFieldDefC kQTable[] = {
    SDKBytes("reserved", 4), SDKWord("YSignalSize"), SDKWord("UVSignalSize"), SDKBytes("reserved", 2),
    SDKBytes("Data", 128),
};
static_assert(SDKCmdSize(kQTable) == 138);

class QTable : public SDKCmdT<kQTable> {
 public:
  static constexpr uint32_t kHeader = 10;
  static constexpr uint32_t kValues = 128;
  QTable() : SDKCmdT("QTable") {}
  SDKCmdFieldC& YSignalSize() { return F<"YSignalSize">(); }
  SDKCmdFieldC& UVSignalSize() { return F<"UVSignalSize">(); }
  uint8_t* Data() { return F<"Data">().Bytes(); }
};

}  // namespace k773x
