/*
 * Sends raw SCSI command blocks to an emulated scanner and checks the status, sense and data that
 * come back. Options are set in an EmuConfig before the bus is built from it, and stored state is
 * inspected through bus.Scanner(). That state lasts from one command to the next, so exchanges
 * such as a diagnostic request and its answer depend on their order, while the table tests build a
 * fresh bus for each case. Expected sense is written as key, ASC, ASCQ.
 */
#include "emulator/k773xemu.h"

#include <gtest/gtest.h>

#include <string>

#include "emulator/emubus.h"
#include "platform/k773xid.h"
#include "tests/emulator/emutest.h"

namespace {

using emu::EmuBusC;
using emu::EmuConfig;

TEST(K773xEmulator, StandardInquiryIsTheModelsIdentity) {
  EmuBusC bus;
  auto x = Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 36);
  ExpectGood(x);
  auto id = k773x::InquiryBytes();
  EXPECT_EQ(x.data, std::vector<uint8_t>(id.begin(), id.end()));
  // Bytes 16 to 31 hold the product text, padded with blanks to 16 characters.
  EXPECT_EQ(std::string(x.data.begin() + 16, x.data.begin() + 32), "K7739Ddim       ");

  // The full standard data is 96 bytes; the model reads 46 with its capability byte last.
  EmuConfig c;
  c.scanner.capabilities = 0x10;
  EmuBusC deskew(c);
  // Asking for more than there is succeeds and returns a shorter reply.
  auto full = Send(deskew, {0x12, 0, 0, 0, 255, 0}, {}, 255);
  ASSERT_EQ(full.data.size(), 96u);
  EXPECT_EQ(full.data[45], 0x10);
  // The buffer has room for 255 bytes, but byte 4 of the command allows 46, and the smaller limit
  // wins. Byte 45, the capability byte, is then the last one.
  EXPECT_EQ(Send(deskew, {0x12, 0, 0, 0, 46, 0}, {}, 255).data.size(), 46u);
}

TEST(K773xEmulator, ProductTextCarriesTheOptionLetters) {
  EmuConfig c;
  c.scanner.product = "K7739Dbei";
  EmuBusC bus(c);
  auto x = Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 36);
  EXPECT_EQ(std::string(x.data.begin() + 16, x.data.begin() + 32), "K7739Dbei       ");
}

TEST(K773xEmulator, VendorPageReportsTheConfiguredCapabilities) {
  // A memory size of 1 checks the lowest byte of the field, the large sizes its highest, and
  // imprinter 15 fills all four bits of its field.
  struct Case {
    bool duplex;
    uint32_t memory;
    uint8_t imprinter, style;
  } cases[] = {{true, 67108864, 0, 0}, {false, 134217728, 3, 2}, {true, 1, 15, 1}};
  for (const Case& k : cases) {
    EmuConfig c;
    c.scanner.duplex = k.duplex;
    c.scanner.imageMemory = k.memory;
    c.scanner.imprinterId = k.imprinter;
    c.scanner.imprinterStyle = k.style;
    EmuBusC bus(c);
    // Bit 0 of byte 1 asks for a vital product data page, and byte 2 names it.
    auto x = Send(bus, {0x12, 0x01, 0xF0, 0, 100, 0}, {}, 100);
    ExpectGood(x);
    ASSERT_EQ(x.data.size(), 100u);
    EXPECT_EQ(x.data[1], 0xF0);
    EXPECT_EQ((x.data[32] & 0x10) != 0, k.duplex);
    EXPECT_EQ((x.data[32] & 0x08) != 0, k.imprinter != 0);
    // The size is big-endian: 134217728 arrives as 08 00 00 00. The first byte is widened before
    // the shift because shifting an int by 24 could reach its sign bit.
    uint32_t memory = uint32_t(x.data[34]) << 24 | x.data[35] << 16 | x.data[36] << 8 | x.data[37];
    EXPECT_EQ(memory, k.memory);
    EXPECT_EQ(x.data[92] & 0x0F, k.imprinter);
    EXPECT_EQ(x.data[93] & 0x03, k.style);
  }
}

