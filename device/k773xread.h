// The K773x image reading commands: READ(10) of image data (data type 0x00) and of the pixel
// size (0x80), the pixel-size data, and the JPEG header segments the diagnostic log shows.
#pragma once

#include "device/sdkcmd.h"

namespace k773x {

constexpr std::array<SDKCmdFieldDefC, 8> ReadFields(uint32_t dataType, uint32_t length) {
  return {{SDKByte("OperationCode", 0x28), SDKBitfield(), SDKBit("LUN", 0xE0), SDKByte("DataTypeCode", dataType),
           SDKBytes("reserved", 1), SDKWord("DataTypeQualifier"), SDK24("TransferLength", length),
           SDKByte("Control")}};
}
inline constexpr auto kReadCDB = ReadFields(0x00, 0xFFF8);
inline constexpr auto kPixelSizeReadCDB = ReadFields(0x80, 16);
static_assert(SDKCmdSize(kReadCDB) == 10 && SDKCmdSize(kPixelSizeReadCDB) == 10);

template <const auto& kTable>
class ReadCDBT : public SDKCmdT<kTable> {
 public:
  static constexpr uint32_t kFront = 0x0000;
  static constexpr uint32_t kBack = 0x0080;
  explicit ReadCDBT(const char* lpszName = "ReadCDB") : SDKCmdT<kTable>(lpszName) {}
  SDKCmdFieldC& DataTypeQualifier() { return this->template F<"DataTypeQualifier">(); }
  SDKCmdFieldC& TransferLength() { return this->template F<"TransferLength">(); }
};
// Image data, 65528 bytes a block ("ReadCDB"; the drain's is "ReadDataCDB").
using ReadCDB = ReadCDBT<kReadCDB>;
using PixelSizeReadCDB = ReadCDBT<kPixelSizeReadCDB>;

// The pixel size: after the first block as "CroppingData", at a side's end as "PageLengthData".
constexpr std::array<SDKCmdFieldDefC, 4> PixelSizeFields(const char* width, const char* length) {
  return {{SDKDword("XPixelCount"), SDKDword("YPixelCount"), SDKDword(width), SDKDword(length)}};
}
inline constexpr auto kCroppingData = PixelSizeFields("Width", "Length");
inline constexpr auto kPageLengthData = PixelSizeFields("PageWidth", "PageLength");
static_assert(SDKCmdSize(kCroppingData) == 16 && SDKCmdSize(kPageLengthData) == 16);

class CroppingData : public SDKCmdT<kCroppingData> {
 public:
  CroppingData() : SDKCmdT("CroppingData") {}
  SDKCmdFieldC& Width() { return F<"Width">(); }
  SDKCmdFieldC& Length() { return F<"Length">(); }
};

class PageLengthData : public SDKCmdT<kPageLengthData> {
 public:
  PageLengthData() : SDKCmdT("PageLengthData") {}
  SDKCmdFieldC& PageWidth() { return F<"PageWidth">(); }
  SDKCmdFieldC& PageLength() { return F<"PageLength">(); }
};

// The JPEG frame header (start of frame, baseline) and the JFIF APP0 segment, as logged.
inline constexpr SDKCmdFieldDefC kFrameHeaderData[] = {
    SDKWord("SOF"), SDKWord("LF"), SDKByte("P"), SDKWord("Y"), SDKWord("X"),
};
static_assert(SDKCmdSize(kFrameHeaderData) == 9);

class FrameHeaderData : public SDKCmdT<kFrameHeaderData> {
 public:
  FrameHeaderData() : SDKCmdT("FrameHeaderData") {}
  SDKCmdFieldC& Y() { return F<"Y">(); }
  SDKCmdFieldC& X() { return F<"X">(); }
};

inline constexpr SDKCmdFieldDefC kAPP0Marker[] = {
    SDKWord("Marker"), SDKWord("Size"),  SDKBytes("JFIF", 5), SDKWord("Version"), SDKByte("Units"),
    SDKWord("XRes"),   SDKWord("YRes"),  SDKByte("XThumb"),   SDKByte("YThumb"),
};
static_assert(SDKCmdSize(kAPP0Marker) == 18);

class APP0Marker : public SDKCmdT<kAPP0Marker> {
 public:
  APP0Marker() : SDKCmdT("APP0Marker") {}
};

}  // namespace k773x
