#include "model/k773xdrv.h"

#include <algorithm>
#include <new>

#include "core/qoxmsg.h"
#include "core/sdkerror.h"
#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "core/sdkseam.h"
#include "imageproc/ipmgr.h"

namespace {

constexpr uint16_t kTagImageLength = 257;

// Runs a step the model adds to a message and answers its failure in the host's error form, as
// the kit answers its own.
template <class F>
QoxResult AddedStep(uint16_t wContext, F step) {
  try {
    step();
    return 0;
  } catch (const SDKErrorC& e) {
    return SDKErrorForm(e.Error(), wContext);
  } catch (const std::bad_alloc&) {
    return SDKErrorForm(QOX_ERR_MEMORY, wContext);
  } catch (...) {
    return SDKErrorForm(QOX_ERR_SOFTWARE, wContext);
  }
}

// The axis's page value or model limit in inches with the overscan margin added, capped at what
// the scanner can take along that direction.
SDKRatC WithOverscan(SDKRatC inches, bool bWidth) {
  SDKRatC v = inches + SDKRatC(768, 1200);
  SDKRatC cap = bWidth ? SDKRatC(1216, 100) : SDKRatC(8191, 100);
  return v > cap ? cap : v;
}

}  // namespace

K773xDriverC::K773xDriverC() {
  ModelTable();  // the driver's own copy of the property table, as it is now
}

K773xDriverC::~K773xDriverC() = default;

QoxResult K773xDriverC::HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  switch (wMsg) {
    case QOX_DRV_SET_DEFAULT: {
      // Mode goes first: the other tags' defaults follow the image mode.
      QoxResult r = AddedStep(m_wErrorContext, [this] { Mode.SetDefault(); });
      if (r < 0) return r;
      return K773xDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
    }
    case QOX_DRV_RESTORE_FILE:
    case QOX_DRV_RESTORE_FILE_EX: {
      QoxResult r = K773xDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
      QoxResult added = AddedStep(m_wErrorContext, [this] { UpdateScanLimits(BitsPerSample.GetLong(0)); });
      return r < 0 ? r : added < 0 ? added : r;
    }
    case QOX_DRV_SCAN_AHEAD_CLEAR: {
      QoxResult r = K773xDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
      QoxResult added = AddedStep(m_wErrorContext, [this] { SendBufferedReadMode(); });
      return r < 0 ? r : added < 0 ? added : r;
    }
    default:
      return K773xDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
  }
}

void K773xDriverC::NewDriver() {
  K773xDriverBaseC::NewDriver();
  m_pPageSizeItems.reset();
  m_nPageSizeItems = 0;
  m_bBufferedRead = m_bDeskewEnable = m_bGammaLoaded = m_bDitherLoaded = m_bHasBacking = m_bCSA = false;
}

void K773xDriverC::StartDriver() {
  ReadStartSwitches();
  K773xDriverBaseC::StartDriver();
  StartModel();
  ApplyForcedOptions();
}

void K773xDriverC::EndDriver() {
  // The kit's end (the device, the paint link, the threads) runs whatever the scanner answers.
  try {
    SendBufferedReadMode();
  } catch (const SDKErrorC& e) {
    SDKDebugPrintGeneral("EndDriver: sending the buffered-read mode failed with %d", static_cast<int>(e.Error()));
  }
  K773xDriverBaseC::EndDriver();
  m_pPageSizeItems.reset();
  m_nPageSizeItems = 0;
}

// The module holds the image-processing manager: every started driver has one.
void K773xDriverC::CreateIPManager() { m_pIPManager = IPMakeManager(this); }

SDKFilterIPC* K773xDriverC::FilterIP() { return m_pIPManager ? &m_pIPManager->FilterSteps() : nullptr; }
void K773xDriverC::ConfigureIPManager() { IPConfigureManager(this); }

void K773xDriverC::BeginScanCopyMembers() {
  K773xDriverBaseC::BeginScanCopyMembers();
  m_iScanEndorserMaxChars = m_iEndorserMaxChars;
}

void K773xDriverC::ScanForwardTags(uint32_t dwFlags) {
  K773xDriverBaseC::ScanForwardTags(dwFlags);
  if (DetectPageLength.GetLong(0) == 0) return;
  int32_t length = MaxLengthDots.GetLong(0) / 1200 * XResolution.GetRational(0).ToLong();
  PutScanMessage(std::make_unique<SDKMsgTagLongC>(kTagImageLength, length));
}

