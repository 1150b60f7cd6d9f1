/*
 * Turns a zoom step and two scroll bar positions into the scale and origin handed to the paint
 * callback. Scrolling and keys only move a bar and request a refresh; a position takes effect when
 * SetupCallbackScale next reads it. A drag runs through press, move and release and leaves its
 * rectangle standing until OnZoomApply converts it into a new step and new bar positions. The
 * scale is the width in pixels at which the whole page is shown, so the fit scale, the current
 * scale and the client width can be compared directly.
 */
#include "preview/updateimg.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/prevtags.h"
#include "tags/sdktags.h"

namespace {

constexpr uint16_t kZoomTag = 5780;
constexpr int64_t kMaxScale = 16384;
constexpr int32_t kBarMax = 100;

int32_t PageOf(plat::WindowHandle h, int bar) {
  // The zeroed structure makes the result 0 if the call fills nothing in.
  plat::SCROLLINFO si{sizeof si, plat::SIF_ALL, 0, 0, 0, 0, 0};
  plat::GetScrollInfo(h, bar, &si);
  return static_cast<int32_t>(si.nPage);
}

}  // namespace

// Steps from 0 up add half the fit scale each, steps below 0 divide it by twice the step. With f =
// 800, steps 1 and 2 give 1200 and 1600, steps -1 and -2 give 400 and 200.
int64_t SDKUpdateImgC::ScaleFromZoom(int64_t z, int64_t f) { return z >= 0 ? f + f * z / 2 : f / -z / 2; }

// The inverse of ScaleFromZoom, cut to a whole step. With f = 800, s = 1200 gives 2 * 400 / 800 =
// 1. For s = 200 the first formula gives -1, which only tells that the step is negative; -800 /
// 400 = -2 is the result. A scale of 600 gives 0, as the quotient truncates towards zero.
int64_t SDKUpdateImgC::ZoomFromScale(int64_t s, int64_t f) {
  int64_t t = f != 0 ? 2 * (s - f) / f : 2 * s - 2;
  if (t < 0) t = s != 0 ? -f / (2 * s) : -f / 2;
  return t;
}

int32_t SDKUpdateImgC::ZoomStep() const {
  SDKTagBaseC* t = Driver().FindTagNE(kZoomTag);
  return t != nullptr ? t->GetLong(0) : m_lZoomStep;
}

// Writes to the place ZoomStep reads from, so a step set here is the one read back; while the tag
// exists, the member is left as it was.
void SDKUpdateImgC::SetZoomStep(int32_t lStep) {
  if (SDKTagBaseC* t = Driver().FindTagNE(kZoomTag)) {
    t->SetLong(0, lStep);
  } else {
    m_lZoomStep = lStep;
  }
}

int32_t SDKUpdateImgC::Origin(int64_t e0, int64_t f, int64_t s, int32_t pos, int32_t page, int64_t p) {
  if (page >= kBarMax) return 0;  // the whole extent is visible
  // The part of the extent that does not fit in the window. With e0 = p = 2000, f = 800, s = 1600
  // and page = 50 it is 1000; the last position, 51, gives 1000 * 50 / 50 * 1600 / 2000 = 800,
  // which puts the page's far edge at the window's.
  const int64_t e = e0 - e0 * f / s;
  const double o = static_cast<double>(e) * (pos - 1) / (kBarMax - page) * static_cast<double>(s) / static_cast<double>(p);
  return SDKPrevSat32(static_cast<int64_t>(o));
}

