// The settings, configure and advanced dialogs of the K773x module through QoxMain on the
// emulated K7739D, clicked through by dialog scripts: OK keeps what the clicks changed, Cancel
// puts it back (answering -4526 with flag 0x04), also around nested dialogs, and no control
// misses its tag.
#include <string>

#include "core/qoxabi.h"
#include "platform/profile.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "tests/dialogs/golden.h"
#include "tests/dialogs/hostwin.h"
#include "tests/e2e/k773xhost.h"

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

namespace {

using e2e::Shifted;

constexpr uint16_t kBrightness = 1282;
constexpr uint16_t kContrast = 1281;
constexpr uint16_t kConfig1 = 1537;
constexpr uint16_t kDefaultPageSize = 1538;
constexpr const char* kRegistryKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessary\\k773x\\150";

class K773xSettingsDialogs : public e2e::K773xModule {
 protected:
  void SetUp() override {
    K773xModule::SetUp();
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  }
  void TearDown() override {
    hooks->pfnRunDialogScript(nullptr, nullptr);
    K773xModule::TearDown();
    plat::ResetWindowSystem();
  }
  int32_t Script(const std::string& text) { return hooks->pfnRunDialogScript(text.c_str(), settings.Path().c_str()); }
  // A dialog message under a script.
  QoxResult Open(uint16_t wMsg, const std::string& script, QoxParam lFlags = 0) {
    EXPECT_EQ(Script(script), 0) << script;
    return drv.Send(wMsg, 0, lFlags);
  }
  // No control missed its tag and every template could be made.
  void ExpectNoBoxes() {
    for (const std::string& m : e2e::LogMessages(settings)) {
      EXPECT_EQ(m.find("Can't find tag"), std::string::npos) << m;
      EXPECT_EQ(m.find("Dialog Error"), std::string::npos) << m;
      EXPECT_EQ(m.find("left out"), std::string::npos) << m;
    }
  }
  plat::Picture Snap(const char* lpszFile) {
    plat::Picture p;
    EXPECT_TRUE(plat::ReadPng(settings.File(lpszFile), &p)) << lpszFile;
    return p;
  }
};

TEST_F(K773xSettingsDialogs, SetDialogKeepsTheClicksOnOkAndPutsThemBackOnCancel) {
  const int32_t brightness = Long(kBrightness), contrast = Long(kContrast);
  struct Case {
    const char* script;
    QoxParam flags;
    QoxResult result;
    bool kept;
  } cases[] = {
      {"click #1026\nclick #1", 0, 0, true},
      {"click #1026\nclick #2", 0, 0, false},
      {"click #1026\nclick #2", 0x04, Shifted(QOX_ERR_CANCEL), false},
      {"click #1024\nkey Esc", 0x04, Shifted(QOX_ERR_CANCEL), false},
      // Through a nested dialog and back: its OK settles only its own saves.
      {"click #1026\nclick #1038\nkey Esc\nclick #2", 0x04, Shifted(QOX_ERR_CANCEL), false},
      {"click #1038\nkey Esc\nclick #1026\nclick #1", 0x04, 0, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetLong(kBrightness, brightness), 0);
    EXPECT_EQ(Open(QOX_DRV_SET_DIALOG, c.script, c.flags), c.result) << c.script;
    if (c.kept)
      EXPECT_NE(Long(kBrightness), brightness) << c.script;
    else
      EXPECT_EQ(Long(kBrightness), brightness) << c.script;
    EXPECT_EQ(Long(kContrast), contrast) << c.script;
  }
  ExpectNoBoxes();
}

TEST_F(K773xSettingsDialogs, SetDialogsCaptionIsConfig1sText) {
  dlgtest::HostWindowC host;
  std::string caption;
  host.Post([&] { caption = plat::GetWindowTextString(plat::GetActiveWindow()); });
  EXPECT_EQ(Open(QOX_DRV_SET_DIALOG, "key Esc"), 0);
  EXPECT_FALSE(Ascii(kConfig1).empty());
  EXPECT_EQ(caption, Ascii(kConfig1));
  ExpectNoBoxes();
}

TEST_F(K773xSettingsDialogs, MoreDialogOpensItsNestedAboutAndSettlesLikeSetDialog) {
  EXPECT_EQ(Open(QOX_DRV_SET_MORE, "click #1038\nsnap about.png\nkey Esc\nsnap more.png\nclick #1"), 0);
  const plat::Picture about = Snap("about.png"), more = Snap("more.png");
  EXPECT_GT(about.height, about.width) << "ABOUTDIALOG is taller than wide";
  EXPECT_GT(more.width, more.height) << "MOREDIALOG is wider than tall";
  EXPECT_EQ(Open(QOX_DRV_SET_MORE, "key Esc"), 0) << "291 passes no cancel on";
  ExpectNoBoxes();
}

TEST_F(K773xSettingsDialogs, ConfigureDialogStoresTheChosenDeviceAndPageSize) {
  const std::string device = Ascii(kConfig1);
  const std::vector<std::string> sizes = ChoiceTexts(kDefaultPageSize);
  ASSERT_GE(sizes.size(), 2u);
  const std::string before = Ascii(kDefaultPageSize);
  // The page-size list is the second box: the first entry other than the current one.
  const std::string other = sizes[0] == before ? sizes[1] : sizes[0];
  ASSERT_EQ(SetAscii(kDefaultPageSize, other.c_str()), 0);
  EXPECT_EQ(Open(QOX_DRV_CONFIGURE_DIALOG, "click #1038\nkey Esc\nclick #1"), 0);
  EXPECT_EQ(Ascii(kConfig1), device);
  EXPECT_EQ(Setting("Model"), "K7739D");
  EXPECT_EQ(Ascii(kDefaultPageSize), other);
  // The configure dialog saves nothing to restore: a cancel keeps what it changed.
  ASSERT_EQ(SetAscii(kDefaultPageSize, before.c_str()), 0);
  EXPECT_EQ(Open(QOX_DRV_CONFIGURE_DIALOG, "key Esc"), 0);
  EXPECT_EQ(Ascii(kDefaultPageSize), before);
  ExpectNoBoxes();
}

TEST_F(K773xSettingsDialogs, SetDialogLooksAsItsGoldenPicture) {
  // Both sides, the emulator's defaults: the picture is the same on every run.
  EXPECT_EQ(Open(QOX_DRV_SET_DIALOG, "snap setdialog.png\nkey Esc"), 0);
  dlgtest::ExpectMatchesGolden(settings.File("setdialog.png"), std::string(QOX_GOLDEN_DIR) + "/setdialog.png");
}

class K773xPromoDialogs : public K773xSettingsDialogs {
 protected:
  void Configure() override { settings.Write("registry.ini", std::string("[") + kRegistryKey + "]\nEnablePromo=1\n"); }
};

TEST_F(K773xPromoDialogs, VelmoraOnlineOpensTheOnlineLinks) {
  EXPECT_EQ(Open(QOX_DRV_SET_DIALOG, "snap set.png\nclick #1040\nsnap online.png\nkey Enter\nclick #1", 0x04), 0);
  const plat::Picture set = Snap("set.png"), online = Snap("online.png");
  EXPECT_GT(set.width, set.height) << "SETDIALOG";
  EXPECT_GT(online.height, online.width) << "VELMORAONLINE, not the settings dialog again";
  ExpectNoBoxes();
}

}  // namespace
