// The emulated scanner's test page: what each pixel of a side's image is, as a pure function of
// the sheet, the side, the resolution and the window, so that tests compute the same bytes the
// scanner sends.
//
// A side's image starts with a stamp of h = max(8, YRes / 10) rows per band, each band 16 equal
// cells across the image: in rows 0..h-1 a cell is black for a set bit of the sheet number (most
// significant bit first); in rows h..2h-1 cell 0 is black on the back, cells 1-15 are the bits of
// the X resolution. Below it lies the body, squares of a quarter inch in sheet coordinates whose
// grey levels step with the square, the sheet and the side. Outside the sheet the image is white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "emulator/emucodes.h"

namespace emu {

struct EmuSideSpec {
  int32_t sheet = 1;  // the sheet's number in the batch, from 1
  bool back = false;
  int32_t xres = 300, yres = 300;              // dots per inch
  int32_t x = 0, y = 0, width = 0, length = 0;  // the window, in 1/1200 inch
  int32_t sheetWidth = 10200, sheetLength = 13200;  // the sheet, in 1/1200 inch
};

// Pixels across and rows of the window's image.
int32_t EmuSidePixels(const EmuSideSpec& s);
int32_t EmuSideRows(const EmuSideSpec& s);

// The ink of one pixel: 0 white to 255 black.
uint8_t EmuTestInk(const EmuSideSpec& s, int32_t px, int32_t py);

// How the scanner sends a row: composition 0 or 1 one bit per pixel (1 black, high bit first),
// 2 grey and 5 RGB with 4 or 8 bits per sample (grey: 0 white; RGB: full white), byte-padded;
// RIF inverts every bit.
struct EmuFormat {
  uint8_t composition = 0;
  uint8_t bits = 1;
  bool rif = false;
};
size_t EmuRowBytes(int32_t pixels, const EmuFormat& f);
void EmuPackRow(const uint8_t* pInk, int32_t pixels, const EmuFormat& f, uint8_t* pOut);

// The whole uncompressed image of a side, rows top down, with the side's codes drawn on it.
std::vector<uint8_t> EmuTestImage(const EmuSideSpec& s, const EmuFormat& f, int32_t rows,
                                  const std::vector<EmuCode>& codes = {});

}  // namespace emu
