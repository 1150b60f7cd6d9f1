// Pictures compared with a golden picture of the source tree, with a tolerance: at most one pixel
// in fifty may differ by more than a quarter of a channel's range. QOX_WRITE_GOLDEN=1 in the
// environment writes the picture as the new golden one instead.
#pragma once

#include <string>

// Compares the picture file with the golden one (a failure of the calling test when they differ).
void ExpectLikeGolden(const std::string& file, const std::string& goldenPath);
