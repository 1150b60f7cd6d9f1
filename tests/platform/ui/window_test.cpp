// Windows: handles, classes, creation and destruction, the tree, geometry, words and texts.
#include <cstring>

#include "uitest.h"

namespace uitest {
namespace {

using namespace plat;

class Windows : public UiTest {};

// Each procedure counts its own WM_CREATE, so the counters tell which of two classes of the same
// name a window was made from.
int calledA, calledB;
LRESULT QOXAPI ProcA(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
  if (m == WM_CREATE) ++calledA;
  return DefWindowProc(h, m, w, l);
}
LRESULT QOXAPI ProcB(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
  if (m == WM_CREATE) ++calledB;
  return DefWindowProc(h, m, w, l);
}

// Upper forwards every message through this pointer, so it must be set before a subclassed window
// receives one.
WindowProc previous;
LRESULT QOXAPI Upper(WindowHandle h, uint32_t m, WPARAM wp, LPARAM lp) {
  // The fixed text replaces the caller's but still goes through the old procedure, so reading it
  // back proves that both procedures ran.
  if (m == WM_SETTEXT) return CallWindowProc(previous, h, m, wp, reinterpret_cast<LPARAM>("SUBCLASSED"));
  return CallWindowProc(previous, h, m, wp, lp);
}

// A plain callback can capture nothing, so the ids are gathered here; the test clears the list
// before it enumerates.
std::vector<int> enumerated;
int32_t QOXAPI Collect(WindowHandle h, LPARAM) {
  enumerated.push_back(GetDlgCtrlID(h));
  // A nonzero result keeps the enumeration going; zero would end it after the first window.
  return 1;
}

TEST_F(Windows, HandlesStayBelow32BitsAndAGoneOneIsRefused) {
  WindowHandle a = Popup(0, 0, 50, 50);
  ASSERT_NE(a, nullptr);
  EXPECT_LT(uint64_t{reinterpret_cast<uintptr_t>(a)}, uint64_t{1} << 32);
  ASSERT_TRUE(DestroyWindow(a));
  EXPECT_FALSE(IsWindow(a));
  // The error is cleared first, so the code read below can only come from the refused SendMessage,
  // whose result of 0 could also be the length of an empty text.
  SetLastError(0);
  EXPECT_EQ(SendMessage(a, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(SetWindowText(a, "x"));
  WindowHandle b = Popup(0, 0, 50, 50);
  EXPECT_NE(b, a);  // the stale handle does not come back at once
  // A handle of another kind is no window.
  auto pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_FALSE(IsWindow(reinterpret_cast<WindowHandle>(pen)));
  EXPECT_EQ(GetDC(reinterpret_cast<WindowHandle>(pen)), nullptr);
  DeleteObject(pen);
}

TEST_F(Windows, ClassesBelongToTheirInstanceAndAreNamedWithoutCase) {
  calledA = calledB = 0;
  // Only the addresses of these two bytes matter: they serve as two distinct instance handles,
  // different from the fixture's inst.
  static const char a = 0, b = 0;
  WNDCLASS wc{};
  wc.lpszClassName = "Probe";
  wc.lpfnWndProc = ProcA;
  wc.hInstance = &a;
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.lpfnWndProc = ProcB;
  wc.hInstance = &b;
  ASSERT_NE(RegisterClass(&wc), 0);
  // wc still holds instance b and the name Probe, so this repeats the registration just made,
  // whereas the same name under a and b was accepted.
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  WindowHandle w = CreateWindowEx(0, "PROBE", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, &b, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(calledA, 0);
  EXPECT_EQ(calledB, 1);
  char name[16];
  // The length leaves out the terminator, and the name comes back as it was registered, not in the
  // capitals used at creation.
  EXPECT_EQ(GetClassName(w, name, sizeof name), 5);
  EXPECT_STREQ(name, "Probe");
  // The fixture's instance never registered this name, and the lookup does not fall back on the
  // classes of a or b.
  EXPECT_EQ(CreateWindowEx(0, "probe", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, inst, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  // The layer's own classes serve every instance.
  EXPECT_NE(CreateWindowEx(0, "button", "b", WS_CHILD, 0, 0, 10, 10, w, 3, &a, nullptr), nullptr);

  // The window w still uses b's class, so the class can go only after DestroyWindow; a's class has
  // no windows and goes at once.
  EXPECT_FALSE(UnregisterClass("probe", &b));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("probe", &b));
  EXPECT_TRUE(UnregisterClass("PROBE", &a));
  EXPECT_FALSE(UnregisterClass("Probe", &a));
}

TEST_F(Windows, CreationHandsOnItsParameterAndARefusedWindowIsStillDestroyed) {
  int marker = 7;
  void* seen = nullptr;
  handler = [&](WindowHandle, uint32_t m, WPARAM, LPARAM l, LRESULT& r) {
    if (m != WM_CREATE) return false;
    auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
    seen = cs->lpCreateParams;
    // A result of -1 from WM_CREATE refuses the window. The null parameter selects that path, so
    // one handler serves both creations.
    r = cs->lpCreateParams == nullptr ? -1 : 0;
    return true;
  };
  WindowHandle ok = CreateWindowEx(0, "UiTestWnd", "t", WS_POPUP, 0, 0, 30, 20, nullptr, 0, inst, &marker);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(seen, &marker);
  // Clearing here leaves only the refused creation in the trace.
  trace->Clear();
  EXPECT_EQ(CreateWindowEx(0, "UiTestWnd", "t", WS_POPUP, 0, 0, 30, 20, nullptr, 0, inst, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_WINDOW_REFUSED);
  std::vector<std::string> order;
  // Takes the second word of a trace line. In "UiTestWnd#0 WM_CREATE ..." the first space is at 11
  // and the second at 21, so 9 characters are taken from position 12.
  for (const std::string& l : trace->Lines()) order.push_back(l.substr(l.find(' ') + 1, l.find(' ', l.find(' ') + 1) - l.find(' ') - 1));
  EXPECT_EQ(order, (std::vector<std::string>{"WM_NCCREATE", "WM_CREATE", "WM_DESTROY", "WM_NCDESTROY"}));
}

TEST_F(Windows, DestructionReachesOwnedWindowsFirstThenTheParentBeforeItsChildren) {
  WindowHandle top = Popup(0, 0, 200, 200);
  WindowHandle child = Child(top, 1, 0, 0, 100, 100);
  Child(child, 2, 0, 0, 50, 50);
  // Without WS_CHILD the window passed as parent becomes an owner, so this popup is owned and not
  // part of the child tree. Its id is 0, like that of top.
  WindowHandle owned = CreateWindowEx(0, "UiTestWnd", "", WS_POPUP, 0, 0, 10, 10, child, 0, inst, nullptr);
  ASSERT_NE(owned, nullptr);
  trace->Clear();
  DestroyWindow(top);
  auto ids = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(l.substr(0, l.find(' ')));
    return out;
  };
  // The first #0 is the owned popup and the second is top. WM_DESTROY runs from parent to child,
  // while WM_NCDESTROY below runs from the innermost child outwards, so top comes last.
  EXPECT_EQ(ids(Lines("WM_DESTROY")),
            (std::vector<std::string>{"UiTestWnd#0", "UiTestWnd#0", "UiTestWnd#1", "UiTestWnd#2"}));
  EXPECT_EQ(ids(Lines("WM_NCDESTROY")),
            (std::vector<std::string>{"UiTestWnd#0", "UiTestWnd#2", "UiTestWnd#1", "UiTestWnd#0"}));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(Windows, SubclassingAndUserData) {
  WindowHandle w = Popup(0, 0, 40, 40);
  // Setting the procedure returns the one it replaces, which Upper needs for forwarding.
  previous = reinterpret_cast<WindowProc>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&Upper)));
  ASSERT_NE(previous, nullptr);
  SetWindowText(w, "plain");
  EXPECT_EQ(GetWindowTextString(w), "SUBCLASSED");
  int anchor = 0;
  SetWindowLongPtr(w, GWLP_USERDATA, reinterpret_cast<intptr_t>(&anchor));
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), reinterpret_cast<intptr_t>(&anchor));
  SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<intptr_t>(previous));
  // Zero is also a valid stored value, so only the error code tells a bad index from an empty
  // slot.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtr(w, 0), 0);  // the class has no extra bytes
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

TEST_F(Windows, FramesTakeTheirWidthOffTheClientArea) {
  // The client size is 200 x 100 less the frame on both sides. A caption has a frame of 3 and a
  // bar of 19: 200 - 6 = 194 and 100 - 6 - 19 = 75. A thick frame is 4, which the modal style
  // brings back to 3; a client edge takes 2 and a scroll bar 17.
  struct Case {
    uint32_t style, exStyle;
    int cx, cy;
  } cases[] = {
      {WS_POPUP, 0, 200, 100},
      {WS_POPUP | WS_BORDER, 0, 198, 98},
      {WS_POPUP | WS_CAPTION, 0, 194, 75},
      {WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 192, 73},
      {WS_POPUP | WS_CAPTION | WS_THICKFRAME, WS_EX_DLGMODALFRAME, 194, 75},
      {WS_POPUP, WS_EX_CLIENTEDGE, 196, 96},
      {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 183, 83},
  };
  for (const Case& c : cases) {
    WindowHandle w = Popup(10, 10, 200, 100, c.style, c.exStyle);
    RECT r;
    ASSERT_TRUE(GetClientRect(w, &r));
    EXPECT_EQ(r.right, c.cx) << std::hex << c.style;
    EXPECT_EQ(r.bottom, c.cy) << std::hex << c.style;
    // Growing the client size by the same styles must give back 200 x 100. Scroll bars are left
    // out because AdjustWindowRectEx does not count them.
    if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
      RECT adj{0, 0, c.cx, c.cy};
      AdjustWindowRectEx(&adj, c.style, false, c.exStyle);
      EXPECT_EQ(adj.right - adj.left, 200);
      EXPECT_EQ(adj.bottom - adj.top, 100);
    }
    DestroyWindow(w);
  }
}

TEST_F(Windows, PointsMapThroughEveryParent) {
  WindowHandle top = Popup(100, 50, 300, 200, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  WindowHandle child = Child(top, 1, 10, 20, 150, 100, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
  WindowHandle leaf = Child(child, 2, 3, 4, 30, 30);
  POINT p{0, 0};
  ASSERT_TRUE(ClientToScreen(leaf, &p));
  // Frame 3 and caption 19 of the top, 10,20 of the child and its edge of 2, then 3,4.
  EXPECT_EQ(p.x, 100 + 3 + 10 + 2 + 3);
  EXPECT_EQ(p.y, 50 + 3 + 19 + 20 + 2 + 4);
  EXPECT_EQ(WindowFromPoint(p), leaf);
  POINT q = p;
  ScreenToClient(child, &q);
  // The same screen point, seen from the child's client area, is the leaf's own position there, so
  // the child's edge no longer counts.
  EXPECT_EQ(q.x, 3);
  EXPECT_EQ(q.y, 4);
  POINT m{1, 1};
  MapWindowPoints(leaf, top, &m, 1);
  // Mapping from leaf to top adds the leaf's 3, the child's edge of 2 and its position of 10: 1
  // becomes 16. The frame of top plays no part.
  EXPECT_EQ(m.x, 1 + 3 + 2 + 10);
  RECT r;
  GetWindowRect(leaf, &r);
  EXPECT_EQ(r.left, p.x);
  EXPECT_EQ(r.right - r.left, 30);
}

TEST_F(Windows, NewChildrenGoToTheBottomOfTheZOrder) {
  WindowHandle top = Popup(0, 0, 100, 100);
  WindowHandle first = Child(top, 1, 0, 0, 10, 10);
  WindowHandle second = Child(top, 2, 0, 0, 10, 10);
  EXPECT_EQ(GetWindow(top, GW_CHILD), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
  // The zeros for position and size are ignored because of the two flags; only the order changes.
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), second);
  EXPECT_EQ(GetParent(first), top);
  EXPECT_EQ(GetAncestor(first, GA_ROOT), top);
  EXPECT_TRUE(IsChild(top, first));
  EXPECT_FALSE(IsChild(first, top));
}

TEST_F(Windows, WindowPosIsAskedForThenTold) {
  handler = [](WindowHandle, uint32_t m, WPARAM, LPARAM l, LRESULT& r) {
    if (m != WM_WINDOWPOSCHANGING) return false;
    auto* wp = reinterpret_cast<WINDOWPOS*>(l);
    // The layer reads the structure back after this message, so a change made here decides the
    // final size: the 120 asked for below becomes 80.
    if (wp->cx > 80) wp->cx = 80;  // the window keeps to 80 pixels
    r = 0;
    return true;
  };
  WindowHandle top = Popup(0, 0, 100, 100);
  WindowHandle c = Child(top, 1, 0, 0, 50, 50);
  trace->Clear();
  SetWindowPos(c, nullptr, 5, 6, 120, 40, SWP_NOZORDER);
  RECT r;
  GetClientRect(c, &r);
  EXPECT_EQ(r.right, 80);
  EXPECT_EQ(r.bottom, 40);
  ASSERT_EQ(Lines("WM_SIZE").size(), 1u);
  // The size is packed with the width in the low word and the height in the high word: 40 * 65536
  // + 80 = 2621520.
  EXPECT_EQ(Lines("WM_SIZE")[0], "UiTestWnd#1 WM_SIZE 0 " + std::to_string(MAKELPARAM(80, 40)));
  trace->Clear();
  SetWindowPos(c, nullptr, 9, 9, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  EXPECT_TRUE(Lines("WM_SIZE").empty());
  EXPECT_EQ(Lines("WM_MOVE").size(), 1u);
}

TEST_F(Windows, TextCopiesAreCutToTheBufferAndKeepWholeCharacters) {
  WindowHandle w = Popup(0, 0, 10, 10);
  // The literal is split before the e because a hex escape would otherwise take it in as another
  // digit. The two accented letters have two bytes each, which makes 7 in all.
  SetWindowText(w, "Gr\xC3\xBC\xC3\x9F" "e");  // "Grüße"
  EXPECT_EQ(GetWindowTextLength(w), 7);
  char buf[4];
  // Four bytes leave room for three and the terminator. The third would be the first half of a
  // two-byte letter, so the copy stops at 2.
  EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 2);
  EXPECT_STREQ(buf, "Gr");
  char one[1] = {'x'};
  // A buffer of one byte holds just the terminator, which is still written.
  EXPECT_EQ(GetWindowText(w, one, 1), 0);
  EXPECT_EQ(one[0], '\0');
}

TEST_F(Windows, MetricsAndTheWorkAreaAreSettable) {
  SetSystemMetric(SM_CXSCREEN, 1600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
  RECT area{0, 0, 800, 560};
  EXPECT_TRUE(SystemParametersInfo(SPI_SETWORKAREA, 0, &area, 0));
  RECT got{};
  EXPECT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &got, 0));
  EXPECT_EQ(got, area);
  // Metrics belong to the window system and not to a window, so the reset is what brings the
  // default width back.
  ResetWindowSystem();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(Windows, EnumerationWalksParentsBeforeChildren) {
  WindowHandle top = Popup(0, 0, 100, 100);
  WindowHandle a = Child(top, 1, 0, 0, 10, 10);
  Child(a, 2, 0, 0, 10, 10);
  Child(top, 3, 0, 0, 10, 10);
  enumerated.clear();
  EnumChildWindows(top, Collect, 0);
  // Window 2 lies inside window 1 and comes before its sibling 3; a walk level by level would give
  // 1, 3, 2.
  EXPECT_EQ(enumerated, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace uitest
