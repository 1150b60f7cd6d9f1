// What the first group's tags do beyond their rows: deskew and overscan exclude each other, the
// edge switches as views of the fill colour, the quality texts, camera brightness, the background
// switches as views of Emphasis, the gamma table's mark, backing with cropping and deskew, and
// the captions.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "platform/ui/resource.h"
#include "tags/sdktagkit.h"
#include "tests/model/k773xgrp1.h"
#include "tests/support/settings_dir.h"

namespace {

using grp1::Describe;
using grp1::OptionsC;
using grp1::StartDriver;

// GoogleTest builds a new fixture for each test, so each test has its own settings object. It
// outlives the drivers, which are locals of the test bodies.
class Group1 : public ::testing::Test {
 protected:
  TempSettingsDir settings;
};

// Model code -1 with deskew offered and the backing (for cropping): both deskew and overscan can
// be set.
std::unique_ptr<K773xDriverC> DeskewDriver(bool bCSA = false) {
  OptionsC o;
  o.bDeskew = o.bBacking = true;
  o.bCSA = bCSA;
  return StartDriver(-1, o);
}

// Counts the scan-area resets that reach it in place of one of the area tags.
class AreaResetsC : public SDKTagRatC {
 public:
  // Doesn't call the base class, so a reset is counted but not carried out.
  void SetDefault() override { ++m_nResets; }
  int m_nResets = 0;
};

TEST_F(Group1, DeskewAndOverscanExcludeEachOtherAndOverscanResetsTheScanArea) {
  auto d = DeskewDriver();
  AreaResetsC resets;
  // From here on, resets the driver makes through this pointer reach the counter instead of the
  // real tag.
  d->m_pImageLengthInch = &resets;

  d->OverscanEnable.SetLong(0, 1);
  EXPECT_EQ(d->Overscan.GetLong(0), 768);
  d->Deskew.SetLong(0, 1);
  EXPECT_EQ(d->Deskew.GetLong(0), 1);
  EXPECT_EQ(d->OverscanEnable.GetLong(0), 0) << "deskew on turns overscan off";
  EXPECT_EQ(d->Overscan.GetLong(0), 0);
  EXPECT_EQ(Describe(d->DeskewFillColor), "L{0,1,2,3}=0") << "deskew on offers the fill colour";
  // One reset came from switching overscan on, the second from deskew switching it off again.
  EXPECT_EQ(resets.m_nResets, 2);

  d->Deskew.SetLong(0, 0);
  d->OverscanEnable.SetLong(0, 1);
  // Deskew is already off here. The repeated set shows that writing 0 neither touches overscan nor
  // resets the area: the count goes from 2 to 3 for the overscan set alone.
  d->Deskew.SetLong(0, 0);
  EXPECT_EQ(d->OverscanEnable.GetLong(0), 1) << "deskew off leaves overscan alone";
  EXPECT_EQ(Describe(d->DeskewFillColor), "L{0}=0");
  EXPECT_EQ(resets.m_nResets, 3);

  d->Deskew.SetLong(0, 1);  // overscan off: a reset
  d->OverscanEnable.SetLong(0, 1);
  EXPECT_EQ(d->Deskew.GetLong(0), 0) << "overscan on turns deskew off";
  // Deskew taking overscan off made the fourth reset, overscan coming back on the fifth.
  EXPECT_EQ(resets.m_nResets, 5) << "and resets the scan area";

  d->Deskew.SetLong(0, 1);
  d->OverscanEnable.SetLong(0, 0);
  EXPECT_EQ(d->Deskew.GetLong(0), 1) << "overscan off leaves deskew alone";
  // The sixth reset came from deskew turning overscan off. The seventh came from setting overscan
  // to 0 although it was already 0, so an overscan set resets the area even when the value stays
  // the same.
  EXPECT_EQ(resets.m_nResets, 7) << "and still resets the scan area";
}

TEST_F(Group1, ASetWhileATagIsUnavailableIsDroppedWithItsSideEffects) {
  // Model code 150: no overscan; its set would have turned deskew off.
  OptionsC o;
  o.bDeskew = true;
  auto d = StartDriver(150, o);
  d->Deskew.SetLong(0, 1);
  d->OverscanEnable.SetLong(0, 1);
  EXPECT_EQ(d->OverscanEnable.GetLong(0), 0);
  // Had the dropped set run its side effects, deskew would read 0 here.
  EXPECT_EQ(d->Deskew.GetLong(0), 1);
  // The qualified call goes past the tag's own read to the stored value. The plain read gives 0
  // for an unavailable tag in any case, so it could not tell a dropped set from a stored but
  // hidden 1.
  EXPECT_EQ(d->OverscanEnable.SDKTagLongC::GetLong(0), 0) << "nothing stored";
}

TEST_F(Group1, DeskewOfTheUnidentifiedModelNeedsCSAForTheBackSideAndGivesWayToCropping) {
  struct Case {
    int32_t scanType;
    bool csa, cropping;
    // The choice Describe should give, next to what a stored 1 then reads as. Scan type 4 without
    // CSA offers only 0, so the stored 1 reads 0; with CSA it reads 1 again. Cropping narrows the
    // choice to 1, so deskew cannot be switched off while it is on.
    const char* offered;
    int32_t reads;
  } cases[] = {
      {3, false, false, "L{0,1}=0", 1}, {4, false, false, "L{0}=0", 0}, {5, false, false, "L{0}=0", 0},
      {6, false, false, "L{0}=0", 0},   {4, true, false, "L{0,1}=0", 1}, {3, false, true, "L{1}=1", 1},
      {4, true, true, "L{1}=1", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.scanType) + (k.csa ? " CSA" : "") + (k.cropping ? " cropping" : ""));
    auto d = DeskewDriver(k.csa);
    // A scanner that takes the back side.
    for (int32_t t : {4, 5, 6})
      if (!d->m_ScanTypeList.Contains(t)) d->m_ScanTypeList.Append(t);
    // Stored through the base class, past the tag's own set and its side effects. A read of 0
    // below therefore comes from the choice on offer and not from a value that was never stored.
    d->Deskew.SDKTagLongC::SetLong(0, 1);
    d->ScanType.SetLong(0, k.scanType);
    d->Cropping.SetLong(0, k.cropping ? 1 : 0);
    EXPECT_EQ(Describe(d->Deskew), k.offered);
    EXPECT_EQ(d->Deskew.GetLong(0), k.reads);
  }
  // The K7739D offers deskew whatever the side and the cropping switch.
  OptionsC o;
  o.bDeskew = true;
  auto d = StartDriver(150, o);
  d->ScanType.SetLong(0, 4);
  EXPECT_EQ(Describe(d->Deskew), "L{0,1}=0");
}

