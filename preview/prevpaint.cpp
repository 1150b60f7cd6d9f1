// The image window's creation, the paint callback and the painting: the application paints its
// page, the window draws the scan windows' frames, handles, labels and sub-windows over it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "platform/locsvc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "preview/prevtags.h"
#include "preview/ruler.h"
#include "tags/sdktags.h"

namespace {

using plat::RECT;
using T = SDKPrevTagsC;

// A COLORREF holds blue in its high byte and red in its low one, so 0xFF8000 is a light blue and
// 0xFF0000 pure blue.
constexpr plat::COLORREF kHandleColour = 0x404040;
constexpr plat::COLORREF kSubFrameColour = 0xFF8000;
constexpr plat::COLORREF kSubLabelColour = 0xFF0000;

// EndPaint on every path out of WM_PAINT.
class PaintScopeC {
 public:
  explicit PaintScopeC(plat::WindowHandle hWnd) : m_hWnd(hWnd) { m_hdc = plat::BeginPaint(hWnd, &m_ps); }
  ~PaintScopeC() { plat::EndPaint(m_hWnd, &m_ps); }
  // A copy would call EndPaint a second time for the same paint.
  PaintScopeC(const PaintScopeC&) = delete;
  PaintScopeC& operator=(const PaintScopeC&) = delete;
  plat::DCHandle Dc() const { return m_hdc; }

 private:
  plat::WindowHandle m_hWnd;
  plat::PAINTSTRUCT m_ps{};
  plat::DCHandle m_hdc = nullptr;
};

// The desktop's vertical dots per inch, read at each call.
int LogPixelsY() {
  plat::WindowHandle desk = plat::GetDesktopWindow();
  plat::DCHandle dc = plat::GetDC(desk);
  int dpi = plat::GetDeviceCaps(dc, plat::LOGPIXELSY);
  plat::ReleaseDC(desk, dc);
  return dpi;
}

// Two windows with the same top left corner would have their labels drawn over each other;
// paintWindow uses this to shift them.
bool SameCorner(const RECT& a, const RECT& b) { return a.left == b.left && a.top == b.top; }

}  // namespace

// Fonts -----------------------------------------------------------------------------------------

int32_t ParseDecimal(const char* lpszText, int n) {
  if (lpszText == nullptr) return 0;
  // The limit counts digits, not the sign: "-12pt" with 0 gives -12, and "1234" with 2 gives 12.
  // Text that does not begin with a number gives 0.
  int limit = n == 0 ? 1000 : n;
  bool negative = *lpszText == '-';
  if (negative) ++lpszText;
  // The value is capped at 2^32 after each digit, so a long run of digits cannot overflow 64 bits,
  // yet stays beyond the 32-bit range and still saturates at the end.
  int64_t v = 0;
  for (int i = 0; i < limit && *lpszText >= '0' && *lpszText <= '9'; ++i, ++lpszText)
    v = std::min<int64_t>(v * 10 + (*lpszText - '0'), int64_t{1} << 32);
  return SDKPrevSat32(negative ? -v : v);
}

// GDI takes a negative height as the character height without internal leading. At 96 dots per
// inch 12 points become -16. Zero and negative values pass unchanged.
int32_t PointsToFontHeight(int32_t lPoints) {
  return lPoints <= 0 ? lPoints : -plat::MulDiv(lPoints, LogPixelsY(), 72);
}

// The reverse for negative heights, rounded to whole points: at 96 dots per inch -11 gives 8,
// which PointsToFontHeight turns back into -11.
int32_t FontHeightToPoints(int32_t lHeight) {
  return lHeight >= 0 ? lHeight : -plat::MulDiv(lHeight, 72, LogPixelsY());
}

