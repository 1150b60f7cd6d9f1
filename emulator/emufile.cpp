/*
 * Decodes a page image into one byte of ink per pixel and resamples it for a scan window.
 * LoadEmuImageFile checks, decodes and inverts the file into a shared read-only object.
 * EmuFileImage samples that object into a page of ink, draws the codes over it, and packs the rows
 * into the format asked for.
 */
#include "emulator/emufile.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <fstream>

namespace emu {

namespace {

constexpr int64_t kMaxSide1200 = 1200 * 100;     // a hundred inches
// The limit on inches does not bound memory by itself: 100 inches a side at 600 dpi is 3.6 billion
// pixels, against 268435456 here.
constexpr int64_t kMaxPixels = int64_t(1) << 28;  // a quarter of a gigabyte of ink

// Colour rows carry the file's grey in all three samples: packed as grey samples, three a pixel.
void PackFileRow(const uint8_t* pInk, int32_t pixels, const EmuFormat& f, uint8_t* pOut, std::vector<uint8_t>& rgb) {
  if (f.composition != 5) return EmuPackRow(pInk, pixels, f, pOut);
  rgb.resize(static_cast<size_t>(pixels) * 3);
  for (int32_t i = 0; i < pixels; ++i) std::fill_n(rgb.begin() + 3 * i, 3, static_cast<uint8_t>(255 - pInk[i]));
  // EmuPackRow tints composition 5, which would colour a grey file. Three grey samples a pixel
  // fill the same bytes: 10 pixels of 4 bits take 15 either way.
  EmuPackRow(rgb.data(), pixels * 3, EmuFormat{2, f.bits, f.rif}, pOut);
}

}  // namespace

std::shared_ptr<const EmuImageFile> LoadEmuImageFile(const std::string& path, std::string* pWhy) {
  auto fail = [&](const char* why) -> std::shared_ptr<const EmuImageFile> {
    if (pWhy) *pWhy = why;
    return nullptr;
  };
  // Tried first so that a missing file gets its own reason.
  if (!std::ifstream(path, std::ios::binary)) return fail("cannot be opened");
  l_int32 format = IFF_UNKNOWN;
  if (findFileFormat(path.c_str(), &format) != 0 || (format != IFF_PNG && !L_FORMAT_IS_TIFF(format)))
    return fail("is neither PNG nor TIFF");
  PIX* pix = pixRead(path.c_str());
  if (pix == nullptr) return fail("cannot be decoded");
  auto file = std::make_shared<EmuImageFile>();
  file->width = pixGetWidth(pix);
  file->length = pixGetHeight(pix);
  // Leptonica gives 0 when the file states no resolution; the default then stands and Width1200
  // never divides by zero.
  if (pixGetXRes(pix) > 0) file->xres = pixGetXRes(pix);
  if (pixGetYRes(pix) > 0) file->yres = pixGetYRes(pix);
  // Leptonica's grey: 0 black, 255 white, whatever the file's depth, palette or photometric.
  PIX* grey = pixConvertTo8(pix, 0);
  pixDestroy(&pix);
  if (grey == nullptr) return fail("cannot be decoded");
  // Checked before ink is allocated.
  if (file->Width1200() > kMaxSide1200 || file->Length1200() > kMaxSide1200 ||
      int64_t(file->width) * file->length > kMaxPixels) {
    pixDestroy(&grey);
    return fail("is larger than 100 inches a side");
  }
  file->ink.resize(static_cast<size_t>(file->width) * static_cast<size_t>(file->length));
  const l_int32 wpl = pixGetWpl(grey);
  for (int32_t y = 0; y < file->length; ++y) {
    const l_uint32* line = pixGetData(grey) + static_cast<size_t>(y) * static_cast<size_t>(wpl);
    uint8_t* out = file->ink.data() + static_cast<size_t>(y) * static_cast<size_t>(file->width);
    // Leptonica pads rows to 32-bit words, so the source steps by wpl and the ink by width.
    // GET_DATA_BYTE hides the byte order within a word.
    for (int32_t x = 0; x < file->width; ++x) out[x] = static_cast<uint8_t>(255 - GET_DATA_BYTE(line, x));
  }
  pixDestroy(&grey);
  return file;
}

std::vector<uint8_t> EmuFileImage(const EmuImageFile& file, const EmuSideSpec& s, const EmuFormat& f, int32_t rows,
                                  const std::vector<EmuCode>& codes) {
  rows = std::max(0, rows);
  const int32_t pixels = std::max(0, EmuSidePixels(s));
  std::vector<uint8_t> ink(static_cast<size_t>(pixels) * static_cast<size_t>(rows));
  // sample divides by the resolution; without a positive one the page stays white.
  if (s.xres > 0 && s.yres > 0) {
    // The file's pixel under each window pixel, -1 beyond the file or the sheet: window pixel p
    // lies at (origin + p / res) inch, file pixel (that * file res).
    auto sample = [](int64_t origin, int64_t p, int64_t res, int64_t fileRes) {
      // Dividing once, at the end, rounds once. Origin 600, p 150, res 300 and fileRes 600 give
      // 360000 * 600 / 360000 = 600, one inch into the file.
      return (origin * res + p * 1200) * fileRes / (1200 * res);
    };
    // The column map is the same for every row, so it is worked out once.
    std::vector<int32_t> columns(static_cast<size_t>(pixels));
    for (int32_t x = 0; x < pixels; ++x) {
      const int64_t fx = sample(s.x, x, s.xres, file.xres);
      const bool on = fx < file.width && s.x + int64_t(x) * 1200 / s.xres < s.sheetWidth;
      columns[static_cast<size_t>(x)] = on ? static_cast<int32_t>(fx) : -1;
    }
    for (int32_t y = 0; y < rows; ++y) {
      const int64_t fy = sample(s.y, y, s.yres, file.yres);
      // The ink starts as zeros, so a skipped row is white.
      if (fy >= file.length || s.y + int64_t(y) * 1200 / s.yres >= s.sheetLength) continue;
      const uint8_t* in = file.ink.data() + static_cast<size_t>(fy) * static_cast<size_t>(file.width);
      uint8_t* out = ink.data() + static_cast<size_t>(pixels) * static_cast<size_t>(y);
      for (int32_t x = 0; x < pixels; ++x)
        if (columns[static_cast<size_t>(x)] >= 0) out[x] = in[columns[static_cast<size_t>(x)]];
    }
  }
  // The raster draws straight into ink, so this must come before packing.
  EmuRaster raster{ink.data(), static_cast<uint32_t>(pixels), pixels, rows, 8, s.xres, s.yres, true};
  DrawEmuCodes(codes, s.back, raster);
  const size_t stride = EmuRowBytes(pixels, f);
  std::vector<uint8_t> image(stride * static_cast<size_t>(rows));
  std::vector<uint8_t> rgb;
  for (int32_t y = 0; y < rows; ++y)
    PackFileRow(ink.data() + static_cast<size_t>(pixels) * static_cast<size_t>(y), pixels, f,
                image.data() + stride * static_cast<size_t>(y), rgb);
  return image;
}

}  // namespace emu
