// The kit's scan-area tags. Four rational tags reached by name hold each window's area in
// inches (the only store of it); four long tags with TIFF ids show the same area in pixels at
// the current resolution, through the driver's window geometry. Axes: 1 X (across the page),
// 0 Y (along it).
#pragma once

#include <cstdint>

#include "tags/sdktagkit.h"
#include "tags/sdktyped.h"

// A position or size in inches: its choice follows the driver's area limits, its text the Units
// tag.
class SDKTagAreaInchC : public SDKTagRatC {
 public:
  SDKTagAreaInchC(int iAxis, bool bSize) : m_iAxis(iAxis), m_bSize(bSize) {}
  SDKChoicePtrC GetChoice() override;
  const char* GetValueText(int iIndex, int32_t lMask) override;
  // Parses a text in the current unit into position 0 of the current element.
  void SetValueTextAt(int iIndex, const char* lpszText, int32_t lMask) override;

 protected:
  const int m_iAxis;
  const bool m_bSize;
};

class SDKTagXPositionInchC : public SDKTagAreaInchC {
 public:
  SDKTagXPositionInchC() : SDKTagAreaInchC(1, false) {}
};
class SDKTagYPositionInchC : public SDKTagAreaInchC {
 public:
  SDKTagYPositionInchC() : SDKTagAreaInchC(0, false) {}
};
class SDKTagImageWidthInchC : public SDKTagAreaInchC {
 public:
  SDKTagImageWidthInchC() : SDKTagAreaInchC(1, true) {}
};
class SDKTagImageLengthInchC : public SDKTagAreaInchC {
 public:
  SDKTagImageLengthInchC() : SDKTagAreaInchC(0, true) {}
};

// A position or size in pixels: reads the driver's window geometry, writes the inch tag, and
// leaves its stored-value operations to the inch tag. Every read gives the current element's
// window, whatever the index.
class SDKTagAreaPixelC : public SDKTagViewC {
 public:
  SDKTagAreaPixelC(uint16_t wTagID, int iAxis, bool bSize) : m_wTagID(wTagID), m_iAxis(iAxis), m_bSize(bSize) {}
  uint16_t GetTagID() override { return m_wTagID; }
  SDKChoicePtrC GetChoice() override;
  int32_t GetLong(int iIndex) override;
  // The pixels at the current resolution, exactly, into the inch tag.
  void SetLong(int iIndex, int32_t lValue) override;
  // The window as the scanner sees it.
  int32_t DriverGetLong(int iIndex) override;

 protected:
  SDKTagBaseC& InchTag();
  void ForStores(void (SDKTagBaseC::*pfnOp)()) override { (InchTag().*pfnOp)(); }

  const uint16_t m_wTagID;
  const int m_iAxis;
  const bool m_bSize;
};

class SDKTagXPositionC : public SDKTagAreaPixelC {
 public:
  SDKTagXPositionC() : SDKTagAreaPixelC(286, 1, false) {}
};
class SDKTagYPositionC : public SDKTagAreaPixelC {
 public:
  SDKTagYPositionC() : SDKTagAreaPixelC(287, 0, false) {}
};
class SDKTagImageWidthC : public SDKTagAreaPixelC {
 public:
  SDKTagImageWidthC() : SDKTagAreaPixelC(256, 1, true) {}
};
class SDKTagImageLengthC : public SDKTagAreaPixelC {
 public:
  SDKTagImageLengthC() : SDKTagAreaPixelC(257, 0, true) {}
};
