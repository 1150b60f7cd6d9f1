// The preview host control: its window text, the page geometry, the fit of the dialog around the
// image, and the snapshot that keeps its refresh to real changes.
#include "preview/preview.h"

#include <algorithm>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/ui/window.h"
#include "preview/previmg.h"
#include "preview/prevtags.h"
#include "preview/ruler.h"
#include "tags/sdktagpage.h"
#include "tags/sdktags.h"

namespace {

bool Same(const plat::RECT& a, const plat::RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Changes the size only; position and stacking order stay. A null handle is skipped, which lets
// the first layout run before the children exist.
void ResizeOnly(plat::WindowHandle h, const plat::RECT& r) {
  if (h != nullptr)
    plat::SetWindowPos(h, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, plat::SWP_NOZORDER | plat::SWP_NOMOVE);
}

}  // namespace

SDKPreviewC::SDKPreviewC() = default;
SDKPreviewC::SDKPreviewC(SDKDriverBaseC* pDriver) { m_pDriver = pDriver; }

// Rulers go before the image. The destructor also has to be defined in this source file, where
// both classes are complete; the header only declares them, and unique_ptr can't delete an
// incomplete type.
SDKPreviewC::~SDKPreviewC() {
  m_pRulerTop.reset();
  m_pRulerLeft.reset();
  m_pImage.reset();
}

std::unique_ptr<SDKPrevImgC> SDKPreviewC::MakeImage() { return std::make_unique<SDKPrevImgC>(); }

void SDKPreviewC::ParseWindowText(std::string text) { SDKParsePreviewText(text.c_str(), &m_bRulers, &m_bSingleArea); }

// Layout runs first because it may resize the dialog, and HasChanged compares the dialog's
// rectangle too, so a resize here leads to a refresh in the same pass. If something throws, the
// old snapshot stays as the basis for the next comparison.
void SDKPreviewC::Update() {
  try {
    Layout(false);
    if (HasChanged()) {
      if (m_pRulerTop) m_pRulerTop->Refresh();
      if (m_pRulerLeft) m_pRulerLeft->Refresh();
      if (m_pImage) m_pImage->Refresh();
    }
    TakeSnapshot();
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

void SDKPreviewC::ReadPageGeometry() {
  if (m_pDriver == nullptr) return;
  try {
    SDKSavedTagsC saved(*m_pDriver);  // every tag written here gets its value back
    SDKPrevTagsC tags(*m_pDriver);
    if (!m_bSingleArea) tags.Select(0, 0);
    SDKPrevTagsC::SetRat(tags.XPositionInch(), SDKRatC(0));
    SDKPrevTagsC::SetRat(tags.YPositionInch(), SDKRatC(0));
    SDKTagBaseC* page = m_pDriver->m_pPageSize != nullptr ? m_pDriver->m_pPageSize : m_pDriver->FindTag(1294);
    SDKRatC w, l;
    GetOrientedPageSize(page, &w, &l, true);
    m_ratXRes = SDKPrevTagsC::Rat(tags.XResolution());
    m_ratYRes = SDKPrevTagsC::Rat(tags.YResolution());
    // Resolution times page size: 300 x 17/2 gives 2550 pixels.
    m_iPageWidthPx = (m_ratXRes * w).ToLong();
    m_iPageLengthPx = (m_ratYRes * l).ToLong();
    saved.Close();
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());  // after the tags were put back
  }
}

plat::RECT SDKPreviewC::DialogRect() const {
  plat::RECT r{};
  plat::WindowHandle dlg = m_hWnd != nullptr ? plat::GetParent(m_hWnd) : nullptr;
  if (dlg != nullptr) plat::GetWindowRect(dlg, &r);
  return r;
}

// The geometry is read on every call, even when nothing is fitted. The fit keeps the top left
// corners of dialog and host and moves only the right and bottom edges.
void SDKPreviewC::Layout(bool bForce) {
  ReadPageGeometry();
  if (!(m_bAutoSize || bForce) || m_hWnd == nullptr) return;
  plat::WindowHandle dlg = plat::GetParent(m_hWnd);
  if (dlg == nullptr) return;
  const int64_t pw = m_iPageWidthPx, pl = m_iPageLengthPx;
  // Also guards the divisions by pw and pl below.
  if (pw <= 0 || pl <= 0) return;  // no page to take the shape of
  const int64_t R = m_bRulers ? m_iRulerSize : 0;
  plat::RECT C{}, D{};
  plat::GetWindowRect(m_hWnd, &C);
  plat::GetWindowRect(dlg, &D);
  m_rcDialog = D;
  int64_t W, H;
  plat::RECT work{};
  if (plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &work, 0)) {
    W = int64_t{work.right} - work.left;
    H = int64_t{work.bottom} - work.top;
  } else {
    W = plat::GetSystemMetrics(plat::SM_CXSCREEN);
    H = plat::GetSystemMetrics(plat::SM_CYSCREEN);
  }
  const int64_t minH = int64_t{m_rcDialogInit.bottom} - m_rcDialogInit.top;
  const int64_t dTop = D.top, cLeft = C.left, cTop = C.top;
  int64_t dBottom = D.bottom;
  // A dialog reaching below the available height is cut there, but never to less than its initial
  // height, which wins even if the bottom then lies lower.
  if (dBottom > H) {
    dBottom = H;
    if (dBottom - dTop < minH) dBottom = dTop + minH;
  }
  // Height leads and width follows the page's shape. With a dialog bottom of 700, host at left 300
  // and top 100, rulers of 24 and a page of 2550 x 3300: h = 700 - 100 - 24 - 8 = 568, w = 568 *
  // 2550 / 3300 = 438, and the host's right edge is 300 + 438 + 24 = 762.
  int64_t h = std::max<int64_t>(dBottom - cTop - R - 8, 0);
  int64_t w = h * pw / pl;
  int64_t cRight = cLeft + w + R;
  // Continuing that example with W = 700: 762 + 8 is too wide, so w = 700 - 300 - 24 - 8 = 368 and
  // h = 368 * 3300 / 2550 = 476. The dialog bottom becomes 100 + 476 + 24 + 8 = 608. With a dialog
  // top of 50 and an initial height of 600 that is too short, so it ends at 650.
  if (cRight + 8 > W) {  // too wide for the work area: fit to its width
    w = std::max<int64_t>(W - cLeft - R - 8, 0);
    h = w * pl / pw;
    dBottom = cTop + h + R + 8;
    cRight = cLeft + w + R;
    if (dBottom - dTop < minH) dBottom = dTop + minH;
  }
  const int64_t dRight = cRight + 8;
  // The sums were made in 64 bits and are clamped only here, on the way back to 32-bit rectangles.
  plat::RECT nd{D.left, D.top, SDKPrevSat32(dRight), SDKPrevSat32(dBottom)};
  if (!Same(nd, m_rcDialog)) ResizeOnly(dlg, nd);
  PlaceChildren(plat::RECT{0, 0, SDKPrevSat32(w + R), SDKPrevSat32(h + R)});
}

void SDKPreviewC::PlaceChildren(const plat::RECT& size) {
  // An unchanged size ends the work here, so repeated updates don't resize any window.
  if (m_hWnd == nullptr || Same(size, m_rcControl)) return;
  m_rcControl = size;
  ResizeOnly(m_hWnd, size);
  const int32_t R = m_bRulers ? m_iRulerSize : 0;
  // For a size of 462 x 592 and rulers of 24, the image gets {24, 24, 462, 592}, the left ruler
  // {0, 24, 24, 592} and the top ruler {24, 0, 462, 24}. Without rulers the image fills the host.
  plat::RECT img{R, R, size.right, size.bottom};
  if (!Same(img, m_rcImage)) {
    m_rcImage = img;
    ResizeOnly(m_hImageWnd, img);
  }
  if (!m_bRulers) return;
  plat::RECT left{0, m_rcImage.top, R, m_rcImage.bottom};
  if (!Same(left, m_rcRulerLeft)) {
    m_rcRulerLeft = left;
    ResizeOnly(m_hRulerLeftWnd, left);
  }
  plat::RECT top{m_rcImage.left, 0, m_rcImage.right, R};
  if (!Same(top, m_rcRulerTop)) {
    m_rcRulerTop = top;
    ResizeOnly(m_hRulerTopWnd, top);
  }
}

// Needs a driver. The driver's own change flag is consumed first and settles the matter by itself;
// otherwise the tags are compared with the snapshot, and each later group is read only while no
// difference has been found.
bool SDKPreviewC::HasChanged() {
  SDKDriverBaseC& d = *m_pDriver;
  if (d.m_bPreviewChanged) {
    d.m_bPreviewChanged = 0;
    return true;
  }
  SDKPrevTagsC tags(d);
  SDKSelectionC sel(tags, !m_bSingleArea);
  bool changed = false;
  if (!m_bSingleArea) {
    changed = tags.GetWindow() != m_iSeenWindow || tags.GetSubWindow() != m_iSeenSubWindow ||
              tags.FrontCount() != m_iSeenFrontCount || tags.BackCount() != m_iSeenBackCount;
    // Slot 0 is unused in this mode, so an array of 5 covers windows 1 to 4. An empty array gives
    // -1 and the loop doesn't run.
    int32_t nf = std::min<int64_t>(m_iSeenFrontCount, int64_t(m_pFrontRects.size()) - 1);
    for (int32_t i = 1; !changed && i <= nf; ++i) {
      sel.Select(i, 0);
      changed = !Same(tags.PixelRect(), m_pFrontRects[i]);
    }
    int32_t nb = std::min<int64_t>(m_iSeenBackCount, int64_t(m_pBackRects.size()) - 1);
    for (int32_t i = 1; !changed && i <= nb; ++i) {
      // Back windows are selected by negative numbers but stored under positive indexes.
      sel.Select(-i, 0);
      changed = !Same(tags.PixelRect(), m_pBackRects[i]);
    }
  } else if (!m_pFrontRects.empty()) {
    changed = !Same(tags.PixelRect(), m_pFrontRects[0]);
  }
  if (!changed) {
    SDKRatC x = SDKPrevTagsC::Rat(tags.XResolution()), y = SDKPrevTagsC::Rat(tags.YResolution());
    changed = x.num != m_iSeenXResNum || x.den != m_iSeenXResDen || y.num != m_iSeenYResNum || y.den != m_iSeenYResDen;
  }
  if (!changed)
    changed = SDKPrevTagsC::LargestLong(tags.ImageWidth()) != m_iSeenMaxWidth ||
              SDKPrevTagsC::LargestLong(tags.ImageLength()) != m_iSeenMaxLength;
  if (!changed) changed = !Same(DialogRect(), m_rcDialogSeen);
  if (!changed) changed = d.m_lPaintUser != m_dwSeenPaintData;
  if (!changed)
    changed = SDKPrevTagsC::Long(tags.Units()) != m_iSeenUnits || SDKPrevTagsC::Long(tags.SnapCoords()) != m_iSeenSnap;
  sel.Close();
  return changed;
}

// Records what HasChanged compares. A value added to one of the two has to be added to the other,
// or its changes go unnoticed or are reported every time.
void SDKPreviewC::TakeSnapshot() {
  SDKDriverBaseC& d = *m_pDriver;
  SDKPrevTagsC tags(d);
  SDKSelectionC sel(tags, !m_bSingleArea);
  if (m_bSingleArea) {
    if (m_pFrontRects.empty()) m_pFrontRects.resize(1);
    m_pFrontRects[0] = tags.PixelRect();
  } else {
    m_iSeenWindow = tags.GetWindow();
    m_iSeenSubWindow = tags.GetSubWindow();
    m_iSeenFrontCount = tags.FrontCount();
    // The arrays follow the largest counts the choices allow now.
    m_pFrontRects.assign(size_t(std::max(tags.LargestFrontCount(), 0)) + 1, plat::RECT{});
    m_iSeenBackCount = tags.BackCount();
    int32_t maxBack = std::max(tags.LargestBackCount(), 0);
    // When no back windows are allowed the array is left empty, with not even the unused slot 0;
    // the clamp below then yields -1.
    m_pBackRects.assign(maxBack != 0 ? size_t(maxBack) + 1 : 0, plat::RECT{});
    int32_t nf = std::min<int64_t>(m_iSeenFrontCount, int64_t(m_pFrontRects.size()) - 1);
    for (int32_t i = 1; i <= nf; ++i) {
      sel.Select(i, 0);
      m_pFrontRects[i] = tags.PixelRect();
    }
    int32_t nb = std::min<int64_t>(m_iSeenBackCount, int64_t(m_pBackRects.size()) - 1);
    for (int32_t i = 1; i <= nb; ++i) {
      sel.Select(-i, 0);
      m_pBackRects[i] = tags.PixelRect();
    }
    // The loops leave the last window selected; this undoes that before the remaining tags are
    // read.
    sel.Select(0, 0);
  }
  SDKRatC x = SDKPrevTagsC::Rat(tags.XResolution()), y = SDKPrevTagsC::Rat(tags.YResolution());
  m_iSeenXResNum = x.num, m_iSeenXResDen = x.den;
  m_iSeenYResNum = y.num, m_iSeenYResDen = y.den;
  m_iSeenMaxWidth = SDKPrevTagsC::LargestLong(tags.ImageWidth());
  m_iSeenMaxLength = SDKPrevTagsC::LargestLong(tags.ImageLength());
  m_rcDialogSeen = DialogRect();
  m_dwSeenPaintData = d.m_lPaintUser;
  m_iSeenUnits = SDKPrevTagsC::Long(tags.Units());
  m_iSeenSnap = SDKPrevTagsC::Long(tags.SnapCoords());
  sel.Close();
}

// Results as rulers/single area: empty text and "0" give 0/0, "0,1" gives 0/1, "1,1" gives 1/1 and
// "2" gives 1/0. A null text counts as empty.
void SDKParsePreviewText(const char* lpszText, int32_t* pbRulers, int32_t* pbSingleArea) {
  const char* t = lpszText != nullptr ? lpszText : "";
  // The tests run from left to right and stop at the terminator, so no character behind the end of
  // a short text is read.
  bool none = t[0] == '\0' || (t[0] == '0' && (t[1] == '\0' || t[1] == ','));
  *pbRulers = none ? 0 : 1;
  // The second flag counts only after a first character of 0 or 1: "2,1" turns the rulers on but
  // not single-area mode. Text after the third character is ignored.
  bool flags = (t[0] == '0' || t[0] == '1') && t[1] == ',' && (t[2] == '0' || t[2] == '1');
  *pbSingleArea = flags && t[2] == '1' ? 1 : 0;
}
