/*
 * Draws a scale beside the preview image, with a marker line and two lines that bound a range.
 * Paint draws the edges, records the client extent in m_iStart and m_iEnd, has DrawScale add ticks
 * and labels, then puts the range lines back. Marker and range lines are inverted straight onto
 * the window, so drawing one again erases it, and m_iMarker and m_rcRange must match what is on
 * screen. Refresh asks for a new paint when the units, page size or extent differ from the last
 * one drawn.
 */
#include "preview/ruler.h"

#include <cmath>
#include <iterator>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/prevtags.h"

SDKRulerC::~SDKRulerC() {
  if (m_hWnd != nullptr) plat::SetWindowLongPtr(m_hWnd, plat::GWLP_USERDATA, 0);
}

void SDKRulerC::Refresh() {
  if (m_pHost == nullptr || m_pHost->m_pDriver == nullptr) return;
  SDKDriverBaseC* d = m_pHost->m_pDriver;
  try {
    SDKPrevTagsC tags(*d);
    plat::RECT rc{};
    if (m_hWnd != nullptr) plat::GetClientRect(m_hWnd, &rc);
    bool bChanged = SDKPrevTagsC::Long(tags.Units()) != m_iDrawnUnits ||
                    SDKPrevTagsC::Long(*d->FindTag(256)) != m_iDrawnWidth ||
                    SDKPrevTagsC::Long(*d->FindTag(257)) != m_iDrawnLength ||
                    (m_bHorizontal ? rc.left != m_iStart || rc.right != m_iEnd
                                   : rc.top != m_iStart || rc.bottom != m_iEnd);
    if (bChanged && m_hWnd != nullptr) plat::InvalidateRect(m_hWnd, nullptr, true);
  } catch (const SDKErrorC& e) {
    SDKErrorBox(d, e.Error());
  }
}

// Inverts one dashed line across the ruler. Inverting twice restores the pixels, so the same call
// draws and erases. Offsets below 0 or past the extent draw nothing, which makes -1 usable as "no
// line".
void SDKRulerC::DrawXorLine(plat::DCHandle hdc, int32_t lPosition) {
  if (hdc == nullptr || lPosition < 0 || lPosition > m_iEnd - m_iStart) return;
  plat::RECT rc{};
  plat::GetClientRect(m_hWnd, &rc);
  plat::PenHandle pen = plat::CreatePen(plat::PS_DASH, 1, plat::RGB(255, 255, 255));
  plat::GdiHandle old = plat::SelectObject(hdc, pen);
  int rop = plat::SetROP2(hdc, plat::R2_XORPEN);
  if (m_bHorizontal) {
    plat::MoveToEx(hdc, lPosition, 0, nullptr);
    plat::LineTo(hdc, lPosition, rc.bottom - 2);
  } else {
    plat::MoveToEx(hdc, 0, lPosition, nullptr);
    plat::LineTo(hdc, rc.right - 2, lPosition);
  }
  plat::SetROP2(hdc, rop);
  plat::SelectObject(hdc, old);
  plat::DeleteObject(pen);
}

// Erases the old marker, then draws the new one a pixel before the given coordinate; a coordinate
// of 0 gives -1 and so no line. For an unchanged position the two calls cancel out and the marker
// stays.
void SDKRulerC::SetMarker(int32_t x, int32_t y) {
  int32_t m = (m_bHorizontal ? x : y) - 1;
  plat::DCHandle hdc = m_hWnd != nullptr ? plat::GetDC(m_hWnd) : nullptr;
  DrawXorLine(hdc, m_iMarker);
  DrawXorLine(hdc, m);
  m_iMarker = m;
  if (hdc != nullptr) plat::ReleaseDC(m_hWnd, hdc);
}

