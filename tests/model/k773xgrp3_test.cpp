// The third group's rules that compute: the binarisation method's choices, the exchange with
// automatic brightness, the noise cell view, the presets, the endorser's view, counter and margin,
// and the barcode switches over BarType with the driver's manager.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/sdkseam.h"
#include "imageproc/ipmgr.h"
#include "qoxip/ipcomp.h"
#include "platform/ui/testkit.h"
#include "tags/sdktags.h"
#include "tests/model/k773xgrp3.h"
#include "tests/support/settings_dir.h"

namespace {

using grp3::Describe;
using grp3::GroupDriverC;

// Runs f and hands back the code of an SDKErrorC, or 0 when nothing was thrown. Other exception
// types pass through, so they fail the test instead of being mistaken for a code.
int32_t Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const SDKErrorC& e) {
    return e.Error();
  }
  return 0;
}

class Group3 : public ::testing::Test {
 protected:
  // Properties outlast the driver, so those a test sets by itself, such as the replaced page entry
  // in the margin test, are dropped here before the next test.
  void TearDown() override { SDKResetModelProperties(); }
  // Model code 150 or -1, the scanner's options on or off; filters and barcodes granted.
  std::unique_ptr<GroupDriverC> Start(int32_t lModel, bool bOptions, bool bGrant = false) {
    // The grants have to be in place before StartDriver, which builds the driver from them. They
    // are reset right after it, so a second Start in the same test gets filters and barcodes only
    // if it asks for them.
    if (bGrant) {
      SDKSetModelProperty(13100, 1, nullptr);
      SDKSetModelProperty(13200, 1, nullptr);
    }
    std::unique_ptr<GroupDriverC> d = grp3::StartDriver(lModel, bOptions);
    SDKResetModelProperties();
    return d;
  }
  // Returns every element up to the tag's length, trailing zeros included, so a comparison checks
  // the length as well as the codes.
  std::vector<int32_t> Elements(SDKTagBaseC& tag) {
    std::vector<int32_t> v;
    for (int i = 0; i < tag.GetLength(); ++i) v.push_back(tag.GetLong(i));
    return v;
  }
  TempSettingsDir m_settings;
};

// Binarisation ----------------------------------------------------------------------------------

TEST_F(Group3, TheBinarisationMethodsFollowTheModelOptionDitherAndOutline) {
  // The choice is worked out from the model code, the option, the dithering and the outline at the
  // time it is asked for. With outline 1 and no option, code -1 loses method 3 and offers "L0/0",
  // while 151 in the same state keeps "L0,3/0".
  struct CaseC {
    int32_t lModel;
    bool bOption;
    const char* dither;
    int32_t lOutline;
    const char* choice;
  };
  const CaseC cases[] = {
      {150, true, "None", 0, "L0,3,2/0"},       {150, true, "Pattern 1", 0, "L0,2/0"},
      {150, true, "None", 1, "L0/0"},           {150, false, "None", 0, "L0/0"},  // not settable
      {-1, false, "None", 0, "L0,3/0"},         {-1, false, "None", 1, "L0/0"},
      {-1, false, "Pattern 1", 0, "L0,3/0"},    {-1, true, "Pattern 1", 0, "L0,2/0"},
      {-1, true, "None", 1, "L0/0"},            {151, false, "None", 1, "L0,3/0"},  // only -1 drops 3
  };
  for (const CaseC& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lModel << (c.bOption ? " option " : " ") << c.dither << " outline "
                                    << c.lOutline);
    // The driver starts as 150 so that "Pattern 1" is among its halftones, and only then takes the
    // row's model code. This works because the method's choice reads m_iModelCode when queried and
    // not at the start.
    std::unique_ptr<GroupDriverC> d = Start(150, c.bOption);  // the K7739D's halftones
    d->m_iModelCode = c.lModel;
    d->Outline.SetTagLong(c.lOutline);
    d->Dither.SetAscii(c.dither);
    // A dither write that did not take would leave the row testing another state, so the row stops
    // here.
    ASSERT_STREQ(d->Dither.GetAscii(), c.dither);
    EXPECT_EQ(Describe(d->RQMSelection), c.choice);
  }
}

// Grey hides the method without losing it. The stored 3 reads as 0 at 8 bits, the write of 2 is
// dropped, and back at 1 bit the 3 shows again; a 2 there would mean the grey write had been
// stored.
TEST_F(Group3, InGreyTheMethodReadsZeroAndRefusesWrites) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  d->RQMSelection.SetTagLong(3);
  d->BitsPerSample.SetTagLong(8);
  EXPECT_EQ(d->RQMSelection.GetLong(0), 0);
  d->RQMSelection.SetTagLong(2);
  d->BitsPerSample.SetTagLong(1);
  EXPECT_EQ(d->RQMSelection.GetLong(0), 3) << "the grey write was refused";
}

