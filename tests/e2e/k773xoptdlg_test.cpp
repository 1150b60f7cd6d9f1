// The K773x's option dialogs clicked through by scripts on the emulated K7739D: each opened by its
// template through the modal runner (as the settings dialogs' buttons open them), the nested ones
// through their buttons; the tags the clicks changed read back through QoxMain; OK keeps, Cancel
// restores, also across nesting; no box of a missing tag or a failed dialog.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/qoxabi.h"
#include "model/k773xdrv.h"
#include "platform/prompt.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "tests/e2e/k773xhost.h"
#include "tests/support/golden.h"

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

namespace {

constexpr uint16_t kRQMSelection = 1440, kMirrorImage = 1401, kWhiteFollow = 1445, kPixelPatch = 1417;
constexpr uint16_t kColorDropout = 1410, kDFDetectEnable = 5048, kRedBrightness = 1491, kLampTimer = 1400;
constexpr uint16_t kOutline = 1446, kEndorserIncStart = 1412, kEndorserType = 4204;
constexpr uint32_t kReportCancel = 0x04;

class K773xOptionDialogs : public e2e::K773xModule {
 protected:
  // The emulated scanner carries an endorser with the extended counter.
  void Configure() override {
    e2e::WriteSettings(settings, "Transport=emulator\n[Emulator]\nImprinterId=1\nImprinterStyle=1\n");
  }
  void TearDown() override {
    hooks->pfnRunDialogScript(nullptr, nullptr);
    hooks->pfnForceModelCode(false, 0);
    K773xModule::TearDown();
  }
  // Starts the driver with the model options given forced on (and model code -1 when asked).
  void Start(uint32_t dwOptions, bool bMinus1 = false) {
    if (bMinus1) hooks->pfnForceModelCode(true, -1);
    hooks->pfnForceOptions(dwOptions, 0);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  }
  // Runs the template with the script armed; the runner's answer.
  int32_t Run(const char* lpszName, const std::string& script, uint32_t dwFlags = 0) {
    EXPECT_EQ(hooks->pfnRunDialogScript(script.c_str(), settings.Path().c_str()), 0) << script;
    return hooks->pfnRunDialog(drv.Record(), lpszName, dwFlags);
  }
  // No box came up (no control missed its tag, every dialog opened), no row was left out and
  // every step of the scripts found its place.
  void ExpectNoBoxes() {
    for (const plat::ScriptedPrompts::Shown& b : boxes.Boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    for (const char* logged : {"Can't find tag", "Window layer: dialog ", "Window layer: input script stopped"})
      EXPECT_FALSE(e2e::Logged(settings, logged)) << logged;
  }

  std::pair<int, int> PictureSize(const char* lpszName) {
    plat::Picture p;
    EXPECT_TRUE(plat::ReadPng(settings.File(lpszName), &p)) << lpszName;
    return {p.width, p.height};
  }

  plat::ScriptedPrompts boxes;
};

// The dialog font's base units: the average width of the alphabet and the line height.
std::pair<int, int> DialogBaseUnits() {
  plat::DCHandle dc = plat::GetDC(nullptr);
  plat::LOGFONT lf{};
  lf.lfHeight = -plat::MulDiv(8, 96, 72);
  lf.lfWeight = plat::FW_NORMAL;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  plat::FontHandle font = plat::CreateFontIndirect(&lf);
  plat::GdiHandle old = plat::SelectObject(dc, font);
  plat::SIZE size{};
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  plat::GetTextExtentPoint32(dc, alphabet, 52, &size);
  plat::SelectObject(dc, old);
  plat::DeleteObject(font);
  plat::ReleaseDC(nullptr, dc);
  return {(size.cx / 26 + 1) / 2, size.cy};
}

TEST_F(K773xOptionDialogs, EachOpensAtItsTemplatesSizeWithEveryControlBound) {
  Start(K773X_OPT_IMAGE | K773X_OPT_JPEG | K773X_OPT_BACKING | K773X_OPT_DESKEW, true);
  const struct {
    const char* name;
    int cx, cy;
  } rows[] = {{"IPSETTINGS", 452, 245}, {"PAPERFEEDSETTINGS", 412, 285},  {"COLORSETTINGS", 248, 149},
              {"DROPOUT", 240, 82},     {"ENDORSERDIALOG", 272, 151},     {"ENDORSERDIALOGHELP", 307, 294}};
  const auto [bx, by] = DialogBaseUnits();
  int frameX = -1, frameY = -1;
  for (const auto& row : rows) {
    const std::string picture = std::string(row.name) + ".png";
    EXPECT_EQ(Run(row.name, "snap " + picture + "\nkey Esc"), 0) << row.name;
    plat::Picture p;
    ASSERT_TRUE(plat::ReadPng(settings.File(picture), &p)) << row.name;
    // One scale of dialog units to pixels, one frame around every dialog.
    const int fx = p.width - plat::MulDiv(row.cx, bx, 4), fy = p.height - plat::MulDiv(row.cy, by, 8);
    EXPECT_GT(fx, 0) << row.name;
    EXPECT_GT(fy, fx) << row.name << ": the caption";
    if (frameX < 0) frameX = fx, frameY = fy;
    EXPECT_EQ(fx, frameX) << row.name;
    EXPECT_EQ(fy, frameY) << row.name;
  }
  ExpectNoBoxes();
}

// OK is clicked: Enter would press the push button that has the focus after a nested dialog.
TEST_F(K773xOptionDialogs, TheImageOptionsKeepTheirClicksOnOkAndRestoreThemOnCancel) {
  Start(K773X_OPT_IMAGE);
  ASSERT_EQ(SetAscii(kRQMSelection, "Normal"), 0);  // the advanced method, with noise removal
  const int32_t patch = Long(kPixelPatch), outline = Long(kOutline);
  const std::string follow = Ascii(kWhiteFollow);
  ASSERT_NE(follow, "On");
  const std::string clicks = "click #1015\nclick #1019\nclick #1001\n";

  // Cancel, reported and not.
  EXPECT_EQ(Run("IPSETTINGS", clicks + "key Esc"), 0);
  EXPECT_EQ(Run("IPSETTINGS", clicks + "click #2", kReportCancel), QOX_ERR_CANCEL);
  EXPECT_EQ(Long(kPixelPatch), patch);
  EXPECT_EQ(Long(kOutline), outline);
  EXPECT_EQ(Ascii(kWhiteFollow), follow);

  EXPECT_EQ(Run("IPSETTINGS", clicks + "click #1"), 0);
  EXPECT_EQ(Long(kPixelPatch), patch ^ 0x20) << "the check box works on its mask's bits alone";
  EXPECT_EQ(Long(kOutline), outline ? 0 : 1);
  EXPECT_EQ(Ascii(kWhiteFollow), "On");
  ExpectNoBoxes();
}

TEST_F(K773xOptionDialogs, TheExtraFeaturesOpenFromTheImageOptionsAndFollowTheOuterDialogsEnd) {
  Start(K773X_OPT_IMAGE);
  const int32_t dropout = Long(kColorDropout), doubleFeed = Long(kDFDetectEnable), mirror = Long(kMirrorImage);
  ASSERT_NE(dropout, 1);
  const std::string nested = "click #1016\nclick #1053\nclick #1029\nclick #1053\n";

  // Kept by the nested OK, undone by the outer Cancel.
  EXPECT_EQ(Run("IPSETTINGS", nested + "click #1\nkey Esc"), 0);
  EXPECT_EQ(Long(kColorDropout), dropout);
  EXPECT_EQ(Long(kDFDetectEnable), doubleFeed);
  EXPECT_EQ(Long(kMirrorImage), mirror);

  // Undone by the nested Cancel; the outer OK keeps its own click.
  EXPECT_EQ(Run("IPSETTINGS", nested + "key Esc\nclick #1"), 0);
  EXPECT_EQ(Long(kColorDropout), dropout);
  EXPECT_EQ(Long(kDFDetectEnable), doubleFeed);
  EXPECT_EQ(Long(kMirrorImage), mirror ? 0 : 1);

  // Kept by both, with the lamp timer's typed digit.
  ASSERT_EQ(SetLong(kLampTimer, 4), 0);
  EXPECT_EQ(Run("IPSETTINGS", nested + "click #1031\nkey End\ntype 5\nclick #1\nclick #1"), 0);
  EXPECT_EQ(Long(kLampTimer), 45);
  EXPECT_EQ(Long(kColorDropout), 1);
  EXPECT_EQ(Long(kDFDetectEnable), doubleFeed ? 0 : 1);
  EXPECT_EQ(Long(kMirrorImage), mirror);
  ExpectNoBoxes();
}

TEST_F(K773xOptionDialogs, TheDropoutRadiosWriteTheirColoursInPageOrder) {
  Start(0, true);  // model code -1 offers the custom mix
  const std::pair<int, int32_t> radios[] = {{1028, 2}, {1029, 1}, {1030, 3}, {1032, 4}, {1034, 0}};
  for (auto [id, value] : radios) {
    EXPECT_EQ(Run("PAPERFEEDSETTINGS", "click #" + std::to_string(id) + "\nclick #1"), 0);
    EXPECT_EQ(Long(kColorDropout), value) << id;
  }
  ExpectNoBoxes();
}

TEST_F(K773xOptionDialogs, TheColourMixOpensOnlyForTheCustomDropout) {
  Start(0, true);
  ASSERT_EQ(SetLong(kColorDropout, 1), 0);
  const int32_t red = Long(kRedBrightness);
  // Red dropout: the edit button is off, the click opens nothing (the trailing Esc would end a
  // wrongly opened mix's opener).
  EXPECT_EQ(Run("PAPERFEEDSETTINGS", "snap before.png\nclick #1055\nsnap after.png\nclick #1\nkey Esc"), 0);
  EXPECT_EQ(PictureSize("after.png"), PictureSize("before.png"));
  EXPECT_EQ(Long(kRedBrightness), red);

  // Custom: the button opens the mix; the red scroll bar's right arrow raises the red lamp.
  const auto [bx, by] = DialogBaseUnits();
  const int arrowX = 140 * bx / 4 - 4, arrowY = 5 * by / 8;
  EXPECT_EQ(Run("PAPERFEEDSETTINGS", "click #1032\nclick #1055\nclick #1045@" + std::to_string(arrowX) + "," +
                                         std::to_string(arrowY) + "\nclick #1\nclick #1"),
            0);
  EXPECT_EQ(Long(kColorDropout), 4);
  EXPECT_GT(Long(kRedBrightness), red);
  ExpectNoBoxes();
}

// The emulated scanner's endorser is found at the start.
TEST_F(K773xOptionDialogs, TheEndorserPageKeepsItsEditsAndOpensItsHelp) {
  Start(0);
  ASSERT_EQ(SetLong(kEndorserIncStart, 1), 0);
  const int32_t type = Long(kEndorserType);
  ASSERT_NE(type, 32);
  const std::string edits = "click #1041\nclick #1046\nkey End\ntype 5\n";
  EXPECT_EQ(Run("ENDORSERDIALOG", edits + "snap endorser.png\nclick #1051\nsnap help.png\nclick #1\nkey Esc"), 0);
  EXPECT_EQ(Long(kEndorserIncStart), 1);
  EXPECT_EQ(Long(kEndorserType), type);
  EXPECT_NE(PictureSize("help.png"), PictureSize("endorser.png"));

  EXPECT_EQ(Run("ENDORSERDIALOG", edits + "click #1"), 0);
  EXPECT_EQ(Long(kEndorserIncStart), 15);
  EXPECT_EQ(Long(kEndorserType), 32) << "the extended counter";
  ExpectNoBoxes();
}

// The edit takes 43 characters; the K7739D's endorser prints 30, which OK finds and keeps the page
// open for.
TEST_F(K773xOptionDialogs, TheEndorserTextLongerThanTheScannerPrintsKeepsThePageOpen) {
  Start(0);
  EXPECT_EQ(Run("ENDORSERDIALOG", "click #1000\nclick #1057\ntype " + std::string(50, 'A') + "\nclick #1\nkey Esc"), 0);
  std::vector<plat::ScriptedPrompts::Shown> shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Printed string is greater than 30 characters; please adjust");
  EXPECT_FALSE(e2e::Logged(settings, "Can't find tag"));
  EXPECT_FALSE(e2e::Logged(settings, "Window layer: input script stopped"));
}

// Model code -1 with the JPEG option: the quality table is chosen, the Huffman table is not.
TEST_F(K773xOptionDialogs, TheColourSettingsOfAModelMinus1WithJpegChooseTheQualityTable) {
  Start(K773X_OPT_JPEG, true);
  auto saved = [&] {
    EXPECT_EQ(drv.Send(QOX_DRV_SAVE_FILE), 0);
    const std::string ini = settings.Read("setscan.ini");
    const size_t at = ini.find("\nQTableSelection=");
    return at == std::string::npos ? std::string("<none>") : ini.substr(at + 17, ini.find('\n', at + 1) - at - 17);
  };
  const std::string before = saved();
  ASSERT_NE(before, "<none>");
  EXPECT_EQ(Run("COLORSETTINGS", "key Alt+Q\nkey Down\nkey Esc"), 0);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(Run("COLORSETTINGS", "key Alt+Q\nkey Down\nclick #1"), 0);
  EXPECT_NE(saved(), before);
  ExpectNoBoxes();
}

TEST_F(K773xOptionDialogs, TheImageOptionsPictureMatchesItsGolden) {
  Start(K773X_OPT_IMAGE);
  ASSERT_EQ(Run("IPSETTINGS", "snap ipsettings.png\nkey Esc"), 0);
  ExpectFileLikeGolden(settings.File("ipsettings.png"), std::string(QOX_GOLDEN_DIR) + "/ipsettings.png");
  ExpectNoBoxes();
}

}  // namespace
