// zena-scan's --dialog on an X server of the test's own (QOX_DISPLAY=window), driven with real X
// input: the settings dialog picks grey by the pointer and by the keyboard and OK scans grey
// pages, Cancel and Esc leave the settings file as it was, and a drag in the area dialog's
// preview reaches the area tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "resources/areadlg.h"
#include "resources/setdlg.h"
#include "tests/host/image_decode.h"
#include "tests/support/program_env.h"
#include "tests/support/settings_dir.h"
#include "tests/xserver/xdesk.h"

namespace {

using xdesk::Geometry;

constexpr int kModeList = 1018, kMoreButton = 1051;

class ZenaScanOnX : public xdesk::DesktopTest {
 protected:
  void SetUp() override {
    xdesk::DesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    settings.Write("setscan.ini", "[Scanner]\nTransport=emulator\n[k773x]\nModel=K7739D\nConnection=SCSI 2\n");
  }
  // zena-scan on the display, the first dialog of that title shown.
  Geometry Open(const std::vector<std::string>& args, const std::string& title) {
    std::vector<std::string> env = x.DesktopEnv(settings.Path());
    env.insert(env.end(), {"QOX_DISPLAY=window", "QOX_SETTINGS_DIR=" + settings.Path()});
    std::vector<std::string> all{"-d", "emulator"};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_TRUE(zscan.Start(BuildDir() + "/zena-scan", all, env));
    Geometry g = x.WaitWindow(title);
    EXPECT_NE(g.window, 0u) << zscan.Out();
    return g;
  }
  // Opens the settings dialog's Mode list with the pointer and takes its last entry,
  // "256-level Gray".
  void PointToGrey(const Geometry& g) {
    ASSERT_TRUE(x.ClickItem(g, qoxres::kSetTemplate, kModeList, 20, 6));
    std::vector<Geometry> lists = x.WaitUntitled();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_TRUE(x.Click(lists[0].x + lists[0].w / 2, lists[0].y + lists[0].h - 4));
    ASSERT_TRUE(x.WaitNoWindow(""));
  }
  // A tag's value as the driver saved it for the model ("" when it has none).
  static std::string Saved(const std::string& key) { return plat::ProfileGetString("setscan.ini", "k773x-K7739D", key, ""); }

  TempSettingsDir settings;
  xdesk::ProgramC zscan;
};

TEST_F(ZenaScanOnX, GreyPickedByThePointerOrTheKeyboardScansGreyPages) {
  enum Way { kPointerThenOk, kPointerThenEnter, kKeys };
  for (Way way : {kPointerThenOk, kPointerThenEnter, kKeys}) {
    SCOPED_TRACE(way);
    const std::string page = settings.File("page" + std::to_string(way) + "-%d.tif");
    Geometry g = Open({"--dialog", "SETDIALOG", "-b", page, "--batch-count", "1"}, "K7739D on SCSI 2");
    ASSERT_NE(g.window, 0u);
    if (way == kKeys) {
      // The Mode list has the focus: open it, one entry down, take it; Enter is OK.
      ASSERT_TRUE(x.WaitFocus(g));
      for (const char* key : {"alt+Down", "Down", "Return", "Return"}) ASSERT_TRUE(x.Key(key));
    } else {
      PointToGrey(g);
      if (way == kPointerThenOk)
        ASSERT_TRUE(x.ClickItem(g, qoxres::kSetTemplate, plat::IDOK));
      else
        ASSERT_TRUE(x.Key("Return"));  // the keyboard is the dialog's again once the list closed
    }
    ASSERT_EQ(zscan.Wait(), 0) << zscan.Out();
    std::vector<testimg::PageC> pages = testimg::ReadTiff(settings.File("page" + std::to_string(way) + "-1.tif"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].iSamples, 1);
    size_t grey = 0;
    for (uint8_t v : pages[0].pixels) grey += v != 0 && v != 255;
    EXPECT_GT(grey, pages[0].pixels.size() / 10) << "not a grey page";
  }
}

TEST_F(ZenaScanOnX, CancelAndEscLeaveTheSettingsFileAsItWas) {
  xdesk::ProgramC first;
  ASSERT_TRUE(first.Start(BuildDir() + "/zena-scan", {"-d", "emulator", "-n", "--save-settings"},
                          {"QOX_SETTINGS_DIR=" + settings.Path(), "QOX_DISPLAY"}));
  ASSERT_EQ(first.Wait(), 0);
  const std::string before = settings.Read("setscan.ini");
  ASSERT_NE(before.find("\nXPositionInch(0)(0)="), std::string::npos);  // every tag's value saved
  struct Case {
    const char* end;
    bool kept;
  } cases[] = {{"Cancel", true}, {"Escape", true}, {"Return", false}};  // OK saves the grey
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    Geometry g = Open({"--dialog", "SETDIALOG", "-n", "--save-settings"}, "K7739D on SCSI 2");
    ASSERT_NE(g.window, 0u);
    PointToGrey(g);
    ASSERT_TRUE(std::string(c.end) == "Cancel" ? x.ClickItem(g, qoxres::kSetTemplate, plat::IDCANCEL) : x.Key(c.end));
    ASSERT_EQ(zscan.Wait(), 0) << zscan.Out();
    EXPECT_EQ(settings.Read("setscan.ini") == before, c.kept);
  }
}

