/*
 * Checks the kinds of choice by building them directly and querying their entries, defaults,
 * counts and flags. Ranges and lists raise QOX_ERR_PARAM for a query of the wrong type, which
 * ErrorOf turns into a number to compare, whereas the "any" kind logs the call and gives a neutral
 * value. The "any" tests need a driver with tags, which their fixture supplies; the last test
 * follows the ownership of a choice through its holder.
 */
#include "tags/sdkchoic.h"

#include <gtest/gtest.h>

#include "tests/tags/tagtest.h"

namespace {

constexpr int kFirst = SDK_ENTRY_FIRST, kLast = SDK_ENTRY_LAST, kStep = SDK_ENTRY_STEP;

TEST(ChoiceRange, EntriesCountAndSpecialNumbers) {
  // From 0 to 7 by 1 makes 7 / 1 + 1 = 8 entries; the 3 is the default and the last 1 the default
  // length.
  SDKChoiceRangeC r(SDKRatC(0), SDKRatC(7), SDKRatC(1), SDKRatC(3), 1);
  EXPECT_EQ(r.GetCount(), 8);
  EXPECT_EQ(r.GetFlags(), 0x20000u);
  // A special entry can be given by its constant or as a negative number: -1 first, -2 last, -3
  // step.
  for (int special : {kFirst, -1}) EXPECT_EQ(r.GetLong(special), 0);
  for (int special : {kLast, -2}) EXPECT_EQ(r.GetLong(special), 7);
  for (int special : {kStep, -3}) EXPECT_EQ(r.GetLong(special), 1);
  EXPECT_EQ(r.GetLong(3), 3);
  // The entry number does not matter for a default, so 5 still gives 3.
  EXPECT_EQ(r.GetLongDefault(5), 3);
  EXPECT_EQ(r.GetLengthDefault(), 1);
  EXPECT_EQ(ErrorOf([&] { r.GetAscii(0); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { r.FindAscii("x", nullptr); }), QOX_ERR_PARAM);
}

TEST(ChoiceRange, ACountBeyond32BitsIsClamped) {
  // The first row has 2^31 entries, one more than an int32_t holds, and the second 2^32; both stop
  // at INT32_MAX. The third has exactly INT32_MAX entries and shows the limit reached without
  // clamping.
  struct Case {
    SDKRatC min, max, step;
    int count;
  } cases[] = {{SDKRatC(0), SDKRatC(INT32_MAX), SDKRatC(1), INT32_MAX},
               {SDKRatC(INT32_MIN), SDKRatC(INT32_MAX), SDKRatC(1), INT32_MAX},
               {SDKRatC(0), SDKRatC(INT32_MAX - 1), SDKRatC(1), INT32_MAX}};
  for (const Case& c : cases) {
    SDKChoiceRangeC r(c.min, c.max, c.step, c.min, 1);
    EXPECT_EQ(r.GetCount(), c.count) << c.max.num;
  }
}

TEST(ChoiceRange, ZeroStepIsContinuousWith1200Intervals) {
  // A zero step cuts the span into 1200 parts, which makes 1201 entries; entry 600 is 1 + 600/1200
  // = 3/2. The step query still answers 0.
  SDKChoiceRangeC r(SDKRatC(1), SDKRatC(2), SDKRatC(0), SDKRatC(1), 1);
  EXPECT_EQ(r.GetCount(), 1201);
  EXPECT_TRUE(r.GetRational(600) == SDKRatC(3, 2));
  EXPECT_TRUE(r.GetRational(kLast) == SDKRatC(2));
  EXPECT_TRUE(r.GetRational(kStep) == SDKRatC(0));
}

TEST(ChoiceRange, RationalStepsTruncateToLongs) {
  // (3 - 1/2) / (1/2) + 1 = 6 entries. Entry 2 is 1/2 + 2 * 1/2 = 3/2, read as the long 1, and the
  // default 5/2 reads as 2.
  SDKChoiceRangeC r(SDKRatC(1, 2), SDKRatC(3), SDKRatC(1, 2), SDKRatC(5, 2), 4);
  EXPECT_EQ(r.GetCount(), 6);
  EXPECT_TRUE(r.GetRational(2) == SDKRatC(3, 2));
  EXPECT_EQ(r.GetLong(2), 1);
  EXPECT_EQ(r.GetLongDefault(0), 2);
  EXPECT_TRUE(r.GetRationalDefault(0) == SDKRatC(5, 2));
  EXPECT_EQ(r.GetLengthDefault(), 4);
}

TEST(ChoiceList, LongListMapsFirstAndLastAndRefusesStepAndOutsideEntries) {
  SDKLongC values[] = {4, 8, 16};
  SDKChoiceListLongC list(3, values, 8);
  values[0] = 99;  // the choice keeps its own copy
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetFlags(), 0x40000u);
  EXPECT_EQ(list.GetLong(kFirst), 4);
  EXPECT_EQ(list.GetLong(-1), 4);
  EXPECT_EQ(list.GetLong(kLast), 16);
  EXPECT_EQ(list.GetLong(1), 8);
  EXPECT_EQ(list.GetLongDefault(7), 8);
  // A list has no step, 3 is one past its end, and -4, whose low 16 bits are 0xFFFC, is no special
  // number in either form.
  for (int entry : {kStep, -3, 3, 0xFFFC, -4})
    EXPECT_EQ(ErrorOf([&] { list.GetLong(entry); }), QOX_ERR_PARAM) << entry;
  EXPECT_EQ(ErrorOf([&] { list.GetAscii(0); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { list.GetRational(0); }), QOX_ERR_PARAM);

  // A null array is accepted with a count of 0; first and last then have no entry to stand for and
  // raise the error too.
  SDKChoiceListLongC empty(0, nullptr, 1);
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(ErrorOf([&] { empty.GetLong(kFirst); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { empty.GetLong(kLast); }), QOX_ERR_PARAM);
}

TEST(ChoiceList, RationalList) {
  SDKRatC values[] = {SDKRatC(1, 2), SDKRatC(3, 4)};
  SDKChoiceListRatC list(2, values, SDKRatC(1, 2));
  EXPECT_TRUE(list.GetRational(kLast) == SDKRatC(3, 4));
  EXPECT_TRUE(list.GetRationalDefault(0) == SDKRatC(1, 2));
  // Unlike a range, a rational list does not truncate its values to longs.
  EXPECT_EQ(ErrorOf([&] { list.GetLong(0); }), QOX_ERR_PARAM);
}

TEST(ChoiceList, LabelledListAnswersTextsAndFindsNumbersExactly) {
  SDKAsciiChoiceItemC items[] = {{"Letter", 1, 11}, {"Legal", 2, 14}};
  SDKChoiceListAsciiC list(2, items, SDKAsciiChoiceItemC("Legal", 2, 14));
  // Altering the source array after construction must not show in the list.
  items[0].text = "changed";
  EXPECT_STREQ(list.GetAscii(0), "Letter");
  EXPECT_STREQ(list.GetAscii(kLast), "Legal");
  EXPECT_EQ(list.GetAsciiLen(0), 6);  // without the terminator
  EXPECT_EQ(ErrorOf([&] { list.GetAsciiLen(kFirst); }), QOX_ERR_PARAM);  // no special numbers here
  EXPECT_EQ(ErrorOf([&] { list.GetAsciiLen(2); }), QOX_ERR_PARAM);
  EXPECT_STREQ(list.GetAsciiDefault(), "Legal");
  // Legal has five letters, so this 6 counts the terminator, while GetAsciiLen above gives 6 for
  // the six letters of Letter alone.
  EXPECT_EQ(list.GetLengthDefault(), 6);
  EXPECT_EQ(ErrorOf([&] { list.GetLong(0); }), QOX_ERR_PARAM);

  int32_t second = -1;
  // The return value is the item's first number; its second goes out through the pointer, which
  // may be null.
  EXPECT_EQ(list.FindAscii("Legal", &second), 2);
  EXPECT_EQ(second, 14);
  // A text that is not found returns 0 and also sets the second number to 0; starting from -1
  // makes that write visible.
  second = -1;
  EXPECT_EQ(list.FindAscii("letter", &second), 0);  // case matters
  EXPECT_EQ(second, 0);
  EXPECT_EQ(list.FindAscii("Letter", nullptr), 1);
}

TEST(ChoiceOne, OneValueIsAOneEntryList) {
  SDKChoiceOneLongC one(9);
  EXPECT_EQ(one.GetFlags(), 0x40000u);
  EXPECT_EQ(one.GetCount(), 1);
  // Entry 5 and the step are answered here, though a list of several values refuses them.
  for (int entry : {0, 5, kFirst, kLast, kStep}) EXPECT_EQ(one.GetLong(entry), 9);
  EXPECT_EQ(one.GetLongDefault(3), 9);
  SDKChoiceOneRatC rat(SDKRatC(2, 3));
  EXPECT_TRUE(rat.GetRational(kLast) == SDKRatC(2, 3));
  std::string text = "Gray";
  SDKChoiceOneAsciiC ascii(text.c_str());
  // Overwriting the string shows that the choice holds its own copy and not the caller's pointer.
  text = "overwritten";
  EXPECT_STREQ(ascii.GetAscii(0), "Gray");
  EXPECT_STREQ(ascii.GetAsciiDefault(), "Gray");
  EXPECT_EQ(ascii.GetLengthDefault(), 5);
  EXPECT_EQ(ErrorOf([&] { ascii.GetAsciiLen(0); }), QOX_ERR_PARAM);
}

class ChoiceAny : public ::testing::Test {
 protected:
  // The tags are built with a reference to the driver, so it has to be declared before them and is
  // destroyed after them.
  TestDriver driver;
  TestLongTag level{driver, "Level", 0x1000};
  TestAsciiTag name{driver, "Name", 0x1001};
  void SetUp() override { driver.InitAll(); }
};

TEST_F(ChoiceAny, AnswersTheTagsCurrentValueForEveryEntry) {
  level.SetLong(0, 42);
  // The 42 comes from the tag, while the default 7 and the default length 3 are the ones passed
  // in.
  SDKChoiceAnyLongC any(&level, 7, 3);
  EXPECT_EQ(any.GetCount(), 1);
  EXPECT_EQ(any.GetFlags(), 0x80000u);
  for (int entry : {0, 1, kFirst, kLast, kStep}) EXPECT_EQ(any.GetLong(entry), 42);
  EXPECT_EQ(any.GetLongDefault(0), 7);
  EXPECT_EQ(any.GetLengthDefault(), 3);

  name.SetAscii("scanner");
  SDKChoiceAnyAsciiC text(&name, "default", 1);
  EXPECT_STREQ(text.GetAscii(4), "scanner");
  // This length counts the terminator (7 + 1), unlike that of the labelled list.
  EXPECT_EQ(text.GetAsciiLen(0), 8);
  EXPECT_STREQ(text.GetAsciiDefault(), "default");
}

TEST_F(ChoiceAny, QueriesOfAnotherTypeLogAndAnswerNeutralValues) {
  SDKChoiceAnyLongC any(&level, 7, 1);
  // Capturing starts before the queries, whose messages are looked for further down.
  LogCapture log;
  EXPECT_TRUE(any.GetRational(0) == SDKRatC());
  EXPECT_EQ(any.GetRational(0).den, 1);
  EXPECT_STREQ(any.GetAscii(0), "bad");
  EXPECT_EQ(any.GetAsciiLen(0), 0);
  EXPECT_STREQ(any.GetAsciiDefault(), "bad");
  EXPECT_TRUE(log.Has("bad; called SDKChoiceAnyC::GetRational"));
  EXPECT_TRUE(log.Has("bad; called SDKChoiceAnyC::GetAscii"));
  EXPECT_TRUE(log.Has("bad; called SDKChoiceAnyC::GetAsciiLen"));
  EXPECT_TRUE(log.Has("bad; called SDKChoiceAnyC::GetAsciiDefault"));
  // A null default text reads as the empty string.
  SDKChoiceAnyAsciiC text(&name, nullptr, 1);
  EXPECT_STREQ(text.GetAsciiDefault(), "");
  EXPECT_EQ(text.GetLong(0), 0);
  EXPECT_TRUE(log.Has("bad; called SDKChoiceAnyC::GetLong"));
}

// Counts live instances, to see the holder delete what it owns.
class CountedChoice : public SDKChoiceBaseC {
 public:
  // The counter is held by reference, so it must outlive the instances; the test declares it
  // outside the holder's block.
  explicit CountedChoice(int& live) : m_live(live) { ++m_live; }
  ~CountedChoice() override { --m_live; }
  // Only these two queries are overridden, so the others reach the base class, whose answers the
  // holder test checks.
  int GetCount() override { return 0; }
  uint32_t GetFlags() override { return 0; }

 private:
  int& m_live;
};

TEST(ChoicePtr, HolderOwnsAndDeletesItsChoice) {
  int live = 0;
  {
    SDKChoicePtrC holder;
    EXPECT_FALSE(holder);
    EXPECT_EQ(holder.Get(), nullptr);
    holder.Set(new CountedChoice(live));
    EXPECT_EQ(live, 1);
    // The new choice exists before the old one is deleted, so the count goes from 1 to 2 and back
    // to 1.
    holder.Set(new CountedChoice(live));  // the first one goes
    EXPECT_EQ(live, 1);
    SDKChoicePtrC moved = std::move(holder);
    EXPECT_EQ(live, 1);
    EXPECT_TRUE(moved);
    // The base queries a kind does not answer raise -4501; the default length is 1.
    EXPECT_EQ(ErrorOf([&] { moved->GetLongDefault(0); }), QOX_ERR_PARAM);
    EXPECT_EQ(ErrorOf([&] { moved->GetRationalDefault(0); }), QOX_ERR_PARAM);
    EXPECT_EQ(moved->GetLengthDefault(), 1);
  }
  // Both holders are gone by now; 0 shows one deletion, where a second one by the moved-from
  // holder would give -1.
  EXPECT_EQ(live, 0);
}

}  // namespace
