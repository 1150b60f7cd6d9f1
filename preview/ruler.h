// The ruler along the top or the left edge of the preview: a scale in the unit of the Units tag,
// a marker that follows the mouse and the range of the current scan window, both inverted dashed
// lines over the scale. It takes no input; everything it shows comes from its host and the tags.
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

  // The whole ruler: edges, scale, range (the marker is forgotten).
  void Paint(plat::DCHandle hdc);
  void DrawScale(plat::DCHandle hdc);
  // Ruler pixels per inch of the page: the image window's width over the page's; 0 without a page
  // or a resolution.
  double PixelsPerInch() const;

 private:
  // Draws the recorded range again after a paint.
  void RedrawRange();
  // An inverted dashed line across the ruler at a position along it (drawn twice: gone).
  void DrawXorLine(plat::DCHandle hdc, int32_t lPosition);
};

// One level of a unit's scale: steps per unit, the divisors a step index is tested with (the
// first marks the labelled ticks, the last is the finest spacing) and their tick lengths.
struct SDKRulerLevelC {
  int32_t lSteps;
  int32_t nDivisors;
  int32_t alDivisors[6];
  int32_t alLengths[6];
};

// A unit's levels (coarse first) and the ruler pixels per unit of that unit.
struct SDKRulerScaleC {
  const SDKRulerLevelC* pLevels;
  int32_t nLevels;
  double dScale;
};
// The scale table of a Units value (1 inches, 2 centimetres, 3 points, else pixels), with the
// pixels per unit for a ruler that shows dPixelsPerInch (and dPixelsPerPixel in pixel units).
SDKRulerScaleC SDKRulerScale(int32_t lUnits, double dPixelsPerInch, double dPixelsPerPixel);
// The finest level whose labels (as many digits as whole units fit in lEnd pixels) and finest
// ticks have room; level 0 when none has.
int32_t SDKRulerChooseLevel(const SDKRulerScaleC& scale, int32_t lEnd);

// The window procedure of "SDKRuler"; the creation parameter is the SDKRulerC.
plat::LRESULT QOXAPI SDKRulerWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                     plat::LPARAM lParam);
