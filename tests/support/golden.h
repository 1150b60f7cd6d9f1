// Pictures compared with golden PNGs, with a tolerance for font rasterisers that differ a little
// between versions. QOX_WRITE_GOLDEN=1 in the environment writes the pictures in place of the
// golden files.
#pragma once

#include <string>

#include "platform/ui/testkit.h"

// The picture matches the golden file when both have one size and at most one pixel in fifty
// differs by more than 64 in a channel.
void ExpectGoldenPicture(const plat::Picture& got, const std::string& golden);
// The same for a picture file.
void ExpectGoldenPicture(const std::string& file, const std::string& golden);
