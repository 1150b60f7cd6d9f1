// The K773x's dialog callbacks in-process: the endorser text's printed length, the endorser
// page's check on OK with its boxes, the Shift shortcuts, the about dialog's deskew switch and the
// model's defaults button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/k773xdrv.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/ui/testkit.h"
#include "platform/ui/window.h"
#include "tests/support/settings_dir.h"

extern "C" {
int32_t QOXAPI K773xAboutStart(SDKDriverBaseC*, QoxParam) __asm__("ABOUTDIALOG_start");
int32_t QOXAPI K773xEndorserExit(SDKDriverBaseC*, QoxParam) __asm__("ENDORSERDIALOG_exit");
int32_t QOXAPI K773xDefaultFunc(SDKDriverBaseC*, QoxParam) __asm__("MyDefaultFunc");
int32_t QOXAPI K773xColorExit(SDKDriverBaseC*, QoxParam) __asm__("_COLORSETTINGS_exit");
int32_t QOXAPI K773xColorExitCancel(SDKDriverBaseC*, QoxParam) __asm__("_COLORSETTINGS_exitcancel");
}

namespace {

using namespace plat;

constexpr const char* kLetter = "Letter - 8.5 x 11 in";

class K773xDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    d.NewDriver();
    d.m_iModelCode = 150;
    d.m_bHasEndorser = true;
    d.m_iEndorserKind = 24;  // the extended counter: EndorserType offers 32
    d.SetUpModel();
    d.ScanOrientation.SetLong(0, 1);
    d.DataOrientation.SetLong(0, 1);
    d.m_iEndorserMaxChars = 40;
    d.EndorserStringEnable.SetLong(0, 1);
  }
  void TearDown() override { ResetWindowSystem(); }
  int32_t YOffsetLimit(int iEntry) { return d.EndorserYOffset.GetChoice()->GetLong(iEntry); }

  TempSettingsDir settings;
  K773xDriverC d;
  ScriptedPrompts prompts;
};

TEST_F(K773xDialogs, TheEndorserTextsPrintedLengthCountsTheCounterAsItsDigits) {
  struct Case {
    const char* text;
    int32_t type, max;
    bool ok;
    int32_t printed;
    const char* expanded;
  } cases[] = {
      {"", 1, 40, false, 0, ""},
      {"%", 1, 40, true, 5, "%05ud"},
      {"%%%AB", 32, 40, true, 10, "%08udAB"},  // the "%"s right after the mark go
      {"No %-%", 1, 40, false, 10, "No %-%"},  // a later "%": a second counter to the scanner
      {"ABC", 1, 2, false, 3, "ABC"},
      {"ABC", 1, 3, true, 3, "ABC"},
      {"%", 32, 5, false, 8, "%"},
  };
  for (const Case& c : cases) {
    d.EndorserType.SDKTagLongC::SetLong(0, c.type);
    d.m_iEndorserMaxChars = c.max;
    std::string text = c.text;
    int32_t printed = -1;
    EXPECT_EQ(d.BuildEndorserString(text, true, &printed), c.ok) << c.text;
    EXPECT_EQ(printed, c.printed) << c.text;
    EXPECT_EQ(text, c.expanded) << c.text << ": stored only when acceptable";
  }
  d.m_iEndorserMaxChars = 1000;
  std::string fits(127, 'x'), over(128, 'x');
  EXPECT_TRUE(d.BuildEndorserString(fits, false, nullptr));
  EXPECT_FALSE(d.BuildEndorserString(over, false, nullptr)) << "the scanner's field holds 127 characters";
  std::string kept = "%";
  EXPECT_TRUE(d.BuildEndorserString(kept, false, nullptr));
  EXPECT_EQ(kept, "%") << "measured, not stored";
}

