// The kit's edit field through the dialog test module: what the user types is written when the
// field loses the focus (or per keystroke in live mode), nothing else is, limits and the up-down.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/ctltest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

class KitEdit : public ControlTest {
 protected:
  // A failed ASSERT_EQ returns from this helper alone: the test is marked failed, but the calling
  // step goes on.
  void Update(bool bForce) { ASSERT_EQ(drv.Send(kMsgUpdate, bForce ? 1 : 0), 0); }
};

TEST_F(KitEdit, TypingIsWrittenWhenTheFieldLosesTheFocusAndLeavingItUntouchedWritesNothing) {
  ASSERT_EQ(SetAscii(kTagEndorser, "old"), 0);
  // Taken after the setup write, so the checks below compare with this baseline and not with a
  // fixed count.
  int32_t writes = Long(kTagWrites);
  int32_t writesAfterVisit = -1;
  std::string whileTyping;
  Inside("EDITS", [&] {
    Input("click #1231\nkey Tab");  // visited, not typed in
    writesAfterVisit = Long(kTagWrites);
    // Home and Shift+End select the whole text, so "new" replaces "old" instead of being added to
    // it.
    Input("click #1231\nkey Home\nkey Shift+End\ntype new");
    // The focus is still in the field, so the tag must hold the old text until the Tab below.
    whileTyping = Ascii(kTagEndorser);
    Input("key Tab");
  });
  EXPECT_EQ(writesAfterVisit, writes) << "the control's own text set is not the user's typing";
  EXPECT_EQ(whileTyping, "old");
  EXPECT_EQ(Ascii(kTagEndorser), "new");
  EXPECT_EQ(Long(kTagWrites), writes + 1);
}

TEST_F(KitEdit, WhatIsTypedIsWrittenByOkToo) {
  struct Case {
    const char* script;
    uint16_t tag;
    int32_t value;
  } cases[] = {
      {"click #1233\ntype 77\nkey Enter", kTagCounter, 77},
      {"click #1222\nkey Home\nkey Shift+End\ntype 333\nkey Enter", kTagXResolution, 333},
  };
  for (const Case& c : cases) {
    // The script must be armed before Run, which returns the modal runner's result once the dialog
    // has ended; here the script's Enter ends it.
    ASSERT_EQ(Script(c.script), 0);
    ASSERT_EQ(Run("EDITS", 0x20), 0) << c.script;
    EXPECT_EQ(Long(c.tag), c.value) << c.script;
  }
}

TEST_F(KitEdit, LimitsCutTheTypedText) {
  // The first case types 50 characters and keeps 43. The other two keep as many characters as the
  // widest value text has: three for "999", six for "17.000".
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {
      {kIdEditLimit, "12345678901234567890123456789012345678901234567890", "1234567890123456789012345678901234567890123"},
      {kIdEditCounter, "123456", "123"},        // the width of 999
      {kIdEditRatio, "123456789", "123456"},    // "17.000" for 17/2
  };
  for (const Case& c : cases) {
    std::string shown;
    Inside("EDITS", [&] {
      Input("click #" + std::to_string(c.id) + "\nkey Home\nkey Shift+End\ntype " + c.typed);
      shown = ChildText(c.id);
    });
    EXPECT_EQ(shown, c.shown) << c.id;
  }
}

TEST_F(KitEdit, AnUpdateLeavesAFieldBeingTypedInAlone) {
  ASSERT_EQ(SetAscii(kTagEndorser, "old"), 0);
  std::string whileTyping, afterLeaving;
  Inside("EDITS", [&] {
    Input("click #1231\nkey End\ntype -typed");
    EXPECT_EQ(SetLong(kTagCounter, 5), 0);
    // The tag still holds "old" here, so an update that reloaded this field would drop "-typed",
    // and the Tab would then have nothing typed to write.
    Update(true);
    whileTyping = ChildText(kIdEdit);
    Input("key Tab");
    afterLeaving = ChildText(kIdEdit);
  });
  EXPECT_EQ(whileTyping, "old-typed");
  EXPECT_EQ(afterLeaving, "old-typed");
  EXPECT_EQ(Ascii(kTagEndorser), "old-typed");
}

TEST_F(KitEdit, LiveModeWritesEveryKeystroke) {
  ASSERT_EQ(SetLong(kTagCounter, 0), 0);
  int32_t afterOne = -1;
  std::string shown;
  Inside("EDITS", [&] {
    Input("click #1235\nkey Home\nkey Shift+End\ntype 4");
    afterOne = Long(kTagCounter);
    // The second key must land after the "4" already written. If the update following that write
    // had reset the text or selected it, the result would not be 42.
    Input("type 2");
    shown = ChildText(kIdEditLive);
  });
  EXPECT_EQ(afterOne, 4);
  EXPECT_EQ(Long(kTagCounter), 42);
  EXPECT_EQ(shown, "42") << "the updates of the writes leave the typed text alone";
}

