// The frame-animation class "QoxAnimateCtrlNew": plays a list of packed bitmaps in a loop, one
// frame each 500 ms. The frames belong to the sender of the set-frames message and are drawn as
// they are, top-left, clipped to the window. Registered with the first kit dialog and
// unregistered with the last.
#pragma once

#include <cstdint>

#include "platform/ui/uitypes.h"

// Set frames: wParam the count, lParam the address of the array of frame pointers; answers 0.
inline constexpr uint32_t QOX_ANIM_SETFRAMES = 0x0400 + 60;
inline constexpr const char* kQoxAnimateClass = "QoxAnimateCtrlNew";

void SDKRegisterAnimateCtrlClass();
void SDKUnregisterAnimateCtrlClass();

plat::LRESULT QOXAPI QoxAnimateCtrlWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                           plat::LPARAM lParam);
