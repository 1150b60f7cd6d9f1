// Drawing objects and device contexts: creation, selection, stock objects, system colours.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "gdiobj.h"
#include "platform/thread.h"

namespace plat::ui {

namespace {

// Creates, looks up and deletes the drawing objects, which live on the heap and are reached
// through handles checked by kind. A device context holds the handles of its window and of the
// objects selected into it, not pointers, so each use looks them up again and copes with one that
// has gone. Resolve turns a context into a surface, an origin and a clip rectangle at the time of
// drawing. Stock objects are built together on first use and serve as the defaults of a new
// context. System colours are shared through the desktop and read and written under its lock.
struct Stock {
  GdiHandle objects[18] = {};
  BrushHandle sysBrushes[COLOR_COUNT] = {};
};

template <class T>
T* MakeStock(T* obj) {
  obj->stock = true;
  AddHandle(obj);
  return obj;
}

// The static local makes the first call build the set exactly once, even with several threads. The
// builder must not call GetStockObject or GetSysColorBrush, which would enter this initialisation
// again. Indexes that get no object here stay null.
Stock& TheStock() {
  static Stock* s = [] {
    auto* st = new Stock;  // stock objects live as long as the process
    auto brush = [&](int i, COLORREF c, uint32_t style = BS_SOLID) {
      auto* b = MakeStock(new Brush);
      b->color = c;
      b->style = style;
      st->objects[i] = HandleFrom<GdiHandle>(b->handle);
    };
    auto pen = [&](int i, COLORREF c, uint32_t style = PS_SOLID) {
      auto* p = MakeStock(new Pen);
      p->color = c;
      p->style = style;
      st->objects[i] = HandleFrom<GdiHandle>(p->handle);
    };
    auto font = [&](int i, int height, int weight) {
      auto* f = MakeStock(new Font);
      f->lf.lfHeight = height;
      f->lf.lfWeight = weight;
      f->lf.lfCharSet = DEFAULT_CHARSET;
      std::strcpy(f->lf.lfFaceName, "MS Sans Serif");
      st->objects[i] = HandleFrom<GdiHandle>(f->handle);
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255));
    brush(LTGRAY_BRUSH, RGB(192, 192, 192));
    brush(GRAY_BRUSH, RGB(128, 128, 128));
    brush(DKGRAY_BRUSH, RGB(64, 64, 64));
    brush(BLACK_BRUSH, RGB(0, 0, 0));
    brush(NULL_BRUSH, 0, BS_NULL);
    pen(WHITE_PEN, RGB(255, 255, 255));
    pen(BLACK_PEN, RGB(0, 0, 0));
    pen(NULL_PEN, 0, PS_NULL);
    font(OEM_FIXED_FONT, 12, FW_NORMAL);
    font(ANSI_FIXED_FONT, 12, FW_NORMAL);
    font(ANSI_VAR_FONT, 12, FW_NORMAL);
    font(SYSTEM_FONT, 16, FW_BOLD);
    font(DEVICE_DEFAULT_FONT, 16, FW_NORMAL);
    font(SYSTEM_FIXED_FONT, 16, FW_NORMAL);
    font(DEFAULT_GUI_FONT, -11, FW_NORMAL);
    for (int i = 0; i < COLOR_COUNT; ++i) {
      auto* b = MakeStock(new Brush);
      // The brush remembers the index and not a colour, so brushes already handed out follow a
      // later SetSysColors.
      b->sysIndex = i;
      st->sysBrushes[i] = HandleFrom<BrushHandle>(b->handle);
    }
    return st;
  }();
  return *s;
}

}  // namespace

DC* FindDC(DCHandle h) { return Find<DC>(h, Kind::DC); }

// A null w leaves hwnd at 0, which Resolve refuses; such a context can be used for its font and
// colours but draws nothing. The caller owns the handle and gives it back through FreeDC.
DCHandle NewDC(Window* w, bool paint, const RECT* paintRect) {
  auto* dc = new DC;
  dc->hwnd = w ? w->handle : 0;
  dc->paint = paint;
  if (paintRect) dc->paintRect = *paintRect;
  dc->pen = HandleFrom<PenHandle>(HandleValue(GetStockObject(BLACK_PEN)));
  dc->brush = HandleFrom<BrushHandle>(HandleValue(GetStockObject(WHITE_BRUSH)));
  dc->font = HandleFrom<FontHandle>(HandleValue(GetStockObject(SYSTEM_FONT)));
  if (AddHandle(dc) == 0) {
    // The object never got a handle, so nobody else could free it.
    delete dc;
    SetLastError(ERROR_TOO_MANY_HANDLES);
    return nullptr;
  }
  return HandleFrom<DCHandle>(dc->handle);
}

