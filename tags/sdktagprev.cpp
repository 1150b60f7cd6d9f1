#include "tags/sdktagprev.h"

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

namespace {

// Fast previews are on (never without a PreviewSpeed tag).
bool FastPreview(SDKDriverBaseC& d) { return SDKLongOf(d.m_pPreviewSpeed, 0) != 0; }

}  // namespace

const char* SDKTagPreviewSpeedC::GetChoiceText(int iEntry, int32_t) {
  return SDKLocalText(GetDriver(), iEntry == 0 ? "Normal" : "Fast");
}

SDKChoicePtrC SDKTagPreviewResolutionC::GetChoice() {
  SDKDriverBaseC& d = *GetDriver();
  SDKRatC r = FastPreview(d) ? d.m_PreviewResolution[d.GetModeClass()] : SDKRatC(0);
  return SDKMakeChoice<SDKChoiceOneRatC>(r);
}

SDKChoicePtrC SDKTagPreviewModeC::GetChoice() {
  SDKDriverBaseC& d = *GetDriver();
  return SDKOneLong(FastPreview(d) ? d.m_lPreviewMode[d.GetModeClass()] : 0);
}

SDKChoicePtrC SDKTagModeLimitC::GetChoice() { return SDKMakeChoice<SDKChoiceAnyLongC>(this, 0, 1); }