plat::FontHandle CreateFontFromSpec(const char* lpszText) {
  if (lpszText == nullptr) return nullptr;
  // The first slash separates the two parts, so a face name cannot contain one.
  const char* slash = std::strchr(lpszText, '/');
  if (slash == nullptr) return nullptr;
  plat::LOGFONT lf{};
  lf.lfCharSet = plat::DEFAULT_CHARSET;
  // A longer face name is cut to leave room for the terminating zero, which comes from the cleared
  // structure.
  size_t n = std::min<size_t>(static_cast<size_t>(slash - lpszText), sizeof lf.lfFaceName - 1);
  std::memcpy(lf.lfFaceName, lpszText, n);
  lf.lfHeight = PointsToFontHeight(ParseDecimal(slash + 1, 0));
  // The caller owns the font and has to delete it.
  return plat::CreateFontIndirect(&lf);
}

// The paint callback ----------------------------------------------------------------------------

void SDKPrevImgC::PaintCallbackGet(uint16_t wTag, void* pStorage, size_t size) {
  SDKDriverBaseC& d = Driver();
  std::memset(pStorage, 0, size);  // an application that leaves a value unwritten reads 0
  if (SDKPaintProc cb = d.m_pfnPaint)
    cb(static_cast<int32_t>((uint32_t{wTag} << 16) | SDK_PAINT_GET), reinterpret_cast<QoxParam>(pStorage),
       d.m_lPaintUser);
}

void SDKPrevImgC::PaintCallbackSet(uint16_t wTag, int32_t lValue) {
  SDKDriverBaseC& d = Driver();
  if (SDKPaintProc cb = d.m_pfnPaint)
    cb(static_cast<int32_t>((uint32_t{wTag} << 16) | SDK_PAINT_SET), lValue, d.m_lPaintUser);
}

uint32_t SDKPrevImgC::PackScale(int64_t p, int64_t f) {
  // Both values are halved together to keep their ratio: 100000 and 30000 become 50000 and 15000.
  // The page width is held at 1 or more, while the scale may fall to 0.
  while (p > 0xFFFF || f > 0xFFFF) {
    p = std::max<int64_t>(p / 2, 1);
    f /= 2;
  }
  return ((static_cast<uint32_t>(p) & 0xFFFF) << 16) | (static_cast<uint32_t>(f) & 0xFFFF);
}

void SDKPrevImgC::SetupCallbackScale() {
  SDKDriverBaseC& d = Driver();
  if (d.m_pfnPaint == nullptr) return;
  int32_t xres[2], yres[2], width, length;
  PaintCallbackGet(282, xres, sizeof xres);
  PaintCallbackGet(283, yres, sizeof yres);
  PaintCallbackGet(256, &width, sizeof width);
  PaintCallbackGet(257, &length, sizeof length);
  RECT rc{};
  if (m_hWnd != nullptr) plat::GetClientRect(m_hWnd, &rc);
  // With no window yet, the rectangle is empty and the scale comes out as 0.
  int64_t cw = int64_t{rc.right} - rc.left;
  SDKRatC host = m_pHost->m_ratXRes;
  // The application's resolution is read as a numerator and denominator, and dividing by it means
  // multiplying by xres[1] over xres[0]. A client width of 400, a host resolution of 200/1 and an
  // application resolution of 100/1 give 400 * 200 / 100 = 800. A numerator of 0, as from an
  // unanswered request, makes the divisor 1 instead of dividing by 0.
  int64_t div = SDKPrevMul(host.den, xres[0]);
  if (div == 0) div = 1;
  int64_t f = SDKPrevRdiv(SDKPrevMul(SDKPrevMul(cw, host.num), xres[1]), div);
  PaintCallbackSet(4096, static_cast<int32_t>(PackScale(PageWidth(), f)));
  PaintCallbackSet(4098, 4);
  PaintCallbackSet(4099, 1);
}

// Creation and refresh --------------------------------------------------------------------------

void SDKPrevImgC::ReadSelection() {
  T tags(Driver());
  m_iWindow = tags.GetWindow();
  m_iSubWindow = tags.GetSubWindow();
}

