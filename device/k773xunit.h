// The K773x unit commands: TEST UNIT READY, RESERVE and RELEASE UNIT, the MODE SELECT(6) block
// that every mode page goes out with, and the buffered-read page 0x3A. The same layouts appear
// under several reserved-field names, one table each, so that each sender's dump reads as its own.
#pragma once

#include <array>

#include "device/sdkcmd.h"

namespace k773x {

// TEST UNIT READY of the readiness wait, and of page start.
inline constexpr SDKCmdFieldDefC kTestUnitReadyCDB[] = {
    SDKByte("OperationCode", 0x00), SDKBitfield(), SDKBit("LUN", 0xE0), SDKBytes("reserved_3851", 4),
};
inline constexpr SDKCmdFieldDefC kPageTestUnitReadyCDB[] = {
    SDKByte("OperationCode", 0x00), SDKBitfield(), SDKBit("LUN", 0xE0), SDKBytes("reserved_1422", 4),
};
static_assert(SDKCmdSize(kTestUnitReadyCDB) == 6 && SDKCmdSize(kPageTestUnitReadyCDB) == 6);

template <const auto& kTable>
class TestUnitReadyCDBT : public SDKCmdT<kTable> {
 public:
  TestUnitReadyCDBT() : SDKCmdT<kTable>("TestUnitReadyCDB") {}
};
using TestUnitReadyCDB = TestUnitReadyCDBT<kTestUnitReadyCDB>;
using PageTestUnitReadyCDB = TestUnitReadyCDBT<kPageTestUnitReadyCDB>;

inline constexpr SDKCmdFieldDefC kReserveUnitCDB[] = {
    SDKByte("OperationCode", 0x16), SDKBitfield(), SDKBit("LUN", 0xE0), SDKBytes("reserved_4395", 4),
};
inline constexpr SDKCmdFieldDefC kReleaseUnitCDB[] = {
    SDKByte("OperationCode", 0x17), SDKBitfield(), SDKBit("LUN", 0xE0), SDKBytes("reserved_4412", 4),
};
static_assert(SDKCmdSize(kReserveUnitCDB) == 6 && SDKCmdSize(kReleaseUnitCDB) == 6);

class ReserveUnitCDB : public SDKCmdT<kReserveUnitCDB> {
 public:
  ReserveUnitCDB() : SDKCmdT("ReserveUnitCDB") {}
};

class ReleaseUnitCDB : public SDKCmdT<kReleaseUnitCDB> {
 public:
  ReleaseUnitCDB() : SDKCmdT("ReleaseUnitCDB") {}
};

// MODE SELECT(6): PF set, the parameter list length in byte 4 (12 unless a page is longer).
constexpr std::array<SDKCmdFieldDefC, 8> ModeSelectFields(const char* reservedA, const char* reservedB) {
  return {{SDKByte("OperationCode", 0x15), SDKBitfield(), SDKBit("SP", 0x01), SDKBit("PF", 0x10, 1),
           SDKBit("LUN", 0xE0), SDKBytes(reservedA, 2), SDKByte("AllocationLength", 12), SDKBytes(reservedB, 1)}};
}
inline constexpr auto kModeSelectCDB = ModeSelectFields("reserved_3571", "reserved_3573");
inline constexpr auto kStartModeSelectCDB = ModeSelectFields("reserved_454", "reserved_456");
static_assert(SDKCmdSize(kModeSelectCDB) == 6 && SDKCmdSize(kStartModeSelectCDB) == 6);

template <const auto& kTable>
class ModeSelectCDBT : public SDKCmdT<kTable> {
 public:
  ModeSelectCDBT() : SDKCmdT<kTable>("ModeSelectCDB") {}
  SDKCmdFieldC& AllocationLength() { return this->template F<"AllocationLength">(); }
};
// The block of the buffered-read send and of the other mode pages.
using ModeSelectCDB = ModeSelectCDBT<kModeSelectCDB>;
// The block of the start's buffered-read page.
using StartModeSelectCDB = ModeSelectCDBT<kStartModeSelectCDB>;

// Page 0x3A behind its 4-byte mode parameter header.
constexpr std::array<SDKCmdFieldDefC, 12> BufferedReadFields(const char* header, uint32_t readMode, const char* tail) {
  return {{SDKBytes(header, 4), SDKBitfield(), SDKBit("PageCode", 0x3F, 0x3A), SDKByte("ParameterLength", 6),
           SDKBitfield(), SDKBit("MaxPagesAhead", 0x3F), SDKBit("ReadMode", 0xC0, readMode), SDKBitfield(),
           SDKBit("ClearTime", 0x3F), SDKBit("ClearMode", 0xC0), SDKWord("MaxPagesToScan"), SDKBytes(tail, 2)}};
}
inline constexpr auto kModeSelectBufferedRead = BufferedReadFields("reserved_3577", 3, "reserved_3591");
inline constexpr auto kStartModeSelectBufferedRead = BufferedReadFields("reserved_460", 0, "reserved_474");
inline constexpr auto kBatchModeSelectBufferedRead = BufferedReadFields("reserved_3577", 0, "reserved_3591");
static_assert(SDKCmdSize(kModeSelectBufferedRead) == 12 && SDKCmdSize(kStartModeSelectBufferedRead) == 12 &&
              SDKCmdSize(kBatchModeSelectBufferedRead) == 12);

template <const auto& kTable>
class ModeSelectBufferedReadT : public SDKCmdT<kTable> {
 public:
  ModeSelectBufferedReadT() : SDKCmdT<kTable>("ModeSelectBufferedRead") {}
  SDKCmdFieldC& MaxPagesAhead() { return this->template F<"MaxPagesAhead">(); }
  SDKCmdFieldC& ReadMode() { return this->template F<"ReadMode">(); }
  SDKCmdFieldC& ClearTime() { return this->template F<"ClearTime">(); }
  SDKCmdFieldC& ClearMode() { return this->template F<"ClearMode">(); }
  SDKCmdFieldC& MaxPagesToScan() { return this->template F<"MaxPagesToScan">(); }
};
// ReadMode 3 by default: the page of SendBufferedReadMode.
using ModeSelectBufferedRead = ModeSelectBufferedReadT<kModeSelectBufferedRead>;
// ReadMode 0 by default: the start's page.
using StartModeSelectBufferedRead = ModeSelectBufferedReadT<kStartModeSelectBufferedRead>;
// ReadMode 0 by default: the batch start's page, which asks for reading ahead only under
// scan-ahead.
using BatchModeSelectBufferedRead = ModeSelectBufferedReadT<kBatchModeSelectBufferedRead>;

}  // namespace k773x
