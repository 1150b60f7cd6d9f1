// The modal runner and the kit dialog procedure through the dialog test module's entry point:
// saving, flushing and restoring the tag set, the dialog flags, the templates' model variants,
// captions, the window selection, callbacks, push-function buttons and refused re-entry.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/locsvc.h"
#include "platform/prompt.h"
#include "platform/ui/window.h"
#include "tests/dialogs/dlgtest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using e2e::Shifted;
using plat::WindowHandle;

using Runner = DialogTest;

// A translation of a few words.
class WordsC : public plat::LocalisationService {
 public:
  // Installs itself for as long as the object lives. The destructor puts the earlier service back,
  // so nested objects have to go in the reverse order of their making.
  WordsC() { m_pPrevious = plat::SetLocalisationService(this); }
  ~WordsC() override { plat::SetLocalisationService(m_pPrevious); }
  // The handle is the index in the table plus 1, which keeps 0 from naming a word. The size
  // includes the terminator: "Area" gives handle 1 and size 5, for "Zone". Texts not in the table
  // go to the base class.
  uintptr_t TextLength(const char* lpszEnglish, int32_t* plSize) override {
    for (size_t i = 0; i < std::size(kWords); ++i)
      if (std::strcmp(lpszEnglish, kWords[i][0]) == 0) {
        *plSize = static_cast<int32_t>(std::strlen(kWords[i][1]) + 1);
        return i + 1;
      }
    return LocalisationService::TextLength(lpszEnglish, plSize);
  }
  // h has to be a handle that the table search gave out, 1 or 2 here, as it is used as an index
  // unchecked. The text is cut to fit the buffer.
  int32_t TextCopy(uintptr_t h, char* buf, int32_t size) override {
    std::snprintf(buf, static_cast<size_t>(size), "%s", kWords[h - 1][1]);
    return 0;
  }

 private:
  // A message is looked up by its format, with %s still in place; the name is filled into the
  // translation afterwards.
  static constexpr const char* kWords[][2] = {{"Area", "Zone"}, {"Can't find tag (%s)", "Tag %s fehlt"}};
  LocalisationService* m_pPrevious;
};

TEST_F(Runner, ACancelAnswersMinus4526OnlyWithFlag04AndRestoresTheValuesUnlessFlag20) {
  struct Case {
    uint32_t flags;
    QoxResult result;
    const char* field;
  } cases[] = {
      {0x00, 0, ""},
      {0x04, Shifted(QOX_ERR_CANCEL), ""},
      {0x20, 0, "typed"},
      {0x24, Shifted(QOX_ERR_CANCEL), "typed"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, because the two with flag 0x20 leave "typed" behind. The Tab in the
    // script leaves the field and so writes the tag, which gives the cancel a change to undo or to
    // keep.
    ASSERT_EQ(SetAscii(kTagField, ""), 0);
    ASSERT_EQ(Script("click #1004\ntype typed\nkey Tab\nkey Esc"), 0);
    EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, c.flags), c.result) << c.flags;
    EXPECT_EQ(Ascii(kTagField), c.field) << c.flags;
  }
  EXPECT_EQ(Query(kQueryOpenDialogs), 0);
  EXPECT_EQ(Query(kQueryClassSet), 0) << "the window-class set goes with the last dialog";
  EXPECT_EQ(Query(kQuerySettingsDialog), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM)) << "nothing is left saved";
}

TEST_F(Runner, OkKeepsTheValuesAndWhatIsTypedInTheFocusedFieldWithoutLeavingIt) {
  ASSERT_EQ(Script("click #1004\ntype kept\nkey Enter"), 0);
  // Flag 0x04 would turn a cancel into an error, so the answer 0 proves that Enter ended the
  // dialog as an OK.
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, 0x04), 0);
  EXPECT_EQ(Ascii(kTagField), "kept");
  EXPECT_EQ(drv.Send(QOX_DRV_FLUSH_VALUE), Shifted(QOX_ERR_PARAM)) << "the save was flushed";
}

