#include "core/sdkdefv.h"

#include <gtest/gtest.h>

namespace {

const SDKDefEntryC kTable[] = {
    {5, 55, nullptr},  // before any section: section -1
    {SDK_DEF_SECTION, 150, nullptr},
    {1000, 1, nullptr},
    {3000 | SDK_DEF_TEXT, 0, "Letter - 8.5 x 11 in,8.5in, 11in"},
    {4000, 255, nullptr},
    {SDK_DEF_SECTION, 151, nullptr},
    {1000, 2, nullptr},
    {SDK_DEF_END, 0, nullptr},
    {1000, 99, nullptr},  // past the end: never read
};

TEST(DefTable, SectionsTable) {
  SDKDefCopyC copy(kTable);
  SDKDefTableC t;
  struct Case {
    int32_t section, key, expected;
  } cases[] = {{150, 1000, 1}, {151, 1000, 2}, {152, 1000, -1}, {-1, 5, 55}, {150, 5, -1}, {151, 4000, -1}};
  for (const Case& c : cases) {
    t.Attach(copy.Entries(), c.section);
    EXPECT_EQ(t.GetLong(c.key, -1), c.expected) << c.section << "/" << c.key;
  }
}

TEST(DefTable, TextsAndNumbersAreApart) {
  SDKDefCopyC copy(kTable);
  SDKDefTableC t(copy.Entries(), 150);
  EXPECT_STREQ(t.GetString(3000, "def"), "Letter - 8.5 x 11 in,8.5in, 11in");
  EXPECT_STREQ(t.GetString(1000, "def"), "def") << "a number property is no text";
  EXPECT_EQ(t.GetLong(3000, -1), -1) << "a text property is no number";
}

TEST(DefTable, RemovedEntriesAreSkippedAndSetValueChangesOnlyExisting) {
  SDKDefCopyC copy(kTable);
  SDKDefTableC t(copy.Entries(), 150);
  EXPECT_EQ(t.Remove(1000), 0);
  EXPECT_EQ(t.GetLong(1000, -1), -1);
  EXPECT_EQ(t.SetValue(4000, 128), 128);
  EXPECT_EQ(t.GetLong(4000, -1), 128);
  EXPECT_EQ(t.SetValue(4001, 7), 7);
  EXPECT_EQ(t.GetLong(4001, -1), -1) << "no entry is added";
}

TEST(DefTable, EachCopyKeepsItsOwnChanges) {
  SDKDefCopyC first(kTable), second(kTable);
  SDKDefTableC a(first.Entries(), 150), b(second.Entries(), 150);
  a.SetValue(4000, 1);
  a.Remove(1000);
  EXPECT_EQ(b.GetLong(4000, -1), 255);
  EXPECT_EQ(b.GetLong(1000, -1), 1);
  EXPECT_EQ(kTable[4].lValue, 255) << "the model's own table stays as built";
}

TEST(DefTable, KitVersionText) { EXPECT_STREQ(GetKitVersionString(), "Lanternkit Version DEBUG 1.0.10309.29001"); }

}  // namespace
