// A minimal tag access for the scan engine, to be replaced by the tag access layer's operations
// (TagGetLongNE, TagGetLong, TagSetLong and the three appliers with their palette and counters).
#include "core/sdkapply.h"

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "tags/sdktags.h"
#include "tags/sdkvalue.h"

int32_t SDKScanGetLong(SDKDriverBaseC* pDriver, uint16_t wTagID, int32_t lDefault) {
  SDKTagBaseC* tag = pDriver->FindTagNE(wTagID);
  return tag != nullptr ? tag->GetLong(0) : lDefault;
}

// The answer of FindTag is used without a null test, so a missing tag has to leave as an error
// from there.
int32_t SDKScanGetLongStrict(SDKDriverBaseC* pDriver, uint16_t wTagID) { return pDriver->FindTag(wTagID)->GetLong(0); }

void SDKScanSetLong(SDKDriverBaseC* pDriver, uint16_t wTagID, int32_t lValue) {
  if (SDKTagBaseC* tag = pDriver->FindTagNE(wTagID)) tag->SetLong(0, lValue);
}

namespace {

// The sticky tag a reported value is stored into, or null.
SDKTagBaseC* StickyTag(SDKDriverBaseC* pDriver, uint16_t wTag) {
  SDKTagBaseC* tag = pDriver->FindTagNE(wTag);
  // A missing tag and one that is not sticky look alike to the appliers: nothing is stored.
  return tag != nullptr && tag->IsSticky() ? tag : nullptr;
}

}  // namespace

void ApplyTagLongMsg(SDKDriverBaseC* pDriver, std::unique_ptr<SDKMsgTagLongC> pMsg, bool bForward) {
  const uint16_t wTag = pMsg->GetTagID();
  const int32_t lValue = pMsg->GetValue();
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Got SDK_MSG_TAG_LONG (wTag=%d, lValue=%ld)", wTag, static_cast<long>(lValue));
  // The result is kept and raised only at the end, so the driver's own tag takes the value even
  // when the next module refuses it.
  QoxResult r = bForward ? pDriver->SendToNext(QOX_DRV_SET_LONG, wTag, lValue) : 0;
  if (SDKTagBaseC* tag = StickyTag(pDriver, wTag)) tag->SetLong(0, lValue);
  pMsg.reset();
  if (r != 0) SDKRaise(r);
}

void ApplyTagAsciiMsg(SDKDriverBaseC* pDriver, std::unique_ptr<SDKMsgTagAsciiC> pMsg, bool bForward) {
  const uint16_t wTag = pMsg->GetTagID();
  // The text is the message's own pointer, not a copy made here, so the message may be released
  // only after the forward and the store have used it.
  const char* text = pMsg->GetValue();
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Got SDK_MSG_TAG_ASCII (wTag=%d, lpszValue=\"%s\")", wTag, text);
  QoxResult r = bForward ? pDriver->SendToNext(QOX_DRV_SET_ASCII, wTag, reinterpret_cast<QoxParam>(text)) : 0;
  if (SDKTagBaseC* tag = StickyTag(pDriver, wTag)) tag->SetAscii(text);
  pMsg.reset();
  if (r != 0) SDKRaise(r);
}

void ApplyTagRatMsg(SDKDriverBaseC* pDriver, std::unique_ptr<SDKMsgTagRatC> pMsg, bool bForward) {
  const uint16_t wTag = pMsg->GetTagID();
  // Numerator first, then denominator. The array is passed on by address and lives in this call's
  // frame, so a receiver must read both numbers before it returns.
  int32_t value[2] = {pMsg->GetNumerator(), pMsg->GetDenominator()};
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Got SDK_MSG_TAG_RAT with wTag=%d, ratValue=%ld/%d", wTag,
                static_cast<long>(value[0]), static_cast<int>(value[1]));
  QoxResult r = bForward ? pDriver->SendToNext(QOX_DRV_SET_RATIONAL, wTag, reinterpret_cast<QoxParam>(value)) : 0;
  // If this store raises, its error leaves instead of the forward result, and pMsg is still freed
  // as the stack unwinds.
  if (SDKTagBaseC* tag = StickyTag(pDriver, wTag)) tag->SetRational(0, SDKRatC().Set(value[0], value[1]));
  pMsg.reset();
  if (r != 0) SDKRaise(r);
}
