/*
 * Decodes page files into PageC samples through libtiff and libpng, so that tests can compare
 * pixels and not encoded bytes. The TIFF reader walks the directories in file order and unpacks
 * each row itself; the PNG reader leaves the conversion to libpng. Both answer an empty vector on
 * failure.
 */
#include "tests/host/image_decode.h"

#include <png.h>
#include <tiffio.h>

namespace testimg {

std::vector<PageC> ReadTiff(const std::string& file) {
  std::vector<PageC> pages;
  TIFF* tif = TIFFOpen(file.c_str(), "r");
  if (tif == nullptr) return pages;
  // TIFFOpen has already read the first directory, so the body runs before TIFFReadDirectory moves
  // on.
  do {
    uint32_t w = 0, h = 0;
    uint16_t bits = 1, samples = 1, photometric = 0, compression = 1;
    float xres = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    // The Defaulted calls fill in the TIFF default when the tag is absent; a plain TIFFGetField
    // leaves the variable as initialised.
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    PageC p;
    p.lWidth = static_cast<int32_t>(w);
    p.lLength = static_cast<int32_t>(h);
    p.iSamples = samples;
    p.iCompression = compression;
    p.dXRes = xres;
    p.pixels.resize(static_cast<size_t>(w) * h * samples);
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tif)));
    for (uint32_t y = 0; y < h; ++y) {
      if (TIFFReadScanline(tif, row.data(), y, 0) < 0) {
        TIFFClose(tif);
        // One bad row drops the pages already read too, so a caller never sees part of a file.
        return {};
      }
      for (uint32_t x = 0; x < w * samples; ++x) {
        // Bilevel samples are packed from the high bit down: x = 10 is bit 5 of byte 1, and a set
        // bit becomes 255.
        uint8_t v = bits == 1 ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
        if (photometric == PHOTOMETRIC_MINISWHITE) v = static_cast<uint8_t>(255 - v);
        p.pixels[static_cast<size_t>(y) * w * samples + x] = v;
      }
    }
    pages.push_back(std::move(p));
  } while (TIFFReadDirectory(tif));
  TIFFClose(tif);
  return pages;
}

std::vector<PageC> ReadPng(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  PageC p;
  p.iSamples = (image.format & PNG_FORMAT_FLAG_COLOR) ? 3 : 1;
  // The output format must be set before PNG_IMAGE_SIZE, which computes the buffer from it, and
  // before the finishing call, which converts to it.
  image.format = p.iSamples == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
  p.lWidth = static_cast<int32_t>(image.width);
  p.lLength = static_cast<int32_t>(image.height);
  p.pixels.resize(PNG_IMAGE_SIZE(image));
  // The simplified reader takes the file's grey as sRGB-coded; it keeps the values as they are.
  if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr)) return {};
  return {p};
}

}  // namespace testimg
