// The kit's list box: the combo box's list of a tag's choices, always open; a selection writes
// the tag.
#pragma once

#include "dialogs/taglist.h"

class SDKListBoxC : public SDKTagListC {
 public:
  SDKListBoxC();
  void Update() override;
};

plat::LRESULT QOXAPI SDKListBoxWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
