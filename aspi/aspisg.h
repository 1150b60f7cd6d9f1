// The transport's Linux SCSI generic library. The kernel's SCSI hosts (each host and channel) are
// numbered as adapters 0 to 7: first the hosts that have devices, then the empty ones, each in
// the order of their numbers; a number stays with its host while the library lives. A device is
// reached through its /dev/sgN node. Commands complete before SendASPI32Command returns; the
// time-out set for an address goes into each of its requests. Used by one caller at a time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "aspi/aspi.h"
#include "aspi/sgsys.h"

class AspiSgLibraryC : public AspiLibraryC {
 public:
  explicit AspiSgLibraryC(SgSystemC& system = RealSgSystem());
  ~AspiSgLibraryC() override;

  uint32_t GetASPI32SupportInfo() override;
  uint8_t SendASPI32Command(AspiRequest* pRequest) override;

  // The kernel's host behind an adapter, as a user finds it ("SCSI host 8, usb-storage"; a
  // channel other than 0 follows the host's number); empty for a number no adapter has.
  std::string AdapterHost(uint8_t ucAdapter) const;

  // The time-out an address's commands carry when none was set.
  static constexpr uint32_t kDefaultTimeoutMs = 60000;

 private:
  struct Host {
    unsigned host;
    unsigned channel;
    bool operator<(const Host& o) const { return std::tie(host, channel) < std::tie(o.host, o.channel); }
    bool operator==(const Host& o) const { return host == o.host && channel == o.channel; }
  };
  struct Adapter {
    Host host;
    bool bDevices;  // the host has had devices
  };
  using Address = std::tuple<uint8_t, uint8_t, uint8_t>;  // adapter, target, LUN

  // Reads the hosts and devices from sysfs.
  void Scan();
  uint8_t HaInquiry(AspiHaInquiry& r);
  uint8_t Execute(AspiExecRequest& r);
  uint8_t Rescan(AspiRequest& r);
  uint8_t Timeouts(AspiTimeoutRequest& r);
  // The open descriptor of a device node, or -errno.
  int Descriptor(const std::string& node);
  void CloseAll();

  SgSystemC& m_system;
  std::vector<Adapter> m_adapters;
  std::map<Address, std::string> m_nodes;  // address -> "sgN"
  std::map<std::string, int> m_fds;
  std::map<Address, uint32_t> m_timeouts;  // seconds
};
