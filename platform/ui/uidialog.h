// Inside the window layer: the state of a dialog window and the dialog manager's helpers.
#pragma once

#include <cstdint>

#include "dialog.h"
#include "uicore.h"

namespace plat::ui {

struct DialogState {
  bool modal = false;
  bool ended = false;
  intptr_t result = 0;
  FontHandle font = nullptr;
  bool ownsFont = false;
  int baseX = 6, baseY = 13;  // the font's base units
  int defId = IDOK;
  uint32_t savedFocus = 0;
  uint32_t visualDefault = 0;  // the button drawn as the default
  std::string name;            // the template's name, for logs and dumps
};

bool IsDialogWindow(const Window* w);
// The topmost visible, enabled dialog of the calling thread, or null.
Window* FrontDialog();
// Ends a modal dialog from outside its procedure.
void ForceEndDialog(Window* dlg, intptr_t result);
// The focus moved: keeps the drawn default button in step.
void FocusMoved(Window* old, Window* now);
// The dialog's child that holds w (w itself when it is one), or null.
Window* DirectChild(Window* dlg, Window* w);
// Focuses a dialog item as the dialog manager does (selecting an edit's text).
void DlgSetFocus(WindowHandle hCtl);
void RegisterDialogClass();

}  // namespace plat::ui
