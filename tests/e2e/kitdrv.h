// The kit test module (qoxkitdrv.kmn): the kit's driver base with every standard tag of the kit
// built as the model builds its tags, capabilities and a page table set by private messages, and
// the kit's window geometry over them.
#pragma once

#include <cstdint>

namespace kitdrv {

enum : uint16_t {
  kMsgCap = 0x7E10,        // lParam1: a capability below, lParam2: int32 values, the count first
  kMsgPages = 0x7E11,      // lParam1: the default's index, lParam2: "name,width,length\0"... "\0"
  kMsgDithers = 0x7E12,    // lParam2: halftone names, each ending in \0, the list in a second \0
  kMsgDialog = 0x7E13,     // lParam1: a settings dialog runs, lParam2: its option bits
  kMsgTemplates = 0x7E14,  // lParam2: dialog template names as kMsgDithers; before the start
  kMsgAlias = 0x7E15,      // lParam1: an id to reach the tag named by lParam2 with (0: its own)
  kMsgTagOp = 0x7E16,      // lParam1: tag id | operation << 16; the answer is the result
  kMsgOrientedPage = 0x7E17,  // lParam1: use DataOrientation; lParam2: int32[4] width, length
  kMsgDriverTests = 0x7E18,   // the driver's tests as bits (below)
  kMsgScanReads = 0x7E19,     // lParam2: a ScanReadsC the next scan's batch start fills
  kMsgScanReadsStop = 0x7E1A, // ends the batch start's reads
  kMsgHoldBatch = 0x7E1B,     // lParam1: the next batch start waits until the scan is cancelled
  // lParam1: the area fixture's parts (below), before the start
  kMsgAreaFixture = 0x7E1C,
};

// Capabilities (the driver base's members of the same meaning); lists give their entries.
enum : int32_t {
  kCapModeMask,       // m_dwModeMask
  kCapModes,          // m_ModeList
  kCapHiddenModes,    // m_iHiddenModeCount
  kCapStdModes,       // m_StdModeList
  kCapSamples,        // m_SamplesList
  kCapGrayBits,       // m_GrayBitsList
  kCapColorBits,      // m_ColorBitsList
  kCapStdGrayBits,
  kCapStdColorBits,
  kCapColourFlags,    // colour 1 bit, 2 or 4 bits, 2 bits, gray 4 from 8
  kCapPalette,        // m_dwPaletteFeatures
  kCapPhotometric,    // device photometric of the three mode classes
  kCapCompression0,   // codes of mode class 0 (1, 2 likewise)
  kCapCompression1,
  kCapCompression2,
  kCapCompressionFlags,  // G4, G3 1-D, G3 2-D, bitonal 34661, gray 34661, compression 6, gray 6
  kCapFillOrder,
  kCapPlanar,         // m_PlanarList
  kCapChunkyNative,
  kCapResolution,     // capability r, kind, then rationals: default, min, max, step / list
  kCapPreview,        // resolutions (whole dpi) of the three classes, then their preview modes
  kCapBrightness,     // settable x3, min, max, presets x3
  kCapContrast,       // settable x3, min, max
  kCapSource,         // m_dwSourceCaps
  kCapScanTypes,
  kCapMaxPages,
  kCapManualTimeout,  // min, max, default
  kCapRotation,       // data rotation, orientation mode
  kCapFeatures,       // filter features, barcode features, all software features
  kCapAreaLimits,     // min width, max width, min length, max length: numerator, denominator each
  kCapPixelLimits,    // min width, max width, min length, max length, max width pixels, max length
  kCapSteps,          // position steps (width, length direction), size steps (same)
  kCapLandscape,      // IsLandscapeAllowed
  kCapPixelOverride,  // axis, min, max extent, size step, position step: GetPixelLimits answers it
  kCapDeviceOffset,   // added to the device window pixels, so that their route shows
  kCapJobSepList,     // the model's DetectJobSep list, {0, 1, 3, 5, 6} at first (none: the kit's)
};

// Parts of kMsgAreaFixture.
enum : int32_t {
  kAreaWindows = 1,  // Window -2..3, SubWindow 0..3
  kAreaTenths = 2,   // XPositionInch stores its value rounded to 1/10 inch
};

// Operations of kMsgTagOp.
enum : int32_t {
  kOpDriverLong,  // the device value of element 0
  kOpEnabled,
  kOpOwnId,       // the tag's own GetTagID
  kOpSaved,
  kOpLength,
  kOpSticky,
  kOpPerWindow,
};

// Bits of kMsgDriverTests.
enum : int32_t {
  kTestBitonal = 1,
  kTestStandard = 2,
  kTestFullModes = 4,
  kTestProcessing = 8,
};

// What the scan thread read, round after round, of the tags named.
struct ScanReadsC {
  uint16_t wIds[16];
  int32_t nIds;
  int32_t lFirst[16];   // the first round's device values
  int32_t nRounds;      // rounds read
  int32_t nDiffering;   // rounds whose values differed from the first
};

// Tag ids of the module's tags that have no kit id of their own: name-only ones get an alias
// from the test through kMsgAlias.
constexpr uint16_t kTagFilterEnabled = 5409;

}  // namespace kitdrv
