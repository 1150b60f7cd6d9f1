// The default window procedure, the frame (caption, borders, the window's own scroll bars) and the
// mouse on the frame.
#include <algorithm>

#include "gdiobj.h"
#include "look.h"
#include "scrollcore.h"
#include "text.h"
#include "uicore.h"
#include "uidrive.h"

namespace plat::ui {

// A window's own scroll bar in window coordinates (empty when it has none).
RECT WindowBarRect(const Window* w, bool vert) {
  // The bars lie just outside the client area, the vertical one to its right and the horizontal
  // one below. A client area of {2, 2, 102, 82} and a 16-pixel bar give {102, 2, 118, 82}.
  if (!(w->style & (vert ? WS_VSCROLL : WS_HSCROLL))) return {0, 0, 0, 0};
  Desktop& d = TheDesktop();
  RECT c = ClientInWindow(w);
  if (vert) return {c.right, c.top, c.right + d.metrics[SM_CXVSCROLL], c.bottom};
  return {c.left, c.bottom, c.right, c.bottom + d.metrics[SM_CYHSCROLL]};
}

namespace {

FaceSize* CaptionFace() {
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_BOLD;
  // Looked up on the first call only and then kept. The negative height asks for 11-pixel
  // characters without the line's extra leading.
  static FaceSize* f = FaceFor(lf);
  return f;
}

// In window coordinates, and used for both drawing and hit testing, so the two agree. A window 200
// wide with a 3-pixel border and a caption of 19 gives {179, 5, 195, 19}.
RECT CloseBox(const Window* w) {
  RECT in = NcInsets(w);
  int b = in.left;
  int cap = TheDesktop().metrics[SM_CYCAPTION];
  int width = w->rc.right - w->rc.left;
  int size = cap - 5;
  int right = width - b - 2;
  int top = b + 2;
  return {right - size - 2, top, right, top + size};
}

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; a test for either one would give a
// window with a plain border a caption.
bool HasCaption(const Window* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

void SendScroll(Window* w, bool vert, const std::vector<ScrollRequest>& reqs) {
  for (const ScrollRequest& r : reqs) {
    // The handler of an earlier request may have destroyed the window, and the rest are then
    // dropped.
    if (w->destroyed) return;
    CallProc(w, vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<uint16_t>(r.code), static_cast<uint16_t>(r.pos)), 0);
  }
}

}  // namespace

void NcPaint(Window* w) {
  if (w->destroyed || !IsVisibleChain(w)) return;
  Window* root = RootOf(w);
  // The whole window tree is drawn on the root's surface, so all rectangles below are in that
  // surface's coordinates.
  if (!root->surface) return;
  Surface& s = *root->surface;
  POINT o = SurfaceOffset(w);
  RECT r{o.x, o.y, o.x + (w->rc.right - w->rc.left), o.y + (w->rc.bottom - w->rc.top)};
  RECT clip = r;
  if (w->parent) {
    // A child's frame must not show outside the part of its parent's client area that is visible.
    RECT pc = VisibleClient(w->parent);
    IntersectRect(&clip, &clip, &pc);
  }
  clip = ClipToSurface(s, clip);
  if (IsRectEmpty(&clip)) return;
  Desktop& d = TheDesktop();
  RECT b = r;
  if ((w->exStyle & WS_EX_DLGMODALFRAME) || (w->style & WS_DLGFRAME) || (w->style & WS_THICKFRAME)) {
    b = LookEdge(s, clip, b, EDGE_RAISED);
    // LookEdge has drawn the outer 2 pixels; the rest of the frame is filled with one-pixel rings,
    // so a frame of 4 gets two more. Windows with a caption always come this way, as WS_CAPTION
    // contains WS_DLGFRAME.
    int extra = ((w->style & WS_THICKFRAME) ? d.metrics[SM_CXFRAME] : d.metrics[SM_CXDLGFRAME]) - 2;
    for (int i = 0; i < extra; ++i) {
      LookFrame(s, clip, b, SysPx(COLOR_BTNFACE));
      b = {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    }
  } else if (w->style & WS_BORDER) {
    LookFrame(s, clip, b, SysPx(COLOR_WINDOWFRAME));
    b = {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  }
  if (HasCaption(w)) {
    int cap = d.metrics[SM_CYCAPTION];
    // The last row of the caption's height is left for a separating line in the face colour: of 19
    // rows the bar takes 18.
    RECT bar{b.left, b.top, b.right, b.top + cap - 1};
    bool active = ThisQueue().active == root;
    LookFill(s, clip, bar, SysPx(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    LookFill(s, clip, {b.left, b.top + cap - 1, b.right, b.top + cap}, SysPx(COLOR_BTNFACE));
    RECT textClip;
    RECT cb = CloseBox(w);
    OffsetRect(&cb, o.x, o.y);
    // With a close box the title ends 2 pixels before it, and textClip cuts off a longer one.
    RECT tr{bar.left + 3, bar.top, (w->style & WS_SYSMENU) ? cb.left - 2 : bar.right - 2, bar.bottom};
    IntersectRect(&textClip, &tr, &clip);
    FaceSize* f = CaptionFace();
    int ty = bar.top + (bar.bottom - bar.top - LineHeight(f)) / 2;
    DrawRun(s, textClip, tr.left, ty, f, Utf8ToU32(w->text),
            SysPx(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT), false, false);
    if (w->style & WS_SYSMENU) {
      RECT in = LookButton(s, clip, cb, false, false, false);
      uint32_t px = SysPx(COLOR_BTNTEXT);
      // The cross is two diagonals in a square taken from the shorter side; a box too small for it
      // gives n of 0 or less and draws nothing.
      int n = std::min(in.right - in.left, in.bottom - in.top) - 4;
      for (int i = 0; i < n; ++i) {
        PutPixel(s, clip, in.left + 2 + i, in.top + 2 + i, px, 13);
        PutPixel(s, clip, in.left + 2 + n - 1 - i, in.top + 2 + i, px, 13);
      }
    }
    b.top += cap;
  }
  // The edges go from the outside in, each drawn in the rectangle the one before it left.
  if (w->exStyle & WS_EX_CLIENTEDGE) b = LookEdge(s, clip, b, EDGE_SUNKEN);
  if (w->exStyle & WS_EX_STATICEDGE) b = LookThinEdge(s, clip, b, false);
  bool enabled = IsEnabledChain(w);
  for (bool vert : {true, false}) {
    RECT br = WindowBarRect(w, vert);
    if (IsRectEmpty(&br)) continue;
    OffsetRect(&br, o.x, o.y);
    PaintScroll(s, clip, br, vert, vert ? w->vbar : w->hbar, enabled);
  }
  // With both bars there is a square at the lower right that belongs to neither and would keep old
  // pixels.
  if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
    RECT v = WindowBarRect(w, true), hb = WindowBarRect(w, false);
    RECT corner{v.left, hb.top, v.right, hb.bottom};
    OffsetRect(&corner, o.x, o.y);
    LookFill(s, clip, corner, SysPx(COLOR_BTNFACE));
  }
  s.MarkDirty(r);
}

// The mouse while a window's own scroll bar is held: answers whether it took the input.
bool NcTrackInput(Window* w, const RawInput& in) {
  bool vert = w->vbar.tracking;
  if (!vert && !w->hbar.tracking) return false;
  ScrollState& st = vert ? w->vbar : w->hbar;
  RECT br = WindowBarRect(w, vert);
  RECT sr = ScreenRect(w);
  // The input comes in screen coordinates, while the bar's rectangle is relative to the window.
  POINT pt{in.pt.x - sr.left, in.pt.y - sr.top};
  WindowRef ref(w);
  if (in.type == RawInput::Move) {
    SendScroll(w, vert, ScrollDrag(st, br, vert, pt));
  } else if (in.type == RawInput::Button && !in.down && in.button == 0) {
    SendScroll(w, vert, ScrollRelease(st));
    // The tracking is ended only after the last requests are sent, and only if their handlers left
    // the window in place.
    if (!w->destroyed) {
      ScrollEndTrack(st);
      ReleaseCapture();
      InvalidateFrame(w);
    }
  }
  if (!w->destroyed) InvalidateFrame(w);
  // While a bar is held all input counts as taken, including kinds that do nothing here.
  return true;
}

static LRESULT NcHitTest(Window* w, POINT pt) {
  RECT sr = ScreenRect(w);
  if (!PtInRect(&sr, pt)) return HTNOWHERE;
  POINT local{pt.x - sr.left, pt.y - sr.top};
  RECT c = ClientInWindow(w);
  if (PtInRect(&c, local)) return HTCLIENT;
  RECT v = WindowBarRect(w, true), h = WindowBarRect(w, false);
  if (PtInRect(&v, local)) return HTVSCROLL;
  if (PtInRect(&h, local)) return HTHSCROLL;
  if (HasCaption(w)) {
    RECT cb = CloseBox(w);
    // Tested before the caption, because the close box lies inside its band and would otherwise
    // never be hit.
    if ((w->style & WS_SYSMENU) && PtInRect(&cb, local)) return HTCLOSE;
    RECT in = NcInsets(w);
    // The left inset serves as the border's thickness, since the caption begins right below the
    // border.
    if (local.y >= in.left && local.y < in.left + TheDesktop().metrics[SM_CYCAPTION]) return HTCAPTION;
  }
  return HTBORDER;
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

// An unknown handle and a message without a case both answer 0.
LRESULT QOXAPI DefWindowProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return 0;
  switch (uMsg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName) w->text = cs->lpszName;
      // Any answer but 0 lets the creation go on.
      return 1;
    }
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (HasCaption(w)) InvalidateFrame(w);
      PresenterWindowChanged(RootOf(w));
      return 1;
    case WM_GETTEXT: return CopyOut(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair marks the area as painted; without it WM_PAINT would keep coming.
      BeginPaint(hWnd, &ps);
      EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      BrushHandle br = w->cls ? w->cls->wc.hbrBackground : nullptr;
      // Without a class brush nothing is erased, and 0 tells the sender so.
      if (br == nullptr) return 0;
      RECT c;
      GetClientRect(hWnd, &c);
      FillRect(reinterpret_cast<DCHandle>(wParam), &c, br);
      return 1;
    }
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are reserved for the system and are masked off before
      // comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSKEYDOWN:
      // Only a window without a parent closes. The command is posted, so the key's handling ends
      // before the window goes.
      if (wParam == VK_F4 && w->parent == nullptr) PostMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SETCURSOR: {
      // The question climbs to the topmost parent first, and any ancestor that answers nonzero
      // settles the cursor for its children.
      if (w->parent && SendMessage(H(w->parent), WM_SETCURSOR, wParam, lParam)) return 1;
      int hit = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
      if (hit == HTCLIENT) {
        CursorHandle c = w->cls ? w->cls->wc.hCursor : nullptr;
        if (c) {
          SetCursor(c);
          return 1;
        }
        return 0;
      }
      if (hit == HTERROR) {
        // The high word is the mouse message that caused the question, so only a press beeps, not
        // a move.
        if (HIWORD(static_cast<uintptr_t>(lParam)) == WM_LBUTTONDOWN) MessageBeep(0);
        return 0;
      }
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
      return 1;
    }
    case WM_MOUSEACTIVATE:
      if (w->parent) {
        LRESULT r = SendMessage(H(w->parent), WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_NCHITTEST: return NcHitTest(w, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT sr = ScreenRect(w);
      POINT local{pt.x - sr.left, pt.y - sr.top};
      if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
        bool vert = wParam == HTVSCROLL;
        if (!IsEnabledChain(w)) return 0;
        ScrollState& st = vert ? w->vbar : w->hbar;
        auto reqs = ScrollPress(st, WindowBarRect(w, vert), vert, local);
        // Further mouse input now comes to this window, so a drag may leave the bar's rectangle.
        SetCapture(hWnd);
        InvalidateFrame(w);
        for (const ScrollRequest& r : reqs) {
          if (w->destroyed) break;
          CallProc(w, vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<uint16_t>(r.code), 0), 0);
        }
      } else if (wParam == HTCLOSE) {
        PostMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      // WM_SIZE and WM_MOVE arise here: a procedure that keeps WM_WINDOWPOSCHANGED to itself does
      // not get them from this code.
      if (wp && !(wp->flags & SWP_NOSIZE)) {
        RECT c;
        GetClientRect(hWnd, &c);
        SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<uint16_t>(c.right), static_cast<uint16_t>(c.bottom)));
      }
      // The WM_SIZE handler may have destroyed the window, so it is checked before w is read
      // again.
      if (wp && !(wp->flags & SWP_NOMOVE) && IsWindow(hWnd)) {
        RECT in = ClientInWindow(w);
        // Reports the corner of the client area, not of the frame. The 16-bit casts keep negative
        // positions readable for GET_X_LPARAM, -5 travelling as 0xFFFB.
        SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(static_cast<uint16_t>(w->rc.left + in.left), static_cast<uint16_t>(w->rc.top + in.top)));
      }
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
      if (mm) {
        Desktop& d = TheDesktop();
        mm->ptMaxSize = {d.metrics[SM_CXSCREEN], d.metrics[SM_CYSCREEN]};
        mm->ptMinTrackSize = {d.metrics[SM_CXMIN], d.metrics[SM_CYMIN]};
        mm->ptMaxTrackSize = {d.metrics[SM_CXSCREEN] + 12, d.metrics[SM_CYSCREEN] + 12};
      }
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      auto dc = reinterpret_cast<DCHandle>(wParam);
      bool window = uMsg == WM_CTLCOLOREDIT || uMsg == WM_CTLCOLORLISTBOX;
      // The colours go into the context and the brush into the answer, so a parent that passes the
      // message on gives its control a matching set.
      SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
      if (uMsg == WM_CTLCOLORSCROLLBAR) return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        Window* f = ThisQueue().focus;
        // A focus that already lies in this window's tree stays where it is.
        if (f == nullptr || RootOf(f) != RootOf(w)) SetFocus(hWnd);
      }
      return 0;
    case WM_CANCELMODE:
      if (ThisQueue().capture == w) {
        // Cleared before the release, so that neither bar counts as held once the capture is gone.
        w->hbar.tracking = w->vbar.tracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_VKEYTOITEM:
    // With -1 the list box carries out the key's usual action itself.
    case WM_CHARTOITEM: return -1;
  }
  return 0;
}

}  // namespace plat
