// The emulated scanner's compressed image data: CCITT codes of black-and-white sides and baseline
// JFIF of grey and colour ones, made in memory from the side's uncompressed rows; and the JPEG
// decoding the tests read the host's data back with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "emulator/emupage.h"

namespace emu {

// The window's compression types: 0 none, 1 Group 3 one-dimensional, 2 Group 3 two-dimensional
// (the argument is K), 3 Group 4, 0x81 JPEG (the argument selects the quality: 1 the lowest, 8 and
// above the highest).
enum : uint8_t { kEmuNoCompression = 0, kEmuG3OneD = 1, kEmuG3TwoD = 2, kEmuG4 = 3, kEmuJpeg = 0x81 };

// Whether a compression type takes a format: CCITT one bit per pixel, JPEG 8 bits per sample.
bool EmuCompressionFits(uint8_t type, const EmuFormat& f);

// The bytes a side sends for its uncompressed rows (pixels × rows, packed as EmuPackRow does).
// A type that does not fit the format sends the rows as they are.
std::vector<uint8_t> EmuCompress(const std::vector<uint8_t>& raw, int32_t pixels, int32_t rows, const EmuFormat& f,
                                 uint8_t type, uint8_t arg);

// The JPEG quality a compression argument selects.
int EmuJpegQuality(uint8_t arg);

// A decoded JPEG: components 1 or 3, rows of width × components samples.
struct EmuJpegImage {
  int width = 0, rows = 0, components = 0;
  std::vector<uint8_t> samples;
};
// False when the data is no whole JPEG image.
bool EmuDecodeJpeg(const std::vector<uint8_t>& code, EmuJpegImage& out);

}  // namespace emu
