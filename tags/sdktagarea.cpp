#include "tags/sdktagarea.h"

#include <algorithm>

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

namespace {

SDKTagBaseC& InchTagOf(SDKDriverBaseC& d, int iAxis, bool bSize) {
  if (iAxis != 0) return SDKRequireTag(bSize ? d.m_pImageWidthInch : d.m_pXPositionInch);
  return SDKRequireTag(bSize ? d.m_pImageLengthInch : d.m_pYPositionInch);
}

SDKTagBaseC& PixelTagOf(SDKDriverBaseC& d, int iAxis, bool bSize) {
  if (iAxis != 0) return SDKRequireTag(bSize ? d.m_pImageWidth : d.m_pXPosition);
  return SDKRequireTag(bSize ? d.m_pImageLength : d.m_pYPosition);
}

SDKTagBaseC& ResolutionOf(SDKDriverBaseC& d, int iAxis) {
  return SDKRequireTag(iAxis != 0 ? d.m_pXResolution : d.m_pYResolution);
}

// The image lies a quarter turn against the scanner: the two orientations differ in parity.
bool IsTurned(SDKDriverBaseC& d) {
  return ((SDKLongOf(d.m_pScanOrientation, 1) ^ SDKLongOf(d.m_pDataOrientation, 1)) & 1) != 0;
}

// The pixel limit that applies to an axis (0: none): the width limit to the width unless the
// image is turned, when it limits the length.
int32_t PixelCap(SDKDriverBaseC& d, int iAxis, int& iCapAxis) {
  const bool width = (iAxis != 0) != IsTurned(d);
  iCapAxis = width ? 1 : 0;
  return width ? d.m_lMaxWidthPixels : d.m_lMaxLengthPixels;
}

// A resolution in whole dots per inch, at least 1.
int32_t WholeDpi(SDKTagBaseC& resolution) {
  int32_t dpi = resolution.GetRational(0).ToLong();
  return dpi == 0 ? 1 : dpi;
}

int32_t RoundDown(int32_t v, int32_t step) { return step > 1 ? v / step * step : v; }

}  // namespace

// Inches ------------------------------------------------------------------------------------

SDKChoicePtrC SDKTagAreaInchC::GetChoice() {
  SDKDriverBaseC& d = *GetDriver();
  SDKRatC min, max;
  d.GetAreaLimits(m_iAxis, &min, &max);
  if (!m_bSize) return SDKRange(SDKRatC(0), max - min, SDKRatC(0), SDKRatC(0));
  SDKRatC pos = InchTagOf(d, m_iAxis, false).GetRationalCheck(0, false);
  SDKRatC remaining = max - pos, top = remaining;
  int capAxis = 0;
  if (int32_t cap = PixelCap(d, m_iAxis, capAxis)) {
    SDKRatC capInches = SDKRatC().Set(cap, WholeDpi(ResolutionOf(d, capAxis)));
    if (capInches < top) top = capInches;
  }
  return SDKRange(min, top, SDKRatC(0), remaining);
}

const char* SDKTagAreaInchC::GetValueText(int iIndex, int32_t) {
  SDKDriverBaseC& d = *GetDriver();
  int32_t unit = SDKLongOf(d.m_pUnits, SDK_UNIT_INCHES);
  if (unit == SDK_UNIT_PIXELS) return PixelTagOf(d, m_iAxis, m_bSize).GetValueText(iIndex, 0);
  return FormatInchText(GetRational(iIndex), unit);
}

void SDKTagAreaInchC::SetValueTextAt(int, const char* lpszText, int32_t) {
  SDKDriverBaseC& d = *GetDriver();
  int32_t unit = SDKLongOf(d.m_pUnits, SDK_UNIT_INCHES);
  SetRational(0, ParseInchText(lpszText, unit, ResolutionOf(d, m_iAxis).GetRational(0)));
}

// Pixels ------------------------------------------------------------------------------------

SDKTagBaseC& SDKTagAreaPixelC::InchTag() { return InchTagOf(*GetDriver(), m_iAxis, m_bSize); }

SDKChoicePtrC SDKTagAreaPixelC::GetChoice() {
  SDKDriverBaseC& d = *GetDriver();
  int32_t minSize = 0, maxExtent = 0, sizeStep = 1, posStep = 1;
  if (!m_bSize) {
    d.GetPixelLimits(m_iAxis, &minSize, &maxExtent, &sizeStep, &posStep);
    posStep = std::max(1, posStep);
    // Rounded down: a window at the largest position still has room for the minimum size.
    return SDKRangeLong(0, RoundDown(maxExtent - minSize, posStep), posStep, 0);
  }
  d.GetPixelLimits(m_iAxis, &minSize, &maxExtent, &sizeStep, nullptr);
  sizeStep = std::max(1, sizeStep);
  int32_t pos = PixelTagOf(d, m_iAxis, false).GetLong(0);
  // Rounded down: the window ends inside the extent.
  int32_t max = RoundDown(maxExtent - pos, sizeStep);
  int capAxis = 0;
  if (int32_t cap = PixelCap(d, m_iAxis, capAxis)) max = std::min(max, RoundDown(cap, sizeStep));
  return SDKRangeLong(minSize, max, sizeStep, max);
}

int32_t SDKTagAreaPixelC::GetLong(int) { return GetDriver()->GetWindowPixels(m_iAxis, m_bSize); }

void SDKTagAreaPixelC::SetLong(int iIndex, int32_t lValue) {
  SDKTagBaseC& inch = InchTag();
  SDKRequireElement(inch, iIndex);
  SDKRatC resolution = ResolutionOf(*GetDriver(), m_iAxis).GetRational(0);
  inch.SetRational(0, SDKRatC(lValue) / resolution);
}

int32_t SDKTagAreaPixelC::DriverGetLong(int) { return GetDriver()->GetDeviceWindowPixels(m_iAxis, m_bSize); }
