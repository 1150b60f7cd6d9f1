// "COMBOBOX": a drop-down list (CBS_DROPDOWNLIST) or an edit field with a drop-down list
// (CBS_DROPDOWN). The window keeps its closed height; the height it is given is the height of the
// dropped list. Opening sends CBN_DROPDOWN before the list shows; picking an entry sends
// CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP; the arrow keys on a closed box change the entry with
// CBN_SELCHANGE and CBN_SELENDOK.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "ctlutil.h"
#include "listcore.h"

namespace plat::ui {

namespace {

// WM_COMMAND tells the field's notices by this id and drops those of another id.
constexpr int kEditId = 1001;

// Hangs on the window's ctl from WM_NCCREATE on. The edit field and the list window are kept as
// handle values, not pointers, and looked up at each use, so one that was destroyed is simply not
// found.
struct ComboState : ControlState {
  ListCore list;
  // An index into list.items, or -1 for no entry. Adding or deleting entries shifts it so that it
  // stays on the same entry.
  int cur = -1;
  int highlight = -1;  // the entry under the mouse or the keys while dropped
  bool dropped = false;
  bool pressed = false;  // the mouse went down in the list
  // Set while SetEditText writes to the field, so that the box's own change is not reported to the
  // owner as typing.
  bool settingText = false;
  // Counts the closed box as well as the list; ListRect and Step subtract ClosedHeight before they
  // turn it into rows.
  int dropHeight = 100;
  uint32_t edit = 0;
  uint32_t popup = 0;
};

// The two low style bits form one number (simple 1, drop-down 2, drop-down list 3), so they are
// compared as a whole: testing the bit of CBS_DROPDOWN alone would match the list kind too.
bool Editable(const Window* w) { return (w->style & 3) == CBS_DROPDOWN || (w->style & 3) == CBS_SIMPLE; }

int ItemHeight(Window* w) { return LineHeight(FaceOf(CtlFont(w))); }
// With a 16-pixel line this is 24, of which Layout gives the field 18 when the client area is as
// high as the window.
int ClosedHeight(Window* w) { return ItemHeight(w) + 8; }
int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Null for a null window and for one whose ctl is of another type, so ComboEditKey and
// ComboEditFocus can ask about the parent of an edit field that is in no combo box.
ComboState* StateOfCombo(Window* w) { return w ? dynamic_cast<ComboState*>(w->ctl.get()) : nullptr; }

void SetEditText(Window* w, ComboState* st, const std::string& text) {
  WindowHandle e = HandleFrom<WindowHandle>(st->edit);
  if (!IsWindow(e)) return;
  // Any EN_CHANGE or EN_UPDATE that reaches the box during these two calls is dropped in
  // WM_COMMAND.
  st->settingText = true;
  SetWindowText(e, text.c_str());
  SendMessage(e, EM_SETSEL, 0, -1);
  st->settingText = false;
  (void)w;
}

void ShowCurrent(Window* w, ComboState* st) {
  // With cur at -1 the field keeps its text, which is why the messages that clear the selection
  // empty the field themselves.
  if (Editable(w) && st->list.Valid(st->cur)) SetEditText(w, st, st->list.items[static_cast<size_t>(st->cur)].text);
  InvalidateWindow(w, nullptr, true);
}

RECT ListRect(Window* w, ComboState* st) {
  RECT r = ScreenRect(w);
  // Whole rows only, and at least one even for an empty list. With dropHeight 100, a closed height
  // of 24 and rows of 16, 76 / 16 gives 4 rows; ten entries then get a window 4 * 16 + 2 = 66
  // high, the 2 being its border.
  int rows = std::max(1, std::min(st->list.Count(), std::max(1, (st->dropHeight - ClosedHeight(w)) / std::max(1, ItemHeight(w)))));
  return {r.left, r.bottom, r.right, r.bottom + rows * ItemHeight(w) + 2};
}

// Null until the first Drop has made the window; afterwards CloseUp only hides it and the next
// Drop uses it again.
Window* Popup(ComboState* st) { return FindWindowAnyThread(HandleFrom<WindowHandle>(st->popup)); }

void Drop(Window* w, ComboState* st) {
  if (st->dropped) return;
  // The owner's handler may destroy the box, and st goes with it, so the reference is checked
  // before either is used again.
  WindowRef ref(w);
  Notify(w, CBN_DROPDOWN);  // the owner may fill the list now
  if (!ref.alive()) return;
  // Measured after CBN_DROPDOWN so that entries added by the owner count towards the rows.
  RECT lr = ListRect(w, st);
  Window* pop = Popup(st);
  if (pop == nullptr) {
    WindowHandle p = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | WS_BORDER, lr.left,
                                    lr.top, lr.right - lr.left, lr.bottom - lr.top, H(w), 0, nullptr, nullptr);
    if (p == nullptr) return;
    // ListProc finds its box through this handle when it paints, so it is stored before the window
    // is shown.
    SetWindowLongPtr(p, GWLP_USERDATA, static_cast<intptr_t>(w->handle));
    st->popup = HandleValue(p);
    pop = Popup(st);
  } else {
    // The box may have moved and the number of entries changed since the list was last down.
    SetWindowPos(H(pop), HWND_TOPMOST, lr.left, lr.top, lr.right - lr.left, lr.bottom - lr.top, SWP_NOACTIVATE);
  }
  st->highlight = st->cur;
  st->dropped = true;
  st->pressed = false;
  // Shown without activation, so the owner's window stays the active one while the list is down.
  ShowWindow(H(pop), SW_SHOWNA);
  // With the capture, clicks outside the list reach the box too, and DroppedMouse can close on
  // them.
  SetCapture(H(w));
  InvalidateWindow(w, nullptr, false);
}

// Closes the list: with a pick (the entry's index), with the entry the keys chose (keep), or cancelled.
enum class Close { Pick, Keep, Cancel };
void CloseUp(Window* w, ComboState* st, Close how, int item = -1) {
  if (!st->dropped) return;
  // Cleared before the capture is released: ReleaseCapture brings WM_CAPTURECHANGED, which would
  // otherwise close the list a second time as a cancel.
  st->dropped = false;
  st->pressed = false;
  if (Window* pop = Popup(st)) ShowWindow(H(pop), SW_HIDE);
  if (GetCapture() == H(w)) ReleaseCapture();
  InvalidateWindow(w, nullptr, false);
  WindowRef ref(w);
  // A pick with an index that is not in the list ends as a cancel. cur changes before the notices,
  // so an owner that asks CB_GETCURSEL in its handler gets the new entry.
  if (how == Close::Pick && st->list.Valid(item)) {
    st->cur = item;
    ShowCurrent(w, st);
    Notify(w, CBN_SELCHANGE);
    if (ref.alive()) Notify(w, CBN_SELENDOK);
  } else if (how == Close::Keep) {
    // Step has already moved cur and sent CBN_SELCHANGE for each move; only the confirmation is
    // left.
    Notify(w, CBN_SELENDOK);
  } else {
    Notify(w, CBN_SELENDCANCEL);
  }
  if (ref.alive()) Notify(w, CBN_CLOSEUP);
}

// Moves the entry by a key; answers whether the key was one of those.
bool Step(Window* w, ComboState* st, uint32_t vk) {
  int n = st->list.Count();
  // While dropped, the keys go on from the highlight, which the mouse may have moved away from
  // cur.
  int at = st->dropped ? st->highlight : st->cur;
  int to = at;
  // The rows that fit into the full drop height, however few entries there are: with the 4 rows of
  // ListRect's example, Page Down goes from entry 2 to 6.
  int page = std::max(1, (st->dropHeight - ClosedHeight(w)) / std::max(1, ItemHeight(w)));
  switch (vk) {
    case VK_UP: to = at < 0 ? 0 : at - 1; break;
    case VK_DOWN: to = at + 1; break;
    case VK_PRIOR: to = at - page; break;
    case VK_NEXT: to = at < 0 ? page - 1 : at + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    default: return false;
  }
  // The key counts as taken even with no entries, and std::clamp must not be called with an upper
  // bound of -1.
  if (n == 0) return true;
  to = std::clamp(to, 0, n - 1);
  // At cur there is normally nothing to do. But if cur is 2 and the mouse has left the highlight
  // on 3, Up gives 2 again, and the highlight still has to move back.
  if (to == st->cur && !(st->dropped && to != st->highlight)) return true;
  st->cur = to;
  st->highlight = to;
  ShowCurrent(w, st);
  if (Window* pop = Popup(st)) InvalidateWindow(pop, nullptr, false);
  WindowRef ref(w);
  Notify(w, CBN_SELCHANGE);
  // While the list is down the choice is still open; CBN_SELENDOK then comes from CloseUp.
  if (ref.alive() && !st->dropped) Notify(w, CBN_SELENDOK);
  return true;
}

// The keys every combo box takes, from itself or from its edit field.
bool Key(Window* w, ComboState* st, uint32_t msg, uint32_t vk) {
  // Alt is known only from the kind of message, so callers must pass msg on unchanged.
  bool alt = msg == WM_SYSKEYDOWN;
  if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    if (st->dropped)
      CloseUp(w, st, Close::Keep);
    else
      Drop(w, st);
    return true;
  }
  if (alt) return false;
  // Return and Escape are taken only while the list is down; on a closed box they are reported as
  // not taken.
  if (st->dropped && vk == VK_RETURN) {
    CloseUp(w, st, Close::Keep);
    return true;
  }
  if (st->dropped && vk == VK_ESCAPE) {
    CloseUp(w, st, Close::Cancel);
    return true;
  }
  if (Editable(w) && (vk == VK_HOME || vk == VK_END)) return false;  // the field's own
  return Step(w, st, vk);
}

