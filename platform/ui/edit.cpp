// "EDIT": one line of text with a caret and a selection. It tells its parent EN_UPDATE and then
// EN_CHANGE for every change (WM_SETTEXT too), and EN_SETFOCUS and EN_KILLFOCUS with the focus messages,
// also when one is sent by hand.
#include <algorithm>
#include <strings.h>

#include "ctlutil.h"
#include "text.h"

namespace plat::ui {

// Keeps the edited line as UTF-32 code points in an EditState and mirrors it as UTF-8 in the
// window's own text. EditProc creates that state at WM_NCCREATE and hands messages to the helpers:
// typing and deleting go through Replace, caret moves through MoveCaret, and both bring the caret
// into view by setting the scroll that Paint and IndexAt share. Notifications run the parent's
// code, which may destroy the window and its state with it. When the parent is a combobox, it is
// offered key-down messages before the edit acts on them.
bool ComboEditKey(Window* edit, uint32_t msg, WPARAM vk);  // combobox.cpp
bool ComboIsDropped(Window* combo);
void ComboEditFocus(Window* edit, bool gained, WindowHandle other);

namespace {

struct EditState : ControlState {
  std::u32string text;
  // Either may be the larger: extending from 5 back to 3 leaves anchor 5 and caret 3, so ranges
  // are read through SelLo and SelHi. Equal values mean no selection. Both are code point indexes
  // from 0 to text.size().
  int anchor = 0, caret = 0;  // the selection runs between them
  // Counted in code points and applied in Replace; WM_SETTEXT and the creation text are not cut to
  // it.
  int limit = 0x7FFFFFFE;
  int scroll = 0;              // the pixel of the text at the left edge
  bool modified = false;
  bool tracking = false;
};

int SelLo(const EditState* st) { return std::min(st->anchor, st->caret); }
int SelHi(const EditState* st) { return std::max(st->anchor, st->caret); }

bool InCombo(const Window* w) {
  return w->parent && w->parent->cls && strcasecmp(w->parent->cls->name.c_str(), "COMBOBOX") == 0;
}

// A password shows one asterisk per code point, so an index into the shown string is also an index
// into text. Measuring, hit testing and drawing must all use this string or the caret would drift
// from the glyphs.
std::u32string Shown(const Window* w, const EditState* st) {
  return (w->style & ES_PASSWORD) ? std::u32string(st->text.size(), U'*') : st->text;
}

FaceSize* Face(Window* w) { return FaceOf(CtlFont(w)); }

// Measured from the start of the text, before scrolling; a caller that wants a client position
// adds 1 - scroll.
int XOf(Window* w, EditState* st, int index) {
  std::u32string s = Shown(w, st);
  return MeasureRun(Face(w), std::u32string_view(s).substr(0, static_cast<size_t>(index)));
}

int IndexAt(Window* w, EditState* st, int x) {
  std::u32string s = Shown(w, st);
  FaceSize* f = Face(w);
  int pen = 1 - st->scroll;
  for (size_t i = 0; i < s.size(); ++i) {
    int adv = Advance(f, s[i]);
    // The middle of a glyph divides its two sides. With scroll 0 and a first glyph 8 wide, x = 4
    // is below 1 + 4 and gives index 0, while x = 5 goes on and gives index 1 if the next glyph is
    // as wide.
    if (x < pen + adv / 2) return static_cast<int>(i);
    pen += adv;
  }
  return static_cast<int>(s.size());
}

void KeepCaretVisible(Window* w, EditState* st) {
  RECT c;
  GetClientRect(H(w), &c);
  // Three pixels are held back for the margins and the caret. With a client width of 103, width is
  // 100; a caret at 250 sets scroll to 150 and is drawn at 1 + 250 - 150 = 101, the last column
  // inside Paint's clip.
  int width = std::max(1, static_cast<int>(c.right) - 3);
  int x = XOf(w, st, st->caret);
  if (x - st->scroll > width) st->scroll = x - width;
  if (x < st->scroll) st->scroll = x;
  st->scroll = std::max(0, st->scroll);
}

void Changed(Window* w, EditState* st) {
  // The mirror is refreshed before the notifications, so a parent that reads the window's text in
  // its handler gets the new one.
  w->text = U32ToUtf8(st->text);
  st->modified = true;
  KeepCaretVisible(w, st);
  WindowRef ref(w);
  Notify(w, EN_UPDATE);
  // The EN_UPDATE handler may have destroyed the window; w and st must not be touched then.
  if (!ref.alive()) return;
  InvalidateWindow(w, nullptr, true);
  Notify(w, EN_CHANGE);
}

std::u32string Cased(const Window* w, std::u32string s) {
  for (char32_t& c : s) {
    // Only ASCII letters change case, which also keeps the argument of toupper and tolower within
    // their valid range.
    if (c >= 128) continue;
    if (w->style & ES_UPPERCASE) c = static_cast<char32_t>(std::toupper(static_cast<int>(c)));
    if (w->style & ES_LOWERCASE) c = static_cast<char32_t>(std::tolower(static_cast<int>(c)));
  }
  return s;
}

// Replaces the selection; false (and a beep) when the limit leaves no room.
bool Replace(Window* w, EditState* st, std::u32string with) {
  with = Cased(w, std::move(with));
  int lo = SelLo(st), hi = SelHi(st);
  // The selected text is about to go, so its length counts as free. With limit 10, 8 characters
  // and 3 of them selected, room is 10 - (8 - 3) = 5, and an insert of 7 keeps its first 5.
  int room = st->limit - (static_cast<int>(st->text.size()) - (hi - lo));
  bool cut = static_cast<int>(with.size()) > room;
  if (cut) with.resize(static_cast<size_t>(std::max(0, room)));
  if (cut && with.empty()) {
    MessageBeep(0);
    Notify(w, EN_MAXTEXT);
    return false;
  }
  st->text.replace(static_cast<size_t>(lo), static_cast<size_t>(hi - lo), with);
  st->anchor = st->caret = lo + static_cast<int>(with.size());
  Changed(w, st);
  if (cut) Notify(w, EN_MAXTEXT);
  return true;
}

void Paint(Window* w, EditState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  DCHandle dc = p.dc();
  bool enabled = IsEnabledChain(w);
  bool plain = enabled && !(w->style & ES_READONLY);
  // A read-only or disabled edit asks for its colours as a static control does. The call must come
  // before GetTextColor below, since the parent may set the text colour on this context.
  BrushHandle br = CtlColor(w, dc, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  RECT c = p.client();
  FillRect(dc, &c, br);
  FaceSize* f = Face(w);
  std::u32string s = Shown(w, st);
  int lh = LineHeight(f);
  int y = std::max(0, static_cast<int>((c.bottom - c.top) - lh) / 2);
  int x0 = 1 - st->scroll;
  bool focused = ThisQueue().focus == w;
  RECT clip = p.ToSurface({c.left + 1, c.top, c.right - 1, c.bottom});
  IntersectRect(&clip, &clip, &p.clip());
  uint32_t textPx = ToPixel(enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT));
  POINT o = {p.ToSurface({0, 0, 0, 0}).left, p.ToSurface({0, 0, 0, 0}).top};
  DrawRun(p.surface(), clip, o.x + x0, o.y + y, f, s, textPx, false, false);
  int lo = SelLo(st), hi = SelHi(st);
  // The selected part is drawn a second time, over the plain text, on a highlight bar. Without
  // focus it shows only with ES_NOHIDESEL, though the selection itself is kept.
  if (lo != hi && (focused || (w->style & ES_NOHIDESEL))) {
    int a = XOf(w, st, lo), b = XOf(w, st, hi);
    RECT sel{o.x + x0 + a, o.y + y, o.x + x0 + b, o.y + y + lh};
    LookFill(p.surface(), clip, sel, SysPx(COLOR_HIGHLIGHT));
    DrawRun(p.surface(), clip, o.x + x0 + a, o.y + y, f,
            std::u32string_view(s).substr(static_cast<size_t>(lo), static_cast<size_t>(hi - lo)),
            SysPx(COLOR_HIGHLIGHTTEXT), false, false);
  }
  if (focused) {
    int cx = o.x + x0 + XOf(w, st, st->caret);
    LookFill(p.surface(), clip, {cx, o.y + y, cx + 1, o.y + y + lh}, textPx);
  }
}

void MoveCaret(Window* w, EditState* st, int to, bool extend) {
  // Callers may pass one step too far, such as caret - 1 at 0; the clamp turns that into no move.
  st->caret = std::clamp(to, 0, static_cast<int>(st->text.size()));
  if (!extend) st->anchor = st->caret;
  KeepCaretVisible(w, st);
  InvalidateWindow(w, nullptr, false);
}

LRESULT QOXAPI EditProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  // The state has to exist before the cast below, which sends messages to DefWindowProc as long as
  // there is none. The creation text is set without any notification.
  if (msg == WM_NCCREATE) {
    auto st = std::make_unique<EditState>();
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    if (cs && cs->lpszName) st->text = Cased(w, Utf8ToU32(cs->lpszName));
    w->ctl = std::move(st);
  }
  auto* st = dynamic_cast<EditState*>(w->ctl.get());
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  LRESULT r;
  if (FontMessage(w, msg, wp, lp, r)) return r;
  bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (msg) {
    case WM_NCCREATE:
      DefWindowProc(h, msg, wp, lp);
      // Set after DefWindowProc, so that the text with ES_UPPERCASE or ES_LOWERCASE applied is the
      // one that stays.
      w->text = U32ToUtf8(st->text);
      return 1;
    case WM_SETTEXT:
      st->text = Cased(w, Utf8ToU32(lp ? reinterpret_cast<const char*>(lp) : ""));
      st->anchor = st->caret = 0;
      st->scroll = 0;
      Changed(w, st);
      // Changed has set the flag, and the parent sees it set during the notifications; text set by
      // the program does not count as an edit afterwards. The check covers a handler that
      // destroyed the window.
      if (IsWindow(h)) st->modified = false;
      return 1;
    case WM_GETTEXT: return CopyOut(U32ToUtf8(st->text), reinterpret_cast<char*>(lp), static_cast<int>(wp));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(U32ToUtf8(st->text).size());
    case WM_GETDLGCODE: {
      uint32_t code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (InCombo(w) && ComboIsDropped(w->parent)) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case EM_GETSEL: {
      if (wp) *reinterpret_cast<uint32_t*>(wp) = static_cast<uint32_t>(SelLo(st));
      if (lp) *reinterpret_cast<uint32_t*>(lp) = static_cast<uint32_t>(SelHi(st));
      // The packed answer has 16 bits for each end, so larger positions read 0xFFFF; the two
      // pointers receive the full values.
      return MAKELONG(static_cast<uint16_t>(std::min(SelLo(st), 0xFFFF)), static_cast<uint16_t>(std::min(SelHi(st), 0xFFFF)));
    }
    case EM_SETSEL: {
      int n = static_cast<int>(st->text.size());
      int a = static_cast<int>(static_cast<intptr_t>(wp)), b = static_cast<int>(lp);
      if (a == -1) {
        st->anchor = st->caret;  // no selection
      } else {
        // A negative end means the end of the text: 0 and -1 on five characters give anchor 0 and
        // caret 5, which selects everything.
        if (b < 0) b = n;
        st->anchor = std::clamp(a, 0, n);
        st->caret = std::clamp(b, 0, n);
      }
      KeepCaretVisible(w, st);
      InvalidateWindow(w, nullptr, false);
      return 1;
    }
    case EM_REPLACESEL: Replace(w, st, Utf8ToU32(lp ? reinterpret_cast<const char*>(lp) : "")); return 0;
    case EM_SETLIMITTEXT: st->limit = wp == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wp, 0x7FFFFFFE)); return 0;
    case EM_GETLIMITTEXT: return st->limit;
    case EM_GETMODIFY: return st->modified;
    case EM_SETMODIFY: st->modified = wp != 0; return 0;
    case EM_SETREADONLY:
      w->style = wp ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
      InvalidateWindow(w, nullptr, true);
      return 1;
    case WM_CHAR: {
      char32_t ch = static_cast<char32_t>(wp);
      if (w->style & ES_READONLY) {
        if (ch >= 32 || ch == 8) MessageBeep(0);
        return 0;
      }
      // Backspace is 8, so it must be handled before the filter that drops codes below 32. Without
      // a selection it selects the character before the caret and replaces that with nothing.
      if (ch == 8) {
        if (SelLo(st) == SelHi(st)) {
          if (st->caret == 0) return 0;
          st->anchor = st->caret - 1;
        }
        Replace(w, st, U"");
        return 0;
      }
      if (ch < 32 || ch == 127) return 0;
      // The digit test covers typed characters only; EM_REPLACESEL and WM_SETTEXT pass it by.
      if ((w->style & ES_NUMBER) && (ch < U'0' || ch > U'9')) {
        MessageBeep(0);
        return 0;
      }
      Replace(w, st, std::u32string(1, ch));
      return 0;
    }
    case WM_KEYDOWN:
      if (InCombo(w) && ComboEditKey(w, msg, wp)) return 0;
      switch (wp) {
        // Without Shift, an arrow key collapses a selection to the end on its side: with 2 to 5
        // selected, Left goes to 2 and Right to 5.
        case VK_LEFT: MoveCaret(w, st, SelLo(st) == SelHi(st) || shift ? st->caret - 1 : SelLo(st), shift); return 0;
        case VK_RIGHT: MoveCaret(w, st, SelLo(st) == SelHi(st) || shift ? st->caret + 1 : SelHi(st), shift); return 0;
        case VK_HOME: MoveCaret(w, st, 0, shift); return 0;
        case VK_END: MoveCaret(w, st, static_cast<int>(st->text.size()), shift); return 0;
        case VK_DELETE:
          if (w->style & ES_READONLY) return 0;
          if (SelLo(st) == SelHi(st)) {
            if (st->caret >= static_cast<int>(st->text.size())) return 0;
            st->anchor = st->caret + 1;
          }
          Replace(w, st, U"");
          return 0;
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (InCombo(w) && ComboEditKey(w, msg, wp)) return 0;
      return DefWindowProc(h, msg, wp, lp);
    case WM_LBUTTONDOWN:
      SetFocus(h);
      // SetFocus runs the focus handlers of the parent and the combobox, which may destroy this
      // window.
      if (!IsWindow(h)) return 0;
      MoveCaret(w, st, IndexAt(w, st, GET_X_LPARAM(lp)), shift);
      SetCapture(h);
      st->tracking = true;
      return 0;
    case WM_LBUTTONDBLCLK:
      // Selects the whole line. The message arrives because the class is registered with
      // CS_DBLCLKS.
      st->anchor = 0;
      MoveCaret(w, st, static_cast<int>(st->text.size()), true);
      return 0;
    case WM_MOUSEMOVE:
      if (st->tracking) MoveCaret(w, st, IndexAt(w, st, GET_X_LPARAM(lp)), true);
      return 0;
    case WM_LBUTTONUP:
      if (st->tracking) {
        st->tracking = false;
        ReleaseCapture();
      }
      return 0;
    // Ends the drag when the capture goes elsewhere, or later mouse moves would go on extending
    // the selection.
    case WM_CAPTURECHANGED: st->tracking = false; return 0;
    case WM_SETFOCUS:
      // Paint draws the caret and the highlight by focus, so gaining or losing it needs a repaint.
      InvalidateWindow(w, nullptr, false);
      if (InCombo(w)) ComboEditFocus(w, true, reinterpret_cast<WindowHandle>(wp));
      if (IsWindow(h)) Notify(w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateWindow(w, nullptr, false);
      if (InCombo(w)) ComboEditFocus(w, false, reinterpret_cast<WindowHandle>(wp));
      if (IsWindow(h)) Notify(w, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateWindow(w, nullptr, true); return 0;
    case WM_SIZE:
      KeepCaretVisible(w, st);
      return 0;
    // Paint fills the whole client area itself, so there is nothing to erase beforehand.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

void RegisterEditClass() {
  RegisterSystemClass("EDIT", CS_DBLCLKS, EditProc, 0, LoadCursor(nullptr, IDC_IBEAM), nullptr);
}

}  // namespace plat::ui
