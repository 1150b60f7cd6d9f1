// Opening, starting and ending a driver, the driver-permissions message and the image tags of
// every page. Starting finds the configured scanner (or the only one there is), identifies it,
// sets up the capability set and prepares every tag.
#include <strings.h>

#include <cstring>
#include <string>

#include "core/qoxmsg.h"
#include "core/sdkdefv.h"
#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "core/sdkseam.h"
#include "core/sdktagio.h"
#include "platform/locsvc.h"
#include "platform/profile.h"
#include "platform/ui/window.h"
#include "tags/sdktagcfg.h"
#include "tags/sdktags.h"

namespace {

constexpr const char* kSettingsFile = "setscan.ini";
constexpr size_t kModelSize = 128;      // "Model": 127 characters at most
constexpr size_t kConnectionSize = 64;  // "Connection": 63 characters at most
constexpr int kMaxAutoSelections = 10;
constexpr uint16_t kTagGray4From8 = 30779;
constexpr uint16_t kTag41055 = 41055;

// The tags that work before the driver is started (matched by exact name).
constexpr const char* kConfigurationTags[] = {"ScannerID", "Configurations", "Rescan",          "Config_1", "Config_2",
                                              "Config_3",  "Config_4",       "DefaultPageSize", "WiaHandle"};

bool IsConfigurationTag(const char* lpszName) {
  if (lpszName == nullptr) return false;
  for (const char* n : kConfigurationTags)
    if (std::strcmp(n, lpszName) == 0) return true;
  return false;
}

// The tags the kit caches at start, in the order it looks them up.
struct KitTagC {
  SDKTagBaseC* SDKDriverBaseC::*pMember;
  uint16_t wTagID;         // 0: looked up by name
  const char* lpszName;
  bool bStrict;            // a missing tag fails the start
};

using D = SDKDriverBaseC;
// clang-format off
constexpr KitTagC kKitTags[] = {
    {&D::m_pWindow, 0, "Window", true}, {&D::m_pSubWindow, 0, "SubWindow", true},
    {&D::m_pWindowCountFront, 0, "WindowCountFront", false}, {&D::m_pWindowCountBack, 0, "WindowCountBack", false},
    {&D::m_pScanType, 1300, nullptr, false}, {&D::m_pScanOrientation, 275, nullptr, false},
    {&D::m_pDataOrientation, 276, nullptr, false}, {&D::m_pFilterEnabled, 5409, nullptr, false},
    {&D::m_pFilterParameters, 5408, nullptr, false},
    {&D::m_pAnyFilterEnabled, 0, "AnyFilterEnabled", false},
    {&D::m_pAnyFilterConfigureDlg, 0, "AnyFilterConfigureDlg", false},
    {&D::m_pBarcodeEnabled, 0, "BarcodeEnabled", false}, {&D::m_pBarcodeParameters, 0, "BarcodeParameters", false},
    {&D::m_pBarType, 1692, nullptr, false},
    {&D::m_pPatchcodeEnabled, 0, "PatchcodeEnabled", false},
    {&D::m_pPatchcodeParameters, 0, "PatchcodeParameters", false},
    {&D::m_pPreviewSpeed, 0, "PreviewSpeed", false},
    {&D::m_pSamplesPerPixel, 277, nullptr, true}, {&D::m_pBitsPerSample, 258, nullptr, true},
    {&D::m_pMode, 0, "Mode", true}, {&D::m_pCompression, 259, nullptr, true},
    {&D::m_pGroup3Options, 292, nullptr, false}, {&D::m_pPhotoMetric, 262, nullptr, true},
    {&D::m_pColorReductMethod, 4159, nullptr, false}, {&D::m_pScanBitsPerPixel, 5412, nullptr, false},
    {&D::m_pModeLimit, 5371, nullptr, false}, {&D::m_pUseOldAffects, 5374, nullptr, false},
    {&D::m_pNopageTimeout, 5361, nullptr, false}, {&D::m_pJobSepDetected, 1448, nullptr, false},
    {&D::m_pDetectJobSep, 1447, nullptr, false},
    {&D::m_pXResolution, 282, nullptr, true}, {&D::m_pYResolution, 283, nullptr, true},
    {&D::m_pUnits, 0, "Units", true}, {&D::m_pPageSize, 1294, nullptr, true},
    {&D::m_pXPosition, 286, nullptr, true}, {&D::m_pYPosition, 287, nullptr, true},
    {&D::m_pImageWidth, 256, nullptr, true}, {&D::m_pImageLength, 257, nullptr, true},
    {&D::m_pXPositionInch, 0, "XPositionInch", true}, {&D::m_pYPositionInch, 0, "YPositionInch", true},
    {&D::m_pImageWidthInch, 0, "ImageWidthInch", true}, {&D::m_pImageLengthInch, 0, "ImageLengthInch", true},
    {&D::m_pBrightness, 1282, nullptr, true},
    {&D::m_pBrightnessAuto, 0, "BrightnessAuto", true}, {&D::m_pBrightnessManual, 0, "BrightnessManual", true},
    {&D::m_pContrast, 1281, nullptr, true},
    {&D::m_pContrastAuto, 0, "ContrastAuto", true}, {&D::m_pContrastManual, 0, "ContrastManual", true},
    {&D::m_pTag5632, 5632, nullptr, false}, {&D::m_pCounterSwitch, 5777, nullptr, false},
    {&D::m_pEndorserIncStart, 1412, nullptr, false}, {&D::m_pCounter1770, 1770, nullptr, false},
    {&D::m_pCounter1771, 1771, nullptr, false}, {&D::m_pCounter1772, 1772, nullptr, false},
    {&D::m_pBlackBorderRemoval, 0, "BlackBorderRemoval", false}, {&D::m_pDeskew, 0, "Deskew", false},
    {&D::m_pDeskewFillColor, 0, "DeskewFillColor", false}, {&D::m_pDeskewDirection, 0, "DeskewDirection", false},
};
// clang-format on

// Tags that keep their values when the start sets every tag to its default.
bool KeepsValueAtStart(SDKTagBaseC* pTag) {
  uint16_t id = pTag->GetTagID();
  if ((id >= 1536 && id <= 1540) || id == QOX_TAG_SCANNER_ID || id == 32767) return true;
  const char* name = pTag->GetName();
  return name != nullptr && std::strcmp(name, "Rescan") == 0;
}

std::string Setting(const std::string& section, const char* lpszKey, size_t size) {
  std::string value(size, '\0');
  size_t n = plat::ProfileGetString(kSettingsFile, section, lpszKey, "", value.data(), size);
  value.resize(n);
  return value;
}

// The model code of a model name (case ignored); false, the code past the last model, when the
// module knows no such model.
bool FindModelCode(const std::string& model, int32_t& lCode) {
  std::string name;
  for (lCode = SDK_FIRST_MODEL; SDKModelName(static_cast<uint32_t>(lCode), name); ++lCode)
    if (strcasecmp(name.c_str(), model.c_str()) == 0) return true;
  return false;
}

// The model whose name is the longest prefix of a device entry (case ignored; the first of equal
// length); false when no model name is one.
bool ModelOfEntry(const char* lpszEntry, int32_t& lCode, std::string& model) {
  size_t best = 0;
  std::string name;
  for (uint32_t id = SDK_FIRST_MODEL; SDKModelName(id, name); ++id)
    if (name.size() > best && strncasecmp(lpszEntry, name.c_str(), name.size()) == 0) {
      best = name.size();
      lCode = static_cast<int32_t>(id);
      model = name;
    }
  return best > 0;
}

// The parent of the configure dialog a start shows: the active window, else the host's main
// window found by its class, else by its caption.
plat::WindowHandle ConfigureParent() {
  plat::WindowHandle parent = plat::GetActiveWindow();
  SDKDebugPrintGeneral("FindWindow returned %04x", plat::HandleValue(parent));
  if (parent == nullptr) {
    parent = plat::FindWindowA("QuillMain", nullptr);
    SDKDebugPrintGeneral("FindWindow returned %04x", plat::HandleValue(parent));
  }
  if (parent == nullptr) {
    parent = plat::FindWindowA(nullptr, "Document Exchange");
    SDKDebugPrintGeneral("FindWindow returned %04x", plat::HandleValue(parent));
  }
  return parent;
}

}  // namespace

