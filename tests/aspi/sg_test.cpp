/*
 * Drives the sg transport against a fake kernel holding hosts, device nodes and scripted answers.
 * The tests follow a request from its adapter, target and LUN to a device node, into an sg_io_hdr,
 * and back as statuses, residue and sense. Hosts and devices are registered before the library is
 * built; a device added later is reached after a rescan. Two tests do without the fake kernel: one
 * scripts the write, poll and read steps beneath SgIo, the other calls the sense conversion
 * directly.
 */
#include "aspi/aspisg.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <scsi/sg.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "aspi/sgsense.h"
#include "platform/sync.h"
#include "tests/support/fakesg.h"

namespace {

using testsg::FakeKernel;

class SgLibrary : public ::testing::Test {
 protected:
  // Sends a six-byte command in the fixture's shared request and returns the library's answer; the
  // request keeps its results for the test to read until the next call clears it. The length may
  // not exceed the 64 bytes of data.
  uint8_t Exec(AspiSgLibraryC& lib, uint8_t adapter, uint8_t target, uint8_t lun, uint8_t dir = ASPI_DIR_NONE,
               uint32_t length = 0) {
    request.Clear();
    request.bAdapter = adapter;
    request.bTarget = target;
    request.bLun = lun;
    request.bFlags = static_cast<uint8_t>(dir | ASPI_POST_EVENT);
    request.bCdbLength = 6;
    // Only a transfer in gets a real INQUIRY; a transfer out carries opcode 0, which is enough
    // because the fake does not act on the opcode.
    request.cdb[0] = dir == ASPI_DIR_IN ? 0x12 : 0x00;
    request.cdb[4] = static_cast<uint8_t>(length);
    request.pBuffer = length ? data : nullptr;
    request.dwDataLength = length;
    request.bSenseLength = 14;
    request.pEvent = &event;
    return lib.SendASPI32Command(&request);
  }

