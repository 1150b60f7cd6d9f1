#include "imageproc/ipmgr.h"

#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "imageproc/ipcreate.h"
#include "platform/locsvc.h"

namespace {

constexpr char kInternalModule[] = "qoxip.kmn";
constexpr char kStandardModule[] = "qoxip2.kmn";
constexpr char kPageLibrary[] = "qoxmdln.so";
constexpr int32_t kInternalStart = 0x300;
constexpr int32_t kStandardStart = 0x700F00;

}  // namespace

CIPManager::CIPManager(SDKDriverBaseC* pDriver, CIPLoaderC* pLoader)
    : m_pLoader(pLoader ? pLoader : &DefaultIPLoader()), m_pDriver(pDriver) {
  Load(0);
}

// Deleting the manager unloads nothing: every load was matched by its user.
CIPManager::~CIPManager() = default;

// A file of the module's folder; empty when the folder is not known (nothing is then searched).
std::string CIPManager::ModulePath(const char* lpszName) {
  std::string folder = m_pLoader->Folder();
  return folder.empty() ? std::string() : folder + "/" + lpszName;
}

void CIPManager::Load(int iOp) {
  switch (iOp) {
    case 0:
      m_bLoadedIP = false;
      m_iLoadCount = 0;
      m_hIPModule = nullptr;
      m_hPageModule = nullptr;
      m_bLoadedPage = false;
      m_lpfnQoxMain2 = nullptr;
      m_lpfnPageNew = nullptr;
      m_lpfnPageGet = nullptr;
      m_lpfnPageFree = nullptr;
      return;
    case 1: {
      std::string path = ModulePath(m_bInternal ? kInternalModule : kStandardModule);
      m_hIPModule = path.empty() ? nullptr : m_pLoader->FindLoaded(path);
      if (m_hIPModule == nullptr && !path.empty()) {
        m_hIPModule = m_pLoader->Load(path);
        m_bLoadedIP = m_hIPModule != nullptr;
      }
      if (m_hIPModule != nullptr) {
        m_lpfnQoxMain2 = reinterpret_cast<QoxMain2Proc>(m_pLoader->Symbol(m_hIPModule, "QoxMain2"));
        if (m_lpfnQoxMain2) m_lpfnQoxMain2(m_bInternal ? kInternalStart : kStandardStart);
      }
      if (m_bInternal) LoadInternalHelp();
      if (!m_bInternal && m_iLoadCount == 0) {
        std::string page = ModulePath(kPageLibrary);
        m_hPageModule = page.empty() ? nullptr : m_pLoader->FindLoaded(page);
        if (m_hPageModule == nullptr && !page.empty()) {
          m_hPageModule = m_pLoader->Load(page);
          m_bLoadedPage = m_hPageModule != nullptr;
        }
        if (m_hPageModule != nullptr) {
          m_lpfnPageNew = reinterpret_cast<PageNewProc>(m_pLoader->Symbol(m_hPageModule, "QoxmPageNew"));
          m_lpfnPageGet = reinterpret_cast<PageGetProc>(m_pLoader->Symbol(m_hPageModule, "QoxmPageGet"));
          m_lpfnPageFree = reinterpret_cast<PageFreeProc>(m_pLoader->Symbol(m_hPageModule, "QoxmPageFree"));
        }
      }
      ++m_iLoadCount;
      return;
    }
    case 2:
      if (m_lpfnQoxMain2) m_lpfnQoxMain2(0);
      if (m_bLoadedIP) m_pLoader->Free(m_hIPModule);
      m_lpfnQoxMain2 = nullptr;
      m_hIPModule = nullptr;
      m_bLoadedIP = false;
      if (!m_bInternal) {
        if (m_iLoadCount == 1) {
          if (m_bLoadedPage) m_pLoader->Free(m_hPageModule);
          m_hPageModule = nullptr;
          m_bLoadedPage = false;
          m_lpfnPageNew = nullptr;
          m_lpfnPageGet = nullptr;
          m_lpfnPageFree = nullptr;
        }
        if (m_iLoadCount > 0) --m_iLoadCount;
      }
      return;
    default:
      return;
  }
}

