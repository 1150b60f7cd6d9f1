/*
 * Sends single SCSI commands over an emulated bus and checks the replies, the device's state and
 * what the bus recorded. Send carries a command block, optional outgoing bytes, the room for
 * incoming data and a target; its result tells whether a device was present, the reply and the
 * data. Inject arms a fault for an opcode and a number of commands, and matching commands use it
 * up before the bus answers normally again. The tests build their own buses, so reservations,
 * faults and log entries do not pass from one to another.
 */
#include "emulator/emubus.h"

#include <gtest/gtest.h>

#include "emulator/k773xemu.h"
#include "tests/emulator/emutest.h"
#include "tests/support/settings_dir.h"

namespace {

using emu::EmuBusC;
using emu::EmuConfig;
using emu::EmuFault;

// Sets what the kinds have in common. The caller adds sense bytes or a delay, and the target keeps
// its default, which is the scanner.
EmuFault Fault(EmuFault::Kind kind, int opcode, int count) {
  EmuFault f;
  f.kind = kind;
  f.opcode = opcode;
  f.count = count;
  return f;
}

TEST(EmulatedBus, PresentsTheScannerAndASecondDevice) {
  EmuBusC bus;
  EXPECT_TRUE(bus.Present(0, 2));
  EXPECT_TRUE(bus.Present(0, 6));
  EXPECT_FALSE(bus.Present(0, 3));
  auto other = Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 36, emu::kSecondTarget);
  ASSERT_TRUE(other.present);
  EXPECT_EQ(other.data[0], 0x05);
  EXPECT_FALSE(Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 36, 3).present);

  EmuConfig c;
  c.scanner.present = false;
  c.secondDevice = false;
  EmuBusC empty(c);
  EXPECT_FALSE(Send(empty, {0x00, 0, 0, 0, 0, 0}).present);
  // Null when the scanner is configured away, so a test may go through this pointer only on a bus
  // that has one.
  EXPECT_EQ(empty.Scanner(), nullptr);
  EXPECT_TRUE(empty.Log().empty()) << "no device received anything";
}

TEST(EmulatedBus, LogsEveryCommandWithItsBytesDataAndStatus) {
  EmuBusC bus;
  Send(bus, {0x00, 0, 0, 0, 0, 0});
  Send(bus, {0x1D, 0, 0, 0, 16, 0}, Bytes("GET,FW_ID,START ", 16));
  Send(bus, {0x7E, 0, 0, 0, 0, 0});
  auto log = bus.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].opcode, 0x00);
  EXPECT_EQ(log[0].cdb, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(log[0].dataOut.empty());
  EXPECT_EQ(log[1].dataOut, Bytes("GET,FW_ID,START ", 16));
  // The scanner does not know 0x7E: 5/20 means an illegal request with an invalid operation code.
  EXPECT_EQ(log[2].status, emu::kStatusCheckCondition);
  EXPECT_EQ(log[2].senseKey, 5);
  EXPECT_EQ(log[2].asc, 0x20);
  bus.ClearLog();
  EXPECT_TRUE(bus.Log().empty());
}

TEST(EmulatedBus, InjectedSenseHitsTheNextMatchingCommandsOnly) {
  EmuBusC bus;
  EmuFault f = Fault(EmuFault::Sense, 0x00, 2);
  f.key = 3;
  f.asc = 0x80;
  f.ascq = 0x01;
  f.information = 0x1234;
  f.ili = true;
  bus.Inject(f);
  // Does not use up the fault: its count of 2 is still whole for the loop.
  EXPECT_EQ(Send(bus, {0x16, 0, 0, 0, 0, 0}).reply.status, emu::kStatusGood) << "another opcode";
  for (int i = 0; i < 2; ++i) {
    auto x = Send(bus, {0x00, 0, 0, 0, 0, 0});
    EXPECT_EQ(x.reply.SenseKey(), 3);
    EXPECT_EQ(x.reply.Asc(), 0x80);
    EXPECT_EQ(x.reply.Ascq(), 0x01);
    EXPECT_EQ(x.reply.sense[2] & 0x20, 0x20) << "ILI";
    // The information field is sense bytes 3 to 6, high byte first, so 0x1234 lands in the last
    // two.
    EXPECT_EQ(x.reply.sense[5], 0x12);
    EXPECT_EQ(x.reply.sense[6], 0x34);
  }
  EXPECT_EQ(Send(bus, {0x00, 0, 0, 0, 0, 0}).reply.status, emu::kStatusGood);
}

