// Pages of the page library drawn by the emulator's code drawing, for the component tests.
#pragma once

#include <cstdint>
#include <vector>

#include "emulator/emucodes.h"
#include "qoxip/qoxmdln.h"

// A new page of the page library of w x h pixels in this pixel format at dpi, with the rows
// (padded as the library pads them) written into it.
uint32_t NewLibraryPage(int32_t lWidth, int32_t lHeight, int32_t lBits, int32_t lSamples, int32_t lPhotometric, int32_t lDpi,
                        const std::vector<uint8_t>& data);

// A white page of w x h pixels at dpi with the codes drawn on it, written into a new page of
// the page library (1-bit: 0 is white, as the emulator makes them; 8-bit grey).
uint32_t MakeCodePage(int32_t lWidth, int32_t lHeight, int32_t lBits, int32_t lDpi, const std::vector<emu::EmuCode>& codes);