TEST_F(K773xDialogs, TheEndorserPageIsCheckedOnOkAgainstTheTextAndThePage) {
  d.PageSize.SetAscii(kLetter);
  struct Case {
    int32_t enable;
    const char* text;
    int32_t offset;
    int32_t result;
    const char* box;  // null: none; "%d": the offset's minimum
  } cases[] = {
      {0, "", 5, 0, nullptr},  // printing off: whatever the text
      {1, "", 5, QOX_ERR_CANCEL, "Please enter a valid string"},
      {1, "A%B%", 5, QOX_ERR_CANCEL, "Please enter a valid string"},  // a second counter mark
      {1, "12345678901234567890123456789012345678901", 5, QOX_ERR_CANCEL,
       "Printed string is greater than 40 characters; please adjust"},
      // Letter is 279 mm long; ten characters take 45 mm.
      {1, "ABCDEFGHIJ", 230, 0, nullptr},
      {1, "ABCDEFGHIJ", 235, QOX_ERR_CANCEL, "range of %d to 234"},
  };
  for (const Case& c : cases) {
    d.EndorserStringEnable.SetLong(0, c.enable);
    d.EndorserString.SetAscii(c.text);
    d.EndorserYOffset.SDKTagLongC::SetLong(0, c.offset);
    size_t before = prompts.Boxes().size();
    EXPECT_EQ(K773xEndorserExit(&d, 0), c.result) << c.text << " at " << c.offset;
    std::vector<ScriptedPrompts::Shown> boxes = prompts.Boxes();
    ASSERT_EQ(boxes.size(), before + (c.box ? 1 : 0)) << c.text;
    if (c.box == nullptr) continue;
    std::string want = c.box;
    if (size_t at = want.find("%d"); at != std::string::npos) {
      want = "At this pagesize, the printing offset field should contain a number in the " +
             want.replace(at, 2, std::to_string(YOffsetLimit(SDK_ENTRY_FIRST)));
    }
    EXPECT_EQ(boxes.back().text, want);
    EXPECT_EQ(boxes.back().caption, "Endorser");
    EXPECT_EQ(boxes.back().flags, PromptOk | PromptIconWarning);
  }
}

TEST_F(K773xDialogs, WithModelCodeMinus1ALineBelowThePageIsMovedUpOnYesOrRefusedWhenItCannotFit) {
  d.m_iModelCode = -1;
  d.PageSize.SetAscii(kLetter);
  ASSERT_NE(d.EndorserYOffset.GetChoice()->GetFlags() & SDK_CHOICE_RANGE, 0u) << "EndorserYOffset offers the page's range";
  int32_t min = YOffsetLimit(SDK_ENTRY_FIRST), max = YOffsetLimit(SDK_ENTRY_LAST);
  d.EndorserString.SetAscii("ABCDEFGHIJKLMNOPQRST");  // 20 characters: 70 units
  ASSERT_GE(max - 70, min) << "the test's page leaves room for the line";
  d.EndorserYOffset.SDKTagLongC::SetLong(0, max);
  prompts.Answer(AnswerNo);
  EXPECT_EQ(K773xEndorserExit(&d, 0), 0);
  EXPECT_EQ(d.EndorserYOffset.SDKTagLongC::GetLong(0), max) << "No leaves the offset";
  prompts.Answer(AnswerYes);
  EXPECT_EQ(K773xEndorserExit(&d, 0), 0);
  EXPECT_EQ(d.EndorserYOffset.SDKTagLongC::GetLong(0), max - 70) << "Yes moves the line onto the page";
  std::vector<ScriptedPrompts::Shown> boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].flags, PromptYesNo | PromptIconQuestion);
  EXPECT_EQ(boxes[0].text.substr(0, 63), "Portions of the endorsement are outside of the printable area o");

  // A line longer than the page's whole printable range cannot be placed.
  d.m_iEndorserMaxChars = 1000;
  d.EndorserString.SetAscii(std::string(static_cast<size_t>(max - min) * 80 / 281 + 1, 'x').c_str());
  EXPECT_EQ(K773xEndorserExit(&d, 0), QOX_ERR_CANCEL);
  boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].text,
            "The endorser string is too long to fit on this page size.\nAdjust the length of the endorsement or "
            "select a longer page size");
  EXPECT_EQ(boxes[2].flags, PromptOk | PromptIconWarning);
}

