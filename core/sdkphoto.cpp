// The photometric stage: uncompressed one-sample data tagged BlackIsZero reaches the host
// complemented and tagged WhiteIsZero; three-sample data is tagged RGB.
#include "core/sdkfixq.h"
#include "platform/dfltsvc.h"

namespace {

enum : uint16_t { kTagCompression = 259, kTagPhotometric = 262, kTagSamples = 277 };

constexpr int32_t kWhiteIsZero = 0;
constexpr int32_t kBlackIsZero = 1;
constexpr int32_t kRgb = 2;

// Large blocks are complemented in pieces, as the platform's call takes a 16-bit count.
constexpr int32_t kPieceFrom = 32768;
constexpr int32_t kPiece = 16384;

void Invert(SDKMsgDataBaseC& data) {
  uint8_t* p = data.GetMsgData();
  const int32_t size = data.GetMsgSize();
  const int32_t piece = size >= kPieceFrom ? kPiece : size;
  for (int32_t done = 0; done < size; done += piece) {
    const int32_t n = size - done < piece ? size - done : piece;
    DfltInvertBytes(p + done, p + done, static_cast<uint16_t>(n));
  }
}

}  // namespace

std::unique_ptr<SDKMsgC> SDKFixPhotometricQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                            int32_t lCategory) {
  if (HasHeld()) return TakeHeld();
  std::unique_ptr<SDKMsgC> msg = Below(lTimeout, lpfnYield, lCategory);
  if (!msg) return msg;
  switch (msg->GetType()) {
    case SDK_MSG_WINDOW_START:
      m_bNewPage = true;
      return msg;
    case SDK_MSG_TAG_LONG:
      switch (SDKLongTagOf(*msg)) {
        case kTagCompression:
          m_lCompression = SDKLongValueOf(*msg);
          break;
        case kTagPhotometric:
          m_lPhotometric = SDKLongValueOf(*msg);
          break;
        case kTagSamples:
          m_lSamples = SDKLongValueOf(*msg);
          break;
        default:
          break;
      }
      return msg;
    case SDK_MSG_DATA: {
      if (m_bNewPage) {
        m_bNewPage = false;
        m_bInvert = false;
        // What the host is told; the scanner's own tag stays what the next window starts from.
        int32_t photometric = m_lPhotometric;
        if (m_lCompression == 1) {
          if (m_lSamples == 3) {
            m_bInvert = photometric == kWhiteIsZero;
            photometric = kRgb;
          } else if (photometric == kBlackIsZero) {
            m_bInvert = true;
            photometric = kWhiteIsZero;
          }
        }
        if (m_bInvert || m_lSamples != 1) Hold(std::make_unique<SDKMsgTagLongC>(kTagPhotometric, photometric));
      }
      if (m_bInvert) Invert(static_cast<SDKMsgDataBaseC&>(*msg));
      if (!HasHeld()) return msg;
      Hold(std::move(msg));
      return TakeHeld();
    }
    case SDK_MSG_ERROR:
    case SDK_MSG_SCAN_DONE:
      if (SDKIsScanEnd(*msg)) SDKDropQueue(m_held);
      return msg;
    default:
      return msg;
  }
}