TEST_F(ZenaScanOnX, TheKeyboardComesBackToTheSettingsDialogWhenANestedOneCloses) {
  Geometry g = Open({"--dialog", "SETDIALOG", "-n"}, "K7739D on SCSI 2");
  ASSERT_NE(g.window, 0u);
  ASSERT_TRUE(x.ClickItem(g, qoxres::kSetTemplate, kMoreButton));
  Geometry more = x.WaitWindow("Image Processing");
  ASSERT_NE(more.window, 0u);
  ASSERT_TRUE(x.WaitFocus(more));
  ASSERT_TRUE(x.Key("Escape"));
  ASSERT_TRUE(x.WaitNoWindow("Image Processing"));
  EXPECT_TRUE(x.WaitFocus(g));  // without a window manager nothing else gives it back
  ASSERT_TRUE(x.Key("Escape"));
  EXPECT_EQ(zscan.Wait(), 0) << zscan.Out();  // cancelled, with nothing to scan
}

TEST_F(ZenaScanOnX, ADragInTheAreaPreviewReachesTheAreaTagsOnOk) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    Geometry g = Open({"--dialog", "AREADIALOG", "-n", "--save-settings"}, "Scan Area");
    ASSERT_NE(g.window, 0u);
    // The top-left handle of the whole-page window: the first square of handle grey in the
    // preview (the frames' shadows and the rulers' lines are lines).
    plat::RECT host = xdesk::ItemRect(qoxres::kAreaTemplate, qoxres::kAreaPreview);
    plat::Picture pic;
    int hx = -1, hy = -1;
    auto handleAt = [&pic](int x0, int y0) {
      for (int y = y0; y < y0 + 4; ++y)
        for (int xx = x0; xx < x0 + 4; ++xx)
          if (pic.px[static_cast<size_t>(y) * static_cast<size_t>(pic.width) + static_cast<size_t>(xx)] != 0x404040)
            return false;
      return true;
    };
    x.Until([&] {
      if (!x.Grab(g, &pic)) return false;
      for (int y = host.top; y + 4 < std::min<int>(host.bottom, pic.height); ++y)
        for (int xx = host.left; xx + 4 < pic.width; ++xx)
          if (handleAt(xx, y)) {
            hx = xx, hy = y;
            return true;
          }
      return false;
    });
    ASSERT_GE(hx, 0) << "no handle in the preview";
    const int sx = g.x + hx + 2, sy = g.y + hy + 2;
    ASSERT_TRUE(x.Xdo({"mousemove", std::to_string(sx), std::to_string(sy), "mousedown", "1", "mousemove",
                       std::to_string(sx + 20), std::to_string(sy + 25), "mousemove", std::to_string(sx + 40),
                       std::to_string(sy + 50), "mouseup", "1"}));
    ASSERT_TRUE(x.ClickItem(g, qoxres::kAreaTemplate, ok ? plat::IDOK : plat::IDCANCEL));
    ASSERT_EQ(zscan.Wait(), 0) << zscan.Out();
    // Both sides were shown: the drag moved front window 1 and back window 1.
    for (const char* key : {"XPositionInch(1)(0)", "YPositionInch(1)(0)", "XPositionInch(-1)(0)", "YPositionInch(-1)(0)"})
      EXPECT_EQ(Saved(key) != "0", ok) << key << "=" << Saved(key);
  }
}

}  // namespace