// Writing method 3 or 2 also sets BrightnessAuto to 1, and writing 0 takes both back to 0. The
// loop checks this for one window and then for Window 0.
TEST_F(Group3, AMethodTurnsAutomaticBrightnessOnAndNoMethodTurnsItOff) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  for (int32_t window : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "Window " << window);
    d->Window.SetLong(0, window);
    d->RQMSelection.SetTagLong(3);
    EXPECT_EQ(d->BrightnessAuto.GetLong(0), 1);
    EXPECT_EQ(d->RQMSelection.GetLong(0), 3);
    d->RQMSelection.SetTagLong(2);
    EXPECT_EQ(d->BrightnessAuto.GetLong(0), 1);
    d->RQMSelection.SetTagLong(0);
    EXPECT_EQ(d->BrightnessAuto.GetLong(0), 0);
    EXPECT_EQ(d->RQMSelection.GetLong(0), 0);
  }
  // Window 0 wrote both sides.
  for (int32_t side : {1, -1}) {
    d->Window.SetLong(0, side);
    d->RQMSelection.SetTagLong(3);
  }
  // Both sides hold method 3 at this point, so one write of 0 through Window 0 has to clear each
  // of them. Reading through Window 0 alone could not show a side that was missed.
  d->Window.SetLong(0, 0);
  d->RQMSelection.SetTagLong(0);
  for (int32_t side : {1, -1}) {
    d->Window.SetLong(0, side);
    EXPECT_EQ(d->BrightnessAuto.GetLong(0), 0) << side;
    EXPECT_EQ(d->RQMSelection.GetLong(0), 0) << side;
  }
}

// The view maps 3, 4 and 5 to the bits 0x04, 0x08 and 0x10 of PixelPatch, and 2 to none of them. A
// write clears all three, sets its own and leaves the other bits alone: 0x1E with view 2 becomes
// 0x02, and 0x01 with view 3 becomes 0x05.
TEST_F(Group3, TheCellSizeViewSetsOneBitOfPixelPatchAndRefusesOtherValues) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  // PixelPatch and its view are settable only in the normal method, so method 2 comes first.
  d->RQMSelection.SetTagLong(2);
  EXPECT_EQ(d->PixelPatch.GetLong(0), 0) << "the view's default leaves PixelPatch's own";
  struct CaseC {
    int32_t lPatch, lView, lPatchAfter, lRead;
  };
  for (const CaseC& c : {CaseC{0, 4, 0x08, 4}, CaseC{0x01, 3, 0x05, 3}, CaseC{0x1E, 2, 0x02, 2},
                         CaseC{0x14, 5, 0x10, 5}}) {
    d->PixelPatch.SetTagLong(c.lPatch);
    d->PixelPatchRadio.SetTagLong(c.lView);
    EXPECT_EQ(d->PixelPatch.GetLong(0), c.lPatchAfter) << c.lPatch << " " << c.lView;
    EXPECT_EQ(d->PixelPatchRadio.GetLong(0), c.lRead);
  }
  // Reads: the lowest of the three tested bits wins; none of them reads 2.
  for (auto [patch, read] : {std::pair{0x14, 3}, std::pair{0x18, 4}, std::pair{0x01, 2}, std::pair{0x00, 2}}) {
    d->PixelPatch.SetTagLong(patch);
    EXPECT_EQ(d->PixelPatchRadio.GetLong(0), read) << patch;
  }
  // 0x09 has one cell bit and one other bit set, so a refused write that had already cleared or
  // added something would show.
  d->PixelPatch.SetTagLong(0x09);
  for (int32_t bad : {1, 6, 0, -1, 33, INT_MIN, INT_MAX}) {
    EXPECT_EQ(Raised([&] { d->PixelPatchRadio.SetTagLong(bad); }), QOX_ERR_PARAM) << bad;
    EXPECT_EQ(d->PixelPatch.GetLong(0), 0x09) << bad;
  }
  // With 0x20 set the view reads 0, which lies outside its own values 2 to 5, so a caller can tell
  // it from a real cell size.
  d->PixelPatch.SetTagLong(0x20);
  EXPECT_FALSE(d->PixelPatchRadio.IsEnabled()) << "noise removal off";
  EXPECT_EQ(d->PixelPatchRadio.GetLong(0), 0);
}

// Presets -----------------------------------------------------------------------------------------

