/*
 * Runs one scanner session: Start hands the transport over through the environment, opens and
 * starts the driver, and attaches the page module as its next module. The driver then calls Entry,
 * which keeps number tags in two maps that the const getters read. ScratchSettingsC and Start
 * change environment variables of the whole process, so a scratch folder has to exist before the
 * start that should use it.
 */
#include "host/zscanhost.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/qoxmsg.h"

namespace zscan {

namespace {

constexpr uint16_t kTagConfig1 = 1537;
constexpr const char* kJoin = " on ";

}  // namespace

// The link holds this object's address, which comes back as hHandle in Entry, so the object must
// stay in place while a driver uses the link.
ModuleLink PageModuleC::Link() { return ModuleLink{&PageModuleC::Entry, 0, this, 0}; }

int32_t PageModuleC::Long(uint16_t wTagID, int32_t lDefault) const {
  auto it = m_longs.find(wTagID);
  return it != m_longs.end() ? it->second : lDefault;
}

// A zero denominator counts as a missing tag. The division is done in double, so 2001 over 10
// gives 200.1.
double PageModuleC::Rational(uint16_t wTagID, double dDefault) const {
  auto it = m_rationals.find(wTagID);
  if (it == m_rationals.end() || it->second.second == 0) return dDefault;
  return static_cast<double>(it->second.first) / it->second.second;
}

void PageModuleC::Clear() {
  m_longs.clear();
  m_rationals.clear();
}

QoxResult QOXAPI PageModuleC::Entry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  auto* self = static_cast<PageModuleC*>(hHandle);
  auto tag = static_cast<uint16_t>(lParam1 & 0xFFFF);
  switch (wMsg) {
    case QOX_DRV_NSTACK:
    case QOX_DRV_NPAGE:
    case QOX_DRV_NZONE:
      // A tag that the new page does not send must fall back to its default, not keep the value of
      // the page before.
      if (wMsg == QOX_DRV_NPAGE) self->Clear();
      // As a module of the chain: the driver's link for the new level is this module.
      if (lParam2 != 0) *reinterpret_cast<ModuleLink*>(lParam2) = self->Link();
      break;
    case QOX_DRV_SET_LONG:
      self->m_longs[tag] = static_cast<int32_t>(lParam2);
      break;
    case QOX_DRV_SET_RATIONAL:
      if (lParam2 != 0) {
        const auto* v = reinterpret_cast<const int32_t*>(lParam2);
        self->m_rationals[tag] = {v[0], v[1]};
      }
      break;
    default:
      break;  // the data is read from the host's own buffer; text tags describe no image
  }
  return 0;
}

ScannerC::ScannerC(const qoxhost::ModuleC& module, const std::string& transport)
    : m_transport(transport), m_drv(module) {
  m_drv.SetLoopBack(true);
  m_drv.SetKeepsMessages(false);
}

ScannerC::~ScannerC() {
  if (m_drv.Record() != nullptr) m_drv.Close();
}

// Can be called again, for instance after Choose: an open driver is closed first. The first
// failing step ends it, and a driver opened by then is left to the next Start or the destructor to
// close.
int32_t ScannerC::Start() {
  if (!m_transport.empty()) setenv("QOX_TRANSPORT", m_transport.c_str(), 1);
  if (m_drv.Record() != nullptr) m_drv.Close();
  if (int32_t e = qoxhost::ErrorOf(m_drv.Open()); e != 0) return e;
  if (int32_t e = qoxhost::ErrorOf(m_drv.Send(QOX_DRV_SDRIVER)); e != 0) return e;
  m_pageLink = m_pages.Link();
  return qoxhost::ErrorOf(m_drv.SetNext(&m_pageLink));
}

bool ScannerC::ParseEntry(const std::string& entry, DeviceC& device) const {
  // The last " on " splits the entry: on transport emulator, "K7739D on SCSI 2" becomes name
  // "emulator:SCSI 2" and model "K7739D".
  size_t at = entry.rfind(kJoin);
  if (at == std::string::npos || at == 0) return false;  // "No Devices Found"
  std::string connection = entry.substr(at + std::char_traits<char>::length(kJoin));
  if (connection.empty() || strcasecmp(connection.c_str(), "None") == 0) return false;
  device = {m_transport + ":" + connection, entry.substr(0, at), entry};
  return true;
}

std::vector<DeviceC> ScannerC::Devices() {
  // Declared outside the try block, so entries read before a driver error are still returned.
  std::vector<DeviceC> out;
  DeviceC device;
  try {
    // The list of the devices found, when the start walked the bus; else the one it opened.
    if (m_tags.ChoiceFlags(kTagConfig1) & qoxhost::kChoiceList) {
      uint16_t n = m_tags.ChoiceCount(kTagConfig1);
      for (uint16_t i = 0; i < n; ++i)
        if (ParseEntry(m_tags.ChoiceText(kTagConfig1, i), device)) out.push_back(device);
    }
    if (out.empty() && ParseEntry(CurrentEntry(), device)) out.push_back(device);
  } catch (const qoxhost::DriverErrorC&) {
    // a driver without a device list offers none
  }
  return out;
}