void FreeDC(DCHandle h) {
  DC* dc = FindDC(h);
  if (dc == nullptr) return;
  RemoveHandle(dc->handle);
  delete dc;
}

// Worked out afresh for each call, so a window that moved, was hidden or was destroyed since GetDC
// is noticed. The target may be used only when the answer is true; false also covers an empty
// clip.
bool Resolve(DC* dc, Target& t) {
  if (dc == nullptr || dc->hwnd == 0) return false;
  Window* w = FindWindowAnyThread(HandleFrom<WindowHandle>(dc->hwnd));
  if (w == nullptr || !IsVisibleChain(w)) return false;
  Window* root = RootOf(w);
  if (!root->surface) return false;
  t.s = root->surface.get();
  POINT o = SurfaceOffset(w);
  RECT c = ClientInWindow(w);
  // From here on client coordinates plus origin give surface coordinates. With the window at (40,
  // 60) on the surface and its client area at (4, 23) within it, client (10, 10) is drawn at (54,
  // 93).
  t.origin = {o.x + c.left, o.y + c.top};
  t.clip = VisibleClient(w);
  if (dc->paint) {
    RECT p = dc->paintRect;
    // The paint rectangle is kept in client coordinates and has to be moved to the surface before
    // it can be intersected with the clip.
    OffsetRect(&p, t.origin.x, t.origin.y);
    IntersectRect(&t.clip, &t.clip, &p);
  }
  t.clip = ClipToSurface(*t.s, t.clip);
  return !IsRectEmpty(&t.clip);
}

// DeleteObject does not look for contexts that still have the object selected, so a context can
// hold a dead handle; drawing then falls back to the black pen.
Pen* PenOf(PenHandle h) {
  Pen* p = Find<Pen>(h, Kind::Pen);
  return p ? p : Find<Pen>(GetStockObject(BLACK_PEN), Kind::Pen);
}

Font* FontOf(FontHandle h) {
  Font* f = Find<Font>(h, Kind::Font);
  return f ? f : Find<Font>(GetStockObject(SYSTEM_FONT), Kind::Font);
}

FaceSize* FaceOf(FontHandle h) {
  Font* f = FontOf(h);
  // The face is looked up once and kept in the font. This relies on lf staying unchanged after
  // creation.
  if (f->face == nullptr) f->face = FaceFor(f->lf);
  return f->face;
}

bool BrushPixel(BrushHandle h, uint32_t& px) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  // Small values are not handles but a system colour index plus one, the usual form for a window
  // class background: 6 stands for index 5. They must be tested before the handle lookup.
  if (v >= 1 && v <= COLOR_COUNT) {
    px = ToPixel(GetSysColor(static_cast<int>(v - 1)));
    return true;
  }
  Brush* b = Find<Brush>(h, Kind::Brush);
  // False tells the caller to fill nothing, both for a null brush and for an unknown handle.
  if (b == nullptr || b->style == BS_NULL) return false;
  px = ToPixel(b->sysIndex >= 0 ? GetSysColor(b->sysIndex) : b->color);
  return true;
}

Bitmap* FindBitmap(BitmapHandle h) { return Find<Bitmap>(h, Kind::Bitmap); }

// px holds the rows one after another without padding, w * h pixels in all, because DrawBitmapAt
// passes w as the row length.
BitmapHandle NewBitmap(int w, int h, int bpp, std::vector<uint32_t> px) {
  auto* b = new Bitmap;
  b->w = w;
  b->h = h;
  b->bpp = bpp;
  b->px = std::move(px);
  if (AddHandle(b) == 0) {
    delete b;
    SetLastError(ERROR_TOO_MANY_HANDLES);
    return nullptr;
  }
  return HandleFrom<BitmapHandle>(b->handle);
}

void DrawBitmapAt(DCHandle hdc, int x, int y, BitmapHandle hbm) {
  Bitmap* b = FindBitmap(hbm);
  Target t;
  if (b == nullptr || !Resolve(FindDC(hdc), t)) return;
  CopyPixels(*t.s, t.clip, t.origin.x + x, t.origin.y + y, b->px.data(), b->w, b->h, b->w);
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

DCHandle GetDC(WindowHandle hWnd) {
  // The desktop has no surface to draw on here; its context serves for measuring.
  if (hWnd == nullptr || hWnd == GetDesktopWindow()) return NewDC(nullptr, false, nullptr);
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return nullptr;
  return NewDC(w, false, nullptr);
}

// The window is not compared with the one the context was made for; the context's handle alone
// decides.
int ReleaseDC(WindowHandle, DCHandle hDC) {
  if (FindDC(hDC) == nullptr) return 0;
  FreeDC(hDC);
  return 1;
}

int GetDeviceCaps(DCHandle hdc, int index) {
  if (FindDC(hdc) == nullptr) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return 24;
  }
  return 0;
}

