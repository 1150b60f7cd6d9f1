// The layer's controls beyond their window messages: scroll bars (controls and the scroll bars of a
// window) and the common controls' initialisation and version.
//
// Controls: "BUTTON" (push, default, check, radio, auto kinds, group box, bitmap), "STATIC" (text
// wrapped to its width, rectangles, frames, etched lines, bitmap; without SS_NOTIFY it lets the
// mouse through, as group boxes do), "EDIT" (one line), "COMBOBOX" (drop-down list and editable
// drop-down; picking an entry sends CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, and arrows on a
// closed box send CBN_SELCHANGE and CBN_SELENDOK), "LISTBOX" (single and multiple selection, item
// data, WM_VKEYTOITEM), "SCROLLBAR", "msctls_updown32", "msctls_trackbar32" and "tooltips_class32"
// (text asked for on demand after the hover delay). Controls ask their parent for colours with
// WM_CTLCOLOR*.
#pragma once

#include <cstdint>

#include "uimsg.h"
#include "uitypes.h"

namespace plat {

// Positions stay within min .. max - page + 1 (max without a page). bar: SB_HORZ, SB_VERT (the
// window's own bars) or SB_CTL (a "SCROLLBAR" control).
int SetScrollInfo(WindowHandle hWnd, int nBar, const SCROLLINFO* lpsi, bool bRedraw);
bool GetScrollInfo(WindowHandle hWnd, int nBar, SCROLLINFO* lpsi);
int SetScrollPos(WindowHandle hWnd, int nBar, int nPos, bool bRedraw);
int GetScrollPos(WindowHandle hWnd, int nBar);
bool SetScrollRange(WindowHandle hWnd, int nBar, int nMinPos, int nMaxPos, bool bRedraw);
bool GetScrollRange(WindowHandle hWnd, int nBar, int* lpMinPos, int* lpMaxPos);
bool EnableScrollBar(WindowHandle hWnd, uint32_t wSBflags, uint32_t wArrows);
bool ShowScrollBar(WindowHandle hWnd, int wBar, bool bShow);

// The common controls are always there; these answer success.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
void InitCommonControls();

// A file's version: the major and minor number in the high and low word of the most significant
// word. "comctl32.dll" answers the common controls' version (6.0 unless a test sets another, see
// testkit.h; below 4.71 the up-down control has no 32-bit range messages); other files have none.
bool GetFileVersion(const char* lpszFileName, uint32_t* pdwFileVersionMS, uint32_t* pdwFileVersionLS);

}  // namespace plat
