// The kit control base in process: the binding parser, the value check, options, file versions,
// the routing of commands to a dialog's controls, the refresh walk, the mode tests of the settings
// dialogs, the formatted texts and the exports table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkexport.h"
#include "core/sdkloc.h"
#include "dialogs/custctrl.h"
#include "platform/resources.h"
#include "platform/ui/ui.h"
#include "tags/sdktyped.h"
#include "tests/support/named_tag.h"

namespace {

using namespace plat;

template <class Root>
class ChoiceTagC : public NamedTagC<Root> {
 public:
  ChoiceTagC(SDKDriverBaseC* d, const char* name, std::function<SDKChoicePtrC()> choice)
      : NamedTagC<Root>(d, name, 0), m_choice(std::move(choice)) {}
  SDKChoicePtrC GetChoice() override { return m_choice(); }

 private:
  std::function<SDKChoicePtrC()> m_choice;
};

// The parsed parts of a binding text.
struct ParsedC {
  explicit ParsedC(const std::string& text) { c.ParseWindowText(text); }
  SDKCustCtrlC c;
};

TEST(Binding, TheWindowTextsParts) {
  struct Case {
    const char* text;
    const char* name;
    int32_t lead, trail;
    uint32_t mask;
    const char* second;
    const char* third;
  } cases[] = {
      {"%9600%XResolution%25|0x10,1,Label", "XResolution", 9600, 25, 0x10, "1", "Label"},
      {"Tag,A,B,C", "Tag", -1, -1, 0, "A", "B,C"},
      {"EndorserString,0,<Limit:43>", "EndorserString", -1, -1, 0, "0", "<Limit:43>"},
      {"Mode|ff", "Mode", -1, -1, 0xFF, "", ""},
      {"Mode|0XaB", "Mode", -1, -1, 0xAB, "", ""},
      {"%-5%Gamma", "Gamma", -5, -1, 0, "", ""},
      {"%5%", "", 5, -1, 0, "", ""},
      {"", "", -1, -1, 0, "", ""},
      {"%99999999999%Big%-99999999999|123456789abc", "Big", 2147483647, -2147483648, 0xFFFFFFFFu, "", ""},
  };
  for (const Case& c : cases) {
    ParsedC parsed(c.text);
    const SDKCustCtrlC& p = parsed.c;
    EXPECT_EQ(p.m_tagName, c.name) << c.text;
    EXPECT_EQ(p.m_lLead, c.lead) << c.text;
    EXPECT_EQ(p.m_lTrail, c.trail) << c.text;
    EXPECT_EQ(p.m_dwMask, c.mask) << c.text;
    EXPECT_EQ(p.m_second, c.second) << c.text;
    EXPECT_EQ(p.m_third, c.third) << c.text;
  }
  std::string longName(4000, 'n');
  EXPECT_EQ(ParsedC(longName + ",2").c.m_tagName, longName) << "read whole";
}

TEST(Binding, ValueCheckByTheKindOfChoice) {
  SDKDriverBaseC d;
  ChoiceTagC<SDKTagLongC> range(&d, "Range", [] {
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(100), SDKRatC(5), SDKRatC(0), 1);
  });
  ChoiceTagC<SDKTagLongC> unstepped(&d, "Unstepped", [] {
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(-10), SDKRatC(10), SDKRatC(1), SDKRatC(0), 1);
  });
  ChoiceTagC<SDKTagRatC> rational(&d, "Rational", [] {
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(1), SDKRatC(2), SDKRatC(0), SDKRatC(1), 0);
  });
  ChoiceTagC<SDKTagRatC> fine(&d, "Fine", [] {
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(3), SDKRatC(1, 4), SDKRatC(0), 0);
  });
  ChoiceTagC<SDKTagRatC> coarse(&d, "Coarse", [] {
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(20), SDKRatC(3), SDKRatC(0), 0);
  });
  ChoiceTagC<SDKTagAsciiC> list(&d, "List", [] {
    static const SDKAsciiChoiceItemC kItems[] = {{"Portrait", 0, 0}, {"Landscape", 1, 0}};
    return SDKMakeChoice<SDKChoiceListAsciiC>(2, kItems, kItems[0]);
  });
  ChoiceTagC<SDKTagAsciiC> text(&d, "Text", [&] { return SDKMakeChoice<SDKChoiceAnyAsciiC>(&text, "", 1); });
  struct Case {
    SDKTagBaseC* tag;
    const char* text;
    bool valid;
  } cases[] = {
      {&range, "35", true},      {&range, "36", false},     {&range, "105", false},     {&range, "-5", false},
      {&range, "abc", true},     // no digits: 0
      {&range, "99999999999", false},
      {&unstepped, "-7", true},  {&unstepped, "11", false},
      {&rational, "3/2", true},  {&rational, "5/2", false}, {&rational, "3/0", false},  {&rational, "1", true},
      {&rational, "4/-2", false},
      {&fine, "3/4", true},      {&fine, "5/8", false},     {&fine, "11/4", true},      // an exact quarter step
      {&coarse, "7", false},     {&coarse, "9", true},      {&coarse, "19/2", true},    // whole parts: 9 of 9.5
      {&list, "Landscape", true}, {&list, "portrait", false},
      {&text, "anything", true},
  };
  for (const Case& c : cases) {
    SDKCustCtrlC control;
    control.m_pTag = c.tag;
    EXPECT_EQ(control.IsValueValid(c.text), c.valid) << c.tag->GetName() << " " << c.text;
  }
}

