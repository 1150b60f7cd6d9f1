// The editing operations the keys reach: stepping the selection, adding a window or a sub-window,
// deleting the last one, and the undo of pending edits. Sub-windows are 1 .. SubWindowCount.
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "preview/prevtags.h"

namespace {
using plat::RECT;
using T = SDKPrevTagsC;
}  // namespace

void SDKPrevImgC::SelectNextWindow(bool bForward, int iAxis) {
  if (m_iWindow == 0) return;  // both sides: only the mouse or a control selects again
  T tags(Driver());
  int32_t w = m_iWindow, s = m_iSubWindow;
  tags.Select(w, s);
  int32_t c = tags.SubCount();
  if (c == 0 && iAxis == 1) iAxis = 2;
  bool subStep = false;
  if (iAxis == 0) {
    if (bForward && s + 1 <= c) {
      s += 1, subStep = true;
    } else if (!bForward && s - 1 > 0) {
      s -= 1, subStep = true;
    }
  } else if (iAxis == 1) {
    s = bForward ? (s + 1 > c ? 1 : s + 1) : (s - 1 < 1 ? c : s - 1);
    subStep = true;
  }
  if (subStep) {
    m_iSubWindow = s;
    T::SetLong(tags.SubWindow(), s);
    Driver().UpdateControls(true);
    return;
  }
  int32_t f = tags.FrontCount(), b = tags.BackCount();
  if (bForward) {
    if (w > 0)
      w = w < f ? w + 1 : (b == 0 ? 1 : -1);
    else
      w = -w < b ? w - 1 : 1;
  } else {
    if (w > 0)
      w = w > 1 ? w - 1 : (b == 0 ? f : -b);
    else
      w = w + 1;  // from -1 to both sides
  }
  m_iWindow = w;
  m_iSubWindow = 0;
  tags.Select(w, 0);
  Driver().UpdateControls(true);
}

void SDKPrevImgC::AddWindow() {
  RECT r = WindowRectOf(m_iWindow);
  int32_t n = 0;
  if (!FindFreeWindowNumber(false, &n)) return;
  T tags(Driver());
  AddNumberedWindow(tags, n);
  r = {r.left + 20, r.top + 20, r.right - 20, r.bottom - 20};
  SetWindowRect(r, n, 0, true);
  m_iWindow = n;
  InvalidateAll();
  Driver().UpdateControls(true);
}

void SDKPrevImgC::AddNumberedWindow(const SDKPrevTagsC& tags, int32_t lNumber) {
  if (SDKTagBaseC* count = lNumber > 0 ? tags.CountFront() : tags.CountBack())
    T::SetLong(*count, lNumber > 0 ? lNumber : -lNumber);
  tags.Select(lNumber, 0);
  if (SDKTagBaseC* subs = tags.SubWindowCount()) T::SetLong(*subs, 0);
}

bool SDKPrevImgC::AddSubWindow() {
  RECT r = WindowRectOf(m_iWindow);
  int32_t n = 0;
  if (!FindFreeSubWindowNumber(&n)) return false;
  T tags(Driver());
  if (SDKTagBaseC* subs = tags.SubWindowCount()) T::SetLong(*subs, n);
  T::SetLong(tags.SubWindow(), n);
  r = {20, 20, r.right - r.left - 20, r.bottom - r.top - 20};
  SetWindowRect(r, m_iWindow, n, true);
  m_iSubWindow = n;
  InvalidateAll();
  Driver().UpdateControls(true);
  return true;
}

void SDKPrevImgC::DeleteWindow(int32_t lWindow, bool bCurrent) {
  if (bCurrent) {
    lWindow = m_iWindow;
    if (m_iSubWindow != 0) {
      DeleteSubWindow(m_iWindow, m_iSubWindow);
      return;
    }
  }
  T tags(Driver());
  int32_t f = tags.FrontCount(), b = tags.BackCount();
  if (lWindow == 0 && f == 1 && b == 1) {
    ResetWindowToFullArea(0, 0);
    return;
  }
  auto lower = [&](SDKTagBaseC* count, int32_t n, int32_t next) {
    if (n > 1) {
      T::SetLong(*count, n - 1);
      m_iWindow = next;
      m_iSubWindow = 0;
      tags.Select(next, 0);
      Driver().UpdateControls(true);
    } else {
      ResetWindowToFullArea(lWindow, 0);
    }
  };
  if (lWindow == f && tags.CountFront() != nullptr)
    lower(tags.CountFront(), f, lWindow - 1);
  else if (-lWindow == b && tags.CountBack() != nullptr)
    lower(tags.CountBack(), b, lWindow + 1);
  else
    plat::MessageBeep(0);
}

void SDKPrevImgC::DeleteSubWindow(int32_t lWindow, int32_t lSubWindow) {
  SDKDriverBaseC& d = Driver();
  try {
    T tags(d);
    T::SetLong(tags.Window(), lWindow);
    if (SDKTagBaseC* subs = tags.SubWindowCount()) {
      int32_t c = T::Long(*subs);
      if (lSubWindow == c) {
        T::SetLong(*subs, c - 1);
        T::SetLong(tags.SubWindow(), 0);
        m_iSubWindow = -1;  // none until the refresh reads SubWindow back
        InvalidateAll();
      } else {
        plat::MessageBeep(0);
      }
    }
    d.UpdateControls(true);
  } catch (const SDKErrorC& e) {
    SDKErrorBox(&d, e.Error());
  }
}

void SDKPrevImgC::RestoreTags() {
  if (!m_bEditsPending) return;
  SDKDriverBaseC& d = Driver();
  d.TagRestoreValue(0);
  m_bEditsPending = 0;
  d.UpdateControls(true);
}
