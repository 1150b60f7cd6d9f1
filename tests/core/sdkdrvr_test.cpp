#include "core/sdkdrvr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "tags/sdktags.h"

namespace {

// The driver receives a pointer to this object and the name is kept as a pointer too. A tag
// therefore has to be declared after its driver, and its name must outlive it, as a literal does.
class NamedTagC : public SDKTagBaseC {
 public:
  NamedTagC(SDKDriverBaseC& d, const char* name, uint16_t id) : m_name(name), m_id(id) { d.AddTag(this); }
  uint16_t GetTagID() override { return m_id; }
  const char* GetName() override { return m_name; }

 private:
  const char* m_name;
  uint16_t m_id;
};

// Only SDKErrorC is turned into a number; another exception type leaves this function and fails
// the test.
int32_t Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const SDKErrorC& e) {
    return e.Error();
  }
  return 0;
}

// The table as the driver fills it: every entry's id copied from its tag.
void FillIds(SDKDriverBaseC& d) {
  for (SDKTagEntryC& e : d.TagTable()) e.wTagID = e.pTag->GetTagID();
}

TEST(TagTable, LookupsFindTheFirstEntryAndByNameIgnoreCase) {
  SDKDriverBaseC d;
  // Two tags share the id 1690 on purpose: the one added first has to win. The third keeps id 0
  // and can be told apart by its name.
  NamedTagC window(d, "Window", 1690), twin(d, "Twin", 1690), byName(d, "ByName", 0);
  EXPECT_EQ(d.TagTable().size(), 3u);
  // Before the ids are filled only id 0 is in the table.
  EXPECT_EQ(Raised([&] { d.FindTag(1690); }), QOX_ERR_NOTAG);
  EXPECT_EQ(d.FindTagNE(1690), nullptr);
  FillIds(d);
  EXPECT_EQ(d.FindTag(1690), &window);
  EXPECT_EQ(d.FindTagNE(1690), &window);
  EXPECT_EQ(d.FindTagByName("window"), &window);
  EXPECT_EQ(d.FindTagByNameNE("BYNAME"), &byName);
  EXPECT_EQ(d.FindTagByNameNE("none"), nullptr);
  EXPECT_EQ(Raised([&] { d.FindTagByName("none"); }), QOX_ERR_NOTAG);
  EXPECT_EQ(Raised([&] { d.FindTag(1234); }), QOX_ERR_NOTAG);
}

TEST(TagTable, FindTagAnswersFromItsCacheUntilAnotherIdIsFound) {
  SDKDriverBaseC d;
  NamedTagC a(d, "A", 10), b(d, "B", 20), c(d, "C", 30);
  FillIds(d);
  EXPECT_EQ(d.FindTag(30), &c);
  EXPECT_EQ(d.TagCacheIndex(), 2u);
  // An earlier entry now holding the id too: the cached one still answers.
  d.TagTable()[0].wTagID = 30;
  EXPECT_EQ(d.FindTag(30), &c);
  EXPECT_EQ(d.FindTagNE(30), &a);  // the lenient lookup searches and leaves the cache
  EXPECT_EQ(d.TagCacheIndex(), 2u);
  // Asking for a different id forces a new search, which moves the cached index from 2 to 1.
  EXPECT_EQ(d.FindTag(20), &b);
  EXPECT_EQ(d.TagCacheIndex(), 1u);
}

// A control of the list: records its updates and may fail.
class ControlC : public SDKCtrlNodeC {
 public:
  ControlC(SDKDriverBaseC& d, std::vector<std::string>& log, const char* name)
      : m_driver(d), m_log(log), m_name(name) {
    d.LinkControl(this);
  }
  void Update() override {
    // The mark records the force flag as it stands during the call; the tests could not see it
    // later, because it is cleared when the refresh ends. The entry is written before a possible
    // failure, so a failing control still appears in the log.
    m_log.push_back(std::string(m_name) + (m_driver.m_bForceUpdate ? "!" : ""));
    if (m_bFail) SDKRaise(QOX_ERR_PARAM);
  }
  plat::WindowHandle GetWindow() const override { return m_hWindow; }
  // Level 1 is the parent and level 2 the grandparent; other levels have no window.
  plat::WindowHandle GetAncestor(int i) const override { return i == 1 ? m_hParent : i == 2 ? m_hGrandParent : nullptr; }
  SDKTagBaseC* GetTag() const override { return m_pTag; }

