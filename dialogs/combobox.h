// The kit's combo box over a tag's choices ("[%Div%]Tag[%Mult][|mask][,1]"): a drop-down list,
// or with a filter an editable drop-down whose typed value is written when it loses the focus.
#pragma once

#include "dialogs/taglist.h"

class SDKComboBoxC : public SDKTagListC {
 public:
  SDKComboBoxC();
  void Update() override;

  // Writes what the user typed into the field (filtered boxes only).
  void CommitTyped();
  // Writes the picked entry and updates the dialog.
  void Pick();

  bool m_bDropList = true;
  bool m_bEditChanged = false;  // the user typed since the box got the focus
  bool m_bSettingText = false;

 protected:
  void ShowMissingValue(const std::string& text) override;
};

plat::LRESULT QOXAPI SDKComboBoxWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                        plat::LPARAM lParam);
