// "STATIC": text wrapped to its width, rectangles, frames, etched lines and bitmaps. Without
// SS_NOTIFY it answers HTTRANSPARENT, so the mouse reaches the window under it.
#include "ctlutil.h"

namespace plat::ui {

namespace {

// The image is held only as a handle: STM_SETIMAGE swaps it and gives the old one back, and
// nothing in this control deletes either. Null means there is no bitmap to draw.
struct StaticState : ControlState {
  BitmapHandle image = nullptr;
};

// The kinds are numbers inside SS_TYPEMASK, so they are compared whole; SS_NOTIFY, SS_SUNKEN and
// SS_CENTERIMAGE are separate flags tested bit by bit.
uint32_t Type(const Window* w) { return w->style & SS_TYPEMASK; }

// Works in two stages. Rectangles, frames and etched kinds draw and return at once, without a
// WM_CTLCOLORSTATIC request; the others get a background, an optional sunken edge, then a bitmap
// or text.
void Paint(Window* w, StaticState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  DCHandle dc = p.dc();
  RECT c = p.client();
  uint32_t t = Type(w);
  bool enabled = IsEnabledChain(w);
  switch (t) {
    case SS_BLACKRECT: FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillRect(dc, &c, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: FrameRect(dc, &c, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameRect(dc, &c, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(dc, &c, GetSysColorBrush(COLOR_WINDOW)); return;
    case SS_ETCHEDHORZ: {
      RECT a{c.left, c.top, c.right, c.top + 1}, b{c.left, c.top + 1, c.right, c.top + 2};
      FillRect(dc, &a, GetSysColorBrush(COLOR_BTNSHADOW));
      FillRect(dc, &b, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      return;
    }
    case SS_ETCHEDVERT: {
      RECT a{c.left, c.top, c.left + 1, c.bottom}, b{c.left + 1, c.top, c.left + 2, c.bottom};
      FillRect(dc, &a, GetSysColorBrush(COLOR_BTNSHADOW));
      FillRect(dc, &b, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      return;
    }
    case SS_ETCHEDFRAME: LookEdge(p.surface(), p.clip(), p.ToSurface(c), 0x6); return;
  }
  BrushHandle br = CtlColor(w, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &c, br);
  // The edge returns the rectangle left inside it, so the bitmap or text below is placed within
  // the border.
  if (w->style & SS_SUNKEN) c = p.FromSurface(LookThinEdge(p.surface(), p.clip(), p.ToSurface(c), false));
  if (t == SS_BITMAP) {
    if (st->image == nullptr) return;
    BITMAP bm{};
    GetObject(reinterpret_cast<GdiHandle>(st->image), sizeof bm, &bm);
    int x = c.left, y = c.top;
    if (w->style & SS_CENTERIMAGE) {
      // A bitmap larger than the area gets a negative offset and overhangs both sides alike: 140
      // pixels in a width of 100 start at -20.
      x = c.left + ((c.right - c.left) - bm.bmWidth) / 2;
      y = c.top + ((c.bottom - c.top) - bm.bmHeight) / 2;
    }
    DrawBitmapAt(dc, x, y, st->image);
    return;
  }
  if (t == SS_ICON) return;
  // Must follow CtlColor, whose handler may set a text colour on the same DC; the later call wins.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  uint32_t fmt = DT_EXPANDTABS;
  if (w->style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
  if (t == SS_CENTER) fmt |= DT_CENTER;
  if (t == SS_RIGHT) fmt |= DT_RIGHT;
  if (t == SS_SIMPLE || t == SS_LEFTNOWORDWRAP)
    fmt |= DT_SINGLELINE;
  else
    fmt |= DT_WORDBREAK;
  // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping is taken out again here.
  if (w->style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  DrawText(dc, w->text.c_str(), -1, &c, fmt);
}

// The state is created at WM_NCCREATE, which then goes on to DefWindowProc; a message arriving
// before that finds no state and gets the default handling.
LRESULT QOXAPI StaticProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  if (msg == WM_NCCREATE) w->ctl = std::make_unique<StaticState>();
  auto* st = dynamic_cast<StaticState*>(w->ctl.get());
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  LRESULT r;
  if (FontMessage(w, msg, wp, lp, r)) return r;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST: return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (w->style & SS_NOTIFY) Notify(w, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->style & SS_NOTIFY) Notify(w, STN_DBLCLK);
      return 0;
    case STM_GETIMAGE: return wp == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(st->image) : 0;
    case STM_SETIMAGE: {
      if (wp != IMAGE_BITMAP) return 0;
      BitmapHandle old = st->image;
      st->image = reinterpret_cast<BitmapHandle>(lp);
      // A bitmap static takes the bitmap's size, unless it keeps its own.
      if (st->image && Type(w) == SS_BITMAP && !(w->style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) {
        BITMAP bm{};
        GetObject(reinterpret_cast<GdiHandle>(st->image), sizeof bm, &bm);
        SetWindowPos(h, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      InvalidateWindow(w, nullptr, true);
      return reinterpret_cast<LRESULT>(old);
    }
    // Repainted because the text colour depends on the enabled state.
    case WM_ENABLE:
      InvalidateWindow(w, nullptr, true);
      if (w->style & SS_NOTIFY) Notify(w, wp ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_SETTEXT:
      // The default procedure stores the text first, so the repaint shows the new one.
      DefWindowProc(h, msg, wp, lp);
      InvalidateWindow(w, nullptr, true);
      return 1;
    // Claims the erase as done: text and bitmap kinds fill their background in Paint, and an
    // earlier erase would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, and with it STN_DBLCLK.
void RegisterStaticClass() {
  RegisterSystemClass("STATIC", CS_DBLCLKS, StaticProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui
