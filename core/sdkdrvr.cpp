/*
 * Holds the life cycle of the driver object, the default versions of many operations a model may
 * override, and the tests that tags and dialogs use to classify the current settings. The mode
 * tests read the cached tag pointers, so those tags must have been looked up before the tests are
 * asked; a missing one raises QOX_ERR_NOTAG. Plain functions do the arithmetic on modes and
 * rotations, and the driver's methods feed them the tag values.
 */
#include "core/sdkdrvr.h"

#include <cctype>
#include <cstring>

#include "core/qoxmsg.h"
#include "core/sdkexport.h"
#include "dialogs/qoxanima.h"
#include "dialogs/sdkwndcl.h"
#include "platform/ui/window.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "core/sdkseam.h"
#include "core/sdktagio.h"
#include "platform/thread.h"
#include "tags/sdktagc.h"
#include "tags/sdktags.h"

SDKDriverBaseC::SDKDriverBaseC() {
  SDKDebugPrintGeneral("SDKDriverBaseC init\n");
  SetDriver(this);
  std::string section;
  // A section that cannot be read is no reason to fail: the name then stays empty.
  try {
    section = GetIniSection();
  } catch (const SDKErrorC&) {
  }
  size_t i = 0;
  // Keeps one byte for the terminator, so a longer section is cut to 259 characters. The cast to
  // unsigned char matters because toupper is undefined for negative values other than EOF.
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
  // A modeless dialog still open has no driver to settle with any more: its window goes as it is.
  if (SDKModelessDlgCtxC* ctx = m_dialogState.pModeless.get(); ctx != nullptr && ctx->hWnd != nullptr) {
    plat::WindowHandle hWnd = ctx->hWnd;
    // The record is marked closed and the window's user data cleared before DestroyWindow, which
    // sends messages to the dialog procedure while it runs; by then the window no longer leads
    // back to this driver.
    ctx->bOpen = false;
    ctx->hWnd = nullptr;
    if (ctx->pRecord != nullptr) ctx->pRecord->hWnd = nullptr;
    if (plat::IsWindow(hWnd)) {
      plat::SetWindowLongPtr(hWnd, plat::GWLP_USERDATA, 0);
      plat::DestroyWindow(hWnd);
    }
  }
  // Released in the destructor's body, while the driver's members are all still alive.
  m_dialogState.pModelessScope.reset();
  // Drops the set whatever the nesting count says, since a modeless dialog torn down above may
  // still have held it.
  if (m_dialogState.pClasses != nullptr) {
    m_dialogState.pClasses.reset();
    SDKUnregisterAnimateCtrlClass();
  }
  // Another driver may have become the current one meanwhile, and its registration must stay.
  if (SDKCurrentDriver() == this) SDKSetCurrentDriver(nullptr);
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
  // Replaces only -1; a value the caller has already settled is left alone, and a null pointer is
  // accepted.
  if (plValue && *plValue == -1) *plValue = 0;
}
void SDKDriverBaseC::ScanThreadExit() {}
void SDKDriverBaseC::ScanEndSeam() {}
std::span<const SDKDefEntryC> SDKDriverBaseC::GetModelTable() { return {}; }

void SDKDriverBaseC::ScanCleanup() {
  if (m_pWindow != nullptr && m_pWindow->GetTagID() == QOX_TAG_WINDOW) SDKTagSetLong(m_pWindow, 0, 0);
}

// Built on first use and kept from then on, so later calls do not ask GetModelTable again. The
// copy always ends in an SDK_DEF_END row, added if the model's table lacks one; a driver without a
// table therefore gets that single row.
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
  // An id of 0 means that no scan thread exists, and no caller may match it.
  return id != 0 && id == plat::CurrentThreadId();
}

bool SDKDriverBaseC::InScanCopy() const {
  return m_bScanCopy.load() && IsCallerThread() && !SDKHostValuesScopeC::Active();
}

// The order of the tests decides: three samples are colour at any depth, and one sample of one bit
// is class 0 before the palette is looked at. One sample of 4 bits with photometric 3 is colour
// when palettes are possible and gray otherwise.
int SDKModeClassOf(int32_t lSamples, int32_t lBits, int32_t lPhotometric, bool bPaletteCapable) {
  if (lSamples == 3) return 2;
  if (lBits < 2) return 0;
  if (bPaletteCapable && lPhotometric == 3) return 2;
  return 1;
}

// Not the plain inverse of SDKModeClassOf: one sample of one bit without a palette matches both
// class 0 and class 1, whereas SDKModeClassOf gives 0 only.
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
  // The difference is taken modulo 4 and moved to 1 to 4. Equal orientations give 1; scan 2 with
  // target 1 gives -1, masked to 3, so 4. The unsigned cast makes the mask work on a negative
  // difference.
  return static_cast<int>((static_cast<uint32_t>(target - lScanOrientation) & 3u) + 1);
}

