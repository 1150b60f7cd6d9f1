#include "tags/sdktyped.h"

#include <gtest/gtest.h>

#include "tests/tags/tagtest.h"

namespace {

class TypedTags : public ::testing::Test {
 protected:
  void SetUp() override { driver.InitAll(); }
  TestDriver driver;
  TestLongTag level{driver, "Level", 0x1000};
  TestRatTag scale{driver, "Scale", 0x1001};
  TestAsciiTag text{driver, "Text", 0x1002};
  TestLongTag perWindow{driver, "PerWindow", 0x1003, {"Window"}};
  TestRatTag ratPerWindow{driver, "RatPerWindow", 0x1004, {"Window"}};
  TestAsciiTag textPerWindow{driver, "TextPerWindow", 0x1005, {"Window"}};
};

TEST_F(TypedTags, TypeCodesChoicesAndDisabledValuesOfTheRoots) {
  EXPECT_EQ(level.GetType(), 4);
  EXPECT_EQ(scale.GetType(), 5);
  EXPECT_EQ(text.GetType(), 2);
  level.SetLong(0, 12);
  SDKChoicePtrC any = level.GetChoice();
  EXPECT_EQ(any->GetFlags(), 0x80000u);
  EXPECT_EQ(any->GetLongDefault(0), 12);
  EXPECT_EQ(any->GetLengthDefault(), 1);
  scale.SetRational(0, SDKRatC(3, 2));
  EXPECT_TRUE(scale.GetChoice()->GetRationalDefault(0) == SDKRatC(3, 2));
  text.SetAscii("now");
  EXPECT_STREQ(text.GetChoice()->GetAsciiDefault(), "now");

  level.disabledValue = 4;
  SDKChoicePtrC disabled = level.GetDisabledChoice();
  EXPECT_EQ(disabled->GetFlags(), 0x40000u);
  EXPECT_EQ(disabled->GetLong(0), 4);
  EXPECT_STREQ(text.GetDisabledChoice()->GetAscii(0), "off");

  // The roots' own disabled values.
  class PlainLong : public SDKTagLongC {} plainLong;
  class PlainRat : public SDKTagRatC {} plainRat;
  class PlainText : public SDKTagAsciiC {} plainText;
  EXPECT_EQ(plainLong.GetDisabledLong(), 0);
  EXPECT_TRUE(plainRat.GetDisabledRational() == SDKRatC(0));
  EXPECT_EQ(plainRat.GetDisabledRational().den, 1);
  EXPECT_STREQ(plainText.GetDisabledAscii(), "bad; called SDKTagAsciiC::GetDisabledValue");
}

TEST_F(TypedTags, LongReadsAreConformedToTheChoice) {
  struct Case {
    const char* choice;
    std::function<SDKChoicePtrC()> make;
    int32_t stored, read;
  } cases[] = {
      {"0..100/10", [] { return LongRange(0, 100, 10); }, 47, 50},
      {"0..100/10", [] { return LongRange(0, 100, 10); }, 44, 40},
      {"0..100/10", [] { return LongRange(0, 100, 10); }, 45, 50},
      {"0..100/10", [] { return LongRange(0, 100, 10); }, -5, 0},
      {"0..100/10", [] { return LongRange(0, 100, 10); }, 130, 100},
      {"3..23/4", [] { return LongRange(3, 23, 4); }, 6, 7},
      {"3..23/4", [] { return LongRange(3, 23, 4); }, 5, 7},
      {"3..23/4", [] { return LongRange(3, 23, 4); }, 4, 3},
      {"0..100/1", [] { return LongRange(0, 100, 1); }, 57, 57},
      {"0..100/0", [] { return LongRange(0, 100, 0); }, 57, 57},
      {"{1,3,6,8}", [] { return LongList({1, 3, 6, 8}, 1); }, 5, 1},
      {"{1,3,6,8}", [] { return LongList({1, 3, 6, 8}, 1); }, 6, 6},
      {"{1,3,6,8}", [] { return LongList({1, 3, 6, 8}, 1); }, 1, 1},
      {"one 9", [] { return SDKMakeChoice<SDKChoiceOneLongC>(9); }, 4, 9},
      {"any", nullptr, -77, -77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.choice << " stored " << c.stored);
    level.choice = c.make;
    level.SetLong(0, c.stored);  // writes do not conform
    EXPECT_EQ(level.Raw(), c.stored);
    EXPECT_EQ(level.GetLong(0), c.read);
    EXPECT_EQ(level.DriverGetLong(0), c.read);
  }
}

TEST_F(TypedTags, RationalReadsAreConformedWithSignsOrderedCorrectly) {
  auto halves = [] {
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(1, 2), SDKRatC(3), SDKRatC(1, 2), SDKRatC(1), 1);
  };
  auto list = [] {
    SDKRatC values[] = {SDKRatC(1, 2), SDKRatC(3, 4)};
    return SDKMakeChoice<SDKChoiceListRatC>(2, values, SDKRatC(1, 2));
  };
  struct Case {
    std::function<SDKChoicePtrC()> make;
    SDKRatC stored, read;
  } cases[] = {
      {halves, SDKRatC(7, 5), SDKRatC(3, 2)},
      {halves, SDKRatC(-1), SDKRatC(1, 2)},  // a negative value is below the minimum
      {halves, SDKRatC(1, -1), SDKRatC(1, 2)},
      {halves, SDKRatC(4), SDKRatC(3)},
      {list, SDKRatC(6, 8), SDKRatC(6, 8)},
      {list, SDKRatC(2, 3), SDKRatC(1, 2)},
      {[] { return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(9), SDKRatC(0), SDKRatC(0), 1); },
       SDKRatC(7, 3), SDKRatC(7, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored.num << "/" << c.stored.den);
    scale.choice = c.make;
    scale.SetRational(0, c.stored);
    SDKRatC r = scale.GetRational(0);
    EXPECT_TRUE(r == c.read) << r.num << "/" << r.den;
  }
  scale.SetLong(0, 3);  // a long is stored as n/1
  EXPECT_EQ(scale.Raw().num, 3);
  EXPECT_EQ(scale.Raw().den, 1);
}

