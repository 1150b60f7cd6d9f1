// The kit's a radio button checked while the tag shows the bound value; a click sets it (the buttons bound to one tag form a group).
#pragma once

#include "dialogs/tagbutton.h"

class SDKRadioC : public SDKTagButtonC {
 public:
  SDKRadioC();
  void OnClick() override;
};

plat::LRESULT QOXAPI SDKRadioWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