void SDKUpdateImgC::SetupCallbackScale(bool bApplyZoomRect) {
  SDKDriverBaseC& d = Driver();
  if (d.m_pfnPaint == nullptr) return;
  int32_t xres[2], yres[2], width, length;
  PaintCallbackGet(282, xres, sizeof xres);
  PaintCallbackGet(283, yres, sizeof yres);
  PaintCallbackGet(256, &width, sizeof width);
  PaintCallbackGet(257, &length, sizeof length);
  plat::RECT rc{};
  if (m_hWnd != nullptr) plat::GetClientRect(m_hWnd, &rc);
  const int64_t cw = int64_t{rc.right} - rc.left;
  const int64_t ch = std::max<int64_t>(int64_t{rc.bottom} - rc.top, 1);
  const SDKRatC host = m_pHost->m_ratXRes;
  int64_t div = SDKPrevMul(host.den, xres[0]);
  if (div == 0) div = 1;
  // The fit scale: the client width times the host's resolution over the page's, multiplied out
  // before the one division to keep precision.
  const int64_t f = SDKPrevRdiv(SDKPrevMul(SDKPrevMul(cw, host.num), xres[1]), div);
  const int64_t p = PageWidth();
  int64_t s;
  if (!bApplyZoomRect) {
    s = ScaleFromZoom(ZoomStep(), f);
  } else {
    // The rectangle's width is to fill the window: at scale 800 in a client area 800 wide, a
    // rectangle of 200 gives 3200. A rectangle without width keeps the scale.
    const int64_t w = std::abs(int64_t{m_ptZoomStart.x} - m_ptZoomEnd.x);
    s = w != 0 ? int64_t{m_iScale} * cw / w : m_iScale;
    // Later set-ups without a rectangle compute the scale from the step, so the zoom must be
    // stored as one to last.
    SetZoomStep(SDKPrevSat32(ZoomFromScale(s, f)));
  }
  s = std::clamp<int64_t>(s, 1, kMaxScale);  // a scale of 0 would divide the page share by zero
  // The rectangle was drawn at the old scale, so its corner has to be converted with that one
  // below.
  const int64_t s0 = m_iScale;
  m_iScale = static_cast<int32_t>(s);
  PaintCallbackSet(4096, static_cast<int32_t>(PackScale(p, s)));
  const int64_t g = f * 100 / s;  // visible share of the page, in percent
  // The share becomes the page size of both bars: f = 800 and s = 1600 give 50, which leaves the
  // positions 1 to 51. It must be set before the positions below, since the bar limits them by its
  // page size.
  if (g < 100) {
    plat::SCROLLINFO si{sizeof si, plat::SIF_PAGE, 0, 0, static_cast<uint32_t>(std::max<int64_t>(g, 0)), 0, 0};
    plat::SetScrollInfo(m_hWnd, plat::SB_HORZ, &si, true);
    plat::SetScrollInfo(m_hWnd, plat::SB_VERT, &si, true);
    plat::EnableScrollBar(m_hWnd, plat::SB_BOTH, plat::ESB_ENABLE_BOTH);
  } else {
    plat::SetScrollPos(m_hWnd, plat::SB_HORZ, 1, true);
    plat::SetScrollPos(m_hWnd, plat::SB_VERT, 1, true);
    plat::EnableScrollBar(m_hWnd, plat::SB_HORZ, plat::ESB_DISABLE_BOTH);
    plat::EnableScrollBar(m_hWnd, plat::SB_VERT, plat::ESB_DISABLE_BOTH);
  }
  const bool fits = g >= 100;
  int32_t gh = PageOf(m_hWnd, plat::SB_HORZ);
  if (bApplyZoomRect) {
    // The left edge as a percentage of the page width at the old scale, added to the current
    // position: 200 pixels at scale 800 move the bar by 25 + 1.
    int64_t pos = plat::GetScrollPos(m_hWnd, plat::SB_HORZ) +
                  int64_t{std::min(m_ptZoomStart.x, m_ptZoomEnd.x)} * 100 / s0 + 1;
    plat::SetScrollPos(m_hWnd, plat::SB_HORZ, SDKPrevSat32(pos), true);
  }
  const int32_t x = fits ? 0 : Origin(width, f, s, plat::GetScrollPos(m_hWnd, plat::SB_HORZ), gh, p);
  PaintCallbackSet(286, x);
  int32_t gv = PageOf(m_hWnd, plat::SB_VERT);
  if (bApplyZoomRect) {
    // Here the percentage is of a page height taken as s0 * ch / cw. With cw = 800, ch = 1000 and
    // s0 = 800, a top edge at 300 moves the bar by 30 + 1.
    int64_t pos = plat::GetScrollPos(m_hWnd, plat::SB_VERT) +
                  SDKPrevMul(int64_t{std::min(m_ptZoomStart.y, m_ptZoomEnd.y)} * 100, cw) / s0 / ch + 1;
    plat::SetScrollPos(m_hWnd, plat::SB_VERT, SDKPrevSat32(pos), true);
  }
  // The vertical origin is scaled by the page width too: s / P is one scale for both axes.
  const int32_t y = fits ? 0 : Origin(length, f, s, plat::GetScrollPos(m_hWnd, plat::SB_VERT), gv, p);
  PaintCallbackSet(287, y);
  PaintCallbackSet(4098, 4);
  PaintCallbackSet(4099, 1);
}

