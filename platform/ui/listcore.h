// What the list box and the combo box's list share: their entries, finding and drawing them.
#pragma once

#include <string>
#include <vector>

#include "surface.h"
#include "text.h"
#include "uitypes.h"

namespace plat::ui {

struct ListItem {
  std::string text;
  LPARAM data = 0;
  bool selected = false;
};

struct ListCore {
  std::vector<ListItem> items;
  bool sorted = false;

  int Count() const { return static_cast<int>(items.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  // Adds in order of the text (without regard to case) when sorted, else at the end.
  int Add(const std::string& text);
  // Inserts at an index (-1: the end); answers the index or -1.
  int Insert(int at, const std::string& text);
  bool Remove(int i);
  // The next entry after start (-1: from the first) whose text begins with (or, exact, equals) the
  // text without regard to case, going round; -1 when none does.
  int Find(int start, const std::string& text, bool exact) const;
};

// Draws rows top..: the row at index highlight (or every selected one when highlight is -2) in the
// selection colours, a focus frame around the row at caret (when focusRow is set).
void PaintRows(Surface& s, const RECT& clip, const RECT& area, const ListCore& list, FaceSize* f, int top,
               int itemHeight, int highlight, int caret, bool focusRow, uint32_t textPx, uint32_t bgPx);

}  // namespace plat::ui
