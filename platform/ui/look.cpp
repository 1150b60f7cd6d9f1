/*
 * Draws edges, buttons and marks straight onto a surface by filling small rectangles, each cut to
 * the caller's clip. Nothing is kept between calls, and system colours are looked up anew each
 * time, so a colour change shows at the next drawing. Sides is the base of the frames and edges,
 * and LookButton and LookCheckBox build on those. The functions that answer a rectangle give what
 * is left inside, so a control is drawn from the outside in.
 */
#include "look.h"

#include <algorithm>

#include "gdi.h"

namespace plat::ui {

uint32_t SysPx(int colorIndex) { return ToPixel(GetSysColor(colorIndex)); }

void LookFill(Surface& s, const RECT& clip, const RECT& r, uint32_t px) { FillPixels(s, clip, r, px, R2_COPYPEN); }

// Draws a one-pixel ring, with lt for the top and left and rb for the bottom and right. The lt
// sides stop one pixel short, so the top right and bottom left corners belong to rb: in a box 10
// wide the top runs over x 0 to 8 and the right side takes x 9. An empty or inverted rectangle
// draws nothing, which covers the inner ring of a very small box.
static void Sides(Surface& s, const RECT& clip, const RECT& r, uint32_t lt, uint32_t rb) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  FillPixels(s, clip, {r.left, r.top, r.right - 1, r.top + 1}, lt, R2_COPYPEN);
  FillPixels(s, clip, {r.left, r.top, r.left + 1, r.bottom - 1}, lt, R2_COPYPEN);
  FillPixels(s, clip, {r.left, r.bottom - 1, r.right, r.bottom}, rb, R2_COPYPEN);
  FillPixels(s, clip, {r.right - 1, r.top, r.right, r.bottom}, rb, R2_COPYPEN);
}

void LookFrame(Surface& s, const RECT& clip, const RECT& r, uint32_t px) { Sides(s, clip, r, px, px); }