std::string ScannerC::CurrentEntry() {
  try {
    return m_tags.Text(kTagConfig1);
  } catch (const qoxhost::DriverErrorC&) {
    return "";
  }
}

int32_t ScannerC::Choose(const DeviceC& device) { return qoxhost::ErrorOf(m_tags.SetText(kTagConfig1, device.entry)); }

std::string ScannerC::ErrorText(int32_t lError) { return m_drv.ErrorString(lError); }

std::string SettingsDir() {
  if (const char* d = std::getenv("QOX_SETTINGS_DIR"); d != nullptr && *d != '\0') return d;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x != '\0') return std::string(x) + "/zena";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/zena";
}

ScratchSettingsC::ScratchSettingsC() {
  std::string from = SettingsDir();
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/zena-scan-XXXXXX";
  // mkdtemp fills in the X's inside templ itself. On failure m_dir stays empty, which tells the
  // destructor that there is nothing to undo.
  if (mkdtemp(templ.data()) == nullptr) return;  // the listing then runs on the user's folder
  m_dir = templ;
  // The file's sections but the driver's choice of device ("Model", "Connection" of "k773x").
  std::ifstream in;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(from, ec))
    if (strcasecmp(e.path().filename().c_str(), "setscan.ini") == 0) in.open(e.path());
  std::ofstream out(m_dir + "/setscan.ini");
  bool driverSection = false;
  for (std::string line; std::getline(in, line);) {
    std::string key = line.substr(0, line.find('='));
    // For a blank line both searches give npos: the first erase empties the key, and npos + 1
    // wraps to 0 in the second, so neither goes out of range.
    key.erase(0, key.find_first_not_of(" \t"));
    key.erase(key.find_last_not_of(" \t\r") + 1);
    if (!key.empty() && key.front() == '[') driverSection = strcasecmp(key.c_str(), "[k773x]") == 0;
    if (driverSection && (strcasecmp(key.c_str(), "Model") == 0 || strcasecmp(key.c_str(), "Connection") == 0)) continue;
    out << line << '\n';
  }
  out.close();
  if (const char* p = std::getenv("QOX_SETTINGS_DIR")) {
    m_bHadPrevious = true;
    m_previous = p;
  }
  setenv("QOX_SETTINGS_DIR", m_dir.c_str(), 1);
}

ScratchSettingsC::~ScratchSettingsC() {
  if (m_dir.empty()) return;
  if (m_bHadPrevious)
    setenv("QOX_SETTINGS_DIR", m_previous.c_str(), 1);
  else
    unsetenv("QOX_SETTINGS_DIR");
  std::error_code ec;
  std::filesystem::remove_all(m_dir, ec);
}

std::vector<std::string> Transports() { return {"emulator", "sg"}; }

bool SameDevice(const std::string& listed, const std::string& given) {
  if (strcasecmp(listed.c_str(), given.c_str()) == 0) return true;
  const std::string lun0 = ":0";
  size_t colon = listed.find(':');  // after the transport
  // A second colon means the listed name has a LUN already. The size test must come before
  // compare, which throws when its start lies past the end of given.
  return listed.find(':', colon + 1) == std::string::npos && given.size() == listed.size() + lun0.size() &&
         given.compare(listed.size(), lun0.size(), lun0) == 0 &&
         strncasecmp(listed.c_str(), given.c_str(), listed.size()) == 0;
}

std::string DeviceHost(const DeviceC& device, const AspiSgLibraryC& sg) {
  std::string connection;
  if (TransportOf(device.name, &connection) != "sg") return "";
  // "SCSI t", "SCSI t:l", "SCSI a-t" or "SCSI a-t:l": the adapter is 0 unless named.
  unsigned adapter = 0, target = 0;
  char dash = 0;
  // "SCSI 8-3" fills all three, adapter 8; "SCSI 3:1" does too, but with a colon in dash, and
  // "SCSI 3" fills one. In the last two the first number is the target, so the adapter goes back
  // to 0.
  int n = std::sscanf(connection.c_str(), "SCSI %u%c%u", &adapter, &dash, &target);
  if (n < 1) return "";
  if (n < 3 || dash != '-') adapter = 0;
  return adapter < kAspiMaxAdapters ? sg.AdapterHost(static_cast<uint8_t>(adapter)) : "";
}

// Returns the spelling of Transports(), so "SG:SCSI 3" gives "sg" and the connection "SCSI 3". The
// connection is filled in even when the transport is unknown.
std::string TransportOf(const std::string& device, std::string* pConnection) {
  size_t colon = device.find(':');
  std::string transport = device.substr(0, colon);
  if (pConnection) *pConnection = colon == std::string::npos ? "" : device.substr(colon + 1);
  for (const std::string& t : Transports())
    if (strcasecmp(t.c_str(), transport.c_str()) == 0) return t;
  return "";
}

}  // namespace zscan
