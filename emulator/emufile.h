// Sheets whose sides are image files: a PNG or TIFF page (black and white or grey; colour is
// taken as grey) stands for one side of a sheet, at the size and resolution the file gives. The
// scanner samples it at the window's resolution, pixel for pixel when the two agree, and sends it
// as it sends its test page (emulator/emupage.h), without the stamp; outside the file the sheet
// is white.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator/emucodes.h"
#include "emulator/emupage.h"

namespace emu {

struct EmuImageFile {
  int32_t width = 0, length = 0;   // pixels
  int32_t xres = 300, yres = 300;  // dots per inch; a file that gives none is taken at 300
  std::vector<uint8_t> ink;        // rows top down, one byte a pixel: 0 white to 255 black
  // The file's page in 1/1200 inch.
  int32_t Width1200() const { return static_cast<int32_t>(int64_t(width) * 1200 / xres); }
  int32_t Length1200() const { return static_cast<int32_t>(int64_t(length) * 1200 / yres); }
};

// Reads a PNG or TIFF file (the first page of a TIFF); null with the reason when it is missing,
// of another format, unreadable or larger than 100 inches a side.
std::shared_ptr<const EmuImageFile> LoadEmuImageFile(const std::string& path, std::string* pWhy = nullptr);

// The side's uncompressed rows as EmuTestImage makes them, with the file's pixels for the page.
std::vector<uint8_t> EmuFileImage(const EmuImageFile& file, const EmuSideSpec& s, const EmuFormat& f, int32_t rows,
                                  const std::vector<EmuCode>& codes = {});

}  // namespace emu
