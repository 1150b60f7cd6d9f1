// The reminder at the K773x's start through QoxMain on the emulator, with "EnablePromo=1" in a
// fresh settings folder's registry file, and the quality-table download's export.
#include <dlfcn.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/qoxabi.h"
#include "platform/profile.h"
#include "platform/ui/testkit.h"
#include "tests/e2e/k773xhost.h"
#include "tests/support/golden.h"

namespace {

using e2e::K773xModule;
using e2e::RealModule;

constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessary\\k773x\\150";

std::tm Date(int y, int m, int d) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = 9;
  t.tm_isdst = -1;
  return t;
}

class K773xPopupTest : public K773xModule {
 protected:
  void Configure() override {
    settings.Write("registry.ini", std::string("[") + kKey + "]\nEnablePromo=1\n");
    SetDay(Date(2026, 2, 10));
  }
  void TearDown() override {
    hooks->pfnRunDialogScript(nullptr, nullptr);
    K773xModule::TearDown();
  }
  void SetDay(const std::tm& t) { hooks->pfnSetLocalTime(&t); }
  // A new start of the driver.
  QoxResult Restart() {
    drv.Close();
    EXPECT_EQ(drv.Open(), 0);
    return drv.Send(QOX_DRV_SDRIVER);
  }
  int32_t Value(const char* name) { return plat::ProfileGetInt("registry.ini", kKey, name, -999); }
  // A start on the day with the script; answers whether the reminder showed (its picture).
  bool StartShows(const std::tm& day, const std::string& steps) {
    SetDay(day);
    const std::string snap = "shown" + std::to_string(++m_starts) + ".png";
    EXPECT_EQ(hooks->pfnRunDialogScript(("snap " + snap + "\n" + steps).c_str(), settings.Path().c_str()), 0);
    EXPECT_EQ(Restart(), 0);
    hooks->pfnRunDialogScript(nullptr, nullptr);
    return !settings.Read(snap).empty();
  }

 private:
  int m_starts = 0;
};

TEST_F(K773xPopupTest, UnscriptedWithoutADisplayTheStartShowsNothingAndStoresNothing) {
  const std::string before = settings.Read("registry.ini");
  EXPECT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_EQ(settings.Read("registry.ini"), before);
  EXPECT_TRUE(e2e::Logged(settings, "Popup: no display, not shown"));
}

