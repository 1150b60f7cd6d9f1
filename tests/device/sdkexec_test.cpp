/*
 * Drives SDKScsiC against an emulated bus and checks the error code a call ends in, what reached
 * the bus, and the request left behind by the last command. Commands are built from constexpr
 * field tables and pass through a transport library that a loader override supplies. A test opens
 * an address, injects a fault if it needs one, runs the command, and then compares the bus log
 * with the expected bytes. ErrorOf turns a thrown error into its code, with 0 for a call that
 * succeeds. An empty log is the proof that a call was refused before anything was sent.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/sdkmsg.h"
#include "device/sdkcmds.h"
#include "device/sdkscsi.h"
#include "platform/prompt.h"
#include "tests/device/emuscsi.h"
#include "tests/support/settings_dir.h"

namespace {

// Commands of the scanner, as the model lays them out.
constexpr SDKCmdFieldDefC kTestUnitReady[] = {SDKByte("OperationCode", 0x00), SDKBitfield(), SDKBit("LUN", 0xE0),
                                              SDKBytes("reserved_3851", 4)};
// Six bytes in all, 1 + 1 + 4: the LUN bits lie in the byte opened by SDKBitfield and add nothing
// to the length.
constexpr SDKCmdFieldDefC kReserveUnit[] = {SDKByte("OperationCode", 0x16), SDKBitfield(), SDKBit("LUN", 0xE0),
                                            SDKBytes("reserved_4395", 4)};
// PF defaults to 1 under mask 0x10, so byte 1 goes out as 0x10. The length 12 is the size of the
// kBufferedRead page sent with this command and has to follow it.
constexpr SDKCmdFieldDefC kModeSelect[] = {SDKByte("OperationCode", 0x15), SDKBitfield(),    SDKBit("SP", 0x01),
                                           SDKBit("PF", 0x10, 1),          SDKBit("LUN", 0xE0), SDKBytes("reserved_3571", 2),
                                           SDKByte("AllocationLength", 12), SDKBytes("reserved_3573", 1)};
// The fields come to 12 bytes. ReadMode's default 3 is stored as 3 << 6 = 0xC0 beside the six bits
// of MaxPagesAhead.
constexpr SDKCmdFieldDefC kBufferedRead[] = {
    SDKBytes("reserved_3577", 4), SDKBitfield(),          SDKBit("PageCode", 0x3F, 0x3A), SDKByte("ParameterLength", 6),
    SDKBitfield(),                SDKBit("MaxPagesAhead", 0x3F), SDKBit("ReadMode", 0xC0, 3), SDKBitfield(),
    SDKBit("ClearTime", 0x3F),    SDKBit("ClearMode", 0xC0),     SDKWord("MaxPagesToScan"), SDKBytes("reserved_3591", 2)};
// The length is 24 bits wide here, while kGetFW has a reserved byte and a word in its place. Both
// put the value 16 in byte 4.
constexpr SDKCmdFieldDefC kSendDiag[] = {SDKByte("OperationCode", 0x1D), SDKBitfield(), SDKBit("LUN", 0xE0),
                                         SDK24("ParamLength", 16), SDKByte("Control")};
constexpr SDKCmdFieldDefC kGetFW[] = {SDKByte("OperationCode", 0x1C), SDKBitfield(), SDKBit("LUN", 0xE0),
                                      SDKBytes("reserved_414", 1), SDKWord("ParamLength", 16), SDKByte("Control")};

template <const auto& kTable>
struct Cmd : SDKCmdT<kTable> {
  explicit Cmd(const char* name = "Cmd") : SDKCmdT<kTable>(name) {}
};

struct BufferedRead : SDKCmdT<kBufferedRead> {
  BufferedRead() : SDKCmdT("ModeSelectBufferedRead") {}
  SDKCmdFieldC& ClearMode() { return F<"ClearMode">(); }
};

using Bytes = std::vector<uint8_t>;

// The top three bits of the opcode select the length: 0x28 >> 5 is 1 and gives 10, and 0xA8 >> 5
// is 5 and gives 12. Groups 3 and 4 give 0, meaning that no length is known.
TEST(ScsiExecution, CdbLengthByOperationGroup) {
  struct Case {
    uint8_t opcode;
    uint32_t length;
  } cases[] = {{0x00, 6}, {0x12, 6}, {0x28, 10}, {0x5A, 10}, {0x7F, 0}, {0x88, 0}, {0xA8, 12}, {0xC2, 6}, {0xE0, 10}};
  for (const Case& k : cases) EXPECT_EQ(SDKScsiC::CdbLength(k.opcode), k.length) << int(k.opcode);

  EmuScsi d;
  d.OpenScanner();
  const uint8_t cdb[6] = {0x7F};
  uint8_t buf[4];
  // With a length of 0 there is nothing to send, so the call fails as a parameter error and the
  // bus sees no command.
  EXPECT_EQ(ErrorOf([&] { d.scsi.ExecReadRaw(cdb, buf, sizeof buf); }), QOX_ERR_PARAM);
  EXPECT_TRUE(d.bus->Log().empty());
  const uint8_t tur[6] = {};
  // A null buffer goes with length 0 for a command that moves no data.
  d.scsi.ExecWriteRaw(tur, nullptr, 0);
  EXPECT_EQ(d.bus->Log().back().cdb.size(), 6u);
}

TEST(ScsiExecution, StatusTable) {
  struct Case {
    uint8_t status, ha, target;
    int32_t error;
  } cases[] = {
      {ASPI_PENDING, 0, 0, -4556},          {ASPI_COMPLETE, 0, SCSI_STATUS_GOOD, 0},
      {ASPI_COMPLETE, 0, 0x02, -4561},      {ASPI_COMPLETE, 0, 0x08, -4437},
      {ASPI_COMPLETE, 0, 0x18, -4579},      {ASPI_COMPLETE, 0, 0x28, -4561},
      {ASPI_COMPLETE, ASPI_HA_ERROR, 0, -4561}, {ASPI_ABORTED, 0, 0, -4557},
      {ASPI_INVALID_CMD, 0, 0, -4558},      {ASPI_INVALID_HA, 0, 0, -4559},
      {ASPI_NO_DEVICE, 0, 0, -4560},        {ASPI_ERROR, 0, 0, -4561},
      {0x42, 0, 0, -4561},
  };
  // Neither Init nor Open is needed, because StatusToError works from its two arguments.
  SDKScsiC scsi;
  for (const Case& k : cases) {
    // A completed request can still be a failure: the host status and the target status count as
    // well. Target 0x08 gives -4437 and 0x18 gives -4579, while the other failing values share
    // -4561, as does the unknown request status 0x42.
    AspiExecRequest r;
    r.SetStatus(k.status);
    r.bHostStatus = k.ha;
    r.bTargetStatus = k.target;
    EXPECT_EQ(ErrorOf([&] { scsi.StatusToError(0, &r); }), k.error) << int(k.status) << "/" << int(k.target);
    EXPECT_EQ(ErrorOf([&] { scsi.StatusToError(-4410, &r); }), -4410) << "a known error goes on unchanged";
  }
  // With no request and no earlier error there is nothing to report.
  EXPECT_EQ(ErrorOf([&] { scsi.StatusToError(0, nullptr); }), 0);
}

TEST(ScsiExecution, TargetAndAdapterFailuresThroughTheBus) {
  struct Case {
    emu::EmuFault::Kind kind;
    int32_t error;
  } cases[] = {{emu::EmuFault::Busy, -4437}, {emu::EmuFault::Conflict, -4579}, {emu::EmuFault::AdapterError, -4561},
               {emu::EmuFault::Sense, -4561}};
  for (const Case& k : cases) {
    EmuScsi d;
    d.OpenScanner();
    emu::EmuFault f;
    f.kind = k.kind;
    // The key is set for each kind of fault, but only the Sense kind may leave sense data behind.
    f.key = 2;
    d.bus->Inject(f);
    Cmd<kTestUnitReady> tur;
    EXPECT_EQ(ErrorOf([&] { d.scsi.Execute(tur); }), k.error);
    // AdapterError and Sense end in the same code, -4561, so HasSense is the way to tell them
    // apart.
    EXPECT_EQ(SDKScsiC::HasSense(&d.scsi.Request()), k.kind == emu::EmuFault::Sense);
    EXPECT_EQ(ErrorOf([&] { d.scsi.Execute(tur); }), 0) << "only the next command";
  }
  EmuScsi d;
  // Opening an address where no device answers does not fail. The error appears with the first
  // command.
  d.OpenScanner("SCSI 3");
  Cmd<kTestUnitReady> tur;
  EXPECT_EQ(ErrorOf([&] { d.scsi.Execute(tur); }), -4560);
}

TEST(ScsiExecution, SenseOfTheLastCommand) {
  EmuScsi d;
  d.OpenScanner();
  emu::EmuFault f;
  f.key = 3;
  f.asc = 0x80;
  f.ascq = 0x06;
  f.information = 77;
  d.bus->Inject(f);
  Cmd<kTestUnitReady> tur;
  EXPECT_EQ(ErrorOf([&] { d.scsi.Execute(tur); }), -4561);
  ASSERT_TRUE(SDKScsiC::HasSense(&d.scsi.Request()));
  Cmd<kBufferedRead> sense;  // any 12-byte object will do
  d.scsi.GetSense(sense);
  // The fault's fields arrive at their places in the sense data: the key in byte 2, and the
  // information as a big-endian dword in bytes 3 to 6, so 77 is in byte 6.
  EXPECT_EQ(sense.GetBuffer()[2], 3);
  EXPECT_EQ(sense.GetBuffer()[6], 77);
  EXPECT_EQ(d.scsi.Request().bSenseLength, 14);
  // A failure that is not a CHECK CONDITION carries no sense to read.
  f.kind = emu::EmuFault::AdapterError;
  // The fault still carries the old key and codes, and the command before it did have sense.
  // Neither may show through here.
  d.bus->Inject(f);
  EXPECT_EQ(ErrorOf([&] { d.scsi.Execute(tur); }), -4561);
  EXPECT_FALSE(SDKScsiC::HasSense(&d.scsi.Request()));
}

TEST(ScsiExecution, TimeoutIsRoundedUpAndSentOnlyWhenItChanges) {
  EmuScsi d;
  d.OpenScanner();
  Cmd<kTestUnitReady> tur;
  // Lists each timeout the bus was given, in order. The values used here are small enough for a
  // byte.
  auto seconds = [&] {
    Bytes s;
    for (const auto& t : d.bus->TimeoutLog()) s.push_back(static_cast<uint8_t>(t.seconds));
    return s;
  };
  d.scsi.Execute(tur);
  EXPECT_EQ(seconds(), (Bytes{5})) << "Init's 5000 ms";
  d.scsi.Execute(tur);
  EXPECT_EQ(seconds(), (Bytes{5}));
  // SetTimeout returns the value it replaces, in milliseconds.
  EXPECT_EQ(d.scsi.SetTimeout(25000), 5000);
  d.scsi.Execute(tur);
  // 25001 ms does not fit in 25 whole seconds, so 26 are sent. Rounding down would allow less time
  // than was asked for.
  d.scsi.SetTimeout(25001);
  d.scsi.Execute(tur);
  // The same value again: the list below has 26 just once.
  d.scsi.SetTimeout(25001);
  d.scsi.Execute(tur);
  d.scsi.SetTimeout(1000);
  d.scsi.Execute(tur);
  EXPECT_EQ(seconds(), (Bytes{5, 25, 26, 1}));
  EXPECT_EQ(d.bus->TimeoutLog().back().target, 2);
  d.scsi.Init(0);
  d.scsi.Open("SCSI 2");
  d.scsi.Execute(tur);
  EXPECT_EQ(seconds(), (Bytes{5, 25, 26, 1, 5})) << "Init forgets what was set";
}

TEST(ScsiExecution, TransferBeyondTheMaximumIsRefusedNotCut) {
  emu::EmuConfig c;
  c.maxTransfer = 8192;
  EmuScsi d(c);
  d.OpenScanner();
  ASSERT_EQ(d.scsi.MaxTransfer(), 8192u);
  std::vector<uint8_t> buf(8193);
  // Bytes 2 to 4 hold the length, 0x002001 = 8193, one more than the maximum.
  const uint8_t read[6] = {0x08, 0, 0, 0x20, 0x01, 0};
  // Has to exist before the call, as it takes the message box and keeps its text for the checks
  // below.
  plat::ScriptedPrompts prompts;
  EXPECT_EQ(ErrorOf([&] { d.scsi.ExecReadRaw(read, buf.data(), 8193); }), QOX_ERR_PARAM);
  EXPECT_TRUE(d.bus->Log().empty());
  ASSERT_EQ(prompts.Boxes().size(), 1u);
  EXPECT_EQ(prompts.Boxes()[0].text,
            "The SCSI adapter moves at most 8192 bytes in one command; this command needs 8193 bytes.");
  EXPECT_EQ(prompts.Boxes()[0].caption, "NLVPR Error");
  // Read asks for no more than one transfer moves (the scanner itself refuses the 6-byte READ).
  EXPECT_EQ(ErrorOf([&] { d.scsi.Read(buf.data(), 8193); }), -4561);
  // A single entry, since the refused command never got here. Its length is 0x002000 = 8192, cut
  // by Read itself.
  ASSERT_EQ(d.bus->Log().size(), 1u);
  EXPECT_EQ(d.bus->Log()[0].cdb, (Bytes{0x08, 0, 0, 0x20, 0x00, 0}));
}

// A transfer whose size the caller chooses stays within the maximum, in whole steps.
TEST(ScsiExecution, ChosenTransferLengthsFitTheMaximumInWholeSteps) {
  // For example 12288 / 1000 leaves 12 whole steps, hence 12000. A wanted length that fits is not
  // rounded at all: 100 stays 100 although it is no multiple of 8.
  struct Case {
    uint32_t max, wanted, step, length;
  } cases[] = {
      {0, 65528, 8, 65528},           // no limit
      {32768, 65528, 8, 32768},
      {65536, 65528, 8, 65528},
      {4096 * 3, 65528, 1000, 12000},  // rounded down to the step
      {8192, 100, 8, 100},             // less than the maximum is asked as it is
      {4096, 65528, 8192, 8192},       // one step at least, which the maximum then refuses
  };
  for (const Case& k : cases) {
    emu::EmuConfig c;
    c.maxTransfer = k.max;
    EmuScsi d(c);
    d.OpenScanner();
    EXPECT_EQ(d.scsi.TransferLength(k.wanted, k.step), k.length) << k.max << " " << k.wanted << " " << k.step;
  }
}

TEST(ScsiExecution, DataObjectLengthsAreKept) {
  EmuScsi d;
  d.OpenScanner();
  sdk::InquiryCDB cdb;
  sdk::InquiryData data;
  // One byte more than the object holds is refused in both directions, before the bus sees a
  // command.
  EXPECT_EQ(ErrorOf([&] { d.scsi.ExecReadCmd(cdb, data, data.GetSize() + 1); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { d.scsi.ExecWrite(cdb, data, data.GetSize() + 1); }), QOX_ERR_PARAM);
  EXPECT_TRUE(d.bus->Log().empty());
  d.scsi.ExecReadCmd(cdb, data, 36);
  EXPECT_EQ(data.ucDeviceType().GetByte(), 6);
  // Compared as eight raw bytes, because the vendor field is padded with a space and has no
  // terminator.
  EXPECT_EQ(std::memcmp(data.szVendorId(), "VELMORA ", 8), 0);
}

TEST(ScsiExecution, SimulatedDeviceSendsNothing) {
  EmuScsi d;
  d.scsi.Init(0);
  d.scsi.Open("None");
  uint8_t buf[16];
  // The fill pattern shows that the read really writes zeros, and does not just leave the buffer
  // alone.
  std::memset(buf, 0xAB, sizeof buf);
  sdk::ReadCDB read;
  d.scsi.ExecRead(read, buf, sizeof buf);
  for (uint8_t b : buf) EXPECT_EQ(b, 0);
  std::memset(buf, 0xAB, sizeof buf);
  EXPECT_EQ(d.scsi.Read(buf, 16), 16);
  EXPECT_EQ(buf[15], 0);
  d.scsi.Write(buf, 16);
  Cmd<kTestUnitReady> tur;
  d.scsi.Execute(tur);
  // Timeouts are commands to the transport too, so that log has to stay empty as well.
  EXPECT_TRUE(d.bus->Log().empty());
  EXPECT_TRUE(d.bus->TimeoutLog().empty());
}

TEST(ScsiExecution, NoTransportFailsACommandOnARealAddress) {
  // A null loader stands for a machine without a transport library. Init and Open still go
  // through, and the first command fails with the same code as an address without a device.
  AspiLoaderOverride none(nullptr);
  SDKScsiC scsi;
  scsi.Init(0);
  scsi.Open("SCSI 2");
  Cmd<kTestUnitReady> tur;
  EXPECT_EQ(ErrorOf([&] { scsi.Execute(tur); }), -4560);
}

// Records what reaches the driver's status check.
struct CheckingScsi : SDKScsiC {
  // Counts the call and then passes it on, so errors are still raised as they would be without the
  // override.
  void CheckStatus(int32_t lCode, const AspiExecRequest* pRequest) override {
    ++checks;
    SDKScsiC::CheckStatus(lCode, pRequest);
  }
  int checks = 0;
};

TEST(ScsiExecution, DriversCheckOutsideDiscoveryOnly) {
  TempSettingsDir dir;
  // The pieces of EmuScsi are set up by hand here, because it holds a plain SDKScsiC and this test
  // needs the counting subclass.
  auto bus = std::make_shared<emu::EmuBusC>();
  AspiLoaderOverride loader([bus] { return std::make_unique<AspiEmuLibraryC>(bus); });
  CheckingScsi scsi;
  scsi.Init(0);
  std::string name, description;
  scsi.IterateBegin();
  // The body is empty because the walk matters only for the inquiries it sends.
  while (scsi.IterateNext(name, description)) {
  }
  EXPECT_EQ(scsi.checks, 0) << "every inquiry of the walk uses the kit's own check";
  scsi.Open("SCSI 2");
  Cmd<kTestUnitReady> tur;
  scsi.Execute(tur);
  EXPECT_EQ(scsi.checks, 1);
  // Match belongs to discovery as well, so the count must stay at the 1 left by Execute.
  EXPECT_TRUE(scsi.Match(k773x::kInquiryHex, k773x::kMatchMask, k773x::kMatchLength));
  EXPECT_EQ(scsi.checks, 1);
}

TEST(ScsiExecution, ReadsIntoADataMessageNoFurtherThanItCarries) {
  EmuScsi d;
  d.OpenScanner();
  sdk::InquiryCDB cdb;
  SDKMsgDataC<64> msg;
  // The size set here is the transfer length when ExecReadMsg is given none.
  msg.SetMsgSize(36);
  EXPECT_EQ(d.scsi.ExecReadMsg(cdb, msg), 36u);
  EXPECT_EQ(msg.GetMsgData()[0], 6);
  EXPECT_EQ(msg.GetMsgData()[8], 'V');
  EXPECT_EQ(d.bus->Log().back().cdb[4], 36);
  // The answer is what the device filled: here its allocation length, not the transfer's.
  EXPECT_EQ(d.scsi.ExecReadMsg(cdb, msg, 64), 36u);

  // A length beyond the message's own bytes never reaches the transport.
  SDKMsgDataC<16> small;
  // Earlier commands are already in the log, so its size is compared instead of asking for an
  // empty one.
  size_t sent = d.bus->Log().size();
  EXPECT_EQ(ErrorOf([&] { d.scsi.ExecReadMsg(cdb, small, 36); }), QOX_ERR_PARAM);
  EXPECT_EQ(d.bus->Log().size(), sent);
  // A length equal to the message's 16 bytes is accepted: the limit itself is still allowed.
  d.scsi.ExecReadMsg(cdb, small, 16);
  EXPECT_EQ(small.GetMsgData()[0], 6);
}

TEST(ScsiExecution, CommandLogShowsTheBytesSent) {
  EmuScsi d;
  d.OpenScanner();

  d.scsi.Inquire(36);
  Cmd<kTestUnitReady> tur("TestUnitReadyCDB");
  d.scsi.Execute(tur);
  Cmd<kModeSelect> select("ModeSelectCDB");
  BufferedRead page;
  // Gives the second 0xC0 in the expected page, 3 << 6. The first comes from ReadMode's default.
  page.ClearMode().SetBits(3);
  d.scsi.ExecWrite(select, page);
  Cmd<kReserveUnit> reserve("ReserveUnitCDB");
  d.scsi.Execute(reserve);
  Cmd<kSendDiag> diag("SendDiagCDB");
  // The text is exactly 16 characters with its closing space, matching the length in the command.
  // The terminator is not sent.
  d.scsi.ExecWriteBuf(diag, "GET,FW_ID,START ", 16);
  Cmd<kGetFW> fw("GetFWCDB");
  // One byte more than is read, so the zero left at the end closes the string for the comparison.
  char firmware[17] = {};
  d.scsi.ExecRead(fw, firmware, 16);
  EXPECT_STREQ(firmware, "4.10            ");

  auto log = d.bus->Log();
  // An ASSERT, because the loop runs over the log and indexes the six expected entries with the
  // same number.
  ASSERT_EQ(log.size(), 6u);
  struct Expect {
    Bytes cdb, data;
  } expect[] = {
      {{0x12, 0x00, 0x00, 0x00, 0x24, 0x00}, {}},
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {}},
      {{0x15, 0x10, 0x00, 0x00, 0x0C, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x3A, 0x06, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00}},
      {{0x16, 0x00, 0x00, 0x00, 0x00, 0x00}, {}},
      {{0x1D, 0x00, 0x00, 0x00, 0x10, 0x00}, Bytes{'G', 'E', 'T', ',', 'F', 'W', '_', 'I', 'D', ',', 'S', 'T', 'A', 'R', 'T', ' '}},
      {{0x1C, 0x00, 0x00, 0x00, 0x10, 0x00}, {}},
  };
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].cdb, expect[i].cdb) << i;
    // Only data going to the device is recorded here, so the two commands that read have an empty
    // entry.
    EXPECT_EQ(log[i].dataOut, expect[i].data) << i;
    EXPECT_EQ(log[i].status, emu::kStatusGood) << i;
  }
  // The scanner keeps the page without the four bytes in front of it, so 8 of the 12 bytes sent
  // remain.
  EXPECT_EQ(d.bus->Scanner()->ModePage(0x3A), (Bytes{0x3A, 0x06, 0xC0, 0xC0, 0, 0, 0, 0}));
  EXPECT_TRUE(d.bus->Scanner()->Reserved());
}

}  // namespace
