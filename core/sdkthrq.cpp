// The thresholding stage: a window's gray or JPEG data goes to the software thresholder and its
// 1-bit result comes back under the window's start, with matching tags.
#include <cstdint>
#include <cstring>

#include "core/sdkfixq.h"
#include "core/sdkprint.h"
#include "platform/qoxdefs.h"

namespace {

enum : uint16_t {
  kTagWidth = 256,
  kTagLength = 257,
  kTagBits = 258,
  kTagCompression = 259,
  kTagPhotometric = 262,
  kTagSamples = 277,
  kTagXResolution = 282,
  kTagYResolution = 283,
  kTagPlanar = 284,
  kTagContrast = 1281,
  kTagBrightness = 1282,
  kTagWindow = 1690,
  kTagDualOutput = 30776,
  kTagSourceWindow = 30777,
  kTagOutputPhotometric = 30778,
  kTagAlignment = 41055,
};

constexpr int32_t kCompressionNone = 1;
constexpr int32_t kCompressionJpeg = 6;
constexpr uint32_t kReadSize = 8192;

uint32_t JpegWord() {
  uint32_t w;
  std::memcpy(&w, THR_SOURCE_JPEG_TEXT, sizeof w);
  return w;
}

uint32_t FlagsOfMode(int32_t lMode) { return lMode == SDK_THR_MODE_SPEED ? THR_OPEN_LOCAL_MEAN : THR_OPEN_MEAN_DEVIATION; }

std::unique_ptr<SDKMsgC> Long(uint16_t wTag, int32_t lValue) { return std::make_unique<SDKMsgTagLongC>(wTag, lValue); }

}  // namespace

void SDKThresholdQueueC::EndWindow() {
  m_bActive = false;
  m_pPageInfo.reset();
}

void SDKThresholdQueueC::Fail() {
  EndWindow();
  SDKRaise(QOX_ERR_SOFTWARE);
}

std::unique_ptr<SDKMsgC> SDKThresholdQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                       int32_t lCategory) {
  for (;;) {
    if (HasHeld()) return TakeHeld();
    std::unique_ptr<SDKMsgC> msg = Below(lTimeout, lpfnYield, lCategory);
    if (!msg) return msg;
    switch (msg->GetType()) {
      case SDK_MSG_WINDOW_START:
        m_bNewWindow = true;
        EndWindow();
        return msg;
      case SDK_MSG_TAG_LONG:
        msg = OnTag(std::move(msg));
        break;
      case SDK_MSG_TAG_RAT: {
        const auto& rat = static_cast<const SDKMsgTagRatC&>(*msg);
        // A zero denominator, or a quotient beyond 32 bits, says nothing: the resolution stays.
        if (rat.GetTagID() == kTagXResolution && rat.GetDenominator() != 0) {
          const int64_t dpi = int64_t{rat.GetNumerator()} / rat.GetDenominator();
          if (dpi >= INT32_MIN && dpi <= INT32_MAX) m_lResolution = static_cast<int32_t>(dpi);
        }
        return msg;
      }
      case SDK_MSG_DATA:
        msg = OnData(std::move(msg));
        break;
      case SDK_MSG_WINDOW_DONE:
        if (!m_bActive) return msg;
        FinishWindow(std::move(msg));
        continue;
      case SDK_MSG_ERROR:
      case SDK_MSG_SCAN_DONE:
        EndWindow();
        return msg;
      default:
        return msg;
    }
    if (msg) return msg;
  }
}