TEST(K773xEmulator, RefusesUnknownInquiryPagesAndCommands) {
  EmuBusC bus;
  ExpectSense(Send(bus, {0x12, 0x01, 0xF1, 0, 100, 0}, {}, 100), {5, 0x24, 0});
  // The page code is known, but without the page bit in byte 1 it is an invalid field.
  ExpectSense(Send(bus, {0x12, 0x00, 0xF0, 0, 100, 0}, {}, 100), {5, 0x24, 0});
  ExpectSense(Send(bus, {0x7E, 0, 0, 0, 0, 0}), {5, 0x20, 0});
}

TEST(K773xEmulator, OtherLunsHaveNoDevice) {
  EmuBusC bus;
  auto x = Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 36, emu::kScannerTarget, 3);
  ExpectGood(x);
  // INQUIRY has to succeed even for an absent unit; 0x7F says that no device is there. Other
  // commands fail with "logical unit not supported" instead.
  EXPECT_EQ(x.data[0], 0x7F);
  ExpectSense(Send(bus, {0x00, 0, 0, 0, 0, 0}, {}, 0, emu::kScannerTarget, 3), {5, 0x25, 0});
}

TEST(K773xEmulator, NotReadyTheConfiguredNumberOfTimes) {
  EmuConfig c;
  c.scanner.notReady = 2;
  EmuBusC bus(c);
  // Each refusal uses up one of the configured count, so with notReady = 2 the third command
  // succeeds.
  ExpectSense(Send(bus, {0x00, 0, 0, 0, 0, 0}), {2, 0x04, 0x01});
  ExpectSense(Send(bus, {0x00, 0, 0, 0, 0, 0}), {2, 0x04, 0x01});
  ExpectGood(Send(bus, {0x00, 0, 0, 0, 0, 0}));
}

TEST(K773xEmulator, UnitAttentionOnceAfterEachResetButNotForInquiry) {
  EmuConfig c;
  c.scanner.unitAttention = true;
  EmuBusC bus(c);
  // INQUIRY neither reports nor clears the pending unit attention, so the next command still meets
  // it.
  ExpectGood(Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 36));
  ExpectSense(Send(bus, {0x00, 0, 0, 0, 0, 0}), {6, 0x29, 0});
  ExpectGood(Send(bus, {0x00, 0, 0, 0, 0, 0}));
  bus.ResetDevices();
  // RESERVE is used here to show that the condition is not tied to TEST UNIT READY.
  ExpectSense(Send(bus, {0x16, 0, 0, 0, 0, 0}), {6, 0x29, 0});
}

