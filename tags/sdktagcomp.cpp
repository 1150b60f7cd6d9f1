#include "tags/sdktagcomp.h"

#include <vector>

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

namespace {

constexpr int32_t kNone = 1;
constexpr int32_t kGroup3 = 3;
constexpr int32_t kGroup4 = 4;
constexpr int32_t kJpeg = 6;
constexpr int32_t k34661 = 34661;
constexpr int32_t kChunkyAsked = 5000;

// The codes of one mode class's list without one code; its default the first code left.
SDKChoicePtrC ClassListWithout(SDKDriverBaseC& d, int iClass, int32_t lWithout) {
  std::vector<SDKLongC> codes;
  for (SDKLongC c : d.m_CompressionLists[iClass].Items())
    if (c != lWithout) codes.push_back(c);
  if (codes.empty()) return SDKOneLong(kNone);
  return SDKListLong(codes, codes.front());
}

}  // namespace

SDKChoicePtrC SDKTagCompressionC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  for (SDKTagBaseC* t : {d->m_pFilterEnabled, d->m_pPatchcodeEnabled, d->m_pBarcodeEnabled})
    if (SDKLongOf(t, 0) != 0) return SDKOneLong(kNone);
  const bool bw = d->IsBlackAndWhite();
  if (d->GetDataRotation() != 1) {
    if (d->m_bG4 && bw) return SDKListLong({kNone, kGroup4}, kNone);
    return SDKListLong({kNone}, kNone);
  }
  const int32_t samples = SDKLongOf(d->m_pSamplesPerPixel, 1), bits = SDKLongOf(d->m_pBitsPerSample, 1);
  if (samples == 1 && bits == 8) return ClassListWithout(*d, 1, k34661);
  if (d->m_bCompression6 && samples == 1 && bits != 8) return ClassListWithout(*d, bits == 1 ? 0 : 1, kJpeg);
  if (d->m_bGray34661 && samples == 1 && bits > 4) return ClassListWithout(*d, 1, k34661);
  if (d->m_bGray34661 && samples == 1 && (bits == 2 || bits == 3)) return SDKOneLong(k34661);
  if (d->m_bCompression6 && samples == 3 && bits != 8) return ClassListWithout(*d, 2, kJpeg);
  return ClassListWithout(*d, samples == 3 ? 2 : bits != 1 ? 1 : 0, 0);
}

int32_t SDKTagCompressionC::DriverGetLong(int iIndex) {
  SDKDriverBaseC* d = GetDriver();
  if (!d->IsImageProcessingOn() && d->GetDataRotation() == 1) return GetLongCheck(iIndex, true);
  if (!d->IsBlackAndWhite()) return kNone;
  SDKChoicePtrC c = RequireChoice();
  for (int k = c->GetCount() - 1; k >= 0; --k)
    if (c->GetLong(k) == kGroup4) return kGroup4;
  return kNone;
}

uint16_t SDKTagGroup3OptionsC::GetTagID() {
  SDKDriverBaseC* d = GetDriver();
  return d->m_bG3OneD || d->m_bG3TwoD ? 292 : 0;
}

SDKChoicePtrC SDKTagGroup3OptionsC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  if (d->m_bG3OneD && d->m_bG3TwoD) return SDKListLong({0, 1}, 0);
  return SDKOneLong(d->m_bG3TwoD ? 1 : 0);
}

bool SDKTagKFactorC::IsEnabled() { return SDKLongOf(GetDriver()->m_pCompression, 0) == kGroup3; }

SDKChoicePtrC SDKTagKFactorC::GetChoice() { return SDKRangeLong(0, 255, 1, 4); }

SDKChoicePtrC SDKTagFillOrderC::GetChoice() { return SDKOneLong(1); }

int32_t SDKTagFillOrderC::DriverGetLong(int) { return GetDriver()->m_lFillOrder; }

bool SDKTagPlanarConfigurationC::IsEnabled() { return SDKLongOf(GetDriver()->m_pSamplesPerPixel, 1) == 3; }

SDKChoicePtrC SDKTagPlanarConfigurationC::GetChoice() {
  std::span<const SDKLongC> list = GetDriver()->m_PlanarList.Items();
  if (list.empty()) return SDKOneLong(1);
  return SDKListLong(list, list.front());
}

int32_t SDKTagPlanarConfigurationC::DriverGetLong(int iIndex) {
  int32_t own = GetLongCheck(iIndex, true);
  return own == 1 && !GetDriver()->m_bChunkyNative ? kChunkyAsked : own;
}
