/*
 * Keeps the entries of a list in order and draws the visible ones as rows. An index is a position
 * in items, so each insertion or removal shifts the entries behind it, and an index held elsewhere
 * then names another entry. Only Add heeds sorted; Insert puts the text where it is told.
 * PaintRows reads the entries and changes none.
 */
#include "listcore.h"

#include <strings.h>

#include "look.h"
#include "uicore.h"

namespace plat::ui {

int ListCore::Add(const std::string& text) {
  if (!sorted) {
    items.push_back({text});
    return Count() - 1;
  }
  // Passes entries that compare equal too, so a duplicate lands behind its equals: adding "b" to
  // a, B, c gives index 2.
  int i = 0;
  while (i < Count() && strcasecmp(items[static_cast<size_t>(i)].text.c_str(), text.c_str()) <= 0) ++i;
  items.insert(items.begin() + i, ListItem{text});
  return i;
}

int ListCore::Insert(int at, const std::string& text) {
  if (at == -1) at = Count();
  // An index equal to Count() is allowed and appends.
  if (at < 0 || at > Count()) return -1;
  items.insert(items.begin() + at, ListItem{text});
  return at;
}

bool ListCore::Remove(int i) {
  if (!Valid(i)) return false;
  items.erase(items.begin() + i);
  return true;
}

int ListCore::Find(int start, const std::string& text, bool exact) const {
  int n = Count();
  if (n == 0) return -1;
  // start itself is tried last: with four entries and start 2 the order is 3, 0, 1, 2.
  int first = Valid(start) ? start + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const std::string& t = items[static_cast<size_t>((first + k) % n)].text;
    // An empty text compares zero characters when exact is off, so the first entry tried matches.
    bool hit = exact ? strcasecmp(t.c_str(), text.c_str()) == 0 : strncasecmp(t.c_str(), text.c_str(), text.size()) == 0;
    if (hit) return (first + k) % n;
  }
  return -1;
}

void PaintRows(Surface& s, const RECT& clip, const RECT& area, const ListCore& list, FaceSize* f, int top,
               int itemHeight, int highlight, int caret, bool focusRow, uint32_t textPx, uint32_t bgPx) {
  LookFill(s, clip, area, bgPx);
  RECT c;
  if (!IntersectRect(&c, &clip, &area)) return;
  int lh = LineHeight(f);
  for (int i = std::max(0, top); i < list.Count(); ++i) {
    int y = area.top + (i - top) * itemHeight;
    // The last row may stick out below the area; drawing it through c cuts it off there.
    if (y >= area.bottom) break;
    RECT row{area.left, y, area.right, y + itemHeight};
    bool sel = highlight == -2 ? list.items[static_cast<size_t>(i)].selected : i == highlight;
    if (sel) LookFill(s, c, row, SysPx(COLOR_HIGHLIGHT));
    RECT textClip;
    IntersectRect(&textClip, &row, &c);
    DrawRun(s, textClip, row.left + 2, y + (itemHeight - lh) / 2, f, Utf8ToU32(list.items[static_cast<size_t>(i)].text),
            sel ? SysPx(COLOR_HIGHLIGHTTEXT) : textPx, false, false);
    if (focusRow && i == caret) LookFocus(s, c, row);
  }
  // An empty list still shows the focus, where its first row would be.
  if (focusRow && list.Count() == 0) LookFocus(s, c, {area.left, area.top, area.right, area.top + itemHeight});
}

}  // namespace plat::ui
