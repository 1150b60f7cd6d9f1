// zena-scan's --dialog on the emulated K7739D: a dialog opened by its message or its buttons'
// path, clicked through headless by a script file, a picture of every template on the way, the
// settings it left used and saved; and the errors of its arguments.
#include <filesystem>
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
    settings.Write("steps.txt", text);
    return File("steps.txt");
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string Saved(const char* lpszKey) { return plat::ProfileGetString("setscan.ini", "k773x-K7739D", lpszKey, "<none>"); }
};

TEST(ZenaScanDialogPaths, AButtonsDialogIsReachedFromItsMessagesTemplate) {
  const auto dropout = zscan::FindDialogPath("dropout");
  ASSERT_TRUE(dropout);
  EXPECT_EQ(dropout->wMsg, 288);
  EXPECT_EQ(dropout->templates, (std::vector<std::string>{"SETDIALOG", "IPSETTINGS", "PAPERFEEDSETTINGS", "DROPOUT"}));
  EXPECT_EQ(dropout->buttons, (std::vector<int>{1051, 1053, 1055}));
  EXPECT_EQ(zscan::PathScript(*dropout, true, "key Esc"),
            "snap SETDIALOG.png\nclick #1051\nsnap IPSETTINGS.png\nclick #1053\nsnap PAPERFEEDSETTINGS.png\nclick "
            "#1055\nsnap DROPOUT.png\nkey Esc");
  EXPECT_EQ(zscan::FindDialogPath("EXTENDEDDIALOG")->wMsg, 293);
  EXPECT_FALSE(zscan::FindDialogPath("DATEPOPUP")) << "only the start shows it";
}

TEST_F(ZenaScanDialogs, TheSettingsTheScriptLeftAreSavedAndEveryTemplatePictured) {
  constexpr const char* kKey = "BrightnessManual(-1)";  // both sides
  e2e::ZScanRunC r = Run({"-d", "emulator", "-n", "--save-settings"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string before = Saved(kKey);
  ASSERT_NE(before, "<none>");
  r = Run({"-d", "emulator", "--dialog", "SETDIALOG", "--dialog-script", Script("click #1026\nclick #1\n"),
           "--dialog-pictures", File("pics"), "-n", "--save-settings"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Exists("pics/SETDIALOG.png"));
  EXPECT_NE(Saved(kKey), before) << "Lighten was clicked and kept";

  const std::string kept = Saved(kKey);
  r = Run({"-d", "emulator", "--dialog", "SETDIALOG", "--dialog-script", Script("click #1024\nkey Esc"), "-n",
           "--save-settings"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.err, "the dialog was cancelled"));
  EXPECT_EQ(Saved(kKey), kept);
}

TEST_F(ZenaScanDialogs, WithoutDontScanTheScanFollowsTheDialog) {
  e2e::ZScanRunC r = Run({"-d", "emulator", "--dialog", "ABOUTDIALOG", "--dialog-script", Script("key Esc"), "-b",
                          File("page%d.tif"), "--batch-count", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Exists("page1.tif"));
}

TEST_F(ZenaScanDialogs, APathOfButtonsPicturesEachTemplateOnTheWay) {
  settings.Write("registry.ini", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessary\\k773x\\150]\nEnablePromo=1\n");
  e2e::ZScanRunC r =
      Run({"-d", "emulator", "--dialog", "VelmoraOnline", "--dialog-pictures", File("pics"), "-n"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Exists("pics/SETDIALOG.png"));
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
    const std::string folder = File(std::string("pics-") + c.dialog);
    e2e::ZScanRunC r = Run({"-d", "emulator", "--dialog", c.dialog, "--dialog-pictures", folder, "-n"});
    ASSERT_EQ(r.code, 0) << c.dialog << ": " << r.err;
    std::vector<std::pair<int, int>> sizes;
    for (const std::string& name : c.pictures) {
      plat::Picture pic;
      ASSERT_TRUE(plat::ReadPng(folder + "/" + name + ".png", &pic)) << c.dialog << ": " << name;
      sizes.emplace_back(pic.width, pic.height);
    }
    for (size_t i = 1; i < sizes.size(); ++i) EXPECT_NE(sizes[i], sizes[i - 1]) << c.dialog << ": " << c.pictures[i];
  }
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
  for (const Case& c : cases) {
    std::vector<std::string> args{"-d", "emulator", "-n"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    e2e::ZScanRunC r = Run(args);
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_TRUE(Holds(r.err, c.says)) << r.err;
  }
}

}  // namespace
