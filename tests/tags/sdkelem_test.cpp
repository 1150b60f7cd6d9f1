// Element references: explicit dimension values for one access, the walk over all index
// combinations, the selection put back on every path, value copies between references.
#include "tags/sdkelem.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tags/tagtest.h"

namespace {

class Element : public ::testing::Test {
 protected:
  Element() {
    driver.window.onWrite = nullptr;  // here Window leaves SubWindow alone unless a test says so
    driver.InitAll();
    driver.window.SetLong(0, 1);
    driver.subWindow.SetLong(0, 1);
  }
  // The stored element i of area for one Window and SubWindow.
  int32_t AreaAt(int32_t w, int32_t s, int i = 0) {
    return driver.At(w, [&] {
      driver.subWindow.SDKTagLongC::SetLong(0, s);
      return area.Raw(i);
    });
  }
  void ExpectSelection(int32_t w, int32_t s) {
    EXPECT_EQ(driver.window.Raw(), w);
    EXPECT_EQ(driver.subWindow.Raw(), s);
  }

  TestDriver driver;
  TestLongTag area{driver, "Area", 0x1000, {"Window", "SubWindow"}};
  TestLongTag bySub{driver, "BySub", 0x1001, {"SubWindow"}};
  TestAsciiTag label{driver, "Label", 0x1002, {"Window"}};
};

TEST_F(Element, ExplicitValuesSelectOneCombinationForOneAccess) {
  area.SetLength(2);  // window 1, sub-window 1 only
  area.ElementAt(-1, 2).SetLong(7);
  EXPECT_EQ(AreaAt(-1, 2), 7);
  EXPECT_EQ(AreaAt(1, 1), 0);
  ExpectSelection(1, 1);
  EXPECT_EQ(area.ElementAt(-1, 2).GetLong(), 7);
  EXPECT_EQ(area.ElementAt(-1, 2).GetLength(), 1);
  EXPECT_EQ(area.ElementAt(1, 1).GetLength(), 2);
  // Element -1 writes every element of the combination; a plain element only its own.
  area.ElementAt(1, 1).SetLong(4);
  EXPECT_EQ(AreaAt(1, 1, 0), 4);
  EXPECT_EQ(AreaAt(1, 1, 1), 4);
  SDKTagElementC(&area, 1, 1, 1).SetLong(9);
  EXPECT_EQ(AreaAt(1, 1, 0), 4);
  EXPECT_EQ(AreaAt(1, 1, 1), 9);
  EXPECT_EQ(SDKTagElementC(&area, 1, 1, 1).GetLong(), 9);
  // Fewer values than dimensions select only the first ones; the rest stay current.
  SDKTagElementC(&area, 0, -1).SetLong(3);
  EXPECT_EQ(AreaAt(-1, 1), 3);
  ExpectSelection(1, 1);
}

TEST_F(Element, SettingWindowMovesSubWindowWhichIsPutBackToo) {
  driver.window.onWrite = [this] { driver.subWindow.SDKTagLongC::SetLong(0, 0); };
  driver.subWindow.SetLong(0, 2);
  label.ElementAt(-1).SetAscii("back");
  EXPECT_EQ(driver.At(-1, [&] { return label.Raw(); }), "back");
  ExpectSelection(1, 2);
  EXPECT_STREQ(label.ElementAt(-1).GetAscii(), "back");
  ExpectSelection(1, 2);
}

TEST_F(Element, WalkVisitsEveryCombinationLastDimensionFastestAndPutsTheSelectionBack) {
  std::vector<int32_t> visited;
  bySub.onWrite = [&] { visited.push_back(driver.subWindow.Raw()); };
  bySub.AllElements().SetLong(5);
  EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2}));
  ExpectSelection(1, 1);

  area.AllElements().SetLength(3);
  for (int32_t w : {-1, 0, 1})
    for (int32_t s : {0, 1, 2}) EXPECT_EQ(area.ElementAt(w, s).GetLength(), 3) << w << "," << s;
  ExpectSelection(1, 1);
}

TEST_F(Element, AFailingAccessPutsTheSelectionAndTheCacheBack) {
  area.failWrites = 1;
  EXPECT_EQ(ErrorOf([&] { area.ElementAt(-1, 2).SetLong(7); }), QOX_ERR_SOFTWARE);
  ExpectSelection(1, 1);
  bySub.failWrites = 2;
  EXPECT_EQ(ErrorOf([&] { bySub.AllElements().SetLong(7); }), QOX_ERR_SOFTWARE);
  ExpectSelection(1, 1);
  // An element outside the vector fails the read; the cache comes back on.
  driver.EnableTagCache();
  EXPECT_EQ(ErrorOf([&] { SDKTagElementC(&area, 5, -1, 2).SwitchCache(&driver).GetLong(); }), QOX_ERR_PARAM);
  ExpectSelection(1, 1);
  EXPECT_TRUE(driver.m_bTagCacheOn.load());
  driver.DisableTagCache();
}

TEST_F(Element, ReadsWithTheDriverSetSwitchTheCacheOffAroundThem) {
  struct Spy : TestLongTag {
    using TestLongTag::TestLongTag;
    int32_t GetLong(int i) override {
      cacheSeen.push_back(GetDriver()->m_bTagCacheOn.load());
      return TestLongTag::GetLong(i);
    }
    std::vector<bool> cacheSeen;
  } spy(driver, "Spy", 0x1003, {"Window"});
  spy.Initialize();
  driver.EnableTagCache();
  spy.ElementAt(-1).GetLong();
  spy.Element(0).GetLong();  // no driver: the cache stays as it is
  label.ElementAt(-1).GetAscii();
  EXPECT_EQ(spy.cacheSeen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(driver.m_bTagCacheOn.load());
  driver.DisableTagCache();
}

TEST_F(Element, AssignmentCopiesTheValueBetweenCombinations) {
  area.ElementAt(-1, 0).SetLong(42);
  area.ElementAt(1, 2) = area.ElementAt(-1, 0);
  EXPECT_EQ(AreaAt(1, 2), 42);
  label.ElementAt(-1).SetAscii("front");
  label.ElementAt(1) = label.ElementAt(-1);
  EXPECT_STREQ(label.ElementAt(1).GetAscii(), "front");
  TestRatTag ratio(driver, "Ratio", 0x1004);
  ratio.Initialize();
  ratio.SetRational(0, SDKRatC(7, 2));
  EXPECT_EQ(ratio.Element(0).ToLong(), 3);
  TestRatTag other(driver, "Other", 0x1005);
  other.Initialize();
  other.Element(0) = ratio.Element(0);
  EXPECT_TRUE(other.Raw() == SDKRatC(7, 2));
  ExpectSelection(1, 1);
}

TEST_F(Element, TextReferencesNameElementZeroAndDoNotWalk) {
  label.AllElements().SetAscii("here");  // the current window only
  EXPECT_EQ(driver.At(1, [&] { return label.Raw(); }), "here");
  EXPECT_EQ(driver.At(-1, [&] { return label.Raw(); }), "");
  EXPECT_STREQ(label.Element(3).GetAscii(), "here");
}

}  // namespace
