// The kit's combo box and list box through the dialog test module: the filtered resolution list,
// picks written by their choice, updates held off while the user is in the box, and refills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dialogs/ctltest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

class KitLists : public ControlTest {
 protected:
  // A wParam of 1 forces the update. Unforced, it passes over a box that the user is typing in;
  // forced, it overwrites the typed text.
  void Update(bool bForce) { ASSERT_EQ(drv.Send(kMsgUpdate, bForce ? 1 : 0), 0); }
  // The entries of a combo box (or a list box) as it shows them.
  static std::vector<std::string> Entries(int id, bool bList = false) {
    WindowHandle box = ChildOf(id);
    std::vector<std::string> out;
    LRESULT n = SendMessage(box, bList ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // The reported length leaves out the terminator, which the next message writes onto the
      // string's own closing null.
      std::string t(static_cast<size_t>(SendMessage(box, bList ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, i, 0)), '\0');
      SendMessage(box, bList ? LB_GETTEXT : CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()));
      // Copied through c_str(), so an entry ends at its first null even where the reported length
      // was larger than the text.
      out.push_back(t.c_str());
    }
    return out;
  }
};

TEST_F(KitLists, TheResolutionBoxListsTheEndsTheDivisorsAndTheMultiples) {
  ASSERT_EQ(SetLong(kTagXResolution, 333), 0);
  std::vector<std::string> entries;
  std::string text;
  LRESULT sel = 0;
  Inside("LISTS", [&] {
    entries = Entries(kIdComboRes);
    text = ChildText(kIdComboRes);
    sel = SendMessage(ChildOf(kIdComboRes), CB_GETCURSEL, 0, 0);
  });
  // Each of these values is a multiple of 25 or divides 9600: 175 is 7 x 25, and 384 x 25 is 9600.
  // 333 is neither, so it can be shown as text but not selected.
  std::vector<std::string> want;
  for (int v : {50,  60,  64,  75,  80,  96,  100, 120, 125, 128, 150, 160, 175, 192, 200, 225, 240, 250,
                275, 300, 320, 325, 350, 375, 384, 400, 425, 450, 475, 480, 500, 525, 550, 575, 600})
    want.push_back(std::to_string(v));
  EXPECT_EQ(entries, want);
  EXPECT_EQ(text, "333") << "a value the list lacks is the box's text";
  EXPECT_EQ(sel, CB_ERR);
}

TEST_F(KitLists, AZeroDivisorPassesNeitherFilter) {
  // Window runs from -2 to 2: a choice of 0 under a divisor, and a multiple of 0.
  std::vector<std::string> divided, multiples;
  Inside("LISTS", [&] {
    divided = Entries(kIdComboDiv);
    multiples = Entries(kIdComboMult);
  });
  // Zero lies within the range but cannot divide anything, so it is left out while its neighbours
  // stay.
  EXPECT_EQ(divided, (std::vector<std::string>{"-2", "-1", "1", "2"}));
  // With a multiple of 0 nothing between the ends passes, not even 0 itself; -2 and 2 are listed
  // because they are the ends.
  EXPECT_EQ(multiples, (std::vector<std::string>{"-2", "2"})) << "the ends only";
}

TEST_F(KitLists, APickWritesItsChoiceAlsoInTheDeveloperView) {
  // The plain view has to come first, as nothing in the loop turns the developer view off again.
  for (bool developer : {false, true}) {
    if (developer) DeveloperView();
    // Both values are set anew in each pass. Portrait is the second entry and Down moves to the
    // third, Landscape; without the reset the second pass would begin where the first one ended.
    ASSERT_EQ(SetAscii(kTagPaper, "Portrait"), 0);
    ASSERT_EQ(SetLong(kTagFew, 1), 0);
    std::vector<std::string> entries;
    Inside("LISTS", [&] {
      entries = Entries(kIdCombo);
      SetFocus(ChildOf(kIdCombo));
      Input("key Down");
      SetFocus(ChildOf(kIdList));
      Input("key Down");
    });
    std::vector<std::string> want{kLongChoice, "Portrait", "Landscape"};
    // The prefix is part of the shown entry alone. The tag must still read "Landscape" below, so a
    // pick cannot be stored by copying the text of the entry.
    if (developer)
      for (std::string& e : want) e = "[tag#2020] " + e;
    EXPECT_EQ(entries, want) << developer;
    EXPECT_EQ(Ascii(kTagPaper), "Landscape") << developer;
    EXPECT_EQ(Long(kTagFew), 2) << developer;
  }
}

