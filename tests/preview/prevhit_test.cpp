// Hit tests and cursors: handles of the current selection before edges, edges before insides, the
// smallest of overlapping windows.
#include "platform/ui/ui.h"
#include "tests/preview/prevtest.h"

namespace prevtest {
namespace {

using plat::RECT;

// Front windows 1 (current), 2 and 3, back windows -1 and -2, in client pixels (7.5 image pixels
// each): 3 lies inside 2, and -2 covers 3 exactly.
class HitTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    Counts(3, 2);
    Select(1, 0);
    Open();
    Place(1, {20, 20, 220, 260});
    Place(2, {230, 280, 330, 380});
    Place(3, {250, 300, 310, 360});
    Place(-1, {250, 20, 330, 100});
    Place(-2, {250, 300, 310, 360});
  }
  void Place(int32_t w, RECT c) {
    SetAreaPx(w, 0, {c.left * 15 / 2, c.top * 15 / 2, c.right * 15 / 2, c.bottom * 15 / 2});
    ASSERT_EQ(ClientOf(w), c) << w;
  }
};

TEST_F(HitTest, HandlesEdgesAndInsidesInTheirOrder) {
  struct Case {
    plat::POINT p;
    int32_t window;
    uint32_t flags;
  } cases[] = {
      {{19, 100}, 1, 0x3},            // 1 pixel outside the current window still hits it
      {{18, 18}, 1, 0x103},           // top-left handle, 2 pixels out
      {{17, 17}, 999, 0},             // 3 pixels out: nothing
      {{117, 21}, 1, 0x2003},         // the top-middle handle starts at mx - 3 ...
      {{123, 21}, 1, 0x10003},        // ... and ends before mx + 3, where the top edge is
      {{223, 263}, 999, 0},           // beyond the bottom-right handle
      {{221, 261}, 1, 0x403},         // on it
      {{290, 21}, -1, 0x10001},       // the top edge of another window
      {{290, 60}, -1, 0x1},           // its inside
      {{280, 330}, -2, 0x1},          // the smallest window; of two equal ones the later
      {{240, 290}, 2, 0x1},           // only the large one
      {{100, 100}, 1, 0x3},           // the current window's inside
  };
  for (const Case& c : cases) {
    uint32_t flags = 0xDEAD;
    RECT rect{};
    int32_t sub = -7;
    EXPECT_EQ(Img().hitTest(c.p, &flags, &rect, &sub), c.window) << c.p.x << "," << c.p.y;
    EXPECT_EQ(flags, c.flags) << c.p.x << "," << c.p.y;
    EXPECT_EQ(sub, 0);
    if (c.window != 999) {
      EXPECT_EQ(rect, ClientOf(c.window));
    }
  }
  EXPECT_EQ(Long("Window"), 1);  // the tests leave the selection as it was
}

TEST_F(HitTest, SubWindowsOfTheCurrentWindow) {
  SetLong("SubWindowCount", 2);
  SetAreaPx(1, 1, {150, 150, 750, 750});    // client (40, 40, 120, 120)
  SetAreaPx(1, 2, {375, 375, 675, 675});    // client (70, 70, 110, 110): inside sub-window 1
  uint32_t flags = 0;
  RECT rect{};
  int32_t window = 0;
  EXPECT_EQ(Img().hitTestSubWindows({85, 85}, &flags, &rect, &window), 2);  // the smaller one
  EXPECT_EQ(flags, 0x8u);
  EXPECT_EQ(window, 1);
  int32_t sub = 0;
  EXPECT_EQ(Img().hitTest({41, 80}, &flags, &rect, &sub), 1);  // the left edge of sub-window 1
  EXPECT_EQ(sub, 1);
  EXPECT_EQ(flags, 0x2000Au);
  Img().m_iSubWindow = 2;  // the current sub-window's handles come before the window's edges
  EXPECT_EQ(Img().hitTest({69, 69}, &flags, &rect, &sub), 1);
  EXPECT_EQ(flags, 0x11Au);
  EXPECT_EQ(rect, (RECT{70, 70, 110, 110}));
}

TEST_F(HitTest, SingleAreaTestsOnlyTheCurrentSelection) {
  host->m_bSingleArea = 1;
  uint32_t flags = 0;
  RECT rect{};
  int32_t sub = 0;
  EXPECT_EQ(Img().hitTest({290, 60}, &flags, &rect, &sub), 999);  // window -1 is not there
  EXPECT_EQ(Img().hitTest({100, 100}, &flags, &rect, &sub), 1);
}

TEST_F(HitTest, CursorsFollowTheFlags) {
  struct Case {
    uint32_t flags;
    uint32_t cursor;
  } cases[] = {
      {0x3, plat::IDC_SIZEALL},          {0x1, plat::IDC_ARROW},         {0x103, plat::IDC_SIZENWSE},
      {0x403, plat::IDC_SIZENWSE},       {0x203, plat::IDC_SIZENESW},    {0x803, plat::IDC_SIZENESW},
      {0x1003, plat::IDC_SIZEWE},        {0x4003, plat::IDC_SIZEWE},     {0x2003, plat::IDC_SIZENS},
      {0x8003, plat::IDC_SIZENS},        {0x10001, plat::IDC_UPARROW},   {0x2000A, plat::IDC_UPARROW},
  };
  for (const Case& c : cases) {
    SDKPrevImgC::SetHitCursor(c.flags);
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(nullptr, c.cursor)) << std::hex << c.flags;
  }
  plat::SetCursor(plat::LoadCursor(nullptr, plat::IDC_CROSS));
  SDKPrevImgC::SetHitCursor(0x2001A);  // the current sub-window's edge keeps the cursor
  EXPECT_EQ(plat::GetCursor(), plat::LoadCursor(nullptr, plat::IDC_CROSS));
}

}  // namespace
}  // namespace prevtest
