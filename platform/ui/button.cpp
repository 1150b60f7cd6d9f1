// "BUTTON": push and default buttons, check boxes, radio buttons (auto kinds check themselves),
// group boxes and bitmap buttons.
#include <strings.h>

#include "ctlutil.h"

namespace plat::ui {

namespace {

// A mouse press sets tracking and holds the capture until release, with pushed following the
// pointer. A press by the space bar sets pushed alone, which is how the handlers tell the two
// apart.
struct ButtonState : ControlState {
  uint32_t check = BST_UNCHECKED;
  bool pushed = false;
  bool tracking = false;
  BitmapHandle image = nullptr;
};

uint32_t Type(const Window* w) { return w->style & BS_TYPEMASK; }
// Includes check boxes and radio buttons drawn as push buttons. Code that needs a button without a
// check state tests for BS_PUSHLIKE as well.
bool IsPush(const Window* w) {
  uint32_t t = Type(w);
  return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || (w->style & BS_PUSHLIKE);
}
bool IsRadio(const Window* w) { return Type(w) == BS_RADIOBUTTON || Type(w) == BS_AUTORADIOBUTTON; }
bool IsButton(const Window* w) { return w->cls && strcasecmp(w->cls->name.c_str(), "BUTTON") == 0; }

// Unchecks the other auto radio buttons of the group the button is in.
void UncheckGroup(Window* w) {
  Window* p = w->parent;
  if (p == nullptr) return;
  auto& kids = p->children;
  auto it = std::find(kids.begin(), kids.end(), w);
  if (it == kids.end()) return;
  size_t at = static_cast<size_t>(it - kids.begin());
  // The group runs from the nearest sibling at or before w with WS_GROUP up to the one before the
  // next WS_GROUP. With the style on children 1 and 4 and w at 2, that is children 1 to 3.
  size_t first = at;
  while (first > 0 && !(kids[first]->style & WS_GROUP)) --first;
  size_t last = at;
  while (last + 1 < kids.size() && !(kids[last + 1]->style & WS_GROUP)) ++last;
  // A copy, because CallProc runs window code that may change the parent's list during the loop.
  std::vector<Window*> group(kids.begin() + static_cast<ptrdiff_t>(first), kids.begin() + static_cast<ptrdiff_t>(last) + 1);
  for (Window* s : group)
    if (s != w && !s->destroyed && IsButton(s) && Type(s) == BS_AUTORADIOBUTTON) CallProc(s, BM_SETCHECK, BST_UNCHECKED, 0);
}

// Shared end of a mouse click, a space bar press and BM_CLICK. The auto kinds change their check
// first, so the parent sees the new state when notified; for the other kinds the check is left to
// the parent.
void Click(Window* w) {
  WindowRef ref(w);
  auto* st = dynamic_cast<ButtonState*>(w->ctl.get());
  if (st == nullptr) return;
  switch (Type(w)) {
    case BS_AUTOCHECKBOX: st->check = st->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    // Cycles unchecked, checked, indeterminate and back to unchecked.
    case BS_AUTO3STATE: st->check = (st->check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
      st->check = BST_CHECKED;
      UncheckGroup(w);
      break;
  }
  // UncheckGroup sends messages, and their handlers may have destroyed this window.
  if (!ref.alive()) return;
  InvalidateWindow(w, nullptr, false);
  // Comes last, since the parent's handler may destroy the button.
  Notify(w, BN_CLICKED);
}

void Paint(Window* w, ButtonState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  DCHandle dc = p.dc();
  uint32_t t = Type(w);
  bool enabled = IsEnabledChain(w);
  bool focused = ThisQueue().focus == w;
  BrushHandle br = CtlColor(w, dc, IsPush(w) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
  // Set after CtlColor so that grey replaces a text colour chosen there.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT c = p.client();
  std::string text = w->text;
  // BS_CENTER is the left and right bits together, so it serves as the mask; BS_VCENTER does the
  // same for top and bottom. With neither vertical bit set, the content is centred.
  uint32_t align = w->style & BS_CENTER;
  uint32_t valign = w->style & BS_VCENTER;
  uint32_t fmt = (w->style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  if (t == BS_GROUPBOX) {
    // A frame with its text on the top line; the inside shows what lies under it.
    SIZE sz{};
    GetTextExtentPoint32(dc, "X", 1, &sz);
    // The frame starts half a text line down, so that the title straddles its top edge: with a 16
    // pixel line, 8 pixels below the client's top.
    RECT frame = p.ToSurface({c.left, c.top + sz.cy / 2, c.right, c.bottom});
    LookEdge(p.surface(), p.clip(), frame, 0x6);
    RECT tr{c.left + 8, c.top, c.right - 8, c.top + sz.cy};
    RECT calc = tr;
    DrawText(dc, text.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    if (!text.empty()) {
      // Blanks the frame behind the title with 2 pixels to spare on each side, but not beyond the
      // title's own area.
      RECT bg{tr.left - 2, tr.top, std::min(tr.right, static_cast<int32_t>(calc.right + 2)), tr.bottom};
      FillRect(dc, &bg, br);
      DrawText(dc, text.c_str(), -1, &tr, DT_SINGLELINE | DT_LEFT);
    }
    // Leaves before the client area is filled, which would cover the controls inside the box.
    return;
  }
  FillRect(dc, &c, br);
  if (IsPush(w)) {
    bool down = st->pushed || ((w->style & BS_PUSHLIKE) && st->check == BST_CHECKED);
    RECT in = LookButton(p.surface(), p.clip(), p.ToSurface(c), down, t == BS_DEFPUSHBUTTON, w->style & BS_FLAT);
    RECT content = p.FromSurface(in);
    if (st->image && (w->style & BS_BITMAP)) {
      BITMAP bm{};
      // The bitmap's size is needed to centre it: 40 pixels in a content width of 100 start 30
      // from the left.
      GetObject(reinterpret_cast<GdiHandle>(st->image), sizeof bm, &bm);
      DrawBitmapAt(dc, content.left + ((content.right - content.left) - bm.bmWidth) / 2,
                   content.top + ((content.bottom - content.top) - bm.bmHeight) / 2, st->image);
    } else {
      uint32_t h = align == BS_LEFT ? DT_LEFT : align == BS_RIGHT ? DT_RIGHT : DT_CENTER;
      RECT tr = content;
      // DrawText honours vertical centring and bottom alignment only for single-line text.
      if (fmt == DT_SINGLELINE) h |= valign == BS_TOP ? DT_TOP : valign == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
      DrawText(dc, text.c_str(), -1, &tr, fmt | h);
    }
    if (focused) {
      RECT f{content.left + 1, content.top + 1, content.right - 1, content.bottom - 1};
      DrawFocusRect(dc, &f);
    }
    return;
  }
  // Check box and radio button: the box, then the text beside it.
  int box = 13;
  bool leftText = w->style & BS_LEFTTEXT;
  // Centred unless a vertical style is set: in a client area 21 pixels high the box starts 4
  // pixels down.
  int by = valign == BS_TOP ? c.top : valign == BS_BOTTOM ? c.bottom - box : c.top + ((c.bottom - c.top) - box) / 2;
  RECT b = leftText ? RECT{c.right - box, by, c.right, by + box} : RECT{c.left, by, c.left + box, by + box};
  if (IsRadio(w))
    LookRadio(p.surface(), p.clip(), p.ToSurface(b), st->check == BST_CHECKED, enabled);
  else
    LookCheckBox(p.surface(), p.clip(), p.ToSurface(b), st->check, enabled);
  RECT tr = leftText ? RECT{c.left, c.top, c.right - box - 4, c.bottom} : RECT{c.left + box + 4, c.top, c.right, c.bottom};
  uint32_t h = align == BS_RIGHT ? DT_RIGHT : align == BS_CENTER ? DT_CENTER : DT_LEFT;
  if (fmt == DT_SINGLELINE) h |= valign == BS_TOP ? DT_TOP : valign == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
  if (st->image && (w->style & BS_BITMAP)) {
    DrawBitmapAt(dc, tr.left, tr.top, st->image);
  } else if (!text.empty()) {
    DrawText(dc, text.c_str(), -1, &tr, fmt | h);
    if (focused) {
      // DT_CALCRECT only measures, so the focus frame can hug the text and not the whole client
      // area.
      RECT calc = tr;
      DrawText(dc, text.c_str(), -1, &calc, fmt | DT_CALCRECT);
      int hgt = calc.bottom - calc.top;
      int top = fmt == DT_SINGLELINE ? tr.top + ((tr.bottom - tr.top) - hgt) / 2 : tr.top;
      RECT f{tr.left - 1, top, std::min(tr.right, calc.right) + 1, top + hgt};
      DrawFocusRect(dc, &f);
    }
  }
}

LRESULT QOXAPI ButtonProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  // The state is made with the first message of creation. Until it exists, messages go to the
  // default procedure, so the cases below can use st freely.
  if (msg == WM_NCCREATE) w->ctl = std::make_unique<ButtonState>();
  auto* st = dynamic_cast<ButtonState*>(w->ctl.get());
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  LRESULT r;
  if (FontMessage(w, msg, wp, lp, r)) return r;
  uint32_t t = Type(w);
  switch (msg) {
    case WM_GETDLGCODE:
      if (t == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadio(w)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (t == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    // A group box lets the mouse through to the windows it surrounds.
    case WM_NCHITTEST: return t == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case BM_GETCHECK: return IsPush(w) && !(w->style & BS_PUSHLIKE) ? 0 : st->check;
    case BM_SETCHECK:
      // A plain push button has no check state: setting it is ignored and reading it gives 0.
      if (IsPush(w) && !(w->style & BS_PUSHLIKE)) return 0;
      if (st->check != (wp & 3)) {
        st->check = static_cast<uint32_t>(wp & 3);
        InvalidateWindow(w, nullptr, false);
      }
      return 0;
    case BM_GETSTATE:
      return st->check | (st->pushed ? BST_PUSHED : 0) | (ThisQueue().focus == w ? BST_FOCUS : 0);
    case BM_SETSTATE:
      if (st->pushed != (wp != 0)) {
        st->pushed = wp != 0;
        InvalidateWindow(w, nullptr, false);
      }
      return 0;
    case BM_SETSTYLE:
      // Replaces only the button's own low 16 bits; window styles such as WS_GROUP and WS_VISIBLE
      // are in the upper half and stay.
      w->style = (w->style & 0xFFFF0000u) | static_cast<uint32_t>(wp & 0xFFFF);
      if (lp) InvalidateWindow(w, nullptr, true);
      return 0;
    case BM_CLICK:
      if (!IsEnabledChain(w) || t == BS_GROUPBOX) return 0;
      SetFocus(h);
      // SetFocus runs focus handlers that may destroy the button, so the handle is looked up again
      // before w is used.
      if (IsWindow(h)) Click(w);
      return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(st->image);
    case BM_SETIMAGE: {
      BitmapHandle old = st->image;
      st->image = wp == IMAGE_BITMAP ? reinterpret_cast<BitmapHandle>(lp) : nullptr;
      InvalidateWindow(w, nullptr, true);
      // The previous image goes back to the sender and is not freed here. Any type other than
      // IMAGE_BITMAP clears the image.
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_LBUTTONDBLCLK:
      if (IsRadio(w) || (w->style & BS_NOTIFY)) Notify(w, BN_DOUBLECLICKED);
      if (!IsWindow(h)) return 0;
      // The second press of a double click is also an ordinary press, so two quick clicks give two
      // BN_CLICKED.
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (t == BS_GROUPBOX) return 0;
      SetFocus(h);
      if (!IsWindow(h)) return 0;
      // With the capture, moves and the release arrive even when the pointer has left the button.
      SetCapture(h);
      st->tracking = true;
      st->pushed = true;
      InvalidateWindow(w, nullptr, false);
      return 0;
    case WM_MOUSEMOVE:
      if (st->tracking) {
        RECT c;
        GetClientRect(h, &c);
        // The button rises when the pointer leaves it and sinks when it returns, so a release
        // outside is no click.
        bool in = PtInRect(&c, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (in != st->pushed) {
          st->pushed = in;
          InvalidateWindow(w, nullptr, false);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (st->tracking) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler then finds
        // nothing to cancel. pushed is saved first, because it decides whether this was a click.
        st->tracking = false;
        bool clicked = st->pushed;
        st->pushed = false;
        ReleaseCapture();
        InvalidateWindow(w, nullptr, false);
        if (clicked) Click(w);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture in the middle of a press: the press ends without a click.
      if (st->tracking && reinterpret_cast<WindowHandle>(lp) != h) {
        st->tracking = false;
        st->pushed = false;
        InvalidateWindow(w, nullptr, false);
      }
      return 0;
    case WM_KEYDOWN:
      // A held key sends WM_KEYDOWN repeatedly; the test for pushed makes only the first one
      // count.
      if (wp == VK_SPACE && !st->pushed && t != BS_GROUPBOX) {
        st->pushed = true;
        InvalidateWindow(w, nullptr, false);
      }
      return 0;
    case WM_KEYUP:
      // While the mouse holds the button down, letting go of the space bar must not click it.
      if (wp == VK_SPACE && st->pushed && !st->tracking) {
        st->pushed = false;
        Click(w);
      }
      return 0;
    case WM_SETFOCUS:
      InvalidateWindow(w, nullptr, false);
      if (w->style & BS_NOTIFY) Notify(w, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus cancels a space bar press, as its WM_KEYUP will go elsewhere. A mouse
      // press is left to the capture messages.
      if (st->pushed && !st->tracking) st->pushed = false;
      InvalidateWindow(w, nullptr, false);
      if (w->style & BS_NOTIFY) Notify(w, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateWindow(w, nullptr, true); return 0;
    case WM_SETTEXT:
      // The default procedure handles the new text first, so that the repaint shows it.
      DefWindowProc(h, msg, wp, lp);
      InvalidateWindow(w, nullptr, true);
      return 1;
    // Reports the background as erased; Paint fills it itself, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

void RegisterButtonClass() {
  // Without CS_DBLCLKS the class would get no WM_LBUTTONDBLCLK, and so send no BN_DOUBLECLICKED.
  RegisterSystemClass("BUTTON", CS_DBLCLKS, ButtonProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui
