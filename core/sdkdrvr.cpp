#include "core/sdkdrvr.h"

#include <dlfcn.h>

#include <cctype>
#include <cstring>

#include "core/qoxmsg.h"
#include "core/sdkhelp.h"
#include "core/sdkprint.h"
#include "core/sdkseam.h"
#include "core/sdktagio.h"
#include "platform/thread.h"
#include "tags/sdktags.h"

SDKDriverBaseC::SDKDriverBaseC() {
  SDKDebugPrintGeneral("SDKDriverBaseC init\n");
  SetDriver(this);
  std::string section;
  try {
    section = GetIniSection();
  } catch (const SDKErrorC&) {
  }
  size_t i = 0;
  for (; i < section.size() && i < sizeof m_szDriverName - 1; ++i)
    m_szDriverName[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(section[i])));
  m_szDriverName[i] = '\0';
  // A producer's pauses on the limits of these queues end once a scan is cancelled.
  for (SDKMaxByteQueueC* q : {static_cast<SDKMaxByteQueueC*>(m_pScanQueue.get()), &m_filterOut, &m_customFilterOut,
                              &m_postFilterOut, &m_pipelineQueue})
    q->SetCancelFlag(&m_bScanCancel);
  ResetNopageTime();
}

SDKDriverBaseC::~SDKDriverBaseC() {
  // The tags belong to the model driver; the table only points at them.
  m_tagTable.clear();
  while (m_controls.Next() != &m_controls) m_controls.Next()->Unlink();
  SDKDebugPrintGeneral("SDKDriverBaseC destroyed\n");
}

// The kit's defaults. Operations whose kit versions come with the scan engine, the filters,
// dialogs, files, counters and capabilities live in files of their own.
int32_t SDKDriverBaseC::ModelHookA(int32_t) { return QOX_ERR_NOPAGE; }
int32_t SDKDriverBaseC::ModelHookB(int32_t) { return 0; }
int32_t SDKDriverBaseC::ModelHookC() { return 0; }
bool SDKDriverBaseC::IsModelSupported(const char*) { return true; }
void SDKDriverBaseC::ScanBatchStart(uint32_t) {}
void SDKDriverBaseC::ScanBatchFinish(uint32_t) {}
bool SDKDriverBaseC::IsPageLoaded(uint32_t) { return true; }
void SDKDriverBaseC::ScanPageStart(uint32_t) {}
void SDKDriverBaseC::ScanPageFinish(uint32_t) {}
void SDKDriverBaseC::PutDataAbort(int32_t) {}
void SDKDriverBaseC::ScanReadData(std::unique_ptr<SDKMsgC>&, uint32_t) {}
void SDKDriverBaseC::ScanReadDataFirst(std::unique_ptr<SDKMsgC>&, uint32_t) {}
void SDKDriverBaseC::ScanCancel(uint32_t) {}
void SDKDriverBaseC::ScanStop(uint32_t) {}
void SDKDriverBaseC::PollDeviceStatus() {}
void SDKDriverBaseC::ModelHookD(int32_t, int32_t* plValue) {
  if (plValue && *plValue == -1) *plValue = 0;
}
void SDKDriverBaseC::ScanThreadExit() {}
void SDKDriverBaseC::ScanEndSeam() {}
std::span<const SDKDefEntryC> SDKDriverBaseC::GetModelTable() { return {}; }

void SDKDriverBaseC::ScanCleanup() {
  if (m_pWindow != nullptr && m_pWindow->GetTagID() == QOX_TAG_WINDOW) SDKTagSetLong(m_pWindow, 0, 0);
}

std::span<SDKDefEntryC> SDKDriverBaseC::ModelTable() {
  if (!m_pModelTable) {
    std::span<const SDKDefEntryC> model = GetModelTable();
    std::vector<SDKDefEntryC> table(model.begin(), model.end());
    if (table.empty() || table.back().lKey != SDK_DEF_END) table.push_back({SDK_DEF_END, 0, nullptr});
    SDKApplyModelProperties(table);  // a test's changed rows
    m_pModelTable = std::make_unique<SDKDefCopyC>(table);
  }
  return m_pModelTable->Entries();
}

bool SDKDriverBaseC::IsCallerThread() const {
  uint32_t id = m_dwScanThreadId.load();
  return id != 0 && id == plat::CurrentThreadId();
}

int SDKModeClassOf(int32_t lSamples, int32_t lBits, int32_t lPhotometric, bool bPaletteCapable) {
  if (lSamples == 3) return 2;
  if (lBits < 2) return 0;
  if (bPaletteCapable && lPhotometric == 3) return 2;
  return 1;
}

bool SDKIsModeClassOf(int iClass, int32_t lSamples, int32_t lBits, int32_t lPhotometric, bool bPaletteCapable) {
  bool palette = bPaletteCapable && lPhotometric == 3;
  switch (iClass) {
    case 0:
      return lSamples == 1 && lBits == 1;
    case 1:  // black and white passes too: callers test class 0 first
      return lSamples == 1 && lBits >= 1 && !palette;
    case 2:
      return lSamples == 3 || (lSamples == 1 && palette);
    default:
      return false;
  }
}

int SDKDataRotationOf(int32_t lScanOrientation, bool bHasDataOrientation, int32_t lDataOrientation) {
  int32_t target = bHasDataOrientation ? lDataOrientation : 1;
  return static_cast<int>((static_cast<uint32_t>(target - lScanOrientation) & 3u) + 1);
}

bool SDKDriverBaseC::IsPaletteCapable() const {
  return (m_bColor1Bit || m_bColor2or4Bit) && (m_dwPaletteFeatures & 1u) != 0;
}

