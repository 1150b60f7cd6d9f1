// zena-scan's driver: the module loaded from zena-scan's folder, one driver opened on it with the
// start messages looped back, and a next module of its own that keeps only the description tags
// of the page being read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "aspi/aspisg.h"
#include "host/hostmod.h"
#include "host/hosttags.h"

namespace zscan {

// The tags the driver forwarded for the page being read (messages 800 to 802); the new page
// message clears them.
class PageModuleC {
 public:
  ModuleLink Link();
  int32_t Long(uint16_t wTagID, int32_t lDefault) const;
  double Rational(uint16_t wTagID, double dDefault) const;
  void Clear();

 private:
  static QoxResult QOXAPI Entry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  std::map<uint16_t, int32_t> m_longs;
  std::map<uint16_t, qoxhost::RationalC> m_rationals;
};

// A scanner a transport offers: the device's name for -d and its model.
struct DeviceC {
  std::string name;   // "emulator:SCSI 2"
  std::string model;  // "K7739D"
  std::string entry;  // the driver's Config_1 text
};

// One driver of the module, opened and started on a transport.
class ScannerC {
 public:
  ScannerC(const qoxhost::ModuleC& module, const std::string& transport);
  ~ScannerC();
  ScannerC(const ScannerC&) = delete;
  ScannerC& operator=(const ScannerC&) = delete;

  // Opens and starts the driver; the driver's error number, 0 when it started.
  int32_t Start();
  // The scanners of the driver's device list when the start walked the bus, else the one it
  // opened.
  std::vector<DeviceC> Devices();
  // The device the driver is set to (Config_1).
  std::string CurrentEntry();
  // Chooses a device of the list for the next start (the driver keeps it as its own record).
  int32_t Choose(const DeviceC& device);

  qoxhost::DriverC& Driver() { return m_drv; }
  qoxhost::TagClientC& Tags() { return m_tags; }
  PageModuleC& Pages() { return m_pages; }
  std::string ErrorText(int32_t lError);
  const std::string& Transport() const { return m_transport; }

 private:
  // "MODEL on CONNECTION" of Config_1 as a device of this transport.
  bool ParseEntry(const std::string& entry, DeviceC& device) const;

  std::string m_transport;
  qoxhost::DriverC m_drv;
  qoxhost::TagClientC m_tags{m_drv};
  PageModuleC m_pages;
  ModuleLink m_pageLink{};
};

// A settings folder of the listing's own while it lives: a copy of the user's "setscan.ini"
// without the driver's chosen device, so that every transport's start walks its bus, and the
// user's file stays as it was (a start that finds one scanner writes it as the chosen one).
class ScratchSettingsC {
 public:
  ScratchSettingsC();
  ~ScratchSettingsC();
  ScratchSettingsC(const ScratchSettingsC&) = delete;
  ScratchSettingsC& operator=(const ScratchSettingsC&) = delete;

 private:
  std::string m_dir;
  std::string m_previous;
  bool m_bHadPrevious = false;
};

// The settings folder: $QOX_SETTINGS_DIR, else $XDG_CONFIG_HOME/zena, else ~/.config/zena.
std::string SettingsDir();

// The transports of -L, and the one of a -d name ("emulator", "sg:SCSI 1-3"); "" for a name of
// no transport. The connection is what follows the colon.
std::vector<std::string> Transports();
std::string TransportOf(const std::string& device, std::string* pConnection = nullptr);

// Whether a -d name names a listed device: the same text without regard to case, or with LUN 0
// written out where the listed name has no LUN ("sg:SCSI 1-3:0" for "sg:SCSI 1-3").
bool SameDevice(const std::string& listed, const std::string& given);

// The kernel's SCSI host behind an sg device's adapter, as the sg transport numbers the adapters
// ("SCSI host 8, usb-storage"); empty for a device of another transport or an unknown adapter.
std::string DeviceHost(const DeviceC& device, const AspiSgLibraryC& sg);

}  // namespace zscan
