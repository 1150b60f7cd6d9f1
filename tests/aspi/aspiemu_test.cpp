/*
 * Sends ASPI requests to an emulated bus through the library interface and checks return codes,
 * request statuses and the completion event. A test builds the bus and library with Make, prepares
 * a request with Fill and sends it; a fault must be injected into the bus before the command it
 * should hit. Delayed answers and aborts run on a virtual clock that the test moves itself, so no
 * test depends on real time passing.
 */
#include "aspi/aspiemu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "emulator/emubus.h"
#include "platform/clock.h"
#include "platform/thread.h"

namespace {

class EmulatorLibrary : public ::testing::Test {
 protected:
  // The test keeps its own pointer to the bus, so it can inject faults and read counters behind
  // the library's back.
  void Make(const emu::EmuConfig& c = emu::EmuConfig()) {
    bus = std::make_shared<emu::EmuBusC>(c);
    lib = std::make_unique<AspiEmuLibraryC>(bus);
  }
  void Fill(AspiExecRequest& r, std::initializer_list<uint8_t> cdb, uint8_t dir = ASPI_DIR_NONE, void* data = nullptr,
            uint32_t length = 0, uint8_t target = emu::kScannerTarget) {
    // One request serves several commands in a test. Clearing it drops fields not set below, such
    // as a bAdapter of 1 left by the previous case.
    r.Clear();
    r.bTarget = target;
    r.bFlags = static_cast<uint8_t>(dir | ASPI_POST_EVENT);
    r.bCdbLength = static_cast<uint8_t>(cdb.size());
    std::copy(cdb.begin(), cdb.end(), r.cdb);
    r.pBuffer = data;
    r.dwDataLength = length;
    r.bSenseLength = 14;
    // Fill does not reset the event, so once it has been set it says nothing about a later request
    // in the same test.
    r.pEvent = &event;
  }
  // Returns the status of the abort request itself. What became of the aborted request has to be
  // read from r.
  uint8_t Abort(AspiExecRequest& r) {
    AspiAbortRequest a;
    a.pRequest = &r;
    return lib->SendASPI32Command(&a);
  }
  void Hang(int opcode) {
    emu::EmuFault f;
    f.kind = emu::EmuFault::Hang;
    f.opcode = opcode;
    bus->Inject(f);
  }

  // Members are destroyed in reverse order: the library goes first, while the bus, event and clock
  // its threads may use still exist.
  plat::VirtualClock clock;
  plat::Event event{true, false};
  std::shared_ptr<emu::EmuBusC> bus;
  std::unique_ptr<AspiLibraryC> lib;
};

TEST_F(EmulatorLibrary, SupportInfoAndAdapterInquiry) {
  emu::EmuConfig c;
  c.adapters = 2;
  c.adapterId = "EMU BUS";
  c.alignmentMask = 0x0103;
  c.maxTransfer = 64 * 4096;
  Make(c);
  // The high byte is a status and the low byte the number of adapters, here 2.
  EXPECT_EQ(lib->GetASPI32SupportInfo(), 0x0102u);
  AspiHaInquiry ha;
  ha.bAdapter = 1;
  EXPECT_EQ(lib->SendASPI32Command(&ha), ASPI_COMPLETE);
  EXPECT_STREQ(ha.szAdapterId, "EMU BUS");
  // The alignment mask is stored low byte first: 0x0103 gives 0x03, then 0x01.
  EXPECT_EQ(ha.bUnique[0], 0x03);
  EXPECT_EQ(ha.bUnique[1], 0x01);
  uint32_t units;
  std::memcpy(&units, &ha.bUnique[8], 4);
  // The limit is given as pages plus one: 64 * 4096 bytes are 64 pages, reported as 65.
  EXPECT_EQ(units, 65u);
  ha.bAdapter = 2;
  EXPECT_EQ(lib->SendASPI32Command(&ha), ASPI_INVALID_HA);

  emu::EmuConfig none;
  none.adapters = 0;
  Make(none);
  EXPECT_EQ(lib->GetASPI32SupportInfo() >> 8, ASPI_NO_ADAPTERS);
}

TEST_F(EmulatorLibrary, ImmediateAnswersFinishBeforeReturning) {
  Make();
  AspiExecRequest r;
  uint8_t data[36];
  Fill(r, {0x12, 0, 0, 0, 36, 0}, ASPI_DIR_IN, data, sizeof data);
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_COMPLETE);
  EXPECT_TRUE(event.IsSet());
  EXPECT_EQ(data[0], 0x06);

  Fill(r, {0x7E, 0, 0, 0, 0, 0});
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_COMPLETE);
  // A check condition is the device's answer, so the request still completes; the sense explains
  // it with key 5 (illegal request) and code 0x20 (invalid operation code).
  EXPECT_EQ(r.bTargetStatus, SCSI_STATUS_CHECK_CONDITION);
  EXPECT_EQ(r.bSenseReturned, 14);
  EXPECT_EQ(r.sense[2], 5);
  EXPECT_EQ(r.sense[12], 0x20);
}

