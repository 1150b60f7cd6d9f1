// Input: where the mouse and the keys go, capture, cursors, double clicks and key states.
#include "uitest.h"

namespace uitest {
namespace {

using namespace plat;

class Input : public UiTest {
 protected:
  // Records which window of the test class took each left press.
  void RecordPresses() {
    // Records a press as the control's id and a double click as its negative, so {1, -1} reads as
    // a press and then a double click on control 1. The popup itself has id 0. Returning true ends
    // the handling here with r as the result; other messages go on to their default.
    handler = [this](WindowHandle h, uint32_t m, WPARAM, LPARAM, LRESULT& r) {
      if (m == WM_LBUTTONDOWN) pressed.push_back(GetDlgCtrlID(h));
      if (m == WM_LBUTTONDBLCLK) pressed.push_back(-GetDlgCtrlID(h));
      r = 0;
      return m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK;
    };
  }
  std::vector<int> pressed;
};

// Each click names a place in the popup, not on the screen: the popup stands at 100,100, yet 10,10
// falls inside its children. That point lies in all three of them and goes to 3; 70,70 is outside
// 3 and goes to 2; 150,150 is only in 1.
TEST_F(Input, TheMouseGoesToTheTopmostVisibleEnabledWindowThatTakesIt) {
  RecordPresses();
  WindowHandle top = Popup(100, 100, 200, 200);
  Child(top, 1, 0, 0, 200, 200);                 // the bottom one
  WindowHandle mid = Child(top, 2, 0, 0, 100, 100);
  WindowHandle upper = Child(top, 3, 0, 0, 50, 50);  // created last: at the bottom, raised below
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Puts mid directly behind upper, which was raised just before, so the order from the top is 3,
  // 2, 1. The two calls depend on each other: mid is placed relative to where upper stands now.
  SetWindowPos(mid, upper, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(RunInputScript("click 10,10\nclick 70,70\nclick 150,150"));
  EXPECT_EQ(pressed, (std::vector<int>{3, 2, 1}));

  // Hidden and disabled windows let the press through, as does a static without SS_NOTIFY.
  struct Case {
    const char* what;
    std::function<void()> change;
    int want;
  } cases[] = {
      {"hidden", [&] { ShowWindow(upper, SW_HIDE); }, 2},
      {"disabled", [&] { EnableWindow(mid, false); }, 1},
  };
  // The changes add up and are not undone. The second case disables 2 while 3 is still hidden, so
  // the press falls to 1; run in the other order, the wanted ids would not hold.
  for (const Case& c : cases) {
    pressed.clear();
    clock->Advance(1000);  // no double click with the press before
    c.change();
    ASSERT_TRUE(RunInputScript("click 10,10"));
    EXPECT_EQ(pressed, std::vector<int>{c.want}) << c.what;
  }
  pressed.clear();
  clock->Advance(1000);
  // With 3 hidden and 2 disabled, the static is raised above 1 and covers 10,10. The press must
  // pass through to the sibling beneath it, not to the parent, which would be recorded as 0.
  CreateWindowEx(0, "STATIC", "label", WS_CHILD | WS_VISIBLE, 0, 0, 60, 60, top, 9, inst, nullptr);
  SetWindowPos(GetDlgItem(top, 9), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(RunInputScript("click 10,10"));
  EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(Input, TheCaptureTakesTheMouseWhereverItIs) {
  WindowHandle top = Popup(0, 0, 300, 300);
  WindowHandle a = Child(top, 1, 0, 0, 50, 50);
  Child(top, 2, 100, 100, 50, 50);
  std::vector<std::pair<int, POINT>> ups;
  // The press takes the capture and the release gives it up, so GetCapture must be null once the
  // script has run. ReleaseCapture comes after the coordinates are recorded.
  handler = [&](WindowHandle h, uint32_t m, WPARAM, LPARAM l, LRESULT& r) {
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    if (m == WM_LBUTTONUP) {
      ups.push_back({GetDlgCtrlID(h), {GET_X_LPARAM(l), GET_Y_LPARAM(l)}});
      ReleaseCapture();
    }
    r = 0;
    return m == WM_LBUTTONDOWN || m == WM_LBUTTONUP;
  };
  // 120,130 lies over child 2, which covers 100 to 150 both ways, but child 1 holds the capture
  // and gets the release. Child 1 stands at the popup's origin, so its client coordinates equal
  // the script's numbers.
  ASSERT_TRUE(RunInputScript("down 10,10\nup 120,130"));
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].first, 1);
  EXPECT_EQ(ups[0].second.x, 120);  // client coordinates of the capture, outside it
  EXPECT_EQ(ups[0].second.y, 130);
  EXPECT_EQ(GetCapture(), nullptr);
  (void)a;
}

TEST_F(Input, SetCursorAsksTheParentFirst) {
  WindowHandle top = Popup(0, 0, 100, 100);
  Child(top, 1, 0, 0, 50, 50);
  CursorHandle hand = LoadCursor(nullptr, IDC_HAND);
  std::vector<int> asked;
  bool parentTakes = true;
  // Child 1 sees WM_SETCURSOR first and declines it; its default handling then asks the parent,
  // which has id 0. That gives {1, 0}. The parent answers 1, which stops the search, so the hand
  // it set is not replaced by a class cursor.
  handler = [&](WindowHandle h, uint32_t m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_SETCURSOR) return false;
    asked.push_back(GetDlgCtrlID(h));
    if (h == top && parentTakes) {
      SetCursor(hand);
      r = 1;
      return true;
    }
    return false;
  };
  ASSERT_TRUE(RunInputScript("move 10,10"));
  EXPECT_EQ(asked, (std::vector<int>{1, 0}));
  EXPECT_EQ(GetCursor(), hand);
}

TEST_F(Input, DoubleClicksComeOnlyToClassesThatAskForThem) {
  RecordPresses();
  WindowHandle top = Popup(0, 0, 200, 100);
  Child(top, 1, 0, 0, 100, 100);
  // Only the address matters: it serves as a second module instance, distinct from inst, that owns
  // the class. UnregisterClass below must be given the same address.
  static const char other = 0;
  WNDCLASS wc{};
  // Windows of this class bypass the fixture's handler, so pressed holds nothing from them. Their
  // messages are counted through the trace instead. The class style is left at 0, without
  // CS_DBLCLKS, so the second press arrives as another WM_LBUTTONDOWN.
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = &other;
  wc.lpszClassName = "NoDbl";
  RegisterClass(&wc);
  WindowHandle plain = CreateWindowEx(0, "NoDbl", "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, top, 2, &other, nullptr);
  trace->Clear();
  ASSERT_TRUE(RunInputScript("dblclick 10,10\ndblclick 150,10"));
  EXPECT_EQ(pressed, (std::vector<int>{1, -1}));
  EXPECT_EQ(Lines("WM_LBUTTONDOWN").size(), 1u + 2u);  // one on the first, two on the plain class
  EXPECT_TRUE(Lines("WM_LBUTTONDBLCLK").size() == 1u);
  clock->Advance(1000);
  pressed.clear();
  ASSERT_TRUE(RunInputScript("click 10,10\nwait 600\nclick 10,10"));  // too slow for a double click
  EXPECT_EQ(pressed, (std::vector<int>{1, 1}));
  // The window goes first, since a class cannot be unregistered while one of its windows exists.
  DestroyWindow(plain);
  UnregisterClass("NoDbl", &other);
}

TEST_F(Input, KeysGoToTheFocusAndTheKeyStateRecordsPresses) {
  WindowHandle top = Popup(0, 0, 100, 100);
  WindowHandle a = Child(top, 1, 0, 0, 50, 50);
  std::vector<int> downs;
  handler = [&](WindowHandle h, uint32_t m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_KEYDOWN) return false;
    downs.push_back(GetDlgCtrlID(h));
    r = 0;
    return true;
  };
  SetFocus(a);
  EXPECT_EQ(GetFocus(), a);
  ASSERT_TRUE(RunInputScript("key Space\nhold Shift"));
  EXPECT_EQ(downs, (std::vector<int>{1, 1}));
  // The high bit says the key is down now, the low bit that it was pressed since the last call.
  // The cast to 16 unsigned bits is needed because the result is signed, and with the high bit set
  // it would compare as a negative number.
  EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_SHIFT)), 0x8001u);
  EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_SHIFT)), 0x8000u);  // the press was told once
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  ASSERT_TRUE(RunInputScript("release Shift"));
  // Zero, and not 1, because the first call above already used up the low bit.
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  ASSERT_TRUE(RunInputScript("key Ctrl+Space"));
  EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_CONTROL)), 0x0001u);  // up again, but pressed
}

