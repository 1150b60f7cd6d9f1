// The tag access operations and the settings-file walk on a test driver: what the entry point
// cannot show (a failing mirrored set, the bulk flag during a walk, the log of a host context).
#include <gtest/gtest.h>

#include <vector>

#include "tags/sdkelem.h"
#include "tests/tags/tagtest.h"

namespace {

class TagAccess : public ::testing::Test {
 protected:
  TagAccess() {
    driver.InitAll();
    for (SDKTagEntryC& e : driver.TagTable()) e.wTagID = e.pTag->GetTagID();
    driver.window.SetLong(0, 1);
    driver.subWindow.SetLong(0, 2);
  }
  TestDriver driver;
  TestLongTag area{driver, "Area", 0x1000, {"Window", "SubWindow"}};
};

TEST_F(TagAccess, AMirroredSetThatFailsPutsWindowAndSubWindowBack) {
  area.onWrite = [this] {
    if (driver.window.Raw() == -1) SDKRaise(QOX_ERR_SOFTWARE);
  };
  EXPECT_EQ(ErrorOf([&] { driver.TagSetLong(0x1000, 0, 7); }), QOX_ERR_SOFTWARE);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);
  EXPECT_EQ(area.Raw(), 7);  // the front window's set stays
  EXPECT_EQ(ErrorOf([&] { driver.TagSetAscii(0x1000, "8"); }), QOX_ERR_SOFTWARE);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);
}

struct Written {
  static int32_t QOXAPI Write(const char*, const char*, const char*, void* ctx) {
    static_cast<Written*>(ctx)->count++;
    return 0;
  }
  int count = 0;
};

TEST_F(TagAccess, TheWalkRunsWithTheBulkFlagSetAndPutsItBack) {
  struct Spy : TestLongTag {
    using TestLongTag::TestLongTag;
    int GetLength() override {
      bulkSeen.push_back(GetDriver()->m_bBulkTagUpdate.load());
      return TestLongTag::GetLength();
    }
    std::vector<bool> bulkSeen;
  } spy(driver, "Spy", 0x1001);
  spy.Initialize();
  Written written;
  driver.TagSaveFileEx(Written::Write, &written);
  EXPECT_EQ(spy.bulkSeen, std::vector<bool>{true});
  EXPECT_FALSE(driver.m_bBulkTagUpdate.load());
  // Window, SubWindow, 9 area combinations, the spy.
  EXPECT_EQ(written.count, 12);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);
}

TEST_F(TagAccess, AHostContextIsLoggedAsAnAddressNotReadAsText) {
  LogCapture log;
  Written written;
  driver.TagSaveFileEx(Written::Write, &written);
  EXPECT_NE(log.Text().find("TagSaveFileEx: (context 0x"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("section=[null]"), std::string::npos);
}

}  // namespace
