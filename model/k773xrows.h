// The K773x driver's tags as one declaration table: a row per tag in the order of the driver's
// members (the order of its tag table), with the tag's name, value type, index dimensions,
// saved flag and the rule of its id. The tag classes take all of these from their row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tags/sdktags.h"

// Index dimensions of a tag: none, one value per scan window, or per window and sub-window.
enum class K773xDimsE : uint8_t { None, Window, Area };

// Whether the tag is saved in a settings file: the kit's rule (when its id is not 0), or fixed.
enum class K773xSavedE : uint8_t { Kit, Yes, No };

// How the tag's id follows the model code and the scanner's options. Every rule other than
// Fixed gives the id when its condition holds and 0 (reached by name only) otherwise.
enum class K773xIdRuleE : uint8_t {
  Fixed,                // always the id (0: by name only)
  ModelMinus1,          // the model code is -1
  NotModelMinus1,       // the model code is not -1
  ImageOption,          // the scanner has the image-processing option
  ImageOptionOrMinus1,  // the image-processing option, or model code -1
  Endorser,             // the scanner has the endorser
  PageLength,           // the scanner accepted the page-length page
  SourceCapsAny,        // the capability flags have any bit of the mask
  SourceCapsAll,        // the capability flags have every bit of the mask
  Group3,               // the capability set offers CCITT group 3 (either kind)
};

struct K773xIdC {
  K773xIdRuleE rule;
  uint16_t wId;
  uint32_t dwMask;
};

struct K773xTagRowC {
  const char* pszName;
  uint16_t wType;
  K773xDimsE dims;
  K773xSavedE saved;
  K773xIdC id;
};

