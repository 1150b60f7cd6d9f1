// The ruler along the top or the left edge of the preview: a scale in the unit of the Units tag,
// a marker that follows the mouse and the range of the current scan window. Here: the object's
// fields and the calls the image window makes; its window, painting and scale come with the host
// controls.
#pragma once

#include <cstdint>

#include "platform/ui/uitypes.h"

class SDKPreviewC;

class SDKRulerC {
 public:
  SDKRulerC() = default;
  virtual ~SDKRulerC();
  SDKRulerC(const SDKRulerC&) = delete;
  SDKRulerC& operator=(const SDKRulerC&) = delete;

  // Repaints the ruler when the unit, the scan window's size or its own extent changed.
  virtual void Refresh();
  // The marker at a mouse position of the image window (one border pixel further on here);
  // (0, 0) removes it.
  void SetMarker(int32_t x, int32_t y);
  // The range of a rectangle of the image window's client area; null removes it.
  void SetRange(const plat::RECT* pRect);

  plat::WindowHandle m_hWnd = nullptr;
  SDKPreviewC* m_pHost = nullptr;
  int32_t m_bHorizontal = 0;
  int32_t m_iMarker = -1;
  int32_t m_iStart = 0;
  int32_t m_iEnd = -1;  // no scale painted yet: no line can be drawn
  plat::RECT m_rcRange{-1, -1, -1, -1};
  int32_t m_iDrawnUnits = 0;
  int32_t m_iDrawnWidth = 0;
  int32_t m_iDrawnLength = 0;

 private:
  // An inverted dashed line across the ruler at a position along it (drawn twice: gone).
  void DrawXorLine(plat::DCHandle hdc, int32_t lPosition);
};
