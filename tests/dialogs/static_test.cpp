// The kit's static text through the dialog test module: string-table lines, a tag's value, and a
// label greyed and hidden with its tag.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "platform/dfltsvc.h"
#include "tests/dialogs/dlgtest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

constexpr const char* kKitVersion = "Lanternkit Version DEBUG 1.0.10309.29001";  // the module's

// What a static shows: its child's text, and whether the control window is shown and enabled.
struct ShownC {
  std::string text;
  bool visible = false, enabled = false;
  bool operator==(const ShownC&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const ShownC& s) {
    return os << '"' << s.text << '"' << (s.visible ? " shown" : " hidden") << (s.enabled ? " enabled" : " disabled");
  }
};

class KitStatic : public DialogTest {
 protected:
  // The statics of STATICS as they stand when the dialog has opened.
  std::map<int, ShownC> Open() {
    std::map<int, ShownC> seen;
    HostWindowC host;
    host.Post([&] {
      WindowHandle dlg = GetActiveWindow();
      for (int id : {kIdStaticVersion, kIdStaticString, kIdStaticMissing, kIdStaticValue, kIdStaticLabel}) {
        WindowHandle w = GetDlgItem(dlg, id);
        seen[id] = {GetWindowTextString(GetWindow(w, GW_CHILD)), IsWindowVisible(w), IsWindowEnabled(w)};
        if (seen[id].visible) {
          EXPECT_EQ(GetWindowTextString(w), seen[id].text) << id << ": the control window carries the text too";
        }
      }
    });
    EXPECT_EQ(Script("key Esc"), 0);
    EXPECT_EQ(Run("STATICS"), 0);
    return seen;
  }
};

TEST_F(KitStatic, StringLinesValuesAndLabelsFollowTheirTags) {
  char missing[128] = "";
  DfltGetErrorText(0, nullptr, -70000, missing, sizeof missing - 1);
  ASSERT_EQ(SetLong(kTagBrightness, 40), 0);
  struct Case {
    int32_t state;  // PushEnable: 0 enabled, 1 disabled, 2 hidden
    ShownC label;
  } cases[] = {
      {0, {"&Push:", true, true}},
      {1, {"&Push:", true, false}},
      {2, {"", false, false}},  // hidden from the start: never shown
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetLong(kTagPushState, c.state), 0);
    std::map<int, ShownC> seen = Open();
    EXPECT_EQ(seen[kIdStaticVersion], (ShownC{kKitVersion, true, true}));
    EXPECT_EQ(seen[kIdStaticString], (ShownC{"K7739D", true, true})) << "the sign is dropped";
    EXPECT_EQ(seen[kIdStaticMissing], (ShownC{missing, true, true})) << "past 16 bits: the platform's text";
    EXPECT_EQ(seen[kIdStaticValue], (ShownC{"40", true, true}));
    EXPECT_EQ(seen[kIdStaticLabel], c.label) << c.state;
  }
}

TEST_F(KitStatic, TheDeveloperViewShowsTheTagsAndLeavesTheStringLines) {
  ASSERT_TRUE(RunInputScript("hold Shift\nhold Ctrl"));
  ASSERT_EQ(Script("key Esc"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_ABOUT_DIALOG), 0);
  ASSERT_TRUE(RunInputScript("release Ctrl\nrelease Shift"));
  std::map<int, ShownC> seen = Open();
  EXPECT_EQ(seen[kIdStaticString].text, "K7739D");
  EXPECT_EQ(seen[kIdStaticValue].text, "Tag#2001");
  EXPECT_EQ(seen[kIdStaticLabel].text, "Tag[PushEnable]");
}

}  // namespace
}  // namespace dlgtest