void SDKUpdateImgC::paintOverlay(plat::DCHandle hdc) {
  if (!m_bZoomRectShown) return;
  // A drag may run in any direction, while FrameRect needs left below right and top below bottom,
  // so the corners are sorted.
  plat::RECT r{std::min(m_ptZoomStart.x, m_ptZoomEnd.x), std::min(m_ptZoomStart.y, m_ptZoomEnd.y),
               std::max(m_ptZoomStart.x, m_ptZoomEnd.x), std::max(m_ptZoomStart.y, m_ptZoomEnd.y)};
  plat::FrameRect(hdc, &r, static_cast<plat::BrushHandle>(plat::GetStockObject(plat::BLACK_BRUSH)));
}

void SDKUpdateImgC::OnUpdateCreate(plat::WindowHandle hWnd) {
  plat::ShowScrollBar(hWnd, plat::SB_BOTH, true);
  // The range has to stand before OnCreate, whose set-up already works with the bars' positions
  // and page sizes.
  plat::SetScrollRange(hWnd, plat::SB_HORZ, 1, kBarMax, false);
  plat::SetScrollRange(hWnd, plat::SB_VERT, 1, kBarMax, false);
  OnCreate(hWnd);  // fonts and pen, the set-up, the selection (no attach request)
}

void SDKUpdateImgC::RequestRefresh() {
  SDKDriverBaseC& d = Driver();
  d.m_bPreviewChanged = 1;
  d.UpdateControls(true);
}

// Codes not listed, such as the end of a scroll, keep the position but still request a refresh.
void SDKUpdateImgC::Scroll(int iBar, int iCode, int32_t lThumb) {
  const int32_t p = plat::GetScrollPos(m_hWnd, iBar), g = PageOf(m_hWnd, iBar);
  int32_t n = p;
  switch (iCode) {
    case plat::SB_LINEUP: n = std::max(p - 1, 0); break;
    case plat::SB_LINEDOWN: n = std::min(p + 1, kBarMax); break;
    case plat::SB_PAGEUP: n = std::max(p - g, 0); break;
    case plat::SB_PAGEDOWN: n = std::min(p + g, kBarMax); break;
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK: n = lThumb; break;
    case plat::SB_TOP: n = 0; break;
    case plat::SB_BOTTOM: n = kBarMax; break;
    default: break;
  }
  plat::SetScrollPos(m_hWnd, iBar, n, true);  // the bar keeps it within 1 .. 101 - page
  RequestRefresh();
}

void SDKUpdateImgC::OnKey(uint32_t dwKey) {
  switch (dwKey) {
    case plat::VK_LEFT: Scroll(plat::SB_HORZ, plat::SB_PAGEUP, 0); break;
    case plat::VK_RIGHT: Scroll(plat::SB_HORZ, plat::SB_PAGEDOWN, 0); break;
    case plat::VK_UP: Scroll(plat::SB_VERT, plat::SB_PAGEUP, 0); break;
    case plat::VK_DOWN: Scroll(plat::SB_VERT, plat::SB_PAGEDOWN, 0); break;
    default: break;
  }
}

plat::POINT SDKUpdateImgC::Clamped(plat::POINT p) const {
  plat::RECT rc{};
  if (m_hWnd != nullptr) plat::GetClientRect(m_hWnd, &rc);
  // std::clamp requires the lower bound not to exceed the upper one, which the std::max ensures.
  // Without a window the result is (0, 0).
  return plat::POINT{std::clamp(p.x, rc.left, std::max(rc.left, rc.right)),
                     std::clamp(p.y, rc.top, std::max(rc.top, rc.bottom))};
}

void SDKUpdateImgC::OnZoomPress(plat::POINT p) {
  if (Driver().m_pfnPaint == nullptr) return;
  if (m_pHost != nullptr && m_pHost->m_hWnd != nullptr) plat::SetFocus(m_pHost->m_hWnd);
  m_ptZoomStart = p;
  m_bZoomDragging = 1;
  // With the capture, moves and the release arrive even when the pointer has left the window;
  // their points may then be outside it or negative, hence Clamped.
  plat::SetCapture(m_hWnd);
}

