// The dialog-script seam of the module's test hooks, and pictures of a kit dialog against small
// golden PNGs (QOX_WRITE_GOLDEN=1 writes the pictures in place of the golden files).
#include <gtest/gtest.h>

#include "tests/dialogs/dlgtest.h"
#include "tests/support/golden.h"

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

namespace dlgtest {
namespace {

using namespace dlgdrv;
using e2e::Shifted;

using DialogScript = DialogTest;

// Arms a script of dialog steps, then sends the driver call that opens a dialog, and the steps run
// once that dialog is up. The outcome shows in the call's return value, the tags, the log and
// saved pictures. One script is armed at a time, and the tests pin down what refusing, replacing,
// clearing or nesting does to it. The Golden tests take their pictures with snap steps while the
// dialog stands and compare them after it has closed.
TEST_F(DialogScript, ABadScriptIsRefusedWholeAndTheLineLogged) {
  ASSERT_EQ(Script("key Esc"), 0);
  struct Case {
    const char* script;
    const char* logged;
  } cases[] = {
      {"key Esc\nfly away", "dialog script refused: line 2: unknown step \"fly\""},
      {"snap ../up.png", "dialog script refused: line 1: bad picture name \"../up.png\""},
      {"snap sub/x.png", "dialog script refused: line 1: bad picture name \"sub/x.png\""},
      {"snap", "dialog script refused: line 1: bad picture name \"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Script(c.script), QOX_ERR_PARAM) << c.script;
    EXPECT_TRUE(e2e::Logged(settings, c.logged)) << c.logged;
  }
  EXPECT_EQ(hooks->pfnRunDialogScript("snap x.png", nullptr), QOX_ERR_PARAM) << "a picture needs a folder";
  // The first script is still the one armed: its Esc cancels.
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, 0x04), Shifted(QOX_ERR_CANCEL));
}

TEST_F(DialogScript, ANewScriptReplacesTheRestOfTheLastAndNullClearsIt) {
  ASSERT_EQ(Script("click #1004\ntype x\nkey Tab\nkey Enter"), 0);
  // Had this script been added behind the first, the first would have typed x and confirmed with
  // it, and the tag would read "x".
  ASSERT_EQ(Script("click #1004\ntype y\nkey Tab\nkey Enter"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, 0x04), 0);
  EXPECT_EQ(Ascii(kTagField), "y");
  // An Enter would confirm and return 0, so the cancel expected below can only come from the
  // script having been cleared.
  ASSERT_EQ(Script("key Enter"), 0);
  ASSERT_EQ(hooks->pfnRunDialogScript(nullptr, nullptr), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, 0x04), Shifted(QOX_ERR_CANCEL)) << "no script: cancelled when idle";
}

TEST_F(DialogScript, AScriptRunsOnIntoANestedDialog) {
  ASSERT_EQ(SetLong(kTagNest, 1), 0);
  ASSERT_EQ(SetLong(kTagPushCount, 3), 0);
  ASSERT_EQ(Script("click #1047\nkey Esc\nclick #1"), 0);  // INNER cancelled, MOREDIALOG confirmed
  EXPECT_EQ(drv.Send(QOX_DRV_SET_MORE), 0);
  EXPECT_EQ(Long(kTagPushCount), 4);
}

class Golden : public DialogTest {
 protected:
  void Compare(const std::string& file, const std::string& golden) {
    ExpectFileLikeGolden(settings.File(file), std::string(QOX_GOLDEN_DIR) + "/" + golden);
  }
};

TEST_F(Golden, TheAboutDialogPlainAndInTheDeveloperView) {
  ASSERT_EQ(Script("snap plain.png\nkey Esc"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  Compare("plain.png", "about-plain.png");
  // The modifiers go through the separate input script, held before the dialog call and released
  // after it, so they are down for the whole life of the dialog.
  ASSERT_TRUE(plat::RunInputScript("hold Shift\nhold Ctrl"));
  ASSERT_EQ(Script("snap developer.png\nkey Esc"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  ASSERT_TRUE(plat::RunInputScript("release Ctrl\nrelease Shift"));
  Compare("developer.png", "about-developer.png");
}

}  // namespace
}  // namespace dlgtest
