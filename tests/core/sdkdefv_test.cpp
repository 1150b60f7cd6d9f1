/*
 * Checks lookups in default tables, which are flat lists of entries cut into sections by marker
 * entries and closed by an end mark. The tests copy a table into an SDKDefCopyC and then read or
 * change that copy through SDKDefTableC views, each bound to one section. Changes go to the copy,
 * so the constant source table can serve several tests. The seam test also sets overrides that
 * live outside any table, and has to clear them again before it ends.
 */
#include "core/sdkdefv.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/sdkseam.h"

namespace {

// Key 1000 stands in section 150, in section 151 and behind the end mark with the values 1, 2 and
// 99, so the value read tells which row answered.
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
  // A lookup stays inside its section: key 5 is found under -1 but not under 150, and 4000 belongs
  // to 150 and is not found from 151. Section 152 does not exist, so the caller's default of -1
  // comes back.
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
  // The row is stored as 3000 | SDK_DEF_TEXT but asked for by the plain key 3000; the flag only
  // decides which of the two getters can see it.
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
  // SetValue hands back the given 7 even though no row has this key, so its result does not tell
  // whether something was changed.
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

// The test seam's copy of a table: changed rows hold in every section; a forced model code that
// the table lacks reads the first model's rows (model code -1: the rows before any section start).
TEST(DefTable, TheSeamsRowsReachTheSectionOfAForcedModel) {
  // This table has no rows ahead of its first section, while withLeading starts with key 5 and so
  // already has a section -1. That difference decides whether a forced -1 borrows the first
  // model's rows.
  const std::vector<SDKDefEntryC> oneModel = {
      {SDK_DEF_SECTION, 150, nullptr}, {1000, 1, nullptr}, {1200, 0, nullptr}, {SDK_DEF_END, 0, nullptr}};
  const std::vector<SDKDefEntryC> withLeading(std::begin(kTable), std::end(kTable));
  struct Case {
    const char* what;
    const std::vector<SDKDefEntryC>* table;
    // An empty value means that no code is forced, which is not the same as forcing the code -1.
    std::optional<int32_t> forced;
    int32_t section, key, expected;
  } cases[] = {
      {"changed in place", &oneModel, std::nullopt, 150, 1200, 1},
      {"added to the section", &oneModel, std::nullopt, 150, 1205, 0x80},
      {"no forced code: no section -1", &oneModel, std::nullopt, -1, 1000, -7},
      {"-1 reads the first model's rows", &oneModel, -1, -1, 1000, 1},
      {"-1 with the changed row", &oneModel, -1, -1, 1200, 1},
      {"-1 with the added row", &oneModel, -1, -1, 1205, 0x80},
      {"the first model keeps its rows", &oneModel, -1, 150, 1000, 1},
      {"another forced code gets a section", &oneModel, 160, 160, 1205, 0x80},
      {"a section of its own stays its own", &withLeading, -1, -1, 1000, -7},
      {"with the added row", &withLeading, -1, -1, 1205, 0x80},
      {"in every section", &withLeading, std::nullopt, 151, 1205, 0x80},
  };
  SDKSetModelProperty(1200, 1, nullptr);
  SDKSetModelProperty(1205, 0x80, nullptr);
  for (const Case& c : cases) {
    // The forced code must be set before SDKApplyModelProperties runs, because that call gives the
    // table its section for the code. The table is copied for each case since the call changes it
    // in place.
    SDKForceModelCode(c.forced.has_value(), c.forced.value_or(0));
    std::vector<SDKDefEntryC> table = *c.table;
    SDKApplyModelProperties(table);
    SDKDefCopyC copy(table);
    EXPECT_EQ(SDKDefTableC(copy.Entries(), c.section).GetLong(c.key, -7), c.expected) << c.what;
    // The last row of withLeading is {1000, 99}, behind the end mark, so this also requires that
    // such rows are gone afterwards.
    EXPECT_EQ(table.back().lKey, SDK_DEF_END) << c.what;
  }
  SDKForceModelCode(false, 0);
  SDKResetModelProperties();
}

TEST(DefTable, KitVersionText) { EXPECT_STREQ(GetKitVersionString(), "Lanternkit Version DEBUG 1.0.10309.29001"); }

}  // namespace