TEST_F(Group1, TheEdgeSwitchesAreViewsOfTheFillColourUnderTheBulkFlag) {
  // For each fill colour f: what the two switches read, and the fill colour each set leaves.
  struct Case {
    // The fill colour holds both switches in one number: 0 neither, 1 both, 2 top and bottom only,
    // 3 sides only. Each set changes its own half and keeps the other: from 2, sides on gives 1;
    // from 1, sides off gives 2 and top and bottom off gives 3.
    int32_t f;
    int32_t sidesReads, topReads;
    int32_t sidesSet0, sidesSet1, topSet0, topSet1;
  } cases[] = {
      {0, 0, 0, 0, 3, 0, 2},
      {1, 1, 1, 2, 1, 3, 1},
      {2, 0, 1, 2, 1, 0, 2},
      {3, 1, 0, 0, 3, 3, 1},
  };
  auto d = DeskewDriver();
  // With deskew off the fill colour offers only 0, and the cases for 1 to 3 could not be set.
  d->Deskew.SetLong(0, 1);
  // Holds to the end of the test. Without it both switches read 0 and their sets do nothing, as
  // the next test checks.
  SDKBulkScopeC bulk(d.get());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.f);
    auto after = [&](SDKTagBaseC& edge, int32_t v) {
      // Puts the starting fill colour back before each set, so the four results of a case don't
      // build on one another.
      d->DeskewFillColor.SetLong(0, k.f);
      edge.SetLong(0, v);
      return d->DeskewFillColor.GetLong(0);
    };
    d->DeskewFillColor.SetLong(0, k.f);
    EXPECT_EQ(d->DeskewDarkenSides.GetLong(0), k.sidesReads);
    EXPECT_EQ(d->DeskewDarkenTopAndBottom.GetLong(0), k.topReads);
    EXPECT_EQ(after(d->DeskewDarkenSides, 0), k.sidesSet0);
    EXPECT_EQ(after(d->DeskewDarkenSides, 1), k.sidesSet1);
    EXPECT_EQ(after(d->DeskewDarkenTopAndBottom, 0), k.topSet0);
    EXPECT_EQ(after(d->DeskewDarkenTopAndBottom, 1), k.topSet1);
  }
}

