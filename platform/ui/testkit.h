// The window layer's test kit: input scripts, pictures, the window tree and a message trace, and
// the desktop's settable parts.
//
// An input script is text, one step a line (blank lines and lines starting with '#' are skipped):
//   click T, dblclick T, rclick T, down T, up T, move T   the mouse at T: "#id" (the centre of the
//                       front dialog's control of that id), "#id@x,y" (a point of that control) or
//                       "x,y" (a point of the front window's client area)
//   key K               a key with its modifiers: "Enter", "Esc", "Shift+Tab", "Alt+M", "Ctrl+Z", "F4"
//   hold K, release K   a key (Shift, Ctrl, Alt, any other) stays down, or comes up
//   type TEXT           types the rest of the line
//   wait MS             lets MS milliseconds pass (the virtual clock moves when one is installed)
//   snap FILE           saves the front window with its frame as a PNG picture
//   expect enabled #id  stops the script unless the front dialog's control of that id is shown
//                       and enabled
//   expect dialog NAME  stops the script unless the front dialog is made from the template NAME
//                       (or its variant "NAME_<number>")
// A loop with nothing to do takes the next step: a modal dialog's loop (nested ones too), or
// GetMessage. Once the steps are used up, an idle modal loop sends its dialog IDCANCEL, and a dialog
// still open at the next idle turn ends with 2 (logged). Headless, a loop with no script behaves as
// one whose script is used up; under the presenter it waits for the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uitypes.h"

namespace plat {

// Sets the calling thread's script for the loops to come; false (with the reason) for a bad one.
bool SetInputScript(std::string_view text, std::string* error = nullptr);
// Runs a script now on the calling thread's windows, dispatching their messages (the dialog manager's
// keys included) until the steps are done and nothing is left to do. False for a bad script or a
// step that failed (the reason in error).
bool RunInputScript(std::string_view text, std::string* error = nullptr);
// Whether the thread's script has steps left to take.
bool InputScriptArmed();
// Takes the rest of the thread's script now, as RunInputScript does, and forgets it afterwards.
bool RunArmedInputScript(std::string* error = nullptr);
// Forgets the thread's script.
void ClearInputScript();
// The reason the thread's last script stopped early, or empty.
std::string InputScriptError();
// Dispatches what the calling thread's windows have pending (messages, input, paint, due timers).
void PumpMessages();

// Pictures: 0x00RRGGBB pixels, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> px;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
// A window as it is shown (a top-level window with its frame, a child as its area of the picture),
// after painting what is pending.
bool CaptureWindow(WindowHandle hWnd, Picture* out);
// The screen: the top-level windows over the desktop's colour.
bool CaptureScreen(Picture* out);
bool SaveWindowPng(WindowHandle hWnd, const std::string& path);
bool SaveScreenPng(const std::string& path);
bool WritePng(const Picture& pic, const std::string& path);
bool ReadPng(const std::string& path, Picture* out);

// The tree under a window (or every top-level window): one line per window with its class, id,
// text, rectangle and state, children indented.
std::string DumpWindowTree(WindowHandle hRoot = nullptr);

// Records every message a window procedure of the thread gets while it lives, one line each:
// "<class>#<id> <message> <wParam> <lParam>" (messages by name where the layer knows it).
class MessageTrace {
 public:
  MessageTrace();
  ~MessageTrace();
  MessageTrace(const MessageTrace&) = delete;
  MessageTrace& operator=(const MessageTrace&) = delete;
  std::vector<std::string> Lines() const;
  void Clear();
};
// The name of a message ("WM_PAINT"), or its number in hexadecimal.
std::string MessageName(uint32_t msg);

// The desktop's settable parts.
void SetSystemMetric(int nIndex, int value);
void SetCommonControlsVersion(uint16_t wMajor, uint16_t wMinor);
// Sounds asked for with MessageBeep, oldest first; and the web addresses the headless shell opened.
std::vector<uint32_t> Beeps();
void ClearBeeps();
std::vector<std::string> OpenedUrls();
// Destroys the calling thread's windows and clears its queue, input, timers, hooks and script, and
// the devices' state (keys, buttons, cursor, beeps, opened addresses).
void ResetWindowSystem();
// Live handles of windows, device contexts and drawing objects (stock objects included).
size_t LiveUiHandles();

// The presenter: whether one shows the windows (after the first window made the layer look).
bool PresenterShown();

}  // namespace plat
