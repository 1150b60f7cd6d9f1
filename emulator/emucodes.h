// Codes the image generator draws on the emulated pages: barcodes (zxing-cpp's writer) and
// patch-code sheets. Section "Emulator", keys "Barcode", "Barcode2", ...:
//   side,format,text,x,y,width,height
// side "front" or "back", format a zxing-cpp format name ("Code128", "EAN13", ...) or "Patch"
// (text "1", "2", "3", "4", "6" or "T", drawn in the standard patch layout of qoxip/patchtab.h
// from the box's left edge and as long as its height; its width is the layout's), the box in
// 1/1200 inch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

struct EmuCode {
  bool bBack = false;
  std::string format;
  std::string text;
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// False for a malformed value: a wrong side, an unknown format, a text the format cannot hold,
// a box that is empty or out of range.
bool ParseEmuCode(std::string_view value, EmuCode& code);

// The codes of the section; malformed values are left out, each with one line in the log
// (stderr and, when rejected is given, there).
std::vector<EmuCode> LoadEmuCodes(std::string_view file = "setscan.ini", std::vector<std::string>* pRejected = nullptr);

// A page being generated: 1-bit rows (most significant bit first) or 8-bit grey.
struct EmuRaster {
  uint8_t* pData;
  uint32_t dwStride;
  int32_t lWidth;
  int32_t lHeight;
  int32_t lBits;        // 1 or 8
  int32_t lXRes, lYRes;  // dots per inch
  bool bWhiteIsZero;    // the emulator's 1-bit pages: 0 is white
};

// Draws the codes of one side into the page; what lies outside the page is cut off.
void DrawEmuCodes(const std::vector<EmuCode>& codes, bool bBack, EmuRaster& raster);
// Draws one code, whatever its side.
void DrawEmuCode(const EmuCode& code, EmuRaster& raster);

}  // namespace emu