TEST_F(TypedTags, TextReadsFallBackToTheListDefaultWhichOutlivesTheChoice) {
  text.choice = [] {
    SDKAsciiChoiceItemC items[] = {{"A", 1, 0}, {"B", 2, 0}};
    return SDKMakeChoice<SDKChoiceListAsciiC>(2, items, SDKAsciiChoiceItemC("A", 1, 0));
  };
  text.SetAscii("B");
  EXPECT_STREQ(text.GetAscii(), "B");
  text.SetAscii("b");  // comparison is exact
  const char* read = text.GetAscii();
  EXPECT_STREQ(read, "A");
  EXPECT_EQ(text.Raw(), "b");
  text.choice = nullptr;
  EXPECT_STREQ(text.GetAscii(), "b");
}

TEST_F(TypedTags, DisabledTagsReadTheirDisabledValueAndIgnoreWritesUnlessInBulk) {
  level.SetLong(0, 10);
  scale.SetRational(0, SDKRatC(1, 3));
  text.SetAscii("on");
  level.enabled = scale.enabled = text.enabled = false;
  level.disabledValue = 4;
  scale.disabledValue = SDKRatC(2);

  EXPECT_EQ(level.GetLong(0), 4);
  EXPECT_TRUE(scale.GetRational(0) == SDKRatC(2));
  EXPECT_STREQ(text.GetAscii(), "off");
  EXPECT_EQ(level.GetChoice()->GetLong(SDK_ENTRY_FIRST), 4);  // the disabled choice
  EXPECT_EQ(ErrorOf([&] {
              level.SetLong(0, 11);
              scale.SetRational(0, SDKRatC(5));
              text.SetAscii("x");
            }),
            0);
  EXPECT_EQ(level.Raw(), 10);
  EXPECT_TRUE(scale.Raw() == SDKRatC(1, 3));
  EXPECT_EQ(text.Raw(), "on");

  driver.m_bBulkTagUpdate = true;
  EXPECT_EQ(level.GetLong(0), 10);
  EXPECT_TRUE(scale.GetRational(0) == SDKRatC(1, 3));
  EXPECT_STREQ(text.GetAscii(), "on");
  level.SetLong(0, 11);
  scale.SetRational(0, SDKRatC(5));
  text.SetAscii("x");
  EXPECT_EQ(level.Raw(), 11);
  EXPECT_TRUE(scale.Raw() == SDKRatC(5));
  EXPECT_EQ(text.Raw(), "x");
  driver.m_bBulkTagUpdate = false;
}

