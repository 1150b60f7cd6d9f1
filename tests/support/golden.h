// Pictures against golden PNGs. Drawing here is deterministic (one font, our own rasteriser), so a
// picture matches when it has the golden's size and its pixels are the golden's, save at most
// kGoldenNearPixels pixels whose channels differ by at most kGoldenNearLevels (anti-aliasing). A
// mismatch names the box that holds every differing pixel. QOX_WRITE_GOLDEN=1 writes the pictures
// in place of the golden files (for a change of look).
#pragma once

#include <string>

#include "platform/ui/testkit.h"

constexpr int kGoldenNearLevels = 8;
constexpr int kGoldenNearPixels = 16;

// "" when the picture matches the golden one, else what differs and where.
std::string GoldenDifference(const plat::Picture& got, const plat::Picture& want);

void ExpectLikeGolden(const plat::Picture& got, const std::string& goldenPath);
// The same for a PNG file.
void ExpectFileLikeGolden(const std::string& picturePath, const std::string& goldenPath);
