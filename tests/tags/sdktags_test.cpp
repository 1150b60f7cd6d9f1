#include "tags/sdktags.h"

#include <gtest/gtest.h>

#include "platform/thread.h"
#include "tests/tags/tagtest.h"

namespace {

// A tag that supplies nothing: every operation is the base's default.
class BareTag : public SDKTagBaseC {};

TEST(TagBaseDefaults, LogTheirBadCalledLineAndAnswerAFallback) {
  BareTag t;
  char buffer[8];
  struct Case {
    const char* line;
    std::function<void()> call;
  } cases[] = {
      {"bad; called SDKTagC Initialize", [&] { t.Initialize(); }},
      {"bad; called SDKTagC GetDriver();", [&] { EXPECT_EQ(t.GetDriver(), nullptr); }},
      {"bad; called SDKTagC GetType", [&] { EXPECT_EQ(t.GetType(), 4); }},
      {"bad; called SDKTagC::GetChoice", [&] { EXPECT_FALSE(t.GetChoice()); }},
      {"bad; called SDKTagBAaseC::GetDisabledChoice", [&] { EXPECT_FALSE(t.GetDisabledChoice()); }},
      {"bad; called SDKTagC GetLong", [&] { EXPECT_EQ(t.GetLong(0), 1); }},
      {"bad; called SDKTagC SetLong", [&] { t.SetLong(0, 5); }},
      {"bad; called SDKTagC GetLongCheck", [&] { EXPECT_EQ(t.GetLongCheck(0, false), 1); }},
      {"bad; called SDKTagC SetLongCheck", [&] { t.SetLongCheck(0, 5); }},
      {"bad; called SDKTagBaseC::DriverGetLong", [&] { EXPECT_EQ(t.DriverGetLong(0), 0); }},
      {"bad; called SDKTagBaseC GetAscii", [&] { EXPECT_STREQ(t.GetAscii(), "bad"); }},
      {"bad; called SDKTagBase SetAscii", [&] { t.SetAscii("x"); }},
      {"bad; called SDKTagBaseC GetAsciiCheck", [&] { EXPECT_STREQ(t.GetAsciiCheck(false), "bad"); }},
      {"bad; called SDKTagBase SetAsciiCheck", [&] { t.SetAsciiCheck("x"); }},
      {"bad; called SKDTagBase::UserSetAscii", [&] { t.UserSetAscii("x"); }},
      {"bad; called SDKTagBaseC::UserGetAscii", [&] { EXPECT_STREQ(t.UserGetAscii(), "bad"); }},
      {"bad; called SDKTagBaseC::DriverGetAscii", [&] { EXPECT_STREQ(t.DriverGetAscii(), "bad"); }},
      {"bad; called SDKTagC GetRational", [&] { EXPECT_TRUE(t.GetRational(0) == SDKRatC(1)); }},
      {"bad; called SDKTagC SetRational", [&] { t.SetRational(0, SDKRatC(1)); }},
      {"bad; called SDKTagC GetRational", [&] { EXPECT_EQ(t.GetRationalCheck(0, false).num, 1); }},
      {"bad; called SDKTagC SetRational", [&] { t.SetRationalCheck(0, SDKRatC(1)); }},
      {"bad; called SKDTagBase::UserSetRational", [&] { t.UserSetRational(0, SDKRatC(1)); }},
      {"bad; called SDKTagBaseC::UserGetRational", [&] { EXPECT_EQ(t.UserGetRational(0).num, 0); }},
      {"bad; called SDKTagBaseC::DriverGetRational", [&] { EXPECT_EQ(t.DriverGetRational(0).num, 0); }},
      {"bad; called SDKTagC SetDefaultOne", [&] { t.SetDefaultOne(); }},
      {"bad; called SDKTagBaseC", [&] { t.SaveValue(); }},
      {"bad; called SDKTagBaseC", [&] { t.RestoreValue(); }},
      {"bad; called SDKTagBaseC", [&] { t.FlushValue(); }},
      {"bad; called SDKTagC GetLength", [&] { EXPECT_EQ(t.GetLength(), 1); }},
      {"bad: called SDKTagC SetLength", [&] { t.SetLength(3); }},
      // The user accessors of longs fall through to the general ones.
      {"bad; called SDKTagC SetLong", [&] { t.UserSetLong(0, 1); }},
      {"bad; called SDKTagC GetLong", [&] { EXPECT_EQ(t.UserGetLong(0), 1); }},
      // Reading a default needs a choice, which the base has none of.
      {"bad; called SDKTagC::GetChoice", [&] { EXPECT_EQ(ErrorOf([&] { t.GetDefaultAscii(8, buffer); }), QOX_ERR_PARAM); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LogCapture log;
    c.call();
    EXPECT_TRUE(log.Has(c.line)) << log.Text();
  }
}

TEST(TagBaseDefaults, PlainAnswersWithoutLogging) {
  BareTag t;
  LogCapture log;
  EXPECT_EQ(t.GetTagID(), 0);
  EXPECT_FALSE(t.IsSaved());
  EXPECT_TRUE(t.IsSticky());
  EXPECT_TRUE(t.IsEnabled());
  EXPECT_FALSE(t.IsCacheable());
  EXPECT_TRUE(t.IsVisible());
  EXPECT_EQ(t.GetDisabledLong(), 0);
  EXPECT_TRUE(t.GetDisabledRational() == SDKRatC(0));
  EXPECT_STREQ(t.GetDisabledAscii(), "bad; called SDKTagBaseC::GetDisabledAscii");
  EXPECT_STREQ(t.GetName(), "bad; from SDKTagBaseC\n");
  EXPECT_EQ(t.GetTwainInfo(), 0);
  EXPECT_EQ(t.GetBuddyControl(0), 0);
  int count = 9;
  EXPECT_EQ(t.GetDimensions(count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(t.GetElementIndex(), 0);
  EXPECT_EQ(t.GetIndexMax(), 1);
  EXPECT_EQ(log.Text().find("bad"), std::string::npos) << log.Text();
}

TEST(TagBase, IsSavedByDefaultWhenTheTagHasAnId) {
  TestDriver driver;
  TestLongTag named(driver, "ByName", 0), numbered(driver, "Numbered", 0x1234);
  EXPECT_FALSE(named.IsSaved());
  EXPECT_TRUE(numbered.IsSaved());
}

TEST(TagBase, ElementIndexIsMixedRadixWithTheFirstDimensionFastest) {
  struct Case {
    int32_t wMin, wMax, sMin, sMax;  // Window and SubWindow ranges
    std::vector<const char*> dims;
    int32_t window, sub;
    int indexMax, index;
  } cases[] = {
      {-1, 1, 0, 2, {}, 1, 2, 1, 0},
      {-2, 4, 0, 2, {"Window"}, -2, 0, 7, 0},
      {-2, 4, 0, 2, {"Window"}, 4, 0, 7, 6},
      {-1, 2, 1, 3, {"Window", "SubWindow"}, 2, 3, 12, 11},
      {-1, 2, 1, 3, {"Window", "SubWindow"}, -1, 1, 12, 0},
      {-1, 2, 1, 3, {"SubWindow", "Window"}, 2, 3, 12, 2 + 3 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dims.size() << " dims, window " << c.window << " sub " << c.sub);
    TestDriver driver;
    TestLongTag tag(driver, "Area", 0x1000, c.dims);
    driver.window.choice = [&] { return LongRange(c.wMin, c.wMax, 1); };
    driver.subWindow.choice = [&] { return LongRange(c.sMin, c.sMax, 1); };
    driver.InitAll();
    driver.window.SetLong(0, c.window);
    driver.subWindow.SetLong(0, c.sub);
    EXPECT_EQ(tag.GetIndexMax(), c.indexMax);
    EXPECT_EQ(tag.GetElementIndex(), c.index);
    EXPECT_EQ(tag.IsPerWindow(), !c.dims.empty());
  }
}

class TagBaseFixture : public ::testing::Test {
 protected:
  void SetUp() override { driver.InitAll(); }
  TestDriver driver;
  TestLongTag global{driver, "Global", 0x1000};
  TestLongTag perWindow{driver, "PerWindow", 0x1001, {"Window"}};
  TestLongTag area{driver, "Area", 0x1002, {"Window", "SubWindow"}};
};

TEST_F(TagBaseFixture, DimensionValueOutsideTheStoreIsRefused) {
  perWindow.SetLong(0, 5);
  driver.window.choice = [] { return LongRange(-2, 2, 1); };  // wider than at Initialize
  driver.window.SetLong(0, 2);
  EXPECT_EQ(ErrorOf([&] { perWindow.GetLong(0); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { perWindow.SetLong(0, 9); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { perWindow.SaveValue(); }), 0);  // a whole value set is not indexed
  driver.window.SetLong(0, -2);
  EXPECT_EQ(ErrorOf([&] { perWindow.GetElementIndex(); }), QOX_ERR_PARAM);
  driver.window.SetLong(0, 1);
  EXPECT_EQ(perWindow.GetLong(0), 5);
}

TEST_F(TagBaseFixture, InitializeFailsForAMissingDimensionTag) {
  TestLongTag orphan(driver, "Orphan", 0x1003, {"Window", "NoSuchTag"});
  EXPECT_EQ(ErrorOf([&] { orphan.Initialize(); }), QOX_ERR_NOTAG);
  EXPECT_EQ(ErrorOf([&] { orphan.GetLong(0); }), QOX_ERR_PARAM);  // no value store was made
}

TEST_F(TagBaseFixture, WindowRuleKeepsGlobalSettingsReadOnlyWhileOneWindowIsSelected) {
  driver.window.SetLong(0, 1);
  EXPECT_TRUE(global.IsReadOnly());
  EXPECT_FALSE(perWindow.IsReadOnly());
  EXPECT_FALSE(perWindow.IsWindowBoth());
  driver.window.SetLong(0, 0);
  EXPECT_FALSE(global.IsReadOnly());
  EXPECT_FALSE(perWindow.IsReadOnly());
  EXPECT_TRUE(perWindow.IsWindowBoth());
  EXPECT_FALSE(global.IsWindowBoth());
  driver.m_pWindow = nullptr;  // a driver without a Window tag
  EXPECT_FALSE(global.IsReadOnly());
  EXPECT_FALSE(perWindow.IsWindowBoth());
}

TEST_F(TagBaseFixture, SetDefaultWalksEveryWindowInEntryOrderAndPutsWindowBack) {
  driver.window.choice = [] { return LongList({-1, 0, 1}, 0); };
  driver.InitAll();
  perWindow.choice = [] { return LongRange(0, 100, 1, 7); };
  std::vector<int32_t> windowsWritten;
  std::vector<bool> bulk;
  perWindow.onWrite = [&] {
    windowsWritten.push_back(driver.window.Raw());
    bulk.push_back(driver.m_bBulkTagUpdate);
  };
  driver.window.SetLong(0, 1);
  driver.subWindow.SetLong(0, 2);
  perWindow.SetDefault();
  // Window 0 selects both sides, so its default lands on windows 1 and -1.
  EXPECT_EQ(windowsWritten, (std::vector<int32_t>{-1, 1, -1, 1}));
  EXPECT_EQ(bulk, std::vector<bool>(4, true));
  EXPECT_FALSE(driver.m_bBulkTagUpdate);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);  // moved by each change of Window, and put back
  for (int32_t w : {-1, 1}) EXPECT_EQ(driver.At(w, [&] { return perWindow.Raw(); }), 7);
}

TEST_F(TagBaseFixture, SetDefaultVariesTheLastDimensionFastestAndRestoresBothSelections) {
  driver.window.onWrite = nullptr;  // here Window leaves SubWindow alone
  area.choice = [] { return LongRange(0, 100, 1, 3); };
  std::vector<std::pair<int32_t, int32_t>> visited;
  area.onWrite = [&] { visited.emplace_back(driver.window.Raw(), driver.subWindow.Raw()); };
  driver.window.SetLong(0, 1);
  driver.subWindow.SetLong(0, 2);
  area.SetDefault();
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int32_t w : {-1, 0, 1})
    for (int32_t s : {0, 1, 2}) {
      if (w == 0) {
        // both sides: window 1, then window -1, at this sub-window
        expected.emplace_back(1, s);
        expected.emplace_back(-1, s);
      } else {
        expected.emplace_back(w, s);
      }
    }
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);
}

TEST_F(TagBaseFixture, SetDefaultSwallowsAFailureLogsItAndPutsEverythingBack) {
  perWindow.choice = [] { return LongRange(0, 100, 1, 7); };
  driver.window.SetLong(0, 1);
  driver.subWindow.SetLong(0, 2);
  perWindow.failWrites = 1;
  LogCapture log;
  EXPECT_EQ(ErrorOf([&] { perWindow.SetDefault(); }), 0);
  EXPECT_TRUE(log.Has("save failed")) << log.Text();
  EXPECT_FALSE(driver.m_bBulkTagUpdate);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);
}

TEST_F(TagBaseFixture, SetDefaultKeepsAnEarlierBulkFlag) {
  driver.m_bBulkTagUpdate = true;
  global.SetDefault();
  EXPECT_TRUE(driver.m_bBulkTagUpdate);
}

TEST_F(TagBaseFixture, DefaultsComeFromTheChoice) {
  global.choice = [] { return LongRange(0, 100, 1, 42, 3); };
  EXPECT_EQ(global.GetDefaultLong(0), 42);
  EXPECT_TRUE(global.GetDefaultRational(2) == SDKRatC(42));
  EXPECT_EQ(global.GetDefaultLength(), 3);
  TestAsciiTag text(driver, "Text", 0x1004);
  text.Initialize();
  text.choice = [] { return SDKMakeChoice<SDKChoiceOneAsciiC>("Automatic"); };
  char buffer[5];
  text.GetDefaultAscii(sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "Auto");
  text.GetDefaultAscii(1, buffer);
  EXPECT_STREQ(buffer, "");
}

TEST_F(TagBaseFixture, SetLongAllWritesEveryElement) {
  global.SetLength(3);
  global.SetLongAll(6);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(global.GetLong(i), 6);
  TestRatTag rat(driver, "Rat", 0x1005);
  rat.Initialize();
  rat.SetLength(2);
  rat.SetRationalAll(SDKRatC(1, 3));
  EXPECT_TRUE(rat.GetRational(1) == SDKRatC(1, 3));
}

TEST_F(TagBaseFixture, TagCacheHoldsTheScanThreadsFirstReadUntilSwitchedOff) {
  global.cacheable = true;
  global.SetLong(0, 5);
  driver.m_dwScanThreadId = plat::CurrentThreadId();  // this thread plays the scan thread
  driver.EnableTagCache();
  EXPECT_TRUE(driver.m_bTagCacheOn);
  EXPECT_TRUE(perWindow.IsCacheEnabled());
  EXPECT_EQ(global.GetLong(0), 5);
  global.SDKTagLongC::SetLong(0, 9);
  EXPECT_EQ(global.GetLong(0), 5);
  EXPECT_EQ(perWindow.GetLong(0), 0);  // not cacheable: read each time
  driver.DisableTagCache();
  EXPECT_FALSE(driver.m_bTagCacheOn);
  EXPECT_FALSE(global.IsCacheEnabled());
  EXPECT_EQ(global.GetLong(0), 9);
  global.SDKTagLongC::SetLong(0, 11);
  driver.EnableTagCache();  // switching on drops the old cached value
  EXPECT_EQ(global.GetLong(0), 11);
  driver.m_dwScanThreadId = 0;
}

TEST_F(TagBaseFixture, PlainValueTexts) {
  global.SetLong(0, 0x340);
  EXPECT_STREQ(global.GetValueText(0, 0), "832");
  EXPECT_STREQ(global.GetValueText(0, 0xF00), "3");
  global.SetValueTextAt(0, "5", 0xF00);
  EXPECT_EQ(global.GetLong(0), 0x540);
  global.SetValueText("-12", 0);
  EXPECT_EQ(global.GetLong(0), -12);
  global.choice = [] { return LongList({4, 8}, 4); };
  EXPECT_STREQ(global.GetChoiceText(SDK_ENTRY_LAST, 0), "8");
  TestRatTag rat(driver, "Rat", 0x1005);
  rat.Initialize();
  rat.SetRational(0, SDKRatC(6, 4));
  EXPECT_STREQ(rat.GetValueText(0, 0), "6/4");
  rat.SetRational(0, SDKRatC(8, 4));
  EXPECT_STREQ(rat.GetValueText(0, 0), "2");
  rat.SetValueText("-3/4", 0);
  EXPECT_TRUE(rat.GetRational(0) == SDKRatC(-3, 4));
  rat.SetValueText("5", 0);
  EXPECT_EQ(rat.GetRational(0).den, 1);
  TestAsciiTag text(driver, "Text", 0x1004);
  text.Initialize();
  text.SetValueText("hello", 0);
  EXPECT_STREQ(text.GetValueText(0, 0), "hello");
}

}  // namespace
