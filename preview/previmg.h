// The preview image window ("SDKPrevImg"): the page the host application paints through its paint
// callback, with the scan windows and sub-windows drawn over it, which the user selects, moves,
// resizes, adds, deletes and draws. The windows live in the driver's area tags (inches), read and
// written for the window and sub-window that Window and SubWindow select.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qoxdefs.h"
#include "platform/ui/uitypes.h"
#include "tags/sdkvalue.h"

class SDKDriverBaseC;
class SDKPreviewC;
class SDKPrevTagsC;

// The record of a paint request (code 5): 40 bytes on both builds; the device context crosses as
// the layer's 32-bit handle value.
struct SDKPaintRecC {
  uint32_t dwSize;
  uint32_t hDC;
  plat::RECT rcClient;
  plat::RECT rcClip;
};
static_assert(sizeof(SDKPaintRecC) == 40);

// Paint callback codes of the image window (attach and detach are the driver core's).
enum : int32_t {
  SDK_PAINT_GET = 3,  // (tag << 16) | 3: the application fills the storage at the parameter
  SDK_PAINT_SET = 4,  // (tag << 16) | 4: the parameter is the value
  SDK_PAINT_DRAW = 5,  // paint the image; 0 when painted
};

// Hit flags.
constexpr uint32_t SDK_HIT_WINDOW = 0x1;
constexpr uint32_t SDK_HIT_CURRENT = 0x2;
constexpr uint32_t SDK_HIT_SUB = 0x8;
constexpr uint32_t SDK_HIT_CURRENT_SUB = 0x10;
constexpr uint32_t SDK_HIT_TOPLEFT = 0x100;
constexpr uint32_t SDK_HIT_TOPRIGHT = 0x200;
constexpr uint32_t SDK_HIT_BOTTOMRIGHT = 0x400;
constexpr uint32_t SDK_HIT_BOTTOMLEFT = 0x800;
constexpr uint32_t SDK_HIT_LEFT = 0x1000;
constexpr uint32_t SDK_HIT_TOP = 0x2000;
constexpr uint32_t SDK_HIT_RIGHT = 0x4000;
constexpr uint32_t SDK_HIT_BOTTOM = 0x8000;
constexpr uint32_t SDK_HIT_EDGE_TOP = 0x10000;
constexpr uint32_t SDK_HIT_EDGE_LEFT = 0x20000;
constexpr uint32_t SDK_HIT_EDGE_BOTTOM = 0x40000;
constexpr uint32_t SDK_HIT_EDGE_RIGHT = 0x80000;
constexpr uint32_t SDK_HIT_HANDLES = 0xFF00;
constexpr uint32_t SDK_HIT_EDGES = 0xF0000;
constexpr int32_t SDK_HIT_NONE = 999;  // no window

// Mouse edit states.
enum : int32_t {
  SDK_EDIT_IDLE = 0,
  SDK_EDIT_MOVE = 1,
  SDK_EDIT_RESIZE = 2,
  SDK_EDIT_BAND = 3,
  SDK_EDIT_MOVE_SUB = 4,
  SDK_EDIT_RESIZE_SUB = 5,
  SDK_EDIT_BAND_SUB = 6,
};

class SDKPrevImgC {
 public:
  SDKPrevImgC();
  virtual ~SDKPrevImgC();
  SDKPrevImgC(const SDKPrevImgC&) = delete;
  SDKPrevImgC& operator=(const SDKPrevImgC&) = delete;

  // After a tag change (unless a mouse edit runs): the selection read back, the scale sent, the
  // window repainted. Failures are shown in the error box.
  virtual void Refresh();

  // Geometry. Rectangles are image pixels (a sub-window's relative to its window).
  void GetWindowRect(plat::RECT* pRect, int32_t lWindow, int32_t lSubWindow);
  void SetWindowRect(const plat::RECT& rect, int32_t lWindow, int32_t lSubWindow, bool bKeepWidth);
  // A move: the position from the rectangle (snapped as SetWindowRect snaps it), the stored size
  // kept, so that each step of a drag does not round the size again.
  void MoveWindowRect(const plat::RECT& rect, int32_t lWindow, int32_t lSubWindow);
  void PixelsToInches(const plat::RECT& r, SDKRatC* pX, SDKRatC* pY, SDKRatC* pW, SDKRatC* pL);
  // False (nothing given) for a unit without a grid.
  bool PixelsToSnappedInches(const plat::RECT& r, SDKRatC* pX, SDKRatC* pY, SDKRatC* pW, SDKRatC* pL);
  static void ClipSubWindow(const plat::RECT& window, plat::RECT* pSub);
  static void ClipSubWindowInches(SDKRatC x0, SDKRatC y0, SDKRatC w0, SDKRatC l0, SDKRatC* pX, SDKRatC* pY,
                                  SDKRatC* pW, SDKRatC* pL);
  void ImageToClient(const plat::RECT& image, plat::RECT* pClient);
  void ClientToImage(const plat::RECT& client, plat::RECT* pImage, bool bFromClient);
  bool FindFreeWindowNumber(bool bBalanced, int32_t* plNumber);
  bool FindFreeSubWindowNumber(int32_t* plNumber);
  void ResetWindowToFullArea(int32_t lWindow, int32_t lSubWindow);

