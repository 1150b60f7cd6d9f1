// The kit's resolution, page-size, scan-area and orientation tags through the kit test module,
// over the K773x's capabilities: choices per mode class, Y following X, pixels at changing
// resolutions, the steps of the pixel ranges, area bounds per page and orientation, and the
// orientation views.
#include "tests/e2e/kitcall.h"

namespace {

using namespace e2e;
using namespace kitdrv;
using V = std::vector<int32_t>;

class AreaKit : public KitTest {
 protected:
  // A rational choice's minimum and maximum.
  std::pair<RatV, RatV> RatRange(uint16_t wTagID) {
    int32_t lo[2] = {}, hi[2] = {};
    drv.Send(QOX_DRV_CHOICE_RATIONAL, TagParam(wTagID, 0xFFFF), reinterpret_cast<QoxParam>(lo));
    drv.Send(QOX_DRV_CHOICE_RATIONAL, TagParam(wTagID, 0xFFFE), reinterpret_cast<QoxParam>(hi));
    return {{lo[0], lo[1]}, {hi[0], hi[1]}};
  }
  // The maximum of an inch tag's choice, in hundredths of an inch.
  int32_t MaxHundredths(uint16_t wTagID) {
    RatV hi = RatRange(wTagID).second;
    return static_cast<int32_t>(int64_t{hi.first} * 100 / hi.second);
  }
  int32_t Hundredths(uint16_t wTagID) {
    RatV v = Rat(wTagID);
    return static_cast<int32_t>(int64_t{v.first} * 100 / v.second);
  }
  RatV RatAt(uint16_t wTagID, int32_t lWindow) {
    SetLong(kit::kWindow, lWindow);
    RatV v = Rat(wTagID);
    SetLong(kit::kWindow, 0);
    return v;
  }
  RatV OrientedPage(bool bUseData) {
    int32_t v[4] = {};
    EXPECT_EQ(drv.Send(kMsgOrientedPage, bUseData ? 1 : 0, reinterpret_cast<QoxParam>(v)), 0);
    return {static_cast<int32_t>(int64_t{v[0]} * 100 / v[1]), static_cast<int32_t>(int64_t{v[2]} * 100 / v[3])};
  }
};

TEST_F(AreaKit, ResolutionChoicesFollowTheModeClass) {
  EXPECT_EQ(Flags(kit::kXResolution), 0x20000u);
  EXPECT_EQ(Range(kit::kXResolution), (V{50, 400, 1}));
  EXPECT_EQ(DefaultLong(kit::kXResolution), 300);
  EXPECT_EQ(Rat(kit::kXResolution), RatV(300, 1));
  ASSERT_EQ(SetLong(kit::kMode, 0x108), 0);  // gray: the single listed value
  EXPECT_EQ(RatChoices(kit::kXResolution), (std::vector<RatV>{{200, 1}}));
  EXPECT_EQ(Rat(kit::kXResolution), RatV(200, 1));
  EXPECT_EQ(Rat(kit::kYResolution), RatV(200, 1));
  ASSERT_EQ(SetLong(kit::kMode, 0x101), 0);  // the stored value was kept
  EXPECT_EQ(Rat(kit::kXResolution), RatV(300, 1));

  Cap(kCapResolution, {0, 3});  // neither a range nor a list
  Word(QOX_DRV_CHOICE_COUNT, kit::kXResolution);
  EXPECT_EQ(last, Shifted(QOX_ERR_SOFTWARE));
  Rat(kit::kXResolution);
  EXPECT_EQ(last, Shifted(QOX_ERR_SOFTWARE));
}

TEST_F(AreaKit, YResolutionFollowsXResolution) {
  // Y following X: X's choice and value, and a set of Y sets both.
  EXPECT_EQ(Range(kit::kYResolution), Range(kit::kXResolution));
  ASSERT_EQ(SetRational(kit::kYResolution, 250, 1), 0);
  EXPECT_EQ(Rat(kit::kXResolution), RatV(250, 1));
  EXPECT_EQ(Rat(kit::kYResolution), RatV(250, 1));

  // Y with a range of its own: X still gives Y its value, Y alone leaves X.
  Cap(kCapResolution, {3, 0, 300, 1, 50, 1, 600, 1, 1, 1});
  EXPECT_EQ(Range(kit::kYResolution), (V{50, 600, 1}));
  ASSERT_EQ(SetRational(kit::kXResolution, 300, 1), 0);
  EXPECT_EQ(Rat(kit::kYResolution), RatV(300, 1));
  ASSERT_EQ(SetRational(kit::kYResolution, 200, 1), 0);
  EXPECT_EQ(Rat(kit::kXResolution), RatV(300, 1));
  EXPECT_EQ(Rat(kit::kYResolution), RatV(200, 1));
}

TEST_F(AreaKit, AFailedResolutionSetLeavesNoBusyFlag) {
  EXPECT_EQ(SetRational(kit::kXResolution, 350, 1, 3), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(Rat(kit::kXResolution), RatV(300, 1));
  ASSERT_EQ(SetRational(kit::kXResolution, 250, 1), 0);
  EXPECT_EQ(Rat(kit::kXResolution), RatV(250, 1));
  EXPECT_EQ(Rat(kit::kYResolution), RatV(250, 1));
}

TEST_F(AreaKit, PixelsFollowTheResolutionOrTheAreaIsReset) {
  for (int32_t oldAffects : {0, 1}) {
    SCOPED_TRACE(oldAffects);
    ASSERT_EQ(SetRational(kit::kXResolution, 300, 1), 0);
    ASSERT_EQ(SetLong(kit::kUseOldAffects, oldAffects), 0);
    ASSERT_EQ(SetLong(kit::kXPosition, 150), 0);
    EXPECT_EQ(Rat(kit::kXPositionInch), RatV(1, 2));
    EXPECT_EQ(RatAt(kit::kXPositionInch, -1), RatV(1, 2));  // both sides
    EXPECT_EQ(Long(kit::kXPosition, 3), 150);  // any index reads the element's window
    EXPECT_EQ(Long(kit::kImageWidth), 2400);   // the rest of the page's 2550
    ASSERT_EQ(SetRational(kit::kXResolution, 200, 1), 0);
    EXPECT_EQ(Long(kit::kXPosition), oldAffects ? 0 : 100);
    EXPECT_EQ(Long(kit::kImageWidth), oldAffects ? 1700 : 1600);
    EXPECT_EQ(Rat(kit::kXPositionInch), oldAffects ? RatV(0, 1) : RatV(1, 2));
  }
}

TEST_F(AreaKit, PixelMaximaAreRoundedDownToTheirSteps) {
  // Extent 2550, minimum 1: positions by 8 end at 2544, where the minimum window still fits.
  Cap(kCapAreaLimits, {1, 300, 1216, 100, 1, 300, 1728, 100});  // a minimum window of one pixel
  Cap(kCapPixelOverride, {1, 1, 2550, 1, 8});
  EXPECT_EQ(Range(kit::kXPosition), (V{0, 2544, 8}));
  ASSERT_EQ(SetLong(kit::kXPosition, 2552), 0);
  EXPECT_EQ(Long(kit::kXPosition), 2544);
  EXPECT_EQ(Range(kit::kImageWidth), (V{1, 6, 1}));
  EXPECT_EQ(Long(kit::kImageWidth), 6);
  // Sizes by 8 in an extent of 2549 end at 2544, inside the extent.
  Cap(kCapPixelOverride, {1, 8, 2549, 8, 1});
  ASSERT_EQ(SetLong(kit::kXPosition, 0), 0);
  EXPECT_EQ(Range(kit::kImageWidth), (V{8, 2544, 8}));
}

TEST_F(AreaKit, APixelCapLimitsTheSizeAndTurnsWithTheImage) {
  Cap(kCapPixelLimits, {0, 0, 0, 0, 2400, 0});
  EXPECT_EQ(Range(kit::kImageWidth)[1], 2400);
  EXPECT_EQ(MaxHundredths(kit::kImageWidthInch), 800);
  ASSERT_EQ(Default(kit::kImageWidthInch), 0);
  EXPECT_EQ(Hundredths(kit::kImageWidthInch), 800);  // stored 8 1/2, read capped
  Cap(kCapPixelLimits, {0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Hundredths(kit::kImageWidthInch), 850) << "the default stored is the whole rest, not the cap";
  Cap(kCapPixelLimits, {0, 0, 0, 0, 2400, 0});
  EXPECT_EQ(MaxHundredths(kit::kImageLengthInch), 1100);
  // Turned a quarter: the width cap limits the length.
  ASSERT_EQ(SetLong(kit::kDataOrientation, 2), 0);
  EXPECT_EQ(MaxHundredths(kit::kImageWidthInch), 1100);
  EXPECT_EQ(MaxHundredths(kit::kImageLengthInch), 800);
  EXPECT_EQ(Range(kit::kImageLength)[1], 2400);
  // A cap below the minimum window leaves the minimum alone.
  ASSERT_EQ(SetLong(kit::kDataOrientation, 1), 0);
  Cap(kCapPixelLimits, {0, 0, 0, 0, 200, 0});
  EXPECT_EQ(Range(kit::kImageWidth), (V{300, 300, 1}));
  EXPECT_EQ(Long(kit::kImageWidth), 300);
  EXPECT_EQ(Hundredths(kit::kImageWidthInch), 100);
}

TEST_F(AreaKit, AreaBoundsFollowThePageAndTheOrientation) {
  struct Case {
    const char* page;
    int32_t dataOrientation;
    int32_t xPos, width, yPos, length;  // choice maxima in hundredths of an inch
  } cases[] = {
      {"Letter - 8.5 x 11 in", 1, 750, 850, 1000, 1100},
      {"Legal - 8.5 x 14 in", 1, 750, 850, 1300, 1400},
      {"Scanner's Maximum", 1, 1116, 1216, 1628, 1728},
      {"Letter - 8.5 x 11 in", 2, 1000, 1100, 750, 850},
      {"Scanner's Maximum", 2, 1628, 1728, 1116, 1216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " " << c.dataOrientation);
    ASSERT_EQ(SetAscii(kit::kPageSize, c.page), 0);
    ASSERT_EQ(SetLong(kit::kDataOrientation, c.dataOrientation), 0);
    EXPECT_EQ(MaxHundredths(kit::kXPositionInch), c.xPos);
    EXPECT_EQ(MaxHundredths(kit::kImageWidthInch), c.width);
    EXPECT_EQ(MaxHundredths(kit::kYPositionInch), c.yPos);
    EXPECT_EQ(MaxHundredths(kit::kImageLengthInch), c.length);
    EXPECT_EQ(Hundredths(kit::kImageLengthInch), c.length);  // the reset gave the full area
  }
}

TEST_F(AreaKit, APageBelowTheMinimumWindowGivesTheMinimumAlone) {
  Pages({"Letter - 8.5 x 11 in,8 1/2,11", "Tiny,1/2,1/2"});
  ASSERT_EQ(SetAscii(kit::kPageSize, "Tiny"), 0);
  EXPECT_EQ(RatRange(kit::kXPositionInch), (std::pair<RatV, RatV>{{0, 1}, {0, 1}}));
  EXPECT_EQ(RatRange(kit::kImageWidthInch), (std::pair<RatV, RatV>{{1, 1}, {1, 1}}));
  ASSERT_EQ(SetRational(kit::kXPositionInch, 1, 4), 0);
  EXPECT_EQ(Rat(kit::kXPositionInch), RatV(0, 1));  // never a negative position
  EXPECT_EQ(Rat(kit::kImageWidthInch), RatV(1, 1));
  EXPECT_EQ(Long(kit::kXPosition), 0);
  EXPECT_EQ(Long(kit::kImageWidth), 300);
}

TEST_F(AreaKit, InchTextsFollowTheUnits) {
  ASSERT_EQ(SetRational(kit::kXPositionInch, 3, 2), 0);
  EXPECT_EQ(Ascii(kit::kXPositionInch), "1 1/2\"");
  ASSERT_EQ(SetLong(kit::kUnits, 2), 0);
  EXPECT_EQ(Ascii(kit::kXPositionInch), "3.81cm");
  ASSERT_EQ(SetLong(kit::kUnits, 0), 0);
  EXPECT_EQ(Ascii(kit::kXPositionInch), Ascii(kit::kXPosition));
  EXPECT_EQ(Ascii(kit::kXPositionInch), "450");
  ASSERT_EQ(SetAscii(kit::kXPositionInch, "600"), 0);  // pixels at 300 dots per inch
  EXPECT_EQ(Rat(kit::kXPositionInch), RatV(2, 1));
  ASSERT_EQ(SetAscii(kit::kXPositionInch, "1in"), 0);
  EXPECT_EQ(Rat(kit::kXPositionInch), RatV(1, 1));
}

TEST_F(AreaKit, PixelTagsLeaveTheirStoredValuesToTheInchTags) {
  ASSERT_EQ(SetLong(kit::kXPosition, 300), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_VALUE, TagParam(kit::kXPosition)), 0);
  ASSERT_EQ(SetLong(kit::kXPosition, 600), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE, TagParam(kit::kXPosition)), 0);
  EXPECT_EQ(Rat(kit::kXPositionInch), RatV(1, 1));
  ASSERT_EQ(Default(kit::kXPosition), 0);
  EXPECT_EQ(RatAt(kit::kXPositionInch, -1), RatV(0, 1));
  EXPECT_EQ(Op(kit::kXPosition, kOpSaved), 0);
  EXPECT_EQ(Op(kit::kXPositionInch, kOpSaved), 1);
  Device(kit::kXPosition);
  Cap(kCapDeviceOffset, {7});
  EXPECT_EQ(Device(kit::kXPosition), 7);  // the scanner's window, not the user's
}

TEST_F(AreaKit, SettingThePageResetsEveryWindow) {
  ASSERT_EQ(SetRational(kit::kXPositionInch, 1, 1), 0);
  ASSERT_EQ(SetRational(kit::kImageLengthInch, 5, 1), 0);
  ASSERT_EQ(SetAscii(kit::kPageSize, "Legal - 8.5 x 14 in"), 0);
  for (int32_t w : {1, -1}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(RatAt(kit::kXPositionInch, w), RatV(0, 1));
    EXPECT_EQ(RatAt(kit::kImageLengthInch, w), RatV(14, 1));
  }
}

TEST_F(AreaKit, OrientedPageSizeTurnsWithTheOrientation) {
  struct Case {
    int32_t scan, data;
    bool useData;
    RatV size;  // hundredths of an inch
  } cases[] = {
      {1, 1, false, {850, 1100}}, {2, 2, false, {1100, 850}}, {3, 1, false, {850, 1100}},
      {1, 2, true, {1100, 850}},  {2, 1, true, {850, 1100}},  {4, 1, false, {1100, 850}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scan << " " << c.data << " " << c.useData);
    ASSERT_EQ(SetLong(kit::kScanOrientation, c.scan), 0);
    ASSERT_EQ(SetLong(kit::kDataOrientation, c.data), 0);
    EXPECT_EQ(OrientedPage(c.useData), c.size);
  }
  // A stored text that names no page reads as the default page; 0 by 0 only when even the
  // default names none.
  ASSERT_EQ(SetLong(kit::kScanOrientation, 1), 0);
  ASSERT_EQ(SetAscii(kit::kPageSize, "Unknown"), 0);
  EXPECT_EQ(OrientedPage(false), RatV(850, 1100));
  Pages({"Letter - 8.5 x 11 in,8 1/2,11"}, 5);
  EXPECT_EQ(OrientedPage(false), RatV(0, 0));
}

TEST_F(AreaKit, OrientationChoicesFollowRotationAndLandscape) {
  struct Case {
    bool rotation, landscape;
    V scan, page, total;
  } cases[] = {
      {true, true, {1, 2, 3, 4}, {1, 2}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {true, false, {1, 3}, {1, 2}, {1, 3, 6, 8}},
      {false, true, {1, 2}, {1, 2}, {1, 5}},
      {false, false, {1}, {1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << " " << c.landscape);
    Cap(kCapRotation, {c.rotation, 1});
    Cap(kCapLandscape, {c.landscape});
    EXPECT_EQ(Choices(kit::kScanOrientation), c.scan);
    EXPECT_EQ(Choices(kit::kPageOrientation), c.page);
    EXPECT_EQ(Choices(kit::kTotalOrientation), c.total);
  }
}

TEST_F(AreaKit, FeedAndTotalOrientationMoveTheScanOrientation) {
  EXPECT_EQ(Choices(kit::kFeedOrientation), (V{1, 2, 4, 3}));
  EXPECT_EQ(ChoiceTexts(kit::kFeedOrientation), (std::vector<std::string>{"Top edge first", "Left edge first",
                                                                          "Right edge first", "Bottom edge first"}));
  ASSERT_EQ(SetLong(kit::kFeedOrientation, 2), 0);
  EXPECT_EQ(Long(kit::kScanOrientation), 4);
  EXPECT_EQ(Long(kit::kFeedOrientation), 2);
  EXPECT_EQ(Long(kit::kTotalOrientation), 2);
  ASSERT_EQ(SetLong(kit::kTotalOrientation, 6), 0);
  EXPECT_EQ(Long(kit::kPageOrientation), 2);
  EXPECT_EQ(Long(kit::kFeedOrientation), 2);
  EXPECT_EQ(Long(kit::kDataOrientation), 2);
  EXPECT_EQ(Long(kit::kScanOrientation), 1);
  EXPECT_EQ(Ascii(kit::kPageOrientation), "Landscape");
  // The views keep their saved values in the tags that hold them.
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_VALUE, TagParam(kit::kTotalOrientation)), 0);
  ASSERT_EQ(SetLong(kit::kTotalOrientation, 1), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE, TagParam(kit::kTotalOrientation)), 0);
  EXPECT_EQ(Long(kit::kTotalOrientation), 6);
  ASSERT_EQ(Default(kit::kPageOrientation), 0);
  EXPECT_EQ(Long(kit::kDataOrientation), 1);
}

