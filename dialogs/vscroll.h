// The kit's vertical scroll bar: the horizontal one's twin (hscroll.h), which leaves a thumb the
// user holds at the tag's index alone and lets a refused write reach its window procedure.
#pragma once

#include "dialogs/hscroll.h"

class SDKVScrollC : public SDKScrollBarC {
 public:
  void Update() override;

 protected:
  bool CatchesWriteErrors() override { return false; }
};

plat::LRESULT QOXAPI SDKVScrollWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