std::unique_ptr<SDKMsgC> SDKThresholdQueueC::OnTag(std::unique_ptr<SDKMsgC> pMsg) {
  const auto& tag = static_cast<const SDKMsgTagLongC&>(*pMsg);
  const int32_t v = tag.GetValue();
  switch (tag.GetTagID()) {
    case SDK_TAG_THR_MODE:
      // Without a known state and a loaded library the host gets the request itself.
      if (!m_bStateKnown || !m_state.IsLoaded()) return pMsg;
      m_bEnabled = v != 0 && v != -1;
      if (m_bEnabled) m_lMode = v;
      return nullptr;
    case SDK_TAG_THR_STATE:
      m_bStateKnown = v != 0;
      return nullptr;
    case kTagDualOutput:
      m_bDualOutput = v != 0;
      return nullptr;
    case kTagSourceWindow:
      m_lSourceWindow = v;
      return nullptr;
    case kTagOutputPhotometric:
      m_lOutputPhotometric = v;
      return nullptr;
    case kTagContrast:
      m_lContrast = v;
      return nullptr;
    case kTagBrightness:
      m_lBrightness = v;
      return nullptr;
    case kTagWidth:
      m_lImageWidth = v;
      return pMsg;
    case kTagCompression:
      m_lCompression = v;
      return pMsg;
    case kTagLength:
      m_lImageLength = v;
      if (m_bActive && m_pPageInfo) m_pPageInfo->dwSourceLength = static_cast<uint32_t>(v);
      return pMsg;
    default:
      return pMsg;
  }
}

std::unique_ptr<SDKMsgC> SDKThresholdQueueC::OnData(std::unique_ptr<SDKMsgC> pMsg) {
  if (!m_bEnabled || !m_state.IsLoaded()) return pMsg;
  auto& data = static_cast<SDKMsgDataBaseC&>(*pMsg);
  if (m_bNewWindow) {
    StartWindow(data);
  } else if (m_bActive) {
    Write(data, "subsequent");
  } else {
    return pMsg;  // data of a window whose start this stage has not seen
  }
  if (m_bDualOutput) return pMsg;
  return nullptr;
}

void SDKThresholdQueueC::StartWindow(SDKMsgDataBaseC& data) {
  m_bNewWindow = false;
  m_bActive = true;
  m_bHeaderPending = true;
  m_pPageInfo = std::make_unique<ThrPageInfo>();
  m_qwOutputBytes = 0;

  if (m_lMode != m_state.lOpenMode) {
    SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: closing current thresholder, old=%08x, new=%08x",
                  static_cast<unsigned>(m_state.lOpenMode), static_cast<unsigned>(m_lMode));
    m_state.pfnClose(&m_state.openRec);
    m_state.openRec.dwVersion = THR_OPEN_VERSION;
    if (m_state.pfnOpen(&m_state.openRec, FlagsOfMode(m_lMode)) != 0) {
      SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: failed to open new library");
      m_state.lOpenMode = SDKThrStateC::kNoMode;
      Fail();
    }
    m_state.lOpenMode = m_lMode;
  }

  ThrParams params{};
  params.alWords[0] = m_lBrightness;
  params.alWords[1] = m_lContrast;
  params.alWords[2] = 2;
  SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: set generic()");
  SDKDebugDump(SDK_DBG_UNKNOWN, "SetGeneric", &params, sizeof params);
  if (int32_t r = m_state.openRec.pfnSetGeneric(&m_state.openRec, &params); r != 0) {
    SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: returned %d on ThrSetGeneric call", static_cast<int>(r));
    Fail();
  }

  ThrPageInfo& info = *m_pPageInfo;
  const bool jpeg = m_lCompression == kCompressionJpeg;
  info.dwSourceFormat = jpeg ? JpegWord() : 0;
  if (!jpeg) {
    info.dwSourceWidth = static_cast<uint32_t>(m_lImageWidth);
    info.dwSourceLength = static_cast<uint32_t>(m_lImageLength);
    info.dwSourceBits = 8;
    info.dwSourceWord7 = 3;
    info.dwSourceWord8 = 2;
    info.dwSourceWord9 = 0;
    info.dwSourceXRes = info.dwSourceYRes = static_cast<uint32_t>(m_lResolution);
  }
  SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: SrcWidth: %d  SrcLength: %d   %s", static_cast<int>(info.dwSourceWidth),
                static_cast<int>(info.dwSourceLength), jpeg ? "JPeg" : "None");
  info.dwRecord = THR_PAGE_RECORD;
  Write(data, "first");
}

