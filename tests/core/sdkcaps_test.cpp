// The capability set from a model's property table, the page-size table and the window geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdkcaps.h"
#include "core/sdkdrvr.h"
#include "tags/sdkchoic.h"
#include "tags/sdktyped.h"
#include "tests/support/named_tag.h"
#include "tests/support/settings_dir.h"

namespace {

// Marks a key whose value is the entry's text, its third field. Keys without the mark carry their
// value in the number, the second field.
constexpr int32_t T(int32_t key) { return key | SDK_DEF_TEXT; }

// A driver whose model table the test writes, with the tags the geometry reads.
class CapsDriverC : public SDKDriverBaseC {
 public:
  // Takes the entries without their end mark and adds it here, so a test lists only the properties
  // it is about.
  explicit CapsDriverC(std::vector<SDKDefEntryC> table) : m_table(std::move(table)) {
    m_table.push_back({SDK_DEF_END, 0, nullptr});
    // Has to equal the number in the section entry that Section() writes, which ties the table's
    // properties to this model.
    m_iModelCode = 150;
  }
  // The span points into m_table, which stays unchanged after construction, so the view remains
  // valid as long as the driver does.
  std::span<const SDKDefEntryC> GetModelTable() override { return m_table; }

 private:
  std::vector<SDKDefEntryC> m_table;
};

std::vector<int32_t> Values(std::span<const SDKLongC> items) { return {items.begin(), items.end()}; }

// Puts the section entry in front, so that the properties that follow belong to model 150.
std::vector<SDKDefEntryC> Section(std::vector<SDKDefEntryC> entries) {
  entries.insert(entries.begin(), {SDK_DEF_SECTION, 150, nullptr});
  return entries;
}

class Caps : public ::testing::Test {
 protected:
  // As a base-class member it is created before the drivers that tests and derived fixtures build,
  // and it is removed after them.
  TempSettingsDir m_settings;
};

TEST_F(Caps, AnEmptySectionGivesTheDefaults) {
  CapsDriverC d(Section({}));
  d.SetCapabilities();
  // Without any page-size entries the table still has two rows, Letter and the scanner's maximum.
  ASSERT_EQ(d.m_iPageSizeCount, 2);
  EXPECT_STREQ(d.m_pPageSizes[0].text.GetString(), "Letter - 8.5 x 11 in");
  EXPECT_EQ(SDKUnpackInches(d.m_pPageSizes[0].lFirst), SDKRatC(17, 2));
  EXPECT_EQ(SDKUnpackInches(d.m_pPageSizes[0].lSecond), SDKRatC(11));
  EXPECT_STREQ(d.m_pPageSizes[1].text.GetString(), "Scanner's Maximum");
  EXPECT_STREQ(d.m_DefaultPageSize.text.GetString(), "Letter - 8.5 x 11 in");
  ASSERT_EQ(d.m_iDitherCount, 1);
  EXPECT_STREQ(d.m_pDitherItems[0].text.GetString(), "None");
  EXPECT_EQ(d.m_pDitherItems[0].lFirst, 1);
  EXPECT_EQ(d.m_ModeList.Count(), 0) << "no mode properties, no modes";
  EXPECT_EQ(d.m_lQueueByteLimit, 2048 * 1024);
  // 37 is 0x25, the value for which the next test expects a flatbed and a feeder chosen together.
  EXPECT_EQ(d.m_dwSourceCaps, 37u);
  EXPECT_EQ(d.m_lMaxPages, 500);
}

TEST_F(Caps, SourceCapabilitiesGiveScanTypesAndFeederCapabilities) {
  struct Case {
    int32_t caps;
    std::vector<int32_t> scanTypes;
    uint32_t stored;
    uint32_t feeder;
  } cases[] = {
      {0x4, {0, 3}, 0x64, 0x250001},            // a feeder alone
      {1268, {0, 3, 4}, 1268, 0x080D0001},      // the K7739D: feeder, duplex, stop
      {0x25, {0}, 0x25, 0x210003},              // flatbed and feeder chosen together
      {0x80D, {0, 2, 3}, 0x80D, 0x200003},      // both chosen apart
  };
  // Only the first row is stored changed: 0x4 gains 0x60 and becomes 0x64. The other three are
  // kept as given.
  for (const Case& c : cases) {
    CapsDriverC d(Section({{11100, c.caps, nullptr}}));
    d.SetCapabilities();
    EXPECT_EQ(Values(d.m_ScanTypeList.Items()), c.scanTypes) << c.caps;
    EXPECT_EQ(d.m_dwSourceCaps, c.stored) << c.caps;
    EXPECT_EQ(static_cast<uint32_t>(d.m_lFeederCaps), c.feeder) << c.caps;
  }
}

TEST_F(Caps, ByteLimitOfZeroMeansNone) {
  CapsDriverC none(Section({{11001, 0, nullptr}}));
  none.SetCapabilities();
  // Zero becomes the largest int32_t, so a comparison against the limit needs no special case for
  // "none".
  EXPECT_EQ(none.m_lQueueByteLimit, 0x7FFFFFFF);
  CapsDriverC big(Section({{11001, 32768, nullptr}}));
  big.SetCapabilities();
  // The property counts units of 1024 bytes: 32768 * 1024 = 33554432.
  EXPECT_EQ(big.m_lQueueByteLimit, 32 * 1024 * 1024);
}

// In the depth masks bit n - 1 stands for n bits: 0x88 has bits 3 and 7, so depths 4 and 8, and
// 0x8B adds depths 1 and 2.
TEST_F(Caps, ModesBitDepthsAndPalettes) {
  // Gray of 4 and 8 bits, colour of 1, 2, 4 and 8 bits, palettes with the optimized one.
  CapsDriverC d(Section({{1000, 1, nullptr}, {1100, 1, nullptr}, {1105, 0x88, nullptr}, {1200, 1, nullptr},
                         {1205, 0x8B, nullptr}, {13300, 3, nullptr}}));
  d.SetCapabilities();
  EXPECT_EQ(Values(d.m_SamplesList.Items()), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Values(d.m_GrayBitsList.Items()), (std::vector<int32_t>{1, 4, 8}));
  // Colour of 2 bits was asked for but is not listed; it shows only in the m_bColor2Bit flags
  // checked below.
  EXPECT_EQ(Values(d.m_ColorBitsList.Items()), (std::vector<int32_t>{1, 4, 8}));
  EXPECT_EQ(Values(d.m_StdColorBitsList.Items()), (std::vector<int32_t>{8}));
  // The low 16 bits of a mode are samples * 256 + bits: 0x104 is one sample of 4 bits and 0x308
  // three samples of 8 bits. The palette modes carry further bits above these.
  EXPECT_EQ(Values(d.m_ModeList.Items()), (std::vector<int32_t>{0x101, 0x104, 0x108, 0x301, 0x304, 0x308, 0x3030104,
                                                                0x6030108, static_cast<int32_t>(0xC030108), 0x20108}));
  EXPECT_EQ(d.m_iHiddenModeCount, 4);
  EXPECT_EQ(Values(d.m_StdModeList.Items()), (std::vector<int32_t>{0x101, 0x104, 0x108, 0x308}));
  EXPECT_TRUE(d.m_bColor1Bit && d.m_bColor2or4Bit && d.m_bColor2Bit);
  // Gray depths take bit n - 1 and colour depths bit 16 + n - 1, so 1, 4 and 8 bits give bits 0,
  // 3, 7 and 16, 19, 23. Bit 17 stays clear because 2-bit colour is not in the list.
  EXPECT_EQ(d.m_dwModeMask, 0x1u | 0x8u | 0x80u | 1u << 16 | 1u << 19 | 1u << 23 | 0xE0000000u);
}

TEST_F(Caps, DepthsAboveSixteenBitsAndListsPastTheirCapacityAreDropped) {
  // Gray of 8 and 17 bits: 17 would take colour's mask bit 16.
  CapsDriverC gray(Section({{1100, 1, nullptr}, {1105, 0x10080, nullptr}}));
  gray.SetCapabilities();
  EXPECT_EQ(Values(gray.m_GrayBitsList.Items()), (std::vector<int32_t>{1, 8}));
  // 0x81 is depth 1 in bit 0 and depth 8 in bit 7, with nothing from bit 16 upwards.
  EXPECT_EQ(gray.m_dwModeMask, 0x81u);
  // Every gray depth up to 16: the list holds 12.
  CapsDriverC many(Section({{1100, 1, nullptr}, {1105, 0xFFFF, nullptr}}));
  many.SetCapabilities();
  // The mask asks for 16 depths, and those past the twelfth are dropped rather than written behind
  // the list's end.
  EXPECT_EQ(many.m_GrayBitsList.Count(), 12);
}

TEST_F(Caps, CompressionsAndResolutionsPerClass) {
  CapsDriverC d(Section({{1004, 0x7F, nullptr}, {1104, 0x41, nullptr}, {1204, 0x1, nullptr},
                         {5000, 0, nullptr}, {5004, 300, nullptr}, {5001, 50, nullptr}, {5002, 400, nullptr},
                         {5003, 1, nullptr}, {6000, 1, nullptr}, {6004, 200, nullptr}, {6010, 200, nullptr},
                         {6011, 300, nullptr}, {8000, 2, nullptr}}));
  d.SetCapabilities();
  // The list order differs from numeric order: 34661 stands before 6. Gray's 0x41 has only bits 0
  // and 6 set, which give 1 and 6.
  EXPECT_EQ(Values(d.m_CompressionLists[0].Items()), (std::vector<int32_t>{1, 3, 4, 5, 34661, 6}));
  EXPECT_EQ(Values(d.m_CompressionLists[1].Items()), (std::vector<int32_t>{1, 6}));
  EXPECT_TRUE(d.m_bG4 && d.m_bG3OneD && d.m_bG3TwoD && d.m_bBitonal34661 && d.m_bGray6);
  EXPECT_FALSE(d.m_bGray34661);
  ASSERT_EQ(d.m_lResKind[0], 0);
  // For kind 0, slot 0 holds the value of key 5004, and the value of key 5001 follows in slot 1.
  EXPECT_EQ(d.m_pResValues[0][0], SDKRatC(300));
  EXPECT_EQ(d.m_pResValues[0][1], SDKRatC(50));
  ASSERT_EQ(d.m_lResKind[1], 1);
  ASSERT_EQ(d.m_lResCount[1], 2);
  // The count of 2 leaves slot 0 out, so the listed values sit in slots 1 and 2 and index 2 is the
  // last one: 300, from key 6011.
  EXPECT_EQ(d.m_pResValues[1][2], SDKRatC(300));
  EXPECT_EQ(d.m_lResKind[3], 2);
  // Kind 2 was given no values, so its array is null, and code that reads the values has to look
  // at the kind first.
  EXPECT_EQ(d.m_pResValues[3], nullptr);
}

TEST_F(Caps, PageSizesParseTheirUnitsAndPackExactly) {
  CapsDriverC d(Section({{T(3001), 0, "A4 - 210 x 297 mm,21.0cm,29.7cm"},
                         {T(3002), 0, "Half - 5 1/2 x 8 1/2 in,5 1/2 in,8 1/2"},
                         {T(3003), 0, "Odd - many digits,12.3456789in,1"},
                         {T(3000), 0, "Half - 5 1/2 x 8 1/2 in,5 1/2 in,8 1/2"},
                         {T(3102), 0, "12.16"},
                         {T(3106), 0, "17.28"}}));
  d.SetCapabilities();
  // Three sizes from the table and the scanner's maximum, which is appended last. Key 3000 names
  // the default and adds no row.
  ASSERT_EQ(d.m_iPageSizeCount, 4);
  EXPECT_STREQ(d.m_pPageSizes[0].text.GetString(), "A4 - 210 x 297 mm");
  // Centimetres are converted exactly: 21.0 / 2.54 = 2100 / 254 = 1050 / 127.
  EXPECT_EQ(SDKUnpackInches(d.m_pPageSizes[0].lFirst), SDKRatC(1050, 127));
  EXPECT_EQ(SDKUnpackInches(d.m_pPageSizes[0].lSecond), SDKRatC(2970, 254));
  // A whole number and a fraction are added up: 5 1/2 is 11/2.
  EXPECT_EQ(SDKUnpackInches(d.m_pPageSizes[1].lFirst), SDKRatC(11, 2));
  // A dimension past 16 bits is narrowed, never cut: it stays near 12.3456789 inches.
  SDKRatC odd = SDKUnpackInches(d.m_pPageSizes[2].lFirst);
  EXPECT_NEAR(static_cast<double>(odd.num) / odd.den, 12.3456789, 1e-3);
  EXPECT_STREQ(d.m_pPageSizes[3].text.GetString(), "Scanner's Maximum");
  // The maximum's two dimensions come from keys 3102 and 3106, not from a page entry.
  EXPECT_EQ(SDKUnpackInches(d.m_pPageSizes[3].lFirst), SDKRatC(1216, 100));
  EXPECT_EQ(SDKUnpackInches(d.m_pPageSizes[3].lSecond), SDKRatC(1728, 100));
  EXPECT_STREQ(d.m_DefaultPageSize.text.GetString(), "Half - 5 1/2 x 8 1/2 in");
}

// A negative step counts bytes, so -2 is 16 bits: 16 samples of 1 bit, 2 of 8 bits, and for 12
// bits 16 / 12 cut down to 1. At 3 bits the step is 4, as for 4-bit samples, and not the 5 that 16
// / 3 would give. A positive step, 4 here, is the same at every depth.
TEST_F(Caps, StepsInBytesFollowTheBitDepth) {
  CapsDriverC d(Section({{3201, -2, nullptr}, {3203, 4, nullptr}}));
  NamedTagC<SDKTagLongC> bits(&d, "BitsPerSample", 258);
  bits.Initialize();
  d.m_pBitsPerSample = &bits;
  d.SetCapabilities();
  struct Case {
    int32_t bits, step;
  } cases[] = {{1, 16}, {3, 4}, {8, 2}, {12, 1}};
  for (const Case& c : cases) {
    // The qualified name calls SDKTagLongC's own SetLong, whatever a derived class may define.
    bits.SDKTagLongC::SetLong(0, c.bits);
    EXPECT_EQ(d.GetSizeStep(0), c.step) << c.bits;
    EXPECT_EQ(d.GetSizeStep(1), 4);
  }
}

// The page size of a geometry fixture: the driver's page-size table.
class PageSizeTagC : public NamedTagC<SDKTagAsciiC> {
 public:
  PageSizeTagC(SDKDriverBaseC* d) : NamedTagC(d, "PageSize", 1294), m_pDriver(d) {}
  // Builds the choice from the driver's table at each call, so the tag can be constructed before
  // SetCapabilities has filled that table.
  SDKChoicePtrC GetChoice() override {
    return SDKMakeChoice<SDKChoiceListAsciiC>(m_pDriver->m_iPageSizeCount, m_pDriver->m_pPageSizes.get(),
                                              m_pDriver->m_DefaultPageSize);
  }

