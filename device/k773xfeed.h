// The K773x page start commands: OBJECT POSITION (load and discharge a sheet), READ(10) of the
// job-separator data, and SCAN with the list of windows it starts.
#pragma once

#include "device/sdkcmd.h"

namespace k773x {

inline constexpr SDKCmdFieldDefC kObjectPositionCDB[] = {
    SDKByte("OperationCode", 0x31), SDKBitfield(), SDKBit("PositionFunction", 0x07, 1), SDKBit("LUN", 0xE0),
    SDK24("Count"),                 SDKBytes("reserved_1465", 4), SDKByte("Control"),
};
static_assert(SDKCmdSize(kObjectPositionCDB) == 10);

class ObjectPositionCDB : public SDKCmdT<kObjectPositionCDB> {
 public:
  static constexpr uint32_t kDischarge = 0;
  static constexpr uint32_t kLoad = 1;
  ObjectPositionCDB() : SDKCmdT("ObjectPositionCDB") {}
  SDKCmdFieldC& PositionFunction() { return F<"PositionFunction">(); }
};

inline constexpr SDKCmdFieldDefC kJobSepReadCDB[] = {
    SDKByte("OperationCode", 0x28), SDKBitfield(),          SDKBit("LUN", 0xE0), SDKByte("DataTypeCode", 0x81),
    SDKBytes("reserved_1499", 1),   SDKWord("DataTypeQualifier"), SDK24("TransferLength", 8), SDKByte("Control"),
};
static_assert(SDKCmdSize(kJobSepReadCDB) == 10);

// READ(10) of the job-separator data (data type 0x81).
class JobSepReadCDB : public SDKCmdT<kJobSepReadCDB> {
 public:
  JobSepReadCDB() : SDKCmdT("ReadCDB") {}
};

inline constexpr SDKCmdFieldDefC kJobSepData[] = {
    SDKBytes("reserved_1506", 2), SDKByte("JobSep"), SDKByte("PaperSize"), SDKBytes("reserved_1509", 4),
};
static_assert(SDKCmdSize(kJobSepData) == 8);

class JobSepData : public SDKCmdT<kJobSepData> {
 public:
  static constexpr uint32_t kSeparator = 0x80;
  JobSepData() : SDKCmdT("JobSepData") {}
  SDKCmdFieldC& JobSep() { return F<"JobSep">(); }
  SDKCmdFieldC& PaperSize() { return F<"PaperSize">(); }
};

inline constexpr SDKCmdFieldDefC kScanCDB[] = {
    SDKByte("OperationCode", 0x1B), SDKBitfield(),     SDKBit("LUN", 0xE0), SDKBytes("reserved_2215", 1),
    SDKBytes("reserved_2216", 1),   SDKByte("TransferLength", 2), SDKByte("Control"),
};
static_assert(SDKCmdSize(kScanCDB) == 6);

class ScanCDB : public SDKCmdT<kScanCDB> {
 public:
  ScanCDB() : SDKCmdT("ScanCDB") {}
  SDKCmdFieldC& TransferLength() { return F<"TransferLength">(); }
};

inline constexpr SDKCmdFieldDefC kScanData[] = {SDKByte("Front", 0x00), SDKByte("Back", 0x80)};

class ScanData : public SDKCmdT<kScanData> {
 public:
  ScanData() : SDKCmdT("ScanData") {}
};

}  // namespace k773x
