// The tag-class level the K773x tags share: the availability gate, the store variant of the user
// operations, the forwarding of the public accessors and SetTagLong.
#include <gtest/gtest.h>

#include "model/k773xdrv.h"
#include "tests/support/settings_dir.h"

namespace {

// A tag with a definition of its own, as the tag groups write them: a list choice, an
// availability switch and a disabled value.
class GatedTagC : public K773xTagC<GatedTagC, SDKTagLongC, "Deskew"> {
 public:
  using Base::Base;
  bool IsEnabled() override { return m_bEnabled; }
  SDKLongC GetDisabledValue() override { return 7; }
  SDKChoicePtrC Choice() {
    static const SDKLongC kValues[] = {1, 2, 3};
    return SDKMakeChoice<SDKChoiceListLongC>(3, kValues, 2);
  }
  bool m_bEnabled = true;
};

class TestDriverC : public K773xDriverC {
 public:
  GatedTagC m_gated{this};
};

// A driver set up as the start leaves it on a K7739D.
class K773xTag : public ::testing::Test {
 protected:
  void SetUp() override {
    m_driver.NewDriver();
    m_driver.m_iModelCode = 150;
    m_driver.SetUpModel();
  }
  TempSettingsDir m_settings;
  TestDriverC m_driver;
};

TEST_F(K773xTag, AnUnavailableTagOffersAndReadsItsDisabledValueExceptInABulkUpdate) {
  GatedTagC& t = m_driver.m_gated;
  t.SetLong(0, 3);
  EXPECT_EQ(t.GetLong(0), 3);
  t.m_bEnabled = false;
  SDKChoicePtrC one = t.GetChoice();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->GetCount(), 1);
  EXPECT_EQ(one->GetLong(0), 7);
  EXPECT_EQ(t.GetLong(0), 7);
  t.SetLong(0, 1);  // dropped while unavailable
  {
    SDKBulkScopeC bulk(&m_driver);
    EXPECT_EQ(t.GetChoice()->GetCount(), 3);
    EXPECT_EQ(t.GetLong(0), 3);
  }
  t.m_bEnabled = true;
  EXPECT_EQ(t.GetLong(0), 3);
}

TEST_F(K773xTag, TwoChoicesAreTwoObjectsWithEqualContents) {
  SDKChoicePtrC a = m_driver.m_gated.GetChoice(), b = m_driver.m_gated.GetChoice();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.Get(), b.Get());
  ASSERT_EQ(a->GetCount(), b->GetCount());
  for (int i = 0; i < a->GetCount(); ++i) EXPECT_EQ(a->GetLong(i), b->GetLong(i));
  EXPECT_EQ(a->GetLongDefault(0), b->GetLongDefault(0));
}

TEST_F(K773xTag, ReadsAreConformedToTheChoiceAndTheStoreKeepsWhatWasSet) {
  GatedTagC& t = m_driver.m_gated;
  t.SetLong(0, 9);
  EXPECT_EQ(t.GetLong(0), 2) << "9 is not in the list: the default";
  EXPECT_EQ(t.SDKTagLongC::GetLong(0), 9);
  t.SetTagLong(1);
  EXPECT_EQ(t.GetLong(0), 1);
}

TEST_F(K773xTag, PlainTagsActAsTheirTypedRoots) {
  // A long tag per window: a set goes to every element of the window through SetTagLong.
  m_driver.Window.SetLong(0, 1);
  m_driver.Overscan.SetLength(2);
  m_driver.Overscan.SetTagLong(600);
  EXPECT_EQ(m_driver.Overscan.GetLong(0), 600);
  EXPECT_EQ(m_driver.Overscan.GetLong(1), 600);
  // A rational tag takes a long as n/1.
  m_driver.XResolution.SetLong(0, 300);
  EXPECT_EQ(m_driver.XResolution.GetRational(0), SDKRatC(300));
  m_driver.XResolution.SetRational(0, SDKRatC(600, 2));
  EXPECT_EQ(m_driver.XResolution.GetRational(0), SDKRatC(300));
  // A text tag keeps its text; a text read of a long tag is the wrong type and changes nothing.
  m_driver.PageSize.SetAscii("A4 - 210 x 297 mm");
  EXPECT_STREQ(m_driver.PageSize.GetAscii(), "A4 - 210 x 297 mm");
  m_driver.Cropping.SetAscii("1");
  EXPECT_EQ(m_driver.Cropping.GetLong(0), 0);
}

TEST_F(K773xTag, EveryTagFindsItsDriver) {
  for (const SDKTagEntryC& e : m_driver.TagTable()) EXPECT_EQ(e.pTag->GetDriver(), &m_driver) << e.pTag->GetName();
}

}  // namespace