TEST_F(Group3, EachPresetReadsBackUnderBothModelCodes) {
  // -1 offers no preset 3, and its row cannot take effect there: PixelPatch is never settable.
  for (int32_t model : {150, -1}) {
    for (int32_t preset = 0; preset <= 4; ++preset) {
      SCOPED_TRACE(testing::Message() << model << " preset " << preset);
      std::unique_ptr<GroupDriverC> d = Start(model, true);
      // Mirroring alone makes the settings read as 5, so a preset has to clear it to be recognised
      // again.
      d->MirrorImage.SetTagLong(1);
      d->ScanRecipe.SetTagLong(preset);
      EXPECT_EQ(d->ScanRecipe.GetLong(0), model == -1 && preset == 3 ? 5 : preset);
      EXPECT_EQ(d->MirrorImage.GetLong(0), 0);
      EXPECT_EQ(d->SamplesPerPixel.GetLong(0), 1);
    }
  }
}

TEST_F(Group3, TheNoisePresetSetsTheNormalMethodAndNeedsNoBackgroundRemoval) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  // The qualified call stores 0x20 past PixelPatch's own rules. The method is still 0 here, and
  // outside the normal method the tag offers only 32, which is the same value.
  d->PixelPatch.SDKTagLongC::SetLong(0, 0x20);
  d->ScanRecipe.SetTagLong(3);
  EXPECT_EQ(d->RQMSelection.GetLong(0), 2);
  EXPECT_EQ(d->ThresholdTracking.GetLong(0), 4);
  EXPECT_EQ(d->RQMFilter.GetLong(0), 1);
  EXPECT_EQ(d->PixelPatch.GetLong(0), 0x10) << "0x20 cleared, then cell 5x5";
  EXPECT_EQ(d->PixelPatchRadio.GetLong(0), 5);
  EXPECT_EQ(d->ScanRecipe.GetLong(0), 3);

  // Without a model background removal is a setting of its own (elsewhere a view of Emphasis,
  // which the preset clears first).
  std::unique_ptr<GroupDriverC> e = Start(-1, true);
  e->RQMSelection.SetTagLong(2);
  e->BgRemoval.SetTagLong(1);
  // Without this check the 5 below could come from a background removal that was never on.
  ASSERT_EQ(e->BgRemoval.GetLong(0), 1);
  e->ScanRecipe.SetTagLong(3);
  EXPECT_EQ(e->ScanRecipe.GetLong(0), 5) << "PixelPatch is not settable with background removal";
}

TEST_F(Group3, CustomSettingsChangeNothingAndMirrorOrReverseMakeThem) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  d->ScanRecipe.SetTagLong(1);
  // Writing 5 applies no settings, so the values of preset 1 stay, variance 3 among them, and the
  // tag still reads 1. What was last written does not decide the reading.
  d->ScanRecipe.SetTagLong(5);
  EXPECT_EQ(d->ScanRecipe.GetLong(0), 1);
  EXPECT_EQ(d->RQMVariance.GetLong(0), 3);
  // Mirror and reverse are tried one at a time, each put back to 0 before the next step, so each 5
  // has a single cause.
  d->MirrorImage.SetTagLong(1);
  EXPECT_EQ(d->ScanRecipe.GetLong(0), 5);
  d->MirrorImage.SetTagLong(0);
  d->ReverseImageFormat.SetTagLong(1);
  EXPECT_EQ(d->ScanRecipe.GetLong(0), 5);
  d->ReverseImageFormat.SetTagLong(0);
  // Method 3, variance 3 and mixed scan read as preset 4 whatever the emphasis.
  d->MixedScan.SetTagLong(1);
  d->Emphasis.SetTagLong(2);
  EXPECT_EQ(d->ScanRecipe.GetLong(0), 4);
  // These are the nearest values outside 0 to 5 on either side.
  for (int32_t bad : {6, -1})
    EXPECT_EQ(Raised([&] { d->ScanRecipe.SetTagLong(bad); }), QOX_ERR_PARAM) << bad;
  // With -1, 3 is not offered but its row is applied.
  std::unique_ptr<GroupDriverC> m = Start(-1, true);
  m->ScanRecipe.SetTagLong(3);
  EXPECT_EQ(m->RQMSelection.GetLong(0), 2);
  EXPECT_EQ(m->ThresholdTracking.GetLong(0), 4);
}