TEST_F(AreaKit, WithoutDataRotationTheDataOrientationIsTheScanOrientation) {
  Cap(kCapRotation, {0, 1});
  ASSERT_EQ(SetLong(kit::kDataOrientation, 2), 0);
  EXPECT_EQ(Long(kit::kScanOrientation), 2);
  ASSERT_EQ(SetLong(kit::kScanOrientation, 1), 0);
  EXPECT_EQ(Long(kit::kDataOrientation), 1);
  EXPECT_EQ(Op(kit::kFeedOrientation, kOpEnabled), 0);
  EXPECT_EQ(Long(kit::kFeedOrientation), 1);
}

TEST_F(AreaKit, TwoBitGrayCannotBeTurned) {
  Cap(kCapGrayBits, {1, 2, 8});
  ASSERT_EQ(SetLong(kit::kMode, 0x102), 0);
  ASSERT_EQ(SetLong(kit::kScanOrientation, 3), 0);
  EXPECT_EQ(Choices(kit::kDataOrientation), (V{3}));
  EXPECT_EQ(Choices(kit::kFeedOrientation), (V{1}));
  EXPECT_EQ(Choices(kit::kTotalOrientation), (V{1, 5}));
}

TEST_F(AreaKit, AnOrientationChangeResetsTheArea) {
  ASSERT_EQ(SetRational(kit::kXPositionInch, 1, 1), 0);
  ASSERT_EQ(SetLong(kit::kScanOrientation, 3), 0);
  EXPECT_EQ(Rat(kit::kXPositionInch), RatV(0, 1));
  EXPECT_EQ(ChoiceTexts(kit::kScanOrientation),
            (std::vector<std::string>{"Portrait", "Landscape", "180-Degrees", "270-Degrees"}));
}

}  // namespace
