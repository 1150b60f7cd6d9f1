// The kit's static text ("SDKStatic"): a tag's value text ("Tag"), a label greyed and hidden with
// a tag ("Tag?Label"), or a string of the module's string table ("#N"; "#0" the kit's version)
// with no tag at all.
#pragma once

#include <string>

#include "dialogs/custctrl.h"

class SDKStaticC : public SDKCustCtrlC {
 public:
  void Update() override;
  void ParseWindowText(std::string text) override;

 private:
  // Sets the child's and the control window's text when the child shows another.
  void Show(const std::string& text);
};

plat::LRESULT QOXAPI SDKStaticWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                      plat::LPARAM lParam);