void Paint(Window* w, ComboState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  DCHandle dc = p.dc();
  RECT c = p.client();
  bool enabled = IsEnabledChain(w);
  // Comes before the colour changes below, because the parent sets its own text colours in the
  // context while answering.
  BrushHandle br = CtlColor(w, dc, Editable(w) ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
  // The Look functions draw on the surface in its coordinates, while FillRect and DrawText go
  // through the context in client coordinates, hence the conversion in both directions.
  RECT in = p.FromSurface(LookEdge(p.surface(), p.clip(), p.ToSurface(c), 0xA));
  FillRect(dc, &in, br);
  RECT btn{in.right - ButtonWidth(), in.top, in.right, in.bottom};
  RECT face = LookButton(p.surface(), p.clip(), p.ToSurface(btn), st->dropped, false, false);
  LookArrow(p.surface(), p.clip(), face, 1, enabled ? SysPx(COLOR_BTNTEXT) : SysPx(COLOR_GRAYTEXT));
  if (Editable(w)) return;  // the edit field shows the text
  RECT field{in.left + 1, in.top + 1, btn.left - 1, in.bottom - 1};
  bool focused = ThisQueue().focus == w;
  // Once the list is down the highlight is shown there, so the closed field loses its own.
  if (focused && !st->dropped) {
    FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Set after the focus colours so that grey wins on a disabled box.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  if (st->list.Valid(st->cur)) {
    RECT tr{field.left + 1, field.top, field.right, field.bottom};
    DrawText(dc, st->list.items[static_cast<size_t>(st->cur)].text.c_str(), -1, &tr,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  }
  if (focused && !st->dropped) DrawFocusRect(dc, &field);
}

void Layout(Window* w, ComboState* st) {
  WindowHandle e = HandleFrom<WindowHandle>(st->edit);
  if (!IsWindow(e)) return;
  RECT c;
  GetClientRect(H(w), &c);
  // Three pixels are left free on each side and the button's width on the right: a client area of
  // 120 by 24 with a 16-pixel button gives a field of 98 by 18. A very small box gives 0, not a
  // negative size.
  SetWindowPos(e, nullptr, 3, 3, std::max(0, static_cast<int>(c.right) - 6 - ButtonWidth()), std::max(0, static_cast<int>(c.bottom) - 6),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The mouse while the list is down (the box holds the capture): screen coordinates.
void DroppedMouse(Window* w, ComboState* st, uint32_t msg, POINT screen) {
  Window* pop = Popup(st);
  // Without a list window the rectangle is empty and contains no point, so a press counts as
  // outside.
  RECT lr = pop ? ScreenRect(pop) : RECT{0, 0, 0, 0};
  RECT box = ScreenRect(w);
  bool inList = PtInRect(&lr, screen);
  int item = -1;
  // The 1 is the top border. With rows of 16, a point 40 below the window's top is in row (40 - 1)
  // / 16 = 2; a row without an entry becomes -1 on the next line.
  if (inList) item = (screen.y - lr.top - 1) / std::max(1, ItemHeight(w));
  if (!st->list.Valid(item)) item = -1;
  if (msg == WM_MOUSEMOVE) {
    // Leaving the list does not clear the highlight; it stays on the last entry the mouse was
    // over.
    if (inList && item != st->highlight && item >= 0) {
      st->highlight = item;
      if (pop) InvalidateWindow(pop, nullptr, false);
    }
    return;
  }
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    if (inList) {
      // Only a release that follows a press in the list picks an entry, so letting go of the click
      // that opened the list picks nothing.
      st->pressed = true;
      return;
    }
    CloseUp(w, st, Close::Cancel);  // outside the list, the box included
    (void)box;
    return;
  }
  if (msg == WM_LBUTTONUP && inList && st->pressed && item >= 0) CloseUp(w, st, Close::Pick, item);
}

// Messages that leave the switch, WM_NCCREATE among them, go on to DefWindowProc.
LRESULT QOXAPI ComboProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  // The state is made this early so that WM_CREATE and the size messages it causes already find
  // it.
  if (msg == WM_NCCREATE) {
    auto st = std::make_unique<ComboState>();
    st->list.sorted = w->style & CBS_SORT;
    w->ctl = std::move(st);
    w->style &= ~(WS_VSCROLL | WS_HSCROLL);  // those are the list's, not the box's
  }
  ComboState* st = StateOfCombo(w);
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  ListCore& list = st->list;
  // Read as signed, so that -1 in wp arrives as -1.
  int index = static_cast<int>(static_cast<intptr_t>(wp));
  // Called only by the messages whose lp is a string; for others lp may be no pointer at all. Null
  // reads as the empty string.
  auto text = [lp] { return std::string(lp ? reinterpret_cast<const char*>(lp) : ""); };
  switch (msg) {
    case WM_CREATE: {
      // Taken before the SetWindowPos below shrinks the window to its closed height, after which
      // rc no longer holds the requested one.
      st->dropHeight = std::max(w->rc.bottom - w->rc.top, ClosedHeight(w));
      if (Editable(w)) {
        // Position and size are provisional; Layout sets them on WM_SIZE.
        WindowHandle e = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 3, 3, 10, 10, h, kEditId,
                                        w->inst, nullptr);
        st->edit = HandleValue(e);
      }
      SetWindowPos(h, nullptr, 0, 0, w->rc.right - w->rc.left, ClosedHeight(w), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      if (Window* pop = Popup(st)) DestroyWindow(H(pop));
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* wp2 = reinterpret_cast<WINDOWPOS*>(lp);
      if (wp2 && !(wp2->flags & SWP_NOSIZE)) {
        // A resize to 200 with a closed height of 24 stores 200 for the list and leaves the window
        // at 24. A height of 24 or less, as in the box's own calls, leaves the stored one alone.
        if (wp2->cy > ClosedHeight(w)) st->dropHeight = wp2->cy;
        wp2->cy = ClosedHeight(w);
      }
      return 0;
    }
    case WM_SIZE: Layout(w, st); return 0;
    case WM_SETFONT: {
      // Stored first, since ClosedHeight below measures with the window's font and the box has to
      // take its new height.
      w->font = reinterpret_cast<FontHandle>(wp);
      if (IsWindow(HandleFrom<WindowHandle>(st->edit))) SendMessage(HandleFrom<WindowHandle>(st->edit), WM_SETFONT, wp, lp);
      SetWindowPos(h, nullptr, 0, 0, w->rc.right - w->rc.left, ClosedHeight(w), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      InvalidateWindow(w, nullptr, true);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETTEXT:
      if (Editable(w)) {
        SetEditText(w, st, text());
      } else {
        // A box without a field can only show one of its entries: the text selects the exact
        // match, and without one the selection stays as it was.
        int i = list.Find(-1, text(), true);
        if (i < 0) return CB_ERR;
        st->cur = i;
        InvalidateWindow(w, nullptr, true);
      }
      return 1;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      std::string t = Editable(w) ? GetWindowTextString(HandleFrom<WindowHandle>(st->edit))
                                  : list.Valid(st->cur) ? list.items[static_cast<size_t>(st->cur)].text : "";
      if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(t.size());
      return CopyOut(t, reinterpret_cast<char*>(lp), static_cast<int>(wp));
    }
    case CB_ADDSTRING: {
      int i = list.Add(text());
      // In a sorted list the new entry may land before the current one: with cur at 3, an entry
      // placed at 1 moves cur to 4.
      if (st->cur >= i) ++st->cur;
      return i;
    }
    case CB_INSERTSTRING: {
      int i = list.Insert(index, text());
      if (i < 0) return CB_ERR;
      if (st->cur >= i) ++st->cur;
      return i;
    }
    case CB_DELETESTRING:
      if (!list.Remove(index)) return CB_ERR;
      // Deleting the current entry leaves no selection, and the next test then does not apply to
      // -1. Deleting entry 2 with cur at 5 makes it 4.
      if (st->cur == index) st->cur = -1;
      if (st->cur > index) --st->cur;
      InvalidateWindow(w, nullptr, true);
      return list.Count();
    case CB_RESETCONTENT:
      list.items.clear();
      st->cur = st->highlight = -1;
      if (Editable(w)) SetEditText(w, st, "");
      InvalidateWindow(w, nullptr, true);
      return 0;
    case CB_GETCOUNT: return list.Count();
    case CB_GETCURSEL: return st->cur;
    case CB_SETCURSEL:
      // Clearing with -1 answers CB_ERR as well, although it did what was asked. A selection set
      // by message sends no CBN_SELCHANGE.
      if (index == -1 || !list.Valid(index)) {
        st->cur = -1;
        if (Editable(w)) SetEditText(w, st, "");
        InvalidateWindow(w, nullptr, true);
        return CB_ERR;
      }
      st->cur = index;
      ShowCurrent(w, st);
      return index;
    case CB_GETLBTEXT:
      if (!list.Valid(index)) return CB_ERR;
      if (lp) {
        const std::string& t = list.items[static_cast<size_t>(index)].text;
        // The message carries no buffer size: the caller must provide the length from
        // CB_GETLBTEXTLEN plus one for the terminator.
        std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
      }
      return static_cast<LRESULT>(list.items[static_cast<size_t>(index)].text.size());
    case CB_GETLBTEXTLEN: return list.Valid(index) ? static_cast<LRESULT>(list.items[static_cast<size_t>(index)].text.size()) : CB_ERR;
    case CB_GETITEMDATA: return list.Valid(index) ? list.items[static_cast<size_t>(index)].data : CB_ERR;
    case CB_SETITEMDATA:
      if (!list.Valid(index)) return CB_ERR;
      list.items[static_cast<size_t>(index)].data = lp;
      return 0;
    case CB_FINDSTRING: return list.Find(index, text(), false);
    case CB_FINDSTRINGEXACT: return list.Find(index, text(), true);
    case CB_SELECTSTRING: {
      int i = list.Find(index, text(), false);
      if (i < 0) return CB_ERR;
      st->cur = i;
      ShowCurrent(w, st);
      return i;
    }
    case CB_SHOWDROPDOWN:
      if (wp)
        Drop(w, st);
      else
        CloseUp(w, st, Close::Cancel);
      return 1;
    case CB_GETDROPPEDSTATE: return st->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      if (lp == 0) return 0;
      RECT r = ScreenRect(w);
      // Spans the box and the full drop height from the box's top, not the rows the list really
      // shows.
      r.bottom = r.top + std::max(st->dropHeight, ClosedHeight(w));
      *reinterpret_cast<RECT*>(lp) = r;
      return 1;
    }
    case CB_SETEDITSEL:
      if (!Editable(w)) return CB_ERR;
      // Start and end are packed as two 16-bit words; the signed casts keep an end of 0xFFFF as
      // -1, which selects to the end of the text.
      SendMessage(HandleFrom<WindowHandle>(st->edit), EM_SETSEL, static_cast<WPARAM>(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)))),
                  static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp))));
      return 1;
    case CB_GETEDITSEL:
      if (!Editable(w)) return CB_ERR;
      return SendMessage(HandleFrom<WindowHandle>(st->edit), EM_GETSEL, wp, lp);
    case CB_LIMITTEXT:
      if (!Editable(w)) return CB_ERR;
      SendMessage(HandleFrom<WindowHandle>(st->edit), EM_LIMITTEXT, wp, 0);
      return 1;
    case WM_COMMAND: {
      if (LOWORD(wp) != kEditId || st->settingText) return 0;
      uint16_t code = HIWORD(wp);
      // Passed on under the box's own id and handle, since the owner knows nothing of the inner
      // field.
      if (code == EN_CHANGE) Notify(w, CBN_EDITCHANGE);
      if (code == EN_UPDATE) Notify(w, CBN_EDITUPDATE);
      return 0;
    }
    // While the list is down the box asks for all keys, so that a dialog does not use Return and
    // Escape for its own buttons.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (st->dropped ? DLGC_WANTMESSAGE : 0u);
    case WM_SETFOCUS:
      if (Editable(w)) {
        // CBN_SETFOCUS is not sent here; ComboEditFocus sends it when the field gets the focus.
        SetFocus(HandleFrom<WindowHandle>(st->edit));
        return 0;
      }
      InvalidateWindow(w, nullptr, false);
      Notify(w, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (Editable(w)) return 0;  // the field tells
      if (st->dropped) CloseUp(w, st, Close::Cancel);
      InvalidateWindow(w, nullptr, false);
      if (IsWindow(h)) Notify(w, CBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (Key(w, st, msg, static_cast<uint32_t>(wp))) return 0;
      return msg == WM_SYSKEYDOWN ? DefWindowProc(h, msg, wp, lp) : 0;
    case WM_CHAR:
      // A letter picks the next entry that begins with it.
      if (!Editable(w) && wp >= 32) {
        std::string s = U32ToUtf8(std::u32string(1, static_cast<char32_t>(wp)));
        int i = list.Find(st->cur, s, false);
        // If the search comes back to the entry already chosen, the owner is not told of a change.
        if (i >= 0 && i != st->cur) {
          st->cur = i;
          ShowCurrent(w, st);
          WindowRef ref(w);
          Notify(w, CBN_SELCHANGE);
          if (ref.alive() && !st->dropped) Notify(w, CBN_SELENDOK);
        }
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      POINT screen = pt;
      // DroppedMouse compares with the screen rectangle of another window, and under the capture
      // the point may lie outside the box.
      ClientToScreen(h, &screen);
      if (st->dropped) {
        // The press that opened the list comes up over the box: the list stays.
        DroppedMouse(w, st, msg, screen);
        return 0;
      }
      if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        RECT c;
        GetClientRect(h, &c);
        // The 2 is the edge around the box: with a client width of 120 and a 16-pixel button, x
        // from 102 on hits it. In an editable box only the button opens the list, otherwise the
        // whole box does.
        bool onButton = pt.x >= c.right - 2 - ButtonWidth();
        if (!Editable(w) || onButton) {
          SetFocus(h);
          // The focus change runs handlers of other windows, which may have destroyed the box.
          if (IsWindow(h)) Drop(w, st);
        }
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse, so the list can no longer see clicks outside it. The
      // release in CloseUp does not come through here, as dropped is already false.
      if (st->dropped && reinterpret_cast<WindowHandle>(lp) != h) CloseUp(w, st, Close::Cancel);
      return 0;
    case WM_ENABLE: InvalidateWindow(w, nullptr, true); return 0;
    // Paint covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// The dropped list's window: it only shows the entries; the box holds the mouse.
LRESULT QOXAPI ListProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    Window* w = FindWindow(h);
    Window* combo = FindWindowAnyThread(HandleFrom<WindowHandle>(static_cast<uintptr_t>(GetWindowLongPtr(h, GWLP_USERDATA))));
    ComboState* st = StateOfCombo(combo);
    // Made even when the box is not found: BeginPaint and EndPaint inside it mark the area as
    // painted, or WM_PAINT would keep coming.
    ControlPaint p(w);
    if (p.ok() && st)
      PaintRows(p.surface(), p.clip(), p.ToSurface(p.client()), st->list, FaceOf(CtlFont(combo)), 0, ItemHeight(combo),
                st->highlight, -1, false, SysPx(COLOR_WINDOWTEXT), SysPx(COLOR_WINDOW));
    return 0;
  }
  // A click on the list must not take the activation from the owner's window.
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

bool ComboIsDropped(Window* combo) {
  ComboState* st = StateOfCombo(combo);
  return st && st->dropped;
}

// The edit field of an editable box hands the list's keys to the box.
bool ComboEditKey(Window* edit, uint32_t msg, WPARAM vk) {
  Window* w = edit->parent;
  ComboState* st = StateOfCombo(w);
  if (st == nullptr) return false;
  // These keys move the caret or delete text, so they stay with the field even while the list is
  // down.
  if (vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_DELETE) return false;
  return Key(w, st, msg, static_cast<uint32_t>(vk));
}

// The edit field's focus is the box's: CBN_SETFOCUS and CBN_KILLFOCUS come from the field, except
// when the focus stays within the box.
void ComboEditFocus(Window* edit, bool gained, WindowHandle other) {
  Window* w = edit->parent;
  ComboState* st = StateOfCombo(w);
  if (st == nullptr) return;
  Window* o = FindWindowAnyThread(other);
  if (gained) {
    // From the box itself means from outside: the box hands the focus it got to its field.
    if (o == nullptr || o == w || o->parent != w) Notify(w, CBN_SETFOCUS);
    return;
  }
  // A move between the box and its field is no loss of focus for the owner.
  if (o == w || (o && o->parent == w)) return;
  if (st->dropped) CloseUp(w, st, Close::Cancel);
  if (!w->destroyed) Notify(w, CBN_KILLFOCUS);
}

void RegisterComboBoxClass() {
  // CS_DBLCLKS turns the second of two quick presses into WM_LBUTTONDBLCLK, which is why the mouse
  // code treats that message like a press.
  RegisterSystemClass("COMBOBOX", CS_DBLCLKS, ComboProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
  RegisterSystemClass("ComboLBox", CS_DBLCLKS, ListProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui
