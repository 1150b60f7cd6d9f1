/*
 * Computes the test page from the sheet, side, window and resolution, and packs rows of ink into
 * the scanner's formats. EmuTestInk defines one pixel by itself; EmuTestImage produces the same
 * ink for a whole side with precomputed columns and copies of repeated rows. The body formula
 * therefore stands in both and must be changed in both.
 */
#include "emulator/emupage.h"

#include <algorithm>

namespace emu {

namespace {

constexpr int32_t kCells = 16;
constexpr int32_t kSquare = 300;  // a quarter inch in 1/1200 inch

bool Bit(uint32_t value, int32_t index) { return ((value >> index) & 1u) != 0; }

}  // namespace

int32_t EmuSidePixels(const EmuSideSpec& s) {
  // Multiplied in 64 bits so that a large window at a high resolution does not overflow. 10200 at
  // 300 dpi gives 2550 pixels.
  return static_cast<int32_t>(static_cast<int64_t>(s.width) * s.xres / 1200);
}

int32_t EmuSideRows(const EmuSideSpec& s) {
  return static_cast<int32_t>(static_cast<int64_t>(s.length) * s.yres / 1200);
}

uint8_t EmuTestInk(const EmuSideSpec& s, int32_t px, int32_t py) {
  // 300 dpi gives 30 rows; 60 dpi would give 6 and is raised to 8.
  const int32_t h = std::max(8, s.yres / 10);
  const int32_t pixels = std::max(1, EmuSidePixels(s));
  if (py < 2 * h) {
    // With 2550 pixels, px 159 is in cell 0 and px 160 in cell 1. px must be below pixels, or the
    // bit index turns negative.
    const int32_t cell = static_cast<int32_t>(static_cast<int64_t>(px) * kCells / pixels);
    // Sheet 5 (binary 101) blackens cells 13 and 15. The stamp is decided before the sheet's
    // bounds are looked at, so it appears even where the window lies off the sheet.
    bool black;
    if (py < h)
      black = Bit(static_cast<uint32_t>(s.sheet), kCells - 1 - cell);
    else
      black = cell == 0 ? s.back : Bit(static_cast<uint32_t>(s.xres), kCells - 1 - cell);
    return black ? 255 : 0;
  }
  // Sheet coordinates include the window's origin, so moving the window moves the squares in the
  // image.
  const int64_t xs = s.x + static_cast<int64_t>(px) * 1200 / s.xres;
  const int64_t ys = s.y + static_cast<int64_t>(py) * 1200 / s.yres;
  if (xs >= s.sheetWidth || ys >= s.sheetLength) return 0;
  const int64_t square = xs / kSquare + ys / kSquare * 7;
  // On the front of sheet 1, the second square of the top row is 29 + 53 = 82; on the back it is
  // 210.
  return static_cast<uint8_t>((square * 29 + s.sheet * 53 + (s.back ? 128 : 0)) & 0xFF);
}

size_t EmuRowBytes(int32_t pixels, const EmuFormat& f) {
  const size_t samples = f.composition == 5 ? 3 : 1;
  // Compositions 0 and 1 ignore f.bits. For 2550 pixels a row takes 319 bytes at one bit, 1275 as
  // 4-bit grey and 7650 as 8-bit RGB.
  const size_t bits = f.composition <= 1 ? 1 : f.bits;
  return (static_cast<size_t>(pixels) * samples * bits + 7) / 8;
}

void EmuPackRow(const uint8_t* pInk, int32_t pixels, const EmuFormat& f, uint8_t* pOut) {
  const size_t n = EmuRowBytes(pixels, f);
  // Samples narrower than a byte are ORed in, so the row must start at zero; this also defines the
  // padding bits.
  std::fill(pOut, pOut + n, 0);
  if (f.composition <= 1 || (f.composition == 2 && f.bits == 8)) {
    const uint8_t flip = f.rif ? 0xFF : 0x00;
    if (f.composition == 2) {
      for (int32_t i = 0; i < pixels; ++i) pOut[i] = static_cast<uint8_t>(pInk[i] ^ flip);
      return;
    }
    for (int32_t i = 0; i < pixels; ++i)
      if (pInk[i] >= 128) pOut[i >> 3] = static_cast<uint8_t>(pOut[i >> 3] | (0x80u >> (i & 7)));
    // Whole bytes are inverted, padding included.
    if (flip)
      for (size_t i = 0; i < n; ++i) pOut[i] = static_cast<uint8_t>(~pOut[i]);
    return;
  }
  auto put = [&](size_t index, uint32_t value, uint32_t width) {
    // Sample index of width bits, high bits first.
    const size_t bit = index * width;
    if (width == 8) {
      pOut[bit / 8] = static_cast<uint8_t>(value);
    } else {
      // With width 4, sample 0 shifts by 4 into the high half and sample 1 by 0. A sample must not
      // cross a byte, which holds for widths 1 and 4.
      const uint32_t shift = 8 - width - static_cast<uint32_t>(bit % 8);
      pOut[bit / 8] = static_cast<uint8_t>(pOut[bit / 8] | (value << shift));
    }
  };
  for (int32_t i = 0; i < pixels; ++i) {
    const uint8_t ink = pInk[i];
    if (f.composition <= 1) {
      put(static_cast<size_t>(i), ink >= 128 ? 1u : 0u, 1);
    } else if (f.composition == 2) {
      put(static_cast<size_t>(i), f.bits == 8 ? ink : ink >> 4u, f.bits);
    } else {
      // Ink 0 gives white in all three samples. Ink 100 gives 155, 211 and 205: the samples
      // differ, so swapped channels show.
      const uint8_t rgb[3] = {static_cast<uint8_t>(255 - ink), static_cast<uint8_t>(255 - (ink * 3 & 0xFF)),
                              static_cast<uint8_t>(255 - ink / 2)};
      for (size_t c = 0; c < 3; ++c)
        put(static_cast<size_t>(i) * 3 + c, f.bits == 8 ? rgb[c] : rgb[c] >> 4u, f.bits);
    }
  }
  if (f.rif)
    for (size_t i = 0; i < n; ++i) pOut[i] = static_cast<uint8_t>(~pOut[i]);
}

std::vector<uint8_t> EmuTestImage(const EmuSideSpec& s, const EmuFormat& f, int32_t rows,
                                  const std::vector<EmuCode>& codes) {
  rows = std::max(0, rows);
  const int32_t pixels = std::max(0, EmuSidePixels(s));
  const size_t stride = EmuRowBytes(pixels, f);
  std::vector<uint8_t> image(stride * static_cast<size_t>(rows));
  // Codes for the other side do not count; they would cost a full page of ink for nothing.
  const bool drawn = std::any_of(codes.begin(), codes.end(), [&](const EmuCode& c) { return c.bBack == s.back; });
  // With codes the whole page of ink is made first, else one row at a time.
  std::vector<uint8_t> ink(static_cast<size_t>(pixels) * (drawn ? static_cast<size_t>(rows) : 1));
  // The body as EmuTestInk makes it, with the column's square found once.
  std::vector<int32_t> columns(static_cast<size_t>(pixels));
  for (int32_t x = 0; x < pixels; ++x) {
    const int64_t xs = s.x + static_cast<int64_t>(x) * 1200 / s.xres;
    columns[static_cast<size_t>(x)] = xs < s.sheetWidth ? static_cast<int32_t>(xs / kSquare) : -1;
  }
  // Must equal the 2 * h of EmuTestInk, or the stamp and body would meet at the wrong row.
  const int32_t stamp = 2 * std::max(8, s.yres / 10);
  const int64_t tone = s.sheet * 53 + (s.back ? 128 : 0);
  auto fill = [&](int32_t y, uint8_t* row) {
    if (y < stamp) {
      for (int32_t x = 0; x < pixels; ++x) row[x] = EmuTestInk(s, x, y);
      return;
    }
    const int64_t ys = s.y + static_cast<int64_t>(y) * 1200 / s.yres;
    if (ys >= s.sheetLength) {
      std::fill(row, row + pixels, 0);
      return;
    }
    const int64_t base = ys / kSquare * 7;
    for (int32_t x = 0; x < pixels; ++x) {
      const int32_t c = columns[static_cast<size_t>(x)];
      // Column -1 is past the sheet's edge and stays white.
      row[x] = c < 0 ? 0 : static_cast<uint8_t>(((c + base) * 29 + tone) & 0xFF);
    }
  };
  if (drawn) {
    // A code can span many rows, so the page is complete before any row is packed.
    for (int32_t y = 0; y < rows; ++y) fill(y, ink.data() + static_cast<size_t>(pixels) * static_cast<size_t>(y));
    EmuRaster raster{ink.data(), static_cast<uint32_t>(pixels), pixels, rows, 8, s.xres, s.yres, true};
    DrawEmuCodes(codes, s.back, raster);
  }
  // A row depends only on its band: one of the two stamp rows, its band of squares, or past the
  // sheet. Without codes, a row of the band just packed is a copy of the one above.
  auto band = [&](int32_t y) -> int64_t {
    // Negative values keep the stamp and the area past the sheet distinct from the body's bands,
    // which count from 0 for a window that starts on the sheet.
    if (y < stamp) return y < stamp / 2 ? -2 : -3;
    const int64_t ys = s.y + static_cast<int64_t>(y) * 1200 / s.yres;
    return ys >= s.sheetLength ? -1 : ys / kSquare;
  };
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* out = image.data() + stride * static_cast<size_t>(y);
    // At 300 dpi a square is 75 rows high, so one row is packed and up to 74 are copied.
    if (!drawn && y > 0 && band(y) == band(y - 1)) {
      std::copy_n(out - stride, stride, out);
      continue;
    }
    // Without codes, ink holds a single row that is refilled for each new band.
    uint8_t* row = ink.data() + (drawn ? static_cast<size_t>(pixels) * static_cast<size_t>(y) : 0);
    if (!drawn) fill(y, row);
    EmuPackRow(row, pixels, f, out);
  }
  return image;
}

}  // namespace emu