// Only lines that move are touched, as inverting one in place would erase it. From 10..50 to
// 10..60 the line at 10 stays, the one at 50 is inverted away and 60 is drawn. A null rectangle
// becomes -1 at both ends, which erases the old pair and draws none.
void SDKRulerC::SetRange(const plat::RECT* pRect) {
  plat::RECT n = pRect != nullptr ? *pRect : plat::RECT{-1, -1, -1, -1};
  plat::RECT o = m_rcRange;
  int32_t oLo = m_bHorizontal ? o.left : o.top, oHi = m_bHorizontal ? o.right : o.bottom;
  int32_t nLo = m_bHorizontal ? n.left : n.top, nHi = m_bHorizontal ? n.right : n.bottom;
  plat::DCHandle hdc = m_hWnd != nullptr ? plat::GetDC(m_hWnd) : nullptr;
  if (oLo != -1) {
    if (nLo != oLo) DrawXorLine(hdc, oLo);
    if (nHi != oHi) DrawXorLine(hdc, oHi);
  }
  if (nLo != -1) {
    if (nLo != oLo) DrawXorLine(hdc, nLo);
    if (nHi != oHi) DrawXorLine(hdc, nHi);
  }
  if (m_bHorizontal) {
    m_rcRange.left = n.left, m_rcRange.right = n.right;
  } else {
    m_rcRange.top = n.top, m_rcRange.bottom = n.bottom;
  }
  if (hdc != nullptr) plat::ReleaseDC(m_hWnd, hdc);
}

// The scale -------------------------------------------------------------------------------------

namespace {

// Each row holds the steps per unit, the number of tick kinds, how many steps apart each kind
// stands, and the tick lengths in pixels. The row {2, 4, {20, 10, 2, 1}, ...} counts half inches:
// labelled ticks stand every 20 steps, or 10 inches, and the shortest every half inch. The last
// divisor of a row must divide the others, since DrawScale visits only its multiples.
constexpr SDKRulerLevelC kInch[] = {
    {1, 3, {1000, 500, 100}, {16, 6, 3}},
    {1, 3, {100, 50, 5}, {16, 6, 3}},
    {1, 3, {10, 5, 1}, {16, 6, 3}},
    {2, 4, {20, 10, 2, 1}, {16, 6, 4, 2}},
    {4, 5, {40, 20, 4, 2, 1}, {16, 9, 6, 4, 2}},
    {8, 4, {8, 4, 2, 1}, {16, 6, 4, 2}},
    {16, 5, {16, 8, 4, 2, 1}, {16, 8, 6, 4, 2}},
    {32, 6, {32, 16, 8, 4, 2, 1}, {16, 10, 8, 6, 4, 2}},
    {64, 6, {64, 32, 16, 8, 4, 1}, {16, 10, 8, 6, 4, 2}},
};

constexpr SDKRulerLevelC kCentimetre[] = {
    {1, 3, {1000, 500, 100}, {16, 6, 3}},
    {1, 4, {100, 50, 10, 5}, {16, 6, 4, 2}},
    {1, 3, {10, 5, 1}, {16, 6, 3}},
    {2, 4, {20, 10, 2, 1}, {16, 9, 6, 3}},
    {10, 3, {10, 5, 1}, {16, 6, 3}},
    {20, 4, {20, 10, 2, 1}, {16, 12, 6, 3}},
    {100, 5, {100, 50, 10, 5, 1}, {16, 12, 9, 6, 3}},
};

// Not monotonic in fineness: the levels are tried as they stand.
constexpr SDKRulerLevelC kPoint[] = {
    {12, 3, {110592, 13824, 1728}, {16, 6, 3}},
    {12, 3, {13824, 1728, 432}, {16, 6, 3}},
    {144, 3, {1728, 144, 72}, {16, 6, 3}},
    {12, 3, {1728, 864, 144}, {16, 6, 3}},
    {24, 3, {144, 24, 12}, {16, 6, 3}},
    {144, 4, {144, 72, 24, 12}, {16, 9, 6, 3}},
};

constexpr SDKRulerLevelC kPixel[] = {
    {1, 3, {100000, 50000, 10000}, {16, 6, 3}},
    {1, 4, {10000, 5000, 1000, 500}, {16, 12, 6, 3}},
    {1, 4, {1000, 500, 100, 50}, {16, 12, 6, 3}},
    {1, 4, {1000, 500, 100, 50}, {16, 12, 6, 3}},
    {1, 3, {100, 50, 10}, {16, 6, 3}},
    {1, 3, {10, 5, 1}, {16, 6, 3}},
};

constexpr int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
constexpr int kMaxDigits = static_cast<int>(std::size(kPowersOfTen));

constexpr double kCentimetresPerInch = 2.54;  // as the snap grid
constexpr double kPointsPerInch = 72.0;
constexpr int32_t kInner = 22;  // the client thickness: ticks stand on the edge next to the image

// Decimal digits of v (1 for 0 to 9), at most the table's.
int Digits(int64_t v) {
  int n = 1;
  while (n < kMaxDigits && v >= kPowersOfTen[n]) ++n;
  return n;
}

template <size_t N>
SDKRulerScaleC Table(const SDKRulerLevelC (&t)[N], double dScale) {
  return SDKRulerScaleC{t, static_cast<int32_t>(N), dScale};
}

// The paint's device context, given back whatever fails inside.
class RulerPaintC {
 public:
  explicit RulerPaintC(plat::WindowHandle h) : m_h(h) { m_hdc = plat::BeginPaint(h, &m_ps); }
  ~RulerPaintC() { plat::EndPaint(m_h, &m_ps); }
  RulerPaintC(const RulerPaintC&) = delete;
  RulerPaintC& operator=(const RulerPaintC&) = delete;
  plat::DCHandle Dc() const { return m_hdc; }

