// Pictures of the kit's tag-bound controls against golden PNGs (QOX_WRITE_GOLDEN=1 writes the
// pictures in place of the golden files): checked, unchecked, greyed by a scan, developer view.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/ctltest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;

using KitPictures = ControlTest;

TEST_F(KitPictures, TheControlsCheckedUncheckedGreyedAndInTheDeveloperView) {
  struct Case {
    const char* name;
    const char* paper;
    bool scan, developer;
  } cases[] = {
      {"controls-checked", "Landscape", false, false},
      {"controls-unchecked", "Portrait", false, false},
      {"controls-disabled", "Landscape", true, false},
      {"controls-developer", "Landscape", false, true},
  };
  ASSERT_EQ(SetLong(kTagLevel, 30), 0);
  ASSERT_EQ(SetLong(kTagCounter, 12), 0);
  for (const Case& c : cases) {
    if (c.developer) DeveloperView();
    ASSERT_EQ(SetAscii(kTagPaper, c.paper), 0);
    ScanActive(c.scan);
    std::string file = std::string(c.name) + ".png";
    ASSERT_EQ(Script("snap " + file + "\nkey Esc"), 0);
    ASSERT_EQ(Run("PICTURES", 0x20), 0);
    ScanActive(false);
    ComparePicture(file, file);
  }
}

}  // namespace
}  // namespace dlgtest
