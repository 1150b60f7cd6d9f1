// The kit's host-interface, paper-source, window, brightness, preview, manual-feed and
// job-separation tags through the kit test module, and what the set messages refuse.
#include <functional>

#include "tests/e2e/kitcall.h"

namespace {

using namespace e2e;
using namespace kitdrv;
using V = std::vector<int32_t>;
using T = std::vector<std::string>;

// The stop message is tied to the value 0: a set of 0 logs it each time, while a set of 1 logs
// only the new value.
TEST_F(KitTest, ScanAheadStoresLogsAndStopsOnZero) {
  EXPECT_EQ(Choices(kit::kScanAhead), (V{0, 1}));
  // Counts the messages that begin with this text. Searching backwards from position 0 can match
  // only at the start of the string, so each comparison with 0 is a prefix test that adds 0 or 1.
  auto stops = [&] {
    int n = 0;
    for (const std::string& m : LogMessages(settings)) n += m.rfind("SetScanStop called with current state == 0", 0) == 0;
    return n;
  };
  const int atStart = stops();  // the default, 0, was set at the start
  ASSERT_EQ(SetLong(kit::kScanAhead, 1), 0);
  EXPECT_EQ(Long(kit::kScanAhead), 1);
  EXPECT_TRUE(Logged(settings, "Setting TAG_SCANAHEAD to 1"));
  // Counts are compared with atStart, not with 0, so that messages logged before the test body do
  // not matter.
  EXPECT_EQ(stops(), atStart);
  ASSERT_EQ(SetLong(kit::kScanAhead, 0), 0);
  EXPECT_EQ(stops(), atStart + 1);
  EXPECT_EQ(Long(kit::kScanAheadPages), 0);
}

TEST_F(KitTest, HostTagsOfferWhatTheModelHas) {
  // Range answers minimum, maximum and step, while Choices lists the single values, so a tag with
  // one fixed value gives a list of one.
  EXPECT_EQ(Range(kit::kScanAheadMaxPages), (V{0, 1000, 1}));
  EXPECT_EQ(Range(kit::kNopageTimeout), (V{100, 32000, 1}));
  EXPECT_EQ(DefaultLong(kit::kNopageTimeout), 250);
  EXPECT_EQ(Choices(kit::kBufsize), (V{8192}));
  EXPECT_EQ(Choices(kit::kMaxPages), (V{1000}));
  Cap(kCapMaxPages, {20});  // each query asks this driver
  EXPECT_EQ(Choices(kit::kMaxPages), (V{20}));
  struct Saved {
    uint16_t tag;
    int32_t saved;
  } saved[] = {{kit::kScanAhead, 0},   {kit::kNopageTimeout, 1}, {kit::kYieldProc, 0}, {kit::kMaxPages, 0},
               {kit::kScanType, 1},    {kit::kTwainScanMode, 1}, {kit::kWindow, 0},    {kit::kUnits, 1},
               {kit::kSnapCoords, 1},  {kit::kCompression, 0},   {kit::kPageSize, 1},  {kit::kDetectJobSep, 1}};
  // Expects 0 for a tag whose value is not saved with the settings. The tag id is streamed because
  // the loop would otherwise not tell which row failed.
  for (const Saved& s : saved) EXPECT_EQ(Op(s.tag, kOpSaved), s.saved) << s.tag;
}

TEST_F(KitTest, SoftwareFeaturesFollowTheCapabilities) {
  // Bit 1 needs data rotation and the orientation mode together, bit 2 needs the filter, and the
  // last switch gives both. Row three has no rotation but the filter, hence 2; row four has
  // rotation without the orientation mode, hence 0.
  struct Case {
    int32_t rotation, orientationMode, filter, all;
    int32_t features;
  } cases[] = {{1, 1, 0, 0, 1}, {1, 1, 1, 0, 3}, {0, 1, 1, 0, 2}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 3}};
  for (const Case& c : cases) {
    // Both capabilities are sent in full for each row, so nothing of the row before carries over.
    Cap(kCapRotation, {c.rotation, c.orientationMode});
    Cap(kCapFeatures, {c.filter, 0, c.all});
    EXPECT_EQ(Choices(kit::kSoftwareFeatures), (V{c.features})) << c.rotation << c.orientationMode << c.filter;
  }
}