TEST_F(K773xPopupTest, AScriptedStartShowsTheReminderOnItsDays) {
  plat::OpenedUrls();
  ASSERT_EQ(hooks->pfnRunDialogScript("click #1000\nsnap datepopup.png\nkey Enter", settings.Path().c_str()), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_TRUE(e2e::Logged(settings, "HotLink: open \"https://www.example.com/register\""));
  EXPECT_EQ(Value("LastPopped"), 0);
  EXPECT_EQ(Value("ShowAgain"), 1);
  EXPECT_EQ(Value("FirstMonth"), 2);
  EXPECT_EQ(Value("FirstDay"), 10);
  EXPECT_EQ(Value("FirstYear"), 2026);
  // At the first showing the check box is hidden. The font is 14 points: a dialog unit is over
  // two pixels wide (the 8-point dialogs' about one and a half).
  plat::Picture shown;
  ASSERT_TRUE(plat::ReadPng(settings.File("datepopup.png"), &shown));
  EXPECT_GT(shown.width, 187 * 2);
  EXPECT_GT(shown.height, 238 * 2);
  ExpectLikeGolden(shown, std::string(QOX_GOLDEN_DIR) + "/datepopup.png");

  // The same day: nothing more (the script stays for the next dialog).
  ASSERT_EQ(hooks->pfnRunDialogScript("snap again.png\nkey Enter", settings.Path().c_str()), 0);
  EXPECT_EQ(Restart(), 0);
  EXPECT_TRUE(settings.Read("again.png").empty());
  EXPECT_EQ(Value("LastPopped"), 0);

  // Forty days on it shows again and stores the day.
  SetDay(Date(2026, 3, 22));
  EXPECT_EQ(Restart(), 0);
  EXPECT_FALSE(settings.Read("again.png").empty());
  EXPECT_EQ(Value("LastPopped"), 40);
  EXPECT_EQ(Value("ShowAgain"), 1);
}

// From the second showing on, the check box ends the reminders, but only when OK takes it.
TEST_F(K773xPopupTest, TheTickedCheckBoxAndOKEndTheReminders) {
  ASSERT_TRUE(StartShows(Date(2026, 2, 10), "key Enter"));
  EXPECT_TRUE(StartShows(Date(2026, 3, 22), "click #1041\nsnap ticked.png\nkey Enter")) << "day 40";
  EXPECT_FALSE(settings.Read("ticked.png").empty());
  EXPECT_EQ(Value("LastPopped"), 40);
  EXPECT_EQ(Value("ShowAgain"), 0);
  EXPECT_FALSE(StartShows(Date(2026, 4, 21), "key Enter")) << "day 70";
  EXPECT_FALSE(StartShows(Date(2027, 1, 5), "key Enter"));
  EXPECT_EQ(Value("LastPopped"), 40);
  EXPECT_EQ(Value("ShowAgain"), 0);
}

TEST_F(K773xPopupTest, EscapeDropsTheTick) {
  ASSERT_TRUE(StartShows(Date(2026, 2, 10), "key Enter"));
  EXPECT_TRUE(StartShows(Date(2026, 3, 22), "click #1041\nkey Esc")) << "day 40";
  EXPECT_EQ(Value("LastPopped"), 40);
  EXPECT_EQ(Value("ShowAgain"), 1);
  EXPECT_TRUE(StartShows(Date(2026, 4, 21), "key Enter")) << "day 70";
  EXPECT_EQ(Value("LastPopped"), 70);
}

TEST_F(K773xModule, TheQualityTableExportLoadsAFileIntoJpegCustom) {
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  void* lib = dlopen(RealModule().Path().c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  using PushFn = int32_t (*)(SDKDriverBaseC*, QoxParam);
  auto push = reinterpret_cast<PushFn>(dlsym(lib, "_DownloadQTable"));
  dlclose(lib);
  ASSERT_NE(push, nullptr);
  SDKDriverBaseC* d = static_cast<DriverHandleRec*>(drv.Record())->pDriver;

  std::string good = "table\r\n8 16\r\n";
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 8; ++c) good += std::to_string(r * 8 + c + 1) + " ";
    good += "\r\n";
  }
  const std::string path = settings.File("table.qtb");
  settings.Write("table.qtb", good);
  setenv("QOX_OPEN_FILE", path.c_str(), 1);
  plat::ScriptedPrompts boxes;
  EXPECT_EQ(push(d, 0), 0);
  EXPECT_EQ(Long(519, 0), 1);
  EXPECT_EQ(Long(519, 127), 128);

  settings.Write("table.qtb", "table\n8 8\n1 1 1 1 1 1 1 1\n");
  EXPECT_EQ(push(d, 0), 0);
  EXPECT_EQ(Long(519, 127), 128) << "a bad file leaves the table";
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  unsetenv("QOX_OPEN_FILE");
}

TEST_F(K773xModule, TheAboutDialogAnimatesWhileOpen) {
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  ASSERT_EQ(hooks->pfnRunDialogScript("snap about1.png\nwait 600\nsnap about2.png\nkey Esc", settings.Path().c_str()), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG, 0, 0), 0);
  const std::string first = settings.Read("about1.png"), second = settings.Read("about2.png");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second) << "the next frame after 500 ms";
  ExpectFileLikeGolden(settings.File("about1.png"), std::string(QOX_GOLDEN_DIR) + "/aboutdialog.png");
}

}  // namespace
