#include "preview/ruler.h"

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/prevtags.h"

SDKRulerC::~SDKRulerC() {
  if (m_hWnd != nullptr) plat::SetWindowLongPtr(m_hWnd, plat::GWLP_USERDATA, 0);
}

void SDKRulerC::Refresh() {
  if (m_pHost == nullptr || m_pHost->m_pDriver == nullptr) return;
  SDKDriverBaseC* d = m_pHost->m_pDriver;
  try {
    SDKPrevTagsC tags(*d);
    plat::RECT rc{};
    if (m_hWnd != nullptr) plat::GetClientRect(m_hWnd, &rc);
    bool bChanged = SDKPrevTagsC::Long(tags.Units()) != m_iDrawnUnits ||
                    SDKPrevTagsC::Long(*d->FindTag(256)) != m_iDrawnWidth ||
                    SDKPrevTagsC::Long(*d->FindTag(257)) != m_iDrawnLength ||
                    (m_bHorizontal ? rc.left != m_iStart || rc.right != m_iEnd
                                   : rc.top != m_iStart || rc.bottom != m_iEnd);
    if (bChanged && m_hWnd != nullptr) plat::InvalidateRect(m_hWnd, nullptr, true);
  } catch (const SDKErrorC& e) {
    SDKErrorBox(d, e.Error());
  }
}

void SDKRulerC::DrawXorLine(plat::DCHandle hdc, int32_t lPosition) {
  if (hdc == nullptr || lPosition < 0 || lPosition > m_iEnd - m_iStart) return;
  plat::RECT rc{};
  plat::GetClientRect(m_hWnd, &rc);
  plat::PenHandle pen = plat::CreatePen(plat::PS_DASH, 1, plat::RGB(255, 255, 255));
  plat::GdiHandle old = plat::SelectObject(hdc, pen);
  int rop = plat::SetROP2(hdc, plat::R2_XORPEN);
  if (m_bHorizontal) {
    plat::MoveToEx(hdc, lPosition, 0, nullptr);
    plat::LineTo(hdc, lPosition, rc.bottom - 2);
  } else {
    plat::MoveToEx(hdc, 0, lPosition, nullptr);
    plat::LineTo(hdc, rc.right - 2, lPosition);
  }
  plat::SetROP2(hdc, rop);
  plat::SelectObject(hdc, old);
  plat::DeleteObject(pen);
}

void SDKRulerC::SetMarker(int32_t x, int32_t y) {
  int32_t m = (m_bHorizontal ? x : y) - 1;
  plat::DCHandle hdc = m_hWnd != nullptr ? plat::GetDC(m_hWnd) : nullptr;
  DrawXorLine(hdc, m_iMarker);
  DrawXorLine(hdc, m);
  m_iMarker = m;
  if (hdc != nullptr) plat::ReleaseDC(m_hWnd, hdc);
}

void SDKRulerC::SetRange(const plat::RECT* pRect) {
  plat::RECT n = pRect != nullptr ? *pRect : plat::RECT{-1, -1, -1, -1};
  plat::RECT o = m_rcRange;
  int32_t oLo = m_bHorizontal ? o.left : o.top, oHi = m_bHorizontal ? o.right : o.bottom;
  int32_t nLo = m_bHorizontal ? n.left : n.top, nHi = m_bHorizontal ? n.right : n.bottom;
  plat::DCHandle hdc = m_hWnd != nullptr ? plat::GetDC(m_hWnd) : nullptr;
  if (oLo != -1) {
    if (nLo != oLo) DrawXorLine(hdc, oLo);
    if (nHi != oHi) DrawXorLine(hdc, oHi);
  }
  if (nLo != -1) {
    if (nLo != oLo) DrawXorLine(hdc, nLo);
    if (nHi != oHi) DrawXorLine(hdc, nHi);
  }
  if (m_bHorizontal) {
    m_rcRange.left = n.left, m_rcRange.right = n.right;
  } else {
    m_rcRange.top = n.top, m_rcRange.bottom = n.bottom;
  }
  if (hdc != nullptr) plat::ReleaseDC(m_hWnd, hdc);
}
