// The patch-code readers: a detector of the four-bar separator-sheet patterns, offered as the
// standard reader and as the internal one. Settings: "Codes", the bits of the codes reported
// (0x1 patch 2, 0x2 patch 3, 0x4 patch T).
#pragma once

#include <vector>

#include "qoxip/ipstep.h"

namespace qoxip {

inline constexpr uint32_t kPatchAllCodes = 0x7;

// The patch codes of a page whose bits the mask names, each sheet pattern once.
std::vector<IPFindingC> DetectPatchcodes(const IPImageC& page, uint32_t dwCodes);

IUnknownC* CreatePatchcodeReader();
IUnknownC* CreateInternalPatchcodeReader();

}  // namespace qoxip