  // The paint callback and painting.
  void PaintCallbackGet(uint16_t wTag, void* pStorage, size_t size);
  void PaintCallbackSet(uint16_t wTag, int32_t lValue);
  // The scale the application draws at, sent through the paint callback.
  virtual void SetupCallbackScale();
  // Value 4096: the page width and the scale in 16 bits each, both halved while either exceeds
  // 16 bits (the application uses their ratio only).
  static uint32_t PackScale(int64_t lPage, int64_t lScale);
  void OnCreate(plat::WindowHandle hWnd);
  void OnPaint();
  // The selection read back from the tags (unless single-area), as WM_CREATE and Refresh do.
  void ReadSelection();
  void paintImage(plat::DCHandle hdc, const plat::RECT& rc);
  void paintWindows(plat::DCHandle hdc, const plat::RECT& rc);
  virtual void paintWindow(plat::DCHandle hdc, const plat::RECT& rc, int32_t lWindow);
  // Drawn over the application's image (nothing here).
  virtual void paintOverlay(plat::DCHandle) {}
  void paintSubWindows(plat::DCHandle hdc, const plat::RECT& wc, int32_t lWindow);
  void paintSubWindow(plat::DCHandle hdc, const plat::RECT& wc, int32_t lWindow, int32_t lSubWindow);
  void DrawHandles(plat::DCHandle hdc, const plat::RECT& cr, bool bUpdateRulers);

  // Editing operations.
  void SelectNextWindow(bool bForward, int iAxis);
  virtual void AddWindow();
  virtual bool AddSubWindow();
  void DeleteWindow(int32_t lWindow, bool bCurrent);
  void DeleteSubWindow(int32_t lWindow, int32_t lSubWindow);
  void RestoreTags();
  void BeginEdit() {}
  void EndEdit() {}

  // Hit tests (client pixels). The handles of a client rectangle, in the order they are tested;
  // painting draws the same rectangles.
  struct HandleC {
    plat::RECT rc;
    uint32_t dwBit;
  };
  static std::array<HandleC, 8> HandleRects(const plat::RECT& c);
  static uint32_t hitTestHandles(const plat::RECT& c, plat::POINT p);
  static uint32_t hitTestEdges(const plat::RECT& c, plat::POINT p);
  int32_t hitTestWindow(plat::POINT p, int32_t lWindow, uint32_t* pFlags, plat::RECT* pRect);
  int32_t hitTestSubWindow(plat::POINT p, int32_t lWindow, int32_t lSubWindow, uint32_t* pFlags, plat::RECT* pRect);
  int32_t hitTest(plat::POINT p, uint32_t* pFlags, plat::RECT* pRect, int32_t* plSubWindow);
  int32_t hitTestSubWindowBorder(plat::POINT p, uint32_t* pFlags, plat::RECT* pRect, int32_t* plWindow);
  int32_t hitTestSubWindows(plat::POINT p, uint32_t* pFlags, plat::RECT* pRect, int32_t* plWindow);
  static void SetHitCursor(uint32_t dwFlags);

  // Mouse editing.
  void OnLButtonDown(plat::POINT p, uint32_t dwKeys);
  void OnMouseMove(plat::POINT p, uint32_t dwKeys);
  void OnLButtonUp(plat::POINT p, uint32_t dwKeys);
  void OnKillFocus();
  void MoveWindowDrag(int32_t lWindow);
  void ResizeWindowDrag(int32_t lWindow);
  void EndDragIfReleased(int32_t lWindow);
  virtual void paintNewWindowBand(plat::DCHandle hdc);
  void MoveSubWindowStep(plat::DCHandle hdc, const plat::RECT& wc, plat::RECT* pSc, int32_t lWindow,
                         int32_t lSubWindow, int iPhase);
  void InvalidateWindowArea(int32_t lWindow, int32_t lSubWindow);
  void InvalidateChangedWindows();
  void SnapshotWindows();