TEST_F(EmulatorLibrary, AddressAndRequestErrors) {
  Make();
  AspiExecRequest r;
  Fill(r, {0x00, 0, 0, 0, 0, 0}, ASPI_DIR_NONE, nullptr, 0, 3);
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_NO_DEVICE);
  Fill(r, {0x00, 0, 0, 0, 0, 0});
  r.bAdapter = 1;
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_INVALID_HA);
  Fill(r, {0x00, 0, 0, 0, 0, 0});
  // Set after Fill, which would otherwise take the length from the six listed bytes.
  r.bCdbLength = 17;
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_INVALID_CMD);
  uint8_t data[4];
  Fill(r, {0x12, 0, 0, 0, 4, 0}, ASPI_DIR_NONE, data, sizeof data);
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_INVALID_CMD) << "data without a direction";

  emu::EmuFault f;
  f.kind = emu::EmuFault::AdapterError;
  f.host = emu::EmuHost::SelectionTimeout;
  // An adapter fault, unlike a check condition, ends the request as ASPI_ERROR, with the reason in
  // bHostStatus.
  bus->Inject(f);
  Fill(r, {0x00, 0, 0, 0, 0, 0});
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_ERROR);
  EXPECT_EQ(r.bHostStatus, ASPI_HA_SELECTION_TIMEOUT);
}

TEST_F(EmulatorLibrary, TimeoutsAreSetAndRead) {
  Make();
  AspiTimeoutRequest t;
  t.bTarget = 2;
  t.bFlags = ASPI_TIMEOUT_SET;
  t.dwSeconds = 25;
  EXPECT_EQ(lib->SendASPI32Command(&t), ASPI_COMPLETE);
  // Without the set flag the same request type reads the value back.
  AspiTimeoutRequest get;
  get.bTarget = 2;
  EXPECT_EQ(lib->SendASPI32Command(&get), ASPI_COMPLETE);
  EXPECT_EQ(get.dwSeconds, 25u);
  AspiRescanRequest rescan;
  EXPECT_EQ(lib->SendASPI32Command(&rescan), ASPI_COMPLETE);
  EXPECT_EQ(bus->Rescans(), 1);
}

TEST_F(EmulatorLibrary, LateAnswerArrivesOnTheModuleClock) {
  emu::EmuConfig c;
  c.commandDelay = 2000;
  Make(c);
  AspiExecRequest r;
  Fill(r, {0x16, 0, 0, 0, 0, 0});
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_PENDING);
  // Makes sure the delayed answer is already waiting on the clock, so the checks below see a
  // request in flight and the full advance of 2000 is what ends it.
  clock.WaitForWaiters(1);
  EXPECT_EQ(r.Status(), ASPI_PENDING);
  EXPECT_FALSE(event.IsSet());
  clock.Advance(2000);
  // Another thread finishes the request, so the status is read only after the event.
  EXPECT_TRUE(event.Wait(plat::kInfinite));
  EXPECT_EQ(r.Status(), ASPI_COMPLETE);
}

TEST_F(EmulatorLibrary, HungRequestEndsOnlyWhenAborted) {
  Make();
  Hang(0x00);
  AspiExecRequest r;
  Fill(r, {0x00, 0, 0, 0, 0, 0});
  EXPECT_EQ(lib->SendASPI32Command(&r), ASPI_PENDING);
  // A hung request has no deadline of its own, so even a long advance leaves it pending.
  clock.Advance(1000000);
  EXPECT_EQ(r.Status(), ASPI_PENDING);
  EXPECT_EQ(Abort(r), ASPI_COMPLETE);
  EXPECT_EQ(r.Status(), ASPI_ABORTED) << "an abort without delay takes effect at once";
  EXPECT_TRUE(event.IsSet());
}

TEST_F(EmulatorLibrary, AbortDelayOnTheModuleClock) {
  emu::EmuConfig c;
  c.abortDelay = 3000;
  Make(c);
  Hang(0x00);
  AspiExecRequest r;
  Fill(r, {0x00, 0, 0, 0, 0, 0});
  ASSERT_EQ(lib->SendASPI32Command(&r), ASPI_PENDING);
  Abort(r);
  clock.WaitForWaiters(1);
  EXPECT_EQ(r.Status(), ASPI_PENDING);
  clock.Advance(3000);
  EXPECT_TRUE(event.Wait(plat::kInfinite));
  EXPECT_EQ(r.Status(), ASPI_ABORTED);
}

TEST_F(EmulatorLibrary, LateAnswerBeatsASlowerAbort) {
  emu::EmuConfig c;
  c.commandDelay = 1000;
  c.abortDelay = 5000;
  Make(c);
  AspiExecRequest r;
  Fill(r, {0x00, 0, 0, 0, 0, 0});
  ASSERT_EQ(lib->SendASPI32Command(&r), ASPI_PENDING);
  Abort(r);
  clock.WaitForWaiters(1);
  // Only the answer is due at 1000; the abort would take effect at 5000 and finds the request
  // already complete.
  clock.Advance(1000);
  EXPECT_TRUE(event.Wait(plat::kInfinite));
  EXPECT_EQ(r.Status(), ASPI_COMPLETE);
}

TEST_F(EmulatorLibrary, UnloadingDropsPendingRequestsUntouched) {
  Make();
  Hang(0x00);
  auto r = std::make_unique<AspiExecRequest>();
  Fill(*r, {0x00, 0, 0, 0, 0, 0});
  ASSERT_EQ(lib->SendASPI32Command(r.get()), ASPI_PENDING);
  lib.reset();  // joins its threads; the request is never written again
  // Unloading neither completes the request nor signals its event, so nobody may wait on that
  // event afterwards.
  EXPECT_EQ(r->Status(), ASPI_PENDING);
  EXPECT_FALSE(event.IsSet());
}

}  // namespace