TEST_F(Runner, CancellingWhileTypingWritesNothingAsTheDialogGoes) {
  ASSERT_EQ(SetAscii(kTagField, "old"), 0);
  ASSERT_EQ(Script("click #1004\ntype zz\nkey Esc"), 0);
  // Flag 0x20 leaves the values alone on a cancel. Without it the restore would bring "old" back
  // and hide a write made while the window is destroyed.
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, 0x20), 0);
  EXPECT_EQ(Ascii(kTagField), "old") << "the field loses the focus while its dialog goes: not a change";
}

TEST_F(Runner, TheModelsVariantOfATemplateComesFirst) {
  HostWindowC host;
  std::string caption;
  // Model code 150 has a variant of the template with a caption of its own. For -1 the common
  // template is used, and its caption is made from the Config_1 tag.
  for (int32_t code : {150, -1}) {
    ASSERT_EQ(drv.Send(kMsgModelCode, code), 0);
    ASSERT_EQ(SetAscii(kTagConfig1, "K7739D on SCSI 2"), 0);
    host.Post([&] { caption = FrontCaption(); });
    ASSERT_EQ(Script("key Esc"), 0);
    EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG), 0);
    EXPECT_EQ(caption, code == 150 ? "Variant" : "K7739D on SCSI 2") << "SETDIALOG's caption names Config_1";
  }
}

TEST_F(Runner, SettingsDialogsEditBothSidesUnlessTheCaptionSaysOtherwise) {
  WordsC words;
  HostWindowC host;
  // Starts on one side, so that both outcomes can be told apart: the set dialog switches the
  // selection to 0 while it is open, the area dialog leaves it at 2.
  ASSERT_EQ(SetLong(kTagWindow, 2), 0);
  struct Case {
    uint16_t msg;
    const char* caption;
    int32_t window;  // the Window tag while the dialog is open
  } cases[] = {
      {QOX_DRV_SET_DIALOG, "", 0},
      {QOX_DRV_AREA_DIALOG, "Zone", 2},  // "Area,0": localised, the selection left alone
  };
  for (const Case& c : cases) {
    std::string caption;
    // -9 is a value that neither tag nor query is expected to give, so a step that never ran fails
    // the checks below.
    int32_t window = -9, settings = -9;
    host.Post([&] {
      caption = FrontCaption();
      window = Long(kTagWindow);
      settings = Query(kQuerySettingsDialog);
    });
    ASSERT_EQ(Script("key Esc"), 0);
    EXPECT_EQ(drv.Send(c.msg), 0);
    // An empty caption in the table means that the caption is not compared for that message.
    if (c.caption[0] != '\0') {
      EXPECT_EQ(caption, c.caption);
    }
    EXPECT_EQ(window, c.window) << c.msg;
    EXPECT_EQ(settings, 1) << c.msg;
    EXPECT_EQ(Long(kTagWindow), 2) << "the user's selection is back";
  }
}

