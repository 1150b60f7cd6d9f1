// A fake kernel for the SCSI generic library: a sysfs tree of hosts and devices and the sg nodes
// behind it, each answering SG_IO as the test says.
#pragma once

#include <scsi/sg.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "aspi/sgsys.h"

namespace testsg {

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

}  // namespace testsg
