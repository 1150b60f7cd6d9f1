// Pictures against golden PNGs. A picture matches when its size is the same and at most one pixel
// in fifty differs by more than 64 in a channel (font rasterisers differ a little between
// versions). With QOX_WRITE_GOLDEN=1 in the environment the picture is written as the golden file.
#pragma once

#include <string>

#include "platform/ui/testkit.h"

namespace testsupport {

void ExpectLikeGolden(const plat::Picture& got, const std::string& goldenPath);
// The same for a PNG file.
void ExpectFileLikeGolden(const std::string& pngPath, const std::string& goldenPath);

}  // namespace testsupport
