/*
 * Carries out requests through the SG_IO interface of the kernel's SCSI generic driver. Scan reads
 * sysfs and fills m_adapters, whose index is the adapter number, and m_nodes, which maps an
 * address to its device node; it runs at construction and on a rescan. Execute looks up the node,
 * gets a descriptor from the cache in m_fds, issues the command and translates the kernel's answer
 * into request statuses. File and device access goes through m_system. Nothing here locks, so
 * calls must not overlap.
 */
#include "aspi/aspisg.h"

#include <fcntl.h>
#include <scsi/sg.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "aspi/sgsense.h"

namespace {

constexpr char kHostsDir[] = "/sys/class/scsi_host";
constexpr char kDevicesDir[] = "/sys/bus/scsi/devices";

// The kernel's host and driver statuses of SG_IO.
enum : uint16_t {
  DID_OK = 0x00,
  DID_NO_CONNECT = 0x01,
  DID_BUS_BUSY = 0x02,
  DID_TIME_OUT = 0x03,
  DID_BAD_TARGET = 0x04,
  DID_ABORT = 0x05,
  DID_PARITY = 0x06,
  DID_RESET = 0x08,
};
enum : uint16_t { DRIVER_MASK = 0x0F, DRIVER_TIMEOUT = 0x06, DRIVER_SENSE = 0x08 };

struct HostMapping {
  uint16_t did;
  uint8_t srb;
  uint8_t ha;
};
// DID_OK is absent, so a successful command falls through the search in Execute; a failure code
// not listed here becomes ASPI_HA_ERROR there.
constexpr HostMapping kHostMappings[] = {
    {DID_NO_CONNECT, ASPI_ERROR, ASPI_HA_SELECTION_TIMEOUT},
    {DID_BAD_TARGET, ASPI_ERROR, ASPI_HA_SELECTION_TIMEOUT},
    {DID_BUS_BUSY, ASPI_ERROR, ASPI_HA_COMMAND_TIMEOUT},
    {DID_TIME_OUT, ASPI_ERROR, ASPI_HA_COMMAND_TIMEOUT},
    {DID_ABORT, ASPI_ABORTED, ASPI_HA_OK},
    {DID_PARITY, ASPI_ERROR, ASPI_HA_PARITY},
    {DID_RESET, ASPI_ERROR, ASPI_HA_BUS_RESET},
};

bool ParseHost(const std::string& name, unsigned& host) {
  char tail;
  // The extra %c catches trailing text: "host8" converts one field and is accepted, "host8x"
  // converts two and is refused.
  return std::sscanf(name.c_str(), "host%u%c", &host, &tail) == 1;
}

bool ParseDevice(const std::string& name, unsigned (&hctl)[4]) {
  char tail;
  // Four numbers with nothing after them pass, such as 2:0:5:1; names such as host2 or target2:0:5
  // convert none and are refused.
  return std::sscanf(name.c_str(), "%u:%u:%u:%u%c", &hctl[0], &hctl[1], &hctl[2], &hctl[3], &tail) == 4;
}

// A sysfs number, or the default.
unsigned long ReadNumber(SgSystemC& sys, const std::string& path, unsigned long def) {
  auto text = sys.ReadFile(path);
  if (!text) return def;
  char* end = nullptr;
  unsigned long v = std::strtoul(text->c_str(), &end, 10);
  return end == text->c_str() ? def : v;
}

std::string HostDir(unsigned host) { return std::string(kHostsDir) + "/host" + std::to_string(host); }

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

// Only a reference is kept, so the system object must outlive the library, whose destructor still
// closes descriptors through it.
AspiSgLibraryC::AspiSgLibraryC(SgSystemC& system) : m_system(system) { Scan(); }

AspiSgLibraryC::~AspiSgLibraryC() { CloseAll(); }

void AspiSgLibraryC::CloseAll() {
  for (auto& [node, fd] : m_fds) m_system.Close(fd);
  m_fds.clear();
}

void AspiSgLibraryC::Scan() {
  std::vector<Host> found;
  if (auto hosts = m_system.ListDir(kHostsDir))
    for (const std::string& name : *hosts)
      if (unsigned h; ParseHost(name, h)) found.push_back({h, 0});
  struct Device {
    Host host;
    unsigned target, lun;
    std::string node;
  };
  std::vector<Device> devices;
  std::vector<Host> used;  // the hosts with devices
  if (auto entries = m_system.ListDir(kDevicesDir))
    for (const std::string& name : *entries) {
      unsigned hctl[4];
      if (!ParseDevice(name, hctl)) continue;
      auto nodes = m_system.ListDir(std::string(kDevicesDir) + "/" + name + "/scsi_generic");
      // Without a generic node a device cannot be reached, so it does not make its host count as
      // one with devices.
      if (!nodes || nodes->empty()) continue;
      devices.push_back({{hctl[0], hctl[1]}, hctl[2], hctl[3], nodes->front()});
      used.push_back({hctl[0], hctl[1]});
    }
  auto sorted = [](std::vector<Host>& v) {
    // Several devices on one host enter it several times; sorting brings equal entries together
    // for unique to drop, and fixes the order in which new numbers are given.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  sorted(found);
  sorted(used);
  auto mapped = [this](const Host& h) {
    return std::find_if(m_adapters.begin(), m_adapters.end(), [&](const Adapter& a) { return a.host == h; });
  };
  // Adapters keep their numbers for the library's life. The hosts with devices come first (a
  // machine often has more hosts than adapters, most of them empty ports); when the numbers are
  // used up, a host that gained devices takes the number of an adapter that never had any.
  for (const Host& h : used) {
    if (auto a = mapped(h); a != m_adapters.end()) {
      // The flag is never cleared, so a host whose devices went away keeps its number against
      // newcomers.
      a->bDevices = true;
    } else if (m_adapters.size() < kAspiMaxAdapters) {
      m_adapters.push_back({h, true});
    } else if (auto idle = std::find_if(m_adapters.begin(), m_adapters.end(), [](const Adapter& x) { return !x.bDevices; });
               idle != m_adapters.end()) {
      *idle = {h, true};
    }
  }
  for (const Host& h : found)
    if (m_adapters.size() < kAspiMaxAdapters && mapped(h) == m_adapters.end()) m_adapters.push_back({h, false});

  // Rebuilt from nothing, so devices that disappeared lose their address while their adapter keeps
  // its number.
  m_nodes.clear();
  for (const Device& d : devices) {
    auto a = mapped(d.host);
    // Devices whose target or LUN is out of range get no node. Execute therefore needs no range
    // check of its own: its lookup fails and answers ASPI_NO_DEVICE.
    if (a == m_adapters.end() || d.target >= kAspiMaxTargets || d.lun >= kAspiMaxLuns) continue;
    m_nodes[{static_cast<uint8_t>(a - m_adapters.begin()), static_cast<uint8_t>(d.target),
             static_cast<uint8_t>(d.lun)}] = d.node;
  }
}

std::string AspiSgLibraryC::AdapterHost(uint8_t ucAdapter) const {
  if (ucAdapter >= m_adapters.size()) return "";
  const Host& h = m_adapters[ucAdapter].host;
  std::string text = "SCSI host " + std::to_string(h.host);
  if (h.channel != 0) text += " channel " + std::to_string(h.channel);
  std::string driver = Trimmed(m_system.ReadFile(HostDir(h.host) + "/proc_name").value_or(""));
  if (!driver.empty()) text += ", " + driver;
  return text;
}

uint32_t AspiSgLibraryC::GetASPI32SupportInfo() {
  if (m_adapters.empty()) return static_cast<uint32_t>(ASPI_NO_ADAPTERS) << 8;
  return static_cast<uint32_t>(ASPI_COMPLETE) << 8 | static_cast<uint32_t>(m_adapters.size());
}

uint8_t AspiSgLibraryC::SendASPI32Command(AspiRequest* pRequest) {
  if (pRequest == nullptr) return ASPI_INVALID_CMD;
  uint8_t status = ASPI_INVALID_CMD;
  switch (pRequest->bCommand) {
    case ASPI_CMD_HA_INQUIRY: status = HaInquiry(*static_cast<AspiHaInquiry*>(pRequest)); break;
    case ASPI_CMD_EXEC_SCSI: return Execute(*static_cast<AspiExecRequest*>(pRequest));
    case ASPI_CMD_ABORT: status = ASPI_COMPLETE; break;  // nothing is ever pending
    case ASPI_CMD_RESCAN_BUS: status = Rescan(*pRequest); break;
    case ASPI_CMD_TIMEOUTS: status = Timeouts(*static_cast<AspiTimeoutRequest*>(pRequest)); break;
    default: break;
  }
  pRequest->SetStatus(status);
  return status;
}

uint8_t AspiSgLibraryC::HaInquiry(AspiHaInquiry& r) {
  if (r.bAdapter >= m_adapters.size()) return ASPI_INVALID_HA;
  std::string dir = HostDir(m_adapters[r.bAdapter].host.host);
  r.bAdapterCount = static_cast<uint8_t>(m_adapters.size());
  r.bTargetId = 7;
  AspiCopyId(r.szManagerId, "LINUX SG");
  AspiCopyId(r.szAdapterId, Trimmed(m_system.ReadFile(dir + "/proc_name").value_or("")));
  std::memset(r.bUnique, 0, sizeof r.bUnique);
  // Each scatter-gather segment holds at least a page, so the table size bounds a transfer; the
  // kernel's limit per command for a device of the adapter may be lower, and then holds.
  unsigned long segments = ReadNumber(m_system, dir + "/sg_tablesize", 0);
  std::optional<uint64_t> bytes;
  if (segments) bytes = static_cast<uint64_t>(segments) * 4096;
  for (const auto& [address, node] : m_nodes) {
    if (std::get<0>(address) != r.bAdapter) continue;
    int fd = Descriptor(node);
    int limit = fd >= 0 ? m_system.MaxTransferBytes(fd) : -1;
    if (limit > 0) bytes = std::min<uint64_t>(bytes.value_or(UINT64_MAX), static_cast<uint64_t>(limit));
  }
  // An sg_tablesize of 128 allows 524288 bytes; a device limit of 122880 lowers that, and 122880 /
  // 4096 + 1 gives 31. The cap keeps the byte count a reader computes from this within 32 bits.
  // The result is 0 when neither source gave a limit.
  uint32_t units = bytes ? static_cast<uint32_t>(std::min<uint64_t>(*bytes, 0xFFFFF000u) / 4096 + 1) : 0;
  std::memcpy(&r.bUnique[8], &units, sizeof units);
  return ASPI_COMPLETE;
}

int AspiSgLibraryC::Descriptor(const std::string& node) {
  auto it = m_fds.find(node);
  if (it != m_fds.end()) return it->second;
  int fd = m_system.Open("/dev/" + node, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  // Failures are not cached, so the next call for the node tries to open it again.
  if (fd >= 0) m_fds[node] = fd;
  return fd;
}

uint8_t AspiSgLibraryC::Execute(AspiExecRequest& r) {
  // Cleared before the checks, as a reused request would otherwise still show the results of its
  // last run after an early return.
  r.bHostStatus = r.bTargetStatus = r.bSenseReturned = 0;
  r.dwResidue = 0;
  if (r.bAdapter >= m_adapters.size()) return r.Finish(ASPI_INVALID_HA);
  uint8_t dir = r.bFlags & (ASPI_DIR_IN | ASPI_DIR_OUT);
  if (r.bCdbLength == 0 || r.bCdbLength > kAspiCdbSize || dir == (ASPI_DIR_IN | ASPI_DIR_OUT) ||
      (r.dwDataLength && (dir == ASPI_DIR_NONE || r.pBuffer == nullptr)))
    return r.Finish(ASPI_INVALID_CMD);
  Address address{r.bAdapter, r.bTarget, r.bLun};
  auto node = m_nodes.find(address);
  if (node == m_nodes.end()) return r.Finish(ASPI_NO_DEVICE);
  int fd = Descriptor(node->second);
  if (fd == -ENOENT || fd == -ENODEV || fd == -ENXIO) return r.Finish(ASPI_NO_DEVICE);
  if (fd < 0) {
    r.bHostStatus = ASPI_HA_ERROR;
    return r.Finish(ASPI_ERROR);
  }

  uint8_t sense[kAspiSenseArea] = {};
  sg_io_hdr_t hdr{};
  hdr.interface_id = 'S';
  // A request with a direction flag but no data goes out as one without a transfer.
  hdr.dxfer_direction = r.dwDataLength == 0 ? SG_DXFER_NONE : dir == ASPI_DIR_IN ? SG_DXFER_FROM_DEV : SG_DXFER_TO_DEV;
  hdr.cmd_len = r.bCdbLength;
  hdr.mx_sb_len = sizeof sense;
  hdr.dxfer_len = r.dwDataLength;
  hdr.dxferp = r.dwDataLength ? r.pBuffer : nullptr;
  hdr.cmdp = r.cdb;
  hdr.sbp = sense;
  auto t = m_timeouts.find(address);
  // A stored 0 selects the default. The product needs 64 bits: 5000000 seconds are 5000000000 ms,
  // which would wrap in 32 bits and is cut to the cap below instead.
  uint64_t ms = t == m_timeouts.end() || t->second == 0 ? kDefaultTimeoutMs : uint64_t{t->second} * 1000;
  hdr.timeout = static_cast<unsigned>(std::min<uint64_t>(ms, 0xFFFFFFFEu));

  int rc = m_system.SgIo(fd, &hdr);
  if (rc < 0) {
    // An answer that was not read may still come on the descriptor: a new one serves the next
    // command.
    m_system.Close(fd);
    // The entry must go together with the descriptor, or Descriptor would hand out a closed one.
    m_fds.erase(node->second);
  }
  if (rc == -ENODEV || rc == -ENXIO) return r.Finish(ASPI_NO_DEVICE);
  if (rc == -EINVAL || rc == -ENOMSG) return r.Finish(ASPI_INVALID_CMD);
  if (rc < 0) {
    r.bHostStatus = ASPI_HA_ERROR;
    return r.Finish(ASPI_ERROR);
  }

  uint8_t fixed[kFixedSenseSize];
  // Sense is converted before the statuses are judged, so a command that fails below carries its
  // sense too, cut to the length the request asked for.
  size_t n = SgFixedSense(sense, std::min<size_t>(hdr.sb_len_wr, sizeof sense), fixed, sizeof fixed);
  n = std::min<size_t>(n, r.bSenseLength);
  std::memcpy(r.sense, fixed, n);
  r.bSenseReturned = static_cast<uint8_t>(n);

  for (const HostMapping& m : kHostMappings)
    if (m.did == hdr.host_status) {
      r.bHostStatus = m.ha;
      return r.Finish(m.srb);
    }
  if (hdr.host_status != DID_OK) {
    r.bHostStatus = ASPI_HA_ERROR;
    return r.Finish(ASPI_ERROR);
  }
  uint16_t driver = hdr.driver_status & DRIVER_MASK;
  if (driver == DRIVER_TIMEOUT) {
    r.bHostStatus = ASPI_HA_COMMAND_TIMEOUT;
    return r.Finish(ASPI_ERROR);
  }
  // DRIVER_SENSE only tells that sense data came along, so such a command goes on to report the
  // target's status.
  if (driver != 0 && driver != DRIVER_SENSE) {
    r.bHostStatus = ASPI_HA_ERROR;
    return r.Finish(ASPI_ERROR);
  }
  // ASPI_COMPLETE says that the target answered, not that it succeeded: a check condition also
  // ends here, and the caller finds it in bTargetStatus.
  r.bTargetStatus = hdr.status;
  // A residue of 476 for 512 bytes asked means that 36 arrived; a negative one counts as 0.
  if (dir == ASPI_DIR_IN) r.dwResidue = static_cast<uint32_t>(std::clamp<int64_t>(hdr.resid, 0, r.dwDataLength));
  return r.Finish(ASPI_COMPLETE);
}

uint8_t AspiSgLibraryC::Rescan(AspiRequest& r) {
  if (r.bAdapter >= m_adapters.size()) return ASPI_INVALID_HA;
  // This refers into m_adapters, which Scan may overwrite or reallocate, so it must not be used
  // after the scan below.
  const Host& h = m_adapters[r.bAdapter].host;
  std::string path = HostDir(h.host) + "/scan";
  // Writing the scan file needs rights the process may lack: then nothing is rescanned.
  bool ok = m_system.WriteFile(path, std::to_string(h.channel) + " - -");
  // Node names can belong to other devices after a scan, so the cached descriptors are dropped
  // even when the write failed. The time-outs stay with their addresses.
  CloseAll();
  Scan();
  return ok ? ASPI_COMPLETE : ASPI_ERROR;
}

uint8_t AspiSgLibraryC::Timeouts(AspiTimeoutRequest& r) {
  if (r.bAdapter >= m_adapters.size()) return ASPI_INVALID_HA;
  // The address need not have a device, so a time-out can be set before one appears. Reading an
  // address without an entry gives 0.
  Address address{r.bAdapter, r.bTarget, r.bLun};
  if (r.bFlags & ASPI_TIMEOUT_SET)
    m_timeouts[address] = r.dwSeconds;
  else
    r.dwSeconds = m_timeouts.count(address) ? m_timeouts[address] : 0;
  return ASPI_COMPLETE;
}