int GetClipBox(DCHandle hdc, RECT* lprect) {
  DC* dc = FindDC(hdc);
  if (dc == nullptr || lprect == nullptr) return 0;
  Target t;
  if (!Resolve(dc, t)) {
    *lprect = {0, 0, 0, 0};
    return 0;
  }
  *lprect = t.clip;
  // Resolve answers in surface coordinates, and the caller expects client ones. With origin (44,
  // 83), a clip from (54, 93) to (64, 103) becomes (10, 10) to (20, 20).
  OffsetRect(lprect, -t.origin.x, -t.origin.y);
  return 1;
}

PenHandle CreatePen(int iStyle, int cWidth, COLORREF color) {
  auto* p = new Pen;
  p->style = static_cast<uint32_t>(iStyle);
  // Width 0 or less becomes 1, so the dash test below sees the width that will be used.
  p->width = std::max(1, cWidth);
  if (p->style == PS_DASH && p->width > 1) p->style = PS_SOLID;  // wide pens are solid
  // Only the three colour bytes are kept; the top byte of a COLORREF is dropped.
  p->color = color & 0xFFFFFF;
  if (AddHandle(p) == 0) {
    delete p;
    return nullptr;
  }
  return HandleFrom<PenHandle>(p->handle);
}

BrushHandle CreateSolidBrush(COLORREF color) {
  auto* b = new Brush;
  b->color = color & 0xFFFFFF;
  if (AddHandle(b) == 0) {
    delete b;
    return nullptr;
  }
  return HandleFrom<BrushHandle>(b->handle);
}

BrushHandle GetSysColorBrush(int nIndex) {
  if (nIndex < 0 || nIndex >= COLOR_COUNT) return nullptr;
  return TheStock().sysBrushes[nIndex];
}

COLORREF GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex >= COLOR_COUNT) return 0;
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  return d.sysColors[nIndex];
}

bool SetSysColors(int cElements, const int* lpaElements, const COLORREF* lpaRgbValues) {
  // No elements with null arrays is accepted; it changes no colour but still invalidates the
  // windows below. Unknown indexes in the list are skipped while the others take effect.
  if (cElements < 0 || (cElements > 0 && (!lpaElements || !lpaRgbValues))) return false;
  Desktop& d = TheDesktop();
  {
    std::lock_guard g(d.lock);
    for (int i = 0; i < cElements; ++i)
      if (lpaElements[i] >= 0 && lpaElements[i] < COLOR_COUNT) d.sysColors[lpaElements[i]] = lpaRgbValues[i] & 0xFFFFFF;
  }
  std::vector<Window*> tops;
  {
    std::lock_guard g(d.lock);
    // Copied so that the lock is not held while the windows are invalidated.
    tops = d.topLevels;
  }
  for (Window* t : tops)
    if (t->threadId == CurrentThreadId()) {
      t->ncDirty = true;
      InvalidateWindow(t, nullptr, true);
    }
  return true;
}

GdiHandle GetStockObject(int i) {
  if (i < 0 || i >= 18) return nullptr;
  return TheStock().objects[i];
}

FontHandle CreateFontIndirect(const LOGFONT* lplf) {
  if (lplf == nullptr) return nullptr;
  auto* f = new Font;
  f->lf = *lplf;
  // The caller's array may fill the field without a terminator, and later readers treat it as a C
  // string.
  f->lf.lfFaceName[sizeof f->lf.lfFaceName - 1] = '\0';
  if (AddHandle(f) == 0) {
    delete f;
    return nullptr;
  }
  return HandleFrom<FontHandle>(f->handle);
}

FontHandle CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, uint32_t bItalic,
                      uint32_t bUnderline, uint32_t bStrikeOut, uint32_t iCharSet, uint32_t iOutPrecision,
                      uint32_t iClipPrecision, uint32_t iQuality, uint32_t iPitchAndFamily, const char* pszFaceName) {
  LOGFONT lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = static_cast<uint8_t>(bItalic);
  lf.lfUnderline = static_cast<uint8_t>(bUnderline);
  lf.lfStrikeOut = static_cast<uint8_t>(bStrikeOut);
  lf.lfCharSet = static_cast<uint8_t>(iCharSet);
  lf.lfOutPrecision = static_cast<uint8_t>(iOutPrecision);
  lf.lfClipPrecision = static_cast<uint8_t>(iClipPrecision);
  lf.lfQuality = static_cast<uint8_t>(iQuality);
  lf.lfPitchAndFamily = static_cast<uint8_t>(iPitchAndFamily);
  if (pszFaceName) {
    // strncpy adds no terminator when the name is too long; the last byte stays 0 because lf was
    // zeroed and the count stops one short of it.
    std::strncpy(lf.lfFaceName, pszFaceName, sizeof lf.lfFaceName - 1);
  }
  return CreateFontIndirect(&lf);
}

