// The second K773x tag group through the exported entry point on the emulated K7739D, from a
// fresh settings folder: the choices, defaults and texts a host sees, reads brought into the
// choices, the couplings of the area, the resolutions and the tone tags, and the settings file.
#include <string>
#include <vector>

#include "core/qoxhooks.h"
#include "model/k773xdrv.h"
#include "platform/profile.h"
#include "tests/e2e/k773xhost.h"
#include "tests/e2e/kitids.h"

namespace {

using e2e::RatV;
using e2e::RealModule;
using e2e::TagParam;
using V = std::vector<int32_t>;
using Texts = std::vector<std::string>;

using namespace e2e::kit;
constexpr uint16_t kRQMSelection = 1440;  // of the third group

constexpr const char* kSection = "k773x-K7739D";

// A started driver of the module.
class K773xGroup2 : public e2e::K773xModule {
 protected:
  void SetUp() override {
    K773xModule::SetUp();
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  }

  std::string Saved(const char* lpszKey) { return plat::ProfileGetString("setscan.ini", kSection, lpszKey, "<none>"); }
};

// Black and white, as a fresh driver starts -------------------------------------------------------

struct LongCaseC {
  uint16_t wTagID;
  V choices;  // a list's entries, or a range's minimum, maximum and step
  bool bRange;
  int32_t lDefault;
  Texts texts;  // the choice texts where the tag has its own
};

TEST_F(K773xGroup2, TheIdTagsOfferTheirChoicesDefaultsAndTextsInBlackAndWhite) {
  const LongCaseC cases[] = {
      {kScanType, {0, 3, 4}, false, 0, {"Automatic", "Feeder", "Duplex"}},
      {kTwainScanMode, {0, 1}, false, 0, {"Batch", "Page"}},
      {kNopageTimeout, {100, 32000, 1}, true, 250, {}},
      {kMaxPages, {1000}, false, 1000, {}},
      {kScanAhead, {0, 1}, false, 0, {}},
      {kScanAheadMaxPages, {0, 1000, 1}, true, 0, {}},  // the scanner reads ahead into its buffer
      {kWindow, {-1, 1, 1}, true, 0, {"Back", "Both", "Front"}},
      {kSubWindow, {0}, false, 0, {"Scan Area"}},
      {kSubWindowCount, {0, 0, 1}, true, 0, {}},
      {kWindowCountFront, {1, 1, 1}, true, 1, {}},
      {kWindowCountBack, {1, 1, 1}, true, 1, {}},
      {kScanOrientation, {1, 2, 3, 4}, false, 1, {"Portrait", "Landscape", "180-Degrees", "270-Degrees"}},
      {kDataOrientation, {1, 2}, false, 1, {"Portrait", "Landscape"}},
      {kUnits, {0, 1, 2, 3}, false, 1, {}},
      // Letter at 300 dpi; widths go by 2 bytes of black and white.
      {kXPosition, {0, 2256, 1}, true, 0, {}},
      {kYPosition, {0, 3000, 1}, true, 0, {}},
      {kImageWidth, {288, 2544, 16}, true, 2544, {}},
      {kImageLength, {300, 3300, 1}, true, 3300, {}},
      {kSamplesPerPixel, {1}, false, 1, {}},
      {kBitsPerSample, {1, 8}, false, 1, {}},
      {kPhotoMetric, {0}, false, 0, {}},
      {kScanBitsPerPixel, {1}, false, 1, {}},
      {kCompression, {1, 3, 4}, false, 1, {}},
      {kGroup3, {0, 1}, false, 0, {}},
      {kKFactor, {4}, false, 4, {}},
      {kPlanar, {1}, false, 1, {}},
      {kFillOrder, {1}, false, 1, {}},
      {kColorReductMethod, {0}, false, 0, {}},
      {kColorMap, {0, 65535, 1}, true, 0, {}},
      {kContrast, {1, 255, 1}, true, 128, {}},
      {kPreviewMode, {0}, false, 0, {}},
      {kMoreSettings, {1}, false, 1, {}},  // the module holds MOREDIALOG
      {kExtendedDialog, {1}, false, 1, {}},  // the module holds EXTENDEDDIALOG
      {kUseOldAffects, {0, 1}, false, 1, {}},
      {kBufsize, {8192}, false, 8192, {}},
      {kMaxTime, {10}, false, 10, {}},
      {kBell, {0}, false, 0, {}},
  };
  for (const LongCaseC& c : cases) {
    SCOPED_TRACE(c.wTagID);
    EXPECT_EQ(c.bRange ? Range(c.wTagID) : Choices(c.wTagID), c.choices);
    EXPECT_EQ(DefaultLong(c.wTagID), c.lDefault);
    EXPECT_EQ(Long(c.wTagID), c.lDefault) << "a fresh driver holds the default";
    if (!c.texts.empty()) {
      EXPECT_EQ(ChoiceTexts(c.wTagID), c.texts);
    }
  }
  EXPECT_EQ(Range(kXResolution), (V{50, 400, 1}));
  EXPECT_EQ(Range(kYResolution), (V{50, 400, 1}));
  EXPECT_EQ(Rational(kXResolution), (RatV{300, 1}));
  EXPECT_EQ(Rational(kYResolution), (RatV{300, 1}));
  EXPECT_EQ(Rational(kPreviewResolution), (RatV{200, 1}));
  // The defaults' couplings with the binarisation decide what a fresh Brightness reads.
  EXPECT_EQ(Range(kBrightness), (V{-3, 255, 1}));
  EXPECT_EQ(DefaultLong(kBrightness), -3);
  EXPECT_EQ(ChoiceAscii(kBrightness, 0), "Auto");
  EXPECT_EQ(Ascii(kPageSize), "Letter - 8.5 x 11 in");
  EXPECT_EQ(Word(QOX_DRV_CHOICE_COUNT, kPageSize), 14);
  EXPECT_EQ(ChoiceAscii(kPageSize, 13), "Scanner's Maximum");
  EXPECT_EQ(ChoiceTexts(kDither),
            (Texts{"None", "Pattern 1", "Pattern 2", "Pattern 3", "Pattern 4", "Error Diffusion", "User Download"}));
  EXPECT_EQ(Ascii(kDither), "None");
}

// Grey -------------------------------------------------------------------------------------------

TEST_F(K773xGroup2, InGreyOnly200DpiTheNarrowPagesAndNoHalftoneAreOffered) {
  ASSERT_EQ(SetLong(kBitsPerSample, 8), 0);
  EXPECT_EQ(RatChoices(kXResolution), (std::vector<RatV>{{200, 1}}));
  EXPECT_EQ(Rational(kXResolution), (RatV{200, 1}));
  EXPECT_EQ(Rational(kYResolution), (RatV{200, 1}));
  ASSERT_EQ(Word(QOX_DRV_CHOICE_COUNT, kPageSize), 12);
  for (uint16_t i = 0; i < 12; ++i) {
    EXPECT_NE(ChoiceAscii(kPageSize, i), "A3 - 297 x 420 mm");
    EXPECT_NE(ChoiceAscii(kPageSize, i), "Double Letter - 11 x 17 in");
  }
  EXPECT_EQ(ChoiceAscii(kPageSize, 11), "Scanner's Maximum");
  ASSERT_EQ(SetAscii(kPageSize, "Scanner's Maximum"), 0);
  // 10.24 inches at 200 dpi are 2048 pixels, a step less past the 10 whole inches.
  EXPECT_EQ(Range(kImageWidth), (V{200, 2044, 4}));
  EXPECT_EQ(Range(kImageLength), (V{200, 3400, 1})) << "17 inches";
  EXPECT_EQ(ChoiceTexts(kDither), (Texts{"None"}));
  EXPECT_EQ(Choices(kBrightness), (V{-3})) << "grey brightness is the scanner's own";
}

// The default page ------------------------------------------------------------------------------

// The page "DefaultPageSize" names in the driver's section is the started model's default: both
// DefaultPageSize and PageSize start on it. The grey list's default is always one of its pages (the
// table's default when listed, else Letter, else the scanner's maximum), and the area follows it,
// whatever reads the default page in between.
using K773xDefaultPage = e2e::K773xModule;

TEST_F(K773xDefaultPage, TheSavedPageStartsTheDriverAndEveryListDefaultsToOneOfItsPages) {
  struct Case {
    const char* saved;       // "" for none
    bool noLetter;           // the model's table without Letter, its default A3
    const char* start;       // DefaultPageSize and PageSize after the start
    const char* grey;        // what PageSize reads in grey
    int32_t width, length;   // the area's largest size there, at 200 dpi
  } const cases[] = {
      {"A4 - 210 x 297 mm", false, "A4 - 210 x 297 mm", "A4 - 210 x 297 mm", 1652, 2338},
      {"A3 - 297 x 420 mm", false, "A3 - 297 x 420 mm", "Letter - 8.5 x 11 in", 1700, 2200},
      {"Double Letter - 11 x 17 in", false, "Double Letter - 11 x 17 in", "Letter - 8.5 x 11 in", 1700, 2200},
      {"Tabloid", false, "Letter - 8.5 x 11 in", "Letter - 8.5 x 11 in", 1700, 2200},
      {"", true, "A3 - 297 x 420 mm", "Scanner's Maximum", 2044, 3400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    drv.Close();
    hooks->pfnResetModelProperties();
    if (c.noLetter) {
      hooks->pfnSetModelProperty(3000 | SDK_DEF_TEXT, 0, "A3 - 297 x 420 mm,29.7cm,42.0cm");
      hooks->pfnSetModelProperty(3013 | SDK_DEF_TEXT, 0, "Executive - 7.25 x 10.5 in,7.25in,10.5in");
    }
    e2e::WriteSettings(settings, std::string("Transport=emulator\n[k773x]\n") +
                                     (c.saved[0] != '\0' ? std::string("DefaultPageSize=") + c.saved + "\n" : ""));
    ASSERT_EQ(drv.Open(), 0);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    EXPECT_EQ(Ascii(kDefaultPageSize), c.start);
    EXPECT_EQ(Ascii(kPageSize), c.start);
    EXPECT_EQ(DefaultAscii(kPageSize), c.start);
    ASSERT_EQ(SetLong(kBitsPerSample, 8), 0);
    for (int read = 0; read < 2; ++read) {
      SCOPED_TRACE(read == 0 ? "before DefaultPageSize is read" : "after");
      EXPECT_EQ(Ascii(kPageSize), c.grey);
      EXPECT_EQ(DefaultAscii(kPageSize), c.grey);
      EXPECT_EQ(Range(kImageWidth)[1], c.width);
      EXPECT_EQ(Range(kImageLength)[1], c.length);
      ASSERT_GT(Word(QOX_DRV_CHOICE_COUNT, kDefaultPageSize), 1);
      EXPECT_EQ(DefaultAscii(kDefaultPageSize), c.start);
    }
  }
}

// Reads brought into the choices --------------------------------------------------------------

TEST_F(K773xGroup2, ValuesOutsideTheChoiceReadAsTheChoiceGivesThem) {
  struct {
    uint16_t wTagID;
    int32_t lSet, lRead;
  } const cases[] = {
      {kScanType, 2, 0},  // no flatbed: the list's default
      {kScanType, 4, 4},          {kNopageTimeout, 99, 100}, {kNopageTimeout, 40000, 32000},
      {kNopageTimeout, 500, 500}, {kWindow, 2, 1},           {kWindow, -5, -1},
      {kXResolution, 1000, 400},  {kXResolution, 10, 50},    {kXResolution, 250, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wTagID);
    ASSERT_EQ(SetLong(c.wTagID, c.lSet), 0);
    if (c.wTagID == kXResolution)
      EXPECT_EQ(Rational(c.wTagID), (RatV{c.lRead, 1}));
    else
      EXPECT_EQ(Long(c.wTagID), c.lRead);
  }
}

// A depth the choice lacks reads as 1, and the window's limits are those of 1, not grey's.
TEST_F(K773xGroup2, ABitDepthOutsideTheChoiceTakesTheLimitsOfTheDepthItReads) {
  const V bitonal = Range(kImageWidth);
  for (int32_t bits : {4, 24}) {
    SCOPED_TRACE(bits);
    ASSERT_EQ(SetLong(kBitsPerSample, 8), 0);
    ASSERT_EQ(SetLong(kBitsPerSample, bits), 0);
    EXPECT_EQ(Long(kBitsPerSample), 1);
    EXPECT_EQ(Range(kImageWidth), bitonal);
    EXPECT_EQ(Long(kImageWidth), bitonal[1]);
  }
}

// 832 sets Mode to its default before the tags it names: from grey, every default is black and
// white's (300 dpi), for all tags and for one.
TEST_F(K773xGroup2, SettingDefaultsStartsWithTheMode) {
  for (uint16_t id : {uint16_t{0}, kXResolution}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(SetLong(kBitsPerSample, 8), 0);
    ASSERT_EQ(drv.Send(QOX_DRV_SET_DEFAULT, TagParam(id)), 0);
    EXPECT_EQ(Long(kBitsPerSample), 1);
    EXPECT_EQ(Rational(kXResolution), (RatV{300, 1}));
  }
}

TEST_F(K773xGroup2, KFactorOpensWithGroup3AndDropsASetMadeBefore) {
  ASSERT_EQ(SetLong(kKFactor, 10), 0);
  EXPECT_EQ(Long(kKFactor), 4);
  ASSERT_EQ(SetLong(kCompression, 3), 0);
  EXPECT_EQ(Range(kKFactor), (V{0, 255, 1}));
  EXPECT_EQ(Long(kKFactor), 4) << "the set made while it was closed is gone";
  ASSERT_EQ(SetLong(kKFactor, 10), 0);
  EXPECT_EQ(Long(kKFactor), 10);
  ASSERT_EQ(SetLong(kCompression, 1), 0);
  EXPECT_EQ(Long(kKFactor), 4);
}

// The scan area ------------------------------------------------------------------------------

// A position near the far edge keeps its pixels: the width shrinks to the rest of the page,
// rounded down to its step of 16.
TEST_F(K773xGroup2, AWindowPastTheFarEdgeKeepsItsPositionAndShrinks) {
  struct {
    int32_t dpi, x, width;
  } const cases[] = {{300, 150, 2384}, {200, 100, 1584}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    ASSERT_EQ(SetLong(kXResolution, c.dpi), 0);  // the area back to the whole page
    ASSERT_EQ(SetLong(kXPosition, c.x), 0);
    EXPECT_EQ(Long(kXPosition), c.x);
    EXPECT_EQ(Long(kImageWidth), c.width);
  }
}

TEST_F(K773xGroup2, PageSizeAndWithOldAffectsAResolutionPutTheAreaBack) {
  ASSERT_EQ(SetLong(kImageWidth, 608), 0);
  EXPECT_EQ(Long(kImageWidth), 608);
  ASSERT_EQ(SetAscii(kPageSize, "A5 - 148 x 210 mm"), 0);
  EXPECT_EQ(Long(kImageWidth), 1744) << "the whole A5 width at 300 dpi, by 16 pixels";
  ASSERT_EQ(SetLong(kImageWidth, 608), 0);
  ASSERT_EQ(SetLong(kXResolution, 200), 0);  // UseOldAffects is 1
  EXPECT_EQ(Long(kImageWidth), 1168) << "the whole A5 width at 200 dpi";
  ASSERT_EQ(SetLong(kUseOldAffects, 0), 0);
  ASSERT_EQ(SetLong(kImageWidth, 400), 0);
  ASSERT_EQ(SetLong(kXResolution, 300), 0);
  EXPECT_EQ(Long(kImageWidth), 608) << "the area keeps its 2 inches: 600 pixels, up to 16";
}

// Tone -----------------------------------------------------------------------------------------

TEST_F(K773xGroup2, TheBrightnessPresetsStandForMinusOneTwoAndZero) {
  for (auto [set, read] : {std::pair{-1, 128}, {-2, 150}, {0, 106}, {90, 90}, {-3, -3}}) {
    ASSERT_EQ(SetLong(kBrightness, set), 0);
    EXPECT_EQ(Long(kBrightness), read) << set;
  }
}

class K773xImageOption : public K773xGroup2 {
 protected:
  void Configure() override { hooks->pfnForceOptions(K773X_OPT_IMAGE, 0); }
};

TEST_F(K773xImageOption, AHalftoneMakesTheBrightnessAutomatic) {
  ASSERT_EQ(SetLong(kBrightness, 90), 0);
  ASSERT_EQ(SetAscii(kDither, "Pattern 2"), 0);
  EXPECT_EQ(Choices(kBrightness), (V{-3}));
  EXPECT_EQ(Long(kBrightness), -3);
  ASSERT_EQ(SetAscii(kDither, "None"), 0);
  EXPECT_EQ(Range(kBrightness), (V{-3, 255, 1}));
  EXPECT_EQ(Long(kBrightness), 90);
}

TEST_F(K773xImageOption, TheBinarisationFollowsAutomaticBrightness) {
  ASSERT_EQ(SetLong(kBrightness, 90), 0);
  EXPECT_EQ(Long(kRQMSelection), 0);
  ASSERT_EQ(SetLong(kBrightness, -3), 0);
  EXPECT_EQ(Long(kRQMSelection), 3);
  ASSERT_EQ(SetLong(kBrightness, 120), 0);
  EXPECT_EQ(Long(kRQMSelection), 0);
}

class K773xAutoContrast : public K773xGroup2 {
 protected:
  void Configure() override { hooks->pfnSetModelProperty(4101, 1, nullptr); }
};

TEST_F(K773xAutoContrast, ContrastZeroIsAutomatic) {
  EXPECT_EQ(Range(kContrast), (V{0, 255, 1}));
  EXPECT_EQ(DefaultLong(kContrast), 0);
  EXPECT_EQ(Long(kContrast), 0);
  ASSERT_EQ(SetLong(kContrast, 100), 0);
  EXPECT_EQ(Long(kContrast), 100);
  ASSERT_EQ(SetLong(kContrast, 0), 0);
  EXPECT_EQ(Long(kContrast), 0);
  ASSERT_EQ(SetLong(kContrast, 1), 0);
  EXPECT_EQ(Long(kContrast), 1) << "the lowest manual level";
  ASSERT_EQ(SetLong(kContrast, -3), 0);
  EXPECT_EQ(Long(kContrast), 0) << "-3 is automatic too";
}

// Without an automatic contrast (the K7739D) neither automatic code turns into a manual level.
TEST_F(K773xGroup2, WithoutAnAutomaticContrastItsCodesChangeNothing) {
  ASSERT_EQ(SetLong(kContrast, 100), 0);
  for (int32_t code : {0, -3}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(SetLong(kContrast, code), 0);
    EXPECT_EQ(Long(kContrast), 100);
  }
}

// The format tags' affects -----------------------------------------------------------------------

TEST_F(K773xGroup2, TheFormatTagsNameTheTagsTheyAffect) {
  EXPECT_EQ(Word(QOX_DRV_GET_AFFECT_COUNT, kSamplesPerPixel), 3);
  for (auto [index, id] : {std::pair{0, kBitsPerSample}, {1, kCompression}, {2, kPhotoMetric}})
    EXPECT_EQ(Word(QOX_DRV_GET_AFFECT, kSamplesPerPixel, static_cast<uint16_t>(index)), id);
  EXPECT_EQ(Word(QOX_DRV_GET_AFFECT_COUNT, kBitsPerSample), 2);
  EXPECT_EQ(Word(QOX_DRV_GET_AFFECT, kBitsPerSample, 1), kPhotoMetric);
  EXPECT_EQ(Word(QOX_DRV_GET_AFFECT_COUNT, kCompression), 1);
  EXPECT_EQ(Word(QOX_DRV_GET_AFFECT, kCompression, 0), kPhotoMetric);
  EXPECT_EQ(Word(QOX_DRV_GET_AFFECT_COUNT, kXResolution), 0);
}

// The settings file ----------------------------------------------------------------------------

TEST_F(K773xGroup2, SavedTagsGoToTheSettingsFileAndComeBackInASecondDriverThenTheDefaults) {
  ASSERT_EQ(SetLong(kScanType, 3), 0);
  ASSERT_EQ(SetLong(kNopageTimeout, 600), 0);
  ASSERT_EQ(SetLong(kUnits, 2), 0);
  ASSERT_EQ(SetLong(kBitsPerSample, 8), 0);
  ASSERT_EQ(SetAscii(kPageSize, "A5 - 148 x 210 mm"), 0);
  ASSERT_EQ(SetLong(kScanAhead, 1), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE), 0);
  for (auto [key, value] : {std::pair{"ScanType", "3"}, {"NopageTimeout", "600"}, {"Units", "2"},
                            {"BitsPerSample", "8"}, {"PageSize", "A5 - 148 x 210 mm"}})
    EXPECT_EQ(Saved(key), value) << key;
  for (const char* key : {"MaxPages", "ScanAhead", "Window", "SubWindow", "Brightness", "Contrast", "Mode",
                          "Compression", "UseOldAffects", "Bufsize", "ImageWidth", "XPosition", "MaxLengthDots"})
    EXPECT_EQ(Saved(key), "<none>") << key;
  ASSERT_EQ(drv.Close(), 0);

  qoxhost::DriverC second{RealModule()};
  e2e::TagCallsC tags(second);
  ASSERT_EQ(second.Open(), 0);
  ASSERT_EQ(second.Send(QOX_DRV_SDRIVER), 0);
  ASSERT_EQ(tags.Long(kBitsPerSample), 1);
  ASSERT_EQ(second.Send(QOX_DRV_RESTORE_FILE), 0);
  EXPECT_EQ(tags.Long(kScanType), 3);
  EXPECT_EQ(tags.Long(kNopageTimeout), 600);
  EXPECT_EQ(tags.Long(kUnits), 2);
  EXPECT_EQ(tags.Long(kBitsPerSample), 8);
  EXPECT_EQ(tags.Ascii(kPageSize), "A5 - 148 x 210 mm");
  EXPECT_EQ(tags.Long(kScanAhead), 0);
  // The scan limits follow the restored grey: 4-pixel steps.
  EXPECT_EQ(tags.Range(kImageWidth)[2], 4);

  ASSERT_EQ(second.Send(QOX_DRV_SET_DEFAULT, 0), 0);
  EXPECT_EQ(tags.Long(kScanType), 0);
  EXPECT_EQ(tags.Long(kNopageTimeout), 250);
  EXPECT_EQ(tags.Long(kBitsPerSample), 1);
  EXPECT_EQ(tags.Ascii(kPageSize), "Letter - 8.5 x 11 in");
  EXPECT_EQ(tags.Range(kImageWidth)[2], 16) << "the default black and white runs BitsPerSample's set";
}

// A host's reader that holds one setting: 8 bits per sample.
int32_t QOXAPI ReadGrey(const char*, const char* lpszKey, const char* lpszDefault, char* pBuffer, int32_t iSize,
                        void*) {
  std::string text = std::string(lpszKey) == "BitsPerSample" ? "8" : lpszDefault ? lpszDefault : "";
  size_t n = text.copy(pBuffer, static_cast<size_t>(iSize - 1));
  pBuffer[n] = '\0';
  return static_cast<int32_t>(n);
}

TEST_F(K773xGroup2, ARestoreThroughTheHostsReaderSetsTheScanLimitsOfTheRestoredDepth) {
  ASSERT_EQ(Range(kImageWidth)[2], 16);
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&ReadGrey), 0), 0);
  EXPECT_EQ(Long(kBitsPerSample), 8);
  EXPECT_EQ(Range(kImageWidth)[2], 4);
}

}  // namespace
