#include "tags/sdkvalue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

void ExpectFields(const SDKRatC& r, int32_t num, int32_t den) {
  EXPECT_EQ(r.num, num);
  EXPECT_EQ(r.den, den);
}

TEST(RationalSet, NormalisesAsStored) {
  struct Case {
    int64_t n, d;
    int32_t num, den;
  } cases[] = {
      {6, 0, 6, 1},
      {4, 8, 1, 2},
      {0, 5, 0, 1},
      {1, 3000000, 0, 300000},                  // the numerator goes with the divisions by 10
      {3, -6, 1, -2},                           // the sign stays on the denominator
      {123456789, 10000000, 12345678, 1000000},  // not reduced again after dividing by 10
      {INT_MIN, -1, INT_MIN, -1},
      {-10, -4, -5, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
    ExpectFields(SDKRatC().Set(c.n, c.d), c.num, c.den);
  }
}

TEST(RationalSet, NumeratorTooWideFor32BitsLosesDigitsThenSaturates) {
  ExpectFields(SDKRatC().Set(int64_t{30000000000}, 7), INT_MAX, 7);
  ExpectFields(SDKRatC().Set(int64_t{30000000001}, 300), 300000000, 3);
  ExpectFields(SDKRatC(INT_MAX) + SDKRatC(INT_MAX), INT_MAX, 1);
  ExpectFields(SDKRatC(INT_MIN) * SDKRatC(INT_MIN), INT_MAX, 1);
}

TEST(Rational, CopiesKeepTheFieldsAndToLongTruncates) {
  SDKRatC five(5);
  ExpectFields(five, 5, 1);
  SDKRatC raw(4, 8);
  SDKRatC copy = raw;
  ExpectFields(copy, 4, 8);
  EXPECT_TRUE(copy == SDKRatC(1, 2));
  EXPECT_EQ(SDKRatC(7, 2).ToLong(), 3);
  EXPECT_EQ(SDKRatC(-7, 2).ToLong(), -3);
  EXPECT_EQ(SDKRatC(7, -2).ToLong(), -3);
  EXPECT_EQ(SDKRatC(5, 0).ToLong(), 0);
  EXPECT_EQ(SDKRatC(INT_MIN, -1).ToLong(), INT_MAX);
}

TEST(Rational, ArithmeticNormalises) {
  ExpectFields(SDKRatC(1, 2) + SDKRatC(1, 3), 5, 6);
  ExpectFields(SDKRatC(1, 2) - SDKRatC(1, 3), 1, 6);
  ExpectFields(SDKRatC(2, 3) * SDKRatC(3, 4), 1, 2);
  ExpectFields(SDKRatC(1, 2) / SDKRatC(1, 4), 2, 1);
  ExpectFields(SDKRatC(1, 2) / SDKRatC(0, 1), 1, 1);  // a zero denominator becomes 1
  // Cross products beyond 32 bits stay exact until the reduction.
  ExpectFields(SDKRatC(100000, 3) * SDKRatC(3, 100000), 1, 1);
  ExpectFields(SDKRatC(INT_MAX, 2) - SDKRatC(INT_MAX, 2), 0, 1);
}

TEST(Rational, OrderingHoldsWhateverTheSigns) {
  struct Case {
    SDKRatC smaller, larger;
  } cases[] = {
      {SDKRatC(-1), SDKRatC(1)},
      {SDKRatC(1, -2), SDKRatC(1, 3)},
      {SDKRatC(1, 3), SDKRatC(-1, -2)},
      {SDKRatC(1, 2), SDKRatC(2, 3)},
      {SDKRatC(-2000000000), SDKRatC(2000000000)},
      {SDKRatC(INT_MIN, 1), SDKRatC(INT_MAX, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.smaller.num) + "/" + std::to_string(c.smaller.den) + " < " +
                 std::to_string(c.larger.num) + "/" + std::to_string(c.larger.den));
    EXPECT_TRUE(c.smaller < c.larger);
    EXPECT_TRUE(c.smaller <= c.larger);
    EXPECT_TRUE(c.larger > c.smaller);
    EXPECT_TRUE(c.larger >= c.smaller);
    EXPECT_FALSE(c.larger < c.smaller);
    EXPECT_TRUE(c.smaller != c.larger);
  }
  EXPECT_TRUE(SDKRatC(1, -2) == SDKRatC(-1, 2));
  EXPECT_TRUE(SDKRatC(3, 6) <= SDKRatC(1, 2));
  EXPECT_TRUE(SDKRatC(3, 6) >= SDKRatC(1, 2));
}

TEST(Rational, ScaledOperatorsDivideWideOperandsByTen) {
  // Same denominators add directly.
  ExpectFields(AddScaled(SDKRatC(1, 4), SDKRatC(2, 4)), 3, 4);
  // 123456789/100000000 shares 8 decimal places, 254/100 two: the first gives up two.
  SDKRatC product = MultiplyScaled(SDKRatC(123456789, 100000000), SDKRatC(254, 100));
  EXPECT_TRUE(product == SDKRatC(15679, 5000));
  SDKRatC quotient = DivideScaled(SDKRatC(17, 2), SDKRatC(300));
  EXPECT_TRUE(quotient == SDKRatC(17, 600));
  SDKRatC sum = AddScaled(SDKRatC(123456789, 100000000), SDKRatC(1, 3));
  ExpectFields(sum, 470370, 300000);  // 1.23456789 + 1/3, truncated by the divisions by 10
}

TEST(Ascii, OwnsACopyAndNeverAnswersNull) {
  SDKAsciiC none;
  ASSERT_NE(none.GetString(), nullptr);
  EXPECT_STREQ(none.GetString(), "");
  EXPECT_FALSE(none.HasText());

  char source[] = "abc";
  SDKAsciiC a(source);
  source[0] = 'x';
  EXPECT_STREQ(a.GetString(), "abc");

  SDKAsciiC b = a;
  a = "changed";
  EXPECT_STREQ(b.GetString(), "abc");

  b = b;  // NOLINT: self-assignment keeps the text
  EXPECT_STREQ(b.GetString(), "abc");
  b = b.GetString() + 1;  // a text inside its own buffer
  EXPECT_STREQ(b.GetString(), "bc");
  b = static_cast<const char*>(nullptr);
  EXPECT_FALSE(b.HasText());
  EXPECT_STREQ(b.GetString(), "");
}

TEST(Ascii, ChoiceItemsCopyTheirText) {
  SDKAsciiChoiceItemC item("Letter", 17, 22);
  SDKAsciiChoiceItemC copy;
  copy = item;
  item.text = "A4";
  EXPECT_STREQ(copy.text.GetString(), "Letter");
  EXPECT_EQ(copy.lFirst, 17);
  EXPECT_EQ(copy.lSecond, 22);
  SDKAsciiChoiceItemC empty;
  EXPECT_FALSE(empty.text.HasText());
  EXPECT_EQ(empty.lFirst, 0);
}

}  // namespace
