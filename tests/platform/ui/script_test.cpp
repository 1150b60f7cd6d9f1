// The test kit: scripts and their errors, pictures, the window tree and the message trace.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "layertest.h"

namespace uitest {
namespace {

using namespace plat;

class Kit : public LayerTest {
 protected:
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's files.
  std::string TempFile(const std::string& name) {
    std::string dir = ::testing::TempDir();
    return dir + "/" + std::to_string(::getpid()) + "-" + name;
  }
};

TEST_F(Kit, ABadScriptIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"click #1001\nwobble", "line 2: unknown step \"wobble\""},
      {"click 10", "line 1: bad place \"10\""},
      {"click #x@1,2", "line 1: bad place \"#x@1,2\""},
      {"key Shift+Nothing", "line 1: unknown key \"Nothing\""},
      {"hold Shift+A", "line 1: one key only"},
      {"wait soon", "line 1: bad time \"soon\""},
      {"\n# a comment\n\nsnap", "line 4: no file"},
      {"expect enabled #12@1,2", "line 1: bad expectation \"enabled #12@1,2\""},
      {"expect enabled 3,4", "line 1: bad expectation \"enabled 3,4\""},
      {"expect dialog", "line 1: bad expectation \"dialog\""},
      {"expect visible #1", "line 1: bad expectation \"visible #1\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SetInputScript(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_TRUE(SetInputScript("# only a comment\n\nkey F4\nkey Ctrl+Z\nhold Alt\nrelease Alt\nwait 0\n", &error)) << error;
  // The accepted script has not run; clearing it keeps its keys and waits from being taken by
  // whatever pumps messages next.
  ClearInputScript();
}

TEST_F(Kit, AStepThatFindsNothingStopsTheScript) {
  Open();
  std::string error;
  // This script is well formed, so the missing control shows only when its step runs. The first
  // click has taken effect by then and stays in effect.
  EXPECT_FALSE(RunInputScript("click #1001\nclick #4242\nclick #1001", &error));
  EXPECT_EQ(error, "line 2: the front dialog has no control #4242");
  EXPECT_EQ(IsDlgButtonChecked(dlg, uidemo::kCheck), BST_CHECKED);  // the third step was not taken
  // With the dialog gone no window is left to take a place, which is a different error from a
  // missing control.
  DestroyWindow(dlg);
  EXPECT_FALSE(RunInputScript("click 5,5", &error));
  EXPECT_EQ(error, "line 1: no window is open");
}

// A script that opens dialogs by clicks checks the way: a control it can reach, and the dialog in
// front afterwards by its template's name (a model's variant of the template is the template).
TEST_F(Kit, AnExpectationThatDoesNotHoldStopsTheScript) {
  Open();
  EnableWindow(Item(uidemo::kCheck), false);
  ShowWindow(Item(uidemo::kRadioB), SW_HIDE);
  // Radio A starts unchecked so that a click on #1002 after the failed expectation would leave a
  // visible mark. The check after the loop relies on this.
  SendMessage(Item(uidemo::kRadioA), BM_SETCHECK, BST_UNCHECKED, 0);
  struct Case {
    const char* script;
    const char* error;  // empty: the script runs through
  } cases[] = {
      {"expect enabled #1002\nexpect dialog layertest", ""},
      {"expect enabled #1001\nclick #1002", "line 1: control #1001 is disabled"},
      {"expect enabled #1003", "line 1: control #1003 is hidden"},
      {"expect enabled #4242", "line 1: the front dialog has no control #4242"},
      {"expect dialog LAYERTES", "line 1: the front dialog is LAYERTEST, not LAYERTES"},
      {"expect dialog LAYERTEST_1", "line 1: the front dialog is LAYERTEST, not LAYERTEST_1"},
  };
  for (const Case& c : cases) {
    std::string error;
    // An empty error text in the table means success is wanted, so one column gives both the
    // expected result and the message.
    EXPECT_EQ(RunInputScript(c.script, &error), c.error[0] == '\0') << c.script;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(IsDlgButtonChecked(dlg, uidemo::kRadioA), BST_UNCHECKED) << "a stopped script takes no further step";

  static constexpr DialogItem kOk[] = {{IDOK, "BUTTON", "OK", BS_PUSHBUTTON | WS_VISIBLE, {5, 5, 40, 14}}};
  static constexpr DialogTemplate kVariant[] = {
      {"VARIANT_150", LANG_ENGLISH_US, "Variant", WS_POPUP | WS_CAPTION, 60, 30, "MS Sans Serif", 8, kOk}};
  SetDialogResources(kVariant, ThisModule());
  WindowHandle variant = CreateDialogParam(inst, "VARIANT_150", nullptr, nullptr, 0);
  ASSERT_NE(variant, nullptr);
  ShowWindow(variant, SW_SHOW);
  // Names match without regard to case, and a numbered variant answers to its base name as well as
  // its full name. A partial number does not do: VARIANT_15 is refused for VARIANT_150, just as
  // LAYERTES was for LAYERTEST.
  Run("expect dialog variant\nexpect dialog VARIANT_150\nexpect enabled #1");
  std::string error;
  EXPECT_FALSE(RunInputScript("expect dialog VARIANT_15", &error));
  EXPECT_EQ(error, "line 1: the front dialog is VARIANT_150, not VARIANT_15");
  DestroyWindow(variant);
}

TEST_F(Kit, ASnapIsThePictureOfTheFrontWindowWithItsFrame) {
  Open();
  std::string file = TempFile("snap.png");
  Run("snap " + file);
  Picture p;
  ASSERT_TRUE(ReadPng(file, &p));
  // The window rectangle includes the frame and caption, so equal sizes show that the snap did not
  // stop at the client area.
  RECT r;
  GetWindowRect(dlg, &r);
  EXPECT_EQ(p.width, r.right - r.left);
  EXPECT_EQ(p.height, r.bottom - r.top);
  Picture now;
  ASSERT_TRUE(CaptureWindow(dlg, &now));
  // Nothing changes the dialog between the snap and this capture, so the pixels must agree
  // exactly, with no tolerance.
  EXPECT_EQ(p.px, now.px);
  EXPECT_EQ(p.At(1, 1), Px(GetSysColor(COLOR_BTNHIGHLIGHT)));  // the raised frame
  std::remove(file.c_str());
}

TEST_F(Kit, TheTreeDumpAndTheTraceNameWhatTheyShow) {
  Open();
  std::string tree = DumpWindowTree(dlg);
  // Searching backwards from position 0 can only match at the start, so this tests a prefix.
  EXPECT_EQ(tree.rfind("#32770#0 \"Layer Test\"", 0), 0u);
  // Each level of the tree is indented by two more spaces: the dialog's own controls have two, a
  // control inside the wrapper four.
  EXPECT_NE(tree.find("\n  EDIT#1004 \"5\""), std::string::npos);
  EXPECT_NE(tree.find(" focus\n"), std::string::npos);
  EXPECT_NE(tree.find("\n    BUTTON#1012 \"&Wrapped\""), std::string::npos);  // the wrapper's child
  trace->Clear();
  SendMessage(Item(uidemo::kCheck), BM_SETCHECK, 1, 0);
  ASSERT_FALSE(trace->Lines().empty());
  // A line holds class and id, message, then wParam and lParam. A message without a known name is
  // written as four hex digits, as BM_SETCHECK is here.
  EXPECT_EQ(trace->Lines()[0], "BUTTON#1001 0x00F1 1 0");
  EXPECT_EQ(MessageName(WM_KILLFOCUS), "WM_KILLFOCUS");
  EXPECT_EQ(MessageName(0x7FFF), "0x7FFF");
}

TEST_F(Kit, HandlesOfGoneWindowsAndDrawingObjectsAreReturned) {
  Open();  // once first: what the layer makes for the process's life (stock objects, the desktop)
  DestroyWindow(dlg);
  // Messages still queued after the destroy are handled before the handles are counted; the same
  // is done before the second count, so both are taken in the same state.
  PumpMessages();
  size_t before = LiveUiHandles();
  Open();
  EXPECT_GT(LiveUiHandles(), before);
  DestroyWindow(dlg);
  PumpMessages();
  EXPECT_EQ(LiveUiHandles(), before);  // the dialog's font, windows and bitmap included
}

}  // namespace
}  // namespace uitest
