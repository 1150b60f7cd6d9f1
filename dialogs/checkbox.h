// The kit's a check box checked while the tag shows the bound value; a click toggles the tag between that value and another of its choices.
#pragma once

#include "dialogs/tagbutton.h"

class SDKCheckBoxC : public SDKTagButtonC {
 public:
  SDKCheckBoxC();
  void OnClick() override;
};

plat::LRESULT QOXAPI SDKCheckBoxWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