TEST(Binding, OptionsAfterSeparators) {
  SDKCustCtrlC c;
  const char* text = "a,b<x>,c<y>";
  EXPECT_EQ(c.FindOption(text, 0, ','), text + 3);
  EXPECT_EQ(c.FindOption(text, 2, ','), text + 8);
  EXPECT_EQ(c.FindOption(text, 9, ','), text + 8) << "fewer separators: the last part";
  EXPECT_EQ(c.FindOption("", 0, ','), nullptr);
  EXPECT_EQ(c.FindOption(nullptr, 0, ','), nullptr);
  EXPECT_EQ(c.FindOption("plain", 0, ','), nullptr);
}

TEST(Binding, FileVersionsArePerFile) {
  SDKCustCtrlC c;
  SetCommonControlsVersion(5, 81);
  uint32_t major = 0, minor = 0;
  EXPECT_TRUE(c.GetFileVersion("comctl32.dll", &major, &minor));
  EXPECT_EQ(major, 5u);
  EXPECT_EQ(minor, 81u);
  EXPECT_FALSE(c.GetFileVersion("nothing.dll", &major, &minor)) << "another file: its own answer";
  EXPECT_TRUE(c.IsFileVersionAtLeast("comctl32.dll", 4, 71));
  EXPECT_TRUE(c.IsFileVersionAtLeast("comctl32.dll", 5, 81));
  EXPECT_FALSE(c.IsFileVersionAtLeast("comctl32.dll", 5, 82));
  EXPECT_FALSE(c.IsFileVersionAtLeast("nothing.dll", 0, 0));
  SetCommonControlsVersion(4, 70);
  EXPECT_FALSE(c.IsFileVersionAtLeast("comctl32.dll", 4, 71));
  SetCommonControlsVersion(6, 0);
}

// A control with real windows that records its clicks.
class ClickC : public SDKCustCtrlC {
 public:
  ClickC(SDKDriverBaseC& d, WindowHandle hDialog, int id, std::vector<std::string>& log, const char* name, bool push)
      : m_log(log), m_name(name), m_bPush(push) {
    m_pDriver = &d;
    m_hWnd = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, hDialog, id, ModuleInstance(), nullptr);
    m_hChild = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hWnd, id, ModuleInstance(), nullptr);
    d.LinkControl(this);
  }
  void OnClick() override { m_log.push_back(m_name); }
  bool IsPushButton() override { return m_bPush; }
  void Update() override {
    m_log.push_back(std::string(m_name) + (m_pDriver->m_bForceUpdate ? "!" : ""));
    if (m_onUpdate) std::exchange(m_onUpdate, nullptr)();
  }
  std::function<void()> m_onUpdate;  // runs at the next refresh only

 private:
  std::vector<std::string>& m_log;
  const char* m_name;
  bool m_bPush;
};

class Controls : public ::testing::Test {
 protected:
  void TearDown() override { ResetWindowSystem(); }
  WindowHandle Dialog() { return CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, 0, ModuleInstance(), nullptr); }
  SDKDriverBaseC d;
  std::vector<std::string> log;
};

