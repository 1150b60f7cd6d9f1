// The second K773x tag group in-process, row by row: each tag's choice, default, availability
// and the value it reads while unavailable, by model code, options, image mode and dialog state.
// The property table is widened for these cases with colour, 4-bit colour (so palettes are
// offered) and JPEG for grey.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/model/k773xgroup2.h"

namespace {

using namespace k773xtest;

// Runs a table of rows, each naming a tag, a driver setup and the text that the tag's choice must
// give. The fixture widens the model properties first, then the test starts a driver from the
// row's setup, looks the tag up and compares the whole text. In that text "def" precedes the
// default, and "off" appears only for an unavailable tag, followed by the value it then reads. A
// last test repeats a few tags inside a bulk update, where availability no longer narrows the
// choice.
struct RowCaseC {
  const char* lpszTag;
  SetupC setup;
  const char* lpszExpected;
};

// GoogleTest uses this operator to print the parameter of a failing row, so the message shows the
// tag and its setup instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const RowCaseC& c) {
  // Options and mode print in hexadecimal. The switch back to std::dec matters for the presets
  // that follow: without it a resolution of 300 would print as 12c.
  os << c.lpszTag << " code " << c.setup.lModelCode << " options 0x" << std::hex << c.setup.dwOptions << " mode 0x"
     << c.setup.lMode << std::dec << (c.setup.bDialog ? " in a dialog" : "");
  for (const PresetC& p : c.setup.presets) {
    // A null tag name marks a preset slot that the row leaves empty.
    if (p.lpszTag == nullptr) continue;
    os << " " << p.lpszTag << " ";
    // A preset with a text is a text preset; its number is only a filler and is not printed.
    if (p.lpszText != nullptr)
      os << p.lpszText;
    else
      os << p.lValue;
  }
  return os;
}

constexpr int32_t kMinus1 = -1;
// In the rows with this option the dialog offers the full 50..400 resolution range instead of its
// short list, and a dither other than None fixes BrightnessAuto at 1 and Brightness at -3.
constexpr uint32_t kImage = K773X_OPT_IMAGE;
// Lets model code -1 offer compression 6 in grey; without it the list holds 1 alone.
constexpr uint32_t kJpeg = K773X_OPT_JPEG;
// Gives model code -1 the "User Download" dither and makes DitherDownloadSupported available, as
// code 150 has them without the option.
constexpr uint32_t kCsa = K773X_OPT_CSA;

// The defaults describe the plainest case, code 150 in black and white with no options and no
// dialog, so a row spells out only what departs from it. Arguments go by position: a row with a
// preset must also give the mode, options and dialog before it.
SetupC S(int32_t code = 150, int32_t mode = kBW, uint32_t options = 0, bool dialog = false, PresetC a = {},
         PresetC b = {}) {
  SetupC s;
  s.lModelCode = code;
  s.lMode = mode;
  s.dwOptions = options;
  s.bDialog = dialog;
  s.presets[0] = a;
  s.presets[1] = b;
  return s;
}
// A preset set as a number. The null text is what tells it from one made by T.
PresetC P(const char* tag, int32_t v) { return {tag, v, nullptr}; }
PresetC T(const char* tag, const char* text) { return {tag, 0, text}; }

// The entries are separated by "|" because the names contain spaces. Order counts, since the whole
// text is compared.
constexpr const char* kAllPages =
    "list|A3 - 297 x 420 mm|A4 - 210 x 297 mm|A5 - 148 x 210 mm|A6 - 105 x 148 mm|B4 (ISO) - 250 x 353 mm"
    "|B4 (JIS) - 257 x 364 mm|B5 (ISO) - 176 x 250 mm|B5 (JIS) - 182 x 257 mm|B6 (ISO) - 125 x 176 mm"
    "|B6 (JIS) - 128 x 182 mm|Double Letter - 11 x 17 in|Legal - 8.5 x 14 in|Letter - 8.5 x 11 in"
    "|Scanner's Maximum def Letter - 8.5 x 11 in";
// The full list without A3 and Double Letter, the two sizes more than 11 inches wide or long
// enough to need the wider form. Code 150 offers it in grey and colour, while code -1 keeps the
// full list in grey.
constexpr const char* kNarrowPages =
    "list|A4 - 210 x 297 mm|A5 - 148 x 210 mm|A6 - 105 x 148 mm|B4 (ISO) - 250 x 353 mm"
    "|B4 (JIS) - 257 x 364 mm|B5 (ISO) - 176 x 250 mm|B5 (JIS) - 182 x 257 mm|B6 (ISO) - 125 x 176 mm"
    "|B6 (JIS) - 128 x 182 mm|Legal - 8.5 x 14 in|Letter - 8.5 x 11 in|Scanner's Maximum def Letter - 8.5 x 11 in";