// Windows standing in for a settings dialog and the option dialog it opened.
class K773xShortcuts : public K773xDialogs {
 protected:
  void SetUp() override {
    K773xDialogs::SetUp();
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = Record;
      wc.hInstance = ModuleInstance();
      wc.lpszClassName = "K773xShortcutTest";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    s_commands.clear();
    opener = CreateWindowEx(0, "K773xShortcutTest", "", WS_POPUP, 0, 0, 50, 50, nullptr, 0, ModuleInstance(), nullptr);
    nested = CreateWindowEx(0, "K773xShortcutTest", "", WS_POPUP, 0, 0, 50, 50, opener, 0, ModuleInstance(), nullptr);
  }
  void TearDown() override {
    RunInputScript("release Shift");
    K773xDialogs::TearDown();
  }
  static LRESULT QOXAPI Record(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) s_commands.push_back(static_cast<int>(LOWORD(wParam)));
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
  }
  std::vector<int> Posted() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    return std::exchange(s_commands, {});
  }
  static inline std::vector<int> s_commands;
  WindowHandle opener = nullptr, nested = nullptr;
};

TEST_F(K773xShortcuts, ShiftClosesTheOpeningDialogOfTheDriverTooAndNeverAHostWindow) {
  QoxParam dialog = reinterpret_cast<QoxParam>(nested);
  EXPECT_EQ(K773xColorExit(&d, dialog), 0);
  EXPECT_EQ(Posted(), std::vector<int>{}) << "without Shift: nothing";
  ASSERT_TRUE(RunInputScript("hold Shift"));
  EXPECT_EQ(K773xColorExit(&d, dialog), 0);
  SetActiveWindow(opener);
  EXPECT_EQ(K773xColorExitCancel(&d, 0), 0);
  EXPECT_EQ(Posted(), std::vector<int>{}) << "the opener is a host window";
  d.NoteDialogOpen(opener);
  EXPECT_EQ(K773xColorExit(&d, dialog), 0);
  EXPECT_EQ(Posted(), std::vector<int>{IDOK});
  SetActiveWindow(opener);
  EXPECT_EQ(K773xColorExitCancel(&d, 0), 0);
  EXPECT_EQ(Posted(), std::vector<int>{IDCANCEL});
  d.EndorserStringEnable.SetLong(0, 0);
  EXPECT_EQ(K773xEndorserExit(&d, dialog), 0);
  EXPECT_EQ(Posted(), std::vector<int>{}) << "printing off: the check returns at once";
  d.EndorserStringEnable.SetLong(0, 1);
  d.EndorserString.SetAscii("%");
  EXPECT_EQ(K773xEndorserExit(&d, dialog), 0);
  EXPECT_EQ(Posted(), std::vector<int>{IDOK}) << "after the endorser page's checks";
  d.NoteDialogGone(opener);
}

TEST_F(K773xDialogs, TheAboutDialogWithShiftAndCtrlHeldSwitchesDeskewOnForThisAndLaterStarts) {
  d.m_bDeskewEnable = false;
  ASSERT_TRUE(RunInputScript("hold Shift"));
  EXPECT_EQ(K773xAboutStart(&d, 0), 0);
  EXPECT_FALSE(d.m_bDeskewEnable) << "Shift alone";
  ASSERT_TRUE(RunInputScript("hold Ctrl"));
  EXPECT_EQ(K773xAboutStart(&d, 0), 0);
  ASSERT_TRUE(RunInputScript("release Ctrl\nrelease Shift"));
  EXPECT_TRUE(d.m_bDeskewEnable);
  K773xDriverC next;
  next.ReadStartSwitches();
  EXPECT_TRUE(next.m_bDeskewEnable) << "the next start reads the switch";
}

TEST_F(K773xDialogs, TheModelsDefaultsButtonSetsEveryTagToItsDefault) {
  int32_t pages = d.MaxPages.GetDefaultLong(0);
  d.MaxPages.SDKTagLongC::SetLong(0, pages + 1);
  EXPECT_EQ(K773xDefaultFunc(&d, 0), 0);
  EXPECT_EQ(d.MaxPages.SDKTagLongC::GetLong(0), pages);
}

}  // namespace
