// The kit's animation controls over "QoxAnimateCtrlNew": "SDKCertified" plays the kit's four
// built-in frames; "SDKAnimate" hosts the animation with no frames and binds no tag.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/custctrl.h"

class SDKCertifiedC : public SDKCustCtrlC {
 public:
  void Update() override {}
  const uint8_t* m_pFrames[4] = {};
};

class SDKAnimateC : public SDKCustCtrlC {
 public:
  void Update() override;
  void ParseWindowText(std::string) override {}
  const uint8_t* m_pFrame = nullptr;
  int32_t m_iFrames = 0;
};

plat::LRESULT QOXAPI SDKCertifiedWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                         plat::LPARAM lParam);
plat::LRESULT QOXAPI SDKAnimateWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
