// The kit's timer control ("SDKTimer", window text: the interval in milliseconds): while its dialog
// is open and the driver idle, it lets the driver poll its device at that interval and then
// refreshes every control. It has no child window and binds no tag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/custctrl.h"

class SDKWndRegistrarC;

class SDKTimerC : public SDKCustCtrlC {
 public:
  void Update() override {}
  void ParseWindowText(std::string text) override;
  // One tick of timer 1.
  void OnTick();

  int32_t m_lInterval = 0;
};

plat::LRESULT QOXAPI SDKTimerWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
// The class's registrar: "SDKTimer" on the white stock brush.
std::unique_ptr<SDKWndRegistrarC> SDKMakeTimerClass();
