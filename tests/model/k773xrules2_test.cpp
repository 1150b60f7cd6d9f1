// The rules of the second K773x tag group in-process: the grey duplex rule of the K7739D's
// dialogs, the colour resolutions by page size, the length rule, the longest page, the scan
// limits that follow the bit depth, JPEG without the option, the read-only rule at the back
// window, and the chains of sets that end after one pass.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>

#include "tests/model/k773xgroup2.h"

namespace {

using namespace k773xtest;

constexpr int32_t kMinus1 = -1;

SetupC Make(int32_t code, int32_t mode, uint32_t options = 0, bool dialog = false) {
  SetupC s;
  s.lModelCode = code;
  s.lMode = mode;
  s.dwOptions = options;
  s.bDialog = dialog;
  return s;
}

// The stored values, not brought into the choices.
int32_t StoredLong(SDKTagLongC& tag) { return tag.SDKTagLongC::GetLong(0); }
int32_t StoredDpi(K773xDriverC& d) { return d.XResolution.SDKTagRatC::GetRational(0).ToLong(); }

// Grey duplex scanning of the K7739D -----------------------------------------------------------

struct DuplexCaseC {
  const char* lpszName;
  bool bDialog;
  int32_t lMode;
  int32_t lScanType, lDpi;  // before
  bool bSetScanType;        // else XResolution is set
  int32_t lValue;
  int32_t lScanTypeAfter, lDpiAfter;  // stored
};

std::ostream& operator<<(std::ostream& os, const DuplexCaseC& c) { return os << c.lpszName; }

class GreyDuplex : public Group2Test, public ::testing::WithParamInterface<DuplexCaseC> {};

TEST_P(GreyDuplex, StaysAt200DpiWhicheverIsSetLastInADialog) {
  const DuplexCaseC& c = GetParam();
  K773xDriverC& d = Start(Make(150, c.lMode, 0, c.bDialog));
  d.ScanType.SDKTagLongC::SetLong(0, c.lScanType);
  d.XResolution.SDKTagRatC::SetRational(0, SDKRatC(c.lDpi));
  if (c.bSetScanType)
    d.ScanType.SetLong(0, c.lValue);
  else
    d.XResolution.SetLong(0, c.lValue);
  EXPECT_EQ(StoredLong(d.ScanType), c.lScanTypeAfter);
  EXPECT_EQ(StoredDpi(d), c.lDpiAfter);
  EXPECT_EQ(d.YResolution.GetRational(0), d.XResolution.GetRational(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, GreyDuplex,
                         ::testing::Values(
                             // In a dialog, grey: duplex lowers the resolution, a resolution above
                             // 200 ends duplex; 200 itself is not above 200.
                             DuplexCaseC{"DuplexLowers", true, kGrey, 3, 300, true, 4, 4, 200},
                             DuplexCaseC{"ResolutionEndsDuplex", true, kGrey, 4, 200, false, 300, 3, 300},
                             DuplexCaseC{"At200DuplexStays", true, kGrey, 4, 300, false, 200, 4, 200},
                             DuplexCaseC{"FeederKeepsTheResolution", true, kGrey, 4, 300, true, 3, 3, 300},
                             // Outside a dialog, or in black and white, nothing else changes.
                             DuplexCaseC{"NoDialogDuplex", false, kGrey, 3, 300, true, 4, 4, 300},
                             DuplexCaseC{"NoDialogResolution", false, kGrey, 4, 200, false, 300, 4, 300},
                             DuplexCaseC{"BlackAndWhiteDuplex", true, kBW, 3, 300, true, 4, 4, 300},
                             DuplexCaseC{"BlackAndWhiteResolution", true, kBW, 4, 200, false, 300, 4, 300}));

TEST_F(Group2Test, AfterDuplexLowersTheResolutionTheFullScanTypeListIsBack) {
  K773xDriverC& d = Start(Make(150, kGrey, 0, true));
  d.XResolution.SetLong(0, 300);
  EXPECT_EQ(ChoiceText(d.ScanType), "list 0 3 def 0");
  d.ScanType.SetLong(0, 4);
  EXPECT_EQ(ChoiceText(d.ScanType), "list 0 3 4 def 0");
  EXPECT_EQ(d.ScanType.GetLong(0), 4);
  EXPECT_EQ(d.XResolution.GetRational(0), SDKRatC(200));
}

// Colour resolutions by page size (no model code) -----------------------------------------------

struct ColourCaseC {
  const char* lpszPage;
  bool bLargeMemory;
  const char* lpszExpected;
};

std::ostream& operator<<(std::ostream& os, const ColourCaseC& c) {
  return os << c.lpszPage << (c.bLargeMemory ? " with 128 MiB" : "");
}

class ColourResolutions : public Group2Test, public ::testing::WithParamInterface<ColourCaseC> {
 protected:
  void SetUp() override { SDKSetModelProperty(1200, 1, nullptr); }
};

TEST_P(ColourResolutions, TheLargestGoFirstAsThePageGrows) {
  const ColourCaseC& c = GetParam();
  K773xDriverC& d = Start(Make(kMinus1, kColour));
  d.m_dwImageMemory = c.bLargeMemory ? 134217728u : 134217727u;
  d.PageSize.SetAscii(c.lpszPage);
  EXPECT_EQ(ChoiceText(d.XResolution), c.lpszExpected);
  d.ScanOrientation.SetLong(0, 2);  // the larger side stays the larger side
  EXPECT_EQ(ChoiceText(d.XResolution), c.lpszExpected);
}

constexpr const char* kFive = "list 100 150 200 300 400 def 200";
constexpr const char* kFour = "list 100 150 200 300 def 200";
constexpr const char* kThree = "list 100 150 200 def 200";

INSTANTIATE_TEST_SUITE_P(Pages, ColourResolutions,
                         ::testing::Values(
                             // 1050/127 is exactly 21.0 cm and 1485/127 exactly 29.7 cm: not above.
                             ColourCaseC{"A5 - 148 x 210 mm", false, kFive}, ColourCaseC{"A4 - 210 x 297 mm", false, kFour},
                             ColourCaseC{"Letter - 8.5 x 11 in", false, kFour},
                             ColourCaseC{"Legal - 8.5 x 14 in", false, kThree},
                             ColourCaseC{"A3 - 297 x 420 mm", false, kThree},
                             ColourCaseC{"Scanner's Maximum", false, kThree},
                             // With 128 MiB only a side of 16 inches or more drops 400.
                             ColourCaseC{"Legal - 8.5 x 14 in", true, kFive}, ColourCaseC{"A3 - 297 x 420 mm", true, kFour},
                             ColourCaseC{"Scanner's Maximum", true, kFour}));

TEST_F(Group2Test, TheColourResolutionsAreTheKitsInABulkUpdateAndOnTheK7739D) {
  SDKSetModelProperty(1200, 1, nullptr);
  K773xDriverC& d = Start(Make(kMinus1, kColour));
  {
    SDKBulkScopeC bulk(&d);
    EXPECT_EQ(ChoiceText(d.XResolution), "range 50..400/1 def 300");
  }
  d.m_iModelCode = 150;
  EXPECT_EQ(ChoiceText(d.XResolution), "range 50..400/1 def 300");
}

// The length rule --------------------------------------------------------------------------------

struct LengthCaseC {
  const char* lpszName;
  int32_t lModelCode, lMode, lOverscan, lDpi;
  int32_t lPositionInch;  // YPositionInch
  bool bCropping;
  const char* lpszInches;  // ImageLengthInch's choice
  const char* lpszPixels;  // ImageLength's choice
};

std::ostream& operator<<(std::ostream& os, const LengthCaseC& c) { return os << c.lpszName; }

class LengthRule : public Group2Test, public ::testing::WithParamInterface<LengthCaseC> {
 protected:
  void SetUp() override { SDKSetModelProperty(5002, 1200, nullptr); }  // black and white up to 1200 dpi
};

TEST_P(LengthRule, ReplacesOnlyTheKitsMaximum) {
  const LengthCaseC& c = GetParam();
  K773xDriverC& d = Start(Make(c.lModelCode, c.lMode));
  d.m_bHasBacking = true;  // cropping needs the backing
  if (c.bCropping) d.Cropping.SetLong(0, 1);
  d.BitsPerSample.UpdateScanLimits(d.BitsPerSample.GetLong(0));
  d.PageSize.SetAscii(c.bCropping ? "Scanner's Maximum" : "Letter - 8.5 x 11 in");
  d.XResolution.SetLong(0, c.lDpi);
  d.OverscanEnable.SetLong(0, c.lOverscan != 0 ? 1 : 0);  // Overscan then reads 768
  d.ImageLengthInch.SetLong(0, 2);  // a window that fits below the position
  d.YPositionInch.SetLong(0, c.lPositionInch);
  EXPECT_EQ(ChoiceText(d.ImageLengthInch), c.lpszInches);
  EXPECT_EQ(ChoiceText(d.ImageLength), c.lpszPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LengthRule,
    ::testing::Values(
        // Letter without overscan: the kit's range.
        LengthCaseC{"NoOverscan", 150, kBW, 0, 300, 0, false, "range 1..11/0 def 11", "range 300..3300/1 def 3300"},
        // Overscan (offered only without a model code) in grey: 17.92 inches less the position, beyond the page.
        LengthCaseC{"OverscanGrey", kMinus1, kGrey, 768, 200, 1, false, "range 1..423/25/0 def 266/25",
                    "range 200..3384/1 def 2128"},
        // In black and white only from 400 dpi; below, the kit's range of the page that overscan
        // made 0.64 inches longer.
        LengthCaseC{"OverscanBW300", kMinus1, kBW, 768, 300, 0, false, "range 1..291/25/0 def 291/25",
                    "range 300..3492/1 def 3492"},
        LengthCaseC{"OverscanBW400", kMinus1, kBW, 768, 400, 0, false, "range 1..448/25/0 def 291/25",
                    "range 400..7168/1 def 4656"},
        // No model code, the scanner's maximum page (81.91 inches in black and white) above
        // 400 dpi: at most 17.28 inches less the position; at 400 dpi the kit's range.
        LengthCaseC{"MaximumAbove400", kMinus1, kBW, 0, 600, 1, true, "range 1..407/25/0 def 8091/100",
                    "range 600..9768/1 def 48546"},
        LengthCaseC{"MaximumAt400", kMinus1, kBW, 0, 400, 1, true, "range 1..8091/100/0 def 8091/100",
                    "range 400..32364/1 def 32364"},
        // A position past 17.28 inches leaves the minimum alone, never a maximum below it.
        LengthCaseC{"MaximumPastTheLimit", kMinus1, kBW, 0, 600, 20, true, "range 1..1/0 def 1",
                    "range 600..600/1 def 600"}));

// MaxLengthDots and MaxWidthDots ----------------------------------------------------------------

struct DotsCaseC {
  int32_t lMode, lDpi;
  bool bLargeMemory;
  int32_t lDots;
};

std::ostream& operator<<(std::ostream& os, const DotsCaseC& c) {
  return os << "mode 0x" << std::hex << c.lMode << std::dec << " at " << c.lDpi << (c.bLargeMemory ? " with 128 MiB" : "");
}

class LongestPage : public Group2Test, public ::testing::WithParamInterface<DotsCaseC> {
 protected:
  void SetUp() override {
    SDKSetModelProperty(1200, 1, nullptr);
    SDKSetModelProperty(5002, 1200, nullptr);
  }
};

TEST_P(LongestPage, FollowsTheModeTheResolutionAndTheImageMemoryPlusOverscan) {
  const DotsCaseC& c = GetParam();
  K773xDriverC& d = Start(Make(150, c.lMode));
  d.m_dwImageMemory = c.bLargeMemory ? 134217728u : 0u;
  d.XResolution.SetLong(0, c.lDpi);
  d.MaxLengthDots.SetLong(0, 5);  // kept, never read
  EXPECT_EQ(d.MaxLengthDots.GetLong(0), c.lDots);
  // Overscan is offered only without a model code (whose resolutions may differ).
  d.m_iModelCode = kMinus1;
  const int32_t without = d.MaxLengthDots.GetLong(0);
  d.OverscanEnable.SetLong(0, 1);
  EXPECT_EQ(d.MaxLengthDots.GetLong(0), without + 768);
  d.MaxWidthDots.SetLong(0, 5);
  EXPECT_EQ(d.MaxWidthDots.GetLong(0), 14592);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongestPage,
                         ::testing::Values(DotsCaseC{kBW, 300, false, 41472}, DotsCaseC{kBW, 400, false, 20400},
                                           DotsCaseC{kBW, 400, true, 41472}, DotsCaseC{kGrey, 200, false, 20400},
                                           DotsCaseC{kColour, 300, false, 20400}, DotsCaseC{kColour, 400, false, 14028},
                                           DotsCaseC{kColour, 400, true, 20400}));

// Scan limits ------------------------------------------------------------------------------------

struct LimitsCaseC {
  int32_t lModelCode, lBits;
  bool bOffered;  // BitsPerSample offers the depth in black and white
  int32_t lSizeStep;
  const char* lpszWidth;
  const char* lpszLength;
};

std::ostream& operator<<(std::ostream& os, const LimitsCaseC& c) {
  return os << "code " << c.lModelCode << " bits " << c.lBits;
}

class ScanLimits : public Group2Test, public ::testing::WithParamInterface<LimitsCaseC> {
 protected:
  K773xDriverC& Begin() {
    K773xDriverC& d = Start(Make(GetParam().lModelCode, kBW));
    // Limits no bit depth gives, so that each path shows its own effect.
    d.m_lSizeStep[0] = 99;
    d.m_MaxWidth = SDKRatC(99);
    d.m_MaxLength = SDKRatC(99);
    return d;
  }
  void Expect(K773xDriverC& d, const char* lpszPath) {
    const LimitsCaseC& c = GetParam();
    EXPECT_EQ(d.m_lSizeStep[0], c.lSizeStep) << lpszPath;
    EXPECT_EQ(RatText(d.m_MaxWidth), c.lpszWidth) << lpszPath;
    EXPECT_EQ(RatText(d.m_MaxLength), c.lpszLength) << lpszPath;
  }
};

TEST_P(ScanLimits, FollowASetARestoredValueAndACompressionSet) {
  const LimitsCaseC& c = GetParam();
  {
    K773xDriverC& d = Begin();
    d.BitsPerSample.SetLong(0, c.lBits);
    Expect(d, "set");
  }
  {
    K773xDriverC& d = Begin();
    d.BitsPerSample.SDKTagLongC::SetLong(0, c.lBits);
    d.BitsPerSample.SaveValue();
    d.BitsPerSample.SDKTagLongC::SetLong(0, 3);
    d.BitsPerSample.RestoreValue();
    Expect(d, "restore");
  }
  {
    K773xDriverC& d = Begin();
    d.Mode.SetLong(0, 0x100 | c.lBits);
    Expect(d, "mode");
  }
  if (c.bOffered) {
    // With the value BitsPerSample reads.
    K773xDriverC& d = Begin();
    d.BitsPerSample.SDKTagLongC::SetLong(0, c.lBits);
    d.Compression.SetLong(0, 1);
    Expect(d, "compression");
  }
}

// Widths and lengths that a bit depth leaves stay at 99.
INSTANTIATE_TEST_SUITE_P(Cases, ScanLimits,
                         ::testing::Values(LimitsCaseC{150, 1, true, -2, "304/25", "99"},
                                           LimitsCaseC{150, 8, true, -4, "256/25", "99"},
                                           // A depth the choice lacks reads as 1: the limits are 1's.
                                           LimitsCaseC{150, 4, false, -2, "304/25", "99"},
                                           LimitsCaseC{kMinus1, 1, true, 32, "99", "8191/100"},
                                           LimitsCaseC{kMinus1, 8, true, 8, "99", "432/25"},
                                           LimitsCaseC{kMinus1, 4, false, 32, "99", "8191/100"},
                                           LimitsCaseC{151, 8, true, 99, "99", "99"}));

// A quarter turn of the scan feeds the page sideways: its length then runs across the scanner and
// is held to the scanner's width (12.16 inches in black and white), and the data orientation
// decides which side of the page each axis shows. The page is 12.5 inches long, within the 5 %
// that may still be fed sideways.
TEST_F(Group2Test, AQuarterTurnOfTheScanHoldsThePageToTheScannersWidth) {
  SDKSetModelProperty(static_cast<int32_t>(0x80000000u) | 3013, 0, "Long - 8.5 x 12.5 in,8.5in,12.5in");
  SDKSetModelProperty(static_cast<int32_t>(0x80000000u) | 3000, 0, "Long - 8.5 x 12.5 in,8.5in,12.5in");
  struct Case {
    int32_t scan, data;
    SDKRatC width, length;  // the largest sizes of axis 1 and axis 0
  } const cases[] = {
      {1, 1, SDKRatC(17, 2), SDKRatC(25, 2)},
      {2, 1, SDKRatC(17, 2), SDKRatC(1216, 100)},  // fed sideways: the length across the scanner
      {2, 2, SDKRatC(1216, 100), SDKRatC(17, 2)},  // and the image turned back
      {1, 2, SDKRatC(25, 2), SDKRatC(17, 2)},      // fed lengthwise, the image turned
  };
  K773xDriverC& d = Start(Make(150, kBW));
  ASSERT_STREQ(d.PageSize.GetAscii(), "Long - 8.5 x 12.5 in");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "orientations " << c.scan << " and " << c.data);
    d.ScanOrientation.SDKTagLongC::SetLong(0, c.scan);
    d.DataOrientation.SDKTagLongC::SetLong(0, c.data);
    ASSERT_EQ(d.ScanOrientation.GetLong(0), c.scan);
    ASSERT_EQ(d.DataOrientation.GetLong(0), c.data);
    SDKRatC width, length;
    d.GetAreaLimits(1, nullptr, &width);
    d.GetAreaLimits(0, nullptr, &length);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(length, c.length);
  }
}

TEST_F(Group2Test, TheSizeStepOfTheBitDepthReachesThePixelLimits) {
  K773xDriverC& d = Start(Make(150, kBW));
  d.BitsPerSample.SetLong(0, 8);
  // The pixel limits read the size step: 4 bytes of grey are 4 pixels, at most 10.24 inches.
  int32_t min = 0, max = 0, step = 0;
  d.GetPixelLimits(1, &min, &max, &step, nullptr);
  EXPECT_EQ(step, 4);
  EXPECT_EQ(d.BitsPerSample.GetLong(0), 8);
  EXPECT_EQ(RatText(d.m_MaxWidth), "256/25");
}

// Compression without JPEG ----------------------------------------------------------------------

TEST_F(Group2Test, JpegIsWithheldWithoutTheOptionExceptInABulkUpdate) {
  SDKSetModelProperty(1104, 0x47, nullptr);  // grey: uncompressed, Group 3 and JPEG
  K773xDriverC& d = Start(Make(kMinus1, kGrey));
  EXPECT_EQ(ChoiceText(d.Compression), "list 1 3 def 1");
  {
    SDKBulkScopeC bulk(&d);
    EXPECT_EQ(ChoiceText(d.Compression), "list 1 3 6 def 1");
  }
  d.m_bHasJpeg = true;
  EXPECT_EQ(ChoiceText(d.Compression), "list 1 3 6 def 1");
}

// Choices that follow the driver at every call ----------------------------------------------------

TEST_F(Group2Test, TheScannersMaximumPageFollowsTheScanLimits) {
  K773xDriverC& d = Start(Make(kMinus1, kBW));
  d.m_bHasBacking = true;  // cropping needs the backing
  d.Cropping.SetLong(0, 1);
  auto length = [&] {
    int32_t packed = 0;
    d.PageSize.GetChoice()->FindAscii("Scanner's Maximum", &packed);
    return RatText(SDKUnpackInches(packed));
  };
  d.BitsPerSample.SetLong(0, 8);
  EXPECT_EQ(length(), "432/25");
  d.BitsPerSample.SetLong(0, 1);
  EXPECT_EQ(length(), "8191/100");
}

TEST_F(Group2Test, EachDriverOffersItsOwnPageCountAndCompressions) {
  SDKSetModelProperty(1104, 0x41, nullptr);
  K773xDriverC& first = Start(Make(kMinus1, kGrey));
  first.m_lMaxPages = 500;
  std::unique_ptr<K773xDriverC> kept = std::move(m_pDriver);
  SDKSetModelProperty(1104, 0x47, nullptr);
  K773xDriverC& second = Start(Make(kMinus1, kGrey));
  EXPECT_EQ(ChoiceText(second.MaxPages), "list 1000 def 1000");
  EXPECT_EQ(ChoiceText(second.Compression), "list 1 3 def 1");
  EXPECT_EQ(ChoiceText(first.MaxPages), "list 500 def 500");
  EXPECT_EQ(ChoiceText(first.Compression), "list 1 def 1");
}

// The read-only rule at the back window ----------------------------------------------------------

TEST_F(Group2Test, AtTheBackWindowOnlyPerWindowTagsAndTheTagsNeverReadOnlyCanBeSet) {
  K773xDriverC& d = Start();
  d.Window.SetLong(0, -1);
  const std::set<std::string> writable = {
      // Never read-only.
      "Window", "WindowCountFront", "WindowCountBack", "Units", "SnapCoords", "PageSize", "XPositionInch",
      "YPositionInch", "ImageWidthInch", "ImageLengthInch", "XPosition", "YPosition", "ImageWidth", "ImageLength",
      // Per window.
      "SubWindowCount", "Dither", "BrightnessAuto", "BrightnessManual", "Brightness", "ContrastAuto", "ContrastManual",
      "Contrast"};
  bool in = false;
  int seen = 0;
  for (const SDKTagEntryC& e : d.TagTable()) {
    const std::string name = e.pTag->GetName();
    if (name == "ScanType") in = true;
    if (name == "FilterEnabled") break;
    if (!in) continue;
    ++seen;
    EXPECT_EQ(e.pTag->IsReadOnly(), writable.count(name) == 0) << name;
  }
  EXPECT_EQ(seen, 66);
  // Without a model code, PageSize is fixed while the scanner crops.
  d.m_iModelCode = kMinus1;
  EXPECT_FALSE(d.PageSize.IsReadOnly());
  d.Window.SetLong(0, 0);
  d.m_bHasBacking = true;  // cropping needs the backing
  d.Cropping.SetLong(0, 1);
  EXPECT_TRUE(d.PageSize.IsReadOnly());
}

// Chains of sets ---------------------------------------------------------------------------------

TEST_F(Group2Test, TheResolutionsSetEachOtherOnce) {
  K773xDriverC& d = Start();
  d.UseOldAffects.SetLong(0, 1);
  d.ImageWidthInch.SetRational(0, SDKRatC(2));
  d.YResolution.SetLong(0, 240);
  EXPECT_EQ(d.XResolution.GetRational(0), SDKRatC(240));
  EXPECT_EQ(d.YResolution.GetRational(0), SDKRatC(240));
  EXPECT_EQ(RatText(d.ImageWidthInch.GetRational(0)), "17/2") << "the area is back to its default";
  d.UseOldAffects.SetLong(0, 0);
  d.ImageWidthInch.SetRational(0, SDKRatC(2));
  d.XResolution.SetLong(0, 200);
  EXPECT_EQ(d.YResolution.GetRational(0), SDKRatC(200));
  EXPECT_EQ(RatText(d.ImageWidthInch.GetRational(0)), "2");
}

TEST_F(Group2Test, TheBrightnessDecidesTheBinarisationOnce) {
  K773xDriverC& d = Start(Make(150, kBW, K773X_OPT_IMAGE));
  d.RQMSelection.SDKTagLongC::SetLong(0, 0);
  d.Brightness.SetLong(0, -3);
  EXPECT_EQ(d.BrightnessAuto.GetLong(0), 1);
  EXPECT_EQ(d.RQMSelection.GetLong(0), 3);
  d.Brightness.SetLong(0, 50);
  EXPECT_EQ(d.BrightnessAuto.GetLong(0), 0);
  EXPECT_EQ(d.BrightnessManual.GetLong(0), 50);
  EXPECT_EQ(d.RQMSelection.GetLong(0), 0);
  d.Brightness.SetLong(0, 60);
  EXPECT_EQ(d.RQMSelection.GetLong(0), 0);
  // The switch itself: 1 automatic, 0 manual, anything else leaves the binarisation.
  d.BrightnessAuto.SetLong(0, 1);
  EXPECT_EQ(d.RQMSelection.GetLong(0), 3);
  d.BrightnessAuto.SetLong(0, 2);
  EXPECT_EQ(d.RQMSelection.GetLong(0), 3);
  d.BrightnessAuto.SetLong(0, 0);
  EXPECT_EQ(d.RQMSelection.GetLong(0), 0);
}

TEST_F(Group2Test, PresetsStandForTheMinusValuesOfBrightness) {
  K773xDriverC& d = Start();
  for (auto [set, manual] : {std::pair{-1, 128}, {-2, 150}, {0, 106}, {77, 77}}) {
    d.Brightness.SetLong(0, set);
    EXPECT_EQ(d.BrightnessManual.GetLong(0), manual) << set;
    EXPECT_EQ(d.Brightness.GetLong(0), manual) << set;
  }
}

TEST_F(Group2Test, TheManualContrastStartsHalfWay) {
  SDKSetModelProperty(4100, 8, nullptr);
  K773xDriverC& d = Start();
  EXPECT_EQ(ChoiceText(d.ContrastManual), "range 1..8/1 def 4");
  EXPECT_EQ(ChoiceText(d.Contrast), "range 1..8/1 def 4");
}

TEST_F(Group2Test, EachWindowKeepsItsOwnArea) {
  K773xDriverC& d = Start();
  d.Window.SetLong(0, -1);
  d.ImageWidthInch.SetRational(0, SDKRatC(3));
  d.Window.SetLong(0, 1);
  EXPECT_EQ(RatText(d.ImageWidthInch.GetRational(0)), "17/2");
  d.Window.SetLong(0, -1);
  EXPECT_EQ(RatText(d.ImageWidthInch.GetRational(0)), "3");
}

// Dithering forces automatic brightness ----------------------------------------------------------

TEST_F(Group2Test, OnlyTheExactTextNoneLeavesTheBrightnessFree) {
  SDKSetModelProperty(1052 | SDK_DEF_TEXT, 0, "none");  // a halftone named like "None" but for case
  K773xDriverC& d = Start(Make(150, kBW, K773X_OPT_IMAGE));
  d.Dither.SetAscii("none");
  ASSERT_STREQ(d.Dither.GetAscii(), "none");
  EXPECT_EQ(ChoiceText(d.Brightness), "list -3 def -3");
  d.Dither.SetAscii("None");
  EXPECT_EQ(ChoiceText(d.Brightness), "range -3..255/1 def -3");
}

}  // namespace
