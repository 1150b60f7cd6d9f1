// The preview host control's part that the image window stands on: its window text, its page
// geometry and its refresh after tag changes.
#include "preview/preview.h"

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "preview/previmg.h"
#include "preview/prevtags.h"
#include "preview/ruler.h"
#include "tags/sdktagpage.h"
#include "tags/sdktags.h"

SDKPreviewC::SDKPreviewC(SDKDriverBaseC* pDriver) : m_pDriver(pDriver) {}

SDKPreviewC::~SDKPreviewC() {
  m_pRulerTop.reset();
  m_pRulerLeft.reset();
  m_pImage.reset();
}

void SDKPreviewC::Update() {
  if (m_pRulerTop) m_pRulerTop->Refresh();
  if (m_pRulerLeft) m_pRulerLeft->Refresh();
  if (m_pImage) m_pImage->Refresh();
}

void SDKPreviewC::ReadPageGeometry() {
  if (m_pDriver == nullptr) return;
  try {
    SDKSavedTagsC saved(*m_pDriver);  // every tag written here gets its value back
    SDKPrevTagsC tags(*m_pDriver);
    if (!m_bSingleArea) tags.Select(0, 0);
    SDKPrevTagsC::SetRat(tags.XPositionInch(), SDKRatC(0));
    SDKPrevTagsC::SetRat(tags.YPositionInch(), SDKRatC(0));
    SDKTagBaseC* page = m_pDriver->m_pPageSize != nullptr ? m_pDriver->m_pPageSize : m_pDriver->FindTag(1294);
    SDKRatC w, l;
    GetOrientedPageSize(page, &w, &l, true);
    m_ratXRes = SDKPrevTagsC::Rat(tags.XResolution());
    m_ratYRes = SDKPrevTagsC::Rat(tags.YResolution());
    m_iPageWidthPx = (m_ratXRes * w).ToLong();
    m_iPageLengthPx = (m_ratYRes * l).ToLong();
    saved.Close();
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

void SDKParsePreviewText(const char* lpszText, int32_t* pbRulers, int32_t* pbSingleArea) {
  const char* t = lpszText != nullptr ? lpszText : "";
  bool none = t[0] == '\0' || (t[0] == '0' && (t[1] == '\0' || t[1] == ','));
  *pbRulers = none ? 0 : 1;
  bool flags = (t[0] == '0' || t[0] == '1') && t[1] == ',' && (t[2] == '0' || t[2] == '1');
  *pbSingleArea = flags && t[2] == '1' ? 1 : 0;
}
