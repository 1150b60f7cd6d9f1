#include "tags/sdkchcache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

#include "tests/tags/tagtest.h"

namespace {

// Level's choice is the range 0..Limit (every build counted); Limit is a plain long, Side keeps
// one value per window.
class ChoiceCache : public ::testing::Test {
 protected:
  void SetUp() override {
    level.choice = [this] {
      ++builds;
      return LongRange(0, limit.GetLong(0) + extra, 1);
    };
    driver.InitAll();
    limit.SDKTagLongC::SetLong(0, 10);
    level.SDKTagLongC::SetLong(0, 7);
  }
  void TearDown() override { SDKChoiceCacheC::SetEnabled(true); }

  // Reads Level's value and its choice's maximum three times; the builds they took.
  int ThreeReads() {
    const int before = builds;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(level.GetLong(0), 7);
      EXPECT_EQ(level.RequireChoice()->GetLong(SDK_ENTRY_LAST), 10 + extra);
    }
    return builds - before;
  }

  TestDriver driver;
  TestLongTag limit{driver, "Limit", 0x1000};
  TestLongTag level{driver, "Level", 0x1001};
  TestLongTag side{driver, "Side", 0x1002, {"Window"}};
  int builds = 0;
  int32_t extra = 0;  // a driver member the choice reads besides the tags
};

TEST_F(ChoiceCache, AChoiceIsBuiltOncePerScopeOnItsThreadOnlyWhileNoScanCopyIsUsed) {
  EXPECT_EQ(ThreeReads(), 6) << "no scope: every read builds";
  {
    SDKChoiceScopeC scope(&driver);
    EXPECT_EQ(ThreeReads(), 1);
    {
      SDKChoiceScopeC inner(&driver);
      EXPECT_EQ(ThreeReads(), 0) << "a scope inside a scope keeps what the outer built";
    }
    EXPECT_EQ(ThreeReads(), 0);
    int other = 0;
    std::thread([&] { other = ThreeReads(); }).join();
    EXPECT_EQ(other, 6) << "another thread keeps nothing";
    driver.m_bScanCopy = true;
    EXPECT_EQ(ThreeReads(), 6) << "nothing is kept while the scan thread uses its copies";
    driver.m_bScanCopy = false;
  }
  {
    SDKChoiceScopeC scope(&driver);
    EXPECT_EQ(ThreeReads(), 1) << "the end of the outermost scope let everything go";
  }
  SDKChoiceCacheC::SetEnabled(false);
  SDKChoiceScopeC off(&driver);
  EXPECT_EQ(ThreeReads(), 6) << "switched off";
}

TEST_F(ChoiceCache, WhatAChoiceIsBuiltFromChangingDropsIt) {
  struct Case {
    const char* what;
    std::function<void()> change;  // the choice's maximum becomes 4 + extra (or stays 10)
    int32_t lMax;
  } cases[] = {
      {"a stored value", [&] { limit.SetLong(0, 4); }, 4},
      {"a value stored straight", [&] { limit.SDKTagLongC::SetLong(0, 4); }, 4},
      {"a restored value",
       [&] {
         limit.SaveValue();
         limit.SDKTagLongC::SetLong(0, 4);
         level.GetLong(0);  // kept with Limit at 4
         limit.RestoreValue();
       },
       10},
      {"a member a write changes, its value the same",
       [&] {
         limit.onWrite = [&] { extra = 5; };
         limit.SetLong(0, 10);
       },
       15},
      {"an entry from outside (a message, a window message), and a member it changed",
       [&] {
         extra = 2;  // unknown to the driver, until something enters it
         SDKChoiceEntryC entry(&driver);
         EXPECT_EQ(level.RequireChoice()->GetLong(SDK_ENTRY_LAST), 12);  // kept inside
         extra = 3;
       },
       13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    limit.SDKTagLongC::SetLong(0, 10);
    limit.onWrite = nullptr;
    extra = 0;
    SDKChoiceScopeC scope(&driver);
    EXPECT_EQ(level.RequireChoice()->GetLong(SDK_ENTRY_LAST), 10);
    level.SDKTagLongC::SetLong(0, 12);  // conformed into the choice at every read
    EXPECT_EQ(level.GetLong(0), 10);
    c.change();
    EXPECT_EQ(level.RequireChoice()->GetLong(SDK_ENTRY_LAST), c.lMax);
    EXPECT_EQ(level.GetLong(0), std::min(c.lMax, 12));
    level.SDKTagLongC::SetLong(0, 7);
  }
}

TEST_F(ChoiceCache, TheSelectionAndTheBulkFlagKeepAChoiceEachWithoutDroppingTheOthers) {
  // Level's choice follows the current window's Side.
  level.choice = [this] {
    ++builds;
    return LongRange(0, side.GetLong(0), 1);
  };
  driver.At(1, [&] { return side.SDKTagLongC::SetLong(0, 20), 0; });
  driver.At(-1, [&] { return side.SDKTagLongC::SetLong(0, 30), 0; });
  SDKChoiceScopeC scope(&driver);
  auto max = [&] { return level.RequireChoice()->GetLong(SDK_ENTRY_LAST); };
  driver.window.SetLong(0, 1);
  EXPECT_EQ(max(), 20);
  driver.window.SetLong(0, -1);
  EXPECT_EQ(max(), 30);
  const int before = builds;
  driver.window.SetLong(0, 1);
  EXPECT_EQ(max(), 20);
  driver.window.SetLong(0, -1);
  EXPECT_EQ(max(), 30);
  EXPECT_EQ(builds, before) << "both windows' choices kept";

  // A disabled tag offers its one value, in bulk its own choice.
  level.enabled = false;
  level.disabledValue = 3;
  driver.ChoiceCache().Changed();
  EXPECT_EQ(level.RequireChoice()->GetCount(), 1);
  {
    SDKBulkScopeC bulk(&driver);
    EXPECT_EQ(max(), 30);
  }
  EXPECT_EQ(level.RequireChoice()->GetCount(), 1);
}

}  // namespace