TEST_F(KitTest, DialogTagsSayNoDialogWithoutTemplates) {
  for (uint16_t tag : {kit::kExtendedDialog, kit::kMoreSettings, kit::kWiaDialog}) EXPECT_EQ(Long(tag), 0) << tag;
}

// Names the dialog templates in Configure because the module takes that list only before the
// driver starts; a test body would be too late.
class TemplateKit : public KitTest {
 protected:
  void Configure() override {
    // The written \0 after the last name ends that name, and the literal's own terminator ends the
    // list. Dropping the written one would leave the list without its second \0.
    static const char kNames[] = "ExtendedDialog\0WIADIALOG\0";  // names match without regard to case
    ASSERT_EQ(drv.Send(kMsgTemplates, 0, reinterpret_cast<QoxParam>(kNames)), 0);
  }
};

TEST_F(TemplateKit, DialogTagsSayWhichTemplatesTheModuleHolds) {
  EXPECT_EQ(Choices(kit::kExtendedDialog), (V{1}));
  // MoreSettings is not among the names sent, so its 0 beside the other two shows that one
  // template does not switch on every dialog tag.
  EXPECT_EQ(Long(kit::kMoreSettings), 0);
  EXPECT_EQ(Long(kit::kWiaDialog), 1);
}

TEST_F(KitTest, ScanTypesAndModesFollowThePaperSource) {
  EXPECT_EQ(Choices(kit::kScanType), (V{0, 3, 4}));
  EXPECT_EQ(ChoiceTexts(kit::kScanType), (T{"Automatic", "Feeder", "Duplex"}));
  EXPECT_EQ(ChoiceTexts(kit::kTwainScanMode), (T{"Batch", "Page"}));
  // Covers the codes the first list lacks. 7 and -1 have no text of their own and still stay in
  // the list, each with the same placeholder text.
  Cap(kCapScanTypes, {0, 1, 2, 5, 6, 7, -1});
  EXPECT_EQ(ChoiceTexts(kit::kScanType), (T{"Automatic", "Transparency", "Flatbed", "Back then Front", "Back Only",
                                             "Bad ScanType Choice", "Bad ScanType Choice"}));
  Cap(kCapSource, {0x1});  // no feeder: page by page only
  EXPECT_EQ(Choices(kit::kTwainScanMode), (V{1}));
  EXPECT_EQ(ChoiceTexts(kit::kTwainScanMode), (T{"Page"}));
}

TEST_F(KitTest, WindowTagsFollowTheBackSide) {
  EXPECT_EQ(Op(kit::kWindow, kOpOwnId), kit::kWindow);
  EXPECT_EQ(Range(kit::kWindow), (V{-1, 1, 1}));
  EXPECT_EQ(ChoiceTexts(kit::kWindow), (T{"Back", "Both", "Front"}));
  EXPECT_EQ(Choices(kit::kWindowCountFront), (V{1}));
  EXPECT_EQ(Choices(kit::kWindowCountBack), (V{1}));
  EXPECT_EQ(Choices(kit::kSubWindow), (V{0}));
  EXPECT_EQ(ChoiceTexts(kit::kSubWindow), (T{"Scan Area"}));
  EXPECT_EQ(Choices(kit::kSubWindowCount), (V{0}));
  EXPECT_EQ(Op(kit::kBrightness, kOpPerWindow), 1);
  // Without a back side the window is reached by name only and offers the front alone.
  Cap(kCapSource, {0x5});
  EXPECT_EQ(Op(kit::kWindow, kOpOwnId), QOX_ERR_NOTAG);
  // The helpers take ids, so the tag that has just lost its own is given 0x7100, a number above
  // all those in kitids.h.
  ASSERT_EQ(drv.Send(kMsgAlias, 0x7100, reinterpret_cast<QoxParam>("Window")), 0);
  EXPECT_EQ(Choices(0x7100), (V{0}));
  EXPECT_EQ(ChoiceTexts(0x7100), (T{"Front"}));
}

