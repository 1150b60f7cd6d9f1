// The image window's geometry: window rectangles in image pixels from and to the inch tags (exact,
// or snapped to the grid of the unit), sub-windows kept inside their window, the mapping between
// image and client pixels, and the numbers of new windows.
#include <algorithm>

#include "core/sdkdrvr.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "preview/prevtags.h"
#include "tags/sdktags.h"

namespace {

using plat::RECT;
using T = SDKPrevTagsC;

// A fraction with a positive denominator (0 counts as 1).
struct FracC {
  int64_t n, d;
  explicit FracC(SDKRatC r) : n(r.num), d(r.den) {
    if (d == 0) d = 1;
    if (d < 0) n = -n, d = -d;
  }
};

// v × R in pixels, truncated (the tag's rational product, then its quotient).
int64_t ToPixels(SDKRatC v, SDKRatC res) {
  FracC a(v), r(res);
  return SDKPrevMul(a.n, r.n) / SDKPrevMul(a.d, r.d);
}

// A size v × R in pixels, rounded to the nearest.
int64_t SizeToPixels(SDKRatC v, SDKRatC res) {
  FracC a(v), r(res);
  return SDKPrevRdiv(SDKPrevMul(a.n, r.n), SDKPrevMul(a.d, r.d));
}

SDKRatC Ratio(int64_t n, int64_t d) { return SDKRatC().Set(n, d); }

// Snapped to the grid of the unit: a position (down) or a size (up, or to the nearest inch step).
SDKRatC Snap(int iUnit, int64_t p, SDKRatC res, bool bSize) {
  FracC r(res);
  switch (iUnit) {
    case SDK_UNIT_INCHES:
      return Ratio(SDKPrevRdiv(SDKPrevMul(SDKPrevMul(p, 8), r.d), r.n), 8);
    case SDK_UNIT_CM: {
      int64_t k = SDKPrevRdiv(SDKPrevMul(SDKPrevMul(p, 254), r.d), r.n);
      return Ratio(bSize ? (SDKPrevAdd(k, 9) / 10 * 10) : (k / 10 * 10), 254);
    }
    default:  // points
      if (bSize) return Ratio((SDKPrevMul(SDKPrevMul(p, 72), r.d) - 1) / r.n + 1, 72);
      return Ratio(SDKPrevMul(SDKPrevMul(p, 72), r.d) / r.n, 72);
  }
}

bool HasGrid(int32_t lUnit) { return lUnit == SDK_UNIT_INCHES || lUnit == SDK_UNIT_CM || lUnit == SDK_UNIT_POINTS; }

void WriteArea(const T& tags, SDKRatC x, SDKRatC y, SDKRatC w, SDKRatC l) {
  T::SetRat(tags.XPositionInch(), x);
  T::SetRat(tags.YPositionInch(), y);
  T::SetRat(tags.ImageWidthInch(), w);
  T::SetRat(tags.ImageLengthInch(), l);
}

}  // namespace

void SDKPrevImgC::GetWindowRect(RECT* pRect, int32_t lWindow, int32_t lSubWindow) {
  T tags(Driver());
  SDKSelectionC sel(tags, !SingleArea());
  sel.Select(lWindow, lSubWindow);
  SDKRatC X = tags.XRes(), Y = tags.YRes();
  SDKRatC x = T::Rat(tags.XPositionInch()), y = T::Rat(tags.YPositionInch());
  SDKRatC w = T::Rat(tags.ImageWidthInch()), l = T::Rat(tags.ImageLengthInch());
  int64_t left = ToPixels(x, X), top = ToPixels(y, Y);
  pRect->left = SDKPrevSat32(left);
  pRect->top = SDKPrevSat32(top);
  pRect->right = SDKPrevSat32(SDKPrevAdd(pRect->left, SizeToPixels(w, X)));
  pRect->bottom = SDKPrevSat32(SDKPrevAdd(pRect->top, SizeToPixels(l, Y)));
  sel.Close();
}

void SDKPrevImgC::PixelsToInches(const RECT& r, SDKRatC* pX, SDKRatC* pY, SDKRatC* pW, SDKRatC* pL) {
  T tags(Driver());
  FracC X(tags.XRes()), Y(tags.YRes());
  *pX = Ratio(SDKPrevMul(r.left, X.d), X.n);
  *pW = Ratio(SDKPrevMul(int64_t{r.right} - r.left, X.d), X.n);
  *pY = Ratio(SDKPrevMul(r.top, Y.d), Y.n);
  *pL = Ratio(SDKPrevMul(int64_t{r.bottom} - r.top, Y.d), Y.n);
}

