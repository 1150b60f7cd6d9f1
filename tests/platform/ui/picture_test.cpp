// Pictures against small golden PNGs, with a tolerance for the font rasteriser's versions.
// QOX_WRITE_GOLDEN=1 writes the pictures in place of the golden files (for a change of look).
#include "tests/support/golden.h"

#include "uitest.h"

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

namespace uitest {
namespace {

using namespace plat;

// Answers 0 to each message, which leaves it to the dialog's default handling.
intptr_t QOXAPI Quiet(WindowHandle, uint32_t, WPARAM, LPARAM) { return 0; }

class Golden : public UiTest {
 protected:
  void Compare(const Picture& got, const std::string& name) {
    ExpectLikeGolden(got, std::string(QOX_GOLDEN_DIR) + "/" + name);
  }
};

TEST_F(Golden, Buttons) {
  // Positions and sizes are in dialog units, which scale with the template's font, so a change of
  // font moves and resizes everything in the picture.
  static constexpr DialogItem items[] = {
      {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, {4, 4, 40, 14}},
      {2, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, {48, 4, 40, 14}},
      {-1, "BUTTON", "Group", BS_GROUPBOX | WS_VISIBLE, {4, 22, 84, 34}},
      {3, "BUTTON", "Check", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, {10, 32, 60, 10}},
      {4, "BUTTON", "Radio", BS_AUTORADIOBUTTON | WS_VISIBLE, {10, 43, 60, 10}},
  };
  static constexpr DialogTemplate t{"GOLD", LANG_ENGLISH_US, "Buttons", WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
                                    92, 60, "MS Sans Serif", 8, items};
  WindowHandle d = CreateDialogIndirectParam(inst, &t, nullptr, Quiet, 0);
  ASSERT_NE(d, nullptr);
  // Both marks are set before the capture, so the picture covers the checked look of each kind.
  CheckDlgButton(d, 3, BST_CHECKED);
  CheckDlgButton(d, 4, BST_CHECKED);
  Picture p;
  ASSERT_TRUE(CaptureWindow(d, &p));
  Compare(p, "buttons.png");
}

TEST_F(Golden, WrappedTextAndShapes) {
  WindowHandle w = Popup(0, 0, 160, 90);
  WindowHandle s = CreateWindowEx(0, "STATIC", "A static text that wraps at the width of its window.",
                                  WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 4, 90, 50, w, 1, inst, nullptr);
  // A static made outside a dialog is given no font by a template, so it is set here. A stock font
  // needs no deleting.
  SendMessage(s, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  // Lets the pending paints happen first; coming later, they could erase the shapes drawn straight
  // onto the window below.
  PumpMessages();
  DCHandle dc = GetDC(w);
  Rectangle(dc, 100, 10, 150, 40);
  // The dashes need a width of 1; wider pens of this style draw solid.
  PenHandle pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
  GdiHandle old = SelectObject(dc, pen);
  MoveToEx(dc, 100, 60, nullptr);
  LineTo(dc, 150, 80);
  // A pen must be out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
  ReleaseDC(w, dc);
  Picture p;
  ASSERT_TRUE(CaptureWindow(w, &p));
  Compare(p, "text-shapes.png");
}

}  // namespace
}  // namespace uitest