TEST_F(KitTest, SnapCoordsNeedAUnitOtherThanPixels) {
  EXPECT_EQ(Choices(kit::kUnits), (V{0, 1, 2, 3}));
  EXPECT_EQ(Long(kit::kUnits), 1);
  EXPECT_EQ(Long(kit::kSnapCoords), 1);
  ASSERT_EQ(SetLong(kit::kUnits, 0), 0);
  // In pixels the tag is disabled and reads 0, although it read 1 before and nothing was written
  // to it.
  EXPECT_EQ(Op(kit::kSnapCoords, kOpEnabled), 0);
  EXPECT_EQ(Long(kit::kSnapCoords), 0);
  ASSERT_EQ(SetLong(kit::kWindow, 1), 0);  // one window selected: still writable
  EXPECT_EQ(SetLong(kit::kUnits, 2), 0);
  EXPECT_EQ(Long(kit::kUnits), 2);
}

TEST_F(KitTest, BrightnessFoldsAutomaticAndTheManualLevel) {
  EXPECT_EQ(Range(kit::kBrightness), (V{-3, 255, 1}));
  EXPECT_EQ(ChoiceAscii(kit::kBrightness, 0), "Auto");
  // Only the lowest value has a name in the choices: index 1 is -3 plus one step, -2, and is shown
  // as a number.
  EXPECT_EQ(ChoiceAscii(kit::kBrightness, 1), "-2");
  // A manual level is stored first, so that switching to automatic has something to preserve.
  ASSERT_EQ(SetLong(kit::kBrightness, 40), 0);
  ASSERT_EQ(SetLong(kit::kBrightness, -3), 0);
  EXPECT_EQ(Long(kit::kBrightness), -3);
  EXPECT_EQ(Ascii(kit::kBrightness), "Auto");
  EXPECT_EQ(Long(kit::kBrightnessManual), 40);  // kept
  // Codes from -2 to 0 are turned into levels, and Brightness then reads the level and not the
  // code: a set of -2 reads back as 150. The first row also starts from automatic, so it shows
  // that a manual level clears the switch.
  struct Case {
    int32_t set, manual;
  } cases[] = {{40, 40}, {-1, 128}, {-2, 150}, {0, 106}, {200, 200}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetLong(kit::kBrightness, c.set), 0);
    EXPECT_EQ(Long(kit::kBrightnessAuto), 0) << c.set;
    EXPECT_EQ(Long(kit::kBrightnessManual), c.manual) << c.set;
    EXPECT_EQ(Long(kit::kBrightness), c.manual) << c.set;
  }
  // Gray: automatic brightness is not settable, so the switch reads automatic and the choice is
  // the automatic code alone.
  ASSERT_EQ(SetLong(kit::kMode, 0x108), 0);
  // The last row left the switch at 0 and the level at 200, so this 1 comes from the change of
  // mode and not from a set.
  EXPECT_EQ(Long(kit::kBrightnessAuto), 1);
  EXPECT_EQ(Choices(kit::kBrightness), (V{-3}));
  EXPECT_EQ(Long(kit::kBrightness), -3);
}

TEST_F(KitTest, ContrastAutomaticIsZeroShownAsANumberInTheChoices) {
  EXPECT_EQ(Range(kit::kContrast), (V{0, 255, 1}));
  ASSERT_EQ(SetLong(kit::kContrast, 0), 0);
  EXPECT_EQ(Long(kit::kContrast), 0);
  EXPECT_EQ(Long(kit::kContrastAuto), 1);
  EXPECT_EQ(Ascii(kit::kContrast), "Auto");
  // The same value 0 has two texts: the current value reads Auto, the entry in the choices reads
  // 0.
  EXPECT_EQ(ChoiceAscii(kit::kContrast, 0), "0");
  ASSERT_EQ(SetLong(kit::kContrast, 90), 0);
  EXPECT_EQ(Long(kit::kContrastManual), 90);
  EXPECT_EQ(Ascii(kit::kContrast), "90");
}

