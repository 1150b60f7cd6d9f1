// The K773x SET WINDOW command and its parameter data: an 8-byte header, the front window
// descriptor (bytes 8-71) and the back one (bytes 72-135), which has the front's layout under
// names ending in "Back".
#pragma once

#include <array>

#include "device/sdkcmd.h"

namespace k773x {

inline constexpr SDKCmdFieldDefC kSetWindowCDB[] = {
    SDKByte("OperationCode", 0x24), SDKBitfield(),           SDKBit("LUN", 0xE0),
    SDKBytes("reserved_1570", 1),   SDKBytes("reserved_1571", 1), SDKBytes("reserved_1572", 1),
    SDKBytes("reserved_1573", 1),   SDK24("TransferLength", 136), SDKByte("Control"),
};
static_assert(SDKCmdSize(kSetWindowCDB) == 10);

class SetWindowCDB : public SDKCmdT<kSetWindowCDB> {
 public:
  SetWindowCDB() : SDKCmdT("SetWindowCDB") {}
  SDKCmdFieldC& TransferLength() { return F<"TransferLength">(); }
};

// The names of one descriptor's fields, in layout order.
struct WindowNamesC {
  const char *id, *autoBit, *xres, *yres, *xul, *yul, *width, *length, *brightness, *threshold, *contrast,
      *composition, *bits, *halftoneType, *halftonePattern, *padding, *rif, *bitOrdering, *compression,
      *compressionArg, *reserved1, *vendor, *gamma, *outline, *emphasis, *mixed, *rotation, *mirror, *variance,
      *tracking, *gradation, *smoothing, *filter, *mode2, *reserved2, *whiteFollow, *subWindows, *paperSize,
      *paperWidth, *paperLength, *rqm, *reserved3;
};

inline constexpr size_t kWindowFields = 46;

constexpr std::array<SDKCmdFieldDefC, kWindowFields> WindowFields(const WindowNamesC& n) {
  return {{
      SDKByte(n.id),          SDKBitfield(),           SDKBit(n.autoBit, 0x01),     SDKWord(n.xres, 300),
      SDKWord(n.yres, 300),   SDKDword(n.xul),         SDKDword(n.yul),             SDKDword(n.width, 2544),
      SDKDword(n.length, 3300), SDKByte(n.brightness, 128), SDKByte(n.threshold, 128), SDKByte(n.contrast, 128),
      SDKByte(n.composition), SDKByte(n.bits, 1),      SDKByte(n.halftoneType),     SDKByte(n.halftonePattern),
      SDKBitfield(),          SDKBit(n.padding, 0x07), SDKBit(n.rif, 0x80),         SDKWord(n.bitOrdering),
      SDKByte(n.compression), SDKByte(n.compressionArg), SDKBytes(n.reserved1, 6),  SDKByte(n.vendor),
      SDKByte(n.gamma),       SDKByte(n.outline),      SDKByte(n.emphasis),         SDKByte(n.mixed),
      SDKBitfield(),          SDKBit(n.rotation, 0x03), SDKBit(n.mirror, 0x80),     SDKByte(n.variance),
      SDKBitfield(),          SDKBit(n.tracking, 0x07), SDKBit(n.gradation, 0x18),  SDKBit(n.smoothing, 0x60),
      SDKBit(n.filter, 0x80), SDKByte(n.mode2),        SDKBytes(n.reserved2, 1),    SDKByte(n.whiteFollow),
      SDKWord(n.subWindows),  SDKByte(n.paperSize),    SDKDword(n.paperWidth),      SDKDword(n.paperLength),
      SDKByte(n.rqm),         SDKBytes(n.reserved3, 1),
  }};
}

inline constexpr WindowNamesC kFrontNames = {
    "WindowIdentifier", "Auto", "XAxisResolution", "YAxisResolution", "XAxisUpperLeft", "YAxisUpperLeft",
    "WindowWidth", "WindowLength", "Brightness", "Threshold", "Contrast", "ImageComposition", "BitsPerPixel",
    "HalftoneType", "HalftonePattern", "PaddingType", "RIF", "BitOrdering", "CompressionType",
    "CompressionArgument", "reserved_1606", "VendorID", "Gamma", "Outline", "Emphasis", "Mixed", "Rotation",
    "Mirror", "Variance", "ThresholdTracking", "HighGradation", "ImageSmoothing", "NormalFilter", "RQMMode2",
    "reserved_1624", "WhiteFollow", "SubWindowList", "PaperSize", "PaperWidth", "PaperLength", "RQMSelection",
    "reserved_1631",
};
inline constexpr WindowNamesC kBackNames = {
    "WindowIdentifierBack", "AutoBack", "XAxisResolutionBack", "YAxisResolutionBack", "XAxisUpperLeftBack",
    "YAxisUpperLeftBack", "WindowWidthBack", "WindowLengthBack", "BrightnessBack", "ThresholdBack",
    "ContrastBack", "ImageCompositionBack", "BitsPerPixelBack", "HalftoneTypeBack", "HalftonePatternBack",
    "PaddingTypeBack", "RIFBack", "BitOrderingBack", "CompressionTypeBack", "CompressionArgumentBack",
    "reserved_1657", "VendorIDBack", "GammaBack", "OutlineBack", "EmphasisBack", "MixedBack", "RotationBack",
    "MirrorBack", "VarianceBack", "ThresholdTrackingBack", "HighGradationBack", "ImageSmoothingBack",
    "NormalFilterBack", "RQMMode2Back", "reserved_1675", "WhiteFollowBack", "SubWindowListBack",
    "PaperSizeBack", "PaperWidthBack", "PaperLengthBack", "RQMSelectionBack", "reserved_1682",
};

constexpr std::array<SDKCmdFieldDefC, 2 + 2 * kWindowFields> SetWindowFields() {
  std::array<SDKCmdFieldDefC, 2 + 2 * kWindowFields> t{};
  t[0] = SDKBytes("reserved_1579", 6);
  t[1] = SDKWord("WindowDescripterLength", 64);
  auto front = WindowFields(kFrontNames), back = WindowFields(kBackNames);
  for (size_t i = 0; i < kWindowFields; ++i) {
    t[2 + i] = front[i];
    t[2 + kWindowFields + i] = back[i];
  }
  return t;
}
inline constexpr auto kSetWindowData = SetWindowFields();
static_assert(SDKCmdSize(WindowFields(kFrontNames)) == 64 && SDKCmdSize(kSetWindowData) == 136);

class SetWindowData : public SDKCmdT<kSetWindowData> {
 public:
  static constexpr uint32_t kFrontOffset = 8;
  static constexpr uint32_t kBackOffset = 72;
  static constexpr uint32_t kDescriptorSize = 64;
  SetWindowData() : SDKCmdT("SetWindowData") {}