TEST_F(KitLists, TheEditableBoxIsLeftAloneWhileTypedInUnlessTheUpdateIsForced) {
  ASSERT_EQ(SetLong(kTagXResolution, 300), 0);
  std::string plain, forced;
  Inside("LISTS", [&] {
    // End puts the caret behind "300", so the typed 7 makes "3007". The tag still holds 300, which
    // is what the forced update brings back.
    Input("click #1222\nkey End\ntype 7");
    Update(false);
    plain = ChildText(kIdComboRes);
    Update(true);
    forced = ChildText(kIdComboRes);
  });
  EXPECT_EQ(plain, "3007");
  EXPECT_EQ(forced, "300");
}

TEST_F(KitLists, ADroppedListSuspendsTheBoxsUpdatesUntilItCloses) {
  ASSERT_EQ(SetAscii(kTagPaper, "Portrait"), 0);
  std::string whileOpen, afterClose;
  Inside("LISTS", [&] {
    SendMessage(ChildOf(kIdCombo), CB_SHOWDROPDOWN, 1, 0);
    // The tag changes under the open list. Even the forced update leaves the box at Portrait, and
    // closing then writes Portrait over the Landscape set here.
    EXPECT_EQ(SetAscii(kTagPaper, "Landscape"), 0);
    Update(true);
    whileOpen = ChildText(kIdCombo);
    SendMessage(ChildOf(kIdCombo), CB_SHOWDROPDOWN, 0, 0);
    afterClose = ChildText(kIdCombo);
  });
  EXPECT_EQ(whileOpen, "Portrait");
  EXPECT_EQ(afterClose, "Portrait") << "closing writes the entry the list shows";
  EXPECT_EQ(Ascii(kTagPaper), "Portrait");
}

TEST_F(KitLists, AListClosedWithoutAPickShowsWhatChangedWhileItWasDown) {
  ASSERT_EQ(SetLong(kTagXResolution, 333), 0);  // not among the entries: nothing is selected
  std::string whileOpen, afterClose;
  Inside("LISTS", [&] {
    // Unlike the paper box above, this one has no selected entry, so closing has nothing to write
    // and the box takes up the tag's new value, 400, instead of putting 333 back.
    SendMessage(ChildOf(kIdComboRes), CB_SHOWDROPDOWN, 1, 0);
    EXPECT_EQ(SetLong(kTagXResolution, 400), 0);
    Update(true);
    whileOpen = ChildText(kIdComboRes);
    SendMessage(ChildOf(kIdComboRes), CB_SHOWDROPDOWN, 0, 0);
    afterClose = ChildText(kIdComboRes);
  });
  EXPECT_EQ(whileOpen, "333");
  EXPECT_EQ(afterClose, "400");
  EXPECT_EQ(Long(kTagXResolution), 400);
}

TEST_F(KitLists, ABoxOfOneChoiceWithSecondFieldOneIsDisabledAndAListRefillsOnChangedTexts) {
  ASSERT_EQ(SetLong(kTagSetNames, 0), 0);
  bool single = true;
  std::vector<std::string> before, after;
  Inside("LISTS", [&] {
    single = ChildEnabled(kIdComboSingle);
    before = Entries(kIdListNames, true);
    EXPECT_EQ(SetLong(kTagSetNames, 1), 0);
    // Not forced, and the list has two entries before and after: the refill has to come from
    // comparing the texts, since a comparison of the counts would keep "Beta".
    Update(false);
    after = Entries(kIdListNames, true);
  });
  EXPECT_FALSE(single);
  EXPECT_EQ(before, (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(after, (std::vector<std::string>{"Alpha", "Gamma"})) << "as many texts, others";
}

}  // namespace
}  // namespace dlgtest