TEST_F(Group1, OutsideTheBulkFlagTheEdgeSwitchesReadZeroAndChangeNothingAndDefaultsClearTheFill) {
  auto d = DeskewDriver();
  d->Deskew.SetLong(0, 1);
  // Fill colour 3 means dark sides, so under the bulk flag the sides switch would read 1, and
  // setting top and bottom to 1 would turn the 3 into 1.
  d->DeskewFillColor.SetLong(0, 3);
  EXPECT_EQ(d->DeskewDarkenSides.GetLong(0), 0);
  d->DeskewDarkenTopAndBottom.SetLong(0, 1);
  EXPECT_EQ(d->DeskewFillColor.GetLong(0), 3);
  d->TagSetDefault(0);
  // The defaults also switch deskew off, after which a plain read gives 0 whatever is stored. The
  // base class read shows that the stored 3 itself is gone.
  EXPECT_EQ(d->DeskewFillColor.SDKTagLongC::GetLong(0), 0);
}

TEST_F(Group1, QualityTableBoundsAndTextsByValue) {
  OptionsC o;
  o.bJpeg = true;
  auto m150 = StartDriver(150, o);
  auto minus1 = StartDriver(-1, o);
  // The drivers above took their options when they were started, so this change reaches only the
  // next one.
  o.bCSA = true;
  auto csa = StartDriver(-1, o);
  EXPECT_EQ(Describe(m150->QTableSelection), "R0..7=4");
  EXPECT_EQ(Describe(minus1->QTableSelection), "R1..7=4") << "no custom table";
  EXPECT_EQ(Describe(csa->QTableSelection), "R0..7=4");

  const char* kTexts[] = {"Download Custom Quality Table",
                          "Extremely High Compression, Low Image Quality",
                          "Very High Compression, Low Image Quality",
                          "High Compression, Low Image Quality",
                          "Medium Compression, Medium Image Quality",
                          "Low Compression, High Image Quality",
                          "Very Low Compression, High Image Quality",
                          "Extremely Low Compression, High Image Quality"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(m150->QTableSelection.GetChoiceText(i, 0), kTexts[i]) << i;
  // The first argument is a position in the choice and not a value: position 0 of the range 1..7
  // is value 1, while on model code 150, whose range starts at 0, it is value 0.
  EXPECT_STREQ(minus1->QTableSelection.GetChoiceText(0, 0), kTexts[1]) << "entries count from the range's minimum";
  // The range has eight entries, so position 9 falls outside it and gives the text of the default,
  // 4.
  EXPECT_STREQ(m150->QTableSelection.GetChoiceText(9, 0), kTexts[4]) << "a value past the table";
  EXPECT_STREQ(m150->QTableSelection.GetChoiceText(0xFFFE, 0), kTexts[7]) << "the last entry";

  auto none = StartDriver(150);
  EXPECT_EQ(none->QTableSelection.GetLong(0), 1) << "without JPEG";
  // Without JPEG the choice is the single value 1, so position 0 is again the text for 1.
  EXPECT_STREQ(none->QTableSelection.GetChoiceText(0, 0), kTexts[1]);
  EXPECT_EQ(none->EnableQualityDownload.GetLong(0), 0);
  m150->QTableSelection.SetLong(0, 0);
  EXPECT_EQ(Describe(m150->EnableQualityDownload), "A=0") << "the custom table opens its download";
}

TEST_F(Group1, CameraBrightnessNeedsTheCustomDropoutOnAOneSampleImageOfTheUnidentifiedModel) {
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    auto d = StartDriver(-1, {}, kind);
    d->ColorDropout.SetTagLong(4);
    // Nothing has set this tag: it reads 1 because the dropout is 4. A colour image offers no
    // dropout but 0, so the same store has no effect there.
    EXPECT_EQ(d->EnableCameraBrightness.GetLong(0), kind == 2 ? 0 : 1);
    // The casts give the braced list one element type, which the range-based for needs to deduce
    // it.
    for (SDKTagBaseC* lamp : {static_cast<SDKTagBaseC*>(&d->RedBrightness), static_cast<SDKTagBaseC*>(&d->GreenBrightness),
                              static_cast<SDKTagBaseC*>(&d->BlueBrightness)})
      EXPECT_EQ(Describe(*lamp), kind == 2 ? "L{0}=0" : "R0..100=50") << lamp->GetName();
  }
  auto d = StartDriver(150);
  d->ColorDropout.SetTagLong(4);  // not a choice of the K7739D: reads its default
  EXPECT_EQ(d->ColorDropout.GetLong(0), 0);
  d->EnableCameraBrightness.SetLong(0, 1);
  EXPECT_EQ(d->EnableCameraBrightness.GetLong(0), 0) << "a set changes nothing it reads";
  EXPECT_EQ(Describe(d->RedBrightness), "L{0}=0");
  // The tag doesn't report itself read-only, even though the set above had no effect on its value.
  EXPECT_FALSE(d->EnableCameraBrightness.IsReadOnly());
}