// Inside a bulk scope a write to ScanRecipe stores the number and runs no preset. The driver is
// put in grey with method 0 first, because an applied preset would disturb both.
TEST_F(Group3, InABulkUpdateAPresetOnlyKeepsItsValue) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  d->ScanRecipe.SetTagLong(2);
  // The method is cleared before the switch to grey, since grey refuses writes to it.
  d->RQMSelection.SetTagLong(0);
  d->BitsPerSample.SetTagLong(8);
  {
    SDKBulkScopeC bulk(d.get());
    d->ScanRecipe.SetTagLong(1);
    // The base read gives the stored number, where ScanRecipe's own read works from the settings.
    EXPECT_EQ(d->ScanRecipe.SDKTagLongC::GetLong(0), 1);
  }
  EXPECT_EQ(d->BitsPerSample.GetLong(0), 8) << "no black and white forced";
  EXPECT_EQ(d->RQMSelection.SDKTagLongC::GetLong(0), 0);
  // Going back to the default outside the bulk scope must not force black and white either.
  d->ScanRecipe.SetDefault();
  EXPECT_EQ(d->BitsPerSample.GetLong(0), 8);
}

// Endorser ----------------------------------------------------------------------------------------

TEST_F(Group3, TheEndorserTextTurnsPrintingOnBeforeItSetsTheString) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  d->EndorserStringTag.SetAscii("Batch %");
  EXPECT_EQ(d->EndorserStringEnable.GetLong(0), 1);
  EXPECT_STREQ(d->EndorserString.GetAscii(), "Batch %");
  EXPECT_STREQ(d->EndorserStringTag.GetAscii(), "Batch %");
  EXPECT_STREQ(d->EndorserStringTag.GetValueText(0, 0), "Batch %");
  d->EndorserStringTag.SetAscii("");
  EXPECT_EQ(d->EndorserStringEnable.GetLong(0), 0);
  EXPECT_STREQ(d->EndorserString.SDKTagAsciiC::GetAscii(), "") << "emptied before printing went off";
  // Printing off hides a string the tag holds.
  d->EndorserString.SDKTagAsciiC::SetAscii("Kept");
  EXPECT_STREQ(d->EndorserStringTag.GetAscii(), "");

  std::unique_ptr<GroupDriverC> none = Start(150, false);
  none->EndorserStringTag.SetAscii("Batch %");
  EXPECT_EQ(none->EndorserStringEnable.GetLong(0), 0) << "no endorser";
  EXPECT_STREQ(none->EndorserStringTag.GetAscii(), "");
  // The base read shows the "%" the tag held already, so no part of "Batch %" was stored.
  EXPECT_STREQ(none->EndorserString.SDKTagAsciiC::GetAscii(), "%");
}

// The start value is reduced modulo the maximum plus one, and a negative remainder is lifted by
// that modulus. For a maximum of 99999, INT_MIN leaves -83648, and adding 100000 gives 16352;
// INT_MAX leaves 83647. Kind 16 wraps at 65536, so -2 becomes 65534.
TEST_F(Group3, TheCounterWrapsWithinTheMaximumOfItsType) {
  struct CaseC {
    int32_t lKind, lType, lValue, lStored;
  };
  const CaseC cases[] = {
      {24, 1, 100000, 0},       {24, 1, -1, 99999},        {24, 1, 99999, 99999},  {24, 1, INT_MIN, 16352},
      {24, 32, 0x1000000, 0},   {24, 32, -1, 0xFFFFFF},   {16, 1, 65536, 0},      {16, 1, -2, 65534},
      {24, 1, INT_MAX, 83647},
  };
  for (const CaseC& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lKind << " " << c.lType << " " << c.lValue);
    std::unique_ptr<GroupDriverC> d = Start(150, true);
    // The kind is replaced before type and value are written, because the two together decide the
    // maximum used for the wrap.
    d->m_iEndorserKind = c.lKind;
    d->EndorserType.SetTagLong(c.lType);
    d->EndorserIncStart.SetTagLong(c.lValue);  // printing stays off: outside a dialog it is settable
    EXPECT_EQ(d->EndorserIncStart.GetLong(0), c.lStored);
  }
}

// Leading spaces and a plus sign are accepted, reading stops at the first character that is no
// digit, and text without a number gives 0. A number too large for 32 bits is first held at
// INT_MAX or INT_MIN and then wrapped, hence 83647 and 16352.
TEST_F(Group3, TheCounterTextIsPlainDecimalAndSaturatesBeforeItWraps) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  struct CaseC {
    const char* text;
    int32_t lStored;
  };
  for (const CaseC& c : {CaseC{"  42abc", 42}, CaseC{"abc", 0}, CaseC{"99999999999", 83647},
                         CaseC{"-99999999999", 16352}, CaseC{"+7", 7}}) {
    d->EndorserIncStart.SetValueText(c.text, 0);
    EXPECT_EQ(d->EndorserIncStart.GetLong(0), c.lStored) << c.text;
  }
  d->EndorserIncStart.SetTagLong(42);
  // The pointer refers to storage owned by the calling thread. The second thread writes its "77"
  // into its own buffer, so the text taken here still reads "42" afterwards.
  const char* mine = d->EndorserIncStart.GetValueText(0, 0);
  std::string other;
  std::thread([&] {
    // The thread is joined straight away, so the two threads do not touch the tag at the same
    // time.
    d->EndorserIncStart.SDKTagLongC::SetLong(0, 77);
    other = d->EndorserIncStart.GetValueText(0, 0);
  }).join();
  EXPECT_EQ(other, "77");
  EXPECT_STREQ(mine, "42") << "each thread has its own text";
}

