// The kit's scroll bars over a tag's choices ("Tag[|mask]"): the bar's position is the index of
// the tag's choice. The vertical bar is in vscroll.h.
#pragma once

#include "dialogs/position.h"

// What both bars share: a "SCROLLBAR" child whose 32-bit track position a thumb code reads.
class SDKScrollBarC : public SDKPositionCtrlC {
 protected:
  int64_t TrackPosition() override;
  void MoveTo(int64_t iIndex) override;
  // Sets the bar's range to the choices unless it has it.
  void EnsureRange(int iCount);
};

class SDKHScrollC : public SDKScrollBarC {
 public:
  void Update() override;
};

// WM_CREATE of both bars: the object c, its bar with dwBarStyle added, the common creation, and
// the control window enabled while the tag has more than one choice.
plat::LRESULT SDKCreateScrollBar(plat::WindowHandle hWnd, plat::WPARAM wParam, plat::LPARAM lParam, SDKScrollBarC* c,
                                 uint32_t dwBarStyle);

plat::LRESULT QOXAPI SDKHScrollWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