void SDKThresholdQueueC::Write(SDKMsgDataBaseC& data, const char* lpszWhich) {
  ThrPageInfo& info = *m_pPageInfo;
  info.pSource = data.GetMsgData();
  info.dwSourceBytes = static_cast<uint32_t>(data.GetMsgSize());
  if (int32_t r = m_state.openRec.pfnWrite(&m_state.openRec, &info); r != 0) {
    SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: returned %d on %s ThrWrite call", static_cast<int>(r), lpszWhich);
    Fail();
  }
}

void SDKThresholdQueueC::ReadHeader(const ThrPageInfo& info, std::vector<std::unique_ptr<SDKMsgC>>& out) {
  m_bHeaderPending = false;
  if (m_bDualOutput) out.push_back(std::make_unique<SDKMsgWindowStartC>(1));
  out.push_back(Long(kTagSamples, 1));
  out.push_back(Long(kTagBits, 1));
  out.push_back(Long(kTagPhotometric, m_lOutputPhotometric));
  out.push_back(std::make_unique<SDKMsgTagRatC>(kTagXResolution, static_cast<int32_t>(info.dwDestXRes), 1));
  out.push_back(std::make_unique<SDKMsgTagRatC>(kTagYResolution, static_cast<int32_t>(info.dwDestYRes), 1));
  out.push_back(Long(kTagWidth, static_cast<int32_t>(info.dwDestWidth)));
  out.push_back(Long(kTagLength, static_cast<int32_t>(info.dwDestLength)));
  out.push_back(Long(kTagCompression, kCompressionNone));
  out.push_back(Long(kTagAlignment, 1));
  out.push_back(Long(kTagPlanar, 1));
  SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: DstWidth: %d  DstLength: %d ", static_cast<int>(info.dwDestWidth),
                static_cast<int>(info.dwDestLength));
}

void SDKThresholdQueueC::FinishWindow(std::unique_ptr<SDKMsgC> pDone) {
  // The result is collected first: a failing read ends the window with nothing of it queued.
  std::vector<std::unique_ptr<SDKMsgC>> result;
  ThrPageInfo& info = *m_pPageInfo;
  for (;;) {
    auto out = std::make_unique<SDKMsgDataC<kReadSize>>();
    info.pDest = out->GetMsgData();
    info.dwDestSize = kReadSize;
    info.dwDestCount = 0;
    SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: entering ThrRead()");
    int32_t r = m_state.openRec.pfnRead(&m_state.openRec, &info);
    SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresh: out of ThrRead()");
    if (r == 0) {
      // What a read may produce: the buffer, and the rows the page can have plus one buffer.
      const uint64_t rowBytes = (uint64_t{info.dwDestWidth} + 7) / 8;
      m_qwOutputBytes += info.dwDestCount;
      if (info.dwDestCount > kReadSize || m_qwOutputBytes > rowBytes * info.dwDestLength + kReadSize) r = QOX_ERR_SOFTWARE;
    }
    if (r != 0) {
      SDKDebugPrint(SDK_DBG_UNKNOWN, "Thresholder returned %d on ThrRead call", static_cast<int>(r));
      Fail();
    }
    if (m_bHeaderPending) ReadHeader(info, result);
    if (info.dwDestCount != 0) {
      out->SetMsgSize(static_cast<int32_t>(info.dwDestCount));
      result.push_back(std::move(out));
    }
    if (info.dwDestCount < info.dwDestSize) break;
  }
  if (m_bDualOutput) {
    // The scanned window ends here, and the host counts one window more than the scan put.
    Hold(std::make_unique<SDKMsgWindowDoneC>());
    m_scanQueue.CountExtraWindow();
    if (m_lSourceWindow == 0 || m_lSourceWindow == 1) Hold(Long(kTagWindow, 2));
    if (m_lSourceWindow == -1) Hold(Long(kTagWindow, -2));
    Hold(std::make_unique<SDKMsgNextPageC>());
  }
  for (std::unique_ptr<SDKMsgC>& m : result) Hold(std::move(m));
  EndWindow();
  Hold(std::move(pDone));
}