bool SDKPrevImgC::PixelsToSnappedInches(const RECT& r, SDKRatC* pX, SDKRatC* pY, SDKRatC* pW, SDKRatC* pL) {
  T tags(Driver());
  int32_t u = T::Long(tags.Units());
  if (!HasGrid(u)) return false;
  SDKRatC X = tags.XRes(), Y = tags.YRes();
  *pX = Snap(u, r.left, X, false);
  *pW = Snap(u, int64_t{r.right} - r.left, X, true);
  *pY = Snap(u, r.top, Y, false);
  *pL = Snap(u, int64_t{r.bottom} - r.top, Y, true);
  return true;
}

void SDKPrevImgC::SetWindowRect(const RECT& rect, int32_t lWindow, int32_t lSubWindow, bool bKeepWidth) {
  T tags(Driver());
  bool single = SingleArea();
  SDKSelectionC sel(tags, !single);
  int32_t snap = T::Long(tags.SnapCoords());
  sel.Select(lWindow, lSubWindow);
  int32_t c = tags.SubCount();
  int32_t u = T::Long(tags.Units());
  tags.XRes();  // a resolution that is not positive: nothing written
  tags.YRes();
  bool clipSubs = !single && lSubWindow == 0 && c >= 1;
  if (u == 0 || snap == 0) {
    RECT r = rect;
    int32_t l0 = r.left;
    SDKRatC x, y, w, l;
    PixelsToInches(r, &x, &y, &w, &l);
    T::SetRat(tags.XPositionInch(), x);
    // The tag may have moved the left edge (its range or step).
    int64_t l1 = ToPixels(T::Rat(tags.XPositionInch()), tags.XRes());
    if (l1 != l0 && !bKeepWidth) {
      r.right = SDKPrevSat32(SDKPrevAdd(r.right, int64_t{l0} - l1));
      SDKRatC unused;
      PixelsToInches(r, &unused, &y, &w, &l);
    }
    T::SetRat(tags.YPositionInch(), y);
    T::SetRat(tags.ImageWidthInch(), w);
    T::SetRat(tags.ImageLengthInch(), l);
    if (clipSubs) {
      SDKSavedValueC sub(tags.SubWindow());
      for (int32_t i = 1; i <= c; ++i) {
        T::SetLong(tags.SubWindow(), i);
        SDKRatC sx = T::Rat(tags.XPositionInch()), sy = T::Rat(tags.YPositionInch());
        SDKRatC sw = T::Rat(tags.ImageWidthInch()), sl = T::Rat(tags.ImageLengthInch());
        ClipSubWindowInches(x, y, w, l, &sx, &sy, &sw, &sl);
        WriteArea(tags, sx, sy, sw, sl);
      }
      sub.Close();
    }
  } else {
    SDKRatC x, y, w, l;
    if (!PixelsToSnappedInches(rect, &x, &y, &w, &l)) {
      sel.Close();
      return;
    }
    WriteArea(tags, x, y, w, l);
    if (clipSubs) {
      for (int32_t i = 1; i <= c; ++i) {
        FracC Xr(tags.XRes()), Yr(tags.YRes());
        T::SetLong(tags.SubWindow(), i);
        FracC sx(T::Rat(tags.XPositionInch())), sy(T::Rat(tags.YPositionInch()));
        FracC sw(T::Rat(tags.ImageWidthInch())), sl(T::Rat(tags.ImageLengthInch()));
        RECT s;
        s.left = SDKPrevSat32(SDKPrevAdd(rect.left, SDKPrevMul(sx.n, Xr.n) / Xr.d / sx.d));
        s.top = SDKPrevSat32(SDKPrevAdd(rect.top, SDKPrevMul(sy.n, Yr.n) / Yr.d / sy.d));
        s.right = SDKPrevSat32(SDKPrevAdd(s.left, SDKPrevMul(sw.n, Xr.n) / Xr.d / sw.d));
        s.bottom = SDKPrevSat32(SDKPrevAdd(s.top, SDKPrevMul(sl.n, Yr.n) / Yr.d / sl.d));
        ClipSubWindow(rect, &s);
        s = {s.left - rect.left, s.top - rect.top, s.right - rect.left, s.bottom - rect.top};
        PixelsToSnappedInches(s, &x, &y, &w, &l);
        WriteArea(tags, x, y, w, l);
      }
    }
  }
  sel.Close();
}

void SDKPrevImgC::MoveWindowRect(const RECT& rect, int32_t lWindow, int32_t lSubWindow) {
  T tags(Driver());
  SDKSelectionC sel(tags, !SingleArea());
  int32_t snap = T::Long(tags.SnapCoords());
  sel.Select(lWindow, lSubWindow);
  int32_t u = T::Long(tags.Units());
  SDKRatC x, y, w, l;
  if (u == 0 || snap == 0)
    PixelsToInches(rect, &x, &y, &w, &l);
  else if (!PixelsToSnappedInches(rect, &x, &y, &w, &l)) {
    sel.Close();
    return;
  }
  T::SetRat(tags.XPositionInch(), x);
  T::SetRat(tags.YPositionInch(), y);
  sel.Close();
}

