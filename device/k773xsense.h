// The K773x device errors: the 14-byte sense data, the HARDWARE STATUS command with its short and
// long data, and the table that turns a sense key, ASC and ASCQ into the driver's error number.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "device/sdkcmd.h"

namespace k773x {

inline constexpr SDKCmdFieldDefC kSenseData[] = {
    SDKBitfield(),
    SDKBit("ErrorCode", 0x7F),
    SDKBit("Valid", 0x80),
    SDKByte("ucSegmentNumber"),
    SDKBitfield(),
    SDKBit("SenseKey", 0x0F),
    SDKBit("ILI", 0x20),
    SDKBit("EOM", 0x40),
    SDKBit("Filemark", 0x80),
    SDKDword("dwInformationBytes"),
    SDKByte("ucAdditionalSenseLength", 6),
    SDKDword("dwCommandSpecificInformationBytes"),
    SDKByte("ExtendedKey"),
    SDKByte("ExtendedQualifier"),
};
static_assert(SDKCmdSize(kSenseData) == 14);

class SenseData : public SDKCmdT<kSenseData> {
 public:
  SenseData() : SDKCmdT("SenseData") {}
  SDKCmdFieldC& SenseKey() { return F<"SenseKey">(); }
  SDKCmdFieldC& ILI() { return F<"ILI">(); }
  SDKCmdFieldC& dwInformationBytes() { return F<"dwInformationBytes">(); }
  SDKCmdFieldC& ExtendedKey() { return F<"ExtendedKey">(); }
  SDKCmdFieldC& ExtendedQualifier() { return F<"ExtendedQualifier">(); }
};

inline constexpr SDKCmdFieldDefC kHardwareStatusCDB[] = {
    SDKByte("OperationCode", 0xC2), SDKBitfield(),      SDKBit("LUN", 0xE0), SDKBytes("reserved", 5),
    SDKWord("AllocationLength", 8), SDKByte("Control"),
};
static_assert(SDKCmdSize(kHardwareStatusCDB) == 10);

class HardwareStatusCDB : public SDKCmdT<kHardwareStatusCDB> {
 public:
  HardwareStatusCDB() : SDKCmdT("HardwareStatusCDB") {}
  SDKCmdFieldC& AllocationLength() { return F<"AllocationLength">(); }
};

// The 8 bytes of the short form; the long form adds two.
constexpr std::array<SDKCmdFieldDefC, 19> HardwareStatusShortFields() {
  return {{SDKByte("ID"), SDKBytes("reserved", 1), SDKBitfield(), SDKBit("B5", 0x01), SDKBit("A4", 0x02),
           SDKBit("B4", 0x04), SDKBit("A3", 0x08), SDKBit("TOP", 0x80), SDKBitfield(), SDKBit("ADFC", 0x20),
           SDKBit("HE", 0x80), SDKBitfield(), SDKBit("STSW", 0x01), SDKBit("MFEED", 0x02), SDKBit("SLEP", 0x80),
           SDKBytes("reserved", 1), SDKBitfield(), SDKBit("DFEED", 0x01), SDKBit("INKE", 0x80)}};
}
inline constexpr auto kHardwareStatusShort = HardwareStatusShortFields();

constexpr std::array<SDKCmdFieldDefC, 20> HardwareStatusDataFields() {
  std::array<SDKCmdFieldDefC, 20> t{};
  for (size_t i = 0; i < kHardwareStatusShort.size(); ++i) t[i] = kHardwareStatusShort[i];
  t[19] = SDKByte("ErrorCode");
  return t;
}
inline constexpr auto kHardwareStatusData = HardwareStatusDataFields();

constexpr std::array<SDKCmdFieldDefC, 22> HardwareStatusLongFields() {
  std::array<SDKCmdFieldDefC, 22> t{};
  for (size_t i = 0; i < kHardwareStatusData.size(); ++i) t[i] = kHardwareStatusData[i];
  t[20] = SDKByte("SkewAngle");
  t[21] = SDKBytes("reserved", 1);
  return t;
}
inline constexpr auto kHardwareStatusLong = HardwareStatusLongFields();
static_assert(SDKCmdSize(kHardwareStatusData) == 8 && SDKCmdSize(kHardwareStatusLong) == 10);

template <const auto& kTable>
class HardwareStatusDataT : public SDKCmdT<kTable> {
 public:
  HardwareStatusDataT() : SDKCmdT<kTable>("HardwareStatusData") {}
  SDKCmdFieldC& HE() { return this->template F<"HE">(); }
  SDKCmdFieldC& ErrorCode() { return this->template F<"ErrorCode">(); }
};
using HardwareStatusData = HardwareStatusDataT<kHardwareStatusData>;
using HardwareStatusLongData = HardwareStatusDataT<kHardwareStatusLong>;

// What decides a row beyond its key, ASC and ASCQ. A row that names a model code, a tag or the
// hardware status is followed by the row for every other case.
enum class SenseIfE : uint8_t {
  Always,
  ModelMinus1,       // model code -1
  Model150OrMinus1,  // model code 150 or -1
  HwDoubleFeed,      // model code 150 and the hardware error code 0x55 or 0x56
  HwSkew,            // model code 150 and the hardware error code 0x57
  SkewDetect,        // model code -1 and DetectSkew not 0
  DoubleFeedDetect,  // model code -1, DetectSkew 0 and DFDetectEnable not 0
  JobSepDetect,      // model code -1 and DetectJobSep not 0
};

// What a row does before its error is thrown.
enum class SenseDoE : uint8_t {
  Nothing,
  ReadLongStatus,  // reads the long hardware status; its error and its data are not used
};

inline constexpr int16_t kSenseAny = -1;

struct SenseRowC {
  int16_t key;
  int16_t asc;   // kSenseAny: any
  int16_t ascq;  // kSenseAny: any
  SenseIfE cond;
  SenseDoE action;
  int32_t error;  // 0: the command succeeded
};

// The rows in the order they are tried; the first that fits decides.
std::span<const SenseRowC> SenseRows();

// The tags a row may ask about.
enum class SenseTagE : uint8_t { DetectSkew, DFDetectEnable, DetectJobSep };

// The answers to a row's questions, from the driver that sent the failed command.
class SenseAskC {
 public:
  virtual int32_t ModelCode() = 0;
  // The error code of the short hardware status; -1 when none may be read. A failing read throws.
  virtual int32_t HardwareErrorCode() = 0;
  virtual int32_t TagLong(SenseTagE tag) = 0;
  // Reads the long hardware status; never throws.
  virtual void ReadLongStatus() = 0;

 protected:
  ~SenseAskC() = default;
};

// The error number of a sense key, ASC and ASCQ: 0 for success. Runs the row's action.
int32_t SenseError(uint8_t ucKey, uint8_t ucAsc, uint8_t ucAscq, SenseAskC& ask);

}  // namespace k773x