TEST_F(Runner, TheAboutDialogWithShiftAndCtrlHeldSwitchesTheControlsToTheDeveloperView) {
  HostWindowC host;
  std::string plain, developer;
  // Reads the system control inside the kit control; the kit control's own window text is its
  // binding, not the value shown.
  auto valueText = [] { return plat::GetWindowTextString(plat::GetWindow(plat::GetDlgItem(plat::GetActiveWindow(), kIdValue), plat::GW_CHILD)); };
  int32_t starts = 0;
  host.Post([&] {
    plain = valueText();
    starts = Long(kTagStartCount);
  });
  ASSERT_EQ(Script("key Esc"), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  EXPECT_EQ(Query(kQueryDeveloperView), 0);
  EXPECT_EQ(starts, 1) << "ABOUTDIALOG_start ran at the start";
  // The keys stay down after this script, so they are held when the next dialog opens. They are
  // released after it has closed, or later input would arrive with Shift and Ctrl.
  ASSERT_TRUE(plat::RunInputScript("hold Shift\nhold Ctrl"));
  // The same control now shows the number of its tag instead of the value, 120 in the plain view.
  host.Post([&] { developer = valueText(); });
  ASSERT_EQ(Script("key Esc"), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  ASSERT_TRUE(plat::RunInputScript("release Ctrl\nrelease Shift"));
  EXPECT_EQ(Query(kQueryDeveloperView), 1);
  EXPECT_EQ(plain, "120");
  EXPECT_EQ(developer, "Tag#2001");
}

TEST_F(Runner, AnExitCallbackAnsweringMinus4526KeepsTheDialogOpenUntilTheNextOk) {
  ASSERT_EQ(SetLong(kTagKeepOpen, 1), 0);
  // The first OK is turned down by the callback and the dialog stays; the second one ends it. Had
  // the first closed the dialog, the exit count would be 1.
  ASSERT_EQ(Script("click #1\nclick #1"), 0);
  EXPECT_EQ(Run("AREADIALOG", 0x04), 0);
  EXPECT_EQ(Long(kTagExitCount), 2);
  EXPECT_EQ(Long(kTagCancelCount), 0);
}

TEST_F(Runner, ACancelRestoresTheValuesThenCallsTheExitCancelCallback) {
  ASSERT_EQ(Script("key Esc"), 0);
  // Run gives the code as it is, while a message sent through the driver answers with it shifted,
  // as in the tests above.
  EXPECT_EQ(Run("AREADIALOG", 0x04), QOX_ERR_CANCEL);
  EXPECT_EQ(Long(kTagCancelCount), 1) << "called after the restore, so its count stays";
  EXPECT_EQ(Long(kTagExitCount), 0);
}

TEST_F(Runner, OkCommitsTheFocusedFieldBeforeTheExitCallbackAlsoSeveralLevelsDown) {
  struct Case {
    const char* script;
    const char* seen;
  } cases[] = {{"click #1004\ntype near\nkey Enter", "near"}, {"click #1007\ntype deep\nkey Enter", "deep"}};
  // Control 1004 lies near the surface of the dialog and 1007 several windows deeper. Neither
  // script leaves the field before Enter, so the callback sees the text only if OK commits the
  // focused field first.
  for (const Case& c : cases) {
    ASSERT_EQ(SetAscii(kTagField, ""), 0);
    ASSERT_EQ(Script(c.script), 0);
    EXPECT_EQ(Run("AREADIALOG"), 0);
    EXPECT_EQ(Ascii(kTagSeenAtExit), c.seen);
  }
}

TEST_F(Runner, EnterOnAKitPushButtonClicksItAndTheDialogStaysOpen) {
  // The decorated export of SDKDitherAReadFunc: the driver is asked to open a dither file.
  ASSERT_EQ(Script("click #1002\nkey Enter\nkey Esc"), 0);
  // Flag 0x24 combines two needs: 0x04 makes the cancel visible in the answer, and 0x20 keeps the
  // dither count from being restored before it is read.
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, 0x24), Shifted(QOX_ERR_CANCEL)) << "Esc, not Enter, ended it";
  // One call from the click and one from Enter, which acts on the focused button instead of the
  // default OK.
  EXPECT_EQ(Long(kTagDitherCount), 2);
}

TEST_F(Runner, TheDefaultsButtonKeepsUseOldAffects) {
  // Each of the three tags is moved away from its default first. The button brings the brightness
  // from 50 to 120 and the push count from 7 to 0, so the 0 that remains here was spared on
  // purpose.
  ASSERT_EQ(SetLong(kTagUseOldAffects, 0), 0);
  ASSERT_EQ(SetLong(kTagPushCount, 7), 0);
  ASSERT_EQ(SetLong(kTagBrightness, 50), 0);
  ASSERT_EQ(Script("click #1001\nclick #1"), 0);
  EXPECT_EQ(Run("SETDIALOG"), 0);
  EXPECT_EQ(Long(kTagPushCount), 0);
  EXPECT_EQ(Long(kTagBrightness), 120);
  EXPECT_EQ(Long(kTagUseOldAffects), 0);
}

