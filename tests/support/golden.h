// Pictures against golden PNGs, with a tolerance for the font rasteriser's versions: the picture
// matches when its size is the same and at most one pixel in fifty differs by more than 64 in a
// channel. QOX_WRITE_GOLDEN=1 writes the pictures in place of the golden files (for a change of
// look).
#pragma once

#include <string>

#include "platform/ui/testkit.h"

void ExpectLikeGolden(const plat::Picture& got, const std::string& goldenPath);
// The same for a PNG file.
void ExpectFileLikeGolden(const std::string& picturePath, const std::string& goldenPath);