TEST_F(Group1, TheBackgroundSwitchesAreViewsOfEmphasisExceptBackgroundRemovalOfTheUnidentifiedModel) {
  OptionsC o;
  o.bImage = true;
  auto d = StartDriver(150, o);
  // At the default selection neither background switch can be set; selection 3 opens both on this
  // model.
  d->RQMSelection.SetTagLong(3);
  // Emphasis carries both switches here: 0 reads as BgFgEnhance on, 4 as BgRemoval on, and 1 or 2
  // leaves BgFgEnhance off.
  EXPECT_EQ(d->BgFgEnhance.GetLong(0), 1) << "Emphasis at 0";
  d->Emphasis.SetTagLong(1);
  EXPECT_EQ(d->BgFgEnhance.GetLong(0), 0);
  d->BgFgEnhance.SetLong(0, 1);
  EXPECT_EQ(d->Emphasis.GetLong(0), 0);
  EXPECT_EQ(d->BgFgEnhance.GetLong(0), 1);
  d->BgFgEnhance.SetLong(0, 0);
  // Switching off writes 2 and does not bring back the 1 that Emphasis held before. BgRemoval goes
  // to the same 2 when it is switched off.
  EXPECT_EQ(d->Emphasis.GetLong(0), 2);
  d->Emphasis.SetTagLong(4);
  EXPECT_EQ(d->BgFgEnhance.GetLong(0), 0);
  EXPECT_EQ(d->BgRemoval.GetLong(0), 1);
  d->BgRemoval.SetLong(0, 0);
  EXPECT_EQ(d->Emphasis.GetLong(0), 2);
  d->BgRemoval.SetLong(0, 1);
  EXPECT_EQ(d->Emphasis.GetLong(0), 4);
  d->Outline.SetTagLong(1);
  EXPECT_EQ(Describe(d->BgFgEnhance), "L{0}=0") << "outline shuts both";
  EXPECT_EQ(Describe(d->BgRemoval), "L{0}=0");

  auto m = StartDriver(-1, o);
  // A value that neither background switch writes on model code 150, so a write through to
  // Emphasis would show below.
  m->Emphasis.SetTagLong(3);
  m->RQMSelection.SetTagLong(2);  // background removal's method; Emphasis is off under it
  m->BgRemoval.SetLong(0, 1);
  EXPECT_EQ(m->BgRemoval.GetLong(0), 1);
  // Reads the stored value, since Emphasis is not available under this method and its plain read
  // would not show it. On model code 150 the set above would have left 4.
  EXPECT_EQ(SDKRawLongOf(&m->Emphasis), 3) << "its own value";
  EXPECT_EQ(Describe(m->BgFgEnhance), "L{0}=0") << "the simple method only";
  EXPECT_FALSE(m->BgFgEnhance.IsVisible());
}

