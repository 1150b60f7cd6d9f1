// Reading back what zena-scan wrote: every page of a TIFF file or a PNG file as 8-bit samples,
// black 0, white 255 (bilevel pages too).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testimg {

struct PageC {
  int32_t lWidth = 0, lLength = 0;
  int iSamples = 1;
  int iCompression = 0;  // of the TIFF page; 0 for PNG
  double dXRes = 0;
  std::vector<uint8_t> pixels;  // lWidth * lLength * iSamples, rows top down

  uint8_t At(int32_t x, int32_t y, int s = 0) const { return pixels[(static_cast<size_t>(y) * lWidth + x) * iSamples + s]; }
};

// Every page, or none when the file cannot be read.
std::vector<PageC> ReadTiff(const std::string& file);
std::vector<PageC> ReadPng(const std::string& file);

}  // namespace testimg