TEST(K773xEmulator, ReserveAndReleaseTheUnit) {
  EmuBusC bus;
  ExpectGood(Send(bus, {0x16, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(bus.Scanner()->Reserved());
  ExpectGood(Send(bus, {0x17, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(bus.Scanner()->Reserved());
}

TEST(K773xEmulator, FirmwareIdentificationExchange) {
  EmuBusC bus;
  // SEND DIAGNOSTIC carries the request as text padded to 16 bytes, and RECEIVE DIAGNOSTIC RESULTS
  // then fetches the answer.
  ExpectGood(Send(bus, {0x1D, 0, 0, 0, 16, 0}, Bytes("GET,FW_ID,START ", 16)));
  auto x = Send(bus, {0x1C, 0, 0, 0, 16, 0}, {}, 16);
  ExpectGood(x);
  EXPECT_EQ(std::string(x.data.begin(), x.data.end()), "4.10            ");
  // The answer is given once.
  ExpectSense(Send(bus, {0x1C, 0, 0, 0, 16, 0}, {}, 16), {5, 0x2C, 0});
}

TEST(K773xEmulator, FirstReadDateIsStoredOrRefused) {
  // Sixteen characters, a zero byte and the three date bytes 26, 3 and 31 make 20 bytes.
  std::vector<uint8_t> block = Bytes("FIRST READ DATE \0\x1a\x03\x1f", 20);
  for (bool accept : {true, false}) {
    EmuConfig c;
    c.scanner.acceptReadDate = accept;
    EmuBusC bus(c);
    // A refused date does not fail this command. The result is the single byte fetched next: 0 for
    // stored, 1 for refused.
    ExpectGood(Send(bus, {0x1D, 0, 0, 0, 20, 0}, block));
    auto x = Send(bus, {0x1C, 0, 0, 0, 1, 0}, {}, 1);
    ExpectGood(x);
    ASSERT_EQ(x.data.size(), 1u);
    EXPECT_EQ(x.data[0], accept ? 0 : 1);
    std::array<uint8_t, 3> stored = accept ? std::array<uint8_t, 3>{26, 3, 31} : std::array<uint8_t, 3>{};
    EXPECT_EQ(bus.Scanner()->FirstReadDate(), stored);
  }
}

TEST(K773xEmulator, DiagnosticsRefuseWhatTheScannerDoesNotKnow) {
  EmuBusC bus;
  ExpectSense(Send(bus, {0x1D, 0, 0, 0, 16, 0}, Bytes("GET,SERIAL,NO   ", 16)), {5, 0x26, 0});
  // The command announces 16 bytes but only 9 are supplied, which is a parameter list length
  // error.
  ExpectSense(Send(bus, {0x1D, 0, 0, 0, 16, 0}, Bytes("GET,FW_ID", 9)), {5, 0x1A, 0});
  // The two failed requests left no answer to fetch, so this is a command sequence error.
  ExpectSense(Send(bus, {0x1C, 0, 0, 0, 16, 0}, {}, 16), {5, 0x2C, 0});
}

// Builds a MODE SELECT list: a four-byte header, the page code at byte 4, the page length at 5 and
// the parameters from 6. The size counts the header, so a page of length 6 needs 4 + 2 + 6 = 12,
// and it must be at least 6 for the two fixed writes.
std::vector<uint8_t> Page(uint8_t code, uint8_t length, size_t size) {
  std::vector<uint8_t> p(size, 0);
  p[4] = code;
  p[5] = length;
  if (size > 6) p[6] = 0xC0;
  return p;
}

TEST(K773xEmulator, ModeSelectStoresEachVendorPage) {
  EmuBusC bus;
  ExpectGood(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, Page(0x3A, 6, 12)));
  ExpectGood(Send(bus, {0x15, 0x10, 0, 0, 14, 0}, Page(0x39, 8, 14)));
  // The page is stored without the header, so 12 bytes sent leave 8.
  EXPECT_EQ(bus.Scanner()->ModePage(0x3A), (std::vector<uint8_t>{0x3A, 6, 0xC0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(bus.Scanner()->ModePage(0x39).size(), 10u);
  EXPECT_TRUE(bus.Scanner()->ModePage(0x3B).empty());
}

TEST(K773xEmulator, ModeSelectRefusesBadCodesAndLengths) {
  // The sense tells the errors apart: 0x26 for a bad value in the list, 0x24 for a list length
  // that disagrees with the page (14 against 4 + 2 + 6 = 12), and 0x1A for a list cut short.
  struct Case {
    const char* what;
    uint8_t listLength;
    std::vector<uint8_t> data;
    Sense sense;
  } cases[] = {
      {"unknown page", 12, Page(0x36, 6, 12), {5, 0x26, 0}},
      {"page length the page lacks", 14, Page(0x3A, 8, 14), {5, 0x26, 0}},
      {"list length not the page's", 14, Page(0x3A, 6, 14), {5, 0x24, 0}},
      {"list longer than the data", 12, Page(0x3A, 6, 8), {5, 0x1A, 0}},
      {"list too short for a page", 4, Page(0x3A, 6, 12), {5, 0x1A, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EmuBusC bus;
    ExpectSense(Send(bus, {0x15, 0x10, 0, 0, k.listLength, 0}, k.data), k.sense);
    EXPECT_TRUE(bus.Scanner()->ModePage(k.data[4]).empty());
  }
  // With this option off the scanner does not know page 0x3C, though the list itself is well
  // formed.
  EmuConfig c;
  c.scanner.pageLengthPage = false;
  EmuBusC old(c);
  ExpectSense(Send(old, {0x15, 0x10, 0, 0, 12, 0}, Page(0x3C, 6, 12)), {5, 0x26, 0});
}

TEST(K773xEmulator, ModeSelectChecksEachPagesBitsAndValues) {
  // Parameters not listed are sent as zero. Some bits depend on others: 0xB0 passes on page 0x37
  // while 0x30, the same without the top bit, does not, and 0xC9 against 0x49 on page 0x38 shows
  // the same. Page 0x3B has limits on its two-byte values: 0x0084 passes and 0x0083 fails, 0x0831
  // passes and 0x0832 fails.
  struct Case {
    uint8_t code;
    std::vector<uint8_t> parameters;  // bytes 6 on
    bool good;
  } cases[] = {
      {0x37, {0x80}, true},          {0x37, {0xB0}, true},          {0x37, {0x30}, false},
      {0x37, {0x81}, false},         {0x38, {0x00}, true},          {0x38, {0xC9}, true},
      {0x38, {0x49}, false},         {0x39, {0xCB, 0, 1, 2, 3, 4}, true}, {0x39, {0x0A}, false},
      {0x39, {0x88, 1}, false},      {0x3B, {0x20, 0, 0x00, 0x84, 0x08, 0x31}, true},
      {0x3B, {0, 0, 0x00, 0x83}, false}, {0x3B, {0, 0, 0, 0, 0x08, 0x32}, false},
      {0x3B, {0x01}, false},         {0x3E, {0x80}, true},          {0x3E, {0x40}, false},
      {0x3C, {0x80, 0x80, 0x80, 0xC0}, true}, {0x3C, {0, 0, 0, 0, 1}, false},
      {0x34, {0xFF}, true},          {0x34, {0, 1}, false},         {0x3A, {0xC0, 0xC0, 0, 10, 0, 1}, false},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> page = {0, 0, 0, 0, k.code, 6, 0, 0, 0, 0, 0, 0};
    std::copy(k.parameters.begin(), k.parameters.end(), page.begin() + 6);
    SCOPED_TRACE(testing::Message() << std::hex << int(k.code) << " " << int(page[6]));
    EmuBusC bus;
    auto x = Send(bus, {0x15, 0x10, 0, 0, 12, 0}, page);
    if (k.good) {
      ExpectGood(x);
      // The stored page must equal what was sent from byte 4 on, zeros included.
      EXPECT_EQ(bus.Scanner()->ModePage(k.code), std::vector<uint8_t>(page.begin() + 4, page.end()));
    } else {
      ExpectSense(x, {5, 0x26, 0});
      EXPECT_TRUE(bus.Scanner()->ModePage(k.code).empty());
    }
  }
  EmuBusC bus;
  // The first header byte must be zero.
  std::vector<uint8_t> header = {1, 0, 0, 0, 0x3E, 6, 0, 0, 0, 0, 0, 0};
  ExpectSense(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, header), {5, 0x26, 0});
  // 0xBC is page 0x3C with the top bit set, and that bit is refused in MODE SELECT.
  std::vector<uint8_t> ps = {0, 0, 0, 0, 0xBC, 6, 0, 0, 0, 0, 0, 0};
  ExpectSense(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, ps), {5, 0x26, 0});
}

TEST(K773xEmulator, ModeSelectRefusesTheConfiguredPages) {
  EmuConfig c;
  c.scanner.refusePages = {0x3A, 0x3E};
  EmuBusC bus(c);
  ExpectSense(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, Page(0x3A, 6, 12)), {5, 0x26, 0});
  ExpectSense(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, Page(0x3E, 6, 12)), {5, 0x26, 0});
  ExpectGood(Send(bus, {0x15, 0x10, 0, 0, 12, 0}, Page(0x3C, 6, 12)));
  EXPECT_TRUE(bus.Scanner()->ModePage(0x3A).empty());
}

TEST(K773xEmulator, HardwareStatusShowsAnEmptyFeederAndTheErrorCode) {
  EmuConfig c;
  c.scanner.sheets = 0;
  c.scanner.hardwareError = 0x56;
  EmuBusC bus(c);
  // The length is in bytes 7 and 8 of this ten-byte command; 8 are asked for, so 8 come back
  // although the buffer holds 10.
  auto x = Send(bus, {0xC2, 0, 0, 0, 0, 0, 0, 0, 8, 0}, {}, 10);
  ExpectGood(x);
  ASSERT_EQ(x.data.size(), 8u);
  EXPECT_EQ(x.data[3] & 0x80, 0x80);
  EXPECT_EQ(x.data[7], 0x56);
  EXPECT_EQ(Send(bus, {0xC2, 0, 0, 0, 0, 0, 0, 0, 10, 0}, {}, 10).data.size(), 10u);
  EmuBusC loaded;
  EXPECT_EQ(Send(loaded, {0xC2, 0, 0, 0, 0, 0, 0, 0, 8, 0}, {}, 8).data[3] & 0x80, 0);
}

}  // namespace