void SDKDriverBaseC::NewDriver() {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "NewDriver\n");
  SDKLocScopeC scope(this);
  LocLoadTable((GetIniSection() + ".loc").c_str());
  for (SDKTagEntryC& e : TagTable()) {
    if (!IsConfigurationTag(e.pTag->GetName())) continue;
    e.pTag->Initialize();
    e.wTagID = e.pTag->GetTagID();
    e.pTag->SetDefault();
  }
  m_pWiaHandle = FindTagByNameNE("WiaHandle");
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "Done w/NewDriver\n");
  m_bStarted = false;
  m_bDeveloperView = false;
}

void SDKDriverBaseC::StartDriver() {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "StartDriver\n");
  ResetNopageTime();
  const std::string section = GetIniSection();
  bool dialogShown = false;
  int autoSelections = 0;
  std::string model;

  // Configures the driver when what the settings name cannot be opened: the only scanner found
  // is taken, else the configure dialog would be shown.
  auto configure = [&] {
    {
      SDKLocScopeC scope(this);
      auto* config = dynamic_cast<SDKTagConfig_1C*>(FindTagNE(1537));
      if (config != nullptr) {
        bool freeText = config->m_bFreeText;
        config->m_bFreeText = false;
        SDKChoicePtrC devices;
        try {
          devices = config->GetChoice();
        } catch (...) {
          config->m_bFreeText = freeText;
          throw;
        }
        if (devices && devices->GetCount() == 1 && plat::LocText("No Devices Found") != devices->GetAscii(0)) {
          std::string entry = devices->GetAscii(0);
          config->SetAscii(entry.c_str());
          int32_t code = 0;
          std::string name;
          if (!ModelOfEntry(entry.c_str(), code, name)) {
            config->m_bFreeText = freeText;
            SDKDebugPrintGeneral("Driver needs to be configured: no model is named by \"%s\"", entry.c_str());
            SDKRaise(QOX_ERR_NOTCONFIGURED);
          }
          if (++autoSelections > kMaxAutoSelections) SDKRaise(QOX_ERR_NOTCONFIGURED);
          TagSetAscii(QOX_TAG_SCANNER_ID, name.c_str());
          m_iModelCode = code;
          config->m_bFreeText = freeText;
          return;
        }
        config->m_bListBuilt = false;
        config->m_bFreeText = false;
      }
    }
    if (dialogShown) SDKRaise(QOX_ERR_NOTCONFIGURED);
    SDKDebugPrintGeneral("Driver needs to be configured - preparing to display configure dialog.");
    ConfigureDialog(ConfigureParent());
    dialogShown = true;
  };

  for (;;) {
    SDKTagBaseC* scannerId = FindTagNE(QOX_TAG_SCANNER_ID);
    model = scannerId ? SDKTagText(scannerId) : "";
    if (model.empty()) model = Setting(section, "Model", kModelSize);
    std::string connection = Setting(section, "Connection", kConnectionSize);
    if (model.empty() || connection.empty()) {
      configure();
      continue;
    }
    if (!FindModelCode(model, m_iModelCode)) {
      configure();
      continue;
    }
    if (!m_bDeviceInit) {
      Init(0);
      SetTimeout(SDKDefTableC(ModelTable(), SDK_FIRST_MODEL).GetLong(12003, 1000));
      m_bDeviceInit = true;
    }
    try {
      Open(connection.c_str());
    } catch (const SDKErrorC& e) {
      SDKDebugPrintGeneral("StartDriver: %s does not open (%d)", connection.c_str(), static_cast<int>(e.Error()));
      configure();
      continue;
    }
    SDKDefTableC props(ModelTable(), m_iModelCode);
    const char* hex = props.GetString(12001, "");
    if (Match(hex, props.GetString(12002, ""), props.GetLong(12000, 36)) && (GetDevFlag() || IsModelSupported(hex)))
      break;
    Close();
    configure();
  }

  TagSetAscii(QOX_TAG_SCANNER_ID, model.c_str());
  SetUpModel();
}

