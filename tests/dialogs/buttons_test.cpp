// The kit's check box, radio button and push button through the dialog test module: the check
// state follows the tag, a click writes it (masks touch one bit field), and the buttons grey and
// hide with their tag.
#include <gtest/gtest.h>

#include <string>

#include "platform/prompt.h"
#include "tests/dialogs/ctltest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

class KitButtons : public ControlTest {};

TEST_F(KitButtons, ACheckBoxIsCheckedWhileItsTagShowsTheValueAndAClickTogglesIt) {
  struct Case {
    const char* paper;
    bool checked;
    const char* afterClick;
  } cases[] = {
      {"Landscape", true, kLongChoice},  // the first choice that is not the bound value
      {"Portrait", false, "Landscape"},  // the bound value
      {kLongChoice, false, "Landscape"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetAscii(kTagPaper, c.paper), 0);
    // Windows can be read only while the dialog is open, so the callback copies its findings into
    // locals, before the click changes them. The tag is read after Inside returns.
    bool checked = false;
    std::string text, window;
    Inside("BUTTONS", [&] {
      checked = Checked(kIdCheck);
      text = ChildText(kIdCheck);
      window = GetWindowTextString(Item(kIdCheck));
      Input("click #1201");
    });
    EXPECT_EQ(checked, c.checked) << c.paper;
    EXPECT_EQ(text, "&Landscape paper");
    EXPECT_EQ(window, "&Landscape paper");
    EXPECT_EQ(Ascii(kTagPaper), c.afterClick) << c.paper;
  }
}

