// Tag values and choice entries as display text, and area values in inches as text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/locsvc.h"
#include "tests/support/table_localisation.h"
#include "tests/tags/tagtest.h"

namespace {

// Translates the texts of a table; every other text stays English.
// The table's translations, installed while the object lives.
class InstalledLocalisation : public TableLocalisation {
 public:
  explicit InstalledLocalisation(std::map<std::string, std::string> table) : TableLocalisation(std::move(table)) {
    plat::SetLocalisationService(this);
  }
  ~InstalledLocalisation() override { plat::SetLocalisationService(nullptr); }
};

class ValueText : public ::testing::Test {
 protected:
  ValueText() { driver.InitAll(); }
  TestDriver driver;
  TestLongTag number{driver, "Number", 0x1000};
  TestRatTag ratio{driver, "Ratio", 0x1001};
  TestAsciiTag text{driver, "Text", 0x1002};
};

TEST_F(ValueText, MaskedBitFieldsShowAndEditOnlyTheirBits) {
  number.SetLong(0, 0x340);
  EXPECT_STREQ(number.GetValueText(0, 0xF00), "3");
  number.SetValueTextAt(0, "5", 0xF00);
  EXPECT_EQ(number.GetLong(0), 0x540);
  EXPECT_STREQ(number.GetValueText(0, 0xF00), "5");
  // The field keeps the sign of the word's top bit, and a wider value is not cut to the mask.
  number.SetLong(0, static_cast<int32_t>(0x80000000u));
  EXPECT_STREQ(number.GetValueText(0, static_cast<int32_t>(0xF0000000u)), "-8");
  number.SetLong(0, 0);
  number.SetValueTextAt(0, "17", 0xF0);
  EXPECT_EQ(number.GetLong(0), 0x110);
  // Choice entries under a mask.
  number.choice = [] { return LongList({0x120, 0x340}, 0x120); };
  EXPECT_STREQ(number.GetChoiceText(1, 0xF0), "4");
  // Texts and rationals ignore the mask.
  ratio.SetRational(0, SDKRatC(3, 4));
  EXPECT_STREQ(ratio.GetValueText(0, 0xF0), "3/4");
  text.SetValueText("abc", 0xF0);
  EXPECT_STREQ(text.GetValueText(0, 0xF0), "abc");
}

TEST_F(ValueText, LabelledListShowsItsLabelsAndTakesThemBack) {
  number.choice = [] { return LongList({1, 2}, 1); };
  number.label = [](int k) { return std::string("Pattern ").append(std::to_string(k + 1)); };
  number.SetLong(0, 2);
  EXPECT_STREQ(number.GetValueText(0, 0), "Pattern 2");
  number.SetValueText("Pattern 1", 0);
  EXPECT_EQ(number.Raw(), 1);
  number.SetValueText("7", 0);  // no label matches: the number itself
  EXPECT_EQ(number.Raw(), 7);
  // A text handed back from the tag's own buffers is taken whole.
  number.SetValueText(number.GetChoiceText(1, 0), 0);
  EXPECT_EQ(number.Raw(), 2);
}

TEST_F(ValueText, RangeShowsTheTextOfTheEntryTheValueFallsOn) {
  number.choice = [] { return LongRange(0, 300, 50); };
  number.label = [](int k) { return std::string("step ").append(std::to_string(k)); };
  number.SetLong(0, 150);
  EXPECT_STREQ(number.GetValueText(0, 0), "step 3");
  // Without labels the entry's own number.
  number.label = nullptr;
  EXPECT_STREQ(number.GetValueText(0, 0), "150");
  // A value whose entry number would be one of the special ones shows itself, not the minimum.
  number.choice = [] { return LongRange(0, 100000, 1); };
  number.SetLong(0, 0xFFFF);
  EXPECT_STREQ(number.GetValueText(0, 0), "65535");
  // A step of 0 shows the value.
  number.choice = [] { return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(1), SDKRatC(0), SDKRatC(0), 1); };
  number.SetLong(0, 1);
  EXPECT_STREQ(number.GetValueText(0, 0), "1");
}

