// The modeless dialog through the dialog test module's entry point: its host record, OK and
// Cancel with the host's callbacks, and every way it closes (each settles its saves once).
#include <gtest/gtest.h>

#include <fstream>

#include "platform/prompt.h"
#include "tests/dialogs/dlgtest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using e2e::Shifted;

// The host's callbacks: they count their calls and answer as told.
struct HostCallsC {
  int ok = 0, cancel = 0;
  int32_t okAnswer = 0, cancelAnswer = 0;
  // The record passed to the last callback, compared with the address that the test gave when it
  // opened the dialog.
  SDKModelessDlgRecord* seen = nullptr;
};
HostCallsC g_calls;

int32_t QOXAPI OnOk(SDKModelessDlgRecord* p) {
  ++g_calls.ok;
  g_calls.seen = p;
  return g_calls.okAnswer;
}
int32_t QOXAPI OnCancel(SDKModelessDlgRecord* p) {
  ++g_calls.cancel;
  g_calls.seen = p;
  return g_calls.cancelAnswer;
}

class Modeless : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The callbacks are plain functions and can reach only a global, so its counts and answers are
    // cleared for each test. A test that wants another answer sets it after this.
    g_calls = HostCallsC{};
    record = SDKModelessDlgRecord{nullptr, 0, 0, OnOk, OnCancel};
  }
  // Without a record of its own a call uses the fixture's, the one that ExpectClosed examines. The
  // driver writes the window handle into it, so the record has to outlive the dialog.
  QoxResult Open(uint16_t wMsg = QOX_DRV_EXTENDED_DIALOG, SDKModelessDlgRecord* p = nullptr) {
    return drv.Send(wMsg, 0, reinterpret_cast<QoxParam>(p ? p : &record));
  }
  // Input to the open dialog, as the host's message loop would deliver it.
  static void Input(const char* lpszScript) { ASSERT_TRUE(plat::RunInputScript(lpszScript)); }
  // Nothing of the dialog is left: no window, no count, no class set, no save, no current dialog.
  void ExpectClosed() {
    EXPECT_EQ(record.hWnd, nullptr);
    EXPECT_EQ(Query(kQueryModelessOpen), 0);
    EXPECT_EQ(Query(kQueryOpenDialogs), 0);
    EXPECT_EQ(Query(kQueryClassSet), 0);
    EXPECT_EQ(Query(kQueryCurrentDialog), 0);
    EXPECT_EQ(Query(kQueryControls), 0);
    // A restore without a tag answers with a parameter error when no save is pending. A save left
    // behind would make it succeed here.
    EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM)) << "no save is left pending";
  }

  SDKModelessDlgRecord record{};
};