TEST_F(KitButtons, ACheckBoxOnALongChoiceComparesWholeTexts) {
  // Checked on the long first choice; the click writes the next, not the long text cut short.
  ASSERT_EQ(SetAscii(kTagPaper, kLongChoice), 0);
  bool checked = false;
  std::string text, window;
  Inside("BUTTONS", [&] {
    checked = Checked(kIdCheckLong);
    text = ChildText(kIdCheckLong);
    window = GetWindowTextString(Item(kIdCheckLong));
    Input("click #1202");
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(text, kLongChoice) << "no label: the box shows the value";
  EXPECT_EQ(window, "") << "and its window text is emptied";
  EXPECT_EQ(Ascii(kTagPaper), "Portrait");
}

// The bound value is 0, so the box works in reverse: clicking it while checked sets the bit, 0x05
// to 0x25, and clicking it while unchecked clears it, 0x3F to 0x1F. The other bits must stay as
// they were.
TEST_F(KitButtons, AMaskedCheckBoxSetsAndClearsOnlyItsBit) {
  struct Case {
    int32_t before;
    bool checked;  // "0" is the bound value: checked while bit 0x20 is clear
    int32_t after;
  } cases[] = {
      {0x05, true, 0x25},
      {0x25, false, 0x05},
      {0x3F, false, 0x1F},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetLong(kTagPixelPatch, c.before), 0);
    // Starts as the opposite of the expected value, so a callback that never ran would fail the
    // check.
    bool checked = !c.checked;
    Inside("BUTTONS", [&] {
      checked = Checked(kIdCheckMask);
      Input("click #1203");
    });
    EXPECT_EQ(checked, c.checked) << c.before;
    EXPECT_EQ(Long(kTagPixelPatch), c.after) << c.before;
  }
}

TEST_F(KitButtons, RadiosOfOneTagFormAGroupWhoseCheckedMemberIsTheTabStop) {
  ASSERT_EQ(SetAscii(kTagPaper, "Landscape"), 0);
  struct Seen {
    bool a = false, b = false, aStop = false, bStop = false;
  } before, after;
  // Reads the check marks and the live window styles together. It is called on both sides of the
  // click within one dialog, to show that the mark and the tab stop move at once, without
  // reopening.
  auto look = [](Seen& s) {
    s.a = Checked(kIdRadioA);
    s.b = Checked(kIdRadioB);
    s.aStop = (GetWindowLong(Item(kIdRadioA), GWL_STYLE) & WS_TABSTOP) != 0;
    s.bStop = (GetWindowLong(Item(kIdRadioB), GWL_STYLE) & WS_TABSTOP) != 0;
  };
  std::string captions[3];
  Inside("BUTTONS", [&] {
    look(before);
    captions[0] = ChildText(kIdRadioB);
    captions[1] = ChildText(kIdRadioC);
    captions[2] = GetWindowTextString(Item(kIdRadioC));
    Input("click #1205");
    look(after);
  });
  EXPECT_FALSE(before.a);
  EXPECT_TRUE(before.b);
  // Only the checked member carries WS_TABSTOP, so the Tab key enters the group at the current
  // choice.
  EXPECT_FALSE(before.aStop);
  EXPECT_TRUE(before.bStop);
  EXPECT_TRUE(after.a);
  EXPECT_FALSE(after.b);
  EXPECT_TRUE(after.aStop);
  EXPECT_FALSE(after.bStop);
  EXPECT_EQ(Ascii(kTagPaper), "Portrait");
  EXPECT_EQ(captions[0], "") << "an empty label: no caption";
  EXPECT_EQ(captions[1], "3") << "no label: the value, on the button";
  EXPECT_EQ(captions[2], "3") << "and on the control window";
}

TEST_F(KitButtons, APushButtonWritesItsValueAndARefusedWriteShowsOneBoxAndUpdatesTheDialog) {
  ASSERT_EQ(SetLong(kTagFew, 4), 0);
  ASSERT_EQ(SetAscii(kTagPaper, "Landscape"), 0);
  Inside("BUTTONS", [&] { Input("click #1208"); });
  EXPECT_EQ(Long(kTagFew), 0);

  // Must exist before the click, so that it receives the box the refused write brings up.
  ScriptedPrompts prompts;
  // The code stored here is the one the refused write reports, and the box must show it in
  // brackets.
  ASSERT_EQ(SetLong(kTagPushFail, -4502), 0);
  bool radioChecked = false;
  Inside("BUTTONS", [&] {
    Input("click #1209");
    radioChecked = Checked(kIdRadioB);
  });
  // Cleared before the assertions, since a failed ASSERT leaves the test at once and the refusal
  // would otherwise stay on.
  ASSERT_EQ(SetLong(kTagPushFail, 0), 0);
  ASSERT_EQ(prompts.Boxes().size(), 1u);
  EXPECT_NE(prompts.Boxes()[0].text.find("(-4502)"), std::string::npos) << prompts.Boxes()[0].text;
  EXPECT_EQ(Long(kTagRefuse), 0);
  EXPECT_TRUE(radioChecked) << "the dialog was updated from the tags";
}

// The two causes differ in effect: a running scan disables the buttons but leaves them visible,
// while the tag's own state can disable its button (1) or hide it together with its dependent
// control (2).
TEST_F(KitButtons, AScanGreysEveryButtonAndAnInvisibleTagHidesItsButtonAndDependents) {
  struct Case {
    bool scan;
    int32_t pushState;  // PushEnable: 0 enabled, 1 disabled, 2 hidden
    bool shown, enabled, dependentShown;
  } cases[] = {
      {false, 0, true, true, true},
      {true, 0, true, false, true},
      {false, 1, true, false, true},
      {false, 2, false, false, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetLong(kTagPushState, c.pushState), 0);
    ScanActive(c.scan);
    bool shown = !c.shown, enabled = !c.enabled, dependent = !c.dependentShown, radio = true, push = true;
    bool invalid = true;
    Inside("BUTTONS", [&] {
      // False only if the control is both visible and disabled, which must hold in every case,
      // scan or not.
      invalid = Enabled(kIdCheckInvalid) || !Shown(kIdCheckInvalid);
      shown = Shown(kIdCheckHidden);
      enabled = Enabled(kIdCheckHidden);
      dependent = Shown(kIdDependent);
      // These two belong to other tags, so they must follow the scan alone and ignore the push
      // state.
      radio = Shown(kIdRadioA) && Enabled(kIdRadioA);
      push = Shown(kIdPush) && Enabled(kIdPush);
    });
    // Switched off before the next round, whose ASSERT could leave the test with the scan still
    // marked as active.
    ScanActive(false);
    EXPECT_EQ(shown, c.shown) << c.scan << " " << c.pushState;
    EXPECT_EQ(enabled, c.enabled) << c.scan << " " << c.pushState;
    EXPECT_EQ(dependent, c.dependentShown) << c.scan << " " << c.pushState;
    EXPECT_EQ(radio, !c.scan);
    EXPECT_EQ(push, !c.scan);
    EXPECT_FALSE(invalid) << "a value the tag does not take: shown, disabled";
  }
}

TEST_F(KitButtons, TheDeveloperViewShowsTheTagAndTheRawValue) {
  DeveloperView();
  std::string check[2], push, noName;
  Inside("BUTTONS", [&] {
    check[0] = ChildText(kIdCheck);
    check[1] = GetWindowTextString(Item(kIdCheck));
    push = ChildText(kIdPush);
    noName = ChildText(kIdCheckHidden);
  });
  // The control and its window both show this text in place of the label, which is "&Landscape
  // paper" in the normal view.
  EXPECT_EQ(check[0], "Tag#2020  Val=Landscape");
  EXPECT_EQ(check[1], "Tag#2020  Val=Landscape");
  EXPECT_EQ(push, "Tag#2025  Val=0");
  EXPECT_EQ(noName, "[PushEnable]  Val=0") << "a tag without id by its name";
}

}  // namespace
}  // namespace dlgtest
