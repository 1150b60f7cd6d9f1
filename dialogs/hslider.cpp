/*
 * Drives a track bar whose position stands for the index of a tag's choice. Creation builds the
 * bar, lets the common control code run, and then sets range, page size, ticks and thumb length
 * from the fields that ParseWindowText fills. User moves arrive as WM_HSCROLL and go to the
 * inherited Step, which uses the overrides here to query and move the bar. Update carries changes
 * of the tag back to the bar.
 */
#include "dialogs/hslider.h"

#include <new>

#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "dialogs/tagctl.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

using namespace plat;
using namespace sdkctl;

namespace {

// The range goes in two 32-bit messages: TBM_SETRANGE packs 16-bit ends.
void SetRange(WindowHandle hBar, int iMax, bool bRedraw) {
  // Only the second message may ask for a redraw, so the bar is not painted with just one end
  // changed.
  SendMessage(hBar, TBM_SETRANGEMIN, 0, 0);
  SendMessage(hBar, TBM_SETRANGEMAX, bRedraw, iMax);
}

}  // namespace

void SDKHSliderC::ParseWindowText(std::string text) {
  int32_t* fields[] = {&m_iPageSize, &m_iTicFreq, &m_iThumbLength};
  size_t comma = text.find(',');
  m_tagName = text.substr(0, comma);
  // The fields are filled in order, and those the text leaves out become 0. "Tag,5,10" gives page
  // size 5 and tic frequency 10; then no comma is left, so the thumb length is 0.
  for (int32_t* f : fields) {
    *f = 0;
    if (comma == std::string::npos) continue;
    size_t next = text.find(',', comma + 1);
    *f = SDKParseDecimal(std::string_view(text).substr(comma + 1, next == std::string::npos ? next : next - comma - 1));
    comma = next;
  }
}

int64_t SDKHSliderC::TrackPosition() { return SendMessage(m_hChild, TBM_GETPOS, 0, 0); }
int64_t SDKHSliderC::TopIndex() { return SendMessage(m_hChild, TBM_GETRANGEMIN, 0, 0); }
// The bar's own maximum is already the last index, so the choice count passed in is not needed.
int64_t SDKHSliderC::BottomIndex(int64_t) { return SendMessage(m_hChild, TBM_GETRANGEMAX, 0, 0); }
// The 1 makes the bar redraw its thumb at the new position.
void SDKHSliderC::MoveTo(int64_t iIndex) { SendMessage(m_hChild, TBM_SETPOS, 1, static_cast<LPARAM>(iIndex)); }

void SDKHSliderC::Update() {
  GuardedUpdate(m_pDriver, [&] {
    if (m_pTag == nullptr) return;
    bool shown = TagVisible();
    if (shown) {
      Show(m_hChild, true);
      Show(m_hWnd, true);
      int n = ChoiceCount(m_pTag);
      if (n < 2) {
        if (IsWindowEnabled(m_hChild)) EnableWindow(m_hWnd, false);
        return;
      }
      if (!IsWindowEnabled(m_hChild)) EnableWindow(m_hWnd, true);
      int64_t idx = FindValueIndex(m_pTag, m_dwMask);
      if (!TagEditable()) {
        if (IsWindowEnabled(m_hChild)) {
          // The range is collapsed to 0..0 while the tag can't be edited. The range test in the
          // other branch notices this later and sets the full range again.
          SetRange(m_hChild, 0, false);
          EnableWindow(m_hChild, false);
        }
      } else {
        if (!IsWindowEnabled(m_hChild)) EnableWindow(m_hChild, true);
        if (SendMessage(m_hChild, TBM_GETRANGEMIN, 0, 0) != 0 || SendMessage(m_hChild, TBM_GETRANGEMAX, 0, 0) != n - 1)
          SetRange(m_hChild, n - 1, false);
        if (idx < 0) idx = 0;
        // This follows the range check because a track bar limits a new position to its current
        // range.
        if (SendMessage(m_hChild, TBM_GETPOS, 0, 0) != idx) MoveTo(idx);
      }
    } else {
      for (WindowHandle w : {m_hChild, m_hWnd}) {
        Enable(w, false);
        Show(w, false);
      }
    }
    ShowDependents(shown);
  });
}

namespace {

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  auto* c = new (std::nothrow) SDKHSliderC;
  if (c == nullptr) return -1;
  auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
  uint32_t style = static_cast<uint32_t>(cs->style) & ~TBS_VERT;
  // The style without TBS_VERT is written back, so the common creation, which gets the same
  // structure, sees it too.
  cs->style = static_cast<int32_t>(style);
  RECT rc{};
  GetClientRect(hWnd, &rc);
  // TBS_FIXEDLENGTH is what lets TBM_SETTHUMBLENGTH below take effect.
  c->m_hChild = CreateWindowEx(cs->dwExStyle, "msctls_trackbar32", "", style | WS_CHILD | WS_VISIBLE | TBS_FIXEDLENGTH,
                               0, 0, rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd), cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r < 0) return -1;
  if (c->m_pTag == nullptr) return r;
  int n = ChoiceCount(c->m_pTag);
  SetRange(c->m_hChild, n > 0 ? n - 1 : 0, false);
  // Zero, as when the binding gives no page size, selects a tenth of the last index but at least
  // 1: 45 choices give 44 / 10 = 4, and 15 give 1. PageStep returns the same field, so Step and
  // the bar page by equal amounts.
  if (c->m_iPageSize == 0) c->m_iPageSize = (n - 1) / 10 > 1 ? (n - 1) / 10 : 1;
  SendMessage(c->m_hChild, TBM_SETPAGESIZE, 0, c->m_iPageSize);
  if (c->m_iTicFreq != 0 && (style & TBS_AUTOTICKS)) SendMessage(c->m_hChild, TBM_SETTICFREQ, c->m_iTicFreq, 0);
  if (c->m_iThumbLength != 0) SendMessage(c->m_hChild, TBM_SETTHUMBLENGTH, c->m_iThumbLength, 0);
  return r;
}

}  // namespace

LRESULT QOXAPI SDKHSliderWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  int32_t error = 0;
  try {
    auto* c = static_cast<SDKHSliderC*>(SDKCustCtrlC::FromWindow(hWnd));
    // Until an object with a driver is attached, as during WM_CREATE, the current driver is used.
    SDKLocScopeC scope(c != nullptr && c->m_pDriver != nullptr ? c->m_pDriver : SDKCurrentDriver());
    if (uMsg == WM_CREATE) return OnCreate(hWnd, wParam, lParam);
    if (uMsg == WM_HSCROLL) return c != nullptr ? c->Step(LOWORD(wParam)) : -1;
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  } catch (...) {
    error = QOX_ERR_SOFTWARE;
  }
  SDKDebugPrintGeneral("tlw::QoxErr=%d", error);
  // The object is looked up again because the pointer in the try block is out of scope here.
  SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
  SDKControlFailure(c != nullptr ? c->m_pDriver : SDKCurrentDriver(), error);
  return 0;
}