TEST_F(KitTest, PreviewTagsFollowTheSpeedAndTheModeClass) {
  // Three resolutions, then three preview modes, one of each for a mode class. The starting mode
  // takes the first pair, 150 and 1, and 0x108 takes the second, 200 and 2.
  Cap(kCapPreview, {150, 200, 300, 1, 2, 3});
  EXPECT_EQ(ChoiceTexts(kit::kPreviewSpeed), (T{"Normal", "Fast"}));
  EXPECT_EQ(Long(kit::kPreviewSpeed), 1);
  EXPECT_EQ(Rat(kit::kPreviewResolution), RatV(150, 1));
  EXPECT_EQ(Long(kit::kPreviewMode), 1);
  ASSERT_EQ(SetLong(kit::kMode, 0x108), 0);
  EXPECT_EQ(Rat(kit::kPreviewResolution), RatV(200, 1));
  EXPECT_EQ(Long(kit::kPreviewMode), 2);
  // The mode stays 0x108, so the zeros that follow come from the speed alone.
  ASSERT_EQ(SetLong(kit::kPreviewSpeed, 0), 0);
  EXPECT_EQ(Rat(kit::kPreviewResolution), RatV(0, 1));
  EXPECT_EQ(Long(kit::kPreviewMode), 0);
  // ModeLimit takes any value and defaults to 0.
  EXPECT_EQ(Flags(kit::kModeLimit), 0x80000u);
  EXPECT_EQ(DefaultLong(kit::kModeLimit), 0);
}