bool SDKDriverBaseC::IsPaletteCapable() const {
  // Needs a colour mode of few bits as well as bit 0 of the palette features; either one alone is
  // not enough.
  return (m_bColor1Bit || m_bColor2or4Bit) && (m_dwPaletteFeatures & 1u) != 0;
}

int32_t SDKDriverBaseC::CachedLong(SDKTagBaseC* pTag) {
  if (pTag == nullptr) SDKRaise(QOX_ERR_NOTAG);  // a tag the kit needs is missing
  return SDKTagLong(pTag, 0);
}

bool SDKDriverBaseC::IsModeClass(int iClass) {
  // Black and white needs no photometric read: PhotoMetric's choice reads Compression, whose
  // choice reads the filter switches, whose availability asks for this class.
  if (iClass == 0) return IsBlackAndWhite();
  return SDKIsModeClassOf(iClass, CachedLong(m_pSamplesPerPixel), CachedLong(m_pBitsPerSample),
                          CachedLong(m_pPhotoMetric), IsPaletteCapable());
}

bool SDKDriverBaseC::IsBlackAndWhite() { return CachedLong(m_pSamplesPerPixel) == 1 && CachedLong(m_pBitsPerSample) == 1; }

int SDKDriverBaseC::GetModeClass() {
  return SDKModeClassOf(CachedLong(m_pSamplesPerPixel), CachedLong(m_pBitsPerSample), CachedLong(m_pPhotoMetric),
                        IsPaletteCapable());
}

int SDKDriverBaseC::GetDataRotation() {
  // A driver without a scan orientation tag counts as orientation 1, the same value
  // SDKDataRotationOf takes for a missing data orientation.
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
  // A mask of 0x0F with a limit of 0x05 leaves 0x0A. Limit bits outside the mask change nothing,
  // so IsModeLimited stays false for them.
  return m_dwModeMask & ~static_cast<uint32_t>(SDKTagLong(m_pModeLimit, 0));
}

// The host's option bits of the settings dialogs.
namespace {
// These repeat the values of SDK_DLGF_ONE_MODE, SDK_DLGF_ALT_MODES and SDK_DLGF_FULL_MODES and are
// tested against the same m_dwDialogFlags, so a change to one set has to be made in the other.
constexpr uint32_t kDialogBitonal = 0x01;
constexpr uint32_t kDialogStandardModes = 0x10;
constexpr uint32_t kDialogFullModes = 0x40;
}  // namespace

bool SDKDriverBaseC::IsBitonalDialog() const { return InSettingsDialog() && (m_dwDialogFlags & kDialogBitonal) != 0; }

bool SDKDriverBaseC::IsStandardModeDialog() const {
  return InSettingsDialog() && (m_dwDialogFlags & kDialogStandardModes) != 0;
}

// Applies the same two conditions as IsFullModeListAllowed: no supported mode withheld, and either
// no settings dialog or one opened with the full-modes bit. Keep the two in step.
bool SDKDriverBaseC::IsFullModeList() {
  if (IsModeLimited()) return false;
  return !InSettingsDialog() || (m_dwDialogFlags & kDialogFullModes) != 0;
}

bool SDKDriverBaseC::IsImageProcessingOn() {
  // A model need not have all of these tags; a missing one counts as off. The first switch that is
  // on ends the search.
  for (SDKTagBaseC* t : {m_pFilterEnabled, m_pBarcodeEnabled, m_pPatchcodeEnabled, m_pBlackBorderRemoval, m_pDeskew})
    if (t != nullptr && SDKTagLong(t, 0) != 0) return true;
  return false;
}

std::string SDKDriverBaseC::GetDeviceKey() {
  std::string key = GetIniSection() + "-";
  // Without a scanner id tag the key is the section followed by a bare "-".
  if (SDKTagBaseC* id = FindTagNE(QOX_TAG_SCANNER_ID)) key += SDKTagText(id);
  return key;
}

void CallDialogExitCancel(SDKDriverBaseC* pDriver, const char* lpszDialog) {
  SDKExportProc p = SDKFindDialogCallback(lpszDialog, "_exitcancel");
  if (p == nullptr) return;
  int32_t r = p(pDriver, 0);
  // The callback's answer is only logged: the dialog is already cancelled, and a negative result
  // does not change what the runner returns.
  if (r < 0) SDKDebugPrintGeneral("%s_exitcancel answered %d", lpszDialog, static_cast<int>(r));
}

void SDKDriverBaseC::EnableTagCache() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->SetCacheEnabled(true);
  // Raised after the loop, so whoever sees the driver's switch on finds each tag of the table
  // already caching.
  m_bTagCacheOn = true;
}

void SDKDriverBaseC::DisableTagCache() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->SetCacheEnabled(false);
  m_bTagCacheOn = false;
}
