// The kit's tags of the pixel format: the packed Mode and its components, the palette and the
// halftone. Their choices follow the model's mode capabilities, ModeLimit and the settings
// dialog that runs; their device values are what the scan asks of the scanner.
#pragma once

#include <cstdint>

#include "tags/sdktagkit.h"
#include "tags/sdktyped.h"

// Packed mode codes: bits 0-7 bits per sample, 8-15 samples per pixel, 16-23 the palette kind
// (2 optimized, 3 reduced from scanned colour), 24-31 the scanned bits per pixel.
enum : int32_t {
  SDK_MODE_BW = 0x101,
  SDK_MODE_GRAY8 = 0x108,
  SDK_MODE_COLOR24 = 0x308,
  SDK_MODE_OPTIMIZED_PALETTE = 0x20108,
};

// The packed code of SamplesPerPixel, BitsPerSample, PhotoMetric, ColorReductMethod and
// ScanBitsPerPixel; reached by name only.
class SDKTagModeC : public SDKTagViewC {
 public:
  int32_t GetLong(int iIndex) override;
  void SetLong(int iIndex, int32_t lValue) override;
  SDKChoicePtrC GetChoice() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;

 protected:
  // The components without ScanBitsPerPixel.
  void ForStores(void (SDKTagBaseC::*pfnOp)()) override;
};

class SDKTagSamplesPerPixelC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 277; }
  SDKChoicePtrC GetChoice() override;
  // Palettes are scanned in colour.
  int32_t DriverGetLong(int iIndex) override;
};

class SDKTagBitsPerSampleC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 258; }
  SDKChoicePtrC GetChoice() override;
  int32_t DriverGetLong(int iIndex) override;
};

class SDKTagPhotoMetricC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 262; }
  SDKChoicePtrC GetChoice() override;
  // The scanner's own interpretation for the mode class.
  int32_t DriverGetLong(int iIndex) override;
};

class SDKTagScanBitsPerPixelC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5412; }
  SDKChoicePtrC GetChoice() override;
};

class SDKTagColorReductMethodC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 4159; }
  // Only for palette modes of a model that offers palettes.
  bool IsEnabled() override;
  SDKChoicePtrC GetChoice() override;
  SDKLongC GetDisabledValue() override { return 0; }
};

// The fixed palette of the palette modes: red, green and blue planes, each entry 0 to 255 for
// 8-bit palettes (a 6 x 6 x 6 colour cube, entries past it 0) and 0 or 65535 for 4-bit ones.
class SDKTagColorMapC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 320; }
  int32_t GetLong(int iIndex) override;
  SDKChoicePtrC GetChoice() override;
  void SetDefault() override {}
};

// The halftone, by name; only in black and white.
class SDKTagDitherC : public SDKTagAsciiC {
 public:
  uint16_t GetTagID() override { return 1280; }
  bool IsEnabled() override;
  SDKChoicePtrC GetChoice() override;
  SDKAsciiC GetDisabledValue() override;
};
