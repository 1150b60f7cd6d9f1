// The push-dialog button ("SDKPushDlg", binding DialogName[,Label[,Mark[,EnableTag]]]): opens
// another kit dialog nested in the one that holds it. Its own saves of the tag values are
// settled before the outer dialog settles its own, so Cancel there undoes only its changes. A
// button marked optional (the text after the second comma exactly "1") shows only with the
// run's optional flag.
#pragma once

#include <string>

#include "dialogs/custctrl.h"

class SDKPushDlgC : public SDKCustCtrlC {
 public:
  void Update() override;
  void ParseWindowText(std::string text) override;
  void OnClick() override;
  bool IsPushButton() override { return true; }

  bool m_bOptional = false;
  std::string m_dialog;
};

plat::LRESULT QOXAPI SDKPushDlgWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