TEST_F(Group1, TheBlankPageTextsShowTheRatiosAsPercentagesWithOneDecimal) {
  auto d = StartDriver(150);
  // The ratios and their texts are unavailable until their enable switches are on.
  d->ADBlankWhiteEnable.SetLong(0, 1);
  d->ADBlankBlackEnable.SetLong(0, 1);
  struct Case {
    int32_t num, den;
    const char* text;
  } cases[] = {{2, 1000, "0.2%"}, {32, 1000, "3.2%"}, {27, 10000, "0.3%"}, {1, 10, "3.2%"}, {0, 1, "0.2%"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    d->ADBlankWhite.SetRational(0, SDKRatC{k.num, k.den});
    d->ADBlankBlack.SetRational(0, SDKRatC{k.num, k.den});
    EXPECT_STREQ(d->ADBlankWhiteStr.GetValueText(0, 0), k.text) << "the read is clamped and stepped";
    EXPECT_STREQ(d->ADBlankBlackStr.GetValueText(0, 0), k.text);
  }
  // Each text comes from its own ratio.
  d->ADBlankWhite.SetRational(0, SDKRatC{15, 1000});
  EXPECT_STREQ(d->ADBlankWhiteStr.GetValueText(0, 0), "1.5%");
  // The black ratio still holds the 0/1 of the last case, which reads as the minimum.
  EXPECT_STREQ(d->ADBlankBlackStr.GetValueText(0, 0), "0.2%");
}

TEST_F(Group1, ANonZeroGammaEntryMarksTheUserTableLoadedForGood) {
  auto d = StartDriver(150);
  // Stops the test if the table is shorter, since entry 17 is written below.
  ASSERT_EQ(d->GammaData.GetLength(), 256);
  d->GammaData.SetTagLong(0);
  EXPECT_FALSE(d->m_bGammaLoaded);
  // A single non-zero entry is enough to set the mark; the all-zero table before it was not.
  d->GammaData.SetLong(17, 9);
  EXPECT_TRUE(d->m_bGammaLoaded);
  d->GammaData.SetTagLong(0);
  EXPECT_TRUE(d->m_bGammaLoaded) << "later zeros leave the mark";
}

TEST_F(Group1, BackingOfTheUnidentifiedModelIsBlackWhileCroppingOrDeskewIsOn) {
  auto d = DeskewDriver();
  EXPECT_EQ(Describe(d->Backing), "L{0,3}=3");
  d->Cropping.SetLong(0, 1);
  EXPECT_EQ(Describe(d->Backing), "L{3}=3");
  // Cropping goes off first, so that the second narrowing to 3 can come from deskew alone.
  d->Cropping.SetLong(0, 0);
  d->Deskew.SetLong(0, 1);
  EXPECT_EQ(Describe(d->Backing), "L{3}=3");
  // A model code this module does not name follows the window selection instead.
  auto other = StartDriver(151);
  other->m_dwSourceCaps |= 0x80;  // back-side windows
  // Window selection 0 keeps the tag unavailable, and 1 opens it. The driver was started without
  // the backing option, so the tag's availability here does not depend on that option.
  EXPECT_FALSE(other->Backing.IsEnabled());
  other->Window.SetLong(0, 1);
  EXPECT_TRUE(other->Backing.IsEnabled());
}

TEST_F(Group1, CaptionsShowWhateverTheTagHolds) {
  auto d = StartDriver(150);
  // The stored text must not show: the caption is fixed and independent of the value.
  d->RegisterNow.SetAscii("http://example.invalid/");
  EXPECT_STREQ(d->RegisterNow.GetValueText(0, 0), "Register Online Now!");
  // Another position and other flags still give the plain caption.
  EXPECT_STREQ(d->ACCESSORIES.GetValueText(3, 0xF), "Accessories");
  for (SDKTagBaseC* t : {static_cast<SDKTagBaseC*>(&d->KOLT), static_cast<SDKTagBaseC*>(&d->CareDesk)})
    EXPECT_GT(std::string(t->GetValueText(0, 0)).size(), 10u) << t->GetName();
}

TEST_F(Group1, TheLabelsAndGroupsOfThePaperFeedDialogGoWithTheirTags) {
  auto d = StartDriver(150);
  struct Case {
    SDKTagBaseC* tag;
    // 0 means that the tag has no control of its own to go with it. Position 1 is asked for as
    // well because 0 also ends the list, so no tag here has more than one.
    int buddy;
  } cases[] = {{&d->Backing, 1070},       {&d->LampTimer, 1072},     {&d->SleepTimer, 1073},
               {&d->ADBlankWhiteStr, 1074}, {&d->ADBlankBlackStr, 1075}, {&d->ADBlankWhite, 1076},
               {&d->ColorDropout, 1077},  {&d->ADBlankBlack, 0},     {&d->Deskew, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.tag->GetBuddyControl(0), c.buddy) << c.tag->GetName();
    EXPECT_EQ(c.tag->GetBuddyControl(1), 0) << "the list ends";
  }
}

TEST_F(Group1, TheReminderSwitchesFollowTheReminderObject) {
  auto d = StartDriver(150);
  EXPECT_EQ(d->ISPOPUPENABLED.GetLong(0), 0) << "no reminder object";
  EXPECT_FALSE(d->ISPOPUPENABLED.IsVisible());
  EXPECT_TRUE(d->DontShowAgain.IsVisible());
  d->m_pPopup = std::make_unique<SDKPopupC>();
  d->m_pPopup->PopupInit("k773x", 150);
  // PopupInit found no EnablePromo setting, so having the object is not enough to switch the
  // reminder on.
  EXPECT_EQ(d->ISPOPUPENABLED.GetLong(0), 0) << "a reminder that is switched off";
  EXPECT_FALSE(d->ISPOPUPENABLED.IsVisible());
  EXPECT_TRUE(d->DontShowAgain.IsVisible()) << "not in its first showing";
  EXPECT_EQ(d->DontShowAgain.GetLong(0), 0);

  // A reminder switched on: the tag reads 1 and shows.
  static constexpr plat::DialogTemplate kPopupTemplate[] = {
      {"DATEPOPUP", plat::LANG_ENGLISH_US, "Reminder", 0, 100, 40, "MS Sans Serif", 8, {}},
  };
  // The template is static, so it stays valid for as long as the resources refer to it.
  plat::SetDialogResources(kPopupTemplate);
  plat::MemoryRegistry reg;
  // The key ends in the same name and model code that PopupInit is given below. The value has to
  // be there before that call.
  reg.Put("SOFTWARE\\Tessary\\k773x\\150", "EnablePromo", 1);
  d->m_pPopup = std::make_unique<SDKPopupC>();
  d->m_pPopup->PopupInit("k773x", 150);
  EXPECT_EQ(d->ISPOPUPENABLED.GetLong(0), 1);
  EXPECT_TRUE(d->ISPOPUPENABLED.IsVisible());
  // The dialog resources are shared by the whole process; clearing them keeps this template out of
  // later tests.
  plat::SetDialogResources({});
}

}  // namespace