void SDKUpdateImgC::OnZoomMove(plat::POINT p) {
  if (!m_bZoomDragging) return;
  m_ptZoomEnd = Clamped(p);
  m_bZoomRectShown = 1;
  InvalidateAll();
}

void SDKUpdateImgC::OnZoomRelease(plat::POINT p) {
  if (Driver().m_pfnPaint == nullptr) return;
  m_ptZoomEnd = Clamped(p);
  m_bZoomDragging = 0;
  m_bZoomRectShown = 1;
  InvalidateAll();
  plat::ReleaseCapture();
}

void SDKUpdateImgC::OnZoomApply() {
  if (Driver().m_pfnPaint == nullptr || !m_bZoomRectShown) return;
  // The set-up reads both corners, so they are reset only afterwards, and the refresh comes last
  // so that the rectangle is already gone when the window is painted.
  SetupCallbackScale(true);
  m_ptZoomStart = m_ptZoomEnd = plat::POINT{0, 0};
  m_bZoomRectShown = 0;
  RequestRefresh();
}

plat::LRESULT QOXAPI SDKUpdateImgWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
  // The window data holds a base class pointer, stored as such under WM_CREATE, and must be read
  // back as the same type before the downcast. Before WM_CREATE it is null, and so is self.
  auto* self = dynamic_cast<SDKUpdateImgC*>(
      reinterpret_cast<SDKPrevImgC*>(plat::GetWindowLongPtr(hWnd, plat::GWLP_USERDATA)));
  plat::POINT pt{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
  try {
    switch (uMsg) {
      case plat::WM_CREATE: {
        auto* cs = reinterpret_cast<const plat::CREATESTRUCT*>(lParam);
        self = cs != nullptr ? static_cast<SDKUpdateImgC*>(cs->lpCreateParams) : nullptr;
        plat::SetWindowLongPtr(hWnd, plat::GWLP_USERDATA, reinterpret_cast<intptr_t>(static_cast<SDKPrevImgC*>(self)));
        if (self != nullptr) self->OnUpdateCreate(hWnd);
        return 0;
      }
      case plat::WM_PAINT:
        // Without an object the default procedure must handle the message: it validates the
        // window, while a plain return would bring WM_PAINT again and again.
        if (self == nullptr) break;
        self->OnPaint();
        return 0;
      case plat::WM_KILLFOCUS:
        if (self != nullptr) self->OnKillFocus();
        break;
      case plat::WM_COMMAND:
        if (self != nullptr && (plat::LOWORD(wParam) == 1 || plat::LOWORD(wParam) == 2)) self->EndEdit();
        break;
      case plat::WM_HSCROLL:
      case plat::WM_VSCROLL:
        if (self != nullptr)
          self->Scroll(uMsg == plat::WM_HSCROLL ? plat::SB_HORZ : plat::SB_VERT, plat::LOWORD(wParam),
                       static_cast<int16_t>(plat::HIWORD(wParam)));
        return 0;
      case plat::WM_KEYDOWN:
        if (self != nullptr) self->OnKey(static_cast<uint32_t>(wParam));
        return 0;
      case plat::WM_LBUTTONDOWN:
        if (self != nullptr) self->OnZoomPress(pt);
        return 0;
      case plat::WM_MOUSEMOVE:
        if (self != nullptr) self->OnZoomMove(pt);
        return 0;
      case plat::WM_LBUTTONUP:
        if (self != nullptr) self->OnZoomRelease(pt);
        return 0;
      case plat::WM_RBUTTONDOWN:
        if (self != nullptr) self->OnZoomApply();
        return 0;
      default:
        break;
    }
  } catch (const SDKErrorC& e) {
    SDKErrorBox(self != nullptr && self->m_pHost != nullptr ? self->m_pHost->m_pDriver : nullptr, e.Error());
    return 0;
  } catch (const std::bad_alloc& e) {
    SDKOutOfMemory(SDKAllocationSize(e));
    return 0;
  }
  return plat::DefWindowProc(hWnd, uMsg, wParam, lParam);
}
