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

// A control whose id names one of the module's strings shows that string, translated.
TEST_F(KitToolTips, AControlWhoseIdNamesAStringShowsTheTranslatedString) {
  settings.Write("QoxDlgDrv.loc", "A scanner driver of the K773x family.\tEin Scannertreiber der Familie K773x.\n");
  ASSERT_EQ(drv.Close(), 0);
  ASSERT_EQ(drv.Open(), 0);  // the table is read when the driver opens
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  std::string text;
  Inside("SPECIAL", [&] {
    Input("move #130\nwait 700");
    WindowHandle tip = FindWindowA("tooltips_class32", nullptr);
    if (tip != nullptr && IsWindowVisible(tip)) text = GetWindowTextString(tip);
  });
  EXPECT_EQ(text, "Ein Scannertreiber der Familie K773x.") << "not the button's own \"&Go\"";
}

// A nested dialog's tooltips go with it and the outer dialog's stay; the message hook goes with
// the last dialog (no handle of either is left).
TEST_F(KitToolTips, TheHookStaysForTheOuterDialogAndGoesWithTheLast) {
  auto run = [&] {
    bool shown = false;
    std::string text;
    Inside("PUSHDLG", [&] {
      Input("click #1060\nkey Esc\nmove #1\nwait 700");  // AREADIALOG opened and cancelled
      WindowHandle tip = FindWindowA("tooltips_class32", nullptr);
      shown = tip != nullptr && IsWindowVisible(tip);
      if (shown) text = GetWindowTextString(tip);
    });
    EXPECT_TRUE(shown) << "the outer dialog's tooltips after the nested one closed";
    EXPECT_EQ(text, "OK");
  };
  run();  // the first dialogs make what the layer keeps (fonts, brushes)
  const size_t before = LiveUiHandles();
  run();
  EXPECT_EQ(LiveUiHandles(), before);
}

}  // namespace
}  // namespace dlgtest