TEST_F(Controls, ACommandReachesTheFirstControlOfItsOwnDialogWithThatId) {
  WindowHandle outer = Dialog(), inner = Dialog();
  ClickC a(d, outer, 1047, log, "outer", true), b(d, inner, 1047, log, "inner", false);
  d.DispatchControlCommand(1047, outer);
  d.DispatchControlCommand(1047, inner);
  d.DispatchControlCommand(static_cast<QoxParam>(MAKEWPARAM(1047, 1)), inner);  // a notification: no control
  d.DispatchControlCommand(1048, outer);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
  SDKCustCtrlC* found = nullptr;
  EXPECT_TRUE(d.IsDialogPushButton(1047, outer, &found));
  EXPECT_EQ(found, &a);
  EXPECT_FALSE(d.IsDialogPushButton(1047, inner, &found));
  EXPECT_EQ(found, &b);
  EXPECT_FALSE(d.IsDialogPushButton(1, outer, &found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(Controls, TheRefreshWalkSurvivesControlsGoingAndComingAndANestedWalkKeepsItsFlag) {
  WindowHandle dlg = Dialog();
  auto a = std::make_unique<ClickC>(d, dlg, 1, log, "a", false);
  auto b = std::make_unique<ClickC>(d, dlg, 2, log, "b", false);
  auto c = std::make_unique<ClickC>(d, dlg, 3, log, "c", false);
  std::unique_ptr<ClickC> late;
  // c is refreshed first: it deletes b (the next one) and makes a new control, and refreshes
  // everything without force on the way.
  c->m_onUpdate = [&] {
    b.reset();
    late = std::make_unique<ClickC>(d, dlg, 4, log, "late", false);
    d.UpdateControls(false);
  };
  d.UpdateControls(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c!", "late", "c", "a", "a!"}));
  EXPECT_FALSE(d.m_bForceUpdate);
}

TEST(DialogFlags, TheModeTestsWhileASettingsDialogRuns) {
  SDKDriverBaseC d;
  NamedTagC<SDKTagLongC> limit(&d, "ModeLimit", 5371);
  limit.Initialize();
  d.m_pModeLimit = &limit;
  d.m_dwModeMask = 0x4;
  struct Case {
    int32_t settings;
    uint32_t flags;
    int32_t limit;
    bool full, one, alt;
  } cases[] = {
      {0, 0x00, 0, true, false, false},  {1, 0x00, 0, false, false, false}, {1, 0x40, 0, true, false, false},
      {1, 0x01, 0, false, true, false},  {1, 0x10, 0, false, false, true},  {0, 0x51, 0, true, false, false},
      {0, 0x40, 0x4, false, false, false}, {1, 0x40, 0x3, true, false, false},
  };
  for (const Case& c : cases) {
    d.m_bDialogActive = c.settings;
    d.m_dwDialogFlags = c.flags;
    limit.SDKTagLongC::SetLong(0, c.limit);
    EXPECT_EQ(d.IsFullModeListAllowed(), c.full) << c.settings << " " << c.flags << " " << c.limit;
    EXPECT_EQ(d.IsDialogOption1(), c.one) << c.settings << " " << c.flags;
    EXPECT_EQ(d.IsDialogOption10(), c.alt) << c.settings << " " << c.flags;
  }
}

TEST(FormattedText, PlacesTakeValuesOfTheirKindInOrderAndAnythingElseStaysAsWritten) {
  struct Case {
    std::string pattern;
    std::string want;
  } cases[] = {
      {"Printed string is greater than %d characters; please adjust", "Printed string is greater than 40 characters; please adjust"},
      {"range of %d to %d", "range of 40 to %d"},  // the second place is a number, the value a text
      {"%s and %ld and 100%%", "%s and 40 and 100%"},
      {"%x|%n%", "28|%n%"},
  };
  for (const Case& c : cases) {
    std::string got = c.pattern == "range of %d to %d" ? SDKFormatText(c.pattern, {40, "tag"})
                                                       : SDKFormatText(c.pattern, {40});
    EXPECT_EQ(got, c.want) << c.pattern;
  }
  EXPECT_EQ(SDKFormatText("Can't find tag (%s)", {"Mode"}), "Can't find tag (Mode)");
  EXPECT_EQ(SDKFormatText("%d/%d", {int64_t{-5000000000}, 7}), "-5000000000/7");
}

TEST(Exports, TheTableHasTheTwentyThreeExportsAndTheirSymbols) {
  std::set<uint16_t> ordinals;
  for (const SDKExportC& e : kSDKExports) ordinals.insert(e.wOrdinal);
  EXPECT_EQ(std::size(kSDKExports), 23u);
  EXPECT_EQ(ordinals.size(), 23u);
  EXPECT_EQ(*ordinals.begin(), 2);
  EXPECT_EQ(*ordinals.rbegin(), 24);
  EXPECT_EQ(SDKExportSymbol(kSDKExports[0]), "SDKDefaultFunc");
  EXPECT_EQ(SDKExportSymbol({7, "_AREADIALOG_exit@8"}), "_AREADIALOG_exit");
  EXPECT_EQ(SDKFindExport("NotAnExport"), nullptr) << "only the table's names are looked up";
  EXPECT_EQ(SDKCallbackResult(QOX_ERR_CANCEL), QOX_ERR_CANCEL);
  EXPECT_EQ(SDKCallbackResult(3), 3);
  EXPECT_THROW(SDKCallbackResult(QOX_ERR_NOTAG), SDKErrorC);
}

}  // namespace
