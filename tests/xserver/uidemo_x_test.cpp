// ui-demo on an X server of the test's own, shown by the real SDL2 presenter and driven with real
// X input: it prints and pictures what the same steps give headless, keeps the keyboard after a
// drop-down list closes, ends at a termination signal, and frees what it made (the dev build's
// leak checker is on).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/ui/demo/layertest.h"
#include "tests/support/golden.h"
#include "tests/support/program_env.h"
#include "tests/support/settings_dir.h"
#include "tests/xserver/xdesk.h"

namespace {

using xdesk::Geometry;

class UiDemoOnX : public xdesk::DesktopTest {
 protected:
  // The desktop of a user without a session bus, the leak checker on.
  std::vector<std::string> Env() const {
    std::vector<std::string> env = x.DesktopEnv(settings.Path());
    env.push_back("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1");
    return env;
  }
  // ui-demo shown, its dialog there.
  Geometry Open() {
    EXPECT_TRUE(demo.Start(BuildDir() + "/ui-demo", {"--window"}, Env()));
    Geometry g = x.WaitWindow("Layer Test");
    EXPECT_NE(g.window, 0u) << demo.Out();
    return g;
  }

  TempSettingsDir settings;
  xdesk::ProgramC demo;
};

TEST_F(UiDemoOnX, ClickedAndTypedItPrintsAndPicturesWhatTheSameStepsGiveHeadless) {
  // Headless: the steps of a script, a picture of the dialog before OK.
  const std::string snap = settings.File("headless.png"), script = settings.File("steps.txt");
  std::ofstream(script) << "click #" << uidemo::kEdit << "\ntype 7\nclick #" << uidemo::kCheck << "\nsnap " << snap
                        << "\nkey Enter\n";
  xdesk::ProgramC headless;
  ASSERT_TRUE(headless.Start(BuildDir() + "/ui-demo", {"--script", script}, {}));
  ASSERT_EQ(headless.Wait(), 0) << headless.Out();
  plat::Picture want, got;
  ASSERT_TRUE(plat::ReadPng(snap, &want));

  // On the server: the same steps as the pointer and the keyboard.
  Geometry g = Open();
  ASSERT_NE(g.window, 0u);
  ASSERT_TRUE(x.ClickItem(g, uidemo::LayerTestTemplate(), uidemo::kEdit));
  ASSERT_TRUE(demo.WaitOutput("WM_COMMAND 1004 256"));  // EN_SETFOCUS
  ASSERT_TRUE(x.Xdo({"type", "7"}));
  ASSERT_TRUE(x.ClickItem(g, uidemo::LayerTestTemplate(), uidemo::kCheck));
  ASSERT_TRUE(demo.WaitOutput("WM_COMMAND 1001 0"));
  EXPECT_TRUE(x.WaitPicture(g, want, &got)) << "the server's picture differs from the headless one: "
                                            << GoldenDifference(got, want);
  ASSERT_TRUE(x.Key("Return"));
  EXPECT_EQ(demo.Wait(), 0) << demo.Out();  // 0: OK ended it and nothing leaked
  EXPECT_EQ(demo.Out(), headless.Out());
}

TEST_F(UiDemoOnX, TheKeyboardReachesTheDialogAfterItsDropDownListCloses) {
  Geometry g = Open();
  ASSERT_NE(g.window, 0u);
  // Near the top-left corner: the combo box's item holds its list too.
  ASSERT_TRUE(x.ClickItem(g, uidemo::LayerTestTemplate(), uidemo::kDropList, 20, 6));
  ASSERT_TRUE(demo.WaitOutput("WM_COMMAND 1006 7"));  // CBN_DROPDOWN
  std::vector<Geometry> lists = x.WaitUntitled();
  ASSERT_EQ(lists.size(), 1u);
  const Geometry& list = lists[0];
  ASSERT_TRUE(x.Click(list.x + list.w / 2, list.y + list.h - 4));  // the last entry
  ASSERT_TRUE(demo.WaitOutput("WM_COMMAND 1006 8"));             // CBN_CLOSEUP
  ASSERT_TRUE(x.WaitNoWindow(""));
  EXPECT_TRUE(x.WaitFocus(g));
  ASSERT_TRUE(x.Key("Escape"));
  EXPECT_EQ(demo.Wait(), 0) << demo.Out();
  EXPECT_NE(demo.Out().find("WM_COMMAND 1006 9\n"), std::string::npos) << demo.Out();  // CBN_SELENDOK
  EXPECT_NE(demo.Out().find("END 2\n"), std::string::npos) << demo.Out();
}

TEST_F(UiDemoOnX, ATerminationSignalEndsIt) {
  ASSERT_NE(Open().window, 0u);
  demo.Terminate();
  EXPECT_EQ(demo.Wait(), -1);  // ended by the signal, not killed at the deadline
}

}  // namespace
