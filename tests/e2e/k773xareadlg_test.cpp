// The scan-area dialog (message 292) and the extended dialog (message 293) of the K773x module
// through QoxMain on the emulated K7739D, clicked through by dialog scripts: what OK keeps and
// Cancel gives back, the preview laying the dialog out and its drags reaching the area edits, the
// extended dialog's preview button and its host record.
#include <algorithm>
#include <string>
#include <vector>

#include "core/qoxabi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testkit.h"
#include "platform/ui/window.h"
#include "tests/support/golden.h"
#include "tests/e2e/k773xhost.h"

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

namespace {

using e2e::K773xModule;

constexpr uint16_t kTagImageWidth = 256, kTagXPosition = 286, kTagYPosition = 287, kTagUnits = 296,
                   kTagPreviewCallback = 1681, kTagConfig = 1537;
constexpr QoxParam kWithPreview = 0x08, kReportCancel = 0x04;

// The preview button's call to the host, as the last one was.
struct PreviewCallC {
  int calls = 0;
  void* pHandleRec = nullptr;
  plat::WindowHandle hButton = nullptr;
  int32_t lNumber = -1;
} g_preview;

int32_t QOXAPI OnPreview(void* pHandleRec, plat::WindowHandle hButton, int32_t lNumber) {
  ++g_preview.calls;
  g_preview.pHandleRec = pHandleRec;
  g_preview.hButton = hButton;
  g_preview.lNumber = lNumber;
  return 0;
}

int g_cancels = 0;
int32_t QOXAPI OnCancel(SDKModelessDlgRecord*) {
  ++g_cancels;
  return 0;
}

class K773xAreaDialogs : public K773xModule {
 protected:
  void SetUp() override {
    K773xModule::SetUp();
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    g_preview = {};
    g_cancels = 0;
  }
  void TearDown() override {
    hooks->pfnRunDialogScript(nullptr, nullptr);
    if (record.hWnd != nullptr) plat::RunInputScript("key Esc");
    K773xModule::TearDown();
  }
  void Script(const std::string& text) {
    ASSERT_EQ(hooks->pfnRunDialogScript(text.c_str(), settings.Path().c_str()), 0) << text;
  }
  // Steps on the open modeless dialog, from the test's side.
  void Steps(const std::string& text) {
    std::string error;
    EXPECT_TRUE(plat::RunInputScript(text, &error)) << text << ": " << error;
  }
  QoxResult Area(const std::string& script, QoxParam flags = 0) {
    Script(script);
    return drv.Send(QOX_DRV_AREA_DIALOG, 0, flags);
  }
  QoxResult Extended(const std::string& script, uint32_t dwFlags = 0) {
    record.dwFlags = dwFlags;
    Script(script);
    return drv.Send(QOX_DRV_EXTENDED_DIALOG, 0, reinterpret_cast<QoxParam>(&record));
  }
  // The text the kit control of that id shows in the open modeless dialog.
  std::string Shown(int id) {
    plat::WindowHandle item = plat::GetDlgItem(record.hWnd, id);
    plat::WindowHandle child = plat::GetWindow(item, plat::GW_CHILD);
    return plat::GetWindowTextString(child != nullptr ? child : item);
  }
  // No kit control missed its tag and no dialog failed to open.
  void ExpectNoBoxes() {
    for (const std::string& m : e2e::LogMessages(settings)) {
      EXPECT_EQ(m.find("Can't find tag"), std::string::npos) << m;
      EXPECT_EQ(m.find("Dialog Error"), std::string::npos) << m;
    }
  }
  // Another units choice than the present one, and the radio button of that choice.
  int32_t OtherUnits() { return Long(kTagUnits) == 2 ? 0 : 2; }
  static std::string UnitsRadio(int32_t units) { return std::string("#").append(std::to_string(1056 + units)); }

