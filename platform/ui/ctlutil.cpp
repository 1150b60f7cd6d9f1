/*
 * Gives the controls their common dealings with the parent and with painting. Notices and colour
 * questions go straight to the parent's procedure, and colours fall back to system ones. A
 * ControlPaint object spans one WM_PAINT: its constructor begins painting and finds the target
 * surface, its destructor ends it, and drawing needs ok() to be true.
 */
#include "ctlutil.h"

namespace plat::ui {

void Notify(Window* w, uint16_t code) {
  if (w == nullptr || w->destroyed || w->parent == nullptr) return;
  CallProc(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<uint16_t>(w->id), code), reinterpret_cast<LPARAM>(H(w)));
}

BrushHandle CtlColor(Window* w, DCHandle dc, uint32_t msg) {
  SetBkMode(dc, OPAQUE);
  LRESULT r = w->parent ? CallProc(w->parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(H(w)))
                        : DefWindowProc(H(w), msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(H(w)));
  auto br = reinterpret_cast<BrushHandle>(r);
  uint32_t px;
  // A parent that answers 0, or something that is no usable brush, still gets the control a
  // background.
  if (br == nullptr || !BrushPixel(br, px)) {
    bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    br = GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
  }
  return br;
}

FontHandle CtlFont(Window* w) {
  return w->font ? w->font : reinterpret_cast<FontHandle>(GetStockObject(SYSTEM_FONT));
}

ControlPaint::ControlPaint(Window* w) : m_w(w) {
  BeginPaint(H(w), &m_ps);
  if (m_ps.hdc == nullptr) return;
  SelectObject(m_ps.hdc, reinterpret_cast<GdiHandle>(CtlFont(w)));
  GetClientRect(H(w), &m_client);
  m_ok = Resolve(FindDC(m_ps.hdc), m_t);
}

// Ends painting even when no surface was found and ok() is false.
ControlPaint::~ControlPaint() {
  if (m_ps.hdc) EndPaint(H(m_w), &m_ps);
}

RECT ControlPaint::ToSurface(RECT r) const {
  OffsetRect(&r, m_t.origin.x, m_t.origin.y);
  return r;
}

RECT ControlPaint::FromSurface(RECT r) const {
  OffsetRect(&r, -m_t.origin.x, -m_t.origin.y);
  return r;
}

bool FontMessage(Window* w, uint32_t msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_SETFONT) {
    w->font = reinterpret_cast<FontHandle>(wp);
    // The low word of lp is the sender's wish for a redraw.
    if (LOWORD(static_cast<uintptr_t>(lp))) InvalidateWindow(w, nullptr, true);
    result = 0;
    return true;
  }
  if (msg == WM_GETFONT) {
    result = reinterpret_cast<LRESULT>(w->font);
    return true;
  }
  return false;
}

}  // namespace plat::ui