void SDKPrevImgC::OnCreate(plat::WindowHandle hWnd) {
  m_hWnd = hWnd;
  SDKDriverBaseC& d = Driver();
  {
    // The location scope covers just the font lookup and ends before the application's callback is
    // called.
    SDKLocScopeC loc(&d);
    auto font = reinterpret_cast<plat::FontHandle>(plat::SendMessage(hWnd, plat::WM_GETFONT, 0, 0));
    std::string spec = "MS Sans Serif/8";
    plat::LOGFONT lf{};
    // The dialog's font is written as "face/points", the form CreateFontFromSpec reads, so that it
    // can be looked up as a text. Without a font the default text stands.
    if (font != nullptr && plat::GetObject(font, sizeof lf, &lf) > 0)
      spec = std::string(lf.lfFaceName) + "/" + std::to_string(FontHeightToPoints(lf.lfHeight));
    std::string local = plat::LocText(spec.c_str());
    // An unchanged text means the dialog's font will do. It stays the dialog's property, so it
    // must not be deleted here; m_bOwnsFont records the difference.
    if (local == spec && font != nullptr) {
      m_hFont = font;
      m_bOwnsFont = false;
    } else {
      m_hFont = CreateFontFromSpec(local.c_str());
      // If no font could be made, m_hFont is null and the paint steps leave out the labels.
      m_bOwnsFont = m_hFont != nullptr;
    }
  }
  m_hFramePen = plat::CreatePen(plat::PS_SOLID, 3, plat::RGB(192, 192, 192));
  // A negative answer refuses the attachment. The callback is then dropped from the driver, so
  // SetupCallbackScale returns at once and OnPaint fills the background itself. For that reason
  // the scale is sent after this step.
  if (SDKPaintProc cb = d.m_pfnPaint; cb != nullptr && m_bAttaches)
    if (cb(QOX_PAINT_ATTACH, 0, d.m_lPaintUser) < 0) d.m_pfnPaint = nullptr;
  SetupCallbackScale();
  ReadSelection();
  m_iState = SDK_EDIT_IDLE;
}

void SDKPrevImgC::Refresh() {
  if (m_iState != SDK_EDIT_IDLE) return;  // a mouse edit runs: its end refreshes
  SDKDriverBaseC* d = m_pHost != nullptr ? m_pHost->m_pDriver : nullptr;
  try {
    // In single-area mode the selection members keep their values.
    if (!SingleArea()) ReadSelection();
    SetupCallbackScale();
    InvalidateAll();
  } catch (const SDKErrorC& e) {
    // Errors end here and do not reach the caller. The driver is fetched without Driver(), which
    // would raise an error itself when there is none.
    SDKErrorBox(d, e.Error());
  }
}

// Painting --------------------------------------------------------------------------------------

void SDKPrevImgC::StepErrorBox(int32_t lError, const char* lpszStep) {
  char text[40];
  // The code is printed as unsigned hexadecimal, so -4501 appears as ffffee6b.
  std::snprintf(text, sizeof text, "QoxErr: Error %x", static_cast<unsigned>(lError));
  plat::MessageBox(nullptr, text, lpszStep, plat::MB_OK);
}

void SDKPrevImgC::OnPaint() {
  PaintScopeC paint(m_hWnd);  // validated whatever fails below
  SDKDriverBaseC& d = Driver();
  plat::DCHandle hdc = paint.Dc();
  RECT rc{};
  plat::GetClientRect(m_hWnd, &rc);
  if (SDKPaintProc cb = d.m_pfnPaint) {
    SDKPaintRecC rec{sizeof(SDKPaintRecC), plat::HandleValue(hdc), rc, {}};
    plat::GetClipBox(hdc, &rec.rcClip);
    // Any answer but 0 means the image was not painted, so the area is filled with grey. The
    // overlay and the windows are drawn over it either way.
    if (cb(SDK_PAINT_DRAW, reinterpret_cast<QoxParam>(&rec), d.m_lPaintUser) != 0)
      plat::FillRect(hdc, &rc, static_cast<plat::BrushHandle>(plat::GetStockObject(plat::GRAY_BRUSH)));
    paintOverlay(hdc);
  } else {
    plat::BrushHandle brush = plat::CreateSolidBrush(plat::GetSysColor(plat::COLOR_APPWORKSPACE));
    plat::FillRect(hdc, &rc, brush);
    // This brush was created here and must be deleted, unlike the stock brush above.
    plat::DeleteObject(brush);
  }
  paintImage(hdc, rc);
  paintWindows(hdc, rc);
}