TEST_F(KitTest, ManualFeedTagsExistWithTheModelsManualFeed) {
  EXPECT_EQ(Op(kit::kManualFeed, kOpOwnId), QOX_ERR_NOTAG);
  Cap(kCapManualTimeout, {3, 60, 30});
  // The rows differ only in the bits from 0x1000 up. With 0x1000 alone the feed tag exists but
  // offers Off only, and the time-out has no id; the further bits add the other choices and that
  // id.
  struct Case {
    int32_t caps;
    bool feedId, timeoutId;
    V feed;
    T texts;
  } cases[] = {
      {0x4F4 | 0x1000, true, false, {0}, {"Off"}},
      {0x4F4 | 0x13000, true, true, {0, 1}, {"Off", "On"}},
      {0x4F4 | 0x1F000, true, true, {0, 1, 2, 3}, {"Off", "On", "Key", "Auto"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caps);
    Cap(kCapSource, {c.caps});
    // The time-out is reached by name because in the first row it has no id of its own. Its own id
    // then reads 0, not QOX_ERR_NOTAG as for the feed tag.
    ASSERT_EQ(drv.Send(kMsgAlias, 0x7101, reinterpret_cast<QoxParam>("ManualTimeout")), 0);
    EXPECT_EQ(Op(kit::kManualFeed, kOpOwnId), kit::kManualFeed);
    EXPECT_EQ(Op(0x7101, kOpOwnId), c.timeoutId ? kit::kManualTimeout : 0);
    EXPECT_EQ(Choices(kit::kManualFeed), c.feed);
    EXPECT_EQ(ChoiceTexts(kit::kManualFeed), c.texts);
    EXPECT_EQ(Op(kit::kManualFeed, kOpSaved), 1);
  }
  // An alias of 0 gives the tag its own id back, which the checks below use. The capabilities of
  // the last row are still in force, so that id exists.
  ASSERT_EQ(drv.Send(kMsgAlias, 0, reinterpret_cast<QoxParam>("ManualTimeout")), 0);
  // The time-out is set while manual feed is on, and reads its default otherwise.
  EXPECT_EQ(Op(kit::kManualTimeout, kOpEnabled), 0);
  EXPECT_EQ(Long(kit::kManualTimeout), 30);
  ASSERT_EQ(SetLong(kit::kManualTimeout, 5), 0);  // ignored while disabled
  ASSERT_EQ(SetLong(kit::kManualFeed, 1), 0);
  EXPECT_EQ(Op(kit::kManualTimeout, kOpEnabled), 1);
  EXPECT_EQ(Range(kit::kManualTimeout), (V{3, 60, 1}));
  // Returns the time-out to 30, so that the 5 read at the end can come only from the set after
  // this one and not from the set made while disabled.
  ASSERT_EQ(Default(kit::kManualTimeout), 0);
  EXPECT_EQ(Long(kit::kManualTimeout), 30);
  ASSERT_EQ(SetLong(kit::kManualTimeout, 5), 0);
  EXPECT_EQ(Long(kit::kManualTimeout), 5);
}

TEST_F(KitTest, JobSeparationTexts) {
  EXPECT_EQ(ChoiceTexts(kit::kDetectJobSep), (T{"Off", "Scan Separator", "Scan Separator & Stop Scanning",
                                                 "Eject on Scanning", "Eject on Scanning & Stop Scanning"}));
  // 2 and 4 are codes the module's first list leaves out; 7 and -1 have no text and stay in the
  // list as Bad Value.
  Cap(kCapJobSepList, {2, 4, 7, -1});
  EXPECT_EQ(ChoiceTexts(kit::kDetectJobSep),
            (T{"Eject Separator", "Eject on Scanning & Stop Scanning", "Bad Value", "Bad Value"}));
  Cap(kCapJobSepList, {});  // the kit's own choice
  EXPECT_EQ(ChoiceTexts(kit::kDetectJobSep), (T{"Off"}));
}

TEST_F(KitTest, AHostAddressSurvivesDefaultsAndSettingsFiles) {
  const QoxParam address = reinterpret_cast<QoxParam>(&settings);
  ASSERT_EQ(drv.Send(QOX_DRV_SET_LONG, TagParam(kit::kPreviewCallback), address), 0);
  // A long holds 32 bits, so on a 64-bit build only the low half of the pointer can be compared.
  const int32_t low = static_cast<int32_t>(static_cast<uintptr_t>(address));
  EXPECT_EQ(Long(kit::kPreviewCallback), low);
  ASSERT_EQ(Default(0), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE), 0);
  EXPECT_EQ(Long(kit::kPreviewCallback), low);
  // Text and an index past the only element are both refused, and the address read afterwards must
  // be the same.
  EXPECT_EQ(SetAscii(kit::kPreviewCallback, "12"), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(SetLong(kit::kPreviewCallback, 1, 1), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(Long(kit::kPreviewCallback), low);
  EXPECT_EQ(Op(kit::kYieldProc, kOpSticky), 0);
}

// Bad input to the set messages: an answer of -4501 and nothing changed.
TEST_F(KitTest, BadSetsAnswerMinus4501AndChangeNothing) {
  int32_t rational[2] = {1, 2};
  // The watched tag is often one that a successful set would alter through another: Mode 0x108
  // would make BitsPerSample read 8, and a new page size would show in ImageLength.
  struct Case {
    const char* what;
    uint16_t wMsg, wTagID, wIndex;
    QoxParam lParam2;
    uint16_t wWatched;  // a tag the set must not have changed
  } cases[] = {
      {"Mode beyond its element", QOX_DRV_SET_LONG, kit::kMode, 1, 0x108, kit::kBitsPerSample},
      {"Brightness beyond", QOX_DRV_SET_LONG, kit::kBrightness, 5, -3, kit::kBrightnessAuto},
      {"XPosition beyond", QOX_DRV_SET_LONG, kit::kXPosition, 1, 300, kit::kXPosition},
      {"ScanOrientation beyond", QOX_DRV_SET_LONG, kit::kScanOrientation, 2, 3, kit::kImageWidth},
      {"PageOrientation beyond", QOX_DRV_SET_LONG, kit::kPageOrientation, 1, 2, kit::kDataOrientation},
      {"XResolution beyond", QOX_DRV_SET_LONG, kit::kXResolution, 1, 200, kit::kXResolution},
      {"a fraction to a long tag", QOX_DRV_SET_RATIONAL, kit::kCompression, 0, reinterpret_cast<QoxParam>(rational),
       kit::kCompression},
      {"a long to a text tag", QOX_DRV_SET_LONG, kit::kPageSize, 0, 7, kit::kImageLength},
      {"a fraction to a text tag", QOX_DRV_SET_RATIONAL, kit::kDither, 0, reinterpret_cast<QoxParam>(rational),
       kit::kCompression},
      {"an address beyond", QOX_DRV_SET_LONG, kit::kYieldProc, 1, 99, kit::kYieldProc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t before = Long(c.wWatched);
    // Text tags are compared as text in every row, since the watched tag is read as a long.
    const std::string page = Ascii(kit::kPageSize), dither = Ascii(kit::kDither);
    EXPECT_EQ(drv.Send(c.wMsg, TagParam(c.wTagID, c.wIndex), c.lParam2), Shifted(QOX_ERR_PARAM));
    EXPECT_EQ(Long(c.wWatched), before);
    EXPECT_EQ(Ascii(kit::kPageSize), page);
    EXPECT_EQ(Ascii(kit::kDither), dither);
  }
  // A value outside the choice is stored and read conformed.
  ASSERT_EQ(SetRational(kit::kXResolution, 1000, 1), 0);
  EXPECT_EQ(Rat(kit::kXResolution), RatV(400, 1));
}

}  // namespace
