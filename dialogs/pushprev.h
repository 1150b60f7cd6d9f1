// The preview button ("SDKPreviewButton", binding Number[,Label]): asks the host to run a
// preview through the callback the host stored in PreviewCallback, then refreshes every control.
// It binds no tag.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/custctrl.h"

// The host's preview callback: (the driver's handle record, the button's window, the number).
using SDKPreviewCallbackProc = int32_t(QOXAPI*)(void* pHandleRec, plat::WindowHandle hButton, int32_t lNumber);

class SDKPreviewButtonC : public SDKCustCtrlC {
 public:
  void Update() override;
  void ParseWindowText(std::string text) override;
  void OnClick() override;
  bool IsPushButton() override { return true; }
};

plat::LRESULT QOXAPI SDKPreviewButtonWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                             plat::LPARAM lParam);
