// The K773x status check over the emulated scanner: sense data injected on a command, the
// hardware status it reads, the residue of a short read, and the flags a reset clears.
#include <gtest/gtest.h>

#include "device/k773xident.h"
#include "device/k773xunit.h"
#include "tests/model/k773xdev.h"

namespace {

using K773xStatus = K773xDeviceTest;

// Queues sense data or faults against chosen opcodes on an emulated scanner, sends a command
// through the driver and compares the error number that comes out. The command log shows whether
// the status check sent a hardware status read of its own after the failing command. A queued
// fault waits for its opcode, so a test can fail first the command and then the read its check
// sends. Other tests watch the driver members that the check changes: the read residue, the loaded
// marks and the reservation.
constexpr const char* kHardwareShort = "c2000000000000000800";
// Differs from the short read only in its ninth byte, 0x0a against 0x08.
constexpr const char* kHardwareLong = "c2000000000000000a00";

int32_t TestUnitReady(K773xDriverC& d) {
  return ErrorOf([&] {
    k773x::TestUnitReadyCDB tur;
    d.Execute(tur);
  });
}

TEST_F(K773xStatus, SenseAndHardwareStatusGiveTheDriversErrors) {
  struct Case {
    const char* what;
    int32_t model;
    uint8_t key, asc, ascq;
    uint8_t hardware;  // the scanner's hardware error code
    int32_t error;
    const char* extra;  // the command the check sent, or null
  } cases[] = {
      {"double feed 0x55", 150, 3, 0x80, 0x01, 0x55, -4902, kHardwareShort},
      {"double feed 0x56", 150, 3, 0x80, 0x01, 0x56, -4902, kHardwareShort},
      {"skew", 150, 3, 0x80, 0x01, 0x57, -4907, kHardwareShort},
      {"another hardware code", 150, 3, 0x80, 0x01, 0x58, -4426, kHardwareShort},
      {"separator, model -1", -1, 3, 0x80, 0x04, 0, -4464, kHardwareLong},
      {"separator, K7739D", 150, 3, 0x80, 0x04, 0, -4464, nullptr},
      {"no sense", 150, 0, 0x00, 0x00, 0, 0, nullptr},
      {"chute, model -1", -1, 4, 0x44, 0x00, 0, -4916, nullptr},
      {"chute, K7739D", 150, 4, 0x44, 0x00, 0, -4719, nullptr},
      {"endorser fuse, model 151", 151, 4, 0x80, 0x11, 0, -4718, nullptr},
      {"endorser fuse, K7739D", 150, 4, 0x80, 0x11, 0, -4912, nullptr},
      {"sequence", 150, 5, 0x2C, 0x00, 0, -4738, nullptr},
      {"key above 11", 150, 13, 0x00, 0x00, 0, -4523, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    emu::EmuConfig c;
    c.scanner.hardwareError = k.hardware;
    // A fresh device for each case, so that no sense data or logged command of the last one counts
    // here.
    Open(c, "SCSI 2", k.model);
    Sense(0x00, 1, k.key, k.asc, k.ascq);
    EXPECT_EQ(TestUnitReady(*driver), k.error);
    std::vector<std::string> cdbs = Cdbs();
    // Asserted rather than expected, because cdbs[1] below would lie past the end if the extra
    // command had not been sent.
    ASSERT_EQ(cdbs.size(), k.extra ? 2u : 1u);
    if (k.extra) {
      EXPECT_EQ(cdbs[1], k.extra);
    }
  }
}

TEST_F(K773xStatus, TheHardwareStatusReadsOwnCheckDecodesWithoutAnotherRead) {
  Open();
  Sense(0x00, 1, 3, 0x80, 0x01);
  // The read meets the same sense that made the check send it. A check that reacted again would
  // log a third command.
  Sense(0xC2, 1, 3, 0x80, 0x01);
  EXPECT_EQ(TestUnitReady(*driver), -4426) << "the read's error replaces the mapped one";
  EXPECT_EQ(Cdbs(), (std::vector<std::string>{kTestUnitReady, kHardwareShort}));

  Open();
  Sense(0x00, 1, 3, 0x80, 0x01);
  // Other sense on the same short read gives another error, so the result follows the read's own
  // sense data.
  Sense(0xC2, 1, 5, 0x24, 0x00);
  EXPECT_EQ(TestUnitReady(*driver), -4722);

  Open(emu::EmuConfig(), "SCSI 2", -1);
  Sense(0x00, 1, 3, 0x80, 0x04);
  Sense(0xC2, 1, 5, 0x24, 0x00);
  EXPECT_EQ(TestUnitReady(*driver), -4464) << "the long read's error is ignored";
}

TEST_F(K773xStatus, AnIncorrectLengthEndsTheDataWithTheResidueClamped) {
  struct Case {
    // Taken as a signed number and held to 0..46: 47 becomes 46, and 0xFFFFFFFF, which is -1 when
    // signed, becomes 0.
    uint32_t information;
    int32_t residue;
  } cases[] = {{10, 10}, {46, 46}, {47, 46}, {0x7FFFFFFF, 46}, {0xFFFFFFFF, 0}};
  for (const Case& k : cases) {
    Open();
    emu::EmuFault f;
    f.kind = emu::EmuFault::Sense;
    f.opcode = 0x12;
    f.key = 5;  // any key: the length indicator comes first
    f.information = k.information;
    f.ili = true;
    bus->Inject(f);
    k773x::InquiryCDB inquiry;
    k773x::InquiryStandardData data;
    EXPECT_EQ(ErrorOf([&] { driver->ExecReadCmd(inquiry, data); }), -4700) << k.information;
    EXPECT_EQ(driver->m_iReadResidue, k.residue) << k.information;
    EXPECT_EQ(TestUnitReady(*driver), 0);
    EXPECT_EQ(driver->m_iReadResidue, 0) << "the next command's check clears it";
  }
}

TEST_F(K773xStatus, WithoutSenseDataTheGenericFailureStays) {
  Open();
  Fault(emu::EmuFault::AdapterError, 0x00, 1);
  EXPECT_EQ(TestUnitReady(*driver), -4561);
  // The first fault was queued for one command and is used up, so this one meets the next.
  Fault(emu::EmuFault::Busy, 0x00, 1);
  EXPECT_EQ(TestUnitReady(*driver), -4437) << "the kit's own errors pass";
}

TEST_F(K773xStatus, AUnitAttentionForgetsTheDownloadsAndTheReservationAnAbortTheReservation) {
  Open();
  auto mark = [&] { driver->m_bGammaLoaded = driver->m_bDitherLoaded = driver->m_bReserved = true; };
  mark();
  Fault(emu::EmuFault::Reset, 0x00, 1);
  EXPECT_EQ(TestUnitReady(*driver), -4438);
  EXPECT_FALSE(driver->m_bGammaLoaded || driver->m_bDitherLoaded || driver->m_bReserved);
  // Set again because the reset cleared the three marks; without this the abort would have nothing
  // to clear or keep.
  mark();
  Sense(0x00, 1, 11, 0x47, 0);
  EXPECT_EQ(TestUnitReady(*driver), -4893);
  EXPECT_TRUE(driver->m_bGammaLoaded && driver->m_bDitherLoaded);
  EXPECT_FALSE(driver->m_bReserved);
}

}  // namespace
