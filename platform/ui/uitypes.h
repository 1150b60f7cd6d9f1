// The window layer's handles, records and procedure types. Records keep the platform's field
// names and order, so that code written against the platform reads the same here.
#pragma once

#include <cstdint>

#include "platform/qoxdefs.h"

namespace plat {

// Handles stay below 2^32 on both builds, so that 32-bit record fields hold them; a handle whose
// object is gone is refused, never dereferenced.
struct WindowObj;
struct DCObj;
struct GdiObj {};
struct PenObj : GdiObj {};
struct BrushObj : GdiObj {};
struct FontObj : GdiObj {};
struct BitmapObj : GdiObj {};
struct CursorObj;
struct HookObj;

using WindowHandle = WindowObj*;
using DCHandle = DCObj*;
using GdiHandle = GdiObj*;
using PenHandle = PenObj*;
using BrushHandle = BrushObj*;
using FontHandle = FontObj*;
using BitmapHandle = BitmapObj*;
using CursorHandle = CursorObj*;
using HookHandle = HookObj*;
// A module's instance: the address the module is loaded at.
using InstanceHandle = const void*;

// The 32-bit value of a handle, as records and traces hold it.
template <class H>
inline uint32_t HandleValue(H h) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h));
}
template <class H>
inline H HandleFrom(uintptr_t v) {
  return reinterpret_cast<H>(v);
}

using WPARAM = uintptr_t;
using LPARAM = QoxParam;
using LRESULT = intptr_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>(c >> 16); }

constexpr uint16_t LOWORD(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HIWORD(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }
constexpr int32_t MAKELONG(uint16_t lo, uint16_t hi) {
  return static_cast<int32_t>(static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16));
}
constexpr WPARAM MAKEWPARAM(uint16_t lo, uint16_t hi) { return static_cast<uint32_t>(MAKELONG(lo, hi)); }
constexpr LPARAM MAKELPARAM(uint16_t lo, uint16_t hi) { return static_cast<uint32_t>(MAKELONG(lo, hi)); }
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(l))); }

struct POINT {
  int32_t x, y;
};
struct SIZE {
  int32_t cx, cy;
};
struct RECT {
  int32_t left, top, right, bottom;
};
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using WindowProc = LRESULT(QOXAPI*)(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
using DialogProc = intptr_t(QOXAPI*)(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
using TimerProc = void(QOXAPI*)(WindowHandle hWnd, uint32_t uMsg, uintptr_t idEvent, uint32_t dwTime);
using HookProc = LRESULT(QOXAPI*)(int code, WPARAM wParam, LPARAM lParam);
using EnumWindowsProc = int32_t(QOXAPI*)(WindowHandle hWnd, LPARAM lParam);

struct MSG {
  WindowHandle hwnd;
  uint32_t message;
  WPARAM wParam;
  LPARAM lParam;
  uint32_t time;
  POINT pt;
};

struct WNDCLASS {
  uint32_t style;
  WindowProc lpfnWndProc;
  int32_t cbClsExtra;
  int32_t cbWndExtra;
  InstanceHandle hInstance;
  void* hIcon;
  CursorHandle hCursor;
  BrushHandle hbrBackground;  // a brush, or a system colour index plus 1
  const char* lpszMenuName;
  const char* lpszClassName;
};

struct CREATESTRUCT {
  void* lpCreateParams;
  InstanceHandle hInstance;
  void* hMenu;  // a child's id
  WindowHandle hwndParent;
  int32_t cy, cx, y, x;
  int32_t style;
  const char* lpszName;
  const char* lpszClass;
  uint32_t dwExStyle;
};

struct WINDOWPOS {
  WindowHandle hwnd;
  WindowHandle hwndInsertAfter;
  int32_t x, y, cx, cy;
  uint32_t flags;
};

struct MINMAXINFO {
  POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

struct PAINTSTRUCT {
  DCHandle hdc;
  int32_t fErase;
  RECT rcPaint;
  int32_t fRestore, fIncUpdate;
  uint8_t rgbReserved[32];
};

struct NMHDR {
  WindowHandle hwndFrom;
  uintptr_t idFrom;
  uint32_t code;
};

struct NMUPDOWN {
  NMHDR hdr;
  int32_t iPos;
  int32_t iDelta;
};

// A tooltip's tool; text LPSTR_TEXTCALLBACK asks the owner for it on demand.
struct TOOLINFO {
  uint32_t cbSize;
  uint32_t uFlags;
  WindowHandle hwnd;
  uintptr_t uId;
  RECT rect;
  InstanceHandle hinst;
  char* lpszText;
  LPARAM lParam;
};
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(static_cast<intptr_t>(-1));

struct NMTTDISPINFO {
  NMHDR hdr;
  char* lpszText;
  char szText[80];
  InstanceHandle hinst;
  uint32_t uFlags;
  LPARAM lParam;
};

struct SCROLLINFO {
  uint32_t cbSize;
  uint32_t fMask;
  int32_t nMin, nMax;
  uint32_t nPage;
  int32_t nPos;
  int32_t nTrackPos;
};

struct INITCOMMONCONTROLSEX {
  uint32_t dwSize;
  uint32_t dwICC;
};

struct LOGFONT {
  int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
      lfPitchAndFamily;
  char lfFaceName[32];
};

struct TEXTMETRIC {
  int32_t tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth,
      tmMaxCharWidth, tmWeight, tmOverhang, tmDigitizedAspectX, tmDigitizedAspectY;
  char tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar;
  uint8_t tmItalic, tmUnderlined, tmStruckOut, tmPitchAndFamily, tmCharSet;
};

struct LOGPEN {
  uint32_t lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct LOGBRUSH {
  uint32_t lbStyle;
  COLORREF lbColor;
  uintptr_t lbHatch;
};

struct BITMAP {
  int32_t bmType, bmWidth, bmHeight, bmWidthBytes;
  uint16_t bmPlanes, bmBitsPixel;
  void* bmBits;
};

// A packed device-independent bitmap starts with this header, then the colour table, then rows.
struct BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth, biHeight;
  uint16_t biPlanes, biBitCount;
  uint32_t biCompression, biSizeImage;
  int32_t biXPelsPerMeter, biYPelsPerMeter;
  uint32_t biClrUsed, biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// The open-file prompt's request.
struct OPENFILENAME {
  uint32_t lStructSize;
  WindowHandle hwndOwner;
  InstanceHandle hInstance;
  const char* lpstrFilter;  // pairs of description and pattern, each ending in NUL; NUL NUL ends
  char* lpstrCustomFilter;
  uint32_t nMaxCustFilter;
  uint32_t nFilterIndex;
  char* lpstrFile;  // in: initial name; out: the chosen path
  uint32_t nMaxFile;
  char* lpstrFileTitle;
  uint32_t nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  uint32_t Flags;
  uint16_t nFileOffset, nFileExtension;
  const char* lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  const char* lpTemplateName;
};

}  // namespace plat
