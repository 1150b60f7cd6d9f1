// The device-selection tags: Config_1 (the chosen device and the list of scanners found),
// Rescan. The model name of the chosen device is ScannerID.
#include <strings.h>

#include <cstring>
#include <string>

#include "core/qoxmsg.h"
#include "core/sdkdefv.h"
#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "core/sdktagio.h"
#include "platform/locsvc.h"
#include "platform/profile.h"
#include "tags/sdktagcfg.h"

namespace {

constexpr const char* kSettingsFile = "setscan.ini";
constexpr const char* kNoDevices = "No Devices Found";
constexpr const char* kJoin = " on ";
constexpr int kModelNameSize = 128;
constexpr int kConnectionSize = 80;
constexpr int32_t kDefaultWalkTimeout = 1000;

// Puts the driver's model code back however the walk of one device ends.
class ModelCodeScopeC {
 public:
  explicit ModelCodeScopeC(SDKDriverBaseC& d) : m_driver(d), m_lCode(d.m_iModelCode) {}
  ~ModelCodeScopeC() { m_driver.m_iModelCode = m_lCode; }
  ModelCodeScopeC(const ModelCodeScopeC&) = delete;
  ModelCodeScopeC& operator=(const ModelCodeScopeC&) = delete;

 private:
  SDKDriverBaseC& m_driver;
  int32_t m_lCode;
};

std::string LocalisedNoDevices(SDKDriverBaseC* d) {
  SDKLocScopeC scope(d);
  return plat::LocText(kNoDevices);
}

}  // namespace

void SDKTagConfig_1C::Initialize() {
  SDKTagAsciiC::Initialize();
  m_bListBuilt = false;
  m_bFreeText = true;
}

void SDKTagConfig_1C::WalkDevices(const char* lpszFilter) {
  SDKDriverBaseC* d = GetDriver();
  d->IterateBegin();
  std::string device, description;
  while (d->IterateNext(device, description)) {
    ModelCodeScopeC keep(*d);
    std::string model;
    for (uint32_t id = SDK_FIRST_MODEL; SDKModelName(id, model); ++id) {
      if (lpszFilter[0] != '\0' && strcasecmp(lpszFilter, model.c_str()) != 0) continue;
      SDKDefTableC props(d->ModelTable(), static_cast<int32_t>(id));
      int32_t count = props.GetLong(12000, 36);
      std::string hex = props.GetString(12001, "");
      std::string mask = props.GetString(12002, "");
      d->m_iModelCode = static_cast<int32_t>(id);
      if (!d->Match(hex.c_str(), mask.c_str(), count)) continue;
      bool named = strcasecmp(device.c_str(), "SCSI") != 0;
      if (named) {
        try {
          d->Open(device.c_str());
        } catch (const SDKErrorC& e) {
          if (e.Error() == QOX_ERR_PARAM) continue;  // a device that cannot be opened is passed over
          throw;
        }
      }
      bool supported = d->IsModelSupported(hex.c_str());
      if (named) d->Close();
      if (!supported) continue;
      if (m_iDevices == kMaxDevices) {
        SDKDebugPrintGeneral("Config_1: more than %d devices, %s on %s dropped", kMaxDevices, model.c_str(),
                             device.c_str());
        continue;
      }
      std::string entry = model + kJoin + device;
      m_devices[m_iDevices++] = SDKAsciiChoiceItemC(entry.c_str(), static_cast<int32_t>(id), 0);
    }
  }
}

