// The settings, configure and advanced dialogs of the K773x module through QoxMain on the
// emulated K7739D, clicked through by dialog scripts: OK keeps what the clicks changed, Cancel
// puts it back (answering -4526 with flag 0x04), also around nested dialogs, and no control
// misses its tag.
#include <string>

#include "core/qoxabi.h"
#include "platform/profile.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "tests/support/golden.h"
#include "tests/dialogs/hostwin.h"
#include "tests/e2e/k773xhost.h"
#include "tests/e2e/kitids.h"

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

namespace {

using e2e::Shifted;

constexpr uint16_t kBrightness = 1282;
constexpr uint16_t kContrast = 1281;
using e2e::kit::kConfig1, e2e::kit::kDefaultPageSize;
constexpr uint16_t kDither = 1280;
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
  const std::string dither = ChoiceAscii(kDither, 0);
  const int32_t brightness = Long(kBrightness), contrast = Long(kContrast);
  struct Case {
    const char* script;
    QoxParam flags;
    QoxResult result;
    uint16_t changed;  // the tag the clicks change
    bool kept;
  } cases[] = {
      {"click #1026\nclick #1", 0, 0, kBrightness, true},
      {"click #1026\nclick #2", 0, 0, kBrightness, false},
      {"click #1026\nclick #2", 0x04, Shifted(QOX_ERR_CANCEL), kBrightness, false},
      {"click #1024\nkey Esc", 0x04, Shifted(QOX_ERR_CANCEL), kBrightness, false},
      {"click #1019\nkey Down\nkey Enter\nclick #1", 0x04, 0, kDither, true},
      {"click #1019\nkey Down\nkey Enter\nkey Esc", 0x04, Shifted(QOX_ERR_CANCEL), kDither, false},
      // Through a nested dialog and back: its end settles only its own saves.
      {"click #1026\nclick #1038\nkey Esc\nclick #2", 0x04, Shifted(QOX_ERR_CANCEL), kBrightness, false},
      {"click #1038\nkey Esc\nclick #1026\nclick #1", 0x04, 0, kBrightness, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetAscii(kDither, dither.c_str()), 0);
    ASSERT_EQ(SetLong(kBrightness, brightness), 0);
    EXPECT_EQ(Open(QOX_DRV_SET_DIALOG, c.script, c.flags), c.result) << c.script;
    const bool ditherSame = Ascii(kDither) == dither, brightnessSame = Long(kBrightness) == brightness;
    EXPECT_EQ(c.changed == kDither ? ditherSame : brightnessSame, !c.kept) << c.script;
    EXPECT_TRUE(c.changed != kBrightness || ditherSame) << c.script << ": the brightness buttons leave the dither";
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
  const std::string device = Ascii(kConfig1), before = Ascii(kDefaultPageSize);
  // The page-size box takes the next entry; About opens and closes on the way.
  EXPECT_EQ(Open(QOX_DRV_CONFIGURE_DIALOG, "click #1002\nkey Down\nkey Enter\nclick #1038\nkey Esc\nclick #1"), 0);
  const std::string chosen = Ascii(kDefaultPageSize);
  EXPECT_NE(chosen, before);
  EXPECT_EQ(Ascii(kConfig1), device);
  EXPECT_EQ(Setting("Model"), "K7739D") << "the device is written back";
  // The configure dialog saves nothing to restore: a cancel keeps what it changed.
  EXPECT_EQ(Open(QOX_DRV_CONFIGURE_DIALOG, "click #1002\nkey Up\nkey Enter\nkey Esc"), 0);
  EXPECT_NE(Ascii(kDefaultPageSize), chosen);
  ExpectNoBoxes();
}

TEST_F(K773xSettingsDialogs, ModalFramedDialogsAreTheirTemplatesSizeAtOneScale) {
  // Dialog units to pixels is one scale per axis, the frame one size: two dialogs fix both, the
  // third must fit them (within the rounding of each side).
  struct Shot {
    uint16_t msg;
    const char* file;
    int cx, cy;  // the template's size in dialog units
    plat::Picture pic;
  } shots[] = {{QOX_DRV_ABOUT_DIALOG, "about.png", 186, 218, {}},
               {QOX_DRV_SET_MORE, "more.png", 232, 178, {}},
               {QOX_DRV_CONFIGURE_DIALOG, "configure.png", 262, 85, {}}};
  for (Shot& s : shots) {
    EXPECT_EQ(Open(s.msg, std::string("snap ") + s.file + "\nkey Esc"), 0);
    s.pic = Snap(s.file);
  }
  const double sx = double(shots[1].pic.width - shots[0].pic.width) / (shots[1].cx - shots[0].cx);
  const double sy = double(shots[1].pic.height - shots[0].pic.height) / (shots[1].cy - shots[0].cy);
  const double fx = shots[0].pic.width - shots[0].cx * sx, fy = shots[0].pic.height - shots[0].cy * sy;
  EXPECT_GT(sx, 1.0);
  EXPECT_GT(sy, 1.0);
  EXPECT_NEAR(shots[2].pic.width, shots[2].cx * sx + fx, 2.0);
  EXPECT_NEAR(shots[2].pic.height, shots[2].cy * sy + fy, 2.0);
}

TEST_F(K773xSettingsDialogs, SetDialogLooksAsItsGoldenPicture) {
  // Both sides, the emulator's defaults: the picture is the same on every run.
  EXPECT_EQ(Open(QOX_DRV_SET_DIALOG, "snap setdialog.png\nkey Esc"), 0);
  ExpectFileLikeGolden(settings.File("setdialog.png"), std::string(QOX_GOLDEN_DIR) + "/setdialog.png");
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
