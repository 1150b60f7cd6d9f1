// The kit's pixel-format tags through the kit test module: Mode and its components, their
// choices under ModeLimit and the settings dialogs, the compression and photometric cascades,
// the announced affects, the palette and the halftone.
#include <map>

#include "tests/e2e/kitcall.h"
#include "tests/support/table_localisation.h"

namespace {

using namespace e2e;
using namespace kitdrv;
using V = std::vector<int32_t>;

// A model with gray 1, 4 and 8 bits, colour 4 and 8 bits and the palettes reduced from colour.
class PaletteKit : public KitTest {
 protected:
  void Configure() override {
    Cap(kCapModeMask, {static_cast<int32_t>(0xE0880089u)});
    Cap(kCapModes, {0x101, 0x104, 0x108, 0x304, 0x308, 0x3030104, 0x6030108, 0xC030108, 0x20108});
    Cap(kCapHiddenModes, {4});
    Cap(kCapStdModes, {0x101, 0x104, 0x108, 0x308});
    Cap(kCapSamples, {1, 3});
    Cap(kCapGrayBits, {1, 4, 8});
    Cap(kCapColorBits, {4, 8});
    Cap(kCapStdGrayBits, {1, 4, 8});
    Cap(kCapStdColorBits, {8});
    Cap(kCapColourFlags, {1, 1, 1, 0});
    Cap(kCapPalette, {3});
    Cap(kCapPhotometric, {0, 1, 2});
    Cap(kCapCompression1, {1, 6});
    Cap(kCapCompression2, {1, 5});
    Cap(kCapCompressionFlags, {1, 1, 1, 0, 0, 1, 1});
    Cap(kCapPreview, {100, 150, 200, 0, 0, 2});
  }
  void SetMode(int32_t lMode) { ASSERT_EQ(SetLong(kit::kMode, lMode), 0) << std::hex << lMode; }
};

TEST_F(PaletteKit, ModeRoundTripsThroughItsComponents) {
  struct Case {
    int32_t mode;
    int32_t samples, bits, photometric, reduction;
  } cases[] = {
      {0x101, 1, 1, 0, 0},     {0x104, 1, 4, 0, 0},        {0x108, 1, 8, 0, 0},        {0x308, 3, 8, 2, 0},
      {0x20108, 1, 8, 3, 2},   {0xC030108, 1, 8, 3, 3},    {0x3030104, 1, 4, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetMode(c.mode);
    EXPECT_EQ(Long(kit::kMode), c.mode);
    EXPECT_EQ(Long(kit::kSamplesPerPixel), c.samples);
    EXPECT_EQ(Long(kit::kBitsPerSample), c.bits);
    EXPECT_EQ(Long(kit::kPhotoMetric), c.photometric);
    EXPECT_EQ(Long(kit::kColorReductMethod), c.reduction);
  }
}

TEST_F(PaletteKit, ModeChoicesFollowTheDialogAndModeLimit) {
  const V offered = {0x101, 0x104, 0x108, 0x304, 0x308};  // a dialog hides the palettes
  const V all = {0x101, 0x104, 0x108, 0x304, 0x308, 0x3030104, 0x6030108, 0xC030108, 0x20108};
  EXPECT_EQ(Choices(kit::kMode), all);
  Dialog(true, 0);
  EXPECT_EQ(Choices(kit::kMode), offered);
  Dialog(true, 0x40);
  EXPECT_EQ(Choices(kit::kMode), all);
  Dialog(true, 0x10);
  EXPECT_EQ(Choices(kit::kMode), (V{0x101, 0x104, 0x108, 0x308}));
  Dialog(true, 0x11);
  EXPECT_EQ(Choices(kit::kMode), (V{0x101}));
  Dialog(false, 0);

  // ModeLimit withholds 16-level gray: the palettes it allows are listed.
  ASSERT_EQ(SetLong(kit::kModeLimit, 0x8), 0);
  EXPECT_EQ(Choices(kit::kMode), (V{0x101, 0x108, 0x304, 0x308, 0x3030104, 0x6030108, 0xC030108, 0x20108}));
  Dialog(true, 0x40);  // a full list is not asked for while ModeLimit withholds a mode
  EXPECT_EQ(Choices(kit::kMode).size(), 8u);
  Dialog(false, 0);
  ASSERT_EQ(SetLong(kit::kModeLimit, static_cast<int32_t>(0xE0000000u)), 0);
  EXPECT_EQ(Choices(kit::kMode), offered);
  ASSERT_EQ(SetLong(kit::kModeLimit, 0x00800000), 0);  // 24-bit colour withheld, 6-bit never offered
  Cap(kCapModes, {0x101, 0x302, 0x308, 0x20108});
  EXPECT_EQ(Choices(kit::kMode), (V{0x101, 0x20108}));
  ASSERT_EQ(SetLong(kit::kModeLimit, -1), 0);
  EXPECT_EQ(Choices(kit::kMode), (V{0x101}));
}

TEST_F(PaletteKit, ModeTextsNameEachKindOfMode) {
  Cap(kCapModes, {0x101, 0x104, 0x108, 0x308, 0x20104, 0xC030108});
  Cap(kCapHiddenModes, {0});
  EXPECT_EQ(ChoiceTexts(kit::kMode),
            (std::vector<std::string>{"Black and White", "16-level Gray", "256-level Gray", "24-bit Color",
                                      "16-Color Optimized Palette", "12-Bit Color -> 8-Bit Palette"}));
}

TEST_F(PaletteKit, ATranslatedModeTextIsUsedOnlyWithTheFieldsOfTheEnglishOne) {
  TableLocalisation loc({{"%d-level Gray", "%s Graustufen %n"}, {"%d-bit Color", "%d-Bit Farbe"}});
  qoxhost::InjectC<plat::LocalisationService> inject(KitModule().Hooks()->pfnSetLocalisationService, &loc);
  EXPECT_EQ(ChoiceAscii(kit::kMode, 1), "16-level Gray");
  EXPECT_EQ(ChoiceAscii(kit::kMode, 4), "24-Bit Farbe");
}

TEST_F(PaletteKit, ComponentChoicesCascade) {
  // Samples, then bits per sample for each.
  EXPECT_EQ(Choices(kit::kSamplesPerPixel), (V{1, 3}));
  EXPECT_EQ(Choices(kit::kBitsPerSample), (V{1, 4, 8}));
  SetMode(0x308);
  EXPECT_EQ(Choices(kit::kBitsPerSample), (V{4, 8}));
  EXPECT_EQ(Choices(kit::kPhotoMetric), (V{2}));
  Dialog(true, 0x10);
  EXPECT_EQ(Choices(kit::kBitsPerSample), (V{8}));
  Dialog(true, 0x01);
  EXPECT_EQ(Choices(kit::kSamplesPerPixel), (V{1}));
  EXPECT_EQ(Choices(kit::kBitsPerSample), (V{1}));
  Dialog(false, 0);

  // ModeLimit: without gray and colour only the palettes are left, shown as 4 and 8 bits of one
  // sample; nothing left gives black and white.
  ASSERT_EQ(SetLong(kit::kModeLimit, 0x0FFFFFFF), 0);
  EXPECT_EQ(Choices(kit::kSamplesPerPixel), (V{1}));
  SetMode(0x108);
  EXPECT_EQ(Choices(kit::kBitsPerSample), (V{4, 8}));
  EXPECT_EQ(Choices(kit::kPhotoMetric), (V{1, 3}));  // 1 for gray JPEG, 3 for the palettes
  ASSERT_EQ(SetLong(kit::kModeLimit, -1), 0);
  EXPECT_EQ(Choices(kit::kSamplesPerPixel), (V{1}));
  EXPECT_EQ(Choices(kit::kBitsPerSample), (V{1}));
}

TEST_F(PaletteKit, PhotometricFollowsModeAndCompression) {
  struct Case {
    int32_t mode, compression;
    V photometric;
  } cases[] = {
      {0x101, 1, {0}},     {0x108, 1, {0, 3}},  {0x104, 1, {0, 3}},  {0x308, 1, {2}},
      {0x108, 6, {1}},  // gray JPEG
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetMode(c.mode);
    ASSERT_EQ(SetLong(kit::kCompression, c.compression), 0);
    EXPECT_EQ(Choices(kit::kPhotoMetric), c.photometric);
  }
  // Without the full mode list the palette is not offered.
  SetMode(0x108);
  ASSERT_EQ(SetLong(kit::kCompression, 1), 0);
  ASSERT_EQ(SetLong(kit::kModeLimit, static_cast<int32_t>(0xE0000000u)), 0);
  EXPECT_EQ(Choices(kit::kPhotoMetric), (V{0, 1}));  // gray JPEG still asks for 1
}

TEST_F(PaletteKit, ScanBitsAndReductionFollowThePalette) {
  SetMode(0xC030108);
  EXPECT_EQ(Choices(kit::kScanBitsPerPixel), (V{6, 12}));
  EXPECT_EQ(DefaultLong(kit::kScanBitsPerPixel), 12);
  EXPECT_EQ(Range(kit::kColorReductMethod), (V{2, 3, 1}));
  EXPECT_EQ(Op(kit::kColorReductMethod, kOpEnabled), 1);
  SetMode(0x3030104);
  EXPECT_EQ(Choices(kit::kScanBitsPerPixel), (V{3}));
  SetMode(0x308);
  EXPECT_EQ(Choices(kit::kScanBitsPerPixel), (V{24}));
  EXPECT_EQ(Op(kit::kColorReductMethod, kOpEnabled), 0);
  EXPECT_EQ(Long(kit::kColorReductMethod), 0);
  // A model scanning colour with neither 2 nor 4 bits has no list: the plain depth.
  Cap(kCapColourFlags, {0, 1, 0, 0});
  Cap(kCapColorBits, {8});
  SetMode(0x6030108);
  EXPECT_EQ(Choices(kit::kScanBitsPerPixel), (V{8}));
}

TEST_F(PaletteKit, DeviceValuesScanPalettesInColour) {
  struct Case {
    int32_t mode;
    int32_t samples, bits, photometric;
  } cases[] = {
      {0x101, 1, 1, 0}, {0x108, 1, 8, 1}, {0x308, 3, 8, 2}, {0xC030108, 3, 4, 2}, {0x3030104, 3, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetMode(c.mode);
    EXPECT_EQ(Device(kit::kSamplesPerPixel), c.samples);
    EXPECT_EQ(Device(kit::kBitsPerSample), c.bits);
    EXPECT_EQ(Device(kit::kPhotoMetric), c.photometric);
  }
  Cap(kCapColourFlags, {1, 1, 1, 1});  // 16-level gray scanned as 8-bit gray
  SetMode(0x104);
  EXPECT_EQ(Device(kit::kBitsPerSample), 8);
}

TEST_F(KitTest, CompressionFollowsModeRotationAndImageProcessing) {
  EXPECT_EQ(Choices(kit::kCompression), (V{1, 3, 4}));
  ASSERT_EQ(SetLong(kit::kCompression, 3), 0);
  EXPECT_EQ(Device(kit::kCompression), 3);
  EXPECT_EQ(Op(kit::kKFactor, kOpEnabled), 1);

  // A turned image comes uncompressed, or in Group 4 for black and white.
  ASSERT_EQ(SetLong(kit::kDataOrientation, 2), 0);
  EXPECT_EQ(Choices(kit::kCompression), (V{1, 4}));
  EXPECT_EQ(Device(kit::kCompression), 4);
  EXPECT_EQ(Long(kit::kKFactor), 4);  // disabled: Compression no longer reads 3
  ASSERT_EQ(SetLong(kit::kMode, 0x108), 0);
  EXPECT_EQ(Choices(kit::kCompression), (V{1}));
  EXPECT_EQ(Device(kit::kCompression), 1);
  ASSERT_EQ(SetLong(kit::kDataOrientation, 1), 0);

  // An image-processing switch asks for uncompressed data.
  ASSERT_EQ(SetLong(kit::kMode, 0x101), 0);
  ASSERT_EQ(SetLong(kit::kBarcodeEnabled, 1), 0);
  EXPECT_EQ(Choices(kit::kCompression), (V{1}));
  EXPECT_EQ(Device(kit::kCompression), 1);
  EXPECT_EQ(DriverTests() & kTestProcessing, kTestProcessing);
}

TEST_F(KitTest, CompressionClassListsLeaveOutWhatTheModeCannotTake) {
  Cap(kCapGrayBits, {1, 2, 8});
  Cap(kCapCompression0, {1, 4, 6});
  Cap(kCapCompression1, {1, 34661, 6});
  struct Case {
    bool jpeg;
    int32_t mode;
    V compression;
  } cases[] = {{true, 0x101, {1, 4}},   {true, 0x108, {1, 6}},  {true, 0x102, {1, 34661}},
               {false, 0x102, {34661}}, {false, 0x108, {1, 6}}, {false, 0x101, {1, 4, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jpeg << " " << c.mode);
    Cap(kCapCompressionFlags, {1, 0, 0, 0, 1, c.jpeg, c.jpeg});
    ASSERT_EQ(SetLong(kit::kMode, c.mode), 0);
    EXPECT_EQ(Choices(kit::kCompression), c.compression);
  }
}

TEST_F(KitTest, DataLayoutTagsFollowTheModel) {
  EXPECT_EQ(Choices(kit::kGroup3), (V{0, 1}));
  Cap(kCapCompressionFlags, {1, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(Choices(kit::kGroup3), (V{1}));
  Cap(kCapCompressionFlags, {1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Op(kit::kGroup3, kOpOwnId), QOX_ERR_NOTAG);  // no Group 3: the tag has no id
  EXPECT_EQ(Choices(kit::kKFactor), (V{4}));  // disabled while Compression is not Group 3
  ASSERT_EQ(SetLong(kit::kCompression, 3), 0);
  EXPECT_EQ(Range(kit::kKFactor), (V{0, 255, 1}));
  EXPECT_EQ(DefaultLong(kit::kKFactor), 4);
  Cap(kCapFillOrder, {2});
  EXPECT_EQ(Choices(kit::kFillOrder), (V{1}));
  EXPECT_EQ(Device(kit::kFillOrder), 2);
  // Planar configuration: read as 1 outside colour; chunky data asked as 5000 unless native.
  EXPECT_EQ(Long(kit::kPlanar), 1);
  EXPECT_EQ(Op(kit::kPlanar, kOpEnabled), 0);
  EXPECT_EQ(Device(kit::kPlanar), 1);
  Cap(kCapChunkyNative, {0});
  EXPECT_EQ(Device(kit::kPlanar), 5000);
}

// Each tag the affects table names changes the choices of the tags it names.
TEST_F(PaletteKit, EachAnnouncedAffectIsReal) {
  // Two settings of each affecting tag, each from a mode where the other gives other choices.
  struct Setting {
    int32_t mode, value;
  };
  const std::map<uint16_t, std::pair<Setting, Setting>> settings = {
      {kit::kSamplesPerPixel, {{0x108, 1}, {0x108, 3}}},
      {kit::kBitsPerSample, {{0x101, 1}, {0x101, 8}}},
      {kit::kCompression, {{0x108, 1}, {0x108, 6}}},
  };
  int checked = 0;
  for (const auto& [tag, s] : settings) {
    uint16_t n = Word(QOX_DRV_GET_AFFECT_COUNT, tag);
    for (uint16_t i = 0; i < n; ++i) {
      uint16_t affected = Word(QOX_DRV_GET_AFFECT, tag, i);
      SCOPED_TRACE(testing::Message() << tag << " affects " << affected);
      ASSERT_EQ(SetLong(kit::kMode, s.first.mode), 0);
      ASSERT_EQ(SetLong(tag, s.first.value), 0);
      V before = Choices(affected);
      ASSERT_EQ(SetLong(kit::kMode, s.second.mode), 0);
      ASSERT_EQ(SetLong(tag, s.second.value), 0);
      EXPECT_NE(Choices(affected), before);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 6);
}

TEST_F(PaletteKit, ColorMapHoldsTheFixedPalette) {
  SetMode(0xC030108);
  struct Entry {
    uint16_t index;
    int32_t value;
  } eight[] = {{0, 0}, {215, 255}, {216, 0}, {255, 0}, {256 + 215, 255}, {256 + 6, 51}, {512 + 215, 255}, {512 + 5, 255}, {767, 0}};
  for (const Entry& e : eight) EXPECT_EQ(Long(kit::kColorMap, e.index), e.value) << e.index;
  EXPECT_EQ(drv.Send(QOX_DRV_GET_LENGTH_DEFAULT, TagParam(kit::kColorMap), reinterpret_cast<QoxParam>(&last)), 0);
  EXPECT_EQ(last, 768);
  SetMode(0x3030104);
  Entry four[] = {{4, 65535}, {3, 0}, {8, 0}, {16 + 2, 65535}, {16 + 1, 0}, {32 + 1, 65535}, {32 + 9, 0}};
  for (const Entry& e : four) EXPECT_EQ(Long(kit::kColorMap, e.index), e.value) << e.index;
  int32_t n = 0;
  drv.Send(QOX_DRV_GET_LENGTH_DEFAULT, TagParam(kit::kColorMap), reinterpret_cast<QoxParam>(&n));
  EXPECT_EQ(n, 48);
}

TEST_F(KitTest, DitherIsChosenInBlackAndWhiteOnly) {
  EXPECT_EQ(ChoiceTexts(kit::kDither).size(), 7u);
  EXPECT_EQ(Ascii(kit::kDither), "None");
  ASSERT_EQ(SetAscii(kit::kDither, "Pattern 2"), 0);
  EXPECT_EQ(Ascii(kit::kDither), "Pattern 2");
  ASSERT_EQ(SetLong(kit::kMode, 0x108), 0);
  EXPECT_EQ(Op(kit::kDither, kOpEnabled), 0);
  EXPECT_EQ(Ascii(kit::kDither), "None");
  ASSERT_EQ(SetLong(kit::kMode, 0x101), 0);
  EXPECT_EQ(Ascii(kit::kDither), "Pattern 2");
}

TEST_F(KitTest, DriverTestsReadTheDialogOptionsAndModeLimit) {
  struct Case {
    bool running;
    uint32_t options;
    int32_t modeLimit;
    int32_t expected;
  } cases[] = {
      {false, 0x51, 0, kTestFullModes},
      {true, 0x00, 0, 0},
      {true, 0x01, 0, kTestBitonal},
      {true, 0x10, 0, kTestStandard},
      {true, 0x40, 0, kTestFullModes},
      {true, 0x51, 0, kTestBitonal | kTestStandard | kTestFullModes},
      {false, 0, 0x80, 0},  // ModeLimit withholds 256-level gray
      {false, 0, 0x100, kTestFullModes},  // a mode the model does not have
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.running << " " << c.options << " " << c.modeLimit);
    Dialog(c.running, c.options);
    ASSERT_EQ(SetLong(kit::kModeLimit, c.modeLimit), 0);
    EXPECT_EQ(DriverTests(), c.expected);
  }
}

}  // namespace
