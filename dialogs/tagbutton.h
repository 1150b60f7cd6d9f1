// What the kit's check box, radio button and push button share: a system button over the whole
// control window bound to one value of a tag ("Tag[|mask],Value[,Label]"), checked while the tag
// shows that value.
#pragma once

#include <string>

#include "dialogs/custctrl.h"

class SDKTagButtonC : public SDKCustCtrlC {
 public:
  enum KindE { CheckBox, Radio, PushButton };
  explicit SDKTagButtonC(KindE eKind) : m_eKind(eKind) {}

  void Update() override;

  // The localised bound value.
  std::string BoundValue() const;
  // Writes the bound value when the button is not checked, else the first choice that shows
  // another text; answers whether a write was made.
  bool WriteToggled();

  KindE m_eKind;
};

// WM_CREATE of the three: the object c, its "BUTTON" child with dwChildStyle, the common
// creation, the texts and the initial disabling.
plat::LRESULT SDKCreateTagButton(plat::WindowHandle hWnd, plat::WPARAM wParam, plat::LPARAM lParam, SDKTagButtonC* c,
                                 uint32_t dwChildStyle);