// Each case opens the dialog anew on its starting value. At an end of the range the value stays
// and one beep is expected. 70000 does not fit 16 bits: its low word is 4464, so a truncated
// position would step to 4465 instead of 70001.
TEST_F(KitEdit, TheUpDownStepsThroughTheChoicesAndBeepsAtTheEnds) {
  struct Case {
    uint16_t tag;
    int id;
    int32_t before;
    const char* key;
    int32_t after;
    size_t beeps;
  } cases[] = {
      {kTagFew, kIdEditSpin, 2, "Up", 3, 0},
      {kTagFew, kIdEditSpin, 2, "Down", 1, 0},
      {kTagFew, kIdEditSpin, 4, "Up", 4, 1},
      {kTagFew, kIdEditSpin, 0, "Down", 0, 1},
      {kTagWide, kIdEditWide, 70000, "Up", 70001, 0},  // a 32-bit position, not its low word
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetLong(c.tag, c.before), 0);
    ClearBeeps();
    std::string shown;
    Inside("EDITS", [&] {
      Input("click #" + std::to_string(c.id) + "\nkey " + c.key);
      shown = ChildText(c.id);
    });
    EXPECT_EQ(Long(c.tag), c.after) << c.before << " " << c.key;
    EXPECT_EQ(shown, std::to_string(c.after)) << c.before << " " << c.key;
    EXPECT_EQ(Beeps().size(), c.beeps) << c.before << " " << c.key;
  }
}

TEST_F(KitEdit, TheUpDownsRangeMessageFollowsTheCommonControlsVersion) {
  struct Case {
    uint16_t major, minor;
    uint32_t msg;
  } cases[] = {{6, 0, UDM_SETRANGE32}, {4, 70, UDM_SETRANGE}};
  for (const Case& c : cases) {
    // Set before the dialog opens, since the range message is looked for among those traced up to
    // the first step inside it.
    SetCommonControlsVersion(c.major, c.minor);
    std::vector<std::string> lines;
    LRESULT range = 0;
    {
      MessageTrace trace;
      Inside("EDITS", [&] {
        lines = trace.Lines();
        // The up-down is reached as the window following the edit control in z-order. UDM_GETRANGE
        // returns the maximum in the low word and the minimum in the high word, hence MAKELONG(4,
        // 0) for 0 to 4.
        range = SendMessage(GetWindow(ChildOf(kIdEditSpin), GW_HWNDNEXT), UDM_GETRANGE, 0, 0);
      });
    }
    SetCommonControlsVersion(6, 0);
    // The spaces on both sides make the match exact: without the trailing one, UDM_SETRANGE would
    // also be found in a line with UDM_SETRANGE32.
    std::string name = " ";
    name += MessageName(c.msg);
    name += ' ';
    bool seen = false;
    for (const std::string& l : lines) seen = seen || (l.rfind("msctls_updown32#1236 ", 0) == 0 && l.find(name) != std::string::npos);
    EXPECT_TRUE(seen) << c.major << "." << c.minor << ": " << name;
    EXPECT_EQ(range, MAKELONG(4, 0)) << "0 to 4 either way";
  }
}

// As created, during a scan (all greyed) and after it: the control window comes back enabled, and
// enabling it must not enable the read-only field with it.
TEST_F(KitEdit, AReadOnlyTagGreysTheFieldButNotTheControlWindow) {
  // The defaults are the reverse of what is expected after creation and after the scan, so a look
  // that never ran fails the test.
  struct Seen {
    bool field = true, window = false;
  } created, during, after;
  // Reads two separate states under one id: the edit field inside the control, and the control
  // window around it.
  auto look = [](Seen& s) {
    s.field = ChildEnabled(kIdEditLocked);
    s.window = Enabled(kIdEditLocked);
  };
  Inside("EDITS", [&] {
    look(created);
    ScanActive(true);
    look(during);
    ScanActive(false);
    look(after);
  });
  for (const Seen* s : {&created, &after}) {
    EXPECT_FALSE(s->field) << (s == &created ? "created" : "after a scan");
    EXPECT_TRUE(s->window) << (s == &created ? "created" : "after a scan");
  }
  EXPECT_FALSE(during.field);
  EXPECT_FALSE(during.window);
}

}  // namespace
}  // namespace dlgtest
