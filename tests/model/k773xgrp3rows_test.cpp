// The sixty tags of the third group in four cases (model code 150 and -1, each with the scanner's
// options off and on, filters and barcodes granted by the property table with the options): ids,
// saved flags, choices in black and white, in the normal binarisation method and in grey, and the
// choice texts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/sdkseam.h"
#include "tests/model/k773xgrp3.h"
#include "tests/support/settings_dir.h"

namespace {

using grp3::Describe;
using grp3::GroupDriverC;

// The cases: 150 without and with the options, then -1 without and with them.
constexpr int kCases = 4;
// Cases 0 and 1 are model code 150, cases 2 and 3 are -1.
constexpr int32_t ModelOf(int c) { return c < 2 ? 150 : -1; }
// Odd cases have the options, so case 3 is -1 with them.
constexpr bool OptionsOf(int c) { return c % 2 == 1; }

using Ids = std::array<uint16_t, kCases>;
using Choices = std::array<const char*, kCases>;
// The same id in all four cases.
constexpr Ids F(uint16_t id) { return {id, id, id, id}; }
// Tags without an id of their own carry 0 and can be told apart only by name.
constexpr Ids kByName = F(0);
// The id is present in cases 1 and 3 only, and 0 means the scanner lacks what the tag controls.
constexpr Ids WithOptions(uint16_t id) { return {0, id, 0, id}; }
// The same choice in all four cases.
constexpr Choices Same(const char* c) { return {c, c, c, c}; }
// A tag that only the granted case (150 with the options) can set; the others offer its disabled 0.
constexpr Choices Granted(const char* c) { return {"L0/0", c, "L0/0", "L0/0"}; }

// One tag's expected values, with ids and choices indexed by case number. The choices are in the
// notation of Describe.
struct RowC {
  const char* name;
  Ids ids;
  char saved;  // 'Y', 'N', or 'K': saved exactly when the id is not 0
  Choices choices;  // black and white, no dithering, every tag at its default
};

// 0 for an unused element, then the eleven codes in the manager's order, then 8 for the patch
// code.
constexpr const char* kBarTypes = "L0,4,3,15,12,18,1,14,13,2,21,22,8/0";  // the internal reader's codes

// clang-format off
constexpr RowC kRows[] = {
    {"FilterEnabled", F(5409), 'Y', Granted("L0,1/0")},
    {"FilterParameters", F(5408), 'Y', Same("A")},
    {"FilterConfigureDlg", F(5410), 'N', Granted("L0,1/0")},
    {"BarcodeZENA", F(1691), 'N', Granted("L0,1/0")},
    {"BarType", F(1692), 'Y', Granted(kBarTypes)},
    {"Barcode25", kByName, 'N', Granted("L0,1/0")},
    {"Barcode39", kByName, 'N', Granted("L0,1/0")},
    {"Barcode128", kByName, 'N', Granted("L0,1/0")},
    {"BarcodeCodabar", kByName, 'N', Granted("L0,1/0")},
    {"BarcodeUpcA", kByName, 'N', Granted("L0,1/0")},
    {"BarcodeEan8", kByName, 'N', Granted("L0,1/0")},
    {"Barcode93", kByName, 'N', Granted("L0,1/0")},
    {"BarcodeUpcE", kByName, 'N', Granted("L0,1/0")},
    {"BarcodeEan13", kByName, 'N', Granted("L0,1/0")},
    {"BarcodeAddon2", kByName, 'N', Granted("L0,1/0")},
    {"BarcodeAddon5", kByName, 'N', Granted("L0,1/0")},
    {"BarAutoReadFront", F(1728), 'K', Granted("L1/1")},
    {"BarAutoReadBack", F(1729), 'K', Granted("L1/1")},
    {"BarcodeEnabled", kByName, 'Y', Granted("L0,1/0")},
    {"BarcodeParameters", kByName, 'Y', {"T:", "A", "T:", "T:"}},
    {"BarcodeConfigureDlg", kByName, 'N', Granted("L0,1/0")},
    {"PatchcodeEnabled", kByName, 'N', Granted("L0,1/0")},
    {"PatchcodeParameters", kByName, 'Y', {"T:", "A", "T:", "T:"}},
    {"SoftwareFeatures", F(5375), 'N', {"L1/1", "L3/3", "L1/1", "L1/1"}},
    {"BarDataType", F(1730), 'N', Same("A")},
    {"BarDataXPosition", F(1731), 'N', Same("A")},
    {"BarDataYPosition", F(1732), 'N', Same("A")},
    {"BarDataText", F(1735), 'N', Same("A")},
    {"JobSepDetected", F(1448), 'N', Same("A")},
    {"DetectJobSep", F(1447), 'K', Same("L0,1,3,5,6/0")},
    {"EndorserStringTag", WithOptions(1411), 'Y', Same("A")},
    {"EndorserStringEnable", kByName, 'Y', {"L0/0", "L0,1/0", "L0/0", "L0,1/0"}},
    {"EndorserString", kByName, 'Y', Same("T:")},
    {"EndorserYOffset", WithOptions(1413), 'Y', {"R5..430/5", "R5..430/5", "R42..209/42", "R42..209/42"}},
    {"EndorserType", WithOptions(4204), 'Y', {"L1/1", "L1,32/1", "L1/1", "L1,32/1"}},
    {"EndorserMaxValue", kByName, 'K', Same("L0/0")},
    {"EndorserIncStart", WithOptions(1412), 'Y', {"R0..65535/0", "R0..99999/0", "R0..65535/0", "R0..99999/0"}},
    {"EndorserIncStep", WithOptions(4198), 'Y', Same("L-2,-1,0,1,2/1")},
    {"EndorserPrintRotated", F(4199), 'Y', Same("L1,3/1")},
    {"DetectPageLength", WithOptions(5084), 'K', {"L0/0", "L0,1/0", "L0,1/0", "L0,1/0"}},
    {"DetectPageSize", {1403, 1403, 0, 0}, 'K', {"L0,1/0", "L0,1/0", "L0/0", "L0/0"}},
    {"RQMSelection", {0, 1440, 1440, 1440}, 'K', {"L0/0", "L0,3,2/0", "L0,3/0", "L0,3,2/0"}},
    {"WhiteFollow", F(1445), 'K', {"L0,1,2/0", "L0,1,2/2", "L0,1,2/0", "L0,1,2/2"}},
    {"Gamma", F(1295), 'Y', {"R0..4/0", "R0..4/0", "R0..3/0", "R0..3/0"}},
    {"GammaDownloadSupported", kByName, 'N', Same("L0/0")},
    {"ReverseImageFormat", F(1405), 'Y', Same("L0,1/0")},
    {"MirrorImage", WithOptions(1401), 'K', {"L0/0", "L0,1/0", "L0/0", "L0,1/0"}},
    {"Outline", F(1446), 'Y', Same("L0,1/0")},
    {"Emphasis", {0, 1296, 1296, 1296}, 'K', {"L0/0", "L0,1,2,3,4/0", "L0,1,3,4/0", "L0,1,3,4/0"}},
    {"MixedScan", WithOptions(1297), 'Y', {"L0/0", "L0,1/0", "L0,1/0", "L0,1/0"}},
    {"MixedScanType", F(5473), 'Y', Same("L0/0")},
    {"RQMVariance", {0, 1441, 1441, 1441}, 'K', Same("L0/0")},
    {"ThresholdTracking", WithOptions(1414), 'K', Same("L0/0")},
    {"RQMGradation", WithOptions(1442), 'K', Same("L0/0")},
    {"RQMSmoothing", WithOptions(1443), 'K', Same("L0/0")},
    {"RQMFilter", WithOptions(1444), 'K', Same("L1/1")},
    {"PixelPatch", WithOptions(1417), 'K', Same("L32/32")},
    {"PixelPatchRadio", WithOptions(1417), 'N', Same("L0/0")},
    {"ScannerFirmware", kByName, 'N', Same("A")},
    {"ScanRecipe", kByName, 'Y', {"L0/0", "R0..5/0", "L0/0", "L0,1,2,4,5/0"}},
};
// clang-format on
static_assert(std::size(kRows) == 60);

// A case's driver: the property table grants filters and barcodes to 150 with the options.
class Group3Rows : public ::testing::Test {
 protected:
  void TearDown() override { SDKResetModelProperties(); }
  std::unique_ptr<GroupDriverC> Start(int c) {
    // Set in every case and before the start, because the last step of the state test needs three
    // samples per pixel.
    SDKSetModelProperty(1200, 1, nullptr);  // the colour class, which the K7739D lacks
    // Only case 1 gets the grants, so a row built with Granted has its full choice at index 1 and
    // the disabled one elsewhere.
    if (OptionsOf(c) && ModelOf(c) == 150) {
      SDKSetModelProperty(13100, 1, nullptr);
      SDKSetModelProperty(13200, 1, nullptr);
    }
    std::unique_ptr<GroupDriverC> d = grp3::StartDriver(ModelOf(c), OptionsOf(c));
    SDKResetModelProperties();
    return d;
  }
  // The row's tag, and the id the table keeps for it.
  static SDKTagBaseC& Tag(GroupDriverC& d, const char* name) { return *d.FindTagByName(name); }
  // Searches by address, since an id does not single out a tag: many share 0, and PixelPatch and
  // PixelPatchRadio share 1417. The result 0xFFFF matches no row, so a tag absent from the table
  // fails the comparison.
  static uint16_t TableId(GroupDriverC& d, SDKTagBaseC& tag) {
    for (const SDKTagEntryC& e : d.TagTable())
      if (e.pTag == &tag) return e.wTagID;
    return 0xFFFF;
  }
  TempSettingsDir m_settings;
};

// Checks each row against a driver started once per case, with nothing written in between, so the
// choices are those right after the start.
TEST_F(Group3Rows, IdsSavedFlagsAndChoicesFollowTheModelAndOptions) {
  for (int c = 0; c < kCases; ++c) {
    std::unique_ptr<GroupDriverC> d = Start(c);
    for (const RowC& r : kRows) {
      SCOPED_TRACE(testing::Message() << r.name << " in case " << c);
      SDKTagBaseC& tag = Tag(*d, r.name);
      // The id is checked at the tag and again in the driver's table, because the two are separate
      // values that have to agree.
      EXPECT_EQ(tag.GetTagID(), r.ids[c]);
      EXPECT_EQ(TableId(*d, tag), r.ids[c]) << "the id the start copied";
      // 'K' ties saving to the id: DetectPageSize is saved under 1403 in cases 0 and 1 and not
      // saved in cases 2 and 3, where its id is 0.
      EXPECT_EQ(tag.IsSaved(), r.saved == 'K' ? r.ids[c] != 0 : r.saved == 'Y');
      EXPECT_EQ(Describe(tag), r.choices[c]);
    }
  }
}

// Choices that the binarisation method, the image kind and the colour decide.
struct StateRowC {
  const char* name;
  Choices choices;
};

// One driver per case passes through four states in turn, each built on the one before: method 2,
// method 3, 8 bits, then three samples. The order matters, because grey refuses method writes and
// colour needs the 8 bits already set.
TEST_F(Group3Rows, TheNormalMethodOpensItsSettingsAndGreyClosesTheBlackAndWhiteOnes) {
  // clang-format off
  const StateRowC normal[] = {  // RQMSelection 2 (0 where it cannot be set)
      {"ThresholdTracking", {"L0/0", "R0..7/0", "L0/0", "L0,4,7/7"}},
      {"RQMGradation", {"L0/0", "L0,1,2,3/0", "L0/0", "L0/0"}},
      {"RQMSmoothing", {"L0/0", "L0,1/1", "L0/0", "L0/0"}},
      {"RQMFilter", {"L1/1", "L0,1/1", "L1/1", "L1/1"}},
      {"PixelPatch", {"L32/32", "R0..63/0", "L32/32", "L32/32"}},
      {"PixelPatchRadio", {"L0/0", "R2..5/2", "L0/0", "L0/0"}},
      {"Emphasis", {"L0/0", "L0/0", "L0,1,3,4/0", "L0/0"}},  // without the option -1 offers no method 2
      {"MirrorImage", {"L0/0", "L0/0", "L0/0", "L0/0"}},
      {"ReverseImageFormat", {"L0,1/0", "L0/0", "L0,1/0", "L0/0"}},
  };
  // Only the variance opens in this method, and the settings of the normal one close again. Case 0
  // offers method 0 alone, so its variance stays at the disabled 0.
  const StateRowC simple[] = {  // RQMSelection 3
      {"RQMVariance", {"L0/0", "R0..6/3", "L0,3,6/3", "L0,3,6/3"}},
      {"ThresholdTracking", Same("L0/0")},
  };
  // Grey closes barcodes and filters even in case 1, where they are granted. Gamma stays open and
  // keeps the range it had in black and white.
  const StateRowC grey[] = {  // BitsPerSample 8
      {"RQMSelection", Same("L0/0")}, {"Outline", Same("L0/0")}, {"Emphasis", Same("L0/0")},
      {"MixedScan", Same("L0/0")}, {"ReverseImageFormat", Same("L0/0")}, {"ScanRecipe", Same("L0/0")},
      {"GammaDownloadSupported", Same("L0/0")}, {"Gamma", {"R0..4/0", "R0..4/0", "R0..3/0", "R0..3/0"}},
      {"BarcodeZENA", Same("L0/0")}, {"FilterEnabled", Same("L0/0")},
  };
  // Colour widens Gamma to 0..4 for -1 as well, where black and white and grey stop at 3.
  const StateRowC colour[] = {  // three samples of 8 bits
      {"Gamma", Same("R0..4/0")}, {"GammaDownloadSupported", Same("L0/0")},
  };
  // clang-format on
  auto check = [&](int c, const char* state, std::span<const StateRowC> rows, GroupDriverC& d) {
    for (const StateRowC& r : rows) {
      SCOPED_TRACE(testing::Message() << r.name << " " << state << " in case " << c);
      EXPECT_EQ(Describe(Tag(d, r.name)), r.choices[c]);
    }
  };
  for (int c = 0; c < kCases; ++c) {
    std::unique_ptr<GroupDriverC> d = Start(c);
    // Cases 0 and 2 do not offer method 2, so the write leaves them at 0. That is why case 2 still
    // shows the full Emphasis choice in this state.
    d->RQMSelection.SetTagLong(2);
    check(c, "normal", normal, *d);
    d->RQMSelection.SetTagLong(3);
    check(c, "simple", simple, *d);
    d->BitsPerSample.SetTagLong(8);
    check(c, "grey", grey, *d);
    d->SamplesPerPixel.SetTagLong(3);
    check(c, "colour", colour, *d);
  }
}

// Compares the names of all entries in order. A name belongs to the value and not to its position:
// Emphasis in case 3 offers 0, 1, 3 and 4 and so skips "Medium", and ScanRecipe without preset 3
// skips "Cleanup noisy documents".
TEST_F(Group3Rows, ChoiceTextsNameTheValuesTheChoiceOffers) {
  struct TextRowC {
    // Index of the case, which selects the model code and options.
    int c;
    const char* name;
    int32_t lSelection;  // RQMSelection first, where the tag needs it
    const char* texts;
  };
  // clang-format off
  const TextRowC rows[] = {
      {1, "RQMSelection", 0, "Disable|Simple|Normal"},
      {1, "RQMVariance", 3, "0 (Minimum)|1 (Small)|2 (Fairly Small)|3 (Standard)|4 (Fairly Large)|5 (Large)|6 (Maximum)"},
      {3, "RQMVariance", 3, "Low|Medium|High"},
      {1, "ThresholdTracking", 2,
       "0 (Light OCR)|1|2|3|4|5 (Dark OCR)|6 (Standard Image)|7 (Light Image)"},
      {3, "ThresholdTracking", 2, "Low|Medium|High"},
      {1, "RQMGradation", 2, "Character recognition 1|Character recognition 2|Dark image|Even division"},
      {1, "WhiteFollow", 0, "Auto|On|Off"},
      {1, "Gamma", 0, "Default (normal)|Normal|Soft|Sharp|User Download"},
      {1, "Emphasis", 0, "None|Low|Medium|High|Smooth"},
      {3, "Emphasis", 0, "None|Low|High|Smooth"},
      {0, "DetectJobSep", 0,
       "Off|Scan Separator|Scan Separator & Stop Scanning|Eject on Scanning|Eject on Scanning & Stop Scanning"},
      {1, "EndorserIncStep", 0, "Decrease by 2|Decrease by 1|Do not change|Increase by 1|Increase by 2"},
      {1, "ScanRecipe", 0,
       "Normal documents (default)|Background/Foreground Enhancement|NCR forms with background removed|"
       "Cleanup noisy documents|Magazines, Brochures, etc.|Custom Settings"},
      {3, "ScanRecipe", 0,
       "Normal documents (default)|Background/Foreground Enhancement|NCR forms with background removed|"
       "Magazines, Brochures, etc.|Custom Settings"},
      // Disabled: the one value 0, named by the table of the model code.
      {2, "RQMVariance", 0, "Low"},
  };
  // clang-format on
  for (const TextRowC& r : rows) {
    SCOPED_TRACE(testing::Message() << r.name << " in case " << r.c);
    // Each row gets its own driver, so a method chosen for one row cannot change the choice of the
    // next.
    std::unique_ptr<GroupDriverC> d = Start(r.c);
    // 0 leaves the method as the start set it.
    if (r.lSelection != 0) d->RQMSelection.SetTagLong(r.lSelection);
    EXPECT_EQ(grp3::Texts(Tag(*d, r.name)), r.texts);
  }
  std::unique_ptr<GroupDriverC> d = Start(1);
  // Colour changes names as well as ranges: entry 1 of Gamma reads "Normal" in black and white and
  // "Linear" here.
  d->SamplesPerPixel.SetTagLong(3);
  d->BitsPerSample.SetTagLong(8);
  EXPECT_STREQ(d->Gamma.GetChoiceText(1, 0), "Linear") << "the colour curve's name";
}

}  // namespace