TEST_F(Runner, APushFunctionThatTheModuleLacksIsDisabledAtCreationThenFollowsItsEnableTag) {
  HostWindowC host;
  struct Seen {
    bool enabled, visible;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    WindowHandle b = plat::GetDlgItem(plat::GetActiveWindow(), kIdHuffman);
    seen.push_back({plat::IsWindowEnabled(b), plat::IsWindowVisible(b)});
  };
  // AREADIALOG ("Area,0") refreshes nothing as it opens: the button is as made. Both sides are
  // selected, where every setting can be changed.
  ASSERT_EQ(SetLong(kTagWindow, 0), 0);
  host.Post([&] {
    look();
    // State 0 enables the button, 1 disables it and 2 hides it as well. With the look taken before
    // the loop this gives four entries, the first of them showing the button as it was made.
    for (int32_t state : {0, 1, 2}) {
      SetLong(kTagPushState, state);
      plat::SendMessage(plat::GetActiveWindow(), plat::WM_SIZE, 0, 0);  // a forced refresh
      look();
    }
  });
  ASSERT_EQ(Script("key Esc"), 0);
  EXPECT_EQ(Run("AREADIALOG"), 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].enabled);
  EXPECT_TRUE(seen[1].enabled && seen[1].visible);
  EXPECT_TRUE(!seen[2].enabled && seen[2].visible);
  EXPECT_TRUE(!seen[3].enabled && !seen[3].visible);
}

TEST_F(Runner, APushFunctionsFailureIsShownInTheHostsFormOwnedByTheDialog) {
  plat::ScriptedPrompts prompts;
  HostWindowC host;
  WindowHandle dialog = nullptr;
  // Noted while the dialog is open, as it is gone when the box's owner is compared with it. The
  // check against null below keeps two missing handles from passing as equal.
  host.Post([&] { dialog = plat::GetActiveWindow(); });
  ASSERT_EQ(drv.Send(QOX_DRV_SET_ERROR, 7), 0);
  ASSERT_EQ(SetLong(kTagPushFail, QOX_ERR_NOTAG), 0);
  ASSERT_EQ(Script("click #1006\nclick #1"), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG), 0) << "the dialog stayed open for its OK";
  auto boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "NLVPR Error");
  EXPECT_NE(boxes[0].text.find("(-4502)"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].owner, dialog);
  EXPECT_NE(dialog, nullptr);
}

TEST_F(Runner, AFailureInTheDialogProcedureShowsItAndEndsTheDialogAsCancelled) {
  plat::ScriptedPrompts prompts;
  // Set before the dialog opens, so it makes the start callback fail and is also the value that
  // the restore has to bring back.
  ASSERT_EQ(SetLong(kTagPushFail, QOX_ERR_PARAM), 0);  // the about dialog's start fails
  EXPECT_EQ(Run("ABOUTDIALOG", 0x04), QOX_ERR_CANCEL);
  ASSERT_EQ(prompts.Boxes().size(), 1u);
  EXPECT_EQ(prompts.Boxes()[0].caption, "NLVPR Error");
  EXPECT_EQ(Long(kTagPushFail), QOX_ERR_PARAM) << "restored as after a cancel";
  EXPECT_EQ(Query(kQueryOpenDialogs), 0);
}

TEST_F(Runner, ACommandInANestedDialogReachesTheNestedDialogsControl) {
  ASSERT_EQ(SetLong(kTagNest, 1), 0);
  // MOREDIALOG's 1047 runs DownloadQTable, which opens INNER; INNER's 1047 sets the defaults.
  ASSERT_EQ(Script("click #1047\nclick #1047\nclick #1\nclick #1"), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SET_MORE), 0);
  EXPECT_EQ(Long(kTagNest), 0) << "INNER's own control ran";
  EXPECT_EQ(Long(kTagPushCount), 0);
  EXPECT_EQ(Query(kQueryOpenDialogs), 0);
}