void SDKDriverBaseC::ReopenDevice() {
  Close();
  const std::string connection = Setting(GetIniSection(), "Connection", kConnectionSize);
  try {
    Open(connection.c_str());
  } catch (const SDKErrorC& e) {
    if (e.Error() != QOX_ERR_PARAM) throw;  // no such device: left unconnected
  }
}

void SDKDriverBaseC::SetUpModel() {
  CreateIPManager();
  SetTimeout(SDKDefTableC(ModelTable(), SDK_FIRST_MODEL).GetLong(12004, 25000));
  if (std::optional<int32_t> forced = SDKForcedModelCode()) m_iModelCode = *forced;  // a test's model code
  SetCapabilities();
  ConfigureIPManager();
  for (SDKTagEntryC& e : TagTable()) {
    uint16_t id = e.pTag->GetTagID();
    SDKDebugPrintGeneral("tagid = 0x%x, name = \"%s\"\n", static_cast<unsigned>(id), e.pTag->GetName());
    if (!IsConfigurationTag(e.pTag->GetName())) e.wTagID = id;
  }
  CacheKitTags();
  InitializeTags();
  if (auto* page = dynamic_cast<SDKTagDefaultPageSizeC*>(FindTagByNameNE("DefaultPageSize"))) page->TakeSavedPage();
  m_bWindowSelectable = m_pWindow->RequireChoice()->GetCount() > 1;
  if (m_bAllSoftwareFeatures) LoadThresholder();
  m_bStarted = true;
}

void SDKDriverBaseC::CacheKitTags() {
  for (const KitTagC& k : kKitTags) {
    SDKTagBaseC* tag;
    if (k.wTagID != 0)
      tag = k.bStrict ? FindTag(k.wTagID) : FindTagNE(k.wTagID);
    else
      tag = k.bStrict ? FindTagByName(k.lpszName) : FindTagByNameNE(k.lpszName);
    this->*k.pMember = tag;
  }
}