void SDKPrevImgC::ClipSubWindow(const RECT& p, RECT* s) {
  s->right = std::min(s->right, p.right);
  s->bottom = std::min(s->bottom, p.bottom);
  s->left = std::max(s->left, p.left);
  s->top = std::max(s->top, p.top);
  if (int64_t{s->left} + 20 > p.right) s->left = SDKPrevSat32(int64_t{p.right} - 20);
  if (int64_t{s->top} + 20 > p.bottom) s->top = SDKPrevSat32(int64_t{p.bottom} - 20);
  if (int64_t{s->right} - 20 < p.left) s->right = SDKPrevSat32(int64_t{p.left} + 20);
  if (int64_t{s->bottom} - 20 < p.top) s->bottom = SDKPrevSat32(int64_t{p.top} + 20);
}

void SDKPrevImgC::ClipSubWindowInches(SDKRatC, SDKRatC, SDKRatC w0, SDKRatC l0, SDKRatC* pX, SDKRatC* pY,
                                      SDKRatC* pW, SDKRatC* pL) {
  const SDKRatC quarter = SDKRatC().Set(1, 4), zero;
  if (*pW < quarter) *pW = quarter;
  if (*pL < quarter) *pL = quarter;
  if (*pX + *pW > w0) *pX = w0 - *pW;
  if (*pY + *pL > l0) *pY = l0 - *pL;
  if (*pX < zero) *pX = zero;
  if (*pY < zero) *pY = zero;
}

void SDKPrevImgC::ImageToClient(const RECT& i, RECT* c) {
  int32_t cw, ch;
  ClientSize(&cw, &ch);
  int64_t p = PageWidth(), q = PageLength();
  auto map = [](int64_t v, int64_t extent, int64_t page) {
    return SDKPrevSat32(SDKPrevAdd(SDKPrevMul(v, extent), page / 2) / page);
  };
  c->left = map(i.left, cw, p);
  c->right = map(i.right, cw, p);
  c->top = map(i.top, ch, q);
  c->bottom = map(i.bottom, ch, q);
}

void SDKPrevImgC::ClientToImage(const RECT& c, RECT* pImage, bool bFromClient) {
  int32_t cw, ch;
  ClientSize(&cw, &ch);
  int64_t p = PageWidth(), q = PageLength();
  int64_t w, h;
  if (bFromClient) {
    w = std::min(SDKPrevRdiv(SDKPrevMul(int64_t{c.right} - c.left, p), cw), p);
    h = std::min(SDKPrevRdiv(SDKPrevMul(int64_t{c.bottom} - c.top, q), ch), q);
  } else {
    w = int64_t{m_rcLastImage.right} - m_rcLastImage.left;
    h = int64_t{m_rcLastImage.bottom} - m_rcLastImage.top;
  }
  auto place = [](int64_t v, int64_t extent, int64_t page, int64_t size) {
    int64_t start = SDKPrevRdiv(SDKPrevMul(v, page), extent);
    if (start < 0) start = 0;
    if (start + size > page) start = std::max<int64_t>(page - size, 0);
    return start;
  };
  int64_t left = place(c.left, cw, p, w), top = place(c.top, ch, q, h);
  pImage->left = SDKPrevSat32(left);
  pImage->right = SDKPrevSat32(left + w);
  pImage->top = SDKPrevSat32(top);
  pImage->bottom = SDKPrevSat32(top + h);
}

bool SDKPrevImgC::FindFreeWindowNumber(bool bBalanced, int32_t* plNumber) {
  if (m_iWindow == 0) return false;
  T tags(Driver());
  int32_t f = tags.FrontCount(), b = tags.BackCount();
  bool back = bBalanced ? (f > b && !(f > 1 && b < 1)) : m_iWindow < 0;
  int32_t k = std::max((back ? b : f) + 1, 1);
  if (k <= (back ? tags.LargestBackCount() : tags.LargestFrontCount())) {
    *plNumber = back ? -k : k;
    return true;
  }
  *plNumber = 0;
  return false;
}

bool SDKPrevImgC::FindFreeSubWindowNumber(int32_t* plNumber) {
  T tags(Driver());
  int32_t k = tags.SubCount() + 1;
  if (k <= T::LargestLong(tags.SubWindow())) {
    *plNumber = k;
    return true;
  }
  *plNumber = 0;
  return false;
}

void SDKPrevImgC::ResetWindowToFullArea(int32_t lWindow, int32_t lSubWindow) {
  T tags(Driver());
  tags.Select(lWindow, lSubWindow);
  T::SetRat(tags.XPositionInch(), SDKRatC(0));
  T::SetRat(tags.YPositionInch(), SDKRatC(0));
  T::SetRat(tags.ImageWidthInch(), T::LargestRat(tags.ImageWidthInch()));
  T::SetRat(tags.ImageLengthInch(), T::LargestRat(tags.ImageLengthInch()));
  InvalidateAll();
  Driver().UpdateControls(true);
}
