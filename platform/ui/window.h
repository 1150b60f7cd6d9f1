// Windows, their classes and messages: the window layer's calls, named and behaving as the platform
// names them. Texts are UTF-8. Every call that copies into a caller's buffer cuts the copy to the
// buffer's size and terminates it. A window belongs to the thread that created it: only that
// thread calls on it, except PostMessage and IsWindow, which any thread may call.
#pragma once

#include <cstdint>
#include <string>

#include "uimsg.h"
#include "uistyle.h"
#include "uitypes.h"

namespace plat {

constexpr int32_t CW_USEDEFAULT = static_cast<int32_t>(0x80000000);

// Classes are registered per module instance and named without regard to case. A window's class is
// looked up among its instance's classes first, then among the layer's own (BUTTON, STATIC, EDIT,
// COMBOBOX, LISTBOX, SCROLLBAR, msctls_updown32, msctls_trackbar32, tooltips_class32, #32770).
uint16_t RegisterClass(const WNDCLASS* lpWndClass);
bool UnregisterClass(const char* lpszClassName, InstanceHandle hInstance);
inline bool UnregisterClassA(const char* lpszClassName, InstanceHandle hInstance) {
  return UnregisterClass(lpszClassName, hInstance);
}
bool GetClassInfo(InstanceHandle hInstance, const char* lpszClassName, WNDCLASS* lpWndClass);
int GetClassName(WindowHandle hWnd, char* lpszClassName, int nMaxCount);
uintptr_t GetClassLongPtr(WindowHandle hWnd, int nIndex);
uintptr_t SetClassLongPtr(WindowHandle hWnd, int nIndex, uintptr_t dwNewLong);

// Creation sends WM_NCCREATE and WM_CREATE; a window whose WM_CREATE answers -1 is destroyed again
// (it still gets WM_DESTROY) and null comes back. For a child, id is its control id.
WindowHandle CreateWindowEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                            uint32_t dwStyle, int x, int y, int nWidth, int nHeight, WindowHandle hWndParent,
                            intptr_t id, InstanceHandle hInstance, void* lpParam);
// Destroys the window and its children: WM_DESTROY reaches the parent before its children.
bool DestroyWindow(WindowHandle hWnd);
bool IsWindow(WindowHandle hWnd);
uint32_t GetWindowThreadProcessId(WindowHandle hWnd, uint32_t* lpdwProcessId);

// Visible and enabled: a window is visible when it and all its ancestors are.
bool IsWindowVisible(WindowHandle hWnd);
bool IsWindowEnabled(WindowHandle hWnd);
// Answers whether the window was disabled before.
bool EnableWindow(WindowHandle hWnd, bool bEnable);
// Answers whether the window was visible before.
bool ShowWindow(WindowHandle hWnd, int nCmdShow);

// Geometry: a child's position is relative to its parent's client area, a top-level window's to
// the screen. GetWindowRect answers screen coordinates.
bool SetWindowPos(WindowHandle hWnd, WindowHandle hWndInsertAfter, int x, int y, int cx, int cy, uint32_t uFlags);
bool MoveWindow(WindowHandle hWnd, int x, int y, int nWidth, int nHeight, bool bRepaint);
bool BringWindowToTop(WindowHandle hWnd);
bool GetWindowRect(WindowHandle hWnd, RECT* lpRect);
bool GetClientRect(WindowHandle hWnd, RECT* lpRect);
bool ClientToScreen(WindowHandle hWnd, POINT* lpPoint);
bool ScreenToClient(WindowHandle hWnd, POINT* lpPoint);
int MapWindowPoints(WindowHandle hWndFrom, WindowHandle hWndTo, POINT* lpPoints, uint32_t cPoints);
// Grows a client rectangle into the window rectangle that style and extended style give.
bool AdjustWindowRectEx(RECT* lpRect, uint32_t dwStyle, bool bMenu, uint32_t dwExStyle);

// The tree: children in z-order, the topmost first (a new child goes to the bottom).
WindowHandle GetParent(WindowHandle hWnd);  // a child's parent, else a popup's owner
WindowHandle SetParent(WindowHandle hWndChild, WindowHandle hWndNewParent);
WindowHandle GetAncestor(WindowHandle hWnd, uint32_t gaFlags);
WindowHandle GetWindow(WindowHandle hWnd, uint32_t uCmd);
WindowHandle GetTopWindow(WindowHandle hWnd);
bool IsChild(WindowHandle hWndParent, WindowHandle hWnd);
// Walks every descendant, parent before children; stops when the procedure answers 0.
bool EnumChildWindows(WindowHandle hWndParent, EnumWindowsProc lpEnumFunc, LPARAM lParam);
WindowHandle GetDesktopWindow();
WindowHandle WindowFromPoint(POINT pt);
WindowHandle ChildWindowFromPoint(WindowHandle hWndParent, POINT pt);

// Window words: the negative indexes of uistyle.h, or offsets into the class's extra bytes.
int32_t GetWindowLong(WindowHandle hWnd, int nIndex);
int32_t SetWindowLong(WindowHandle hWnd, int nIndex, int32_t dwNewLong);
intptr_t GetWindowLongPtr(WindowHandle hWnd, int nIndex);
intptr_t SetWindowLongPtr(WindowHandle hWnd, int nIndex, intptr_t dwNewLong);

