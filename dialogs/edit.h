// The kit's edit field: a tag's value as text ("Tag[|mask][,Live[,<Limit[:N]>][<UpDown>]]"),
// written back when the field loses the focus, or on every keystroke in live mode; an up-down
// steps through the tag's choices.
#pragma once

#include <string>

#include "dialogs/custctrl.h"

class SDKEditC : public SDKCustCtrlC {
 public:
  void Update() override;
  virtual void ApplyLimit();

  // The index of the tag's value among its choices (0 when none shows it).
  int64_t CurrentChoiceIndex();
  // Writes the typed text when the user typed since the last write.
  void Commit();
  // The text the user typed, as EN_CHANGE reports it (our own text sets do not count).
  void NoteChange();
  bool LiveMode() const { return m_second == "1"; }
  // A step of the up-down to the choice at an index; beeps past the ends.
  void Spin(int64_t lTo);
  // Reads the options of the binding text and makes the up-down.
  void ReadOptions(const std::string& binding, plat::InstanceHandle hInstance);
  // Shows the tag's value and sets the up-down's range and position to its choices.
  void ShowValue(const std::string& text, bool bPosition);

  bool m_bLimit = false;
  int32_t m_iLimit = -1;
  plat::WindowHandle m_hUpDown = nullptr;
  bool m_bSpinSet = false;
  bool m_bChanged = false;     // the user typed since the last write
  bool m_bSettingText = false;  // the control sets the field's text itself
};

plat::LRESULT QOXAPI SDKEditWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
