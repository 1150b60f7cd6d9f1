// The driver's translation table through the dialog test module: loaded when the driver opens,
// it translates a dialog's caption and its system controls; a kit control's window text (its
// binding) stays as the template has it.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/dlgtest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

using DialogLocalisation = DialogTest;

TEST_F(DialogLocalisation, TheDriversTableTranslatesTheCaptionAndTheSystemControlsOnly) {
  settings.Write("QoxDlgDrv.loc", "# the test module's table\nAbout\tInfo\nClose\tSchlie\xC3\x9F" "en\nBrightness\tHelligkeit\n");
  ASSERT_EQ(drv.Close(), 0);
  ASSERT_EQ(drv.Open(), 0);  // the table is read when the driver opens
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  HostWindowC host;
  std::string caption, button, binding;
  host.Post([&] {
    WindowHandle front = GetActiveWindow();
    caption = GetWindowTextString(front);
    button = GetWindowTextString(GetDlgItem(front, IDCANCEL));
    binding = GetWindowTextString(GetDlgItem(front, kIdValue));
  });
  ASSERT_EQ(Script("key Esc"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  EXPECT_EQ(caption, "Info");
  EXPECT_EQ(button, "Schlie\xC3\x9F" "en");
  EXPECT_EQ(binding, "Brightness") << "a kit control localises its own texts";
}

}  // namespace
}  // namespace dlgtest
