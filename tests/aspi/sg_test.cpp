#include "aspi/aspisg.h"

#include <gtest/gtest.h>
#include <scsi/sg.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aspi/sgsense.h"
#include "platform/sync.h"

namespace {

// The kernel as the library sees it: a sysfs tree and the sg nodes behind it.
class FakeKernel : public SgSystemC {
 public:
  // What a device does with one SG_IO: fills the header's results (and the data or sense).
  using Device = std::function<int(sg_io_hdr*)>;

  void Host(unsigned n, const std::string& procName, int tablesize = 128) {
    std::string dir = "/sys/class/scsi_host/host" + std::to_string(n);
    dirs["/sys/class/scsi_host"].insert("host" + std::to_string(n));
    files[dir + "/proc_name"] = procName + "\n";
    if (tablesize >= 0) files[dir + "/sg_tablesize"] = std::to_string(tablesize) + "\n";
    files[dir + "/scan"] = "";
  }
  void Add(const std::string& hctl, const std::string& node, Device d = Good()) {
    dirs["/sys/bus/scsi/devices"].insert(hctl);
    dirs["/sys/bus/scsi/devices/" + hctl + "/scsi_generic"].insert(node);
    devices["/dev/" + node] = std::move(d);
  }
  static Device Good() {
    return [](sg_io_hdr* h) {
      h->status = 0;
      h->host_status = h->driver_status = 0;
      h->sb_len_wr = 0;
      return 0;
    };
  }

  int Open(const std::string& path, int) override {
    opened.push_back(path);
    if (auto e = openErrors.find(path); e != openErrors.end()) return -e->second;
    if (!devices.count(path)) return -ENOENT;
    int fd = nextFd++;
    fds[fd] = path;
    return fd;
  }
  void Close(int fd) override { closed.push_back(fd); }
  int MaxTransferBytes(int fd) override {
    auto it = maxBytes.find(fds.at(fd));
    return it != maxBytes.end() ? it->second : -ENOTTY;
  }
  int SgIo(int fd, sg_io_hdr* hdr) override {
    last = *hdr;
    std::memcpy(lastCdb, hdr->cmdp, hdr->cmd_len);
    return devices.at(fds.at(fd))(hdr);
  }
  std::optional<std::vector<std::string>> ListDir(const std::string& path) override {
    auto it = dirs.find(path);
    if (it == dirs.end()) return std::nullopt;
    return std::vector<std::string>(it->second.begin(), it->second.end());
  }
  std::optional<std::string> ReadFile(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool WriteFile(const std::string& path, std::string_view text) override {
    writes.emplace_back(path, std::string(text));
    return files.count(path) && !readOnly.count(path);
  }

  std::map<std::string, std::set<std::string>> dirs;
  std::map<std::string, std::string> files;
  std::set<std::string> readOnly;
  std::map<std::string, Device> devices;
  std::map<std::string, int> openErrors;
  std::map<std::string, int> maxBytes;  // what BLKSECTGET answers for a node
  std::map<int, std::string> fds;
  int nextFd = 3;
  std::vector<std::string> opened;
  std::vector<int> closed;
  std::vector<std::pair<std::string, std::string>> writes;
  sg_io_hdr last{};
  uint8_t lastCdb[16] = {};
};

class SgLibrary : public ::testing::Test {
 protected:
  uint8_t Exec(AspiSgLibraryC& lib, uint8_t adapter, uint8_t target, uint8_t lun, uint8_t dir = ASPI_DIR_NONE,
               uint32_t length = 0) {
    request.Clear();
    request.bAdapter = adapter;
    request.bTarget = target;
    request.bLun = lun;
    request.bFlags = static_cast<uint8_t>(dir | ASPI_POST_EVENT);
    request.bCdbLength = 6;
    request.cdb[0] = dir == ASPI_DIR_IN ? 0x12 : 0x00;
    request.cdb[4] = static_cast<uint8_t>(length);
    request.pBuffer = length ? data : nullptr;
    request.dwDataLength = length;
    request.bSenseLength = 14;
    request.pEvent = &event;
    return lib.SendASPI32Command(&request);
  }