SDKChoicePtrC SDKTagConfig_1C::GetChoice() {
  if (m_bFreeText) return SDKMakeChoice<SDKChoiceAnyAsciiC>(this, "", 1);
  if (!m_bListBuilt) {
    SDKDriverBaseC* d = GetDriver();
    // The walk moves the device from one address to the next: never under a running scan. Until
    // it can run the tag takes any text.
    if (!d->NoScanRuns()) return SDKMakeChoice<SDKChoiceAnyAsciiC>(this, "", 1);
    m_iDevices = 0;
    if (!d->m_bDeviceInit) {
      d->Init(0);
      SDKDefTableC first(d->ModelTable(), static_cast<int32_t>(SDK_FIRST_MODEL));
      d->SetTimeout(first.GetLong(12003, kDefaultWalkTimeout));
      d->m_bDeviceInit = true;
    }
    // The walk leaves the device on the last address it tried: a started driver goes back to its
    // scanner, however the walk ends.
    auto back = [d] {
      if (d->m_bStarted) d->ReopenDevice();
    };
    try {
      std::string filter;
      if (SDKTagBaseC* id = d->FindTagNE(QOX_TAG_SCANNER_ID)) filter = SDKTagText(id);
      WalkDevices(filter.c_str());
      if (m_iDevices == 0 && !filter.empty()) WalkDevices("");  // any known model will do
    } catch (...) {
      try {
        back();
      } catch (...) {
      }
      throw;
    }
    back();
    if (m_iDevices == 0) m_devices[m_iDevices++] = SDKAsciiChoiceItemC(LocalisedNoDevices(d).c_str(), 0, 0);
    m_bListBuilt = true;
  }
  return SDKMakeChoice<SDKChoiceListAsciiC>(m_iDevices, m_devices, m_devices[0]);
}

const char* SDKTagConfig_1C::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagAsciiC::GetChoiceText(iEntry, lMask);
  char* text = GetTempString();
  SDKChoicePtrC c = RequireChoice();
  SafeStrCopy(text, c->GetAscii(iEntry), SDK_TEMP_STRING_SIZE);
  return text;
}

void SDKTagConfig_1C::SetAscii(const char* lpszValue) {
  std::string text = lpszValue ? lpszValue : "";
  SDKDriverBaseC* d = GetDriver();
  std::string section = GetIniSection();
  bool noDevices = text == LocalisedNoDevices(d);
  // The connection follows the last " on " that has at least one character after it.
  size_t at = std::string::npos;
  if (text.size() >= 5) at = text.rfind(kJoin, text.size() - 5);
  std::string model, connection;
  if (!noDevices && at != std::string::npos) {
    model = text.substr(0, at);
    connection = text.substr(at + std::strlen(kJoin));
    uint8_t a, t, l;
    // The start opens what is written here: only a device name of the walk's form is taken.
    if (strcasecmp(connection.c_str(), "None") != 0 && !SDKDevC::ParseScsiName(connection.c_str(), a, t, l)) {
      SDKDebugPrintGeneral("Config_1: \"%s\" names no device", connection.c_str());
      SDKRaise(QOX_ERR_PARAM);
    }
  }
  SDKTagAsciiC::SetAscii(text.c_str());
  if (noDevices) {
    plat::ProfileWriteString(kSettingsFile, section, "Connection", "");
  } else if (at != std::string::npos) {
    plat::ProfileWriteString(kSettingsFile, section, "Model", model);
    plat::ProfileWriteString(kSettingsFile, section, "Connection", connection);
  }
}

void SDKTagConfig_1C::SetDefault() {
  SDKBulkScopeC bulk(GetDriver());
  std::string section = GetIniSection();
  char model[kModelNameSize], connection[kConnectionSize];
  plat::ProfileGetString(kSettingsFile, section, "Model", "", model, sizeof model);
  plat::ProfileGetString(kSettingsFile, section, "Connection", "", connection, sizeof connection);
  std::string text = std::string(model) + kJoin + connection;
  try {
    SetAscii(text.c_str());
  } catch (const SDKErrorC&) {
    // A connection in the file that names no device leaves the tag as it was.
    SDKDebugPrintGeneral("Config_1: settings name no device");
  }
}

// Rescan -----------------------------------------------------------------------------------------

SDKChoicePtrC SDKTagRescanC::GetChoice() {
  return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(1), SDKRatC(1), SDKRatC(0), 1);
}

int32_t SDKTagRescanC::GetLong(int) { return 0; }

void SDKTagRescanC::SetLong(int, int32_t lValue) {
  if (lValue != 1) return;
  SDKDriverBaseC* d = GetDriver();
  d->RescanBus();
  if (auto* config = dynamic_cast<SDKTagConfig_1C*>(d->FindTagByNameNE("Config_1"))) {
    config->m_bListBuilt = false;
    config->m_bFreeText = false;
  }
}