TEST_F(ValueText, TypedNumbersFindTheirRangeEntry) {
  number.choice = [] { return LongRange(0, 1000, 10); };
  number.label = [](int k) { return std::to_string(k * 10) + " mm"; };
  number.SetValueText("520 mm", 0);  // found by arithmetic
  EXPECT_EQ(number.Raw(), 520);
  number.SetValueText("525 mm", 0);  // no entry shows this: the number read from the text
  EXPECT_EQ(number.Raw(), 525);
  number.choice = [] { return LongRange(0, 20000, 1); };
  number.label = [](int k) { return std::string("#").append(std::to_string(k)); };
  number.SetValueText("#12345", 0);  // too many entries to search, none found by arithmetic
  EXPECT_EQ(number.Raw(), 0);
}

TEST_F(ValueText, RationalTexts) {
  struct Case {
    SDKRatC stored;
    const char* shown;
  } shown[] = {{SDKRatC(6, 4), "6/4"}, {SDKRatC(8, 4), "2"}, {SDKRatC(-3, 4), "-3/4"}, {SDKRatC(5, 0), "5/0"}};
  for (const Case& c : shown) {
    ratio.SetRational(0, c.stored);
    EXPECT_STREQ(ratio.GetValueText(0, 0), c.shown);
  }
  struct Typed {
    const char* text;
    int32_t num, den;
  } typed[] = {{"3/4", 3, 4}, {"-3/4", -3, 4}, {"5", 5, 1}, {"6/4", 3, 2}, {" +2/3", 2, 3}, {"7/0", 7, 1},
               {"\n5/2", 5, 2}, {"\r\v\f 9/4", 9, 4}};  // every blank the number reader skips
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.text);
    ratio.SetValueText(t.text, 0);
    EXPECT_EQ(ratio.Raw().num, t.num);
    EXPECT_EQ(ratio.Raw().den, t.den);
  }
  std::vector<SDKRatC> list = {SDKRatC(1, 2), SDKRatC(3, 2)};
  ratio.choice = [&] { return SDKMakeChoice<SDKChoiceListRatC>(2, list.data(), list[0]); };
  EXPECT_STREQ(ratio.GetChoiceText(1, 0), "3/2");
  ratio.SetValueText("1/2", 0);
  EXPECT_TRUE(ratio.Raw() == SDKRatC(1, 2));
}

TEST_F(ValueText, TextDefaultsAndListLabelsAreShownLocalisedAndTakenBackAsStored) {
  InstalledLocalisation de({{"Automatic", "Automatisch"}, {"Black", "Schwarz"}});
  text.choice = [this] { return SDKMakeChoice<SDKChoiceAnyAsciiC>(&text, "Automatic", 1); };
  text.SetAscii("Automatic");
  EXPECT_STREQ(text.GetValueText(0, 0), "Automatisch");
  EXPECT_STREQ(text.GetChoiceText(0, 0), "Automatisch");
  text.SetValueText("Automatisch", 0);
  EXPECT_EQ(text.Raw(), "Automatic");
  text.SetValueText("Manual", 0);
  EXPECT_STREQ(text.GetValueText(0, 0), "Manual");

  std::vector<SDKAsciiChoiceItemC> items = {{"Black", 0, 0}, {"White", 1, 0}};
  text.choice = [&] { return SDKMakeChoice<SDKChoiceListAsciiC>(2, items.data(), items[1]); };
  EXPECT_STREQ(text.GetChoiceText(0, 0), "Schwarz");
  text.SetValueText("Schwarz", 0);
  EXPECT_EQ(text.Raw(), "Black");
  EXPECT_STREQ(text.GetValueText(0, 0), "Schwarz");
  text.SetValueText("White", 0);
  EXPECT_STREQ(text.GetValueText(0, 0), "White");
}