 private:
  SDKDriverBaseC* m_pDriver;
};

// A scanner 12.16 by 17.28 inches with a minimum window of one inch, sizes across the feed in
// steps of 2 bytes, letter and legal pages, and the tags the geometry reads at 300 dots per inch.
class Geometry : public Caps {
 protected:
  Geometry()
      : d(Section({{T(3001), 0, "Letter - 8.5 x 11 in,8.5in,11in"}, {T(3002), 0, "Legal - 8.5 x 14 in,8.5in,14in"},
                   {T(3000), 0, "Letter - 8.5 x 11 in,8.5in,11in"}, {T(3100), 0, "1"}, {T(3102), 0, "12.16"},
                   {T(3104), 0, "1"}, {T(3106), 0, "17.28"}, {3201, -2, nullptr}, {13002, 1, nullptr},
                   {13001, 1, nullptr}})) {
    // The list's type is spelled out because the tags are of different classes and a plain braced
    // list would have no common type to deduce.
    for (SDKTagBaseC* t : std::initializer_list<SDKTagBaseC*>{&page, &xres, &yres, &xpos, &ypos, &width, &length, &bits,
                                                              &scanOr, &dataOr})
      t->Initialize();
    d.m_pPageSize = &page;
    d.m_pXResolution = &xres;
    d.m_pYResolution = &yres;
    d.m_pXPositionInch = &xpos;
    d.m_pYPositionInch = &ypos;
    d.m_pImageWidthInch = &width;
    d.m_pImageLengthInch = &length;
    d.m_pBitsPerSample = &bits;
    d.m_pScanOrientation = &scanOr;
    d.m_pDataOrientation = &dataOr;
    // Comes before the page is set at the end, since that text names a row of the table this call
    // fills.
    d.SetCapabilities();
    xres.SetRational(0, SDKRatC(300));
    yres.SetRational(0, SDKRatC(300));
    bits.SetLong(0, 1);
    scanOr.SetLong(0, 1);
    dataOr.SetLong(0, 1);
    page.SetAscii("Letter - 8.5 x 11 in");
  }
  // All four are in inches. x and w belong to axis 1, across the feed, and y and l to axis 0,
  // along it.
  void Window(SDKRatC x, SDKRatC y, SDKRatC w, SDKRatC l) {
    xpos.SetRational(0, x);
    ypos.SetRational(0, y);
    width.SetRational(0, w);
    length.SetRational(0, l);
  }

