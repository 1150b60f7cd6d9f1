// Opening, starting and ending a driver, and the driver-permissions message. Starting (finding
// and identifying the scanner, preparing the tags) and the page's image tags are not built yet
// and answer the software error.
#include <cstring>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "core/sdktagio.h"
#include "platform/locsvc.h"
#include "tags/sdktags.h"

namespace {

// The tags that work before the driver is started (matched by exact name).
constexpr const char* kConfigurationTags[] = {"ScannerID", "Configurations", "Rescan",          "Config_1", "Config_2",
                                              "Config_3",  "Config_4",       "DefaultPageSize", "WiaHandle"};

bool IsConfigurationTag(const char* lpszName) {
  if (lpszName == nullptr) return false;
  for (const char* n : kConfigurationTags)
    if (std::strcmp(n, lpszName) == 0) return true;
  return false;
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
  SDKRaise(QOX_ERR_SOFTWARE);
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
}

void SDKDriverBaseC::DriverPerms(const char* lpszModel, uint32_t dwPermissions) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "DriverPerms(model=%s  dwDrvPerm=0x%x)", lpszModel ? lpszModel : "null",
                dwPermissions);
  if (lpszModel == nullptr || lpszModel[0] == '\0') return;
  if (SDKTagBaseC* id = FindTagNE(QOX_TAG_SCANNER_ID)) SDKTagSetText(id, lpszModel);
}

void SDKDriverBaseC::ScanForwardTags(uint32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
