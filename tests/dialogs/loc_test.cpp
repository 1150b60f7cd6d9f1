// The driver's translation table through the dialog test module: loaded when the driver opens,
// it translates a dialog's caption and its system controls; a kit control's window text (its
// binding) stays as the template has it.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/dlgtest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

using DialogLocalisation = DialogTest;

TEST_F(DialogLocalisation, TheDriversTableTranslatesTheCaptionAndTheSystemControlsOnly) {
  // Each entry is the English text, a tab and the translation. The literal is split after \x9F
  // because a hex escape takes in all hex digits that follow, and the "e" of "en" is one.
  settings.Write("QoxDlgDrv.loc", "# the test module's table\nAbout\tInfo\nClose\tSchlie\xC3\x9F" "en\nBrightness\tHelligkeit\n");
  ASSERT_EQ(drv.Close(), 0);
  ASSERT_EQ(drv.Open(), 0);  // the table is read when the driver opens
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  HostWindowC host;
  std::string caption, button, binding;
  host.Post([&] {
    WindowHandle front = GetActiveWindow();
    caption = GetWindowTextString(front);
    button = GetWindowTextString(GetDlgItem(front, IDCANCEL));
    // "Brightness" has an entry in the table, so finding it unchanged shows that the kit control
    // was passed over, not that a translation was lacking.
    binding = GetWindowTextString(GetDlgItem(front, kIdValue));
  });
  ASSERT_EQ(Script("key Esc"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  EXPECT_EQ(caption, "Info");
  EXPECT_EQ(button, "Schlie\xC3\x9F" "en");
  EXPECT_EQ(binding, "Brightness") << "a kit control localises its own texts";
}

TEST_F(DialogLocalisation, TranslatedLabelsChoicesAndCaptionsShowAndATranslatedPickWritesItsTag) {
  // The ampersand is part of the key as well as of the translation: "&Landscape paper" and
  // "Landscape" are separate entries. The second line has no tab and must not end the reading of
  // the table.
  settings.Write("QoxDlgDrv.loc",
                 "Lists\tListen\n"
                 "a line without its tab\n"
                 "&Landscape paper\t&Querformat\n"
                 "Landscape\tQuer\n");
  ASSERT_EQ(drv.Close(), 0);
  ASSERT_EQ(drv.Open(), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  ASSERT_EQ(SetLong(kTagWindow, 0), 0);
  ASSERT_EQ(SetAscii(kTagPaper, "Portrait"), 0);
  HostWindowC host;
  std::string caption, label, entry, checkedLabel;
  bool checkedBefore = true, checkedAfter = false;
  host.Post([&] {
    WindowHandle front = GetActiveWindow();
    // The identifier belongs to the kit control's own window; the system combo box or check box
    // that holds the text and state is its first child.
    WindowHandle box = GetWindow(GetDlgItem(front, kIdCombo), GW_CHILD);
    WindowHandle check = GetWindow(GetDlgItem(front, kIdCheck), GW_CHILD);
    caption = GetWindowTextString(front);
    label = GetWindowTextString(check);
    char text[64] = "";
    // Index 2 is the third entry, after the long choice and Portrait.
    SendMessage(box, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
    entry = text;
    checkedBefore = SendMessage(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SetFocus(box);
    // Down moves from Portrait to the translated Landscape entry. The check box is bound to the
    // same tag, so it has to turn from clear to checked without being clicked.
    EXPECT_TRUE(RunInputScript("key Down"));
    checkedAfter = SendMessage(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
  ASSERT_EQ(Script("key Esc"), 0);
  // Flag 0x20 keeps the values when Esc cancels the dialog; without it the pick would be undone
  // before the two checks of the paper tag below.
  ASSERT_EQ(Run("LISTS", 0x20), 0);
  EXPECT_EQ(caption, "Listen");
  EXPECT_EQ(label, "&Querformat") << "the lines after a malformed one count";
  EXPECT_EQ(entry, "Quer");
  EXPECT_FALSE(checkedBefore);
  EXPECT_EQ(Query(kQueryPaperEntry), 2) << "the translated pick stores the choice's own text";
  EXPECT_EQ(Ascii(kTagPaper), "Quer") << "as the host reads it";
  EXPECT_TRUE(checkedAfter) << "the bound value, translated, is the tag's translated text";
}

}  // namespace
}  // namespace dlgtest