  // The library works on this object itself, not on a copy, so devices and errors added later take
  // effect. It outlives the library, which is a local of the test.
  FakeKernel kernel;
  AspiExecRequest request;
  plat::Event event{true, false};
  uint8_t data[64] = {};
};

TEST_F(SgLibrary, HostsBecomeCompactAdaptersAndDevicesTheirAddresses) {
  // Registered out of order on purpose: adapters are numbered by host and channel, not by order of
  // discovery. Device addresses read host:channel:target:LUN.
  kernel.Host(7, "usb-storage");
  kernel.Host(2, "ahc_pci");
  kernel.Host(33, "idle");
  kernel.Add("7:0:0:0", "sg3");
  kernel.Add("2:0:2:0", "sg0");
  kernel.Add("2:1:4:0", "sg1");   // the second channel of host 2 is an adapter of its own
  kernel.Add("2:0:16:0", "sg2");  // beyond the targets an adapter numbers
  kernel.Add("2:0:3:8", "sg4");   // beyond the LUNs
  AspiSgLibraryC lib(kernel);
  // The low byte counts four adapters. Host 33 has no device and still gets a number, after those
  // that have one.
  EXPECT_EQ(lib.GetASPI32SupportInfo(), 0x0104u) << "hosts 2:0, 2:1, 7:0 and 33:0";
  EXPECT_EQ(lib.AdapterHost(0), "SCSI host 2, ahc_pci");
  EXPECT_EQ(lib.AdapterHost(1), "SCSI host 2 channel 1, ahc_pci");
  EXPECT_EQ(lib.AdapterHost(3), "SCSI host 33, idle");
  EXPECT_EQ(lib.AdapterHost(4), "");

  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg0");
  // Adapter 1 is host 2 channel 1, so target 4 leads to 2:1:4:0, which is sg1.
  EXPECT_EQ(Exec(lib, 1, 4, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg1");
  EXPECT_EQ(Exec(lib, 2, 0, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg3");
  // Target 3 exists only at LUN 8, which cannot be addressed, so it counts as absent.
  EXPECT_EQ(Exec(lib, 0, 3, 0), ASPI_NO_DEVICE);
  EXPECT_EQ(Exec(lib, 4, 0, 0), ASPI_INVALID_HA);
  EXPECT_TRUE(event.IsSet());
  size_t opens = kernel.opened.size();
  Exec(lib, 0, 2, 0);
  EXPECT_EQ(kernel.opened.size(), opens) << "a node stays open";
}

// Empty ports outnumber the adapters on many machines: the hosts with devices come first, and a
// number stays with its host when the buses are read again.
TEST_F(SgLibrary, HostsWithDevicesAreReachableBehindManyEmptyOnes) {
  for (unsigned h = 0; h < 8; ++h) kernel.Host(h, "ahci");
  kernel.Host(8, "usb-storage");
  kernel.Add("8:0:2:0", "sg0");
  AspiSgLibraryC lib(kernel);
  // Nine hosts exist but only eight numbers are given out. Host 8 takes 0 because it has a device,
  // hosts 0 to 6 take 1 to 7, and host 7 is left without one.
  EXPECT_EQ(lib.GetASPI32SupportInfo(), 0x0108u);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg0");
  EXPECT_EQ(lib.AdapterHost(0), "SCSI host 8, usb-storage");
  EXPECT_EQ(lib.AdapterHost(1), "SCSI host 0, ahci");

  // Host 0 (adapter 1) and host 7 (no adapter yet) gain devices: host 7 takes the number of the
  // first adapter that never had any (host 1's).
  kernel.Add("0:0:1:0", "sg1");
  kernel.Add("7:0:4:0", "sg2");
  AspiRescanRequest rescan;
  ASSERT_EQ(lib.SendASPI32Command(&rescan), ASPI_COMPLETE);
  EXPECT_EQ(lib.GetASPI32SupportInfo(), 0x0108u);
  // Host 8 keeps number 0 although hosts 0 and 7 now have devices too; a caller that remembers an
  // adapter number must still reach the same device after a rescan.
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg0");
  EXPECT_EQ(Exec(lib, 1, 1, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg1");
  EXPECT_EQ(Exec(lib, 2, 4, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg2");
  EXPECT_EQ(lib.AdapterHost(2), "SCSI host 7, ahci");
}

TEST_F(SgLibrary, NoHostsMeansNoAdapters) {
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(lib.GetASPI32SupportInfo() >> 8, ASPI_NO_ADAPTERS);
}

TEST_F(SgLibrary, AdapterInquiryNamesTheDriverAndBoundsTheTransfer) {
  // The last argument is the host's scatter table size in pages; -1 stands for a host that gives
  // no usable limit.
  kernel.Host(0, "mptspi", 128);
  kernel.Host(1, "odd", -1);
  AspiSgLibraryC lib(kernel);
  AspiHaInquiry ha;
  EXPECT_EQ(lib.SendASPI32Command(&ha), ASPI_COMPLETE);
  EXPECT_STREQ(ha.szAdapterId, "mptspi");
  EXPECT_EQ(ha.bAdapterCount, 2);
  EXPECT_NE(ha.bTargetId, 0xFF);
  uint32_t units;
  std::memcpy(&units, &ha.bUnique[8], 4);
  // The field holds pages plus one, which leaves 0 free to mean that no limit is known.
  EXPECT_EQ(units, 129u) << "128 pages";
  ha.bAdapter = 1;
  lib.SendASPI32Command(&ha);
  std::memcpy(&units, &ha.bUnique[8], 4);
  EXPECT_EQ(units, 0u) << "no limit known";
}

// The kernel's own limit per command for a device is often below the table's: the smaller holds.
TEST_F(SgLibrary, AdapterInquiryReportsTheSmallerOfTheTableAndTheDevicesLimits) {
  // The expected units are the smallest known limit in 4096-byte pages, plus one. In the third
  // case the refused query is passed over, 256 KiB is 64 pages and 64 KiB is 16, so 16 + 1 = 17.
  // When no device answers, the table's 128 pages stand and give 129.
  struct Case {
    int tablesize;
    std::vector<int> deviceBytes;  // BLKSECTGET per device; 0: refused
    uint32_t units;
  } cases[] = {{128, {128 * 1024}, 33},          // the device's 128 KiB under the table's 512 KiB
               {128, {1024 * 1024}, 129},        // the table's is smaller
               {128, {0, 256 * 1024, 64 * 1024}, 17},
               {-1, {96 * 1024}, 25},            // the device's alone
               {128, {0}, 129}};
  for (const Case& c : cases) {
    FakeKernel k;
    k.Host(0, "mptspi", c.tablesize);
    for (size_t i = 0; i < c.deviceBytes.size(); ++i) {
      std::string node = "sg" + std::to_string(i);
      k.Add("0:0:" + std::to_string(i + 1) + ":0", node);
      // A device without an entry here refuses the query, which must not be taken for a limit of
      // zero.
      if (c.deviceBytes[i] > 0) k.maxBytes["/dev/" + node] = c.deviceBytes[i];
    }
    AspiSgLibraryC lib(k);
    AspiHaInquiry ha;
    ASSERT_EQ(lib.SendASPI32Command(&ha), ASPI_COMPLETE);
    uint32_t units;
    std::memcpy(&units, &ha.bUnique[8], 4);
    EXPECT_EQ(units, c.units) << c.tablesize << " " << c.deviceBytes[0];
  }
}

TEST_F(SgLibrary, RequestCarriesDirectionLengthsAndTheTimeout) {
  kernel.Host(0, "x");
  kernel.Add("0:0:2:0", "sg0");
  AspiSgLibraryC lib(kernel);
  Exec(lib, 0, 2, 0, ASPI_DIR_IN, 36);
  EXPECT_EQ(kernel.last.interface_id, 'S');
  EXPECT_EQ(kernel.last.dxfer_direction, SG_DXFER_FROM_DEV);
  EXPECT_EQ(kernel.last.cmd_len, 6);
  EXPECT_EQ(kernel.lastCdb[0], 0x12);
  EXPECT_EQ(kernel.last.dxfer_len, 36u);
  EXPECT_EQ(kernel.last.dxferp, data);
  // The request asks for 14 sense bytes, but the kernel is offered room for at least a whole
  // 18-byte fixed sense; shortening to the caller's length comes afterwards.
  EXPECT_GE(kernel.last.mx_sb_len, 18);
  EXPECT_EQ(kernel.last.timeout, AspiSgLibraryC::kDefaultTimeoutMs);

  AspiTimeoutRequest t;
  t.bTarget = 2;
  t.bFlags = ASPI_TIMEOUT_SET;
  t.dwSeconds = 25;
  EXPECT_EQ(lib.SendASPI32Command(&t), ASPI_COMPLETE);
  Exec(lib, 0, 2, 0, ASPI_DIR_OUT, 12);
  EXPECT_EQ(kernel.last.dxfer_direction, SG_DXFER_TO_DEV);
  // The request counts in seconds and sg in milliseconds, so 25 becomes 25000. The value belongs
  // to the target and holds for later commands until it is set again.
  EXPECT_EQ(kernel.last.timeout, 25000u);
  Exec(lib, 0, 2, 0);
  EXPECT_EQ(kernel.last.dxfer_direction, SG_DXFER_NONE);
  EXPECT_EQ(kernel.last.dxferp, nullptr);
  AspiTimeoutRequest get;
  get.bTarget = 2;
  lib.SendASPI32Command(&get);
  EXPECT_EQ(get.dwSeconds, 25u);
}

TEST_F(SgLibrary, KernelResultsMapToRequestStatuses) {
  // The first fields script the kernel's side: rc is 0 or a negative errno from the call, and
  // host, driver and status go into the sg header. The last three are what the request must show.
  // A SCSI status such as busy is passed on with a completed request, while transport trouble ends
  // it with an error. Driver status 0x08 only announces sense data and is no failure.
  struct Case {
    const char* what;
    int rc;
    uint16_t host, driver;
    uint8_t status;
    uint8_t srb, ha, targ;
  } cases[] = {
      {"good", 0, 0, 0, 0x00, ASPI_COMPLETE, ASPI_HA_OK, 0x00},
      {"check condition", 0, 0, 0x08, 0x02, ASPI_COMPLETE, ASPI_HA_OK, 0x02},
      {"busy", 0, 0, 0, 0x08, ASPI_COMPLETE, ASPI_HA_OK, 0x08},
      {"reservation conflict", 0, 0, 0, 0x18, ASPI_COMPLETE, ASPI_HA_OK, 0x18},
      {"no connect", 0, 0x01, 0, 0, ASPI_ERROR, ASPI_HA_SELECTION_TIMEOUT, 0},
      {"kernel time-out", 0, 0x03, 0, 0, ASPI_ERROR, ASPI_HA_COMMAND_TIMEOUT, 0},
      {"aborted", 0, 0x05, 0, 0, ASPI_ABORTED, ASPI_HA_OK, 0},
      {"bus reset", 0, 0x08, 0, 0, ASPI_ERROR, ASPI_HA_BUS_RESET, 0},
      {"other host error", 0, 0x07, 0, 0, ASPI_ERROR, ASPI_HA_ERROR, 0},
      {"driver time-out", 0, 0, 0x06, 0, ASPI_ERROR, ASPI_HA_COMMAND_TIMEOUT, 0},
      {"driver error", 0, 0, 0x04, 0, ASPI_ERROR, ASPI_HA_ERROR, 0},
      {"refused request", -EINVAL, 0, 0, 0, ASPI_INVALID_CMD, ASPI_HA_OK, 0},
      {"i/o error", -EIO, 0, 0, 0, ASPI_ERROR, ASPI_HA_ERROR, 0},
      {"device gone", -ENODEV, 0, 0, 0, ASPI_NO_DEVICE, ASPI_HA_OK, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FakeKernel fake;
    fake.Host(0, "x");
    fake.Add("0:0:2:0", "sg0", [&](sg_io_hdr* h) {
      h->host_status = k.host;
      h->driver_status = k.driver;
      h->status = k.status;
      h->sb_len_wr = 0;
      return k.rc;
    });
    AspiSgLibraryC lib(fake);
    EXPECT_EQ(Exec(lib, 0, 2, 0), k.srb);
    // The returned code and the status stored in the request must agree, since a caller may look
    // at either.
    EXPECT_EQ(request.Status(), k.srb);
    EXPECT_EQ(request.bHostStatus, k.ha);
    EXPECT_EQ(request.bTargetStatus, k.targ);
  }
}

// The bytes a transfer in left unfilled come back with the request, within its length; a
// transfer out reports none.
TEST_F(SgLibrary, TheResidueOfATransferInComesBack) {
  // With 36 bytes requested, a residue of 28 is passed on, 100 is cut to 36 and -1 becomes 0, so a
  // caller can subtract the residue from its length without going below zero.
  struct Case {
    uint8_t dir;
    int resid;
    uint32_t want;
  } cases[] = {{ASPI_DIR_IN, 28, 28}, {ASPI_DIR_IN, 100, 36}, {ASPI_DIR_IN, -1, 0}, {ASPI_DIR_OUT, 28, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << int{k.dir} << ", resid " << k.resid);
    FakeKernel fake;
    fake.Host(0, "x");
    fake.Add("0:0:2:0", "sg0", [&](sg_io_hdr* h) {
      FakeKernel::Good()(h);
      // Set after the stock good answer, so that nothing it writes can replace the value under
      // test.
      h->resid = k.resid;
      return 0;
    });
    AspiSgLibraryC lib(fake);
    EXPECT_EQ(Exec(lib, 0, 2, 0, k.dir, 36), ASPI_COMPLETE);
    EXPECT_EQ(request.dwResidue, k.want);
  }
}

TEST_F(SgLibrary, DeviceThatVanishesIsClosedAndReopened) {
  kernel.Host(0, "x");
  int calls = 0;
  kernel.Add("0:0:2:0", "sg0", [&](sg_io_hdr* h) {
    h->status = h->host_status = h->driver_status = 0;
    // Only the first command finds the device gone.
    return ++calls == 1 ? -ENODEV : 0;
  });
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_NO_DEVICE);
  // The descriptor is dropped on failure, so the next command opens the node again instead of
  // repeating the error on a dead one.
  EXPECT_EQ(kernel.closed.size(), 1u);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.size(), 2u);
}

// A failed call may leave an answer on the descriptor: the next command gets a fresh one.
TEST_F(SgLibrary, AnAnswerLeftUnreadNeverReachesTheNextCommand) {
  kernel.Host(0, "x");
  int calls = 0;
  kernel.Add("0:0:2:0", "sg0", [&](sg_io_hdr* h) {
    h->status = h->host_status = h->driver_status = 0;
    return ++calls == 1 ? -EIO : 0;
  });
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_ERROR);
  // The descriptor is closed even though the device is still there: an -EIO does not tell whether
  // an answer is still queued on it, and a later read could mistake that answer for its own.
  EXPECT_EQ(kernel.closed, std::vector<int>{3});
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.size(), 2u);
}

// The sg driver's write and read calls under signals: the command is written once, and an
// interrupted wait or read waits for the same answer.
TEST(SgSystem, ACommandIsWrittenOnceWhateverInterruptsItsAnswer) {
  // Replaces the three primitive calls with scripted results, so the loop in SgIo that joins them
  // is what runs here.
  struct Script : SgSystemC {
    std::deque<int> writes, polls, reads;
    int written = 0, polled = 0;
    static int Next(std::deque<int>& q) {
      // A call beyond the script gets an error that no case expects, so a superfluous step shows
      // up as a wrong result.
      if (q.empty()) return -EBADF;
      int v = q.front();
      q.pop_front();
      return v;
    }
    int SgWrite(int, const sg_io_hdr*) override {
      ++written;
      return Next(writes);
    }
    int SgPoll(int) override {
      ++polled;
      return Next(polls);
    }
    int SgRead(int, sg_io_hdr* h) override {
      int rc = Next(reads);
      // Filled in only by a successful read, so finding 0x02 in the caller's header proves that
      // the answer arrived there.
      if (rc == 0) h->status = 0x02;  // the answer of the command written
      return rc;
    }
  };
  struct Case {
    const char* what;
    std::deque<int> writes, polls, reads;
    // The number of writes is the point of the table. Once a write has succeeded, -EINTR or
    // -EAGAIN may only repeat the poll and read, because a second write would make the device
    // carry out the command twice. Two writes are right only where the first was interrupted
    // before the driver took the command.
    int rc, written;
  } cases[] = {
      {"answered", {0}, {POLLIN}, {0}, 0, 1},
      {"wait interrupted", {0}, {-EINTR, -EINTR, POLLIN}, {0}, 0, 1},
      {"read interrupted", {0}, {POLLIN, POLLIN}, {-EINTR, 0}, 0, 1},
      {"answer not there yet", {0}, {POLLIN, POLLIN}, {-EAGAIN, 0}, 0, 1},
      {"write interrupted before the driver took it", {-EINTR, 0}, {POLLIN}, {0}, 0, 2},
      {"refused", {-EINVAL}, {}, {}, -EINVAL, 1},
      {"device gone while waiting", {0}, {POLLHUP}, {-EAGAIN}, -ENODEV, 1},
      {"wait fails", {0}, {-ENOMEM}, {}, -ENOMEM, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script sys;
    sys.writes = c.writes;
    sys.polls = c.polls;
    sys.reads = c.reads;
    sg_io_hdr hdr{};
    // On a hang-up one read is still tried; when it finds nothing, -EAGAIN is turned into -ENODEV
    // instead of leading to another poll.
    EXPECT_EQ(sys.SgIo(3, &hdr), c.rc);
    EXPECT_EQ(sys.written, c.written);
    if (c.rc == 0) {
      EXPECT_EQ(hdr.status, 0x02);
    }
    // Results left over would mean that SgIo gave up early; the writes are covered by their count.
    EXPECT_TRUE(sys.polls.empty() && sys.reads.empty()) << "every step taken";
  }
}

TEST_F(SgLibrary, OpenFailures) {
  kernel.Host(0, "x");
  kernel.Add("0:0:2:0", "sg0");
  kernel.Add("0:0:3:0", "sg1");
  // A node that may not be opened is there but unusable, hence an adapter error, while ENXIO means
  // that no device stands behind the node.
  kernel.openErrors["/dev/sg0"] = EACCES;
  kernel.openErrors["/dev/sg1"] = ENXIO;
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_ERROR);
  EXPECT_EQ(request.bHostStatus, ASPI_HA_ERROR);
  EXPECT_EQ(Exec(lib, 0, 3, 0), ASPI_NO_DEVICE);
}

TEST_F(SgLibrary, SenseComesBackInFixedFormat) {
  kernel.Host(0, "x");
  kernel.Add("0:0:2:0", "sg0", [](sg_io_hdr* h) {
    // Descriptor sense: key 3, ASC 0x80, ASCQ 0x01, information 0x1234, ILI.
    const uint8_t d[] = {0x72, 0x03, 0x80, 0x01, 0, 0, 0, 16, 0x00, 0x0A, 0x80, 0, 0, 0,
                         0,    0,    0x00, 0x00, 0x12, 0x34, 0x04, 0x02, 0, 0x20};
    // The fake copies 24 bytes without looking at mx_sb_len, so the library's own sense buffer has
    // to be at least that large.
    std::memcpy(h->sbp, d, sizeof d);
    h->sb_len_wr = sizeof d;
    h->status = 0x02;
    h->host_status = 0;
    h->driver_status = 0x08;
    return 0;
  });
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(request.bTargetStatus, 0x02);
  EXPECT_EQ(request.bSenseReturned, 14) << "as many as asked for";
  // Response code 0x70 with the valid bit 0x80, set because the information descriptor is marked
  // valid.
  EXPECT_EQ(request.sense[0], 0xF0);
  // Sense key 3 combined with the ILI bit 0x20 from the stream descriptor.
  EXPECT_EQ(request.sense[2], 0x23);
  // Information fills bytes 3 to 6 with the high byte first, so 0x1234 ends up in the last two.
  EXPECT_EQ(request.sense[5], 0x12);
  EXPECT_EQ(request.sense[6], 0x34);
  EXPECT_EQ(request.sense[12], 0x80);
  EXPECT_EQ(request.sense[13], 0x01);
}

TEST(SgSense, FixedSenseIsCopiedAndDescriptorSenseConverted) {
  const uint8_t fixed[] = {0x70, 0, 0x05, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0x24, 0x00};
  uint8_t out[18];
  // Fixed sense keeps its own length, here 14, and is not padded to 18.
  ASSERT_EQ(SgFixedSense(fixed, sizeof fixed, out, sizeof out), sizeof fixed);
  EXPECT_EQ(std::memcmp(out, fixed, sizeof fixed), 0);

  // Deferred descriptor sense with command-specific and key-specific descriptors.
  const uint8_t d[] = {0x73, 0x06, 0x29, 0x02, 0, 0, 0, 20,   0x01, 0x0A, 0, 0, 0, 0,   0, 0,
                       0xAA, 0xBB, 0xCC, 0xDD, 0x02, 0x06, 0, 0, 0x80, 0x12, 0x34, 0};
  ASSERT_EQ(SgFixedSense(d, sizeof d, out, sizeof out), 18u);
  // Deferred 0x73 becomes deferred 0x71. The valid bit stays clear because there is no information
  // descriptor.
  EXPECT_EQ(out[0], 0x71);
  EXPECT_EQ(out[2], 0x06);
  // The additional length counts what follows byte 7: 8 + 10 = 18 bytes in all.
  EXPECT_EQ(out[7], 10);
  EXPECT_EQ(out[8], 0xAA);
  EXPECT_EQ(out[11], 0xDD);
  EXPECT_EQ(out[12], 0x29);
  EXPECT_EQ(out[13], 0x02);
  // Bytes 15 to 17 take the three key-specific bytes, 0x80, 0x12 and 0x34.
  EXPECT_EQ(out[15], 0x80);
  EXPECT_EQ(out[17], 0x34);

  // A descriptor that claims more than the buffer holds is left out.
  const uint8_t cut[] = {0x72, 0x04, 0x44, 0x00, 0, 0, 0, 12, 0x00, 0x0A, 0x80, 0};
  // The information descriptor announces 10 more bytes where only 2 follow its length. Key and
  // code still convert from the header, and the valid bit stays clear.
  ASSERT_EQ(SgFixedSense(cut, sizeof cut, out, sizeof out), 18u);
  EXPECT_EQ(out[0], 0x70);
  EXPECT_EQ(out[12], 0x44);
  EXPECT_EQ(SgFixedSense(d, 0, out, sizeof out), 0u);
  // A short output buffer cuts the result to its size, here 4 bytes.
  EXPECT_EQ(SgFixedSense(d, sizeof d, out, 4), 4u);
}

TEST_F(SgLibrary, RescanWritesTheScanFileAndReadsTheBusAgain) {
  kernel.Host(0, "x");
  kernel.Host(1, "y");
  // Writing this scan file fails, which makes the rescan of adapter 1 fail further down.
  kernel.readOnly.insert("/sys/class/scsi_host/host1/scan");
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_NO_DEVICE);
  kernel.Add("0:0:2:0", "sg0");
  AspiRescanRequest rescan;
  EXPECT_EQ(lib.SendASPI32Command(&rescan), ASPI_COMPLETE);
  ASSERT_EQ(kernel.writes.size(), 1u);
  EXPECT_EQ(kernel.writes[0].first, "/sys/class/scsi_host/host0/scan");
  // Linux takes channel, target and LUN here; a dash is a wildcard, so this scans all of channel
  // 0.
  EXPECT_EQ(kernel.writes[0].second, "0 - -");
  // The same command that found no device before succeeds now, so the rescan has also refreshed
  // the library's own device table.
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  rescan.bAdapter = 1;
  EXPECT_EQ(lib.SendASPI32Command(&rescan), ASPI_ERROR) << "a quiet failure without the right";
  rescan.bAdapter = 2;
  EXPECT_EQ(lib.SendASPI32Command(&rescan), ASPI_INVALID_HA);
}

}  // namespace
