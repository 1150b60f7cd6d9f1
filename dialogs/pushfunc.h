// The push-function button ("SDKPushFunc"): a push button that calls a function the module
// exports, named by its window text FunctionName[,Label[,EnableTag]]; the label is the third
// field, the enable tag the bound tag.
#pragma once

#include <string>

#include "dialogs/custctrl.h"

class SDKPushFuncC : public SDKCustCtrlC {
 public:
  ~SDKPushFuncC() override;
  void Update() override;
  void ParseWindowText(std::string text) override;
  void OnClick() override;
  bool IsPushButton() override { return true; }

  std::string m_function;
  plat::BitmapHandle m_hBitmap = nullptr;
};

plat::LRESULT QOXAPI SDKPushFuncWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                        plat::LPARAM lParam);