// Differs from the list below only by "User Download" at the end.
constexpr const char* kModelHalftones =
    "list|None|Pattern 1|Pattern 2|Pattern 3|Pattern 4|Error Diffusion|User Download def None";
constexpr const char* kOwnHalftones = "list|None|Pattern 1|Pattern 2|Pattern 3|Pattern 4|Error Diffusion def None";

// Neighbouring rows often change one condition at a time. ScanType loses 4 only for code 150, in
// grey, in a dialog and above 200 dpi; the four rows after that one each undo one condition and
// get 4 back. The scan area rows can be checked by hand: Letter at 200 dpi is 1700 by 2200 dots,
// and the least size of 200 leaves 1500 and 2000 for the position. With Overscan the length of
// 448/25 inch times 200 dpi is 3584 dots.
const RowCaseC kCases[] = {
    // Feeding and scan type.
    {"ScanType", S(), "list 0 3 4 def 0"},
    {"ScanType", S(150, kGrey, 0, true, P("XResolution", 300)), "list 0 3 def 0"},
    {"ScanType", S(150, kGrey, 0, true, P("XResolution", 200)), "list 0 3 4 def 0"},  // 200 is not above 200
    {"ScanType", S(150, kGrey, 0, false, P("XResolution", 300)), "list 0 3 4 def 0"},
    {"ScanType", S(150, kBW, 0, true, P("XResolution", 300)), "list 0 3 4 def 0"},
    {"ScanType", S(kMinus1, kGrey, 0, true, P("XResolution", 300)), "list 0 3 4 def 0"},
    {"TwainScanMode", S(), "list 0 1 def 0"},
    {"ManualFeed", S(), "list 0 def 0"},
    {"ManualTimeout", S(), "list 0 def 0 off 0"},
    {"NopageTimeout", S(), "range 100..32000/1 def 250"},
    {"MaxPages", S(), "list 1000 def 1000"},
    {"MaxPages", S(kMinus1), "list 1000 def 1000"},
    {"ScanAhead", S(), "list 0 1 def 0"},
    {"ScanAheadMaxPages", S(), "list 0 def 0"},
    {"ScanAheadMaxPages", S(150, kBW, kBuffered), "range 0..1000/1 def 0"},
    {"ScanAheadPages", S(), "any def 0"},
    // Windows.
    {"Window", S(), "range -1..1/1 def 0"},
    {"SubWindow", S(), "list 0 def 0"},
    {"SubWindowCount", S(), "range 0..0/1 def 0"},
    {"WindowCountFront", S(), "range 1..1/1 def 1"},
    {"WindowCountBack", S(), "range 1..1/1 def 1"},
    // Page size, resolution and orientation.
    {"PageSize", S(), kAllPages},
    {"PageSize", S(150, kGrey), kNarrowPages},
    {"PageSize", S(150, kColour), kNarrowPages},
    {"PageSize", S(kMinus1, kGrey), kAllPages},
    {"PageSize", S(kMinus1, kBW, 0, false, P("Cropping", 1)), "list|Scanner's Maximum def Scanner's Maximum"},
    {"PageSize", S(150, kBW, 0, false, P("Cropping", 1)), kAllPages},
    {"XResolution", S(), "range 50..400/1 def 300"},
    {"XResolution", S(150, kGrey), "list 200 def 200"},
    {"XResolution", S(150, kBW, 0, true), "list 200 240 300 400 def 200"},
    {"XResolution", S(150, kGrey, 0, true), "list 200 240 300 400 def 200"},
    {"XResolution", S(150, kBW, kImage, true), "range 50..400/1 def 300"},
    {"XResolution", S(kMinus1, kColour), "list 100 150 200 300 def 200"},
    {"XResolution", S(kMinus1, kPalette), "list 100 150 200 300 def 200"},
    {"XResolution", S(kMinus1, kBW), "range 50..400/1 def 300"},
    {"XResolution", S(150, kColour), "range 50..400/1 def 300"},
    {"YResolution", S(150, kGrey), "list 200 def 200"},
    {"YResolution", S(150, kBW, 0, true), "list 200 240 300 400 def 200"},
    {"ScanOrientation", S(), "list 1 2 3 4 def 1"},
    {"DataOrientation", S(), "list 1 2 def 1"},
    {"PageOrientation", S(), "list 1 2 def 1"},
    {"FeedOrientation", S(), "list 1 2 4 3 def 1"},
    {"TotalOrientation", S(), "range 1..8/1 def 1"},
    {"SnapCoords", S(), "list 0 1 def 1"},
    {"SnapCoords", S(150, kBW, 0, false, P("Units", 0)), "list 0 def 0 off 0"},
    {"Units", S(), "list 0 1 2 3 def 1"},
    // Scan area: Letter at 300 dpi in black and white, at 200 in grey.
    {"XPositionInch", S(), "range 0..15/2/0 def 0"},
    {"YPositionInch", S(), "range 0..10/0 def 0"},
    {"ImageWidthInch", S(), "range 1..17/2/0 def 17/2"},
    {"ImageLengthInch", S(), "range 1..11/0 def 11"},
    {"ImageLengthInch", S(150, kGrey, 0, false, P("Overscan", 768)), "range 1..448/25/0 def 11"},
    {"MaxLengthDots", S(), "any def 0"},
    {"MaxWidthDots", S(), "any def 0"},
    {"XPosition", S(150, kGrey), "range 0..1500/1 def 0"},
    {"YPosition", S(150, kGrey), "range 0..2000/1 def 0"},
    {"ImageWidth", S(150, kGrey), "range 200..1700/4 def 1700"},
    {"ImageLength", S(150, kGrey), "range 200..2200/1 def 2200"},
    {"ImageLength", S(150, kGrey, 0, false, P("Overscan", 768)), "range 200..3584/1 def 2200"},
    // Image mode and format.
    {"Mode", S(), "list 257 264 772 776 201523464 131336 def 257"},
    {"SamplesPerPixel", S(), "list 1 3 def 1"},
    {"BitsPerSample", S(), "list 1 8 def 1"},
    {"BitsPerSample", S(150, kColour), "list 4 8 def 4"},
    {"PhotoMetric", S(), "list 0 def 0"},
    {"PhotoMetric", S(150, kColour), "list 2 def 2"},
    {"ScanBitsPerPixel", S(150, kPalette), "list 12 def 12"},
    {"ModeLimit", S(), "any def 0"},
    {"Compression", S(), "list 1 3 4 def 1"},
    {"Compression", S(150, kGrey), "list 1 6 def 1"},
    {"Compression", S(kMinus1, kGrey), "list 1 def 1"},
    {"Compression", S(kMinus1, kPalette), "list 1 def 1"},
    {"Compression", S(kMinus1, kGrey, kJpeg), "list 1 6 def 1"},
    {"Group3Options", S(), "list 0 1 def 0"},
    {"KFactor", S(), "list 4 def 4 off 4"},
    {"KFactor", S(150, kBW, 0, false, P("Compression", 3)), "range 0..255/1 def 4"},
    {"PlanarConfiguration", S(), "list 1 def 1 off 1"},
    {"PlanarConfiguration", S(150, kColour), "list 1 def 1"},
    {"FillOrder", S(), "list 1 def 1"},
    // Dither, colour reduction and tone.
    {"Dither", S(), kModelHalftones},
    {"Dither", S(kMinus1), kOwnHalftones},
    {"Dither", S(kMinus1, kBW, kCsa), kModelHalftones},
    {"Dither", S(150, kGrey), "list|None def None off None"},
    {"DitherDownloadSupported", S(), "list 0 def 0"},
    {"DitherDownloadSupported", S(kMinus1), "list 0 def 0 off 0"},
    {"DitherDownloadSupported", S(kMinus1, kBW, kCsa), "list 0 def 0"},
    {"DitherDownloadSupported", S(150, kGrey), "list 0 def 0 off 0"},
    {"ColorReductMethod", S(), "list 0 def 0 off 0"},
    {"ColorReductMethod", S(150, kPalette), "range 2..3/1 def 3"},
    {"ColorMap", S(), "range 0..65535/1 def 0"},
    {"BrightnessAuto", S(), "range 0..1/1 def 1"},
    {"BrightnessAuto", S(150, kBW, kImage, false, T("Dither", "Pattern 2")), "list 1 def 1"},
    {"BrightnessAuto", S(150, kBW, 0, false, T("Dither", "Pattern 2")), "range 0..1/1 def 1"},
    {"BrightnessAuto", S(150, kBW, kImage, false, T("Dither", "NONE")), "range 0..1/1 def 1"},  // reads "None"
    {"BrightnessAuto", S(150, kGrey), "list 1 def 1 off 1"},
    {"BrightnessAuto", S(150, kColour), "range 0..1/1 def 1"},
    {"BrightnessManual", S(), "list 128 def 128 off 128"},
    {"BrightnessManual", S(150, kBW, 0, false, P("BrightnessAuto", 0)), "range 1..255/1 def 128"},
    {"Brightness", S(), "range -3..255/1 def -3"},
    {"Brightness", S(150, kBW, kImage, false, T("Dither", "Pattern 2")), "list -3 def -3"},
    {"Brightness", S(150, kBW, kImage), "range -3..255/1 def -3"},
    {"Brightness", S(150, kGrey), "list -3 def -3"},
    {"ContrastAuto", S(), "range 0..0/1 def 0"},
    {"ContrastAuto", S(kMinus1, kColour, 0, false, P("Gamma", 1)), "list 0 def 0 off 0"},
    {"ContrastManual", S(), "range 1..255/1 def 128"},
    {"ContrastManual", S(kMinus1, kColour, 0, false, P("Gamma", 1)), "list 0 def 0 off 0"},
    {"ContrastManual", S(150, kColour, 0, false, P("Gamma", 1)), "range 1..255/1 def 128"},
    {"Contrast", S(), "range 1..255/1 def 128"},
    {"Contrast", S(kMinus1, kColour, 0, false, P("Gamma", 1)), "list 0 def 0 off 0"},
    {"Contrast", S(kMinus1, kBW, 0, false, P("Gamma", 1)), "range 1..255/1 def 128"},
    // Preview and host interface.
    {"PreviewResolution", S(), "list 200 def 200"},
    {"PreviewResolution", S(150, kBW, 0, false, P("PreviewSpeed", 0)), "list 0 def 0"},
    {"PreviewMode", S(), "list 0 def 0"},
    {"PreviewSpeed", S(), "list 0 1 def 1"},
    {"PreviewCallback", S(), "any def 0"},
    {"MoreSettings", S(), "list 0 def 0"},
    {"ExtendedDialog", S(), "list 0 def 0"},
    {"YieldProc", S(), "any def 0"},
    {"UseOldAffects", S(), "list 0 1 def 1"},
    {"Bufsize", S(), "list 8192 def 8192"},
    {"MaxTime", S(), "list 10 def 10"},
    {"Bell", S(), "list 0 def 0"},
};

