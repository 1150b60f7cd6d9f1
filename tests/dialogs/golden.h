// Pictures against golden PNGs: the same size, and at most one pixel in fifty differing by more
// than 64 in a channel (font rasterisers differ a little between versions). With
// QOX_WRITE_GOLDEN=1 the picture is written in place of the golden file.
#pragma once

#include <string>

namespace dlgtest {

void ExpectMatchesGolden(const std::string& picturePath, const std::string& goldenPath);

}  // namespace dlgtest