TEST_F(TypedTags, BothSidesWritesReachWindowOneAndMinusOneAndReadsComeFromWindowOne) {
  driver.window.SetLong(0, 0);
  driver.subWindow.SetLong(0, 2);
  perWindow.SetLong(0, 5);
  ratPerWindow.SetRational(0, SDKRatC(1, 4));
  textPerWindow.SetAscii("both");
  for (int32_t w : {1, -1}) {
    EXPECT_EQ(driver.At(w, [&] { return perWindow.Raw(); }), 5) << w;
    EXPECT_TRUE(driver.At(w, [&] { return ratPerWindow.Raw(); }) == SDKRatC(1, 4)) << w;
    EXPECT_EQ(driver.At(w, [&] { return textPerWindow.Raw(); }), "both") << w;
  }
  EXPECT_EQ(perWindow.Raw(), 0);  // window 0's own vector is not written
  EXPECT_EQ(textPerWindow.Raw(), "");
  EXPECT_EQ(driver.window.Raw(), 0);
  EXPECT_EQ(driver.subWindow.Raw(), 2);  // moved by Window, put back

  driver.At(1, [&] { return perWindow.SDKTagLongC::SetLong(0, 8), 0; });
  driver.At(1, [&] { return textPerWindow.SDKTagAsciiC::SetAscii("front"), 0; });
  EXPECT_EQ(perWindow.GetLong(0), 8);
  EXPECT_STREQ(textPerWindow.GetAscii(), "front");
  EXPECT_EQ(driver.window.Raw(), 0);
  EXPECT_EQ(driver.subWindow.Raw(), 2);

  // A text taken from the tag itself survives the first of the two writes.
  textPerWindow.SetAscii(textPerWindow.GetAscii());
  EXPECT_EQ(driver.At(-1, [&] { return textPerWindow.Raw(); }), "front");

  // In bulk, rationals are written to the selected vector only.
  driver.m_bBulkTagUpdate = true;
  ratPerWindow.SetRational(0, SDKRatC(9));
  driver.m_bBulkTagUpdate = false;
  EXPECT_TRUE(ratPerWindow.Raw() == SDKRatC(9));
  EXPECT_TRUE(driver.At(1, [&] { return ratPerWindow.Raw(); }) == SDKRatC(1, 4));
}

TEST_F(TypedTags, BothSidesWriteThatFailsLeavesTheSelectionAsItWas) {
  struct Case {
    const char* type;
    std::function<void()> write;
    std::function<void(int)> fail;
  } cases[] = {
      {"long", [&] { perWindow.SetLong(0, 3); }, [&](int n) { perWindow.failWrites = n; }},
      {"rational", [&] { ratPerWindow.SetRational(0, SDKRatC(3)); }, [&](int n) { ratPerWindow.failWrites = n; }},
      {"text", [&] { textPerWindow.SetAscii("3"); }, [&](int n) { textPerWindow.failWrites = n; }},
  };
  for (const Case& c : cases) {
    for (int failing : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << c.type << ", " << failing << " failing writes");
      driver.window.SetLong(0, 0);
      driver.subWindow.SetLong(0, 1);
      c.fail(failing);
      EXPECT_EQ(ErrorOf(c.write), QOX_ERR_SOFTWARE);
      EXPECT_EQ(driver.window.Raw(), 0);
      EXPECT_EQ(driver.subWindow.Raw(), 1);
      c.fail(0);
    }
  }
  // The first failure ends the write: window -1 is not written either.
  driver.window.SetLong(0, 0);
  perWindow.failWrites = 1;
  ErrorOf([&] { perWindow.SetLong(0, 6); });
  EXPECT_EQ(driver.At(-1, [&] { return perWindow.Raw(); }), 0);
}

