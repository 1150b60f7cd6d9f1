// The chain's assembly and what every stage shares.
#include "core/sdkfixq.h"

#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "platform/qoxdefs.h"

// The zero timeout and empty yield function suit a queue known to hold a message; callers check
// IsEmpty first.
std::unique_ptr<SDKMsgC> SDKTakeHeld(SDKQueueC& queue) { return queue.GetBuffer(0, {}, 0); }

void SDKDropQueue(SDKQueueC& queue) {
  while (!queue.IsEmpty()) queue.GetBuffer(0, {}, 0);
}

bool SDKIsScanEnd(const SDKMsgC& msg) {
  if (msg.GetType() == SDK_MSG_SCAN_DONE) return true;
  return msg.GetType() == SDK_MSG_ERROR && static_cast<const SDKMsgErrorC&>(msg).GetError() != QOX_ERR_BATCHSEP;
}

uint16_t SDKLongTagOf(const SDKMsgC& msg) {
  return msg.GetType() == SDK_MSG_TAG_LONG ? static_cast<const SDKMsgTagLongC&>(msg).GetTagID() : 0;
}

// The cast is unchecked, so the caller must already know that msg is a long tag.
int32_t SDKLongValueOf(const SDKMsgC& msg) { return static_cast<const SDKMsgTagLongC&>(msg).GetValue(); }

// Each stage gets a reference to the one before it, so the members must stay declared in this
// order. The stages only store the references here, which allows passing *this during
// construction.
SDKFixPaletteQueueC::SDKFixPaletteQueueC(SDKThrStateC& thresholder)
    : m_defer(RawSource(), *this),
      m_threshold(m_defer, thresholder, *this),
      m_lineOrder(m_threshold),
      m_photometric(m_lineOrder),
      m_pack(m_photometric),
      m_convert8to4(m_pack) {}

void SDKFixPaletteQueueC::PutBuffer(std::unique_ptr<SDKMsgC> pMsg) {
  if (!pMsg) return;
  // Logged before the move, which leaves pMsg empty.
  SDKLogMsgGot("ScanQueue", *pMsg);
  SDKDebugPrint(SDK_DBG_UNKNOWN, "ZKA:: tqc got msg type %d", pMsg->GetType());
  SDKScanQueueC::PutBuffer(std::move(pMsg));
}
