// What the tests of the kit's tag-bound controls share: a template run with steps inside it
// (the values stay when it closes), and what a control shows.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/ui.h"
#include "tests/dialogs/dlgtest.h"

namespace dlgtest {

class ControlTest : public DialogTest {
 protected:
  // Both sides selected, as a settings dialog has it: a tag of no side is not read-only then.
  void SetUp() override;
  // Runs the template; steps runs inside its loop, then the dialog is cancelled without
  // restoring the values.
  void Inside(const char* lpszTemplate, const std::function<void()>& steps);
  // Runs input steps on the dialog now; fails the test when one fails.
  static void Input(const std::string& script);
  static plat::WindowHandle Item(int id);
  static plat::WindowHandle ChildOf(int id) { return plat::GetWindow(Item(id), plat::GW_CHILD); }
  static std::string ChildText(int id) { return plat::GetWindowTextString(ChildOf(id)); }
  static bool Checked(int id);
  static bool Shown(int id) { return plat::IsWindowVisible(Item(id)); }
  static bool Enabled(int id) { return plat::IsWindowEnabled(Item(id)); }
  static bool ChildEnabled(int id) { return plat::IsWindowEnabled(ChildOf(id)); }
  // Switches the driver's controls to the developer view (the about dialog with Shift and Ctrl).
  void DeveloperView();
  void ScanActive(bool bActive) { ASSERT_EQ(drv.Send(dlgdrv::kMsgScanActive, bActive ? 1 : 0), 0); }
  // A picture of the settings folder against a golden file (tests/support/golden.h).
  void ComparePicture(const std::string& file, const std::string& golden);
};

}  // namespace dlgtest
