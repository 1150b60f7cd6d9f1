// The font engine: FreeType over DejaVu Sans (and Bold), glyphs cached per size, measuring and
// drawing runs of text. Without the font files text is measured at a fixed width and not drawn.
#pragma once

#include <cstdint>
#include <string_view>

#include "surface.h"
#include "uitypes.h"

namespace plat::ui {

struct FaceSize;  // one face at one pixel size

// The face for a font description (every face name maps to DejaVu Sans; weight 600 and more to Bold).
FaceSize* FaceFor(const LOGFONT& lf);
void Metrics(FaceSize* f, TEXTMETRIC* tm);
int LineHeight(FaceSize* f);  // tmHeight
int Ascent(FaceSize* f);
// The advance of a run of code points.
int MeasureRun(FaceSize* f, std::u32string_view run);
// The advance of each code point of a run (for caret positions).
int Advance(FaceSize* f, char32_t ch);
// Draws a run with its top-left cell corner at (x, y); answers the advance.
int DrawRun(Surface& s, const RECT& clip, int x, int y, FaceSize* f, std::u32string_view run, uint32_t px,
            bool underline, bool strike);

}  // namespace plat::ui