int32_t SDKDriverBaseC::CachedLong(SDKTagBaseC* pTag) {
  if (pTag == nullptr) SDKRaise(QOX_ERR_NOTAG);  // a tag the kit needs is missing
  return SDKTagLong(pTag, 0);
}

bool SDKDriverBaseC::IsModeClass(int iClass) {
  return SDKIsModeClassOf(iClass, CachedLong(m_pSamplesPerPixel), CachedLong(m_pBitsPerSample),
                          CachedLong(m_pPhotoMetric), IsPaletteCapable());
}

bool SDKDriverBaseC::IsBlackAndWhite() { return CachedLong(m_pSamplesPerPixel) == 1 && CachedLong(m_pBitsPerSample) == 1; }

int SDKDriverBaseC::GetModeClass() {
  return SDKModeClassOf(CachedLong(m_pSamplesPerPixel), CachedLong(m_pBitsPerSample), CachedLong(m_pPhotoMetric),
                        IsPaletteCapable());
}

int SDKDriverBaseC::GetDataRotation() {
  int32_t scan = m_pScanOrientation ? SDKTagLong(m_pScanOrientation, 0) : 1;
  int32_t data = m_pDataOrientation ? SDKTagLong(m_pDataOrientation, 0) : 1;
  return SDKDataRotationOf(scan, m_pDataOrientation != nullptr, data);
}

void SDKDriverBaseC::SetAreaDefault() {
  for (SDKTagBaseC* t : {m_pXPositionInch, m_pYPositionInch, m_pImageWidthInch, m_pImageLengthInch}) {
    if (t == nullptr) SDKRaise(QOX_ERR_NOTAG);
    t->SetDefault();
  }
}

uint32_t SDKDriverBaseC::GetAllowedModes() {
  if (m_pModeLimit == nullptr) return m_dwModeMask;
  return m_dwModeMask & ~static_cast<uint32_t>(SDKTagLong(m_pModeLimit, 0));
}

// The host's option bits of the settings dialogs.
namespace {
constexpr uint32_t kDialogBitonal = 0x01;
constexpr uint32_t kDialogStandardModes = 0x10;
constexpr uint32_t kDialogFullModes = 0x40;
}  // namespace

bool SDKDriverBaseC::IsBitonalDialog() const { return m_bDialogActive != 0 && (m_dwDialogFlags & kDialogBitonal) != 0; }

bool SDKDriverBaseC::IsStandardModeDialog() const {
  return m_bDialogActive != 0 && (m_dwDialogFlags & kDialogStandardModes) != 0;
}

bool SDKDriverBaseC::IsFullModeList() {
  if (IsModeLimited()) return false;
  return m_bDialogActive == 0 || (m_dwDialogFlags & kDialogFullModes) != 0;
}

bool SDKDriverBaseC::IsImageProcessingOn() {
  for (SDKTagBaseC* t : {m_pFilterEnabled, m_pBarcodeEnabled, m_pPatchcodeEnabled, m_pBlackBorderRemoval, m_pDeskew})
    if (t != nullptr && SDKTagLong(t, 0) != 0) return true;
  return false;
}

std::string SDKDriverBaseC::GetDeviceKey() {
  std::string key = GetIniSection() + "-";
  if (SDKTagBaseC* id = FindTagNE(QOX_TAG_SCANNER_ID)) key += SDKTagText(id);
  return key;
}

namespace {

using SDKDialogExitProc = int32_t(QOXAPI*)(void* pDriver, QoxParam lReserved);

// The module's dialog cancel callbacks, by dialog: the plain export, then the decorated one.
struct DialogExitC {
  const char* lpszDialog;
  const char* lpszPlain;
  const char* lpszDecorated;
};

constexpr DialogExitC kDialogExits[] = {
    {"ABOUTDIALOG", "ABOUTDIALOG_exitcancel", nullptr},
    {"ENDORSERDIALOG", "ENDORSERDIALOG_exitcancel", nullptr},
    {"AREADIALOG", nullptr, "_AREADIALOG_exitcancel@8"},
    {"COLORSETTINGS", nullptr, "_COLORSETTINGS_exitcancel@8"},
    {"DROPOUT", nullptr, "_DROPOUT_exitcancel@8"},
    {"IPSETTINGS", nullptr, "_IPSETTINGS_exitcancel@8"},
    {"PAPERFEEDSETTINGS", nullptr, "_PAPERFEEDSETTINGS_exitcancel@8"},
};

// An export of this module (not of another loaded one), or null.
void* OwnExport(const char* lpszName) {
  if (lpszName == nullptr) return nullptr;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnExport), &info) == 0 || info.dli_fname == nullptr) return nullptr;
  void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (self == nullptr) return nullptr;
  void* p = dlsym(self, lpszName);
  dlclose(self);
  return p;
}

}  // namespace

void CallDialogExitCancel(SDKDriverBaseC* pDriver, const char* lpszDialog) {
  if (lpszDialog == nullptr) return;
  for (const DialogExitC& d : kDialogExits) {
    if (std::strcmp(d.lpszDialog, lpszDialog) != 0) continue;
    void* p = OwnExport(d.lpszPlain);
    if (p == nullptr) p = OwnExport(d.lpszDecorated);
    if (p != nullptr) reinterpret_cast<SDKDialogExitProc>(p)(pDriver, 0);
    return;
  }
}

void SDKDriverBaseC::EnableTagCache() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->SetCacheEnabled(true);
  m_bTagCacheOn = true;
}

void SDKDriverBaseC::DisableTagCache() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->SetCacheEnabled(false);
  m_bTagCacheOn = false;
}