TEST_F(Runner, ANestedCancelUndoesOnlyTheNestedDialogsChanges) {
  // PUSHDLG's field is typed, its push-dialog button opens AREADIALOG, whose field is typed and
  // cancelled; then OK.
  ASSERT_EQ(Script("click #1004\ntype outer\nkey Tab\nclick #1060\nclick #1004\ntype inner\nkey Tab\nkey Esc\n"
                   "click #1"),
            0);
  EXPECT_EQ(Run("PUSHDLG", 0), 0);
  // The Tab wrote "outer" before the nested dialog opened and took its own save, so the nested
  // cancel goes back to "outer" and not to the empty field.
  EXPECT_EQ(Ascii(kTagField), "outer");
  EXPECT_EQ(Long(kTagCancelCount), 1) << "the nested dialog's cancel callback";
  EXPECT_EQ(Query(kQueryOpenDialogs), 0);

  // The reverse case: the nested OK gives up just the nested save. The outer dialog still has the
  // value from its own opening, "outer" from the first run, and its Esc brings that back over
  // "kept".
  ASSERT_EQ(Script("click #1060\nclick #1004\ntype kept\nkey Tab\nclick #1\nkey Esc"), 0);
  EXPECT_EQ(Run("PUSHDLG", 0x04), QOX_ERR_CANCEL);
  EXPECT_EQ(Ascii(kTagField), "outer") << "the outer cancel undoes what the nested OK kept";
}

// A step of the test run by a timer inside whatever loop runs when it is due.
std::function<void()> g_timerStep;
void QOXAPI OnTimer(WindowHandle hWnd, uint32_t, uintptr_t idEvent, uint32_t) {
  // A timer repeats until it is killed. It is stopped before the step runs, since the step may
  // take longer than the interval or run a loop of its own.
  plat::KillTimer(hWnd, idEvent);
  std::function<void()> step = std::move(g_timerStep);
  if (step) step();
}

// A host window served inside the nested dialog's loop restores one tag's value twice, so that the
// tag has no saved value left when the nested OK settles the set: every other tag is still settled,
// and the outer cancel undoes all, without a box.
TEST_F(Runner, ANestedRunSettlesEveryTagPastOneWithNothingSaved) {
  plat::ScriptedPrompts prompts;
  ASSERT_EQ(SetAscii(kTagField, "before"), 0);
  HostWindowC host;
  g_timerStep = [&] {
    // Two dialogs are open, so the tag has two saves: the first restore uses the nested dialog's,
    // the second the outer one's.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE, e2e::TagParam(kTagBrightness)), 0);
  };
  plat::SetTimer(host.Handle(), 1, 10, OnTimer);
  // The wait comes after 1060 has opened the nested dialog and gives the 10 ms timer time to fire
  // inside that dialog's loop.
  ASSERT_EQ(Script("click #1004\ntype outer\nkey Tab\nclick #1060\nwait 100\nclick #1004\ntype inner\nkey Tab\n"
                   "click #1\nkey Esc"),
            0);
  EXPECT_EQ(Run("PUSHDLG", 0x04), QOX_ERR_CANCEL);
  EXPECT_FALSE(g_timerStep) << "the host's step ran";
  EXPECT_EQ(Ascii(kTagField), "before");
  EXPECT_TRUE(prompts.Boxes().empty());
  // A tag skipped when the nested OK settled its saves would still have one here, and the restore
  // would then succeed.
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM)) << "nothing is left saved";
}