 private:
  plat::WindowHandle m_h;
  plat::PAINTSTRUCT m_ps{};
  plat::DCHandle m_hdc = nullptr;
};

}  // namespace

// At 100 pixels per inch one unit is 100 pixels for inches, about 39.4 for centimetres and about
// 1.39 for points. Any other unit code gives the pixel scale.
SDKRulerScaleC SDKRulerScale(int32_t lUnits, double dPixelsPerInch, double dPixelsPerPixel) {
  switch (lUnits) {
    case 1: return Table(kInch, dPixelsPerInch);
    case 2: return Table(kCentimetre, dPixelsPerInch / kCentimetresPerInch);
    case 3: return Table(kPoint, dPixelsPerInch / kPointsPerInch);
    default: return Table(kPixel, dPixelsPerPixel);
  }
}

// Tries the rows from the last to the first and takes one whose labelled ticks leave 9 pixels per
// digit plus 2, and whose finest ticks are at least 2 pixels apart. With inches at 100 pixels and
// lEnd = 800 the number is 8, one digit: the 1/64 row fails with ticks 1.56 pixels apart, the 1/32
// row passes with 3.125. Row 0 is the answer when no other fits. dScale must not be zero.
int32_t SDKRulerChooseLevel(const SDKRulerScaleC& scale, int32_t lEnd) {
  const double S = scale.dScale;
  const int64_t n = static_cast<int64_t>(lEnd / S);
  const int d = Digits(n < 0 ? -n : n);
  for (int32_t L = scale.nLevels - 1; L > 0; --L) {
    const SDKRulerLevelC& lv = scale.pLevels[L];
    const double s = S / lv.lSteps;
    const auto a = static_cast<int64_t>(lv.alDivisors[0] * s);
    const double b = lv.alDivisors[lv.nDivisors - 1] * s;
    if (a >= 9 * d + 2 && b >= 2.0) return L;
  }
  return 0;
}

// Spreads the page's width in inches over the image window: 2400 pixels at 300 per inch is 8
// inches, so a window 800 wide gives 100.
double SDKRulerC::PixelsPerInch() const {
  if (m_pHost == nullptr) return 0.0;
  plat::RECT rc{};
  if (m_pHost->m_hImageWnd != nullptr) plat::GetClientRect(m_pHost->m_hImageWnd, &rc);
  const double w = rc.right - rc.left;
  const SDKRatC x = m_pHost->m_ratXRes;
  const auto p = static_cast<double>(static_cast<uint32_t>(m_pHost->m_iPageWidthPx));
  if (x.den == 0 || p == 0.0) return 0.0;  // no page or no resolution: no scale
  return static_cast<double>(x.num) * w / x.den / p;
}