  // The host's driver (-4501 without one), its single-area mode, the client size (an extent of 0
  // counts as 1) and the page (a size of 0 counts as 1).
  SDKDriverBaseC& Driver() const;
  bool SingleArea() const;
  bool HasRulers() const;
  void ClientSize(int32_t* plWidth, int32_t* plHeight) const;
  int32_t PageWidth() const;
  int32_t PageLength() const;
  // Everything invalidated, without erasing.
  void InvalidateAll();
  // The client rectangle of a window, and of a sub-window (moved by its window's corner).
  plat::RECT WindowClientRect(int32_t lWindow);
  plat::RECT SubWindowClientRect(const plat::RECT& wc, int32_t lWindow, int32_t lSubWindow);

  plat::WindowHandle m_hWnd = nullptr;
  SDKPreviewC* m_pHost = nullptr;
  plat::FontHandle m_hFont = nullptr;
  plat::RECT m_rcLastImage{};
  plat::RECT m_rcAnchor{};
  int32_t m_iWindow = 1;
  int32_t m_iSubWindow = 0;
  int32_t m_iState = SDK_EDIT_IDLE;
  uint32_t m_dwDragHit = 0;
  plat::POINT m_ptGrab{0, 0};
  plat::POINT m_ptPrev{-1, -1};
  plat::POINT m_ptMouse{0, 0};
  int32_t m_bReleased = 0;
  int32_t m_iDragWindow = 0;
  int32_t m_iDragSubWindow = 0;
  int32_t m_iLabelWidth = 0;
  plat::PenHandle m_hFramePen = nullptr;
  int32_t m_bEditsPending = 0;
  std::vector<plat::RECT> m_pFrontRects;
  std::vector<plat::RECT> m_pBackRects;
  int32_t m_iSeenFrontCount = 0;
  int32_t m_iSeenBackCount = 0;
  int32_t m_iSeenWindow = 0;
  int32_t m_iSeenSubWindow = 0;
  bool m_bOwnsFont = false;  // the font was made here (one taken from the dialog stays its)
  bool m_bAttaches = true;   // attach and detach requests go to the paint callback

  // Helpers of the steps above.
  // The label text of a window (its Window display text, or "F %d" / "B %d").
  std::string WindowLabel(const SDKPrevTagsC& tags, int32_t lWindow, bool* pbDisplayText);
  void DrawLabel(plat::DCHandle hdc, int32_t x, int32_t y, const std::string& text);
  // The image rectangle of a window (its sub-window 0).
  plat::RECT WindowRectOf(int32_t lWindow);
  // A new window numbered n: its side's count raised to it, selected, without sub-windows.
  void AddNumberedWindow(const SDKPrevTagsC& tags, int32_t lNumber);
  void StartDrag(int32_t lState, const plat::RECT& a, uint32_t dwFlags, plat::POINT p);
  // Shows a tag error met while painting or hit testing in the plain box of that step.
  static void StepErrorBox(int32_t lError, const char* lpszStep);
  // The rubber band spanned by the pointer (clamped to the client area) and the anchor's corner.
  plat::RECT Band() const;
  // After the paint that drew a released band (outside that paint's Window bracket, so that the
  // new window stays selected): the new window made from the band.
  void FinishNewWindowBand();
  // The rectangle a handle drag makes of c with the pointer p, at least 8 pixels each way.
  static plat::RECT HandleDrag(uint32_t dwHandle, const plat::RECT& c, plat::POINT p);
  // After a drag wrote window w as image rectangle i (client n): the snapped result, the rulers,
  // and the repaint and control update when it changed.
  void AfterDragWrite(int32_t lWindow, plat::RECT i, plat::RECT n);
  void SetRulerRange(const plat::RECT* pRect);
  void SetRulerMarker(int32_t x, int32_t y);
};

// The window procedure of "SDKPrevImg"; the creation parameter is the SDKPrevImgC.
plat::LRESULT QOXAPI SDKPrevImgWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);

// Label fonts from a "face/points" text; null when it has no '/'.
plat::FontHandle CreateFontFromSpec(const char* lpszText);
int32_t FontHeightToPoints(int32_t lHeight);
int32_t PointsToFontHeight(int32_t lPoints);
// An optional '-' and at most n decimal digits (0: at most 1,000); saturates.
int32_t ParseDecimal(const char* lpszText, int n);