TEST_F(Runner, AMissingTagIsNamedInABoxAndAControlWithoutANameBindsNone) {
  WordsC words;
  plat::ScriptedPrompts prompts;
  ASSERT_EQ(Script("key Esc"), 0);
  // The box for the missing tag does not stop the dialog from opening; it is the scripted Esc that
  // ends it.
  EXPECT_EQ(Run("BADTAG", 0x04), QOX_ERR_CANCEL) << "the dialog opens without the control";
  auto boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The translated format with the tag's name filled in. The control without a name adds no second
  // box.
  EXPECT_EQ(boxes[0].text, "Tag NoSuchTag fehlt");
  EXPECT_EQ(boxes[0].caption, "NLVPR Create Control");
  EXPECT_EQ(boxes[0].flags, plat::PromptOk | plat::PromptIconInfo);
}

TEST_F(Runner, ATemplateThatCannotBeMadeRestoresAndShowsTheSystemsText) {
  plat::ScriptedPrompts prompts;
  // A dialog that cannot be made answers -1, kept apart from the cancel code even with flag 0x04.
  // The values have been saved by then, so this way out has to settle them too.
  EXPECT_EQ(Run("NOSUCHDIALOG", 0x04), -1);
  auto boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Dialog Error");
  EXPECT_EQ(boxes[0].text, plat::SystemMessageText(1814)) << "the resource name was not found";
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(Query(kQueryOpenDialogs), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM));
}

TEST_F(Runner, WhileAModalDialogRunsItsDriverRefusesDialogMessagesAndItsEnd) {
  HostWindowC host;
  std::vector<QoxResult> answers;
  int32_t count = 0;
  ASSERT_EQ(SetLong(kTagPushCount, 5), 0);
  SDKModelessDlgRecord record{};
  // Posted as a step, so the messages reach the driver from inside the modal loop, as they would
  // from a host window that goes on being served.
  host.Post([&] {
    for (uint16_t m : {QOX_DRV_SET_DIALOG, QOX_DRV_ABOUT_DIALOG, QOX_DRV_CONFIGURE_DIALOG, QOX_DRV_SET_MORE,
                       QOX_DRV_AREA_DIALOG, QOX_DRV_EXTENDED_DIALOG, QOX_DRV_WIA_DIALOG})
      answers.push_back(drv.Send(m, 0, reinterpret_cast<QoxParam>(&record)));
    answers.push_back(DialogModule().Send(drv.Record(), QOX_DRV_EDRIVER));
    count = Long(kTagPushCount);
  });
  ASSERT_EQ(Script("key Esc"), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG), 0);
  // Seven dialog messages and the driver's end. The count also proves that the step ran, since the
  // loop below would pass over an empty list.
  ASSERT_EQ(answers.size(), 8u);
  for (QoxResult r : answers) EXPECT_EQ(r, Shifted(QOX_ERR_NOTALLOWED));
  EXPECT_EQ(count, 5) << "tag messages still work";
  EXPECT_EQ(record.hWnd, nullptr);
  EXPECT_EQ(Query(kQueryOpenDialogs), 0);
}

TEST_F(Runner, WithoutAScriptAModalDialogIsCancelledAtItsFirstIdleTurn) {
  // The same cancel twice: with flag 0x04 it shows as an error, without it the answer is 0.
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG, 0, 0x04), Shifted(QOX_ERR_CANCEL));
  EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG), 0);
}

TEST_F(Runner, TheConfigureDialogSavesNothingSoAChangeMadeInItStaysAfterACancel) {
  ASSERT_EQ(SetAscii(kTagConfig1, "before"), 0);
  HostWindowC host;
  // Changed from inside the dialog's loop. A save taken at opening would hold "before", and the
  // Esc would bring it back.
  host.Post([&] { SetAscii(kTagConfig1, "chosen"); });
  ASSERT_EQ(Script("key Esc"), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_CONFIGURE_DIALOG), 0);
  EXPECT_EQ(Ascii(kTagConfig1), "chosen") << "no save around the configure dialog";
  // The flag that leaves the values alone on a cancel; the message sets it itself, as the test
  // passes no flags.
  EXPECT_EQ(Query(kQueryDialogFlags), 0x20);
}

}  // namespace
}  // namespace dlgtest
