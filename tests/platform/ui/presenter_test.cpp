// The presenter over SDL's offscreen driver: the windows go to the desktop, a script enters as the
// desktop's events, and message boxes are dialogs.
#include <cstdlib>
#include <cstring>

#include "layertest.h"
#include "platform/prompt.h"
#include "program.h"


namespace uitest {
namespace {

using namespace plat;

// The presenter is the process's: the display setting is made before any window is.
const bool g_env = [] {
  ::setenv("QOX_DISPLAY", "window", 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return true;
}();

class Presenter : public LayerTest {};

TEST_F(Presenter, TheDialogRunsOnTheDesktopAndTheScriptComesAsItsEvents) {
  ASSERT_TRUE(g_env);
  ASSERT_TRUE(PresenterShown());
  ASSERT_TRUE(SetInputScript("click #1001\nclick #1004\ntype 7\nkey Enter"));
  EXPECT_EQ(DialogBoxParam(inst, "LAYERTEST", nullptr, uidemo::LayerTestProc, 0), IDOK);
  EXPECT_TRUE(Saw({"WM_COMMAND 1001 0", "WM_COMMAND 1004 768", "WM_COMMAND 1 0"})) << Report();
}

TEST_F(Presenter, AMessageBoxIsADialogItsButtonsAnswer) {
  ASSERT_TRUE(SetInputScript("click #7"));  // "No"
  EXPECT_EQ(MessageBox(nullptr, "Go on?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_TRUE(SetInputScript("key Enter"));  // the default, the second button
  EXPECT_EQ(MessageBox(nullptr, "Go on?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
  ASSERT_TRUE(SetInputScript(""));  // no input: cancelled, which a box without Cancel answers with its only way out
  EXPECT_EQ(MessageBox(nullptr, "Done.", "Note", MB_OK), IDOK);
}

// With the leak checker on: the presenter frees what it made.
TEST(PresenterDemo, TheDemoOnTheDesktopPrintsWhatItPrintsHeadless) {
  std::string script = WriteTemp("window.txt", "click #1001\nclick #1004\ntype 7\nkey Enter\n");
  std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=1"};
  Ran shown = RunProgram(BuildDir() + "/ui-demo", {"--window", "--script", script}, env);
  Ran headless = RunProgram(BuildDir() + "/ui-demo", {"--script", script}, env);
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_EQ(shown.out, headless.out);
  std::remove(script.c_str());
}

}  // namespace
}  // namespace uitest