void SDKRulerC::DrawScale(plat::DCHandle hdc) {
  plat::GdiHandle oldFont = plat::SelectObject(hdc, plat::GetStockObject(plat::ANSI_VAR_FONT));
  plat::GdiHandle oldPen = plat::SelectObject(hdc, plat::GetStockObject(plat::BLACK_PEN));
  plat::TEXTMETRIC tm{};
  plat::GetTextMetrics(hdc, &tm);
  plat::COLORREF bk = plat::GetBkColor(hdc);
  int oldMode = plat::SetBkMode(hdc, plat::TRANSPARENT);
  struct RestoreC {
    plat::DCHandle hdc;
    plat::GdiHandle font, pen;
    plat::COLORREF bk;
    int mode;
    ~RestoreC() {
      plat::SelectObject(hdc, pen);
      plat::SelectObject(hdc, font);
      plat::SetBkColor(hdc, bk);
      plat::SetBkMode(hdc, mode);
    }
  } restore{hdc, oldFont, oldPen, bk, oldMode};

  SDKPrevTagsC tags(*m_pHost->m_pDriver);
  const int32_t u = SDKPrevTagsC::Long(tags.Units());
  // Recorded before the scale test, so a ruler with no scale to draw does not look out of date to
  // Refresh.
  m_iDrawnUnits = u;
  m_iDrawnWidth = m_pHost->m_iPageWidthPx;
  m_iDrawnLength = m_pHost->m_iPageLengthPx;
  plat::RECT img{};
  if (m_pHost->m_hImageWnd != nullptr) plat::GetClientRect(m_pHost->m_hImageWnd, &img);
  const auto page = static_cast<uint32_t>(m_pHost->m_iPageWidthPx);
  const double perPixel = page != 0 ? static_cast<double>(img.right - img.left) / page : 0.0;
  const SDKRulerScaleC scale = SDKRulerScale(u, PixelsPerInch(), perPixel);
  // Written as a negation so that NaN fails too; the steps below divide by the scale.
  if (!(scale.dScale > 0.0) || !std::isfinite(scale.dScale)) return;  // no scale: the edges only

  const SDKRulerLevelC& lv = scale.pLevels[SDKRulerChooseLevel(scale, m_iEnd)];
  const double s = scale.dScale / lv.lSteps;
  const int64_t f = lv.alDivisors[lv.nDivisors - 1];
  int64_t k = static_cast<int64_t>(m_iStart / s);
  // Rounds the first step up to a multiple of the finest spacing: with f = 5, 12 becomes 15.
  k = (k + f - 1) / f * f;
  const int32_t h = tm.tmHeight - 3;
  for (double p = k * s; p <= m_iEnd; p += f * s, k += f) {
    const auto x = static_cast<int32_t>(p + 0.5);
    if (x < m_iStart || x >= m_iEnd) continue;
    // Finds the coarsest tick kind that k falls on. In the 1/32 inch row k = 16 misses 32 but hits
    // 16, so i = 1 and the tick is 10 pixels long; k = 32 gives i = 0, 16 pixels and the label 32
    // / 32 = 1.
    int i = 0;
    while (i < lv.nDivisors && k % lv.alDivisors[i] != 0) ++i;
    if (i == lv.nDivisors) continue;
    const int32_t at = x - m_iStart;
    if (x != m_iStart) {
      const int32_t len = lv.alLengths[i];
      if (m_bHorizontal) {
        plat::MoveToEx(hdc, at, kInner, nullptr);
        plat::LineTo(hdc, at, kInner - len);
      } else {
        plat::MoveToEx(hdc, kInner, at, nullptr);
        plat::LineTo(hdc, kInner - len, at);
      }
    }
    if (i != 0) continue;
    const int64_t v = (k < 0 ? -k : k) / lv.lSteps;
    const int n = Digits(v);
    if (m_bHorizontal) {
      // Each digit moves t before it is drawn, by 6 pixels or 5 for a 1, and a 1 also pulls the
      // next digit in by one. With m_iStart = 0, the label 12 at x = 100 has its 1 at 101 and its
      // 2 at 106.
      int32_t t = x - 4;
      for (int j = n - 1; j >= 0; --j) {
        const int digit = static_cast<int>(v / kPowersOfTen[j] % 10);
        t += digit == 1 ? 5 : 6;
        const char c = static_cast<char>('0' + digit);
        plat::TextOut(hdc, t - m_iStart, 0, &c, 1);
        if (digit == 1) t -= 1;
      }
    } else {
      for (int j = 0; j < n; ++j) {  // least significant lowest: the number reads downward
        const int digit = static_cast<int>(v / kPowersOfTen[j] % 10);
        const char c = static_cast<char>('0' + digit);
        plat::TextOut(hdc, 3, at + (n - 1 - j) * h, &c, 1);
      }
    }
  }
}