void SDKPrevImgC::paintImage(plat::DCHandle, const RECT&) {}

void SDKPrevImgC::paintWindows(plat::DCHandle hdc, const RECT& rc) {
  T tags(Driver());
  bool single = SingleArea();
  std::optional<SDKSavedValueC> window;
  // Painting selects one window after another through the Window tag, so its value is saved first
  // and put back by Close below. Single-area mode does not touch the tag.
  if (!single) window.emplace(tags.Window());
  try {
    if (!single) {
      int32_t f = tags.FrontCount(), b = tags.BackCount();
      for (int32_t i = 1; i <= f; ++i)
        if (i != m_iWindow) paintWindow(hdc, rc, i);
      for (int32_t i = -1; i >= -b; --i)
        if (i != m_iWindow) paintWindow(hdc, rc, i);
    }
    // The current window comes last so that its frame and handles lie on top of the others, with
    // the band over them all.
    paintWindow(hdc, rc, m_iWindow);
    if (m_iState == SDK_EDIT_BAND) paintNewWindowBand(hdc);
  } catch (const SDKErrorC& e) {
    // The error is shown and not passed on, so the Window tag is still restored and a released
    // band still finished.
    StepErrorBox(e.Error(), "paintWindows");
  }
  if (window) window->Close();
  FinishNewWindowBand();
}

std::string SDKPrevImgC::WindowLabel(const SDKPrevTagsC& tags, int32_t lWindow, bool* pbDisplayText) {
  SDKSelectionC sel(tags, true);
  sel.Select(lWindow, 0);
  const char* text = tags.Window().GetValueText(0, 0);
  // Copied while the window is still selected, as the pointer belongs to the tag.
  std::string label = text != nullptr ? text : "";
  sel.Close();
  *pbDisplayText = !label.empty();
  if (label.empty()) {
    char buf[24];
    if (lWindow > 0)
      std::snprintf(buf, sizeof buf, "F %d", static_cast<int>(lWindow - 1));
    else
      std::snprintf(buf, sizeof buf, "B %d", static_cast<int>(-lWindow - 1));
    label = buf;
  }
  return label;
}

