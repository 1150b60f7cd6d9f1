// The 186 tags of the K773x driver, as the tag tables list them: name and order, value type,
// dimensions, saved flag and id, with model codes 150 and -1 and the scanner's options off and on.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "model/k773xdrv.h"
#include "tests/support/settings_dir.h"

namespace {

// Ids in four cases: model code 150 without and with the options (image processing, endorser,
// page-length page), then model code -1 without and with them.
using Ids = std::array<uint16_t, 4>;
// Spreads one id over all four columns, for a tag whose id depends on neither the model code nor
// the options: F(4176) is {4176, 4176, 4176, 4176}.
constexpr Ids F(uint16_t id) { return {id, id, id, id}; }
// Id 0 stands for no id: the count test at the end skips it and a 'K' row is then expected
// unsaved. A 'Y' row with id 0, such as QTableSelection, is still expected to be saved.
constexpr Ids kByName = F(0);

// The position of a row is part of what is expected, because row i is compared with entry i of the
// driver's tag table. A tag added in the middle of that table needs its row at the same index, or
// every later row is compared with the wrong tag.
struct Expected {
  const char* name;
  // TypeCode turns every letter other than 'A' and 'R' into the long type.
  char type;   // 'A' text, 'L' long, 'R' rational
  int dims;    // 0 none, 1 {"Window"}, 2 {"Window", "SubWindow"}
  // For 'K' the id of the current case decides: OverscanEnable, {0, 0, 5134, 5134}, is expected
  // unsaved with model code 150 and saved with -1.
  char saved;  // 'Y', 'N', or 'K': saved exactly when the id is not 0
  // Indexed by Case::column. EndorserType, {0, 4204, 0, 4204}, follows the options alone,
  // DetectPageSize, {1403, 1403, 0, 0}, the model code alone, and RQMSelection, {0, 1440, 1440,
  // 1440}, lacks its id only with code 150 and no options.
  Ids ids;
};

// clang-format off
constexpr Expected kExpected[] = {
    {"RegisterNow", 'A', 0, 'N', kByName}, {"KOLT", 'A', 0, 'N', kByName}, {"ONLINE", 'A', 0, 'N', kByName},
    {"SCANNERINFO", 'A', 0, 'N', kByName}, {"SOFTWAREUPDATES", 'A', 0, 'N', kByName},
    {"CERTIFIEDSERVICE", 'A', 0, 'N', kByName}, {"ACCESSORIES", 'A', 0, 'N', kByName},
    {"ISPOPUPENABLED", 'L', 0, 'N', kByName}, {"DontShowAgain", 'L', 0, 'N', kByName},
    {"Velmora", 'L', 0, 'N', kByName}, {"CareDesk", 'A', 0, 'N', kByName},
    {"Deskew", 'L', 0, 'Y', F(4176)}, {"DeskewFillColor", 'L', 0, 'Y', F(4208)},
    {"DeskewDarkenSides", 'L', 0, 'N', kByName}, {"DeskewDarkenTopAndBottom", 'L', 0, 'N', kByName},
    {"IsColorScanner", 'L', 0, 'N', kByName},
    {"HuffmanSelection", 'L', 0, 'N', kByName}, {"EnableHuffmanDownload", 'L', 0, 'N', kByName},
    {"QTableSelection", 'L', 0, 'Y', kByName}, {"JpegCustom", 'L', 0, 'Y', F(519)},
    {"JpegCustomLength", 'L', 0, 'Y', kByName}, {"EnableQualityDownload", 'L', 0, 'N', kByName},
    {"EnableColorComp", 'L', 0, 'N', kByName}, {"EnableCameraBrightness", 'L', 0, 'N', kByName},
    {"RedBrightness", 'L', 1, 'Y', F(1491)}, {"GreenBrightness", 'L', 1, 'Y', F(1492)},
    {"BlueBrightness", 'L', 1, 'Y', F(1493)},
    {"Overscan", 'L', 1, 'N', kByName}, {"OverscanEnable", 'L', 0, 'K', {0, 0, 5134, 5134}},
    {"SleepTimerEnable", 'L', 0, 'Y', F(5425)}, {"SleepTimer", 'L', 0, 'Y', F(5426)},
    {"LampTimer", 'L', 0, 'Y', F(1400)},
    {"ColorDropout", 'L', 1, 'Y', F(1410)}, {"ADBlankBlack", 'R', 0, 'Y', F(5457)},
    {"ADBlankBlackEnable", 'L', 0, 'Y', F(5456)}, {"ADBlankWhite", 'R', 0, 'Y', F(5441)},
    {"ADBlankWhiteEnable", 'L', 0, 'Y', F(5440)}, {"ADBlankWhiteStr", 'L', 0, 'N', kByName},
    {"ADBlankBlackStr", 'L', 0, 'N', kByName}, {"DFDetectPaperLength", 'L', 0, 'Y', F(5368)},
    {"DFDetectThicknessEnable", 'L', 0, 'Y', F(5318)}, {"DFDetectLengthEnable", 'L', 0, 'Y', F(5319)},
    {"DFDetectNoStop", 'L', 0, 'Y', kByName}, {"DFDetectEnable", 'L', 0, 'Y', F(5048)},
    {"DetectSkew", 'L', 0, 'Y', F(5472)},
    {"Backing", 'L', 1, 'Y', F(4194)}, {"Cropping", 'L', 0, 'Y', kByName},
    {"GammaDataLength", 'L', 0, 'Y', F(1371)}, {"GammaData", 'L', 0, 'Y', F(1387)},
    {"BgFgEnhance", 'L', 1, 'Y', kByName}, {"BgRemoval", 'L', 1, 'Y', {0, 0, 4187, 4187}},
    {"DitherDataWidth", 'L', 0, 'Y', F(1336)}, {"DitherDataLength", 'L', 0, 'Y', F(1304)},
    {"DitherData", 'L', 0, 'Y', F(1352)},
    {"Configurations", 'A', 0, 'N', F(1536)}, {"Config_1", 'A', 0, 'N', F(1537)},
    {"ScannerID", 'A', 0, 'N', F(1290)}, {"Rescan", 'L', 0, 'N', kByName},
    {"DefaultPageSize", 'A', 0, 'N', F(1538)}, {"Feeder", 'L', 0, 'N', F(1283)},
    {"ScanType", 'L', 0, 'Y', F(1300)}, {"TwainScanMode", 'L', 0, 'Y', F(5363)},
    // Manual feed needs capability bit 0x1000, which neither this model nor the defaults have.
    {"ManualFeed", 'L', 0, 'Y', kByName}, {"ManualTimeout", 'L', 0, 'Y', kByName},
    {"NopageTimeout", 'L', 0, 'Y', F(5361)}, {"MaxPages", 'L', 0, 'N', F(1284)},
    {"ScanAhead", 'L', 0, 'N', F(1293)}, {"ScanAheadMaxPages", 'L', 0, 'N', F(1404)},
    {"ScanAheadPages", 'L', 0, 'N', F(1301)},
    // Back-side windows come with the duplex bit of this model's capabilities (1268), not the defaults' (37).
    {"Window", 'L', 0, 'N', {1690, 1690, 0, 0}}, {"SubWindow", 'L', 0, 'N', F(1709)},
    {"SubWindowCount", 'L', 1, 'Y', F(1711)}, {"WindowCountFront", 'L', 0, 'Y', F(1708)},
    {"WindowCountBack", 'L', 0, 'Y', F(1707)},
    {"PageSize", 'A', 0, 'Y', F(1294)}, {"XResolution", 'R', 0, 'Y', F(282)}, {"YResolution", 'R', 0, 'Y', F(283)},
    {"ScanOrientation", 'L', 0, 'Y', F(275)}, {"DataOrientation", 'L', 0, 'Y', F(276)},
    {"PageOrientation", 'L', 0, 'N', kByName}, {"FeedOrientation", 'L', 0, 'N', kByName},
    {"TotalOrientation", 'L', 0, 'N', kByName},
    {"SnapCoords", 'L', 0, 'Y', kByName}, {"Units", 'L', 0, 'Y', F(296)},
    {"XPositionInch", 'R', 2, 'Y', kByName}, {"YPositionInch", 'R', 2, 'Y', kByName},
    {"ImageWidthInch", 'R', 2, 'Y', kByName}, {"ImageLengthInch", 'R', 2, 'Y', kByName},
    {"MaxLengthDots", 'L', 0, 'N', kByName}, {"MaxWidthDots", 'L', 0, 'N', kByName},
    {"XPosition", 'L', 2, 'N', F(286)}, {"YPosition", 'L', 2, 'N', F(287)},
    {"ImageWidth", 'L', 2, 'N', F(256)}, {"ImageLength", 'L', 2, 'N', F(257)},
    {"Mode", 'L', 0, 'N', kByName}, {"SamplesPerPixel", 'L', 0, 'Y', F(277)},
    {"BitsPerSample", 'L', 0, 'Y', F(258)}, {"PhotoMetric", 'L', 0, 'Y', F(262)},
    {"ScanBitsPerPixel", 'L', 0, 'Y', F(5412)}, {"ModeLimit", 'L', 0, 'N', F(5371)},
    {"Compression", 'L', 0, 'N', F(259)},
    // Group 3 comes with this model's compressions (1004 = 15), not the defaults' (1).
    {"Group3Options", 'L', 0, 'N', {292, 292, 0, 0}},
    {"KFactor", 'L', 0, 'N', F(1292)}, {"PlanarConfiguration", 'L', 0, 'N', F(284)},
    {"FillOrder", 'L', 0, 'N', F(266)},
    {"Dither", 'A', 1, 'Y', F(1280)}, {"DitherDownloadSupported", 'L', 0, 'N', kByName},
    {"ColorReductMethod", 'L', 0, 'Y', F(4159)}, {"ColorMap", 'L', 0, 'Y', F(320)},
    {"BrightnessAuto", 'L', 1, 'Y', kByName}, {"BrightnessManual", 'L', 1, 'Y', kByName},
    {"Brightness", 'L', 1, 'N', F(1282)}, {"ContrastAuto", 'L', 1, 'Y', kByName},
    {"ContrastManual", 'L', 1, 'Y', kByName}, {"Contrast", 'L', 1, 'N', F(1281)},
    {"PreviewResolution", 'R', 0, 'N', F(5373)}, {"PreviewMode", 'L', 0, 'Y', F(5411)},
    {"PreviewSpeed", 'L', 0, 'Y', kByName}, {"PreviewCallback", 'L', 0, 'N', F(1681)},
    {"MoreSettings", 'L', 0, 'N', F(1298)}, {"ExtendedDialog", 'L', 0, 'N', F(1680)},
    {"YieldProc", 'L', 0, 'N', F(1299)}, {"UseOldAffects", 'L', 0, 'N', F(5374)},
    {"Bufsize", 'L', 0, 'N', F(1287)}, {"MaxTime", 'L', 0, 'N', F(1285)}, {"Bell", 'L', 0, 'N', F(1288)},
    {"FilterEnabled", 'L', 0, 'Y', F(5409)}, {"FilterParameters", 'A', 0, 'Y', F(5408)},
    {"FilterConfigureDlg", 'L', 0, 'N', F(5410)},
    {"BarcodeZENA", 'L', 0, 'N', F(1691)}, {"BarType", 'L', 0, 'Y', F(1692)},
    {"Barcode25", 'L', 0, 'N', kByName}, {"Barcode39", 'L', 0, 'N', kByName},
    {"Barcode128", 'L', 0, 'N', kByName}, {"BarcodeCodabar", 'L', 0, 'N', kByName},
    {"BarcodeUpcA", 'L', 0, 'N', kByName}, {"BarcodeEan8", 'L', 0, 'N', kByName},
    {"Barcode93", 'L', 0, 'N', kByName}, {"BarcodeUpcE", 'L', 0, 'N', kByName},
    {"BarcodeEan13", 'L', 0, 'N', kByName}, {"BarcodeAddon2", 'L', 0, 'N', kByName},
    {"BarcodeAddon5", 'L', 0, 'N', kByName},
    {"BarAutoReadFront", 'L', 0, 'Y', F(1728)}, {"BarAutoReadBack", 'L', 0, 'Y', F(1729)},
    {"BarcodeEnabled", 'L', 0, 'Y', kByName}, {"BarcodeParameters", 'A', 0, 'Y', kByName},
    {"BarcodeConfigureDlg", 'L', 0, 'N', kByName}, {"PatchcodeEnabled", 'L', 0, 'N', kByName},
    {"PatchcodeParameters", 'A', 0, 'Y', kByName}, {"SoftwareFeatures", 'L', 0, 'N', F(5375)},
    {"BarDataType", 'L', 0, 'N', F(1730)}, {"BarDataXPosition", 'L', 0, 'N', F(1731)},
    {"BarDataYPosition", 'L', 0, 'N', F(1732)}, {"BarDataText", 'A', 0, 'N', F(1735)},
    {"JobSepDetected", 'L', 0, 'N', F(1448)}, {"DetectJobSep", 'L', 0, 'Y', F(1447)},
    {"EndorserStringTag", 'A', 0, 'Y', {0, 1411, 0, 1411}}, {"EndorserStringEnable", 'L', 0, 'Y', kByName},
    {"EndorserString", 'A', 0, 'Y', kByName}, {"EndorserYOffset", 'L', 0, 'Y', {0, 1413, 0, 1413}},
    {"EndorserType", 'L', 0, 'Y', {0, 4204, 0, 4204}}, {"EndorserMaxValue", 'L', 0, 'N', kByName},
    {"EndorserIncStart", 'L', 0, 'Y', {0, 1412, 0, 1412}}, {"EndorserIncStep", 'L', 0, 'Y', {0, 4198, 0, 4198}},
    {"EndorserPrintRotated", 'L', 0, 'Y', F(4199)},
    {"DetectPageLength", 'L', 0, 'K', {0, 5084, 0, 5084}}, {"DetectPageSize", 'L', 0, 'K', {1403, 1403, 0, 0}},
    {"RQMSelection", 'L', 1, 'K', {0, 1440, 1440, 1440}}, {"WhiteFollow", 'L', 1, 'Y', F(1445)},
    {"Gamma", 'L', 1, 'Y', F(1295)}, {"GammaDownloadSupported", 'L', 0, 'N', kByName},
    {"ReverseImageFormat", 'L', 1, 'Y', F(1405)}, {"MirrorImage", 'L', 1, 'K', {0, 1401, 0, 1401}},
    {"Outline", 'L', 1, 'Y', F(1446)}, {"Emphasis", 'L', 1, 'K', {0, 1296, 1296, 1296}},
    {"MixedScan", 'L', 1, 'Y', {0, 1297, 0, 1297}}, {"MixedScanType", 'L', 1, 'Y', F(5473)},
    {"RQMVariance", 'L', 1, 'K', {0, 1441, 1441, 1441}}, {"ThresholdTracking", 'L', 1, 'K', {0, 1414, 0, 1414}},
    {"RQMGradation", 'L', 1, 'K', {0, 1442, 0, 1442}}, {"RQMSmoothing", 'L', 1, 'K', {0, 1443, 0, 1443}},
    {"RQMFilter", 'L', 1, 'K', {0, 1444, 0, 1444}}, {"PixelPatch", 'L', 1, 'K', {0, 1417, 0, 1417}},
    // The second view of PixelPatch keeps the id but is never saved (two saved tags would collide).
    {"PixelPatchRadio", 'L', 1, 'N', {0, 1417, 0, 1417}},
    {"ScannerFirmware", 'A', 0, 'N', kByName}, {"ScanRecipe", 'L', 1, 'Y', kByName},
};
// clang-format on

uint16_t TypeCode(char c) { return c == 'A' ? SDK_TYPE_ASCII : c == 'R' ? SDK_TYPE_RATIONAL : SDK_TYPE_LONG; }

struct Case {
  int32_t modelCode;
  bool options;
  // The index into Expected::ids. Nothing derives it from the other two fields, so it has to be
  // kept in step with them by hand.
  int column;
};
// The column is 0 for code 150 or 2 for code -1, plus 1 with the options, so {-1, true} reads
// column 3.
constexpr Case kCases[] = {{150, false, 0}, {150, true, 1}, {-1, false, 2}, {-1, true, 3}};

// A driver set up as the start leaves it: model code, capability set, options.
void Prepare(K773xDriverC& d, const Case& c) {
  // The model code goes in first: SetCapabilities takes no argument, and the ids of Window and
  // Group3Options depend on the model's own capability set being chosen instead of the defaults.
  d.m_iModelCode = c.modelCode;
  d.SetCapabilities();
  // Set after SetCapabilities, so the case's value is the one that stands. The three options are
  // switched together, so a column shows that an id needs options but not which of the three.
  d.m_bHasImageOption = d.m_bHasEndorser = d.m_bPageLengthDetect = c.options;
}

class K773xRows : public ::testing::TestWithParam<Case> {
 protected:
  // A member of the fixture, so it exists before the test body builds its driver and is removed
  // only after that driver is gone.
  TempSettingsDir m_settings;
};

TEST_P(K773xRows, EveryTagHasItsNameOrderTypeDimensionsSavedFlagAndId) {
  const Case& c = GetParam();
  K773xDriverC d;
  Prepare(d, c);
  // Ends the test on a difference in size, because the loop indexes the driver's table by the rows
  // of kExpected.
  ASSERT_EQ(d.TagTable().size(), std::size(kExpected));
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    const Expected& e = kExpected[i];
    SDKTagBaseC* tag = d.TagTable()[i].pTag;
    // Puts the row's name and index into every failure below, which the shared checks would not
    // tell by themselves.
    SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(i));
    EXPECT_STREQ(tag->GetName(), e.name);
    EXPECT_EQ(tag->GetType(), TypeCode(e.type));
    uint16_t id = e.ids[static_cast<size_t>(c.column)];
    EXPECT_EQ(tag->GetTagID(), id);
    // 'K' is decided by the expected id, not by the one the tag returned, so a wrong id in the
    // driver cannot bend this check to fit. MirrorImage with code 150 is expected unsaved in
    // column 0 and saved in column 1, where its id is 1401.
    bool saved = e.saved == 'Y' || (e.saved == 'K' && id != 0);
    EXPECT_EQ(tag->IsSaved(), saved);
    // Starts at a count no row expects, so a call that left it unwritten would fail the next check
    // instead of passing as "no dimensions".
    int n = -1;
    const SDKTagDimDeclC* dims = tag->GetDimensions(n);
    // Stops here on a wrong count, since dims is read up to that count below and is not touched
    // when it is 0.
    ASSERT_EQ(n, e.dims);
    if (n >= 1) {
      EXPECT_STREQ(dims[0].pszName, "Window");
    }
    // Comes on top of the check above: a tag with two dimensions, such as XPosition, must list
    // "Window" first and "SubWindow" second.
    if (n >= 2) {
      EXPECT_STREQ(dims[1].pszName, "SubWindow");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ModelCodesAndOptions, K773xRows, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Test names have to be unique and may not contain a minus sign, so
                           // code -1 is spelled out: {-1, true, 3} becomes
                           // "ModelMinus1WithOptions".
                           return std::string(info.param.modelCode == 150 ? "Model150" : "ModelMinus1") +
                                  (info.param.options ? "WithOptions" : "Plain");
                         });