void SDKDriverBaseC::InitializeTags() {
  SDKChoiceScopeC choices(this);
  {
    SDKBulkScopeC bulk(this);
    for (const SDKTagEntryC& e : TagTable())
      if (!IsConfigurationTag(e.pTag->GetName())) e.pTag->Initialize();
  }
  for (const SDKTagEntryC& e : TagTable())
    if (!KeepsValueAtStart(e.pTag)) e.pTag->SetDefault();
}

void SDKDriverBaseC::EndDriver() {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "EndDriver\n");
  if (SDKPaintProc paint = m_pfnPaint) {
    m_pfnPaint = nullptr;
    paint(QOX_PAINT_DETACH, 0, m_lPaintUser);
  }
  if (m_bDeviceInit) {
    ScanAheadClearInternal();
    Uninit();
    m_bDeviceInit = false;
  }
  UnloadThresholder();
  DeleteIPManager();
}

void SDKDriverBaseC::DriverPerms(const char* lpszModel, uint32_t dwPermissions) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "DriverPerms(model=%s  dwDrvPerm=0x%x)", lpszModel ? lpszModel : "null",
                dwPermissions);
  if (lpszModel == nullptr || lpszModel[0] == '\0') return;
  if (SDKTagBaseC* id = FindTagNE(QOX_TAG_SCANNER_ID)) SDKTagSetText(id, lpszModel);
}

void SDKDriverBaseC::DumpTags() {
  SDKDebugPrintGeneral("----------------------------------\n");
  SDKDebugPrintGeneral("Begin list of tags.\n");
  for (const SDKTagEntryC& e : TagTable()) {
    if (e.wTagID == 0 || e.wTagID == 1537) continue;
    const char* value = "";
    try {
      value = e.pTag->GetValueText(0, 0);
    } catch (const SDKErrorC&) {
    }
    SDKDebugPrintGeneral("Tag %-30s (0x%04X, %5ld) - Value = %s\n", e.pTag->GetName(), static_cast<unsigned>(e.wTagID),
                         static_cast<long>(e.wTagID), value ? value : "");
  }
  SDKDebugPrintGeneral("End list of tags.\n");
  SDKDebugPrintGeneral("----------------------------------\n");
}

void SDKDriverBaseC::ScanForwardTags(uint32_t) {
  auto put = [this](uint16_t wTag, int32_t lValue) { PutScanMessage(std::make_unique<SDKMsgTagLongC>(wTag, lValue)); };
  auto putRat = [this](uint16_t wTag, SDKTagBaseC* pTag) {
    if (pTag == nullptr) SDKRaise(QOX_ERR_NOTAG);
    SDKRatC r = pTag->GetRational(0);
    PutScanMessage(std::make_unique<SDKMsgTagRatC>(wTag, r.num, r.den));
  };
  auto value = [this](SDKTagBaseC* pTag) { return CachedLong(pTag); };

  // The page has the driver's thresholder state: the chain holds it, the value only marks it.
  put(SDK_TAG_THR_STATE, 1);
  int32_t samples = value(m_pSamplesPerPixel), bits = value(m_pBitsPerSample);
  put(277, samples);
  put(258, bits);
  put(259, value(m_pCompression));
  if (m_pGroup3Options != nullptr) put(292, value(m_pGroup3Options));
  int32_t photometric = value(m_pPhotoMetric);
  put(262, photometric);
  if (samples == 3)
    if (SDKTagBaseC* planar = FindTagNE(284)) put(284, value(planar));
  put(266, value(FindTag(266)));
  put(kTag41055, m_lTag41055);

  if (m_bDataRotation && m_lOrientationMode == 1) {
    int r = GetDataRotation();
    if (bDuplex && !bFront) r = r == 2 ? 4 : r == 4 ? 2 : r;  // the back side turns the other way
    if (r != 1) put(274, r);
  }
  bool turned = m_bDataRotation && m_lOrientationMode == 0 && m_lDeviceTurnMode != 1 && GetDataRotation() % 2 == 0;
  put(256, value(turned ? m_pImageLength : m_pImageWidth));
  put(257, value(turned ? m_pImageWidth : m_pImageLength));
  putRat(282, turned ? m_pYResolution : m_pXResolution);
  putRat(283, turned ? m_pXResolution : m_pYResolution);

  int32_t reduction = 0;
  if (samples == 1 && (bits == 8 || bits == 4) && photometric == 3)
    reduction = m_pColorReductMethod ? value(m_pColorReductMethod) : 3;
  put(4159, reduction);
  put(kTagGray4From8, samples == 1 && bits == 4 && photometric != 3 && m_bGray4From8 ? 1 : 0);
}
