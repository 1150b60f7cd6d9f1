// The special controls' rules in process: which link addresses open, how a link's binding splits,
// and the icon's bitmap names.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/hotlink.h"
#include "dialogs/icon.h"
#include "dialogs/pushdlg.h"

namespace {

// Calls the controls' text rules directly, with no dialog, window or driver. The link address
// check and the bitmap name are plain calls from text to result; the link and push-dialog bindings
// are parsed by a new control object for each case, whose fields are then read. Every table row
// states the complete expected result, so a changed rule shows up as the row it breaks.
TEST(HotLink, OnlyPlainWebAddressesOpen) {
  struct Case {
    std::string address;
    bool ok;
  } cases[] = {
      {"https://www.example.com/register", true},
      {"HTTP://www.example.com/a?b=c,d", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://www.example.com/a b", false},
      {"https://www.example.com/\n", false},
      {"https://www.example.com/\xC3\xA9", false},
      {"-https://www.example.com/", false},
      {"https://www.example.com/" + std::string(999, 'a'), true},  // 1023 bytes
      {"https://www.example.com/" + std::string(1000, 'a'), false},
      {"", false},
  };
  // The cases ask for http or https in either letter case at the very first byte, something after
  // the slashes, and no space, line break or non-ASCII byte. The fixed part is 24 bytes, so 999
  // more make the longest accepted address, 1023, and 1000 more are refused.
  for (const Case& c : cases) EXPECT_EQ(SDKHotLinkAddressOk(c.address), c.ok) << c.address;
}

TEST(HotLink, OnlyTheFirstCommaEndsTheTagName) {
  struct Case {
    const char* text;
    const char* tag;
    const char* address;
  } cases[] = {
      {"RegisterNow,https://www.example.com/a,b,c", "RegisterNow", "https://www.example.com/a,b,c"},
      {"CareDesk", "CareDesk", ""},
      {"KOLT,", "KOLT", ""},
  };
  for (const Case& c : cases) {
    SDKHotLinkC link;
    link.ParseWindowText(c.text);
    EXPECT_EQ(link.m_tagName, c.tag) << c.text;
    // A trailing comma and no comma at all both leave the address empty.
    EXPECT_EQ(link.Address(), c.address) << c.text;
  }
}

TEST(Icon, BitmapNamesAreUpperCaseWithoutSpacesAndAtMost31Characters) {
  struct Case {
    const char* prefix;
    std::string value;
    const char* name;
  } cases[] = {
      {"FEED", "3", "FEED3"},
      {"FEED", "a 3", "FEEDA3"},
      {"Velmora", "1", "VELMORA1"},
      {"FEED", std::string(27, 'x'), "FEEDXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
      {"FEED", std::string(28, 'x'), ""},  // 32 characters name no bitmap
  };
  // The limit counts the prefix: 4 + 27 = 31 characters pass, while 4 + 28 = 32 give an empty
  // name, not a shortened one. A space is dropped before joining, so "a 3" becomes "A3".
  for (const Case& c : cases) EXPECT_EQ(SDKIconC::BitmapName(c.prefix, c.value), c.name) << c.value;
}

}  // namespace

namespace {

TEST(PushDlg, TheMarkIsOnlyAWholeOneAfterTheSecondComma) {
  struct Case {
    const char* text;
    const char* dialog;
    const char* label;
    bool optional;
    const char* tag;
  } cases[] = {
      {"AREADIALOG,&Area...,1,PageSize", "AREADIALOG", "&Area...", false, "PageSize"},
      {"AREADIALOG,&Area...,1", "AREADIALOG", "&Area...", true, ""},
      {"ENDORSERDIALOG,&Endorser...,0,EndorserStringEnable", "ENDORSERDIALOG", "&Endorser...", false,
       "EndorserStringEnable"},
      {"ABOUTDIALOG,Abo&ut...", "ABOUTDIALOG", "Abo&ut...", false, ""},
      {",&Nothing", "", "&Nothing", false, ""},
      {"", "", "", false, ""},
  };
  for (const Case& c : cases) {
    SDKPushDlgC button;
    // What follows the second comma decides: "1" alone sets the optional mark and leaves the tag
    // empty, while in "1,PageSize" the 1 marks nothing and PageSize is the tag.
    button.ParseWindowText(c.text);
    EXPECT_EQ(button.m_dialog, c.dialog) << c.text;
    EXPECT_EQ(button.m_third, c.label) << c.text;
    EXPECT_EQ(button.m_bOptional, c.optional) << c.text;
    EXPECT_EQ(button.m_tagName, c.tag) << c.text;
  }
}

}  // namespace