bool SetWindowText(WindowHandle hWnd, const char* lpszString);
int GetWindowText(WindowHandle hWnd, char* lpszString, int nMaxCount);
int GetWindowTextLength(WindowHandle hWnd);
// The whole text, for callers that keep it.
std::string GetWindowTextString(WindowHandle hWnd);

LRESULT QOXAPI DefWindowProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WindowProc lpPrevWndFunc, WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);

// Messages. SendMessage calls the window's procedure at once and only on the window's own thread;
// PostMessage queues for the window's thread from any thread.
LRESULT SendMessage(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
bool PostMessage(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
bool PostThreadMessage(uint32_t idThread, uint32_t uMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// Answers 0 for WM_QUIT, -1 for a bad window, else 1. With nothing queued it paints, fires due
// timers, then takes the next step of the input script or waits for the presenter; with neither,
// it ends the front dialog (see testkit.h) or, when none is left, answers WM_QUIT.
int GetMessage(MSG* lpMsg, WindowHandle hWnd, uint32_t wMsgFilterMin, uint32_t wMsgFilterMax);
bool PeekMessage(MSG* lpMsg, WindowHandle hWnd, uint32_t wMsgFilterMin, uint32_t wMsgFilterMax, uint32_t wRemoveMsg);
LRESULT DispatchMessage(const MSG* lpMsg);
// Queues WM_CHAR (or WM_SYSCHAR) for a key-down message that types a character.
bool TranslateMessage(const MSG* lpMsg);
uint32_t GetMessageTime();

// A get-message hook sees every message that GetMessage or PeekMessage (with PM_REMOVE) hands out
// on its thread, as the message record in lParam.
HookHandle SetWindowsHookEx(int idHook, HookProc lpfn, InstanceHandle hmod, uint32_t dwThreadId);
bool UnhookWindowsHookEx(HookHandle hhk);
LRESULT CallNextHookEx(HookHandle hhk, int nCode, WPARAM wParam, LPARAM lParam);

// Timers on the platform clock: WM_TIMER comes when the queue is otherwise empty.
uintptr_t SetTimer(WindowHandle hWnd, uintptr_t nIDEvent, uint32_t uElapse, TimerProc lpTimerFunc);
bool KillTimer(WindowHandle hWnd, uintptr_t uIDEvent);

// Painting: see gdi.h for the device context.
DCHandle BeginPaint(WindowHandle hWnd, PAINTSTRUCT* lpPaint);
bool EndPaint(WindowHandle hWnd, const PAINTSTRUCT* lpPaint);
bool InvalidateRect(WindowHandle hWnd, const RECT* lpRect, bool bErase);
bool ValidateRect(WindowHandle hWnd, const RECT* lpRect);
bool UpdateWindow(WindowHandle hWnd);
bool GetUpdateRect(WindowHandle hWnd, RECT* lpRect, bool bErase);

// Focus, activation and mouse capture.
WindowHandle SetFocus(WindowHandle hWnd);
WindowHandle GetFocus();
WindowHandle SetActiveWindow(WindowHandle hWnd);
WindowHandle GetActiveWindow();
bool SetForegroundWindow(WindowHandle hWnd);
WindowHandle GetForegroundWindow();
WindowHandle SetCapture(WindowHandle hWnd);
bool ReleaseCapture();
WindowHandle GetCapture();

// Key states: bit 0x8000 while the key is down. The asynchronous state also has bit 0x0001 when the
// key was pressed since the last asynchronous query of it.
int16_t GetKeyState(int nVirtKey);
int16_t GetAsyncKeyState(int vKey);

// Cursors: the system's by id (no instance), or one made from an AND and an XOR mask.
CursorHandle LoadCursor(InstanceHandle hInstance, uint32_t idCursor);
CursorHandle CreateCursor(InstanceHandle hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight,
                          const void* pvANDPlane, const void* pvXORPlane);
bool DestroyCursor(CursorHandle hCursor);
CursorHandle SetCursor(CursorHandle hCursor);
CursorHandle GetCursor();
bool GetCursorPos(POINT* lpPoint);
bool SetCursorPos(int x, int y);

// Sounds are recorded (testkit.h), not played.
bool MessageBeep(uint32_t uType);

// Metrics and the work area (both settable, see testkit.h); 96 dots per inch.
int GetSystemMetrics(int nIndex);
bool SystemParametersInfo(uint32_t uiAction, uint32_t uiParam, void* pvParam, uint32_t fWinIni);
uint32_t GetDoubleClickTime();

// The calling thread's last error, and the system's text for an error code.
uint32_t GetLastError();
void SetLastError(uint32_t dwErrCode);
std::string SystemMessageText(uint32_t dwErrCode);

// Rounds a × b / c to the nearest integer; -1 when c is 0 or the result does not fit.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// Rectangle helpers.
bool SetRect(RECT* lprc, int left, int top, int right, int bottom);
bool SetRectEmpty(RECT* lprc);
bool IsRectEmpty(const RECT* lprc);
bool PtInRect(const RECT* lprc, POINT pt);
bool OffsetRect(RECT* lprc, int dx, int dy);
bool InflateRect(RECT* lprc, int dx, int dy);
bool IntersectRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
bool UnionRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
bool EqualRect(const RECT* lprc1, const RECT* lprc2);
bool CopyRect(RECT* lprcDst, const RECT* lprcSrc);

}  // namespace plat