TEST_F(Input, SystemCursorsAreSharedAndOneCanBeMadeFromMasks) {
  CursorHandle a = LoadCursor(nullptr, IDC_SIZEALL);
  EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEALL), a);
  EXPECT_NE(LoadCursor(nullptr, IDC_SIZEWE), a);
  EXPECT_EQ(LoadCursor(nullptr, 1), nullptr);
  SetCursor(a);
  // One bit per pixel: 32 pixels make 4 bytes a row, for 32 rows. AND bits of 1 with XOR bits of 0
  // leave the screen as it is, so this cursor is fully transparent. Its hot spot is 13,7.
  uint8_t andMask[32 * 4], xorMask[32 * 4];
  std::fill(std::begin(andMask), std::end(andMask), 0xFF);
  std::fill(std::begin(xorMask), std::end(xorMask), 0x00);
  CursorHandle made = CreateCursor(inst, 13, 7, 32, 32, andMask, xorMask);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(SetCursor(made), a);
  // The cursor is destroyed while it is the current one, so the platform must drop it from use; a
  // second destroy of the same handle fails.
  EXPECT_TRUE(DestroyCursor(made));
  EXPECT_NE(GetCursor(), made);  // the current cursor went back to the arrow
  EXPECT_FALSE(DestroyCursor(made));
  EXPECT_TRUE(DestroyCursor(a));  // a system cursor stays
  EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEALL), a);
  MessageBeep(0x30);
  EXPECT_EQ(Beeps(), std::vector<uint32_t>{0x30});
}

TEST_F(Input, FocusMovesWithKillAndSetFocusMessages) {
  WindowHandle top = Popup(0, 0, 100, 100);
  WindowHandle a = Child(top, 1, 0, 0, 50, 50);
  WindowHandle b = Child(top, 2, 50, 0, 50, 50);
  SetFocus(a);
  // Drops the messages of the first SetFocus, so that exactly one kill and one set remain to be
  // counted.
  trace->Clear();
  EXPECT_EQ(SetFocus(b), a);
  auto kills = Lines("WM_KILLFOCUS"), sets = Lines("WM_SETFOCUS");
  ASSERT_EQ(kills.size(), 1u);
  ASSERT_EQ(sets.size(), 1u);
  // A trace line begins with the window's class and id; "UiTestWnd#1" is 11 characters long. The
  // old focus is told of the loss, the new one of the gain.
  EXPECT_EQ(kills[0].substr(0, 11), "UiTestWnd#1");
  EXPECT_EQ(sets[0].substr(0, 11), "UiTestWnd#2");
  DestroyWindow(b);  // the focus goes with it
  EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
}  // namespace uitest