TEST(EmulatedBus, InjectedStatusesAndAdapterErrors) {
  struct Case {
    EmuFault::Kind kind;
    uint8_t status;
    emu::EmuHost host;
  } cases[] = {
      {EmuFault::Busy, emu::kStatusBusy, emu::EmuHost::Ok},
      {EmuFault::Conflict, emu::kStatusReservationConflict, emu::EmuHost::Ok},
      {EmuFault::AdapterError, emu::kStatusGood, emu::EmuHost::Error},
  };
  for (const Case& k : cases) {
    EmuBusC bus;
    bus.Inject(Fault(k.kind, emu::kAnyOpcode, 1));
    // RESERVE leaves a trace in the device, so a command stopped on the way can be told from one
    // that was carried out.
    auto x = Send(bus, {0x16, 0, 0, 0, 0, 0});
    EXPECT_EQ(x.reply.status, k.status);
    EXPECT_EQ(x.reply.host, k.host);
    EXPECT_FALSE(bus.Scanner()->Reserved()) << "the device never saw the command";
    EXPECT_EQ(Send(bus, {0x16, 0, 0, 0, 0, 0}).reply.status, emu::kStatusGood);
  }
}

TEST(EmulatedBus, TimingFaultsLeaveTheAnswerAlone) {
  EmuConfig c;
  c.commandDelay = 300;
  EmuBusC bus(c);
  bus.Inject(Fault(EmuFault::Hang, 0x00, 1));
  EmuFault slow = Fault(EmuFault::Slow, 0x16, 1);
  slow.delayMs = 900;
  bus.Inject(slow);
  auto hung = Send(bus, {0x00, 0, 0, 0, 0, 0});
  // The answer is worked out as usual and only its delivery never comes; this also overrides the
  // general delay of 300 ms.
  EXPECT_EQ(hung.reply.timing, emu::EmuTiming::Never);
  EXPECT_EQ(hung.reply.status, emu::kStatusGood);
  auto late = Send(bus, {0x16, 0, 0, 0, 0, 0});
  EXPECT_EQ(late.reply.timing, emu::EmuTiming::Later);
  // The fault's own delay replaces commandDelay; added together they would give 1200.
  EXPECT_EQ(late.reply.delayMs, 900u);
  EXPECT_TRUE(bus.Scanner()->Reserved());
  auto usual = Send(bus, {0x00, 0, 0, 0, 0, 0});
  EXPECT_EQ(usual.reply.timing, emu::EmuTiming::Later);
  EXPECT_EQ(usual.reply.delayMs, 300u);
}

TEST(EmulatedBus, FaultsAimAtTheirTarget) {
  EmuBusC bus;
  bus.Inject(Fault(EmuFault::Busy, emu::kAnyOpcode, 1));
  // Has to go first: if the fault matched the second device, it would be used up here and the
  // scanner would answer normally below.
  EXPECT_EQ(Send(bus, {0x00, 0, 0, 0, 0, 0}, {}, 0, emu::kSecondTarget).reply.status, emu::kStatusGood);
  EXPECT_EQ(Send(bus, {0x00, 0, 0, 0, 0, 0}).reply.status, emu::kStatusBusy);
}

TEST(EmulatedBus, RecordsTimeoutsAndRescans) {
  EmuBusC bus;
  bus.SetTimeout(0, 2, 0, 25);
  bus.SetTimeout(0, 2, 0, 1);
  // The last setting counts, and a target that was never set reads 0, while the log keeps both
  // calls.
  EXPECT_EQ(bus.Timeout(0, 2, 0), 1u);
  EXPECT_EQ(bus.Timeout(0, 3, 0), 0u);
  EXPECT_EQ(bus.TimeoutLog().size(), 2u);
  bus.Rescan(0);
  EXPECT_EQ(bus.Rescans(), 1);
}

TEST(EmulatedBus, AdaptersDescribeThemselves) {
  EmuConfig c;
  c.adapters = 2;
  c.adapterId = "kf650 emu";
  c.alignmentMask = 0x1F;
  c.maxTransfer = 65536;
  EmuBusC bus(c);
  emu::EmuAdapterInfo info;
  ASSERT_TRUE(bus.Adapter(1, info));
  EXPECT_EQ(info.identifier, "kf650 emu");
  EXPECT_EQ(info.alignmentMask, 0x1F);
  EXPECT_EQ(info.maxTransfer, 65536u);
  EXPECT_FALSE(bus.Adapter(2, info));
  EXPECT_FALSE(bus.Present(1, emu::kScannerTarget)) << "the devices sit on adapter 0";
}