class Group2Rows : public Group2Test, public ::testing::WithParamInterface<RowCaseC> {
 protected:
  // Runs before the test body, so the properties are in place when Start builds the driver.
  void SetUp() override {
    SDKSetModelProperty(1200, 1, nullptr);    // colour
    // 136 is 8 + 128, one bit for each of the two depths. The BitsPerSample row in colour reads
    // "list 4 8" accordingly.
    SDKSetModelProperty(1205, 136, nullptr);  // 4 and 8 bits of colour: palettes from 4
    SDKSetModelProperty(13300, 3, nullptr);   // palettes, the optimised one too
    SDKSetModelProperty(1104, 0x41, nullptr); // grey: uncompressed or JPEG
  }
};

TEST_P(Group2Rows, ChoiceDefaultAvailabilityAndDisabledValue) {
  const RowCaseC& c = GetParam();
  // Must come before Tag, which looks the name up in the driver started here.
  Start(c.setup);
  // Comparing one text checks the values, their order, the default and the availability together,
  // so a change to one of them fails the row.
  EXPECT_EQ(ChoiceText(Tag(c.lpszTag)), c.lpszExpected);
}

// Makes one test of each row, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, Group2Rows, ::testing::ValuesIn(kCases));

// Every tag of the group offers its full choice while the driver sets tags in bulk.
TEST_F(Group2Test, ABulkUpdateOffersTheFullChoices) {
  // Grey, uncompressed and without options: outside a bulk update the rows above narrow
  // ScanAheadMaxPages to 0 without the buffered option, and in grey Dither to None.
  K773xDriverC& d = Start(S(kMinus1, kGrey));
  // The bulk update lasts as long as this object, so it has to stay in scope for the checks below.
  SDKBulkScopeC bulk(&d);
  EXPECT_EQ(ChoiceText(Tag("Dither"), false), kOwnHalftones);
  EXPECT_EQ(ChoiceText(Tag("KFactor"), false), "range 0..255/1 def 4");
  EXPECT_EQ(ChoiceText(Tag("ScanAheadMaxPages"), false), "range 0..1000/1 def 0");
  // Still one value: the bulk update lifts the availability limits, but this list comes from the
  // grey mode itself.
  EXPECT_EQ(ChoiceText(Tag("XResolution"), false), "list 200 def 200");
}

}  // namespace
