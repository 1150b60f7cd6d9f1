// Drawing: device contexts, pens, brushes, fonts and bitmaps. Each top-level window draws into an
// RGB surface of its own (its frame included); the screen is the top-level windows laid over the
// desktop. 96 dots per inch. Every face is drawn with DejaVu Sans (DejaVu Sans Bold from weight
// 600). Coordinates of a window's device context are its client coordinates.
#pragma once

#include <cstdint>
#include <string_view>

#include "uistyle.h"
#include "uitypes.h"

namespace plat {

// Device contexts: GetDC's draws anywhere on the client area, BeginPaint's only within the update
// rectangle. A desktop context measures but draws nothing.
DCHandle GetDC(WindowHandle hWnd);
int ReleaseDC(WindowHandle hWnd, DCHandle hDC);
int GetDeviceCaps(DCHandle hdc, int index);
int GetClipBox(DCHandle hdc, RECT* lprect);  // answers 1 (a simple region) or 0 (nothing visible)

// Objects. Stock objects and system-colour brushes are never deleted.
PenHandle CreatePen(int iStyle, int cWidth, COLORREF color);
BrushHandle CreateSolidBrush(COLORREF color);
BrushHandle GetSysColorBrush(int nIndex);
COLORREF GetSysColor(int nIndex);
// Replaces the colours of the given system-colour indexes.
bool SetSysColors(int cElements, const int* lpaElements, const COLORREF* lpaRgbValues);
GdiHandle GetStockObject(int i);
FontHandle CreateFontIndirect(const LOGFONT* lplf);
FontHandle CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, uint32_t bItalic,
                      uint32_t bUnderline, uint32_t bStrikeOut, uint32_t iCharSet, uint32_t iOutPrecision,
                      uint32_t iClipPrecision, uint32_t iQuality, uint32_t iPitchAndFamily, const char* pszFaceName);
// Copies the object's description (LOGPEN, LOGBRUSH, LOGFONT or BITMAP); answers the bytes copied.
int GetObject(GdiHandle h, int c, void* pv);
bool DeleteObject(GdiHandle ho);
GdiHandle SelectObject(DCHandle hdc, GdiHandle h);

// State of a device context.
COLORREF SetTextColor(DCHandle hdc, COLORREF color);
COLORREF GetTextColor(DCHandle hdc);
COLORREF SetBkColor(DCHandle hdc, COLORREF color);
COLORREF GetBkColor(DCHandle hdc);
int SetBkMode(DCHandle hdc, int mode);
int GetBkMode(DCHandle hdc);
int SetROP2(DCHandle hdc, int rop2);  // R2_COPYPEN or R2_XORPEN (and the constant modes)
int GetROP2(DCHandle hdc);
int SetStretchBltMode(DCHandle hdc, int mode);

// Lines and shapes. LineTo draws up to the end point, not on it; Rectangle's outline and fill end
// one pixel before right and bottom; FrameRect draws a one-pixel frame inside the rectangle.
bool MoveToEx(DCHandle hdc, int x, int y, POINT* lppt);
bool LineTo(DCHandle hdc, int x, int y);
bool Rectangle(DCHandle hdc, int left, int top, int right, int bottom);
int FillRect(DCHandle hDC, const RECT* lprc, BrushHandle hbr);
int FrameRect(DCHandle hDC, const RECT* lprc, BrushHandle hbr);
bool InvertRect(DCHandle hDC, const RECT* lprc);
bool DrawFocusRect(DCHandle hDC, const RECT* lprc);
COLORREF SetPixel(DCHandle hdc, int x, int y, COLORREF color);
COLORREF GetPixel(DCHandle hdc, int x, int y);  // CLR_INVALID outside the drawable area
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Raised and sunken edges (DrawEdge).
constexpr uint32_t BDR_RAISEDOUTER = 0x1;
constexpr uint32_t BDR_SUNKENOUTER = 0x2;
constexpr uint32_t BDR_RAISEDINNER = 0x4;
constexpr uint32_t BDR_SUNKENINNER = 0x8;
constexpr uint32_t EDGE_RAISED = 0x5;
constexpr uint32_t EDGE_SUNKEN = 0xA;
constexpr uint32_t EDGE_ETCHED = 0x6;
constexpr uint32_t EDGE_BUMP = 0x9;
constexpr uint32_t BF_LEFT = 0x1;
constexpr uint32_t BF_TOP = 0x2;
constexpr uint32_t BF_RIGHT = 0x4;
constexpr uint32_t BF_BOTTOM = 0x8;
constexpr uint32_t BF_RECT = 0xF;
constexpr uint32_t BF_ADJUST = 0x2000;
bool DrawEdge(DCHandle hdc, RECT* qrc, uint32_t edge, uint32_t grfFlags);

// Text. "&x" marks a mnemonic in DrawText unless DT_NOPREFIX ("&&" is one "&").
bool TextOut(DCHandle hdc, int x, int y, const char* lpString, int c);
int DrawText(DCHandle hdc, const char* lpchText, int cchText, RECT* lprc, uint32_t format);
bool GetTextExtentPoint32(DCHandle hdc, const char* lpString, int c, SIZE* psizl);
bool GetTextMetrics(DCHandle hdc, TEXTMETRIC* lptm);
int GetTextFace(DCHandle hdc, int c, char* lpName);

// Packed device-independent bitmaps (1, 4, 8, 16, 24 and 32 bits, uncompressed, bottom-up or
// top-down): unscaled from a first scan line, or scaled (nearest pixel) with SRCCOPY.
int SetDIBitsToDevice(DCHandle hdc, int xDest, int yDest, uint32_t w, uint32_t h, int xSrc, int ySrc,
                      uint32_t StartScan, uint32_t cLines, const void* lpvBits, const BITMAPINFO* lpbmi,
                      uint32_t ColorUse);
int StretchDIBits(DCHandle hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                  int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, uint32_t iUsage,
                  uint32_t rop);
// The colour-table entries of a packed bitmap by its bit count (biClrUsed when set).
uint32_t DibColorCount(const BITMAPINFOHEADER& bih);

// Bitmap objects, loaded from a module's bitmap resources (see resource.h). LR_LOADMAP3DCOLORS
// maps the greys 128, 192 and 223 of the colour table to the shadow, face and light system
// colours; LR_LOADTRANSPARENT maps the colour of the first pixel to the window colour (the face
// colour with LR_LOADMAP3DCOLORS).
BitmapHandle LoadBitmap(InstanceHandle hInstance, const char* lpBitmapName);
void* LoadImage(InstanceHandle hInst, const char* name, uint32_t type, int cx, int cy, uint32_t fuLoad);
inline void* LoadImageA(InstanceHandle hInst, const char* name, uint32_t type, int cx, int cy, uint32_t fuLoad) {
  return LoadImage(hInst, name, type, cx, cy, fuLoad);
}

}  // namespace plat
