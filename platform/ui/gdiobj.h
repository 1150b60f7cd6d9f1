// Inside the window layer: drawing objects, device contexts and where a context draws.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi.h"
#include "surface.h"
#include "text.h"
#include "uicore.h"

namespace plat::ui {

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  uint32_t style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  uint32_t style = BS_SOLID;
  COLORREF color = 0;
  int sysIndex = -1;  // a system-colour brush follows the colour
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  LOGFONT lf{};
  FaceSize* face = nullptr;
};

struct Bitmap : Object {
  Bitmap() : Object(Kind::Bitmap) {}
  int w = 0, h = 0, bpp = 24;
  std::vector<uint32_t> px;  // top-down rows
};

struct DC : Object {
  DC() : Object(Kind::DC) {}
  uint32_t hwnd = 0;     // 0: the desktop's measuring context
  bool paint = false;    // from BeginPaint: only the paint rectangle
  RECT paintRect{};      // client coordinates
  PenHandle pen = nullptr;
  BrushHandle brush = nullptr;
  FontHandle font = nullptr;
  COLORREF text = RGB(0, 0, 0);
  COLORREF bk = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop = R2_COPYPEN;
  int stretchMode = COLORONCOLOR;
  POINT pos{0, 0};
};

// Where a context draws now: its top-level window's surface, the client origin in it and the clip,
// all in surface coordinates. False when nothing of it can be seen.
struct Target {
  Surface* s = nullptr;
  POINT origin{0, 0};
  RECT clip{};
};
bool Resolve(DC* dc, Target& t);

DC* FindDC(DCHandle h);
DCHandle NewDC(Window* w, bool paint, const RECT* paintRect);
void FreeDC(DCHandle h);

Pen* PenOf(PenHandle h);      // the selected pen or the black pen
Font* FontOf(FontHandle h);   // the font or the system font
FaceSize* FaceOf(FontHandle h);
// A brush's pixel; false for a hollow brush or a bad handle. Small values are system colours plus 1.
bool BrushPixel(BrushHandle h, uint32_t& px);
Bitmap* FindBitmap(BitmapHandle h);
BitmapHandle NewBitmap(int w, int h, int bpp, std::vector<uint32_t> px);

// Draws a bitmap object unscaled at a client position of the context.
void DrawBitmapAt(DCHandle hdc, int x, int y, BitmapHandle hbm);

}  // namespace plat::ui
