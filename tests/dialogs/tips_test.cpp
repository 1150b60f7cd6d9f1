// The kit dialogs' tooltips through the dialog test module: the mouse resting on a control shows
// its text, asked of the driver; a static text has no tool.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/ctltest.h"

namespace dlgtest {
namespace {

using namespace dlgdrv;
using namespace plat;

class KitToolTips : public ControlTest {};

TEST_F(KitToolTips, TheMouseRestingOnAControlShowsItsTextAndNotOnAStaticText) {
  struct Case {
    const char* where;
    bool shown;
    const char* text;
  } cases[] = {
      {"#1208", true, "&Zero"},  // the push button's own text
      {"#1106", false, ""},      // a static text
  };
  for (const Case& c : cases) {
    bool shown = !c.shown;
    std::string text;
    Inside("BUTTONS", [&] {
      Input(std::string("move ") + c.where + "\nwait 700");
      WindowHandle tip = FindWindowA("tooltips_class32", nullptr);
      shown = tip != nullptr && IsWindowVisible(tip);
      if (shown) text = GetWindowTextString(tip);
    });
    EXPECT_EQ(shown, c.shown) << c.where;
    EXPECT_EQ(text, c.text) << c.where;
  }
  EXPECT_EQ(FindWindowA("tooltips_class32", nullptr), nullptr) << "the tooltip went with its dialog";
}

}  // namespace
}  // namespace dlgtest