TEST_F(Modeless, ItStaysOpenAfterTheMessageAndItsCancelRestoresTheValues) {
  ASSERT_EQ(SetAscii(kTagField, "old"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_NE(record.hWnd, nullptr);
  EXPECT_TRUE(plat::IsWindowVisible(record.hWnd));
  EXPECT_EQ(Query(kQueryModelessOpen), 1);
  EXPECT_EQ(Query(kQueryOpenDialogs), 1);
  // Changed after the dialog has opened, so the save taken at opening holds "old" and the cancel
  // has something to undo.
  ASSERT_EQ(SetAscii(kTagField, "new"), 0);
  Input("key Esc");
  EXPECT_EQ(g_calls.cancel, 1);
  EXPECT_EQ(g_calls.seen, &record);
  EXPECT_EQ(Ascii(kTagField), "old");
  ExpectClosed();
}

TEST_F(Modeless, OkTellsTheHostFirstThenKeepsTheValuesAndASecondOkOnlyTellsTheHostAgain) {
  ASSERT_EQ(SetAscii(kTagField, "old"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(SetAscii(kTagField, "first"), 0);
  // Control 1 is OK. It tells the host and flushes the save but leaves the modeless dialog open,
  // which is why a second click and an Esc can follow.
  Input("click #1");
  EXPECT_EQ(g_calls.ok, 1);
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM)) << "the save was flushed";
  // Set after the flush. No new save was taken, so the Esc below finds nothing to restore and
  // "second" stays.
  ASSERT_EQ(SetAscii(kTagField, "second"), 0);
  Input("click #1\nkey Esc");
  EXPECT_EQ(g_calls.ok, 2);
  EXPECT_EQ(Ascii(kTagField), "second") << "after an OK a cancel undoes nothing";
  ExpectClosed();
}

TEST_F(Modeless, AHostRefusingOkUndoesTheChangesAndClosesAsACancel) {
  // An answer other than 0 refuses the OK. The dialog then closes and restores as for a cancel,
  // but the host is not called a second time through its cancel callback.
  g_calls.okAnswer = -1;
  ASSERT_EQ(SetAscii(kTagField, "old"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(SetAscii(kTagField, "new"), 0);
  Input("click #1");
  EXPECT_EQ(Ascii(kTagField), "old");
  EXPECT_EQ(g_calls.cancel, 0);
  ExpectClosed();
}

TEST_F(Modeless, AHostKeepingItOpenOnCancelGetsTheOpeningValuesBackAndSeesItsErrorText) {
  plat::ScriptedPrompts prompts;
  ASSERT_EQ(SetAscii(kTagField, "old"), 0);
  ASSERT_EQ(Open(), 0);
  struct Case {
    int32_t answer;
    size_t boxes;
  } cases[] = {{QOX_ERR_CANCEL, 0}, {QOX_ERR_NOTAG, 1}};
  // The order of the cases counts, because the boxes add up over the loop: the cancel code keeps
  // the dialog open silently, so there are still 0, and the missing-tag code then brings the first
  // one.
  for (const Case& c : cases) {
    g_calls.cancelAnswer = c.answer;
    ASSERT_EQ(SetAscii(kTagField, "new"), 0);
    Input("key Esc");
    EXPECT_EQ(Ascii(kTagField), "old") << c.answer;
    EXPECT_NE(record.hWnd, nullptr) << "still open";
    EXPECT_EQ(prompts.Boxes().size(), c.boxes);
  }
  EXPECT_EQ(prompts.Boxes()[0].caption, "Dialog Error");
  EXPECT_NE(prompts.Boxes()[0].text.find("(-4502)"), std::string::npos) << prompts.Boxes()[0].text;
  // An answer of 0 lets the dialog close at last. The value is changed once more, so that "old"
  // can come back only from a save still held after the two refused cancels.
  g_calls.cancelAnswer = 0;
  ASSERT_EQ(SetAscii(kTagField, "again"), 0);
  Input("key Esc");
  EXPECT_EQ(Ascii(kTagField), "old") << "the saves were taken again";
  ExpectClosed();
}

TEST_F(Modeless, EveryOtherCloseKeepsTheValuesAndGivesTheUsersSelectionBack) {
  struct Case {
    const char* how;
    std::function<void()> close;
  } cases[] = {
      {"close box", [this] { plat::SendMessage(record.hWnd, plat::WM_CLOSE, 0, 0); }},
      {"host's DestroyWindow", [this] { plat::DestroyWindow(record.hWnd); }},
      {"failure", [this] {
         plat::ScriptedPrompts prompts;
         // The size message forces a refresh, which fails while this tag holds an error code. The
         // failure shows one box and closes the dialog. The tag is put back to 0 at once, as the
         // dialog no longer restores values.
         SetLong(kTagPushFail, QOX_ERR_NOTAG);
         plat::SendMessage(record.hWnd, plat::WM_SIZE, 0, 0);
         SetLong(kTagPushFail, 0);
         ASSERT_EQ(prompts.Boxes().size(), 1u);
         EXPECT_EQ(prompts.Boxes()[0].caption, "NLVPR Error");
       }},
  };
  for (const Case& c : cases) {
    // The selection is 2 before opening and 1 while the dialog is open. After the close it must be
    // 2 again although the field keeps "new": the selection is given back apart from the saved
    // values.
    ASSERT_EQ(SetLong(kTagWindow, 2), 0);
    ASSERT_EQ(SetAscii(kTagField, "old"), 0);
    ASSERT_EQ(Open(), 0) << c.how;
    // Copied, because closing clears the handle in the record and the check with IsWindow still
    // needs the old one.
    plat::WindowHandle hWnd = record.hWnd;
    ASSERT_EQ(SetAscii(kTagField, "new"), 0);
    ASSERT_EQ(SetLong(kTagWindow, 1), 0);
    c.close();
    EXPECT_FALSE(plat::IsWindow(hWnd)) << c.how;
    EXPECT_EQ(Ascii(kTagField), "new") << c.how;
    EXPECT_EQ(Long(kTagWindow), 2) << c.how;
    ExpectClosed();
  }
  // The counts are not reset between the cases, so this is the total of all three: the close box
  // calls the host once, the destroyed window and the failure not at all.
  EXPECT_EQ(g_calls.cancel, 1) << "the close box tells the host";
}

TEST_F(Modeless, TheDriversEndClosesItAndTheHostsRecordSaysSo) {
  ASSERT_EQ(Open(), 0);
  plat::WindowHandle hWnd = record.hWnd;
  ASSERT_EQ(drv.Close(), 0);
  EXPECT_EQ(record.hWnd, nullptr);
  EXPECT_FALSE(plat::IsWindow(hWnd));
}

TEST_F(Modeless, ASecondOpenIsRefusedAndItsRecordLeftAlone) {
  ASSERT_EQ(Open(), 0);
  plat::WindowHandle first = record.hWnd;
  // A made-up handle that is not null, so that either kind of write by a refused open, a new
  // handle or a clearing, would show in the second record.
  auto stray = plat::HandleFrom<plat::WindowHandle>(0x1234);
  SDKModelessDlgRecord second{stray, 7, 0x04, OnOk, OnCancel};
  EXPECT_EQ(Open(QOX_DRV_EXTENDED_DIALOG, &second), Shifted(QOX_ERR_NOTALLOWED));
  EXPECT_EQ(Open(QOX_DRV_WIA_DIALOG, &second), Shifted(QOX_ERR_NOTALLOWED));
  EXPECT_EQ(second.hWnd, stray);
  EXPECT_EQ(record.hWnd, first);
  EXPECT_EQ(Query(kQueryDialogFlags), 0) << "the open dialog's flags stay";
  Input("key Esc");
  ExpectClosed();
}

TEST_F(Modeless, AnArmedScriptRunsBeforeTheMessageReturnsAndAUsedUpOneLeavesItOpen) {
  // The script is armed before the message is sent. Its Esc has closed the dialog by the time Open
  // returns, hence no input follows.
  ASSERT_EQ(Script("key Esc"), 0);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(g_calls.cancel, 1);
  ExpectClosed();

  // This script ends without closing anything, so the dialog must still be there afterwards for
  // the test to measure and close.
  ASSERT_EQ(Script("snap extended.png"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_NE(record.hWnd, nullptr) << "open, as a host's own loop would leave it";
  plat::RECT rc{};
  plat::GetWindowRect(record.hWnd, &rc);
  plat::Picture pic;
  ASSERT_TRUE(plat::ReadPng(settings.File("extended.png"), &pic));
  // The picture is as large as the window rectangle, frame and caption included, not just the
  // client area.
  EXPECT_EQ(pic.width, rc.right - rc.left);
  EXPECT_EQ(pic.height, rc.bottom - rc.top);
  Input("key Esc");
  ExpectClosed();
}

TEST_F(Modeless, TheHostsUseOldAffectsIsWhatTheDialogLeavesAndWhatItsCancelRestores) {
  // The two ways differ in what is left to restore: the first cancel still has the opening save,
  // while the second follows an OK that has flushed it. The tag must read 1 after both.
  for (const char* how : {"key Esc", "click #1\nkey Esc"}) {
    ASSERT_EQ(SetLong(kTagUseOldAffects, 1), 0);
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(Long(kTagUseOldAffects), 1) << "0 only while the dialog is made";
    Input(how);
    EXPECT_EQ(Long(kTagUseOldAffects), 1) << how;
    ExpectClosed();
  }
}

TEST_F(Modeless, TheWiaDialogHasNoTemplate) {
  plat::ScriptedPrompts prompts;
  // Starts as a stale handle. The message answers 0 without opening anything, yet has to clear the
  // field, or the host would take the dialog for open.
  record.hWnd = plat::HandleFrom<plat::WindowHandle>(0x1234);
  EXPECT_EQ(Open(QOX_DRV_WIA_DIALOG), 0);
  EXPECT_TRUE(prompts.Boxes().empty());
  ExpectClosed();
}

}  // namespace
}  // namespace dlgtest