// Without a model the upper end grows with the page length along the feed: 209 for 11 inches, 285
// for 14 and 361 for 17. That is 76 more for 3 inches, or 25.4 each, so the margin counts in
// millimetres. It is not allowed below the lower end 42, which is also the default.
TEST_F(Group3, TheTopMarginFollowsThePageLengthExceptOnTheK7739D) {
  struct CaseC {
    int32_t lModel;
    const char* page;
    int32_t lOrientation;
    const char* choice;
  };
  const CaseC cases[] = {
      {150, "Double Letter - 11 x 17 in", 1, "R5..430/5"},
      {-1, "Letter - 8.5 x 11 in", 1, "R42..209/42"},
      {-1, "Legal - 8.5 x 14 in", 1, "R42..285/42"},
      {-1, "Double Letter - 11 x 17 in", 1, "R42..361/42"},
      {-1, "Card - 3 x 4 in", 1, "R42..42/42"},    // 31 would invert the range
      {-1, "Letter - 8.5 x 11 in", 2, "R42..133/42"},  // turned: the 8.5 inches run along the feed
  };
  // This has to precede the driver's start, which reads the pages from the properties.
  SDKSetModelProperty(3001 | SDK_DEF_TEXT, 0, "Card - 3 x 4 in,3in,4in");  // in place of A3
  for (const CaseC& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lModel << " " << c.page << " " << c.lOrientation);
    // StartDriver is called directly because the fixture's Start resets the properties, which
    // would take the card page away from the rows after the first.
    std::unique_ptr<GroupDriverC> d = grp3::StartDriver(150, true);  // the K7739D's pages
    d->m_iModelCode = c.lModel;
    d->PageSize.SetAscii(c.page);
    ASSERT_STREQ(d->PageSize.GetAscii(), c.page);
    d->ScanOrientation.SetLong(0, c.lOrientation);
    EXPECT_EQ(Describe(d->EndorserYOffset), c.choice);
  }
}

// Without a model the counter type writes the limit: 43 characters for type 32 and 40 for type 1.
// With model code 150 the 30 filled in at the start stays.
TEST_F(Group3, TheCounterTypeSetsTheStringLimitWithoutAModel) {
  std::unique_ptr<GroupDriverC> d = Start(-1, true);
  d->EndorserType.SetTagLong(32);
  EXPECT_EQ(d->m_iEndorserMaxChars, 43);
  d->EndorserType.SetTagLong(1);
  EXPECT_EQ(d->m_iEndorserMaxChars, 40);
  std::unique_ptr<GroupDriverC> k = Start(150, true);
  k->EndorserType.SetTagLong(32);
  EXPECT_EQ(k->m_iEndorserMaxChars, 30);
}

// With a dialog active the margin is open only while printing is on. Until then it reads 0 and
// drops the 30, and turning printing on brings back the 20 stored earlier.
TEST_F(Group3, InASettingsDialogTheEndorserSettingsWaitForPrinting) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  d->EndorserYOffset.SetTagLong(20);
  d->m_bDialogActive = 1;
  EXPECT_EQ(d->EndorserYOffset.GetLong(0), 0);
  d->EndorserYOffset.SetTagLong(30);
  d->EndorserStringEnable.SetTagLong(1);
  EXPECT_EQ(d->EndorserYOffset.GetLong(0), 20) << "the dialog's write was refused";
  EXPECT_EQ(d->EndorserMaxValue.GetLong(0), 99999);
}

// Page detection and firmware ------------------------------------------------------------------------