bool K773xDriverC::IsLandscapeAllowed() {
  return Cropping.GetLong(0) != 0 || K773xDriverBaseC::IsLandscapeAllowed();
}

void K773xDriverC::GetAreaLimits(int iAxis, SDKRatC* pMin, SDKRatC* pMax) {
  int32_t so = ScanOrientation.GetLong(0), dataOr = DataOrientation.GetLong(0);
  bool width = ((so ^ dataOr ^ iAxis) & 1) != 0;
  if (pMin) *pMin = width ? m_MinWidth : m_MinLength;
  if (pMax == nullptr) return;
  int32_t pageWidth = 0, pageLength = 0;
  CurrentPageSize(pageWidth, pageLength);
  SDKRatC page = SDKUnpackInches(((dataOr ^ iAxis) & 1) != 0 ? pageLength : pageWidth);
  SDKRatC limit = width ? MaxWidth() : MaxLength();
  if (OverscanEnable.GetLong(0) != 0) {
    page = WithOverscan(page, width);
    limit = WithOverscan(limit, width);
  }
  if (limit > SDKRatC(0) && limit < page) page = limit;
  *pMax = page;
}

void K773xDriverC::GetPixelLimits(int iAxis, int32_t* plMin, int32_t* plMax, int32_t* plSizeStep,
                                  int32_t* plPosStep) {
  SDKRatC res = iAxis == 1 ? XResolution.GetRational(0) : YResolution.GetRational(0);
  SDKRatC minIn, maxIn;
  GetAreaLimits(iAxis, &minIn, &maxIn);
  auto pixels = [&](SDKRatC inches, bool bUp) {
    int64_t n = int64_t{inches.num} * res.num, d = int64_t{inches.den} * res.den;
    if (d <= 0) return int32_t{0};
    return static_cast<int32_t>(std::clamp<int64_t>(bUp ? (n + d - 1) / d : n / d, INT32_MIN, INT32_MAX));
  };
  int32_t min = std::max(pixels(minIn, true), 1);
  int32_t max = pixels(maxIn, false);
  bool width = (m_lOrientationMode == 0 && iAxis != 0) || (m_lOrientationMode == 1 && (iAxis & 1) != 0);
  int32_t minPx = width ? m_lMinWidthPx : m_lMinLengthPx;
  int32_t maxPx = width ? m_lMaxWidthPx : m_lMaxLengthPx;
  int dir = width ? 0 : 1;
  int32_t step = std::max(GetSizeStep(dir), 1);
  if (plPosStep) *plPosStep = GetPositionStep(dir);
  auto clampToModel = [&] {
    min = std::max(min, minPx);
    if (maxPx != 0 && maxPx < max) max = maxPx;
  };
  clampToModel();
  min = min / step * step;
  if (step / 2 - 1 > 0) max += step / 2 - 1;
  max = max / step * step;
  if (iAxis == 1 && int64_t{max} > int64_t{XResolution.GetRational(0).ToLong()} * MaxWidth().ToLong()) max -= step;
  clampToModel();
  if (plMin) *plMin = min;
  if (plMax) *plMax = max;
  if (plSizeStep) *plSizeStep = step;
}

void K773xDriverC::ApplyForcedOptions() {
  SDKForcedOptionsC forced = SDKForcedOptions();
  auto apply = [&](uint32_t bit, bool& flag) {
    if (forced.dwSet & bit) flag = true;
    if (forced.dwClear & bit) flag = false;
  };
  apply(K773X_OPT_IMAGE, m_bHasImageOption);
  apply(K773X_OPT_ENDORSER, m_bHasEndorser);
  apply(K773X_OPT_PAGE_LENGTH, m_bPageLengthDetect);
  apply(K773X_OPT_JPEG, m_bHasJpeg);
  apply(K773X_OPT_BACKING, m_bHasBacking);
  apply(K773X_OPT_CSA, m_bCSA);
  apply(K773X_OPT_DESKEW, m_bDeskewEnable);
  apply(K773X_OPT_DUPLEX, m_bHasDuplex);
  if ((forced.dwSet | forced.dwClear) & K773X_OPT_IMAGE) m_iImageOptionLevel = m_bHasImageOption ? 3 : 0;
  if ((forced.dwSet | forced.dwClear) & K773X_OPT_ENDORSER) {
    m_iEndorserKind = m_bHasEndorser ? 24 : 0;
    m_iEndorserMaxChars = 30;
  }
}
