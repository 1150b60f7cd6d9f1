// The image window's object and its window procedure: every error number a message raises is
// shown in the error box and the message answers 0.
#include <algorithm>
#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/qoxmsg.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/previmg.h"

SDKPrevImgC::SDKPrevImgC() = default;

// Pending edits are flushed first, through the host's driver, so a non-null m_pHost must still be
// valid here. The paint callback then gets its detach call, and the window's pointer is cleared
// last so that later messages find no object.
SDKPrevImgC::~SDKPrevImgC() {
  SDKDriverBaseC* d = m_pHost != nullptr ? m_pHost->m_pDriver : nullptr;
  if (m_bEditsPending && d != nullptr) {
    try {
      d->TagFlushValue(0);
    } catch (const SDKErrorC&) {
    }
    m_bEditsPending = 0;
  }
  if (m_bOwnsFont && m_hFont != nullptr) plat::DeleteObject(m_hFont);
  if (m_hFramePen != nullptr) plat::DeleteObject(m_hFramePen);
  if (d != nullptr && m_bAttaches)
    if (SDKPaintProc cb = d->m_pfnPaint) cb(QOX_PAINT_DETACH, 0, d->m_lPaintUser);
  if (m_hWnd != nullptr) plat::SetWindowLongPtr(m_hWnd, plat::GWLP_USERDATA, 0);
}

// Raises instead of returning null; inside a message the window procedure turns that into an error
// box.
SDKDriverBaseC& SDKPrevImgC::Driver() const {
  if (m_pHost == nullptr || m_pHost->m_pDriver == nullptr) SDKRaise(QOX_ERR_PARAM);
  return *m_pHost->m_pDriver;
}

bool SDKPrevImgC::SingleArea() const { return m_pHost != nullptr && m_pHost->m_bSingleArea != 0; }
bool SDKPrevImgC::HasRulers() const { return m_pHost != nullptr && m_pHost->m_bRulers != 0; }

// Answers at least 1 by 1, even without a window or with an empty client area, so callers can
// divide by the result.
void SDKPrevImgC::ClientSize(int32_t* plWidth, int32_t* plHeight) const {
  plat::RECT rc{};
  if (m_hWnd != nullptr) plat::GetClientRect(m_hWnd, &rc);
  *plWidth = std::max(rc.right - rc.left, 1);
  *plHeight = std::max(rc.bottom - rc.top, 1);
}

// With no host or no positive page size the width is 1, which keeps it usable as a divisor.
int32_t SDKPrevImgC::PageWidth() const {
  return m_pHost != nullptr && m_pHost->m_iPageWidthPx > 0 ? m_pHost->m_iPageWidthPx : 1;
}

int32_t SDKPrevImgC::PageLength() const {
  return m_pHost != nullptr && m_pHost->m_iPageLengthPx > 0 ? m_pHost->m_iPageLengthPx : 1;
}

void SDKPrevImgC::InvalidateAll() {
  if (m_hWnd != nullptr) plat::InvalidateRect(m_hWnd, nullptr, false);
}

plat::LRESULT QOXAPI SDKPrevImgWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
  auto* self = reinterpret_cast<SDKPrevImgC*>(plat::GetWindowLongPtr(hWnd, plat::GWLP_USERDATA));
  plat::POINT pt{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
  auto keys = static_cast<uint32_t>(wParam);
  try {
    switch (uMsg) {
      case plat::WM_CREATE: {
        auto* cs = reinterpret_cast<const plat::CREATESTRUCT*>(lParam);
        self = cs != nullptr ? static_cast<SDKPrevImgC*>(cs->lpCreateParams) : nullptr;
        // Stored before OnCreate runs, so messages sent during it already reach the object.
        // lpCreateParams has to point to an SDKPrevImgC, since the cast checks nothing.
        plat::SetWindowLongPtr(hWnd, plat::GWLP_USERDATA, reinterpret_cast<intptr_t>(self));
        if (self != nullptr) self->OnCreate(hWnd);
        return 0;
      }
      case plat::WM_PAINT:
        // Without an object the default procedure handles the paint and validates the window;
        // answering 0 here would leave it invalid and WM_PAINT would keep coming.
        if (self == nullptr) break;
        self->OnPaint();
        return 0;
      case plat::WM_LBUTTONDOWN:
        if (self != nullptr) self->OnLButtonDown(pt, keys);
        return 0;
      case plat::WM_MOUSEMOVE:
        if (self != nullptr) self->OnMouseMove(pt, keys);
        return 0;
      case plat::WM_LBUTTONUP:
        if (self != nullptr) self->OnLButtonUp(pt, keys);
        return 0;
      case plat::WM_KILLFOCUS:
        if (self != nullptr) self->OnKillFocus();
        // The default procedure still gets this message after the object has handled it.
        break;
      case plat::WM_COMMAND:
        if (self != nullptr && (plat::LOWORD(wParam) == 1 || plat::LOWORD(wParam) == 2)) self->EndEdit();
        break;
      default:
        break;
    }
  } catch (const SDKErrorC& e) {
    SDKErrorBox(self != nullptr && self->m_pHost != nullptr ? self->m_pHost->m_pDriver : nullptr, e.Error());
    // For WM_CREATE, 0 lets the window come into being even though OnCreate raised.
    return 0;
  } catch (const std::bad_alloc& e) {
    SDKOutOfMemory(SDKAllocationSize(e));
    return 0;
  } catch (...) {
    // Last stop: no C++ exception may pass out of a window procedure into the window system.
    SDKErrorBox(nullptr, QOX_ERR_SOFTWARE);
    return 0;
  }
  return plat::DefWindowProc(hWnd, uMsg, wParam, lParam);
}
