#include "tags/sdktagres.h"

#include "core/sdkdrvr.h"
#include "core/sdkscan.h"
#include "platform/qoxdefs.h"
#include "tags/sdktagkit.h"

namespace {

constexpr int32_t kResRange = 0;
constexpr int32_t kResList = 1;
constexpr int32_t kResSameAsX = 2;

// Kind 2 of the Y capability of the current mode class.
bool YFollowsX(SDKDriverBaseC& d) { return d.m_lResKind[d.GetModeClass() + 3] == kResSameAsX; }

void ResetAreaOnOldAffects(SDKDriverBaseC& d) {
  if (d.m_pUseOldAffects != nullptr && d.m_pUseOldAffects->GetLong(0) != 0) d.SetAreaDefault();
}

}  // namespace

SDKChoicePtrC SDKResolutionChoice(SDKDriverBaseC& d, int r) {
  const SDKRatC* v = d.m_pResValues[r].get();
  if (v == nullptr) return {};
  switch (d.m_lResKind[r]) {
    case kResRange:
      return SDKRange(v[1], v[2], v[3], v[0]);
    case kResList:
      return SDKMakeChoice<SDKChoiceListRatC>(d.m_lResCount[r], v + 1, v[0]);
    default:
      return {};
  }
}

SDKChoicePtrC SDKTagXResolutionC::GetChoice() {
  SDKChoicePtrC c = SDKResolutionChoice(*GetDriver(), GetDriver()->GetModeClass());
  if (!c) SDKRaise(QOX_ERR_SOFTWARE);
  return c;
}

void SDKTagXResolutionC::SetRational(int iIndex, SDKRatC value) {
  if (m_bBusy) return;
  m_bBusy = true;
  SDKOnExitC idle([this] { m_bBusy = false; });
  SDKTagRatC::SetRational(iIndex, value);
  SDKDriverBaseC& d = *GetDriver();
  SDKRequireTag(d.m_pYResolution).SetRational(iIndex, value);
  ResetAreaOnOldAffects(d);
}

SDKChoicePtrC SDKTagYResolutionC::GetChoice() {
  SDKDriverBaseC& d = *GetDriver();
  if (!YFollowsX(d)) {
    if (SDKChoicePtrC c = SDKResolutionChoice(d, d.GetModeClass() + 3)) return c;
  }
  return SDKRequireTag(d.m_pXResolution).GetChoice();
}

SDKRatC SDKTagYResolutionC::GetRational(int iIndex) {
  SDKDriverBaseC& d = *GetDriver();
  if (YFollowsX(d)) return SDKRequireTag(d.m_pXResolution).GetRational(iIndex);
  return SDKTagRatC::GetRational(iIndex);
}

void SDKTagYResolutionC::SetRational(int iIndex, SDKRatC value) {
  SDKTagRatC::SetRational(iIndex, value);
  SDKDriverBaseC& d = *GetDriver();
  if (YFollowsX(d))
    SDKRequireTag(d.m_pXResolution).SetRational(iIndex, value);
  else
    ResetAreaOnOldAffects(d);
}