TEST_F(Group3, WithoutAModelCroppingDetectsTheLengthWhereTheScannerCan) {
  for (bool pageLength : {true, false}) {
    std::unique_ptr<GroupDriverC> d = Start(-1, false);
    d->m_bPageLengthDetect = pageLength;
    d->m_bHasBacking = true;  // cropping needs the backing
    d->DetectPageLength.SetTagLong(0);
    d->Cropping.SetTagLong(1);
    ASSERT_EQ(d->Cropping.GetLong(0), 1);
    EXPECT_FALSE(d->DetectPageLength.IsEnabled());
    EXPECT_EQ(d->DetectPageLength.GetLong(0), pageLength ? 1 : 0);
    EXPECT_FALSE(d->DetectPageSize.IsVisible());
    EXPECT_EQ(d->DetectPageSize.GetLong(0), 0);
  }
  std::unique_ptr<GroupDriverC> k = Start(150, false);  // the page-length page refused
  k->DetectPageLength.SetTagLong(1);
  EXPECT_EQ(k->DetectPageLength.GetLong(0), 0);
}

// The tag reads m_szFirmware each time it is asked, so text copied into the field shows at once in
// its visibility, its value and the default of its choice.
TEST_F(Group3, TheFirmwareShowsWhatTheScannerReportedAndHidesWithoutIt) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);
  EXPECT_FALSE(d->ScannerFirmware.IsVisible());
  EXPECT_STREQ(d->ScannerFirmware.GetAscii(), "");
  std::strcpy(d->m_szFirmware, "4.10");
  EXPECT_TRUE(d->ScannerFirmware.IsVisible());
  EXPECT_STREQ(d->ScannerFirmware.GetAscii(), "4.10");
  EXPECT_STREQ(d->ScannerFirmware.GetChoice()->GetAsciiDefault(), "4.10");
}

// Barcodes over BarType -----------------------------------------------------------------------------

TEST_F(Group3, TheBarcodeSwitchOnSelectsTheManagersCodesAndOffClearsThem) {
  std::unique_ptr<GroupDriverC> d = Start(150, true, true);
  d->BarType.SetLong(0, 8);  // the patch code
  d->BarcodeZENA.SetTagLong(1);
  EXPECT_EQ(d->BarcodeEnabled.GetLong(0), 1);
  EXPECT_EQ(d->BarcodeZENA.GetLong(0), 1);
  EXPECT_EQ(Elements(d->BarType), (std::vector<int32_t>{8, 4, 3, 15, 12, 18, 1, 14, 13, 2, 21, 22}));
  d->BarcodeZENA.SetTagLong(0);
  EXPECT_EQ(Elements(d->BarType), std::vector<int32_t>(12, 0)) << "codes and the patch code removed";
  EXPECT_EQ(d->BarcodeZENA.GetLong(0), 0);
  // The switch reads 1 whenever reading is on for some code, here the patch code, and not only
  // after it was set itself.
  d->PatchcodeEnabled.SetTagLong(1);
  EXPECT_EQ(d->BarcodeZENA.GetLong(0), 1) << "patch codes alone";
}

// Reading turned off another way leaves the switch's stored 1 behind; 1 still turns it on.
TEST_F(Group3, TheBarcodeSwitchTurnsReadingOnAfterItWasTurnedOffAnotherWay) {
  std::unique_ptr<GroupDriverC> d = Start(150, true, true);
  const std::function<void()> ways[] = {
      [&] { d->BarcodeEnabled.SetTagLong(0); },
      [&] { d->BarType.SetTagLong(0); },
  };
  for (const auto& off : ways) {
    d->BarcodeZENA.SetTagLong(1);
    ASSERT_EQ(d->BarcodeZENA.GetLong(0), 1);
    off();
    ASSERT_EQ(d->BarcodeZENA.GetLong(0), 0);
    d->BarcodeZENA.SetTagLong(1);
    EXPECT_EQ(d->BarcodeZENA.GetLong(0), 1);
    EXPECT_EQ(d->BarcodeEnabled.GetLong(0), 1);
    EXPECT_TRUE(d->BarType.ContainsLong(15));
  }
}

