#include "tags/sdktagpage.h"

#include <utility>

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

void SDKTagPageSizeC::Initialize() {
  SDKTagAsciiC::Initialize();
  GetDriver()->BuildPageSizes();
}

SDKChoicePtrC SDKTagPageSizeC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  int n = d->m_pPageSizes ? d->m_iPageSizeCount : 0;
  return SDKMakeChoice<SDKChoiceListAsciiC>(n, d->m_pPageSizes.get(), d->m_DefaultPageSize);
}

void SDKTagPageSizeC::SetAscii(const char* lpszValue) {
  SDKTagAsciiC::SetAscii(lpszValue);
  GetDriver()->SetAreaDefault();
}

void GetOrientedPageSize(SDKTagBaseC* pPageSize, SDKRatC* pWidth, SDKRatC* pLength, bool bUseData) {
  SDKTagBaseC& page = SDKRequireTag(pPageSize);
  int32_t width, length = 0;
  {
    SDKChoicePtrC c = page.RequireChoice();
    width = c->FindAscii(page.GetAscii(), &length);
  }
  SDKDriverBaseC* d = page.GetDriver();
  SDKTagBaseC* orientation = bUseData ? d->m_pDataOrientation : d->m_pScanOrientation;
  if (orientation != nullptr && orientation->GetLong(0) % 2 == 0) std::swap(width, length);
  if (pWidth) *pWidth = SDKUnpackInches(width);
  if (pLength) *pLength = SDKUnpackInches(length);
}