  FakeKernel kernel;
  AspiExecRequest request;
  plat::Event event{true, false};
  uint8_t data[64] = {};
};

TEST_F(SgLibrary, HostsBecomeCompactAdaptersAndDevicesTheirAddresses) {
  kernel.Host(7, "usb-storage");
  kernel.Host(2, "ahc_pci");
  kernel.Host(33, "idle");
  kernel.Add("7:0:0:0", "sg3");
  kernel.Add("2:0:2:0", "sg0");
  kernel.Add("2:1:4:0", "sg1");   // the second channel of host 2 is an adapter of its own
  kernel.Add("2:0:16:0", "sg2");  // beyond the targets an adapter numbers
  kernel.Add("2:0:3:8", "sg4");   // beyond the LUNs
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(lib.GetASPI32SupportInfo(), 0x0104u) << "hosts 2:0, 2:1, 7:0 and 33:0";

  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg0");
  EXPECT_EQ(Exec(lib, 1, 4, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg1");
  EXPECT_EQ(Exec(lib, 2, 0, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.back(), "/dev/sg3");
  EXPECT_EQ(Exec(lib, 0, 3, 0), ASPI_NO_DEVICE);
  EXPECT_EQ(Exec(lib, 4, 0, 0), ASPI_INVALID_HA);
  EXPECT_TRUE(event.IsSet());
  size_t opens = kernel.opened.size();
  Exec(lib, 0, 2, 0);
  EXPECT_EQ(kernel.opened.size(), opens) << "a node stays open";
}

TEST_F(SgLibrary, NoHostsMeansNoAdapters) {
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(lib.GetASPI32SupportInfo() >> 8, ASPI_NO_ADAPTERS);
}

TEST_F(SgLibrary, AdapterInquiryNamesTheDriverAndBoundsTheTransfer) {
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
  EXPECT_EQ(units, 129u) << "128 pages";
  ha.bAdapter = 1;
  lib.SendASPI32Command(&ha);
  std::memcpy(&units, &ha.bUnique[8], 4);
  EXPECT_EQ(units, 0u) << "no limit known";
}

// The kernel's own limit per command for a device is often below the table's: the smaller holds.
TEST_F(SgLibrary, AdapterInquiryReportsTheSmallerOfTheTableAndTheDevicesLimits) {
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
  EXPECT_GE(kernel.last.mx_sb_len, 18);
  EXPECT_EQ(kernel.last.timeout, AspiSgLibraryC::kDefaultTimeoutMs);

  AspiTimeoutRequest t;
  t.bTarget = 2;
  t.bFlags = ASPI_TIMEOUT_SET;
  t.dwSeconds = 25;
  EXPECT_EQ(lib.SendASPI32Command(&t), ASPI_COMPLETE);
  Exec(lib, 0, 2, 0, ASPI_DIR_OUT, 12);
  EXPECT_EQ(kernel.last.dxfer_direction, SG_DXFER_TO_DEV);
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
    EXPECT_EQ(request.Status(), k.srb);
    EXPECT_EQ(request.bHostStatus, k.ha);
    EXPECT_EQ(request.bTargetStatus, k.targ);
  }
}

TEST_F(SgLibrary, DeviceThatVanishesIsClosedAndReopened) {
  kernel.Host(0, "x");
  int calls = 0;
  kernel.Add("0:0:2:0", "sg0", [&](sg_io_hdr* h) {
    h->status = h->host_status = h->driver_status = 0;
    return ++calls == 1 ? -ENODEV : 0;
  });
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_NO_DEVICE);
  EXPECT_EQ(kernel.closed.size(), 1u);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  EXPECT_EQ(kernel.opened.size(), 2u);
}

TEST_F(SgLibrary, OpenFailures) {
  kernel.Host(0, "x");
  kernel.Add("0:0:2:0", "sg0");
  kernel.Add("0:0:3:0", "sg1");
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
  EXPECT_EQ(request.sense[0], 0xF0);
  EXPECT_EQ(request.sense[2], 0x23);
  EXPECT_EQ(request.sense[5], 0x12);
  EXPECT_EQ(request.sense[6], 0x34);
  EXPECT_EQ(request.sense[12], 0x80);
  EXPECT_EQ(request.sense[13], 0x01);
}

TEST(SgSense, FixedSenseIsCopiedAndDescriptorSenseConverted) {
  const uint8_t fixed[] = {0x70, 0, 0x05, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0x24, 0x00};
  uint8_t out[18];
  ASSERT_EQ(SgFixedSense(fixed, sizeof fixed, out, sizeof out), sizeof fixed);
  EXPECT_EQ(std::memcmp(out, fixed, sizeof fixed), 0);

  // Deferred descriptor sense with command-specific and key-specific descriptors.
  const uint8_t d[] = {0x73, 0x06, 0x29, 0x02, 0, 0, 0, 20,   0x01, 0x0A, 0, 0, 0, 0,   0, 0,
                       0xAA, 0xBB, 0xCC, 0xDD, 0x02, 0x06, 0, 0, 0x80, 0x12, 0x34, 0};
  ASSERT_EQ(SgFixedSense(d, sizeof d, out, sizeof out), 18u);
  EXPECT_EQ(out[0], 0x71);
  EXPECT_EQ(out[2], 0x06);
  EXPECT_EQ(out[7], 10);
  EXPECT_EQ(out[8], 0xAA);
  EXPECT_EQ(out[11], 0xDD);
  EXPECT_EQ(out[12], 0x29);
  EXPECT_EQ(out[13], 0x02);
  EXPECT_EQ(out[15], 0x80);
  EXPECT_EQ(out[17], 0x34);

  // A descriptor that claims more than the buffer holds is left out.
  const uint8_t cut[] = {0x72, 0x04, 0x44, 0x00, 0, 0, 0, 12, 0x00, 0x0A, 0x80, 0};
  ASSERT_EQ(SgFixedSense(cut, sizeof cut, out, sizeof out), 18u);
  EXPECT_EQ(out[0], 0x70);
  EXPECT_EQ(out[12], 0x44);
  EXPECT_EQ(SgFixedSense(d, 0, out, sizeof out), 0u);
  EXPECT_EQ(SgFixedSense(d, sizeof d, out, 4), 4u);
}

TEST_F(SgLibrary, RescanWritesTheScanFileAndReadsTheBusAgain) {
  kernel.Host(0, "x");
  kernel.Host(1, "y");
  kernel.readOnly.insert("/sys/class/scsi_host/host1/scan");
  AspiSgLibraryC lib(kernel);
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_NO_DEVICE);
  kernel.Add("0:0:2:0", "sg0");
  AspiRescanRequest rescan;
  EXPECT_EQ(lib.SendASPI32Command(&rescan), ASPI_COMPLETE);
  ASSERT_EQ(kernel.writes.size(), 1u);
  EXPECT_EQ(kernel.writes[0].first, "/sys/class/scsi_host/host0/scan");
  EXPECT_EQ(kernel.writes[0].second, "0 - -");
  EXPECT_EQ(Exec(lib, 0, 2, 0), ASPI_COMPLETE);
  rescan.bAdapter = 1;
  EXPECT_EQ(lib.SendASPI32Command(&rescan), ASPI_ERROR) << "a quiet failure without the right";
  rescan.bAdapter = 2;
  EXPECT_EQ(lib.SendASPI32Command(&rescan), ASPI_INVALID_HA);
}

}  // namespace