  SDKModelessDlgRecord record{};
};

TEST_F(K773xAreaDialogs, TheAreaDialogKeepsOnOkAndGivesBackOnCancel) {
  const int32_t before = Long(kTagUnits), other = OtherUnits();
  struct Case {
    const char* end;
    QoxParam flags;
    int32_t units;
  } cases[] = {
      {"click #2", 0, before},
      {"click #2", kReportCancel, before},  // the area dialog answers nothing, a cancel neither
      {"key Esc", kWithPreview, before},
      {"click #1", 0, other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Area("click " + UnitsRadio(other) + "\n" + c.end, c.flags), 0) << c.end;
    EXPECT_EQ(Long(kTagUnits), c.units) << c.end << " flags " << c.flags;
  }
  ExpectNoBoxes();
}

TEST_F(K773xAreaDialogs, ThePreviewFitsTheAreaDialogAndADragReachesThePosition) {
  ASSERT_EQ(Long(kTagXPosition), 0);
  ASSERT_EQ(Long(kTagYPosition), 0);
  // Without the preview the dialog ends at the preview's left edge; with it the dialog is wider.
  EXPECT_EQ(Area("snap plain.png\nkey Esc"), 0);
  EXPECT_EQ(Area("snap preview.png\nkey Esc", kWithPreview), 0);
  plat::Picture plain, preview;
  ASSERT_TRUE(plat::ReadPng(settings.File("plain.png"), &plain));
  ASSERT_TRUE(plat::ReadPng(settings.File("preview.png"), &preview));
  EXPECT_EQ(plain.height, preview.height);
  EXPECT_GT(preview.width, plain.width + plain.width / 2);
  ExpectFileLikeGolden(settings.File("preview.png"), std::string(QOX_GOLDEN_DIR) + "/areadialog.png");

  // The top-left handle of the full-page window, from the image's corner (inside the rulers)
  // towards the middle: the window's position moves with it.
  const std::string drag = "down #1000@26,26\nmove #1000@60,70\nmove #1000@90,110\nup #1000@90,110\n";
  EXPECT_EQ(Area(drag + "click #2", kWithPreview), 0);
  EXPECT_EQ(Long(kTagXPosition), 0);
  EXPECT_EQ(Long(kTagYPosition), 0);
  EXPECT_EQ(Area(drag + "click #1", kWithPreview), 0);
  EXPECT_GT(Long(kTagXPosition), 0);
  EXPECT_GT(Long(kTagYPosition), 0);
  ExpectNoBoxes();
}

TEST_F(K773xAreaDialogs, TheExtendedDialogStaysOpenWithItsCaptionWhenTheScriptIsUsedUp) {
  const int32_t before = Long(kTagUnits), other = OtherUnits();
  ASSERT_EQ(Extended("click " + UnitsRadio(other)), 0);
  ASSERT_NE(record.hWnd, nullptr);
  EXPECT_TRUE(plat::IsWindow(record.hWnd));
  EXPECT_EQ(plat::GetWindowTextString(record.hWnd), Ascii(kTagConfig));
  EXPECT_EQ(Long(kTagUnits), other) << "the steps ran before the message returned";

  Steps("click #2");
  EXPECT_EQ(record.hWnd, nullptr);
  EXPECT_EQ(Long(kTagUnits), before);
  ExpectNoBoxes();
}

TEST_F(K773xAreaDialogs, TheExtendedDialogsOkKeepsThroughALaterCancelAndANestedAbout) {
  const int32_t other = OtherUnits();
  record.pfnCancel = OnCancel;
  // The about dialog opens over it and closes; OK keeps the units; a later Cancel has nothing
  // older to go back to.
  ASSERT_EQ(Extended("click #1045\nkey Esc\nclick " + UnitsRadio(other) + "\nclick #1"), 0);
  ASSERT_NE(record.hWnd, nullptr);
  EXPECT_EQ(Long(kTagUnits), other);
  Steps("click #2");
  EXPECT_EQ(g_cancels, 1);
  EXPECT_EQ(record.hWnd, nullptr);
  EXPECT_EQ(Long(kTagUnits), other);
  ExpectNoBoxes();
}

TEST_F(K773xAreaDialogs, TheExtendedDialogsCancelClearsTheRecordWithOrWithoutCallbacks) {
  for (SDKModelessDlgProc cancel : {static_cast<SDKModelessDlgProc>(nullptr), OnCancel}) {
    record = {};
    record.pfnCancel = cancel;
    const int32_t before = Long(kTagUnits);
    ASSERT_EQ(Extended("click " + UnitsRadio(OtherUnits()) + "\nclick #2"), 0);
    EXPECT_EQ(record.hWnd, nullptr);
    EXPECT_EQ(Long(kTagUnits), before);
  }
  EXPECT_EQ(g_cancels, 1);
  ExpectNoBoxes();
}

TEST_F(K773xAreaDialogs, TheExtendedDialogsScanButtonCallsTheHostWithItsHandleRecord) {
  // Without a callback the button does nothing.
  ASSERT_EQ(Extended("click #1052", kWithPreview), 0);
  ASSERT_NE(record.hWnd, nullptr);
  EXPECT_EQ(g_preview.calls, 0);
  const QoxParam address = reinterpret_cast<QoxParam>(&OnPreview);
  ASSERT_EQ(drv.Send(QOX_DRV_SET_LONG, e2e::TagParam(kTagPreviewCallback), address), 0);
  Steps("click #1052");
  EXPECT_EQ(g_preview.calls, 1);
  EXPECT_EQ(g_preview.pHandleRec, drv.Record());
  EXPECT_EQ(g_preview.lNumber, 0);
  EXPECT_NE(g_preview.hButton, nullptr);
  Steps("key Esc");
  EXPECT_EQ(record.hWnd, nullptr);
  ExpectNoBoxes();
}

TEST_F(K773xAreaDialogs, APreviewDragShowsAtOnceInTheAreaEditsAndCancelGivesItBack) {
  const int32_t width = Long(kTagImageWidth);
  ASSERT_EQ(Extended("", kWithPreview), 0);
  ASSERT_NE(record.hWnd, nullptr);
  const std::string x = Shown(1043), w = Shown(1047);
  Steps("down #1007@26,26\nmove #1007@60,70\nmove #1007@90,110\nup #1007@90,110");
  EXPECT_NE(Shown(1043), x);
  EXPECT_NE(Shown(1047), w);
  EXPECT_GT(Long(kTagXPosition), 0);
  EXPECT_LT(Long(kTagImageWidth), width);
  Steps("click #2");
  EXPECT_EQ(record.hWnd, nullptr);
  EXPECT_EQ(Long(kTagXPosition), 0);
  EXPECT_EQ(Long(kTagImageWidth), width);
  ExpectNoBoxes();
}

}  // namespace
