// A K773x driver set up in-process as the start leaves it, for the tests of the third tag group:
// a model code, the scanner's options on or off, a black-and-white image without dithering, and
// the first front window selected.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/k773xdrv.h"

namespace grp3 {

using GroupDriverC = K773xDriverC;

// With bOptions the image-processing option (level 3), the endorser with the extended counter
// (kind 24) and the page-length page. Properties set through the seam before apply.
std::unique_ptr<GroupDriverC> StartDriver(int32_t lModel, bool bOptions);

// The tag's current choice as text: "L1,2/1" a list (or one value) and its default, "R0..6/3" a
// whole-number range and its default, "A" any value, "T:text" a one-text choice.
std::string Describe(SDKTagBaseC& tag);

// The choice texts of every entry, joined by "|".
std::string Texts(SDKTagBaseC& tag);

}  // namespace grp3