// The help file of the internal dialog: the model's own, else the common one, when present.
void CIPManager::LoadInternalHelp() {
  SDKLocScopeC scope(m_pDriver);
  plat::ComPtr<qoxip::IIPInternalDialog> dialog;
  if (plat::Failed(IPCreate(qoxip::CLSID_InternalDialog, dialog))) return;
  std::string section;
  try {
    section = GetIniSection();
  } catch (const SDKErrorC&) {
  }
  for (std::string name : {section.empty() ? std::string() : section + "_qoxipdlg.hlp", std::string("qoxipdlg.hlp")}) {
    if (name.empty()) continue;
    std::string localised = plat::LocText(name.c_str());
    if (!FileExistsInModuleDir(localised)) continue;
    dialog->SetHelpFile(localised);  // a failure leaves the dialog without help
    return;
  }
}

bool CIPManager::FileExistsInModuleDir(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
  std::string path = ModulePath(name.c_str());
  return !path.empty() && m_pLoader->FileExists(path);
}

void CIPManager::Store(std::optional<std::string>& field, const char* lpszText) {
  field.reset();
  if (lpszText != nullptr && lpszText[0] != '\0') field = std::string(lpszText);
}

void CIPManager::SetFilterParameters(const char* lpszText) { Store(m_filterParameters, lpszText); }
void CIPManager::SetBarcodeParameters(const char* lpszText) { Store(m_barcodeParameters, lpszText); }

void CIPManager::SetPatchcodeParameters(bool bDefault, const char* lpszText) {
  m_patchcodeParameters.reset();
  if (lpszText != nullptr && lpszText[0] != '\0') {
    m_patchcodeParameters = std::string(lpszText);
    return;
  }
  if (!bDefault) return;
  // The default text of a fresh reader; a reader that gives none leaves the field null.
  std::string text;
  if (m_bInternal) {
    auto reader = IPCreateOrRaise<qoxip::IIPInternalPatchcodeReader>(qoxip::CLSID_InternalPatchcodeReader);
    if (plat::Failed(reader->Parameters(&text))) return;
  } else {
    auto reader = IPCreateOrRaise<qoxip::IIPElement>(qoxip::CLSID_PatchcodeReader);
    if (plat::Failed(reader->Parameters(&text))) return;
  }
  Store(m_patchcodeParameters, text.c_str());
}

void CIPManager::SetDeskewSettings(int32_t lDeskew, int32_t lFillColor, int32_t lDirection, int32_t lBlackBorder) {
  m_iDeskew = lDeskew;
  m_iDeskewFillColor = lFillColor;
  m_iDeskewDirection = lDirection;
  m_iBlackBorderRemoval = lBlackBorder;
}

void CIPManager::GetDeskewSettings(int32_t* plDeskew, int32_t* plFillColor, int32_t* plDirection,
                                   int32_t* plBlackBorder) const {
  if (plDeskew) *plDeskew = m_iDeskew;
  if (plFillColor) *plFillColor = m_iDeskewFillColor;
  if (plDirection) *plDirection = m_iDeskewDirection;
  if (plBlackBorder) *plBlackBorder = m_iBlackBorderRemoval;
}

int32_t CIPManager::PageNew() { return m_lpfnPageNew ? m_lpfnPageNew(&m_hPage) : -1; }

int32_t CIPManager::PageGet(int32_t lItem) {
  if (m_lpfnPageGet == nullptr) return -1;
  int32_t lValue = 0;
  return m_lpfnPageGet(m_hPage, lItem, &lValue) < 0 ? -1 : lValue;
}

void CIPManager::PageFree() {
  if (m_lpfnPageFree) m_lpfnPageFree(m_hPage);
}
