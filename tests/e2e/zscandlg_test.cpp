// zena-scan's --dialog on the emulated K7739D: a dialog opened by its message or its buttons'
// path, clicked through headless by a script file, a picture of every template on the way, the
// settings it left used and saved; and the errors of its arguments.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/zscandlg.h"
#include "platform/profile.h"
#include "platform/ui/testkit.h"
#include "tests/e2e/zscan_support.h"

namespace {

using e2e::Holds;

class ZenaScanDialogs : public e2e::ZenaScanTest {
 protected:
  void SetUp() override { Configure(); }
  std::string Script(const std::string& text) {
    // Every script goes to the same steps.txt, so a later call replaces the text of an earlier one
    // even though both return the same path.
    settings.Write("steps.txt", text);
    return File("steps.txt");
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string Saved(const char* lpszKey) { return plat::ProfileGetString("setscan.ini", "k773x-K7739D", lpszKey, "<none>"); }
};

TEST(ZenaScanDialogPaths, AButtonsDialogIsReachedFromItsMessagesTemplate) {
  // The name is found whatever its case; the templates in the result carry their own upper-case
  // spelling.
  const auto dropout = zscan::FindDialogPath("dropout");
  ASSERT_TRUE(dropout);
  EXPECT_EQ(dropout->wMsg, 288);
  EXPECT_EQ(dropout->templates, (std::vector<std::string>{"SETDIALOG", "IPSETTINGS", "PAPERFEEDSETTINGS", "DROPOUT"}));
  // There is one button fewer than templates: button i opens template i + 1, so 1051 leads from
  // SETDIALOG to IPSETTINGS.
  EXPECT_EQ(dropout->buttons, (std::vector<int>{1051, 1053, 1055}));
  EXPECT_EQ(zscan::PathScript(*dropout, true, "key Esc"),
            "snap SETDIALOG.png\nexpect enabled #1051\nclick #1051\nexpect dialog IPSETTINGS\n"
            "snap IPSETTINGS.png\nexpect enabled #1053\nclick #1053\nexpect dialog PAPERFEEDSETTINGS\n"
            "snap PAPERFEEDSETTINGS.png\nexpect enabled #1055\nclick #1055\nexpect dialog DROPOUT\n"
            "snap DROPOUT.png\nkey Esc");
  EXPECT_EQ(zscan::FindDialogPath("EXTENDEDDIALOG")->wMsg, 293);
  EXPECT_FALSE(zscan::FindDialogPath("DATEPOPUP")) << "only the start shows it";
}

// A stop of the path's script says what kept the dialog from opening; a stop among the user's
// steps gives their own line.
TEST(ZenaScanDialogPaths, AStopOnThePathSaysWhatStandsInTheWay) {
  const zscan::DialogPathC path = *zscan::FindDialogPath("ENDORSERDIALOGHELP");
  struct Case {
    bool bPictures;
    const char* stop;
    const char* says;  // null: a stop among the user's steps
    int iUserLine;
  } cases[] = {
      {false, "line 1: control #1046 is disabled", "ENDORSERDIALOGHELP cannot be opened: the button to ENDORSERDIALOG is disabled", 0},
      {true, "line 6: control #1051 is hidden", "ENDORSERDIALOGHELP cannot be opened: its button is hidden", 0},
      {false, "line 4: the front dialog has no control #1051", "ENDORSERDIALOGHELP cannot be opened: the front dialog has no control #1051", 0},
      {false, "line 6: the front dialog is SETDIALOG, not ENDORSERDIALOGHELP",
       "ENDORSERDIALOGHELP cannot be opened: after a click on its button, the front dialog is SETDIALOG, not ENDORSERDIALOGHELP", 0},
      {true, "line 5: cannot write p/ENDORSERDIALOG.png", "--dialog-pictures: cannot write p/ENDORSERDIALOG.png", 0},
      {false, "line 8: the front dialog has no control #7", nullptr, 2},
      {true, "line 10: no dialog is open", nullptr, 1},
  };
  for (const Case& c : cases) {
    int line = 0;
    const std::optional<std::string> says = zscan::PathStop(path, c.bPictures, c.stop, &line);
    // The user's line is compared only for stops among the user's steps; the 0 in the other rows
    // is not checked.
    if (c.says == nullptr) {
      EXPECT_FALSE(says) << c.stop;
      EXPECT_EQ(line, c.iUserLine) << c.stop;
    } else {
      EXPECT_EQ(says.value_or("<none>"), c.says);
    }
  }
}

TEST_F(ZenaScanDialogs, TheSettingsTheScriptLeftAreSavedAndEveryTemplatePictured) {
  constexpr const char* kKey = "BrightnessManual(-1)";  // both sides
  // A first run without a dialog saves the starting value, so that the later comparison has
  // something to differ from.
  e2e::ZScanRunC r = Run({"-d", "emulator", "-n", "--save-settings"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string before = Saved(kKey);
  ASSERT_NE(before, "<none>");
  r = Run({"-d", "emulator", "--dialog", "SETDIALOG", "--dialog-script", Script("click #1026\nclick #1\n"),
           "--dialog-pictures", File("pics"), "-n", "--save-settings"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Exists("pics/SETDIALOG.png"));
  EXPECT_NE(Saved(kKey), before) << "Lighten was clicked and kept";

  // The second script clicks a control too but leaves with Esc, so the value kept by the first
  // script must still be there. A cancelled dialog is no error: the exit code stays 0.
  const std::string kept = Saved(kKey);
  r = Run({"-d", "emulator", "--dialog", "SETDIALOG", "--dialog-script", Script("click #1024\nkey Esc"), "-n",
           "--save-settings"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.err, "the dialog was cancelled"));
  EXPECT_EQ(Saved(kKey), kept);
}

TEST_F(ZenaScanDialogs, WithoutDontScanTheScanFollowsTheDialog) {
  // Here -n is left out, so one page is scanned once the dialog closes, even though Esc closed it.
  // The page number replaces %d, which gives page1.tif.
  e2e::ZScanRunC r = Run({"-d", "emulator", "--dialog", "ABOUTDIALOG", "--dialog-script", Script("key Esc"), "-b",
                          File("page%d.tif"), "--batch-count", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Exists("page1.tif"));
}

TEST_F(ZenaScanDialogs, APathOfButtonsPicturesEachTemplateOnTheWay) {
  settings.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessary\\k773x\\150]\nEnablePromo=1\n");
  // No script is given, and the run still has to finish by itself with code 0 after the last
  // picture.
  e2e::ZScanRunC r =
      Run({"-d", "emulator", "--dialog", "VelmoraOnline", "--dialog-pictures", File("pics"), "-n"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Exists("pics/SETDIALOG.png"));
  // The file is named after the template, not after the spelling typed for --dialog.
  EXPECT_TRUE(Exists("pics/VELMORAONLINE.png"));
}

// Each template on a path of buttons is pictured open: a button that opened nothing would leave
// the picture of the dialog before it (the same size).
TEST_F(ZenaScanDialogs, NestedAndModelessDialogsAreReachedAndPictured) {
  struct Case {
    const char* dialog;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {"PAPERFEEDSETTINGS", {"SETDIALOG", "IPSETTINGS", "PAPERFEEDSETTINGS"}},
      {"EXTENDEDDIALOG", {"EXTENDEDDIALOG"}},
      {"AREADIALOG", {"AREADIALOG"}},
  };
  for (const Case& c : cases) {
    // Each case gets a folder of its own, so a SETDIALOG.png left by one case cannot pass for the
    // picture of another.
    const std::string folder = File(std::string("pics-") + c.dialog);
    e2e::ZScanRunC r = Run({"-d", "emulator", "--dialog", c.dialog, "--dialog-pictures", folder, "-n"});
    ASSERT_EQ(r.code, 0) << c.dialog << ": " << r.err;
    std::vector<std::pair<int, int>> sizes;
    for (const std::string& name : c.pictures) {
      plat::Picture pic;
      ASSERT_TRUE(plat::ReadPng(folder + "/" + name + ".png", &pic)) << c.dialog << ": " << name;
      sizes.emplace_back(pic.width, pic.height);
    }
    // Only neighbours on a path are compared; a case with a single picture is checked just for a
    // readable file.
    for (size_t i = 1; i < sizes.size(); ++i) EXPECT_NE(sizes[i], sizes[i - 1]) << c.dialog << ": " << c.pictures[i];
  }
}

// The emulated K7739D has no endorser: the button to ENDORSERDIALOG is disabled, and a click on
// it must not let the rest of the path and the user's steps act on SETDIALOG instead.
TEST_F(ZenaScanDialogs, ADisabledButtonOnThePathStopsItWithTheSettingsUntouched) {
  constexpr const char* kKey = "MirrorImage(-1)";
  // On SETDIALOG #1051 opens IPSETTINGS, and the path to the help dialog also clicks a #1051 after
  // the disabled button. If the path went on regardless, these steps would switch Mirror Image
  // there and confirm both dialogs, and the saved key would change.
  const std::string mirrorAndOk = Script("click #1016\nclick #1\nclick #1\n");  // IPSETTINGS' Mirror Image
  e2e::ZScanRunC r = Run({"-d", "emulator", "-n", "--save-settings"});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(Saved(kKey), "0");
  r = Run({"-d", "emulator", "--dialog", "ENDORSERDIALOGHELP", "--dialog-script", mirrorAndOk, "--dialog-pictures",
           File("pics"), "-n", "--save-settings"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Holds(r.err, "zena-scan: ENDORSERDIALOGHELP cannot be opened: the button to ENDORSERDIALOG is disabled"));
  EXPECT_EQ(Saved(kKey), "0");
  // The picture of SETDIALOG is taken before its button is checked, so it exists although the path
  // stopped there.
  EXPECT_TRUE(Exists("pics/SETDIALOG.png"));
  EXPECT_FALSE(Exists("pics/ENDORSERDIALOGHELP.png"));

  r = Run({"-d", "emulator", "--dialog", "IPSETTINGS", "--dialog-script", Script("click #4242\n"), "-n"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Holds(r.err, "steps.txt: line 1: the front dialog has no control #4242")) << r.err;

  Configure("ImprinterId=1\n");  // with an endorser the path is open
  r = Run({"-d", "emulator", "--dialog", "ENDORSERDIALOGHELP", "--dialog-pictures", File("pics"), "-n"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The earlier check that this picture did not exist proves that it comes from this run, although
  // the folder is the same.
  EXPECT_TRUE(Exists("pics/ENDORSERDIALOGHELP.png"));
}

TEST_F(ZenaScanDialogs, BadDialogArgumentsAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--dialog", "NODIALOG"}, "--dialog NODIALOG: no such dialog (one of SETDIALOG"},
      {{"--dialog-script", Script("key Esc")}, "--dialog-script and --dialog-pictures go with --dialog NAME"},
      {{"--dialog", "SETDIALOG", "--dialog-script", File("none.txt")}, "cannot read it"},
      {{"--dialog", "SETDIALOG", "--dialog-script", Script("fly away")}, "the driver refused the script"},
  };
  // Both scripts were written to steps.txt while the table was built, so it now holds "fly away"
  // for every row. The second row is unaffected, as it is refused for its missing --dialog.
  for (const Case& c : cases) {
    std::vector<std::string> args{"-d", "emulator", "-n"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    e2e::ZScanRunC r = Run(args);
    // Bad arguments end with code 2, whereas a script that stops at a dialog ends with 1.
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_TRUE(Holds(r.err, c.says)) << r.err;
  }
}

}  // namespace