  bool m_bFail = false;
  plat::WindowHandle m_hWindow = nullptr, m_hParent = nullptr, m_hGrandParent = nullptr;
  SDKTagBaseC* m_pTag = nullptr;

 private:
  SDKDriverBaseC& m_driver;
  std::vector<std::string>& m_log;
  const char* m_name;
};

TEST(ControlList, UpdatesEveryControlInOrderWithTheForceFlag) {
  SDKDriverBaseC d;
  std::vector<std::string> log;
  d.UpdateControls(true);  // an empty list
  EXPECT_FALSE(d.m_bForceUpdate);
  ControlC a(d, log, "a"), b(d, log, "b");
  {
    ControlC gone(d, log, "gone");  // unlinks itself when destroyed
  }
  // The control destroyed above was the last in the list. That c is still reached after b shows
  // that the list's end was repaired when it left.
  ControlC c(d, log, "c");
  d.UpdateControls(true);
  d.UpdateControls(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a!", "b!", "c!", "a", "b", "c"}));
  EXPECT_FALSE(d.m_bForceUpdate);
}

TEST(ControlList, AFailingUpdateStopsTheRefreshAndClearsTheFlag) {
  SDKDriverBaseC d;
  std::vector<std::string> log;
  ControlC a(d, log, "a"), b(d, log, "b"), c(d, log, "c");
  b.m_bFail = true;
  EXPECT_EQ(Raised([&] { d.UpdateControls(true); }), QOX_ERR_PARAM);
  EXPECT_EQ(log, (std::vector<std::string>{"a!", "b!"}));
  // The flag has to be cleared on the error path too, or the next ordinary refresh would run as a
  // forced one.
  EXPECT_FALSE(d.m_bForceUpdate);
}

TEST(ControlList, DialogDefaultsTakeTheDialogsControlsAlsoInsideAGroupBox) {
  SDKDriverBaseC d;
  std::vector<std::string> log;
  NamedTagC t1(d, "One", 101), t2(d, "Two", 102), t3(d, "Three", 103), named(d, "Named", 0);
  auto dialog = plat::HandleFrom<plat::WindowHandle>(0x10001), groupBox = plat::HandleFrom<plat::WindowHandle>(0x10002),
       other = plat::HandleFrom<plat::WindowHandle>(0x10003), window = plat::HandleFrom<plat::WindowHandle>(0x10004);
  ControlC direct(d, log, "direct"), boxed(d, log, "boxed"), elsewhere(d, log, "elsewhere"),
      windowless(d, log, "windowless"), byName(d, log, "byName");
  direct.m_hWindow = boxed.m_hWindow = elsewhere.m_hWindow = byName.m_hWindow = window;
  direct.m_hParent = dialog;
  boxed.m_hParent = groupBox;
  boxed.m_hGrandParent = dialog;
  elsewhere.m_hParent = other;
  windowless.m_hParent = dialog;
  byName.m_hParent = dialog;
  direct.m_pTag = &t1;
  boxed.m_pTag = &t2;
  elsewhere.m_pTag = &t3;
  windowless.m_pTag = &t3;
  byName.m_pTag = &named;
  // Three controls drop out: elsewhere has another parent, windowless has no window of its own
  // although its parent matches, and the tag of byName has id 0. The boxed control is found
  // through its grandparent.
  EXPECT_EQ(d.DialogDefaultTags(dialog), (std::vector<uint16_t>{101, 102}));
}

TEST(ModeClass, SampleLayoutsTable) {
  // One bit of one sample is class 0 whatever the photometric value. Photometric 3 with more bits
  // is class 2 if the palette argument is true and class 1 if not, and three samples give class 2.
  struct Case {
    int32_t samples, bits, photometric;
    bool palette;
    int cls;
  } cases[] = {
      {1, 1, 0, false, 0}, {1, 8, 1, false, 1}, {3, 8, 2, false, 2},
      {1, 8, 3, true, 2},  // palette colour on a palette-capable model
      {1, 8, 3, false, 1}, {1, 4, 3, true, 2}, {1, 1, 3, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SDKModeClassOf(c.samples, c.bits, c.photometric, c.palette), c.cls) << c.samples << "/" << c.bits;
    // IsModeClass: black and white also counts as class 1.
    EXPECT_EQ(SDKIsModeClassOf(c.cls, c.samples, c.bits, c.photometric, c.palette), true);
  }
  // The wider match goes one way: black and white passes as class 1, but gray does not pass as
  // class 0, and palette colour, being class 2, does not pass as class 1.
  EXPECT_TRUE(SDKIsModeClassOf(1, 1, 1, 0, false));
  EXPECT_FALSE(SDKIsModeClassOf(1, 1, 8, 3, true));
  EXPECT_FALSE(SDKIsModeClassOf(0, 1, 8, 1, false));
  EXPECT_FALSE(SDKIsModeClassOf(3, 1, 1, 0, false));
}

TEST(ModeClass, DataRotationTable) {
  // Without the flag the first argument comes back unchanged, as 1 and 3 do. With it the third
  // argument matters: 2 with 1 gives 4, and 1 with 2 gives 2.
  EXPECT_EQ(SDKDataRotationOf(2, true, 1), 4);
  EXPECT_EQ(SDKDataRotationOf(1, false, 0), 1);
  EXPECT_EQ(SDKDataRotationOf(1, true, 2), 2);
  EXPECT_EQ(SDKDataRotationOf(3, false, 0), 3);
}

TEST(ModeClass, DriverWithoutTheSampleTagsRaisesTagNotFound) {
  SDKDriverBaseC d;
  EXPECT_EQ(Raised([&] { d.GetModeClass(); }), QOX_ERR_NOTAG);
  EXPECT_EQ(d.GetDataRotation(), 1);  // no orientation tags: no turn
}

TEST(DriverBase, StartValuesAndTheDriverName) {
  // The name must be in place before the driver is built, since its constructor derives
  // m_szDriverName from it. The folder and everything from the first dot are dropped, leaving
  // "K773X". It is reset at once so that later drivers are not affected.
  plat::SetModuleFileNameForTest("/opt/zena/K773X.V2.KMN");
  SDKDriverBaseC d;
  plat::SetModuleFileNameForTest("");
  EXPECT_STREQ(d.m_szDriverName, "K773X");
  EXPECT_EQ(d.m_iModelCode, -1);
  EXPECT_EQ(d.m_iLevel, 0);
  EXPECT_EQ(d.ScanState, ScanIdle);
  EXPECT_EQ(d.CurrentLink().hHandle, nullptr);
  EXPECT_EQ(d.GetDevDriver(), &d);
}

TEST(DriverBase, KitDefaultsOfTheSmallOperations) {
  SDKDriverBaseC d;
  EXPECT_EQ(d.ModelHookA(5), QOX_ERR_NOPAGE);
  EXPECT_EQ(d.ModelHookB(5), 0);
  // Starting at -1 proves that the hook wrote the 0 itself.
  int32_t v = -1;
  d.ModelHookD(0, &v);
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(d.IsModelSupported("anything"));
  EXPECT_TRUE(d.IsPageLoaded(0));
  EXPECT_TRUE(d.IsFeederInstalled(0x25));
  EXPECT_FALSE(d.IsFeederInstalled(0x21));
  // A dialog without a cancel callback of this program: nothing happens.
  CallDialogExitCancel(&d, "AREADIALOG");
  CallDialogExitCancel(&d, "NOSUCHDIALOG");
}

}  // namespace