// Setting a switch puts its code in the first free element, so 4 comes before 3 in the order of
// the writes. Setting Barcode39 twice adds no second 3.
TEST_F(Group3, SymbologySwitchesAreMembershipsOfTheirCodes) {
  std::unique_ptr<GroupDriverC> d = Start(150, true, true);
  d->Barcode25.SetTagLong(1);
  d->Barcode39.SetTagLong(1);
  d->Barcode39.SetTagLong(1);
  std::vector<int32_t> expected(12, 0);
  expected[0] = 4;
  expected[1] = 3;
  EXPECT_EQ(Elements(d->BarType), expected);
  d->Barcode25.SetTagLong(0);
  expected = std::vector<int32_t>(12, 0);
  expected[0] = 3;
  EXPECT_EQ(Elements(d->BarType), expected) << "later codes move down, the count stays";
  EXPECT_EQ(d->Barcode25.GetLong(0), 0);
  EXPECT_EQ(d->Barcode39.GetLong(0), 1);
  // Every element in use (codes the standard reader offers besides the switches'): one more.
  d->m_pIPManager->SetInternal(false);
  const int32_t full[] = {31, 33, 17, 6, 34, 35, 5, 36, 32, 4, 3, 15};
  for (int i = 0; i < 12; ++i) d->BarType.SetLong(i, full[i]);
  // Code 2 is not among the twelve, and no element is 0, so BarType grows from 12 to 13 and the
  // code lands at index 12.
  d->BarcodeEan13.SetTagLong(1);
  EXPECT_EQ(d->BarType.GetLength(), 13);
  EXPECT_EQ(d->BarType.GetLong(12), 2);
  {
    SDKBulkScopeC bulk(d.get());
    // In the bulk scope the switch reads 1 though code 1 is not in BarType, so this reading does
    // not come from membership.
    EXPECT_EQ(d->BarcodeEan8.GetLong(0), 1);
    d->BarcodeEan8.SetTagLong(1);
  }
  EXPECT_FALSE(d->BarType.ContainsLong(1)) << "a bulk write only stores";
}

// With 11 codes offered, BarType has 12 elements and its choice has 13 entries: 0 at index 0, the
// codes at 1 to 11 and 8 at index 12. With the standard reader's 20 codes the counts are 21 and
// 22.
TEST_F(Group3, BarTypeHasOneElementMoreThanTheManagerOffersAndItsChoiceTwoEntriesMore) {
  std::unique_ptr<GroupDriverC> d = Start(150, true, true);
  for (bool internal : {true, false}) {
    d->m_pIPManager->SetInternal(internal);
    int offered = internal ? 11 : 20;
    d->BarType.SetDefault();
    EXPECT_EQ(d->BarType.GetLength(), offered + 1);
    EXPECT_EQ(d->TagGetLengthDefault(1692), offered + 1);
    EXPECT_EQ(d->GetChoiceCount(1692), offered + 2) << "0, the codes, 8";
    SDKChoicePtrC c = d->BarType.GetChoice();
    EXPECT_EQ(c->GetLong(0), 0);
    EXPECT_EQ(c->GetLong(offered + 1), 8);
    // The length is cut to 3 first to show that PullBarTypes restores the full length and fills
    // the rest, even though the manager holds a single code.
    d->BarType.SetLength(3);
    d->m_pIPManager->ClearBarTypes();
    d->m_pIPManager->AddBarType(15);
    d->PullBarTypes();
    EXPECT_EQ(d->BarType.GetLength(), offered + 1);
    EXPECT_EQ(d->BarType.GetLong(0), 15);
  }
  // Before the manager: nothing offered, and no configuration.
  d->m_pIPManager.reset();
  EXPECT_EQ(Describe(d->BarType), "L0,8/0");
  EXPECT_EQ(d->BarType.GetDefaultLength(), 1);
  EXPECT_EQ(Raised([&] { d->BarcodeConfigureDlg.SetTagLong(1); }), QOX_ERR_NOTALLOWED);
  EXPECT_EQ(Raised([&] { d->FilterConfigureDlg.SetTagLong(1); }), QOX_ERR_NOTALLOWED);
  EXPECT_EQ(Raised([&] { d->BarcodeConfigureDlg.SetTagLong(0); }), 0) << "only 1 runs";
}

// With the manager gone a configuration run can only fail, so the error shows that a run was
// started. A filter text of 54 characters starts one, while 55 characters are taken as a usable
// setting and the switch simply goes on.
TEST_F(Group3, FilterSwitchWithAShortTextRunsTheConfigurationButNotInsideOne) {
  std::unique_ptr<GroupDriverC> d = Start(150, true, true);
  d->m_pIPManager.reset();
  d->FilterParameters.SetAscii(std::string(54, 'x').c_str());
  EXPECT_EQ(Raised([&] { d->FilterEnabled.SetTagLong(1); }), QOX_ERR_NOTALLOWED) << "the run was asked for";
  d->FilterParameters.SetAscii(std::string(55, 'x').c_str());
  d->FilterEnabled.SetTagLong(1);
  EXPECT_EQ(d->FilterEnabled.GetLong(0), 1);
  d->FilterEnabled.SetTagLong(0);
  d->FilterParameters.SetAscii("");
  // While the flag is set, even an empty text starts no run. The values a run takes back can
  // therefore set this switch without opening a second run.
  d->m_bIPConfiguring = true;  // a run's own take-back
  d->FilterEnabled.SetTagLong(1);
  EXPECT_EQ(d->FilterEnabled.GetLong(0), 1);
  EXPECT_EQ(Raised([&] { d->BarcodeConfigureDlg.SetTagLong(1); }), QOX_ERR_NOTALLOWED) << "no run inside a run";
  d->m_bIPConfiguring = false;
}

