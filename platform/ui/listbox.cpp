// "LISTBOX": a list of entries with single, multiple (LBS_MULTIPLESEL) or extended selection, item
// data, its own vertical scroll bar, and WM_VKEYTOITEM for LBS_WANTKEYBOARDINPUT.
#include <algorithm>
#include <cstring>

#include "ctlutil.h"
#include "listcore.h"
#include "scrollcore.h"

namespace plat::ui {

namespace {

// Runs a list box from messages: ListBoxProc attaches this state to the window at WM_NCCREATE, and
// later messages change the entries, selection, caret or top row and then repaint. A
// single-selection box keeps its choice in cur, while the other kinds mark the entries themselves
// and leave cur alone. Changes that affect scrolling go through UpdateBar, which brings top back
// into range and copies it to the scroll bar. Mouse and movement keys share ClickSelect and
// ShowCaret, and the parent is notified last because its handler may destroy the box.
struct ListBoxState : ControlState {
  ListCore list;
  int cur = -1;    // the selection of a single-selection box
  int caret = 0;
  int anchor = 0;  // of an extended selection
  int top = 0;
};

bool Multi(const Window* w) { return w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

int ItemHeight(Window* w) { return LineHeight(FaceOf(CtlFont(w))); }

// Counts whole rows, and at least 1 so that paging and scrolling have something to work with. A
// client height of 100 with rows of 16 gives 6.
int Visible(Window* w) {
  RECT c;
  GetClientRect(H(w), &c);
  return std::max(1, static_cast<int>(c.bottom) / std::max(1, ItemHeight(w)));
}

// Callers may set top to any value and rely on the clamp here. With 20 entries and 6 rows, top is
// at most 14 and the bar runs from 0 to 19 with a page of 6. The frame is invalidated as well
// because the bar lies outside the client area.
void UpdateBar(Window* w, ListBoxState* st) {
  int rows = Visible(w);
  int maxTop = std::max(0, st->list.Count() - rows);
  st->top = std::clamp(st->top, 0, maxTop);
  w->vbar.min = 0;
  w->vbar.max = std::max(0, st->list.Count() - 1);
  w->vbar.page = rows;
  w->vbar.pos = st->top;
  w->vbar.disabledArrows = st->list.Count() > rows ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
  InvalidateFrame(w);
  InvalidateWindow(w, nullptr, true);
}

// Scrolls as little as needed to bring the caret into view: with 6 rows and top 0, a caret at 9
// moves top to 4.
void ShowCaret(Window* w, ListBoxState* st) {
  int rows = Visible(w);
  if (st->caret < st->top) st->top = st->caret;
  if (st->caret >= st->top + rows) st->top = st->caret - rows + 1;
  UpdateBar(w, st);
}

void NotifyIf(Window* w, uint16_t code) {
  if (w->style & LBS_NOTIFY) Notify(w, code);
}

// Selects the entry at i the way a click of this kind of box does; answers whether anything changed.
bool ClickSelect(Window* w, ListBoxState* st, int i, bool ctrl, bool shift) {
  if (!st->list.Valid(i)) return false;
  st->caret = i;
  if (!Multi(w)) {
    bool changed = st->cur != i;
    st->cur = i;
    return changed;
  }
  auto& items = st->list.items;
  // Tested before the extended case, so this style wins if both are set. Each click flips one
  // entry and leaves the others.
  if (w->style & LBS_MULTIPLESEL) {
    items[static_cast<size_t>(i)].selected = !items[static_cast<size_t>(i)].selected;
    return true;
  }
  if (ctrl) {
    items[static_cast<size_t>(i)].selected = !items[static_cast<size_t>(i)].selected;
    st->anchor = i;
    return true;
  }
  // Shift selects from the anchor to i and keeps the anchor, so the range can be changed again:
  // from anchor 2, a click at 5 selects 2 to 5 and a following one at 1 selects 1 to 2. Without
  // Shift the range is the one entry. Everything outside the range is deselected.
  int a = shift ? st->anchor : i;
  if (!shift) st->anchor = i;
  for (int k = 0; k < st->list.Count(); ++k) items[static_cast<size_t>(k)].selected = k >= std::min(a, i) && k <= std::max(a, i);
  return true;
}

void Paint(Window* w, ListBoxState* st) {
  ControlPaint p(w);
  if (!p.ok()) return;
  // Must come before GetTextColor below, since the handler of the colour message may set the text
  // colour in the context.
  BrushHandle br = CtlColor(w, p.dc(), WM_CTLCOLORLISTBOX);
  uint32_t bg;
  if (!BrushPixel(br, bg)) bg = SysPx(COLOR_WINDOW);
  bool enabled = IsEnabledChain(w);
  uint32_t textPx = enabled ? ToPixel(GetTextColor(p.dc())) : SysPx(COLOR_GRAYTEXT);
  // Boxes with several selections pass -2, which equals neither an entry index nor the -1 of an
  // empty selection.
  PaintRows(p.surface(), p.clip(), p.ToSurface(p.client()), st->list, FaceOf(CtlFont(w)), st->top, ItemHeight(w),
            Multi(w) ? -2 : st->cur, st->caret, ThisQueue().focus == w, textPx, bg);
}

// The cases may overshoot at both ends, and UpdateBar clamps: SB_BOTTOM with 20 entries and 6 rows
// sets 20 and ends at 14. Other codes return without a repaint.
void Scroll(Window* w, ListBoxState* st, int code, int pos) {
  int rows = Visible(w);
  switch (code) {
    case SB_LINEUP: --st->top; break;
    case SB_LINEDOWN: ++st->top; break;
    case SB_PAGEUP: st->top -= rows; break;
    case SB_PAGEDOWN: st->top += rows; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: st->top = pos; break;
    case SB_TOP: st->top = 0; break;
    case SB_BOTTOM: st->top = st->list.Count(); break;
    default: return;
  }
  UpdateBar(w, st);
}

LRESULT QOXAPI ListBoxProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  if (msg == WM_NCCREATE) {
    auto st = std::make_unique<ListBoxState>();
    // After the state is attached, WM_NCCREATE goes on to the default procedure below.
    st->list.sorted = w->style & LBS_SORT;
    w->ctl = std::move(st);
  }
  auto* st = dynamic_cast<ListBoxState*>(w->ctl.get());
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  LRESULT r;
  if (FontMessage(w, msg, wp, lp, r)) {
    // A new font changes the row height, and with it the number of rows that fit.
    if (msg == WM_SETFONT) UpdateBar(w, st);
    return r;
  }
  ListCore& list = st->list;
  // The cast keeps the sign, so a wParam of -1 arrives as -1.
  int index = static_cast<int>(static_cast<intptr_t>(wp));
  // A lambda, so lParam is read as a string just for the messages that carry one. Null counts as
  // empty text.
  auto text = [lp] { return std::string(lp ? reinterpret_cast<const char*>(lp) : ""); };
  switch (msg) {
    case LB_ADDSTRING: {
      int i = list.Add(text());
      // An entry added at or before the selected one pushes it down, so cur moves along: with cur
      // 3, adding at 3 makes it 4. A cur of -1 stays.
      if (!Multi(w) && st->cur >= i) ++st->cur;
      UpdateBar(w, st);
      return i;
    }
    case LB_INSERTSTRING: {
      int i = list.Insert(index, text());
      if (i < 0) return LB_ERR;
      if (!Multi(w) && st->cur >= i) ++st->cur;
      UpdateBar(w, st);
      return i;
    }
    case LB_DELETESTRING:
      if (!list.Remove(index)) return LB_ERR;
      // Removing the selected entry clears the selection; removing an earlier one shifts it, so
      // deleting 2 turns cur 5 into 4. After the first test has set -1, the second cannot apply.
      if (st->cur == index) st->cur = -1;
      if (st->cur > index) --st->cur;
      st->caret = std::min(st->caret, std::max(0, list.Count() - 1));
      UpdateBar(w, st);
      return list.Count();
    case LB_RESETCONTENT:
      list.items.clear();
      st->cur = -1;
      st->caret = st->top = st->anchor = 0;
      UpdateBar(w, st);
      return 0;
    case LB_GETCOUNT: return list.Count();
    case LB_GETCURSEL: return Multi(w) ? st->caret : st->cur;
    case LB_SETCURSEL:
      if (Multi(w)) return LB_ERR;
      if (index == -1) {
        st->cur = -1;
        InvalidateWindow(w, nullptr, true);
        // Clearing the selection with -1 also answers LB_ERR, although it has been done.
        return LB_ERR;
      }
      if (!list.Valid(index)) return LB_ERR;
      st->cur = st->caret = index;
      ShowCaret(w, st);
      return index;
    case LB_GETSEL:
      if (!list.Valid(index)) return LB_ERR;
      return Multi(w) ? list.items[static_cast<size_t>(index)].selected : index == st->cur;
    case LB_SETSEL: {
      if (!Multi(w)) return LB_ERR;
      // Here the index is in lParam and the new state in wParam; index -1 applies the state to all
      // entries.
      int i = static_cast<int>(lp);
      if (i == -1) {
        for (ListItem& it : list.items) it.selected = wp != 0;
      } else {
        if (!list.Valid(i)) return LB_ERR;
        list.items[static_cast<size_t>(i)].selected = wp != 0;
        st->caret = i;
      }
      InvalidateWindow(w, nullptr, true);
      return 0;
    }
    case LB_GETSELCOUNT: {
      if (!Multi(w)) return LB_ERR;
      return std::count_if(list.items.begin(), list.items.end(), [](const ListItem& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!Multi(w)) return LB_ERR;
      auto* out = reinterpret_cast<int32_t*>(lp);
      int n = 0;
      // The wParam is the capacity of the caller's array, and at most that many indices are
      // written. With a null array they are just counted.
      for (int i = 0; i < list.Count() && n < index; ++i)
        if (list.items[static_cast<size_t>(i)].selected) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_GETTEXT:
      if (!list.Valid(index)) return LB_ERR;
      if (lp) {
        const std::string& t = list.items[static_cast<size_t>(index)].text;
        // Copies the terminator too, so the buffer needs LB_GETTEXTLEN + 1 bytes. The result does
        // not count the terminator.
        std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
      }
      return static_cast<LRESULT>(list.items[static_cast<size_t>(index)].text.size());
    case LB_GETTEXTLEN: return list.Valid(index) ? static_cast<LRESULT>(list.items[static_cast<size_t>(index)].text.size()) : LB_ERR;
    case LB_GETITEMDATA: return list.Valid(index) ? list.items[static_cast<size_t>(index)].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!list.Valid(index)) return LB_ERR;
      list.items[static_cast<size_t>(index)].data = lp;
      return 0;
    case LB_FINDSTRING: return list.Find(index, text(), false);
    case LB_FINDSTRINGEXACT: return list.Find(index, text(), true);
    case LB_SELECTSTRING: {
      int i = list.Find(index, text(), false);
      if (i < 0 || Multi(w)) return LB_ERR;
      st->cur = st->caret = i;
      ShowCaret(w, st);
      return i;
    }
    case LB_GETTOPINDEX: return st->top;
    case LB_SETTOPINDEX:
      if (!list.Valid(index)) return LB_ERR;
      // UpdateBar may lower this: with 20 entries and 6 rows, asking for 18 gives 14.
      st->top = index;
      UpdateBar(w, st);
      return 0;
    case LB_GETCARETINDEX: return st->caret;
    case LB_SETCARETINDEX:
      if (!list.Valid(index)) return LB_ERR;
      st->caret = index;
      ShowCaret(w, st);
      return 0;
    case LB_GETITEMHEIGHT: return ItemHeight(w);
    case LB_GETITEMRECT: {
      if (!list.Valid(index) || lp == 0) return LB_ERR;
      RECT c;
      GetClientRect(h, &c);
      // Rows scrolled out of view get a rectangle outside the client area: with rows of 16 and top
      // 5, entry 3 runs from -32 to -16.
      int ih = ItemHeight(w);
      *reinterpret_cast<RECT*>(lp) = {0, (index - st->top) * ih, c.right, (index - st->top + 1) * ih};
      return 1;
    }
    case LB_ITEMFROMPOINT: {
      int i = st->top + GET_Y_LPARAM(lp) / std::max(1, ItemHeight(w));
      // A point on no entry gives the last index with 1 in the high word; with 5 entries that is
      // 0x10004.
      return list.Valid(i) ? i : MAKELONG(static_cast<uint16_t>(std::max(0, list.Count() - 1)), 1);
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE: UpdateBar(w, st); return 0;
    case WM_VSCROLL:
      // A zero lParam marks the window's own bar rather than a scroll bar control. The position is
      // read as a signed 16-bit value.
      if (lp == 0) Scroll(w, st, LOWORD(wp), static_cast<int16_t>(HIWORD(wp)));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      // Focus handlers may have destroyed the window, and its state with it, so this is checked
      // before the list is used.
      if (!IsWindow(h)) return 0;
      int i = st->top + GET_Y_LPARAM(lp) / std::max(1, ItemHeight(w));
      if (!list.Valid(i)) return 0;
      bool changed = ClickSelect(w, st, i, wp & MK_CONTROL, wp & MK_SHIFT);
      ShowCaret(w, st);
      WindowRef ref(w);
      if (changed) NotifyIf(w, LBN_SELCHANGE);
      // A double click first selects like a plain click. The LBN_SELCHANGE handler may destroy the
      // box, hence the test before the second notification.
      if (ref.alive() && msg == WM_LBUTTONDBLCLK) NotifyIf(w, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN: {
      uint32_t vk = static_cast<uint32_t>(wp);
      if (w->style & LBS_WANTKEYBOARDINPUT && w->parent) {
        LRESULT a = CallProc(w->parent, WM_VKEYTOITEM, MAKEWPARAM(static_cast<uint16_t>(vk), static_cast<uint16_t>(st->caret)),
                             reinterpret_cast<LPARAM>(h));
        // The parent's answer -2 means the key is dealt with. An answer of 0 or more moves the
        // caret there, and the key then acts from that entry; -1 leaves the caret alone.
        if (!IsWindow(h) || a == -2) return 0;
        if (a >= 0 && list.Valid(static_cast<int>(a))) st->caret = static_cast<int>(a);
      }
      int rows = Visible(w), to = st->caret;
      switch (vk) {
        case VK_UP: --to; break;
        case VK_DOWN: ++to; break;
        // A page is one row less than what fits, so one row stays in view as context.
        case VK_PRIOR: to -= rows - 1; break;
        case VK_NEXT: to += rows - 1; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = list.Count() - 1; break;
        case VK_SPACE:
          if (w->style & LBS_MULTIPLESEL && list.Valid(st->caret)) {
            list.items[static_cast<size_t>(st->caret)].selected = !list.items[static_cast<size_t>(st->caret)].selected;
            InvalidateWindow(w, nullptr, true);
            NotifyIf(w, LBN_SELCHANGE);
          }
          return 0;
        default: return 0;
      }
      // Keeps the clamp below valid, as its upper bound would be -1 for an empty list.
      if (list.Count() == 0) return 0;
      to = std::clamp(to, 0, list.Count() - 1);
      bool changed;
      // With LBS_MULTIPLESEL the keys move just the caret, and Space does the selecting. In the
      // other kinds the selection follows the caret, and Shift extends it in an extended box.
      if (w->style & LBS_MULTIPLESEL) {
        st->caret = to;
        changed = false;
      } else {
        changed = ClickSelect(w, st, to, false, GetKeyState(VK_SHIFT) & 0x8000);
      }
      ShowCaret(w, st);
      if (changed) NotifyIf(w, LBN_SELCHANGE);
      return 0;
    }
    case WM_SETFOCUS:
      InvalidateWindow(w, nullptr, false);
      NotifyIf(w, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateWindow(w, nullptr, false);
      NotifyIf(w, LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateWindow(w, nullptr, true); return 0;
    // Claims the erase as done, because Paint hands the background colour to PaintRows.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

void RegisterListBoxClass() {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK: without it NextInputMessage would deliver the
  // second press as a plain one, and LBN_DBLCLK would not be sent.
  RegisterSystemClass("LISTBOX", CS_DBLCLKS, ListBoxProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui
