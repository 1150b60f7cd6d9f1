// The kit's scroll bars and slider through the dialog test module: a step moves to the next, a
// page's or an end choice and writes it, the thumb writes what it passes, and a scan collapses
// the bar.
#include <gtest/gtest.h>

#include <string>

#include "platform/prompt.h"
#include "tests/dialogs/ctltest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

// Works the scroll controls in two ways: with real key and mouse input on the child window, and
// with notification codes sent straight to the control window through Code. Each test first sets
// the tags, then runs its steps in the open SCROLLS dialog through Inside. Positions and ranges
// are copied into locals there, because they can be read only while the windows exist. The checks
// after Inside then compare what the bar showed with what reached the tag.
class KitScroll : public ControlTest {
 protected:
  // Packs the code as a bar or slider notifies its parent: the code in the low word, the child as
  // lParam. The high word, where thumb messages carry a position, stays 0, so this serves steps
  // and ends but not dragging.
  static void Code(int id, uint32_t code, uint32_t msg = WM_HSCROLL) {
    SendMessage(Item(id), msg, MAKEWPARAM(static_cast<uint16_t>(code), 0), reinterpret_cast<LPARAM>(ChildOf(id)));
  }
};

TEST_F(KitScroll, KeysOnTheBarStepByLinesPagesAndToTheEnds) {
  struct Case {
    uint16_t tag;
    int id;
    int32_t before;
    const char* key;
    int32_t after;
  } cases[] = {
      {kTagLevel, kIdHScroll, 50, "PageDown", 60},  // 101 choices: pages of 10
      {kTagLevel, kIdHScroll, 50, "PageUp", 40},
      {kTagLevel, kIdHScroll, 5, "PageUp", 0},      // clamped to the first
      {kTagLevel, kIdHScroll, 50, "Left", 49},
      {kTagLevel, kIdHScroll, 50, "Home", 0},
      {kTagLevel, kIdHScroll, 50, "End", 100},
      {kTagFew, kIdHScrollFew, 2, "PageDown", 3},   // 5 choices: pages of 1
      {kTagFew, kIdHScrollFew, 4, "Right", 4},
      {kTagLevel, kIdVScroll, 50, "PageDown", 60},
  };
  for (const Case& c : cases) {
    // Set before the dialog opens, so the bar starts from this value. From 5, PageUp aims at 5 -
    // 10 = -5 and is held at 0; from 4, the last of 5 choices counted from 0, Right stays at 4.
    ASSERT_EQ(SetLong(c.tag, c.before), 0);
    int pos = -1;
    Inside("SCROLLS", [&] {
      SetFocus(ChildOf(c.id));
      Input(std::string("key ") + c.key);
      pos = GetScrollPos(ChildOf(c.id), SB_CTL);
    });
    EXPECT_EQ(Long(c.tag), c.after) << c.id << " " << c.before << " " << c.key;
    EXPECT_EQ(pos, c.after) << c.id << " " << c.before << " " << c.key;
  }
}

TEST_F(KitScroll, AClampedStepWritesNothingAndARefusedWriteShowsItsErrorOnce) {
  ScriptedPrompts prompts;
  ASSERT_EQ(SetLong(kTagRefuse, 9), 0);
  ASSERT_EQ(SetLong(kTagPushFail, -4502), 0);
  int pos = -1;
  Inside("SCROLLS", [&] {
    Code(kIdHScrollRefuse, SB_LINEDOWN);  // past the last choice: no change, no write
    Code(kIdHScrollRefuse, SB_BOTTOM);
    // A write would fail with -4502 and raise a box, so the empty list shows that the two steps
    // before this tried no write.
    EXPECT_EQ(prompts.Boxes().size(), 0u);
    Code(kIdHScrollRefuse, SB_LINEUP);    // refused
    pos = GetScrollPos(ChildOf(kIdHScrollRefuse), SB_CTL);
    Code(kIdVScrollRefuse, SB_LINEUP, WM_VSCROLL);
  });
  ASSERT_EQ(SetLong(kTagPushFail, 0), 0);
  EXPECT_EQ(Long(kTagRefuse), 9);
  EXPECT_EQ(pos, 9) << "the update shows the tag's value again";
  ASSERT_EQ(prompts.Boxes().size(), 2u) << "one box for each bar";
  EXPECT_NE(prompts.Boxes()[0].text.find("(-4502)"), std::string::npos) << prompts.Boxes()[0].text;
  EXPECT_NE(prompts.Boxes()[1].text.find("(-4502)"), std::string::npos) << prompts.Boxes()[1].text;
}

TEST_F(KitScroll, DraggingTheThumbWritesTheChoicesItPassesAndItsReleaseWritesOnceMore) {
  struct Case {
    int id;
    uint16_t tag;
    bool vertical;
    int32_t atLeast;  // the value the drag reaches past
  } cases[] = {
      {kIdHScrollWide, kTagWide, false, 65535},  // the 32-bit track position, not the message's 16 bits
      {kIdVScroll, kTagLevel, true, 10},         // its thumb stays under the hand until the release
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetLong(c.tag, 0), 0);
    int32_t whileDragging = -1, released = -1;
    int pos = -1;
    Inside("SCROLLS", [&] {
      RECT rc{};
      GetClientRect(ChildOf(c.id), &rc);
      int arrow = GetSystemMetrics(c.vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
      // Builds an input target "#id@x,y" in client pixels, running along the bar and centred
      // across it. On a horizontal bar 200 by 16 pixels, point(20) gives x 20, y 8.
      auto point = [&](int along) {
        int x = c.vertical ? rc.right / 2 : along, y = c.vertical ? along : rc.bottom / 2;
        std::string at = "#";
        at += std::to_string(c.id);
        at += '@';
        at += std::to_string(x);
        at += ',';
        at += std::to_string(y);
        return at;
      };
      int length = c.vertical ? rc.bottom : rc.right;
      // With the tag at 0 the thumb lies right behind the first arrow, so 3 pixels past the arrow
      // hits it. On a bar 200 long with 17 pixel arrows the drag runs from 20 to 175.
      Input("down " + point(arrow + 3) + "\nmove " + point(length - arrow - 8));
      // Read with the button still down, so it shows that the drag itself writes, not just the
      // release.
      whileDragging = Long(c.tag);
      Input("up " + point(length - arrow - 8));
      released = Long(c.tag);
      pos = GetScrollPos(ChildOf(c.id), SB_CTL);
    });
    EXPECT_GT(whileDragging, c.atLeast) << c.id;
    EXPECT_EQ(released, whileDragging) << c.id;
    EXPECT_EQ(pos, released) << c.id;
  }
}

TEST_F(KitScroll, AScanGreysTheBarWithItsRangeCollapsedAndItsEndBringsItBack) {
  ASSERT_EQ(SetLong(kTagLevel, 30), 0);
  struct Seen {
    bool enabled = false;
    int lo = -1, hi = -1, pos = -1;
  } during, after;
  auto look = [](Seen& s) {
    s.enabled = IsWindowEnabled(ChildOf(kIdHScroll));
    GetScrollRange(ChildOf(kIdHScroll), SB_CTL, &s.lo, &s.hi);
    s.pos = GetScrollPos(ChildOf(kIdHScroll), SB_CTL);
  };
  bool single = true;
  Inside("SCROLLS", [&] {
    single = Enabled(kIdHScrollSingle);
    ScanActive(true);
    // Both looks fall within one opening of the dialog, so the bar has to recover by itself and
    // not by being built anew.
    look(during);
    ScanActive(false);
    look(after);
  });
  EXPECT_FALSE(single) << "a single choice leaves the bar disabled";
  EXPECT_FALSE(during.enabled);
  EXPECT_EQ(during.lo, 0);
  EXPECT_EQ(during.hi, 0);
  EXPECT_TRUE(after.enabled);
  EXPECT_EQ(after.hi, 100);
  // A range of 0 to 0 has no room for 30, so the position must be set again once the range is
  // back.
  EXPECT_EQ(after.pos, 30);
}

TEST_F(KitScroll, TheSliderTakesItsPageTicksAndThumbFromItsText) {
  ASSERT_EQ(SetLong(kTagSlide, 0), 0);
  LRESULT page = 0, thumb = 0, max = 0, pos = -1;
  Inside("SCROLLS", [&] {
    WindowHandle bar = ChildOf(kIdSlider);
    page = SendMessage(bar, TBM_GETPAGESIZE, 0, 0);
    thumb = SendMessage(bar, TBM_GETTHUMBLENGTH, 0, 0);
    max = SendMessage(bar, TBM_GETRANGEMAX, 0, 0);
    Code(kIdSlider, TB_PAGEDOWN);
    Code(kIdSlider, TB_PAGEDOWN);
    // From 0 the steps go 3, 6, then one line back to 5.
    Code(kIdSlider, TB_LINEUP);
    pos = SendMessage(bar, TBM_GETPOS, 0, 0);
  });
  EXPECT_EQ(page, 3) << "(31 - 1) / 10";
  EXPECT_EQ(thumb, 12);
  EXPECT_EQ(max, 30);
  EXPECT_EQ(Long(kTagSlide), 5);
  EXPECT_EQ(pos, 5);
}

}  // namespace
}  // namespace dlgtest