TEST(EmulatedBus, ATransferBeyondTheAdaptersMaximumFailsInTheAdapter) {
  EmuConfig c;
  c.maxTransfer = 32;
  EmuBusC bus(c);
  EmuExchange x = Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 36);
  ASSERT_TRUE(x.present);
  EXPECT_EQ(x.reply.host, emu::EmuHost::Error);
  EXPECT_TRUE(x.data.empty());
  // An injected AdapterError differs here: it is logged, with "err" at the end of its line.
  EXPECT_TRUE(bus.Log().empty()) << "the device never saw it";
  ExpectGood(Send(bus, {0x12, 0, 0, 0, 32, 0}, {}, 32));
}

TEST(EmulatedBus, ResetFaultDropsTheScannersStateAndAnswersAUnitAttention) {
  EmuBusC bus;
  Send(bus, {0x16, 0, 0, 0, 0, 0});
  // MODE SELECT with 12 bytes: a header of 4, then page 0x3C, its length 6 and 6 bytes. Together
  // with the reservation this gives the reset two things to drop.
  Send(bus, {0x15, 0x10, 0, 0, 12, 0}, {0, 0, 0, 0, 0x3C, 6, 0, 0x80, 0, 0, 0, 0});
  ASSERT_TRUE(bus.Scanner()->Reserved());
  bus.Inject(Fault(EmuFault::Reset, 0x00, 1));
  auto x = Send(bus, {0x00, 0, 0, 0, 0, 0});
  EXPECT_EQ(x.reply.SenseKey(), 6);
  EXPECT_EQ(x.reply.Asc(), 0x29);
  EXPECT_EQ(x.reply.Ascq(), 0x00);
  EXPECT_FALSE(bus.Scanner()->Reserved());
  EXPECT_TRUE(bus.Scanner()->ModePage(0x3C).empty());
  EXPECT_EQ(Send(bus, {0x00, 0, 0, 0, 0, 0}).reply.status, emu::kStatusGood) << "one command only";
}

TEST(EmulatedBus, LogLinesSpellEachCommand) {
  EmuBusC bus;
  Send(bus, {0x1D, 0, 0, 0, 16, 0}, Bytes("GET,FW_ID,START ", 16));
  Send(bus, {0x1C, 0, 0, 0, 16, 0}, {}, 16);
  // There is room for 46 bytes, but the command asks for 0x24 = 36, and the log shows the 36 that
  // came.
  Send(bus, {0x12, 0, 0, 0, 36, 0}, {}, 46);
  Send(bus, {0x7E, 0, 0, 0, 0, 0});
  EmuFault f = Fault(EmuFault::AdapterError, 0x00, 1);
  bus.Inject(f);
  Send(bus, {0x00, 0, 0, 0, 0, 0});
  std::vector<std::string> lines;
  for (const emu::EmuLogEntry& e : bus.Log()) lines.push_back(emu::EmuLogLine(e));
  // Address, command bytes, data out or "-", status, key/ASC/ASCQ, bytes read, host result. Bytes
  // sent are not counted: the 0x1D line shows its 16 bytes as data and still has 0 as its count.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "0:2:0 1d0000001000 4745542c46575f49442c535441525420 00 0/00/00 0 ok",
                       "0:2:0 1c0000001000 - 00 0/00/00 16 ok",
                       "0:2:0 120000002400 - 00 0/00/00 36 ok",
                       "0:2:0 7e0000000000 - 02 5/20/00 0 ok",
                       "0:2:0 000000000000 - 00 0/00/00 0 err",
                   }));
}

TEST(EmulatedBus, CommandLogFileGetsOneLinePerCommandAsItHappens) {
  TempSettingsDir dir;
  dir.Write("cmd.log", "left from before\n");
  EmuConfig c;
  c.commandLog = dir.File("cmd.log");
  EmuBusC bus(c);
  Send(bus, {0x00, 0, 0, 0, 0, 0});
  // Read while the bus still exists, so the line cannot owe its presence to the file being closed.
  // The earlier text is gone because a new bus starts the log afresh.
  EXPECT_EQ(dir.Read("cmd.log"), "0:2:0 000000000000 - 00 0/00/00 0 ok\n") << "flushed at once";
  Send(bus, {0x16, 0, 0, 0, 0, 0});
  EXPECT_EQ(dir.Read("cmd.log"), "0:2:0 000000000000 - 00 0/00/00 0 ok\n0:2:0 160000000000 - 00 0/00/00 0 ok\n");
}

}  // namespace