int GetObject(GdiHandle h, int c, void* pv) {
  // With a null pv the answer is the size needed. A buffer that is too small gets nothing at all,
  // not a part, and the answer is 0.
  auto copy = [&](const auto& v) {
    int n = static_cast<int>(sizeof v);
    if (pv == nullptr) return n;
    if (c < n) return 0;
    std::memcpy(pv, &v, sizeof v);
    return n;
  };
  if (Pen* p = Find<Pen>(h, Kind::Pen)) return copy(LOGPEN{p->style, {p->width, 0}, p->color});
  if (Brush* b = Find<Brush>(h, Kind::Brush))
    return copy(LOGBRUSH{b->style, b->sysIndex >= 0 ? GetSysColor(b->sysIndex) : b->color, 0});
  if (Font* f = Find<Font>(h, Kind::Font)) return copy(f->lf);
  // Bytes per row are rounded up to whole 16-bit words: 5 pixels of 24 bits are 120 bits, (120 +
  // 15) / 16 = 8 words, so 16 bytes. The pixel pointer is reported as null.
  if (Bitmap* bm = Find<Bitmap>(h, Kind::Bitmap))
    return copy(BITMAP{0, bm->w, bm->h, ((bm->w * bm->bpp + 15) / 16) * 2, 1, static_cast<uint16_t>(bm->bpp), nullptr});
  return 0;
}

bool DeleteObject(GdiHandle ho) {
  uint32_t v = HandleValue(ho);
  // Device contexts are not among these kinds, so passing one answers false; they end through
  // ReleaseDC.
  for (Kind k : {Kind::Pen, Kind::Brush, Kind::Font, Kind::Bitmap}) {
    Object* o = FindHandle(v, k);
    if (o == nullptr) continue;
    // Deleting a stock object counts as success but leaves it in place, since it is shared by the
    // whole process.
    if (o->stock) return true;
    // The handle goes first, so that no lookup can return an object that is already freed.
    RemoveHandle(v);
    delete o;
    return true;
  }
  return false;
}

// The kind of the object picks the slot, and the previous handle of that slot is returned so that
// the caller can restore it. Bitmaps and unknown handles answer null and change nothing.
GdiHandle SelectObject(DCHandle hdc, GdiHandle h) {
  DC* dc = FindDC(hdc);
  if (dc == nullptr) return nullptr;
  uint32_t v = HandleValue(h);
  if (FindHandle(v, Kind::Pen)) {
    GdiHandle old = dc->pen;
    dc->pen = HandleFrom<PenHandle>(v);
    return old;
  }
  if (FindHandle(v, Kind::Brush)) {
    GdiHandle old = dc->brush;
    dc->brush = HandleFrom<BrushHandle>(v);
    return old;
  }
  if (FindHandle(v, Kind::Font)) {
    GdiHandle old = dc->font;
    dc->font = HandleFrom<FontHandle>(v);
    return old;
  }
  return nullptr;
}

COLORREF SetTextColor(DCHandle hdc, COLORREF color) {
  DC* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->text;
  // The mask keeps stored colours within 24 bits, so a returned old colour cannot be mistaken for
  // CLR_INVALID, which has all 32 bits set.
  dc->text = color & 0xFFFFFF;
  return old;
}
COLORREF GetTextColor(DCHandle hdc) {
  DC* dc = FindDC(hdc);
  return dc ? dc->text : CLR_INVALID;
}
COLORREF SetBkColor(DCHandle hdc, COLORREF color) {
  DC* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->bk;
  dc->bk = color & 0xFFFFFF;
  return old;
}
COLORREF GetBkColor(DCHandle hdc) {
  DC* dc = FindDC(hdc);
  return dc ? dc->bk : CLR_INVALID;
}
int SetBkMode(DCHandle hdc, int mode) {
  DC* dc = FindDC(hdc);
  // An unknown mode is refused with 0 and the current one stays in force.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}
int GetBkMode(DCHandle hdc) {
  DC* dc = FindDC(hdc);
  return dc ? dc->bkMode : 0;
}
int SetROP2(DCHandle hdc, int rop2) {
  DC* dc = FindDC(hdc);
  if (!dc || rop2 < 1 || rop2 > 16) return 0;
  int old = dc->rop;
  dc->rop = rop2;
  return old;
}
int GetROP2(DCHandle hdc) {
  DC* dc = FindDC(hdc);
  return dc ? dc->rop : 0;
}
int SetStretchBltMode(DCHandle hdc, int mode) {
  DC* dc = FindDC(hdc);
  if (!dc) return 0;
  int old = dc->stretchMode;
  // The mode is stored as given, without a range check, unlike the two setters above.
  dc->stretchMode = mode;
  return old;
}

}  // namespace plat