  // The front descriptor, which both passes fill.
  SDKCmdFieldC& XAxisResolution() { return F<"XAxisResolution">(); }
  SDKCmdFieldC& YAxisResolution() { return F<"YAxisResolution">(); }
  SDKCmdFieldC& XAxisUpperLeft() { return F<"XAxisUpperLeft">(); }
  SDKCmdFieldC& YAxisUpperLeft() { return F<"YAxisUpperLeft">(); }
  SDKCmdFieldC& WindowWidth() { return F<"WindowWidth">(); }
  SDKCmdFieldC& WindowLength() { return F<"WindowLength">(); }
  SDKCmdFieldC& Brightness() { return F<"Brightness">(); }
  SDKCmdFieldC& Threshold() { return F<"Threshold">(); }
  SDKCmdFieldC& Contrast() { return F<"Contrast">(); }
  SDKCmdFieldC& ImageComposition() { return F<"ImageComposition">(); }
  SDKCmdFieldC& BitsPerPixel() { return F<"BitsPerPixel">(); }
  SDKCmdFieldC& HalftoneType() { return F<"HalftoneType">(); }
  SDKCmdFieldC& HalftonePattern() { return F<"HalftonePattern">(); }
  SDKCmdFieldC& RIF() { return F<"RIF">(); }
  SDKCmdFieldC& CompressionType() { return F<"CompressionType">(); }
  SDKCmdFieldC& CompressionArgument() { return F<"CompressionArgument">(); }
  SDKCmdFieldC& VendorID() { return F<"VendorID">(); }
  SDKCmdFieldC& Gamma() { return F<"Gamma">(); }
  SDKCmdFieldC& Outline() { return F<"Outline">(); }
  SDKCmdFieldC& Emphasis() { return F<"Emphasis">(); }
  SDKCmdFieldC& Mixed() { return F<"Mixed">(); }
  SDKCmdFieldC& Rotation() { return F<"Rotation">(); }
  SDKCmdFieldC& Mirror() { return F<"Mirror">(); }
  SDKCmdFieldC& Variance() { return F<"Variance">(); }
  SDKCmdFieldC& ThresholdTracking() { return F<"ThresholdTracking">(); }
  SDKCmdFieldC& HighGradation() { return F<"HighGradation">(); }
  SDKCmdFieldC& ImageSmoothing() { return F<"ImageSmoothing">(); }
  SDKCmdFieldC& NormalFilter() { return F<"NormalFilter">(); }
  SDKCmdFieldC& RQMMode2() { return F<"RQMMode2">(); }
  SDKCmdFieldC& WhiteFollow() { return F<"WhiteFollow">(); }
  SDKCmdFieldC& SubWindowList() { return F<"SubWindowList">(); }
  SDKCmdFieldC& PaperSize() { return F<"PaperSize">(); }
  SDKCmdFieldC& PaperWidth() { return F<"PaperWidth">(); }
  SDKCmdFieldC& PaperLength() { return F<"PaperLength">(); }
  SDKCmdFieldC& RQMSelection() { return F<"RQMSelection">(); }
  // The back descriptor's fields that the copy of the back pass changes.
  SDKCmdFieldC& WindowIdentifierBack() { return F<"WindowIdentifierBack">(); }
  SDKCmdFieldC& PaperSizeBack() { return F<"PaperSizeBack">(); }
  SDKCmdFieldC& PaperWidthBack() { return F<"PaperWidthBack">(); }
  SDKCmdFieldC& PaperLengthBack() { return F<"PaperLengthBack">(); }
};

}  // namespace k773x