TEST_F(ValueText, AnUnknownTypeIsShownAsBadTypeAndTakesNoText) {
  struct OddTag : TestLongTag {
    using TestLongTag::TestLongTag;
    uint16_t GetType() override { return 7; }
  } odd(driver, "Odd", 0x1003);
  odd.Initialize();
  odd.SDKTagLongC::SetLong(0, 4);
  EXPECT_STREQ(odd.GetValueText(0, 0), "bad type");
  EXPECT_STREQ(odd.GetValueText(0, 0xF), "bad type");
  EXPECT_STREQ(odd.GetChoiceText(0, 0), "bad type");
  odd.SetValueText("9", 0);
  odd.SetValueText("9", 0xF);
  EXPECT_EQ(odd.Raw(), 4);
}

TEST(InchText, FormatsInEveryUnit) {
  struct Case {
    SDKRatC value;
    int unit;
    const char* text;
  } cases[] = {
      {SDKRatC(17, 2), SDK_UNIT_INCHES, "8 1/2\""}, {SDKRatC(3, 4), SDK_UNIT_INCHES, "3/4\""},
      {SDKRatC(5, 1), SDK_UNIT_INCHES, "5\""},      {SDKRatC(10, 3), SDK_UNIT_INCHES, "3.33333\""},
      {SDKRatC(1, 1), SDK_UNIT_CM, "2.54cm"},       {SDKRatC(1, 2), SDK_UNIT_POINTS, "36pt"},
      {SDKRatC(0, 1), SDK_UNIT_INCHES, "0\""},
  };
  for (const Case& c : cases) EXPECT_STREQ(SDKTagBaseC::FormatInchText(c.value, c.unit), c.text);
  EXPECT_EQ(ErrorOf([] { SDKTagBaseC::FormatInchText(SDKRatC(1), 7); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([] { SDKTagBaseC::FormatInchText(SDKRatC(1), SDK_UNIT_PIXELS); }), QOX_ERR_PARAM);
}

TEST(InchText, ParsesNumbersFractionsAndUnits) {
  struct Case {
    const char* text;
    int unit;
    int32_t num, den;
  } cases[] = {
      {"8.5", SDK_UNIT_INCHES, 17, 2},
      {"8 1/2 in", SDK_UNIT_CM, 17, 2},
      {" 8 1/2\"", SDK_UNIT_POINTS, 17, 2},
      {"2.54cm", SDK_UNIT_INCHES, 1, 1},
      {"36pt", SDK_UNIT_INCHES, 1, 2},
      {"300pi", SDK_UNIT_INCHES, 1, 1},
      {"600", SDK_UNIT_PIXELS, 2, 1},
      {"999999999", SDK_UNIT_INCHES, 200000000, 1},
      {"2 x", SDK_UNIT_INCHES, 2, 1},  // no unit named: the argument's
      {"17/2", SDK_UNIT_INCHES, 17, 2},
      {"1.1234567891", SDK_UNIT_INCHES, 17554, 15625},  // eight decimals, narrowed: 1.123456
      {"-3", SDK_UNIT_INCHES, 0, 1},                     // no sign accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SDKRatC r = SDKTagBaseC::ParseInchText(c.text, c.unit, SDKRatC(300));
    EXPECT_EQ(r.num, c.num);
    EXPECT_EQ(r.den, c.den);
  }
  for (const char* bad : {"2 1", "2 1-2", "2 1/"})
    EXPECT_EQ(ErrorOf([&] { SDKTagBaseC::ParseInchText(bad, SDK_UNIT_INCHES, SDKRatC(300)); }), QOX_ERR_PARAM) << bad;
  EXPECT_EQ(ErrorOf([] { SDKTagBaseC::ParseInchText("2", 9, SDKRatC(300)); }), QOX_ERR_PARAM);
}

}  // namespace