void SDKPrevImgC::DrawLabel(plat::DCHandle hdc, int32_t x, int32_t y, const std::string& text) {
  int mode = plat::SetBkMode(hdc, plat::TRANSPARENT);
  plat::TextOut(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
  plat::SetBkMode(hdc, mode);
}

void SDKPrevImgC::paintWindow(plat::DCHandle hdc, const RECT&, int32_t lWindow) {
  RECT r;
  GetWindowRect(&r, lWindow, 0);
  // AfterDragWrite compares with this member, but the drag steps set it again themselves before
  // each write.
  m_rcLastImage = r;
  if (m_iWindow == 0) {  // both sides: front 1 and an equal back 1 are drawn as window 0
    if (lWindow == 1) return;
    if (lWindow == -1) {
      RECT both;
      GetWindowRect(&both, 0, 0);
      if (both == r) return;
    }
  }
  RECT cr;
  ImageToClient(r, &cr);
  int rop = plat::SetROP2(hdc, plat::R2_COPYPEN);
  plat::GdiHandle oldPen = plat::SelectObject(hdc, m_hFramePen);
  // The empty brush leaves the application's image visible inside the frame.
  plat::GdiHandle oldBrush = plat::SelectObject(hdc, plat::GetStockObject(plat::NULL_BRUSH));
  plat::Rectangle(hdc, cr.left, cr.top, cr.right, cr.bottom);
  plat::SelectObject(hdc, oldBrush);
  plat::SelectObject(hdc, oldPen);
  plat::SetROP2(hdc, rop);

  bool current = lWindow == m_iWindow;
  if (current) {
    // The rulers follow the window only when no sub-window is selected; otherwise paintSubWindow
    // sets them to the sub-window.
    DrawHandles(hdc, cr, m_iSubWindow == 0);
    if (m_iState == SDK_EDIT_MOVE || m_iState == SDK_EDIT_RESIZE) EndDragIfReleased(lWindow);
  }
  if (m_hFont != nullptr && !SingleArea()) {
    T tags(Driver());
    plat::GdiHandle oldFont = plat::SelectObject(hdc, m_hFont);
    plat::TEXTMETRIC tm{};
    plat::GetTextMetrics(hdc, &tm);
    int32_t a = tm.tmAveCharWidth, e = tm.tmExternalLeading;
    int32_t x = cr.left + 2 + a / 2, y = cr.top + e;
    // Back labels go one line lower to keep clear of front labels. Back 1 moves down only if front
    // 1 exists and has the same corner.
    if (lWindow <= -2 || (lWindow == -1 && tags.FrontCount() >= 1 && SameCorner(WindowRectOf(1), r)))
      y += tm.tmHeight + e;
    // Each lower-numbered window of the same side at this corner shifts the label by four average
    // characters. If windows 1 to 3 share a corner, the label of 3 starts 8 * a further right.
    if (lWindow > 1) {
      for (int32_t i = 1; i < lWindow; ++i)
        if (SameCorner(WindowRectOf(i), r)) x += 4 * a;
    } else if (lWindow < -1) {
      for (int32_t i = -1; i > lWindow; --i)
        if (SameCorner(WindowRectOf(i), r)) x += 4 * a;
    }
    bool display = false;
    std::string label = WindowLabel(tags, lWindow, &display);
    DrawLabel(hdc, x, y, label);
    plat::SIZE size{};
    plat::GetTextExtentPoint32(hdc, label.c_str(), static_cast<int>(label.size()), &size);
    // InvalidateWindowArea widens the repainted area by this width. A display text can only raise
    // it, while a plain label sets it anew during a move of the current window.
    if (display)
      m_iLabelWidth = std::max(m_iLabelWidth, size.cx + 2 * a);
    else if (m_iState == SDK_EDIT_MOVE && current)
      m_iLabelWidth = size.cx + 2 * a;
    plat::SelectObject(hdc, oldFont);
  }
  // Sub-windows are drawn just for the current window, and after its label.
  if (current && !SingleArea()) paintSubWindows(hdc, cr, lWindow);
}

plat::RECT SDKPrevImgC::WindowRectOf(int32_t lWindow) {
  RECT r;
  GetWindowRect(&r, lWindow, 0);
  return r;
}

void SDKPrevImgC::DrawHandles(plat::DCHandle hdc, const RECT& cr, bool bUpdateRulers) {
  int rop = plat::SetROP2(hdc, plat::R2_COPYPEN);
  plat::PenHandle pen = plat::CreatePen(plat::PS_SOLID, 0, kHandleColour);
  plat::BrushHandle brush = plat::CreateSolidBrush(kHandleColour);
  plat::GdiHandle oldPen = plat::SelectObject(hdc, pen);
  plat::GdiHandle oldBrush = plat::SelectObject(hdc, brush);
  for (const HandleC& h : HandleRects(cr)) plat::Rectangle(hdc, h.rc.left, h.rc.top, h.rc.right, h.rc.bottom);
  // The old objects go back into the device context before the new ones are deleted, because GDI
  // does not properly free a pen or brush that is still selected.
  plat::SelectObject(hdc, oldBrush);
  plat::SelectObject(hdc, oldPen);
  plat::DeleteObject(brush);
  plat::DeleteObject(pen);
  plat::SetROP2(hdc, rop);
  if (bUpdateRulers) SetRulerRange(&cr);
}

void SDKPrevImgC::paintSubWindows(plat::DCHandle hdc, const RECT& wc, int32_t lWindow) {
  T tags(Driver());
  // Declared outside the try block so that the selection is also closed after an error that was
  // caught and shown.
  std::optional<SDKSelectionC> sel;
  try {
    sel.emplace(tags, true);
    sel->Select(lWindow, 0);
    // The count is that of the window selected just before.
    int32_t c = tags.SubCount();
    for (int32_t i = 1; i <= c; ++i) paintSubWindow(hdc, wc, lWindow, i);
  } catch (const SDKErrorC& e) {
    StepErrorBox(e.Error(), "paintSubWindows");
  }
  if (sel) sel->Close();
}

void SDKPrevImgC::paintSubWindow(plat::DCHandle hdc, const RECT& wc, int32_t lWindow, int32_t lSubWindow) {
  RECT r;
  GetWindowRect(&r, lWindow, lSubWindow);
  m_rcLastImage = r;
  RECT s;
  ImageToClient(r, &s);
  // From the window's corner to client coordinates, which the drag step, the frame and the label
  // all use.
  plat::OffsetRect(&s, wc.left, wc.top);
  // Has to come before the drawing, as it may move s to the place the drag has reached.
  if (m_iState == SDK_EDIT_MOVE_SUB) MoveSubWindowStep(hdc, wc, &s, lWindow, lSubWindow, 0);
  plat::PenHandle pen = plat::CreatePen(plat::PS_SOLID, 3, kSubFrameColour);
  int rop = plat::SetROP2(hdc, plat::R2_COPYPEN);
  plat::GdiHandle oldPen = plat::SelectObject(hdc, pen);
  plat::GdiHandle oldBrush = plat::SelectObject(hdc, plat::GetStockObject(plat::NULL_BRUSH));
  plat::Rectangle(hdc, s.left, s.top, s.right, s.bottom);
  plat::SelectObject(hdc, oldBrush);
  plat::SelectObject(hdc, oldPen);
  plat::SetROP2(hdc, rop);
  plat::DeleteObject(pen);
  if (lSubWindow == m_iSubWindow && lWindow == m_iWindow) DrawHandles(hdc, s, true);
  if (m_iState == SDK_EDIT_MOVE_SUB) MoveSubWindowStep(hdc, wc, &s, lWindow, lSubWindow, 1);
  if (m_hFont == nullptr) return;
  T tags(Driver());
  bool display = false;
  std::string label = WindowLabel(tags, lWindow, &display);
  std::string sub;
  {
    // A separate scope, closed before any drawing, in which the sub-window's own text is read and
    // copied.
    SDKSelectionC sel(tags, true);
    sel.Select(lWindow, lSubWindow);
    const char* text = tags.SubWindow().GetValueText(0, 0);
    sub = text != nullptr ? text : "";
    sel.Close();
  }
  // Without a text of its own the sub-window shows its number, so sub-window 2 of window 1 reads
  // "F 0, 2" when neither has a text.
  if (sub.empty()) sub = std::to_string(lSubWindow);
  label += ", " + sub;
  plat::GdiHandle oldFont = plat::SelectObject(hdc, m_hFont);
  plat::TEXTMETRIC tm{};
  plat::GetTextMetrics(hdc, &tm);
  plat::COLORREF colour = plat::SetTextColor(hdc, kSubLabelColour);
  DrawLabel(hdc, s.left + 2 + tm.tmAveCharWidth / 2, s.top + tm.tmExternalLeading, label);
  plat::SetTextColor(hdc, colour);
  plat::SelectObject(hdc, oldFont);
}
