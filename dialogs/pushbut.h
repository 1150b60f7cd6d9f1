// The kit's a push button that writes the bound value into its tag.
#pragma once

#include "dialogs/tagbutton.h"

class SDKPushButtonC : public SDKTagButtonC {
 public:
  SDKPushButtonC();
  void OnClick() override;
  bool IsPushButton() override { return true; }
};

plat::LRESULT QOXAPI SDKPushButtonWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