  // Declared before the tags because they are built with its address, and members are constructed
  // in the order of declaration.
  CapsDriverC d;
  PageSizeTagC page{&d};
  NamedTagC<SDKTagRatC> xres{&d, "XResolution", 282}, yres{&d, "YResolution", 283};
  NamedTagC<SDKTagRatC> xpos{&d, "XPositionInch", 0}, ypos{&d, "YPositionInch", 0};
  NamedTagC<SDKTagRatC> width{&d, "ImageWidthInch", 0}, length{&d, "ImageLengthInch", 0};
  NamedTagC<SDKTagLongC> bits{&d, "BitsPerSample", 258};
  NamedTagC<SDKTagLongC> scanOr{&d, "ScanOrientation", 275}, dataOr{&d, "DataOrientation", 276};
};

TEST_F(Geometry, AreaLimitsFollowThePageTheOrientationAndTheScanner) {
  struct Case {
    const char* page;
    int32_t scanOrientation;
    int axis;
    SDKRatC min, max;
  } cases[] = {
      {"Letter - 8.5 x 11 in", 1, 1, SDKRatC(1), SDKRatC(17, 2)},
      {"Letter - 8.5 x 11 in", 1, 0, SDKRatC(1), SDKRatC(11)},
      {"Legal - 8.5 x 14 in", 1, 0, SDKRatC(1), SDKRatC(14)},
      // Turned a quarter: the page's width now runs along the scanner's length.
      {"Letter - 8.5 x 11 in", 2, 1, SDKRatC(1), SDKRatC(17, 2)},
      {"Scanner's Maximum", 1, 1, SDKRatC(1), SDKRatC(1216, 100)},
      // A stored text naming no page reads as the default page.
      {"Tabloid", 1, 0, SDKRatC(1), SDKRatC(11)},
  };
  // Axis 1 is limited by the page's width and axis 0 by its length. With "Scanner's Maximum" the
  // limit is the scanner's own 12.16 inches.
  for (const Case& c : cases) {
    // Stores the text through the base class's own SetAscii, which lets a name that is in no
    // table, "Tabloid", get as far as GetAreaLimits.
    page.SDKTagAsciiC::SetAscii(c.page);
    scanOr.SetLong(0, c.scanOrientation);
    SDKRatC min, max;
    d.GetAreaLimits(c.axis, &min, &max);
    EXPECT_EQ(min, c.min) << c.page << " axis " << c.axis;
    EXPECT_EQ(max, c.max) << c.page << " axis " << c.axis;
  }
}

TEST_F(Geometry, PixelLimitsRoundToTheSizeStep) {
  int32_t min = 0, max = 0, step = 0, pos = 0;
  // At 300 dots per inch the page is 2550 pixels wide. The limits move inwards to multiples of 16:
  // 19 * 16 = 304 at the bottom and 159 * 16 = 2544 at the top. The step comes from key 3201,
  // which GetSizeStep reads as index 0 although the axis here is 1.
  d.GetPixelLimits(1, &min, &max, &step, &pos);
  EXPECT_EQ(step, 16) << "2 bytes of 1-bit samples";
  // Positions move by single pixels; only sizes are bound to the step.
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(min, 304) << "300 rounded up";
  EXPECT_EQ(max, 2544) << "2550 rounded down";
  bits.SetLong(0, 8);
  // The position step may be left out by passing null. At 8 bits the step is 2, and both 300 and
  // 2550 are already multiples of it.
  d.GetPixelLimits(1, &min, &max, &step, nullptr);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(min, 300);
  EXPECT_EQ(max, 2550);
}

TEST_F(Geometry, AWindowAtTheFarEdgeShrinksButNeverBelowItsMinimum) {
  struct Case {
    SDKRatC x, w;
    int32_t pos, size;
  } cases[] = {
      {SDKRatC(1), SDKRatC(2), 300, 608},          // inside the page: 600 rounded up to the step
      // Past the far edge the size shrinks to the rest of the page (2544 - 150 = 2394, rounded
      // down to the step) and the position stays.
      {SDKRatC(1, 2), SDKRatC(8), 150, 2384},
      {SDKRatC(8), SDKRatC(1), 2240, 304},          // a rest below the minimum: the position moves back
      {SDKRatC(8), SDKRatC(1, 100), 2240, 304},     // a tiny window grows to the minimum
      {SDKRatC(0), SDKRatC(20), 0, 2544},           // a window past the page is cut to the page
  };
  // For x = 8 and w = 1 the position would be 2400, leaving 2544 - 2400 = 144 pixels, less than
  // the minimum of 304. The size is therefore set to 304 and the position to 2544 - 304 = 2240.
  for (const Case& c : cases) {
    Window(c.x, SDKRatC(0), c.w, SDKRatC(1));
    // The flag chooses the answer: false gives the position, true the size. Both come from the
    // same adjustment, so they have to be read as a pair.
    EXPECT_EQ(d.GetWindowPixels(1, false), c.pos) << c.x.num << "/" << c.w.num;
    EXPECT_EQ(d.GetWindowPixels(1, true), c.size) << c.x.num << "/" << c.w.num;
  }
}

TEST_F(Geometry, TheDeviceWindowIsMirroredWithoutGoingNegative) {
  d.m_lDeviceTurnMode = 0;
  Window(SDKRatC(1), SDKRatC(1), SDKRatC(2), SDKRatC(3));
  // Upside down: the window is measured from the opposite edge of each axis.
  dataOr.SetLong(0, 3);
  int32_t pos = d.GetDeviceWindowPixels(1, false), size = d.GetDeviceWindowPixels(1, true);
  EXPECT_EQ(size, 608);
  // The mirrored position is what remains beyond the window: 2544 - 300 - 608 = 1636.
  EXPECT_EQ(pos, 2544 - 300 - 608);
  Window(SDKRatC(8), SDKRatC(1), SDKRatC(1), SDKRatC(3));
  // The mirror has to start from the adjusted window, 2240 and 304, which gives exactly 0. The raw
  // position of 2400 would give 2544 - 2400 - 304 = -160.
  EXPECT_GE(d.GetDeviceWindowPixels(1, false), 0);
  dataOr.SetLong(0, 1);
  EXPECT_EQ(d.GetDeviceWindowPixels(1, false), 2240) << "not mirrored";
}

TEST_F(Geometry, LandscapeIsAllowedForPagesUpToFivePercentLongerThanTheScannerIsWide) {
  struct Case {
    SDKRatC scannerWidth;
    const char* page;
    bool allowed;
  } const cases[] = {
      {SDKRatC(1216, 100), "Letter - 8.5 x 11 in", true},
      {SDKRatC(1216, 100), "Legal - 8.5 x 14 in", false},
      {SDKRatC(21, 2), "Letter - 8.5 x 11 in", true},   // 11 in is less than 5 % past 10.5
      {SDKRatC(1047, 100), "Letter - 8.5 x 11 in", false},  // 11 in is more than 5 % past 10.47
  };
  // The page's length is compared with the width plus 5 percent: 10.5 * 1.05 = 11.025 still admits
  // 11 inches, 10.47 * 1.05 = 10.9935 does not, and Legal's 14 is beyond 12.16 * 1.05 = 12.768.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " on " << c.scannerWidth.num << "/" << c.scannerWidth.den);
    // Replaces the width read from the table after SetCapabilities has run, so the page sizes stay
    // as they were.
    d.m_MaxWidth = c.scannerWidth;
    page.SetAscii(c.page);
    EXPECT_EQ(d.IsLandscapeAllowed(), c.allowed);
  }
}

}  // namespace