void SDKRulerC::Paint(plat::DCHandle hdc) {
  plat::PenHandle white = plat::CreatePen(plat::PS_SOLID, 1, plat::RGB(255, 255, 255));
  plat::PenHandle grey = plat::CreatePen(plat::PS_SOLID, 1, plat::RGB(0x40, 0x40, 0x40));
  plat::RECT rc{};
  plat::GetClientRect(m_hWnd, &rc);
  plat::GdiHandle old = plat::SelectObject(hdc, white);
  int rop = plat::SetROP2(hdc, plat::R2_COPYPEN);
  // Runs on a raise as well. The old object is selected back first, because a pen must not be
  // deleted while it is selected.
  struct RestoreC {
    plat::DCHandle hdc;
    plat::GdiHandle old;
    plat::PenHandle white, grey;
    int rop;
    ~RestoreC() {
      plat::SetROP2(hdc, rop);
      plat::SelectObject(hdc, old);
      plat::DeleteObject(white);
      plat::DeleteObject(grey);
    }
  } restore{hdc, old, white, grey, rop};
  if (m_bHorizontal) {
    plat::MoveToEx(hdc, 0, 0, nullptr);
    plat::LineTo(hdc, rc.right, 0);
    plat::SelectObject(hdc, grey);
    plat::MoveToEx(hdc, 0, rc.bottom - 1, nullptr);
    plat::LineTo(hdc, rc.right, rc.bottom - 1);
    // DrawScale and DrawXorLine both work from this extent, so it is set before either runs.
    m_iStart = rc.left, m_iEnd = rc.right;
  } else {
    plat::MoveToEx(hdc, 0, 0, nullptr);
    plat::LineTo(hdc, 0, rc.bottom);
    plat::SelectObject(hdc, grey);
    plat::MoveToEx(hdc, rc.right - 1, 0, nullptr);
    plat::LineTo(hdc, rc.right - 1, rc.bottom);
    m_iStart = rc.top, m_iEnd = rc.bottom;
  }
  plat::SelectObject(hdc, white);
  m_iMarker = -1;  // wiped by this paint
  try {
    DrawScale(hdc);
  } catch (...) {
    // The range lines go back even when the scale raised, so m_rcRange still matches the screen
    // for the next SetRange.
    RedrawRange();
    throw;
  }
  RedrawRange();
}

// Forgets the stored range first; SetRange would otherwise see no change and draw nothing over the
// fresh paint.
void SDKRulerC::RedrawRange() {
  plat::RECT copy = m_rcRange;
  m_rcRange = plat::RECT{-1, -1, -1, -1};
  SetRange(&copy);
}

plat::LRESULT QOXAPI SDKRulerWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                     plat::LPARAM lParam) {
  auto* self = reinterpret_cast<SDKRulerC*>(plat::GetWindowLongPtr(hWnd, plat::GWLP_USERDATA));
  try {
    switch (uMsg) {
      case plat::WM_CREATE: {
        auto* cs = reinterpret_cast<const plat::CREATESTRUCT*>(lParam);
        self = cs != nullptr ? static_cast<SDKRulerC*>(cs->lpCreateParams) : nullptr;
        plat::SetWindowLongPtr(hWnd, plat::GWLP_USERDATA, reinterpret_cast<intptr_t>(self));
        if (self != nullptr) {
          self->m_hWnd = hWnd;
          // A square window counts as vertical. cs cannot be null here, since self came from it.
          self->m_bHorizontal = cs->cx > cs->cy ? 1 : 0;
        }
        break;
      }
      case plat::WM_PAINT: {
        if (self == nullptr) break;
        // The whole ruler each time: the inverted lines are drawn over a complete paint.
        plat::InvalidateRect(hWnd, nullptr, true);
        // Unwinding destroys this before the handler below runs, so EndPaint comes before the
        // error box.
        RulerPaintC paint(hWnd);
        self->Paint(paint.Dc());
        return 0;
      }
      default:
        break;
    }
  } catch (const SDKErrorC& e) {
    SDKErrorBox(self != nullptr && self->m_pHost != nullptr ? self->m_pHost->m_pDriver : nullptr, e.Error());
  }
  return plat::DefWindowProc(hWnd, uMsg, wParam, lParam);
}