RECT LookThinEdge(Surface& s, const RECT& clip, const RECT& r, bool raised) {
  if (raised)
    Sides(s, clip, r, SysPx(COLOR_BTNHIGHLIGHT), SysPx(COLOR_BTNSHADOW));
  else
    Sides(s, clip, r, SysPx(COLOR_BTNSHADOW), SysPx(COLOR_BTNHIGHLIGHT));
  return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

RECT LookEdge(Surface& s, const RECT& clip, const RECT& r, uint32_t edge) {
  RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  switch (edge) {
    case 0xA:  // sunken
      Sides(s, clip, r, SysPx(COLOR_BTNSHADOW), SysPx(COLOR_BTNHIGHLIGHT));
      Sides(s, clip, in, SysPx(COLOR_3DDKSHADOW), SysPx(COLOR_3DLIGHT));
      break;
    case 0x6:  // etched
      Sides(s, clip, r, SysPx(COLOR_BTNSHADOW), SysPx(COLOR_BTNHIGHLIGHT));
      Sides(s, clip, in, SysPx(COLOR_BTNHIGHLIGHT), SysPx(COLOR_BTNSHADOW));
      break;
    // Any value other than the two above ends here, among them the 0x5 that LookButton passes.
    default:  // raised
      Sides(s, clip, r, SysPx(COLOR_3DLIGHT), SysPx(COLOR_3DDKSHADOW));
      Sides(s, clip, in, SysPx(COLOR_BTNHIGHLIGHT), SysPx(COLOR_BTNSHADOW));
      break;
  }
  return {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void LookArrow(Surface& s, const RECT& clip, const RECT& box, int dir, uint32_t px) {
  int w = box.right - box.left, h = box.bottom - box.top;
  // A 16 by 16 box gives 4 rows, 1, 3, 5 and 7 pixels wide from the tip to the base.
  int size = std::max(1, std::min(w, h) / 4);  // rows of the triangle
  int cx = box.left + w / 2, cy = box.top + h / 2;
  for (int i = 0; i < size; ++i) {
    int half = i;
    switch (dir) {
      case 0: FillPixels(s, clip, {cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1}, px, 13); break;
      // Down and right count back from the far side, so the narrow row i = 0 becomes the tip
      // there.
      case 1: FillPixels(s, clip, {cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1}, px, 13); break;
      case 2: FillPixels(s, clip, {cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1}, px, 13); break;
      default: FillPixels(s, clip, {cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1}, px, 13); break;
    }
  }
}

RECT LookButton(Surface& s, const RECT& clip, const RECT& r, bool pushed, bool isDefault, bool flat) {
  RECT b = r;
  LookFill(s, clip, b, SysPx(COLOR_BTNFACE));
  if (isDefault) {
    LookFrame(s, clip, b, SysPx(COLOR_WINDOWFRAME));
    // The default frame uses up one pixel on each side; the edges below are drawn inside it, so
    // the button's outer size stays the same.
    b = {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  }
  if (flat) {
    LookFrame(s, clip, b, SysPx(COLOR_BTNSHADOW));
    return {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  }
  if (pushed) {
    LookFrame(s, clip, b, SysPx(COLOR_BTNSHADOW));
    // A raised button leaves two pixels on each side, a pushed one two at the top left and none at
    // the bottom right, so centred content moves one pixel right and down.
    return {b.left + 2, b.top + 2, b.right, b.bottom};
  }
  return LookEdge(s, clip, b, 0x5);
}

void LookCheckBox(Surface& s, const RECT& clip, const RECT& box, uint32_t state, bool enabled) {
  RECT in = LookEdge(s, clip, box, 0xA);
  LookFill(s, clip, in, enabled ? SysPx(COLOR_WINDOW) : SysPx(COLOR_BTNFACE));
  if (state == 0) return;
  // State 2 gets a grey tick even when the box is enabled.
  uint32_t px = state == 2 || !enabled ? SysPx(COLOR_GRAYTEXT) : SysPx(COLOR_WINDOWTEXT);
  // A tick: down from the left, then up to the right, three pixels thick.
  int x = in.left + 1, y = in.top + (in.bottom - in.top) / 2 - 1;
  // For a 13-pixel box at 0,0 the inside is 2 to 11, so x is 3 and y is 5: this stroke fills
  // columns 3 to 5 with tops at 5, 6 and 7.
  for (int i = 0; i < 3; ++i) FillPixels(s, clip, {x + i, y + i, x + i + 1, y + i + 3}, px, 13);
  // Goes on in columns 6 to 9 with tops at 6, 5, 4 and 3; the bound keeps the last inside column
  // free.
  for (int i = 0; i < 5 && x + 3 + i < in.right - 1; ++i)
    FillPixels(s, clip, {x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i}, px, 13);
}

void LookRadio(Surface& s, const RECT& clip, const RECT& box, bool checked, bool enabled) {
  // A circle drawn by rows: each row's half-width of a disc of diameter 12.
  static constexpr int kHalf[12] = {2, 4, 5, 5, 6, 6, 6, 6, 5, 5, 4, 2};
  int cx = box.left + (box.right - box.left) / 2, top = box.top + ((box.bottom - box.top) - 12) / 2;
  uint32_t ring = SysPx(COLOR_BTNSHADOW), fill = enabled ? SysPx(COLOR_WINDOW) : SysPx(COLOR_BTNFACE);
  for (int i = 0; i < 12; ++i) {
    int h = kHalf[i];
    FillPixels(s, clip, {cx - h, top + i, cx + h, top + i + 1}, ring, 13);
    // The fill goes over the ring's row and leaves its ends showing. Rows 0 and 11 stay all ring,
    // and rows 1 and 10 keep two pixels at each end, where the circle curves most: half-width 4
    // leaves a fill of 2.
    int hi = i == 0 || i == 11 ? 0 : std::max(0, kHalf[i] - (i == 1 || i == 10 ? 2 : 1));
    if (hi > 0) FillPixels(s, clip, {cx - hi, top + i, cx + hi, top + i + 1}, fill, 13);
  }
  if (checked) {
    uint32_t dot = enabled ? SysPx(COLOR_WINDOWTEXT) : SysPx(COLOR_GRAYTEXT);
    static constexpr int kDot[4] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i) FillPixels(s, clip, {cx - kDot[i], top + 4 + i, cx + kDot[i], top + 5 + i}, dot, 13);
  }
}

void LookFocus(Surface& s, const RECT& clip, const RECT& r) {
  // Inverting with XOR means that drawing the same frame a second time restores the pixels.
  for (int x = r.left; x < r.right; x += 2) {
    PutPixel(s, clip, x, r.top, 0xFFFFFF, R2_XORPEN);
    PutPixel(s, clip, x, r.bottom - 1, 0xFFFFFF, R2_XORPEN);
  }
  // Keeps off the top and bottom rows, since a pixel inverted twice would vanish from the frame.
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    PutPixel(s, clip, r.left, y, 0xFFFFFF, R2_XORPEN);
    PutPixel(s, clip, r.right - 1, y, 0xFFFFFF, R2_XORPEN);
  }
}

}  // namespace plat::ui