TEST_F(TypedTags, SavedStacksRestoreInReverseOrderAndRefuseWhenEmpty) {
  EXPECT_EQ(ErrorOf([&] { level.RestoreValue(); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { level.FlushValue(); }), QOX_ERR_PARAM);
  level.SetLong(0, 1);
  level.SaveValue();
  level.SetLong(0, 2);
  level.SaveValue();
  level.SetLong(0, 3);
  level.RestoreValue();
  EXPECT_EQ(level.GetLong(0), 2);
  level.RestoreValue();
  EXPECT_EQ(level.GetLong(0), 1);
  EXPECT_EQ(ErrorOf([&] { level.RestoreValue(); }), QOX_ERR_PARAM);
  EXPECT_EQ(level.GetLong(0), 1);

  // A save covers every window and the vector lengths; a flush only drops the copy.
  driver.window.SetLong(0, -1);
  perWindow.SetLength(2);
  perWindow.SetLong(1, 7);
  perWindow.SaveValue();
  perWindow.SetLength(1);
  driver.window.SetLong(0, 1);
  perWindow.SetLong(0, 9);
  perWindow.SaveValue();
  perWindow.FlushValue();
  EXPECT_EQ(perWindow.GetLong(0), 9);
  perWindow.RestoreValue();
  EXPECT_EQ(perWindow.GetLong(0), 0);
  driver.window.SetLong(0, -1);
  EXPECT_EQ(perWindow.GetLength(), 2);
  EXPECT_EQ(perWindow.GetLong(1), 7);

  text.SetAscii("kept");
  text.SaveValue();
  text.SetAscii("changed");
  text.RestoreValue();
  EXPECT_STREQ(text.GetAscii(), "kept");
}

TEST_F(TypedTags, LengthsAndElements) {
  text.SetAscii("");
  EXPECT_EQ(text.GetLength(), 1);
  text.SetAscii("abc");
  EXPECT_EQ(text.GetLength(), 4);

  level.SetLong(0, 7);
  level.SetLength(3);
  EXPECT_EQ(level.GetLength(), 3);
  EXPECT_EQ(level.GetLong(0), 7);
  EXPECT_EQ(level.GetLong(1), 0);
  EXPECT_EQ(level.GetLong(2), 0);
  EXPECT_EQ(ErrorOf([&] { level.GetLong(3); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { level.SetLong(-1, 1); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { level.SetLength(-1); }), QOX_ERR_PARAM);
  EXPECT_EQ(level.GetLength(), 3);
  level.SetLength(1);
  EXPECT_EQ(ErrorOf([&] { level.GetLong(1); }), QOX_ERR_PARAM);

  // Reading and assigning the tag objects themselves.
  level.SetLength(2);
  level = 5;
  EXPECT_EQ(level.GetLong(1), 5);
  EXPECT_EQ(static_cast<int32_t>(level), 5);
  scale.SetRational(0, SDKRatC(7, 2));
  EXPECT_EQ(scale.ToLong(), 3);
  EXPECT_TRUE(static_cast<SDKRatC>(scale) == SDKRatC(7, 2));
  text = "assigned";
  EXPECT_STREQ(static_cast<const char*>(text), "assigned");
}

TEST_F(TypedTags, SetDefaultOneTakesTheChoicesDefaultsAndLength) {
  level.choice = [] { return LongRange(0, 100, 1, 42, 3); };
  level.SetDefaultOne();
  EXPECT_EQ(level.GetLength(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(level.GetLong(i), 42);
  scale.choice = [] { return SDKMakeChoice<SDKChoiceOneRatC>(SDKRatC(5, 2)); };
  scale.SetDefaultOne();
  EXPECT_TRUE(scale.GetRational(0) == SDKRatC(5, 2));
  text.choice = [this] { return SDKMakeChoice<SDKChoiceAnyAsciiC>(&text, "Auto", 1); };
  text.SetDefaultOne();
  EXPECT_STREQ(text.GetAscii(), "Auto");
}

}  // namespace