// The reader's window has a box per named type, 1000 + its bar-type id.
TEST_F(Group3, ABarcodeConfigurationTakesTheReadersSettingsBackIntoTheTags) {
  std::unique_ptr<GroupDriverC> d = Start(150, true, true);
  // The standard reader offers 20 codes, which is why BarType is compared at 21 elements below.
  d->m_pIPManager->SetInternal(false);
  d->Barcode39.SetTagLong(1);  // Code 39 (3) alone
  // The user adds Code 128 (15), then OK.
  ASSERT_TRUE(plat::SetInputScript("click #1015\nclick #1"));
  d->BarcodeConfigureDlg.SetTagLong(1);
  plat::ClearInputScript();
  // The tag goes back to 0 after the run, so writing 1 again starts another one.
  EXPECT_EQ(d->BarcodeConfigureDlg.GetLong(0), 0);
  EXPECT_EQ(d->BarcodeEnabled.GetLong(0), 1);
  EXPECT_STREQ(d->BarcodeParameters.GetAscii(), "TypeMask=0x6");
  std::vector<int32_t> expected(21, 0);
  expected[0] = 3;
  expected[1] = 15;
  EXPECT_EQ(Elements(d->BarType), expected);
  EXPECT_FALSE(d->m_bIPConfiguring);
}

// A filter run hands the chosen codes over and takes back only a barcode text it finds: Code 39
// chosen without a barcode text stays chosen, in both modes, after OK and Cancel, whichever tag
// asked for the run.
TEST_F(Group3, AFilterConfigurationKeepsTheBarcodeSelection) {
  std::unique_ptr<GroupDriverC> d = Start(150, true, true);
  // Two modes, two triggers and two buttons on one driver, so each round first brings the
  // selection back to a known state.
  for (bool internal : {false, true})
    for (SDKTagBaseC* trigger : {static_cast<SDKTagBaseC*>(&d->FilterEnabled), static_cast<SDKTagBaseC*>(&d->FilterConfigureDlg)})
      for (const char* button : {"click #1", "click #2"}) {
        SCOPED_TRACE(std::string(internal ? "internal " : "standard ") + trigger->GetName() + " " + button);
        d->m_pIPManager->SetInternal(internal);
        // Turning reading off first drops the codes of the round before, which leaves Code 39
        // alone at index 0.
        d->BarcodeEnabled.SetTagLong(0);
        d->Barcode39.SetTagLong(1);
        ASSERT_EQ(d->BarcodeEnabled.GetLong(0), 1);
        ASSERT_STREQ(d->BarcodeParameters.GetAscii(), "");
        ASSERT_TRUE(plat::SetInputScript(button));
        // FilterEnabled starts a run here because the filter text is empty, and FilterConfigureDlg
        // because 1 was written to it. A result of 0 means that Cancel is not reported as an error
        // either.
        EXPECT_EQ(Raised([&] { trigger->SetLong(0, 1); }), 0);
        plat::ClearInputScript();
        EXPECT_EQ(d->BarcodeEnabled.GetLong(0), 1);
        EXPECT_EQ(d->Barcode39.GetLong(0), 1);
        EXPECT_EQ(d->BarType.GetLong(0), 3);
        EXPECT_EQ(d->BarcodeZENA.GetLong(0), 1);
        EXPECT_EQ(d->FilterEnabled.GetLong(0), 0) << "no filter chain";
      }
}

// Without the grants the writes raise nothing and store nothing. The base reads look behind the
// tags' own rules and find 0, so no hidden value could come to light later.
TEST_F(Group3, WithoutSupportTheImageProcessingTagsReadTheirDisabledValues) {
  std::unique_ptr<GroupDriverC> d = Start(150, true);  // the K7739D table: 13100 and 13200 are 0
  d->BarcodeZENA.SetTagLong(1);
  d->Barcode39.SetTagLong(1);
  d->BarcodeParameters.SetAscii("TypeMask=0x2");
  EXPECT_EQ(d->BarcodeZENA.GetLong(0), 0);
  for (int i = 0; i < d->BarType.GetLength(); ++i) EXPECT_EQ(d->BarType.SDKTagLongC::GetLong(i), 0) << i;
  EXPECT_STREQ(d->BarcodeParameters.GetAscii(), "");
  d->FilterEnabled.SetTagLong(1);
  EXPECT_EQ(d->FilterEnabled.SDKTagLongC::GetLong(0), 0);
}

}  // namespace
