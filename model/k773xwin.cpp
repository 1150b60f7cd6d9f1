// The choices of the window selection.
#include "model/k773xdrv.h"

namespace {

constexpr uint32_t kBackSideCaps = 0x380;  // duplex, back then front, back only

}  // namespace

SDKChoicePtrC WindowTagC::Choice() {
  if ((Driver().m_dwSourceCaps & kBackSideCaps) == 0) return SDKMakeChoice<SDKChoiceOneLongC>(0);
  return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(-1), SDKRatC(1), SDKRatC(1), SDKRatC(0), 1);
}

SDKChoicePtrC SubWindowTagC::Choice() {
  static const SDKLongC kOnlyScanArea = 0;
  return SDKMakeChoice<SDKChoiceListLongC>(1, &kOnlyScanArea, kOnlyScanArea);
}
