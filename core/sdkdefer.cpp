// The hold-back stage: a window's start and tags wait until its data or end is known.
#include "core/sdkfixq.h"
#include "platform/qoxdefs.h"

namespace {

constexpr uint16_t kTagDiscardPage = 30781;

}  // namespace

void SDKDeferErrorQueueC::Discard(std::unique_ptr<SDKMsgC> pMsg) {
  // The host never sees this window's end: its place ahead is given back here.
  if (pMsg && pMsg->GetType() == SDK_MSG_WINDOW_DONE) m_scanQueue.FinishedWindow();
}

void SDKDeferErrorQueueC::DropHeldWindows() {
  while (HasHeld()) Discard(TakeHeld());
}

std::unique_ptr<SDKMsgC> SDKDeferErrorQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                        int32_t lCategory) {
  for (;;) {
    if (!m_bHold && HasHeld()) return TakeHeld();
    std::unique_ptr<SDKMsgC> msg = Below(lTimeout, lpfnYield, lCategory);
    if (!msg) return msg;
    const uint16_t tag = SDKLongTagOf(*msg);
    switch (msg->GetType()) {
      case SDK_MSG_WINDOW_DONE:
      case SDK_MSG_DATA:
        if (m_bDiscard) {
          Discard(std::move(msg));
          continue;
        }
        m_bHold = false;
        Hold(std::move(msg));
        continue;
      case SDK_MSG_ERROR:
        if (static_cast<const SDKMsgErrorC&>(*msg).GetError() == QOX_ERR_BATCHSEP && m_bHold) {
          Hold(std::move(msg));  // behind the window's start and tags
          m_bHold = false;
          continue;
        }
        if (m_bHold) DropHeldWindows();
        return msg;
      case SDK_MSG_SCAN_DONE:
        m_bHold = false;
        Hold(std::move(msg));
        continue;
      case SDK_MSG_NEXTPAGE:
        if (m_bDiscard) {
          m_bDiscard = false;
          m_bHold = false;
          continue;
        }
        return msg;
      default:
        break;
    }
    if (tag == kTagDiscardPage) {
      m_bDiscard = SDKLongValueOf(*msg) != 0;
      if (m_bDiscard) DropHeldWindows();
      continue;
    }
    if (msg->GetType() == SDK_MSG_WINDOW_START || tag == SDK_TAG_THR_STATE) m_bHold = true;
    if (m_bDiscard) continue;
    if (m_bHold) {
      Hold(std::move(msg));
      continue;
    }
    return msg;
  }
}