// Counts tags that have an id, not distinct ids: PixelPatch and PixelPatchRadio share 1417 and
// count as two. The options add 17 tags to the 98: five for the endorser, DetectPageLength and
// eleven more. A row whose id changes to or from 0 in the first two columns changes these totals.
TEST(K773xRows, TheStartedK7739DHas98IdsAndUpTo115WithItsOptions) {
  // A plain TEST has the suite's name but not its fixture, so it makes its own directory, declared
  // ahead of the drivers to outlive them.
  TempSettingsDir settings;
  for (auto [options, ids] : {std::pair{false, 98}, std::pair{true, 115}}) {
    SCOPED_TRACE(options ? "with the options" : "without");
    int expected = 0;
    // Adds 1 for each row whose id is not 0 in column 0 or 1, the two for model code 150.
    for (const Expected& e : kExpected) expected += e.ids[options ? 1 : 0] != 0;
    EXPECT_EQ(expected, ids);
    // A new driver for each pass, so that nothing set for the pass without options carries over
    // into the one with them.
    K773xDriverC d;
    // Prepare reads only the model code and the options; the column is filled in to keep the case
    // consistent.
    Prepare(d, {150, options, options ? 1 : 0});
    int n = 0;
    // The same count over the driver's own table, so the literal total is held against both the
    // rows above and the real tags.
    for (const SDKTagEntryC& e : d.TagTable()) n += e.pTag->GetTagID() != 0;
    EXPECT_EQ(n, ids) << "the driver's tags";
  }
}

}  // namespace