namespace k773xrow {

constexpr uint16_t kA = SDK_TYPE_ASCII;
constexpr uint16_t kL = SDK_TYPE_LONG;
constexpr uint16_t kR = SDK_TYPE_RATIONAL;
constexpr K773xDimsE kNone = K773xDimsE::None;
constexpr K773xDimsE kWin = K773xDimsE::Window;
constexpr K773xDimsE kArea = K773xDimsE::Area;
constexpr K773xSavedE kKit = K773xSavedE::Kit;
constexpr K773xSavedE kYes = K773xSavedE::Yes;
constexpr K773xSavedE kNo = K773xSavedE::No;

constexpr K773xIdC Id(uint16_t w) { return {K773xIdRuleE::Fixed, w, 0}; }
constexpr K773xIdC ByName() { return {K773xIdRuleE::Fixed, 0, 0}; }
constexpr K773xIdC IfModelMinus1(uint16_t w) { return {K773xIdRuleE::ModelMinus1, w, 0}; }
constexpr K773xIdC UnlessModelMinus1(uint16_t w) { return {K773xIdRuleE::NotModelMinus1, w, 0}; }
constexpr K773xIdC IfImageOption(uint16_t w) { return {K773xIdRuleE::ImageOption, w, 0}; }
constexpr K773xIdC IfImageOptionOrMinus1(uint16_t w) { return {K773xIdRuleE::ImageOptionOrMinus1, w, 0}; }
constexpr K773xIdC IfEndorser(uint16_t w) { return {K773xIdRuleE::Endorser, w, 0}; }
constexpr K773xIdC IfPageLength(uint16_t w) { return {K773xIdRuleE::PageLength, w, 0}; }
constexpr K773xIdC IfCapsAny(uint16_t w, uint32_t m) { return {K773xIdRuleE::SourceCapsAny, w, m}; }
constexpr K773xIdC IfCapsAll(uint16_t w, uint32_t m) { return {K773xIdRuleE::SourceCapsAll, w, m}; }
constexpr K773xIdC IfGroup3(uint16_t w) { return {K773xIdRuleE::Group3, w, 0}; }

// clang-format off
inline constexpr K773xTagRowC kRows[] = {
    // Online service and reminder.
    {"RegisterNow", kA, kNone, kNo, ByName()},
    {"KOLT", kA, kNone, kNo, ByName()},
    {"ONLINE", kA, kNone, kNo, ByName()},
    {"SCANNERINFO", kA, kNone, kNo, ByName()},
    {"SOFTWAREUPDATES", kA, kNone, kNo, ByName()},
    {"CERTIFIEDSERVICE", kA, kNone, kNo, ByName()},
    {"ACCESSORIES", kA, kNone, kNo, ByName()},
    {"ISPOPUPENABLED", kL, kNone, kNo, ByName()},
    {"DontShowAgain", kL, kNone, kNo, ByName()},
    {"Velmora", kL, kNone, kNo, ByName()},
    {"CareDesk", kA, kNone, kNo, ByName()},
    // Deskew and colour capability.
    {"Deskew", kL, kNone, kYes, Id(4176)},
    {"DeskewFillColor", kL, kNone, kYes, Id(4208)},
    {"DeskewDarkenSides", kL, kNone, kNo, ByName()},
    {"DeskewDarkenTopAndBottom", kL, kNone, kNo, ByName()},
    {"IsColorScanner", kL, kNone, kNo, ByName()},
    // JPEG compression.
    {"HuffmanSelection", kL, kNone, kNo, ByName()},
    {"EnableHuffmanDownload", kL, kNone, kNo, ByName()},
    {"QTableSelection", kL, kNone, kYes, ByName()},
    {"JpegCustom", kL, kNone, kYes, Id(519)},
    {"JpegCustomLength", kL, kNone, kYes, ByName()},
    {"EnableQualityDownload", kL, kNone, kNo, ByName()},
    // Colour compensation and camera brightness.
    {"EnableColorComp", kL, kNone, kNo, ByName()},
    {"EnableCameraBrightness", kL, kNone, kNo, ByName()},
    {"RedBrightness", kL, kWin, kYes, Id(1491)},
    {"GreenBrightness", kL, kWin, kYes, Id(1492)},
    {"BlueBrightness", kL, kWin, kYes, Id(1493)},
    // Overscan and timers.
    {"Overscan", kL, kWin, kNo, ByName()},
    {"OverscanEnable", kL, kNone, kKit, IfModelMinus1(5134)},
    {"SleepTimerEnable", kL, kNone, kYes, Id(5425)},
    {"SleepTimer", kL, kNone, kYes, Id(5426)},
    {"LampTimer", kL, kNone, kYes, Id(1400)},
    // Dropout, blank page and double feed.
    {"ColorDropout", kL, kWin, kYes, Id(1410)},
    {"ADBlankBlack", kR, kNone, kYes, Id(5457)},
    {"ADBlankBlackEnable", kL, kNone, kYes, Id(5456)},
    {"ADBlankWhite", kR, kNone, kYes, Id(5441)},
    {"ADBlankWhiteEnable", kL, kNone, kYes, Id(5440)},
    {"ADBlankWhiteStr", kL, kNone, kNo, ByName()},
    {"ADBlankBlackStr", kL, kNone, kNo, ByName()},
    {"DFDetectPaperLength", kL, kNone, kYes, Id(5368)},
    {"DFDetectThicknessEnable", kL, kNone, kYes, Id(5318)},
    {"DFDetectLengthEnable", kL, kNone, kYes, Id(5319)},
    {"DFDetectNoStop", kL, kNone, kYes, ByName()},
    {"DFDetectEnable", kL, kNone, kYes, Id(5048)},
    {"DetectSkew", kL, kNone, kYes, Id(5472)},
    // Backing, cropping, gamma and dither data.
    {"Backing", kL, kWin, kYes, Id(4194)},
    {"Cropping", kL, kNone, kYes, ByName()},
    {"GammaDataLength", kL, kNone, kYes, Id(1371)},
    {"GammaData", kL, kNone, kYes, Id(1387)},
    {"BgFgEnhance", kL, kWin, kYes, ByName()},
    {"BgRemoval", kL, kWin, kYes, IfModelMinus1(4187)},
    {"DitherDataWidth", kL, kNone, kYes, Id(1336)},
    {"DitherDataLength", kL, kNone, kYes, Id(1304)},
    {"DitherData", kL, kNone, kYes, Id(1352)},
    // Configuration and device selection.
    {"Configurations", kA, kNone, kNo, Id(1536)},
    {"Config_1", kA, kNone, kNo, Id(1537)},
    {"ScannerID", kA, kNone, kNo, Id(1290)},
    {"Rescan", kL, kNone, kNo, ByName()},
    {"DefaultPageSize", kA, kNone, kNo, Id(1538)},
    {"Feeder", kL, kNone, kNo, Id(1283)},
    // Feeding and scan type.
    {"ScanType", kL, kNone, kYes, Id(1300)},
    {"TwainScanMode", kL, kNone, kKit, Id(5363)},
    {"ManualFeed", kL, kNone, kYes, IfCapsAll(4193, 0x1000)},
    {"ManualTimeout", kL, kNone, kYes, IfCapsAll(1702, 0x11000)},
    {"NopageTimeout", kL, kNone, kYes, Id(5361)},
    {"MaxPages", kL, kNone, kNo, Id(1284)},
    {"ScanAhead", kL, kNone, kNo, Id(1293)},
    {"ScanAheadMaxPages", kL, kNone, kNo, Id(1404)},
    {"ScanAheadPages", kL, kNone, kNo, Id(1301)},
    // Windows.
    {"Window", kL, kNone, kNo, IfCapsAny(1690, 0x380)},
    {"SubWindow", kL, kNone, kNo, Id(1709)},
    {"SubWindowCount", kL, kWin, kYes, Id(1711)},
    {"WindowCountFront", kL, kNone, kYes, Id(1708)},
    {"WindowCountBack", kL, kNone, kYes, Id(1707)},
    // Page size, resolution and orientation.
    {"PageSize", kA, kNone, kYes, Id(1294)},
    {"XResolution", kR, kNone, kYes, Id(282)},
    {"YResolution", kR, kNone, kYes, Id(283)},
    {"ScanOrientation", kL, kNone, kYes, Id(275)},
    {"DataOrientation", kL, kNone, kYes, Id(276)},
    {"PageOrientation", kL, kNone, kNo, ByName()},
    {"FeedOrientation", kL, kNone, kNo, ByName()},
    {"TotalOrientation", kL, kNone, kNo, ByName()},
    // Scan-area position and size.
    {"SnapCoords", kL, kNone, kYes, ByName()},
    {"Units", kL, kNone, kYes, Id(296)},
    {"XPositionInch", kR, kArea, kYes, ByName()},
    {"YPositionInch", kR, kArea, kYes, ByName()},
    {"ImageWidthInch", kR, kArea, kYes, ByName()},
    {"ImageLengthInch", kR, kArea, kYes, ByName()},
    {"MaxLengthDots", kL, kNone, kNo, ByName()},
    {"MaxWidthDots", kL, kNone, kNo, ByName()},
    {"XPosition", kL, kArea, kNo, Id(286)},
    {"YPosition", kL, kArea, kNo, Id(287)},
    {"ImageWidth", kL, kArea, kNo, Id(256)},
    {"ImageLength", kL, kArea, kNo, Id(257)},
    // Image mode and format.
    {"Mode", kL, kNone, kNo, ByName()},
    {"SamplesPerPixel", kL, kNone, kYes, Id(277)},
    {"BitsPerSample", kL, kNone, kYes, Id(258)},
    {"PhotoMetric", kL, kNone, kYes, Id(262)},
    {"ScanBitsPerPixel", kL, kNone, kYes, Id(5412)},
    {"ModeLimit", kL, kNone, kNo, Id(5371)},
    {"Compression", kL, kNone, kNo, Id(259)},
    {"Group3Options", kL, kNone, kNo, IfGroup3(292)},
    {"KFactor", kL, kNone, kNo, Id(1292)},
    {"PlanarConfiguration", kL, kNone, kNo, Id(284)},
    {"FillOrder", kL, kNone, kNo, Id(266)},
    // Dither, colour reduction and tone.
    {"Dither", kA, kWin, kYes, Id(1280)},
    {"DitherDownloadSupported", kL, kNone, kNo, ByName()},
    {"ColorReductMethod", kL, kNone, kYes, Id(4159)},
    {"ColorMap", kL, kNone, kYes, Id(320)},
    {"BrightnessAuto", kL, kWin, kYes, ByName()},
    {"BrightnessManual", kL, kWin, kYes, ByName()},
    {"Brightness", kL, kWin, kNo, Id(1282)},
    {"ContrastAuto", kL, kWin, kYes, ByName()},
    {"ContrastManual", kL, kWin, kYes, ByName()},
    {"Contrast", kL, kWin, kNo, Id(1281)},
    // Preview and host interface.
    {"PreviewResolution", kR, kNone, kNo, Id(5373)},
    {"PreviewMode", kL, kNone, kYes, Id(5411)},
    {"PreviewSpeed", kL, kNone, kYes, ByName()},
    {"PreviewCallback", kL, kNone, kNo, Id(1681)},
    {"MoreSettings", kL, kNone, kNo, Id(1298)},
    {"ExtendedDialog", kL, kNone, kNo, Id(1680)},
    {"YieldProc", kL, kNone, kNo, Id(1299)},
    {"UseOldAffects", kL, kNone, kNo, Id(5374)},
    {"Bufsize", kL, kNone, kNo, Id(1287)},
    {"MaxTime", kL, kNone, kNo, Id(1285)},
    {"Bell", kL, kNone, kNo, Id(1288)},
    // Image-processing filters.
    {"FilterEnabled", kL, kNone, kYes, Id(5409)},
    {"FilterParameters", kA, kNone, kYes, Id(5408)},
    {"FilterConfigureDlg", kL, kNone, kNo, Id(5410)},
    // Barcodes and patch codes.
    {"BarcodeZENA", kL, kNone, kNo, Id(1691)},
    {"BarType", kL, kNone, kYes, Id(1692)},
    {"Barcode25", kL, kNone, kNo, ByName()},
    {"Barcode39", kL, kNone, kNo, ByName()},
    {"Barcode128", kL, kNone, kNo, ByName()},
    {"BarcodeCodabar", kL, kNone, kNo, ByName()},
    {"BarcodeUpcA", kL, kNone, kNo, ByName()},
    {"BarcodeEan8", kL, kNone, kNo, ByName()},
    {"Barcode93", kL, kNone, kNo, ByName()},
    {"BarcodeUpcE", kL, kNone, kNo, ByName()},
    {"BarcodeEan13", kL, kNone, kNo, ByName()},
    {"BarcodeAddon2", kL, kNone, kNo, ByName()},
    {"BarcodeAddon5", kL, kNone, kNo, ByName()},
    {"BarAutoReadFront", kL, kNone, kKit, Id(1728)},
    {"BarAutoReadBack", kL, kNone, kKit, Id(1729)},
    {"BarcodeEnabled", kL, kNone, kYes, ByName()},
    {"BarcodeParameters", kA, kNone, kYes, ByName()},
    {"BarcodeConfigureDlg", kL, kNone, kNo, ByName()},
    {"PatchcodeEnabled", kL, kNone, kNo, ByName()},
    {"PatchcodeParameters", kA, kNone, kYes, ByName()},
    {"SoftwareFeatures", kL, kNone, kNo, Id(5375)},
    {"BarDataType", kL, kNone, kNo, Id(1730)},
    {"BarDataXPosition", kL, kNone, kNo, Id(1731)},
    {"BarDataYPosition", kL, kNone, kNo, Id(1732)},
    {"BarDataText", kA, kNone, kNo, Id(1735)},
    // Job separation.
    {"JobSepDetected", kL, kNone, kNo, Id(1448)},
    {"DetectJobSep", kL, kNone, kKit, Id(1447)},
    // Endorser.
    {"EndorserStringTag", kA, kNone, kYes, IfEndorser(1411)},
    {"EndorserStringEnable", kL, kNone, kYes, ByName()},
    {"EndorserString", kA, kNone, kYes, ByName()},
    {"EndorserYOffset", kL, kNone, kYes, IfEndorser(1413)},
    {"EndorserType", kL, kNone, kYes, IfEndorser(4204)},
    {"EndorserMaxValue", kL, kNone, kKit, ByName()},
    {"EndorserIncStart", kL, kNone, kYes, IfEndorser(1412)},
    {"EndorserIncStep", kL, kNone, kYes, IfEndorser(4198)},
    {"EndorserPrintRotated", kL, kNone, kYes, Id(4199)},
    // Page detection.
    {"DetectPageLength", kL, kNone, kKit, IfPageLength(5084)},
    {"DetectPageSize", kL, kNone, kKit, UnlessModelMinus1(1403)},
    // Binarisation and image enhancement.
    {"RQMSelection", kL, kWin, kKit, IfImageOptionOrMinus1(1440)},
    {"WhiteFollow", kL, kWin, kKit, Id(1445)},
    {"Gamma", kL, kWin, kYes, Id(1295)},
    {"GammaDownloadSupported", kL, kNone, kNo, ByName()},
    {"ReverseImageFormat", kL, kWin, kYes, Id(1405)},
    {"MirrorImage", kL, kWin, kKit, IfImageOption(1401)},
    {"Outline", kL, kWin, kYes, Id(1446)},
    {"Emphasis", kL, kWin, kKit, IfImageOptionOrMinus1(1296)},
    {"MixedScan", kL, kWin, kYes, IfImageOption(1297)},
    {"MixedScanType", kL, kWin, kYes, Id(5473)},
    {"RQMVariance", kL, kWin, kKit, IfImageOptionOrMinus1(1441)},
    {"ThresholdTracking", kL, kWin, kKit, IfImageOption(1414)},
    {"RQMGradation", kL, kWin, kKit, IfImageOption(1442)},
    {"RQMSmoothing", kL, kWin, kKit, IfImageOption(1443)},
    {"RQMFilter", kL, kWin, kKit, IfImageOption(1444)},
    {"PixelPatch", kL, kWin, kKit, IfImageOption(1417)},
    // A second view of PixelPatch under its id: its store is never read, so it is not saved.
    {"PixelPatchRadio", kL, kWin, kNo, IfImageOption(1417)},
    // Presets and firmware.
    {"ScannerFirmware", kA, kNone, kNo, ByName()},
    {"ScanRecipe", kL, kWin, kYes, ByName()},
};
// clang-format on

}  // namespace k773xrow

inline constexpr size_t kK773xTagCount = std::size(k773xrow::kRows);
static_assert(kK773xTagCount == 186);

// The row of a tag name; the table's size when no row has that name.
consteval size_t K773xRowOf(std::string_view name) {
  for (size_t i = 0; i < kK773xTagCount; ++i)
    if (name == k773xrow::kRows[i].pszName) return i;
  return kK773xTagCount;
}

inline constexpr const K773xTagRowC& K773xRow(size_t i) { return k773xrow::kRows[i]; }

namespace k773xrow {
consteval bool NamesUnique() {
  for (size_t i = 0; i < kK773xTagCount; ++i)
    for (size_t j = i + 1; j < kK773xTagCount; ++j)
      if (std::string_view(kRows[i].pszName) == kRows[j].pszName) return false;
  return true;
}
static_assert(NamesUnique());
}  // namespace k773xrow
