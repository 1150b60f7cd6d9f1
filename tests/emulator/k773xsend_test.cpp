// The emulated scanner's SEND(10): each table's size fields and length.
#include <gtest/gtest.h>

#include <vector>

#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "tests/emulator/emutest.h"

namespace {

using emu::EmuBusC;

// Sends lookup tables to the emulated scanner and checks which are stored and which sense refuses
// the rest. Table builds a 10-byte header with two big-endian sizes at bytes 4 and 6, then filler;
// its total length is given apart from the sizes so that the two can disagree. SendTable puts the
// type and a 3-byte length in the command, where a length of 0 means the table's real size. Every
// case runs on a fresh bus, so no earlier table can hide a wrong result.
std::vector<uint8_t> Table(uint32_t first, uint32_t second, size_t bytes) {
  std::vector<uint8_t> t(bytes, 0x5A);
  std::fill(t.begin(), t.begin() + 10, 0);
  emu::EmuPutBig(t.data() + 4, 2, first);
  emu::EmuPutBig(t.data() + 6, 2, second);
  return t;
}

EmuExchange SendTable(EmuBusC& bus, uint8_t type, const std::vector<uint8_t>& t, uint32_t length = 0) {
  uint32_t n = length ? length : static_cast<uint32_t>(t.size());
  return Send(bus, {0x2A, 0, type, 0, 0, 0, uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n), 0}, t);
}

TEST(K773xSend, StoresEachTableOfItsSize) {
  // Lengths include the header. Type 0x02 holds first times second cells (10 + 3 * 5 = 25), 0x03
  // one byte per first entry (10 + 256 = 266), 0x83 three such curves (10 + 3 * 256 = 778) and
  // 0x88 both sizes added (10 + 64 + 64 = 138).
  struct Case {
    uint8_t type;
    uint32_t first, second;
    size_t bytes;
  } cases[] = {
      {0x02, 3, 5, 25}, {0x02, 32, 32, 1034}, {0x02, 1, 1, 11}, {0x03, 256, 256, 266},
      {0x03, 1024, 256, 1034}, {0x83, 256, 256, 778}, {0x88, 64, 64, 138},
  };
  for (const Case& k : cases) {
    EmuBusC bus;
    std::vector<uint8_t> t = Table(k.first, k.second, k.bytes);
    ExpectGood(SendTable(bus, k.type, t));
    EXPECT_EQ(bus.Scanner()->Table(k.type), t) << int(k.type);
    bus.ResetDevices();
    EXPECT_TRUE(bus.Scanner()->Table(k.type).empty());
  }
}

TEST(K773xSend, RefusesAMalformedTable) {
  // Code 0x24 answers a wrong type or length, 0x26 a wrong size field. The sizes are judged before
  // the length: 1024 tone curve entries in 778 bytes break both rules and get 0x26. Sizes 128 and
  // 0 add up to the right 138 bytes and are still refused.
  struct Case {
    const char* what;
    uint8_t type;
    std::vector<uint8_t> table;
    uint32_t length;
    Sense sense;
  } cases[] = {
      {"unknown type", 0x90, Table(1, 1, 11), 0, {5, 0x24, 0}},
      {"length beyond the data", 0x02, Table(3, 5, 25), 26, {5, 0x24, 0}},
      {"cells that are not the length", 0x02, Table(3, 5, 24), 0, {5, 0x24, 0}},
      {"dither wider than 32", 0x02, Table(33, 1, 43), 0, {5, 0x26, 0}},
      {"dither of no cells", 0x02, Table(0, 5, 10), 0, {5, 0x26, 0}},
      {"gamma of 512 entries", 0x03, Table(512, 256, 522), 0, {5, 0x26, 0}},
      {"gamma output range", 0x03, Table(256, 1024, 266), 0, {5, 0x26, 0}},
      {"gamma short of its entries", 0x03, Table(1024, 256, 266), 0, {5, 0x24, 0}},
      {"tone curves short", 0x83, Table(256, 256, 266), 0, {5, 0x24, 0}},
      {"tone curves of 1024", 0x83, Table(1024, 256, 778), 0, {5, 0x26, 0}},
      {"quantisation sizes", 0x88, Table(128, 0, 138), 0, {5, 0x26, 0}},
      {"quantisation length", 0x88, Table(64, 64, 266), 0, {5, 0x24, 0}},
      {"shorter than a header", 0x02, std::vector<uint8_t>(8, 0), 0, {5, 0x24, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EmuBusC bus;
    ExpectSense(SendTable(bus, k.type, k.table, k.length), k.sense);
    EXPECT_TRUE(bus.Scanner()->Table(k.type).empty());
  }
  EmuBusC bus;
  std::vector<uint8_t> reserved = Table(64, 64, 138);
  // Sizes and length are right here, so the refusal can come only from the non-zero header byte.
  reserved[8] = 1;
  ExpectSense(SendTable(bus, 0x88, reserved), {5, 0x26, 0});
}

}  // namespace
