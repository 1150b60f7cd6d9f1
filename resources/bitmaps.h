// The bitmaps of the icon controls: FEED1 to FEED8, a sheet in its page orientation with its
// feed edge marked (1 to 4 upright, the edge at the top, right, bottom and left; 5 to 8 the
// same lying), and VELMORA1, the maker's wordmark in block letters.
#pragma once

#include "resources/dib.h"

namespace qoxres {

using FeedC = DibC<32, 32>;

// edge: 0 top, 1 right, 2 bottom, 3 left.
constexpr FeedC MakeFeed(bool bLying, int edge) {
  FeedC f;
  const int x0 = bLying ? 2 : 6, y0 = bLying ? 6 : 2, x1 = bLying ? 29 : 25, y1 = bLying ? 25 : 29;
  f.Box(x0, y0, x1, y1, kWhite, kBlack);
  for (int y = y0 + 5; y < y1 - 3; y += 4) f.Fill(x0 + 4, y, x1 - 4, y, kGrey);  // lines of text
  switch (edge) {
    case 0: f.Fill(x0, y0, x1, y0 + 2, kNavy); break;
    case 1: f.Fill(x1 - 2, y0, x1, y1, kNavy); break;
    case 2: f.Fill(x0, y1 - 2, x1, y1, kNavy); break;
    default: f.Fill(x0, y0, x0 + 2, y1, kNavy); break;
  }
  return f;
}

inline constexpr FeedC kFeeds[8] = {MakeFeed(false, 0), MakeFeed(false, 1), MakeFeed(false, 2), MakeFeed(false, 3),
                                    MakeFeed(true, 0),  MakeFeed(true, 1),  MakeFeed(true, 2),  MakeFeed(true, 3)};

// Block letters, 5 by 7, one string a row.
struct GlyphC {
  char c;
  const char* rows[7];
};
inline constexpr GlyphC kGlyphs[] = {
    {'V', {"X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."}},
    {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
    {'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
    {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
    {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
};

using WordmarkC = DibC<136, 32>;

constexpr WordmarkC MakeWordmark() {
  WordmarkC f;
  constexpr const char* kWord = "VELMORA";
  constexpr int kScale = 3;
  for (int i = 0; kWord[i] != '\0'; ++i)
    for (const GlyphC& g : kGlyphs)
      if (g.c == kWord[i])
        for (int y = 0; y < 7; ++y)
          for (int x = 0; x < 5; ++x)
            if (g.rows[y][x] == 'X') {
              const int px = 4 + i * 18 + x * kScale, py = 3 + y * kScale;
              f.Fill(px, py, px + kScale - 1, py + kScale - 1, kNavy);
            }
  f.Fill(4, 27, 131, 28, kSky);  // a rule under the word
  return f;
}

inline constexpr WordmarkC kWordmark = MakeWordmark();

}  // namespace qoxres
