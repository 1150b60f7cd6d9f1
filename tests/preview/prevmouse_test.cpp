// Mouse editing through the layer's input scripts: moving, resizing, snapping, drawing a new window
// with Shift, selecting both sides with Ctrl; and pictures of the frames the paints draw.
#include <cstdlib>

#include "platform/ui/ui.h"
#include "tests/preview/prevtest.h"


namespace prevtest {
namespace {

using plat::RECT;

class MouseTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    Counts(1, 1);
    Select(1, 0);
    Open();
    SetAreaPx(1, 0, {150, 150, 1650, 1950});   // client (20, 20, 220, 260)
    SetAreaPx(-1, 0, {1875, 150, 2475, 750});  // client (250, 20, 330, 100)
    plat::PumpMessages();
  }
};

TEST_F(MouseTest, ADragPastTheEdgeStopsTheWindowThereAtItsWidth) {
  SetAreaPx(1, 0, {150, 150, 900, 900});  // client (20, 20, 120, 120)
  Run("down 50,50\nmove 300,50\nmove 550,50\nup 550,50\nmove 550,60");
  EXPECT_EQ(AreaPx(1, 0), (RECT{1800, 150, 2550, 900}));
  EXPECT_EQ(Img().m_iState, 0);
  EXPECT_EQ(plat::GetCapture(), nullptr);
}

TEST_F(MouseTest, TheLeftMiddleHandleKeepsTheRightEdge) {
  Tenths(true);
  Run("down 21,140\nmove 30,140\nup 30,140");  // 225 pixels: 0.8 inch (240) is stored
  EXPECT_EQ(AreaPx(1, 0), (RECT{240, 150, 1650, 1950}));
  Run("move 100,300\ndown 219,140\nmove 250,140\nup 250,140");  // right-middle: the left edge stays
  EXPECT_EQ(AreaPx(1, 0), (RECT{240, 150, 1875, 1950}));
}

TEST(HandleDrag, AHandleStopsEightPixelsBeforeTheOppositeEdge) {
  struct Case {
    uint32_t handle;
    plat::POINT p;
    RECT want;
  } cases[] = {
      {SDK_HIT_LEFT, {400, 140}, {212, 20, 220, 260}},
      {SDK_HIT_RIGHT, {0, 140}, {20, 20, 28, 260}},
      {SDK_HIT_TOPLEFT, {50, 30}, {50, 30, 220, 260}},  // the left and top edges only
      {SDK_HIT_BOTTOM, {90, 0}, {20, 20, 220, 28}},
  };
  for (const Case& c : cases) EXPECT_EQ(SDKPrevImgC::HandleDrag(c.handle, {20, 20, 220, 260}, c.p), c.want);
}

TEST_F(MouseTest, SnappedDragsMoveInEighthsOfAnInch) {
  SetLong("Units", 1);
  SetLong("SnapCoords", 1);
  Run("down 100,100\nmove 103,101\nmove 111,107\nup 111,107");
  Select(1, 0);
  SDKRatC x = Tag("XPositionInch").GetRational(0), y = Tag("YPositionInch").GetRational(0);
  EXPECT_EQ(8 % x.den, 0) << x.num << "/" << x.den;
  EXPECT_EQ(8 % y.den, 0) << y.num << "/" << y.den;
  EXPECT_EQ(x, Rat(3, 4));  // 150 + 82.5 pixels, to the nearest eighth
}

TEST_F(MouseTest, AMoveKeepsTheStoredSizeInEveryUnitThatSnaps) {
  SetLong("SnapCoords", 1);
  struct Move {
    int32_t s;
    const char* drag;
  } moves[] = {
      {0, "down 100,100\nmove 103,101\nmove 109,104\nmove 121,110\nmove 133,122\nup 133,122\nmove 133,122"},
      // The current sub-window, which the button held elsewhere and moved over it takes.
      {1, "down 330,430\nmove 50,50\nmove 51,51\nmove 60,55\nmove 72,63\nup 72,63\nmove 72,64"},
  };
  for (int32_t units : {1, 2, 3})
    for (const Move& m : moves) {
      SetLong("Units", units);
      SetLong("SubWindowCount", 1);
      SetAreaPx(1, 0, {150, 150, 1650, 1163});  // 1013 pixels long: no whole number of points
      SetAreaPx(1, 1, {150, 150, 463, 463});
      Select(1, m.s);
      plat::PumpMessages();
      const SDKRatC w = Tag("ImageWidthInch").GetRational(0), l = Tag("ImageLengthInch").GetRational(0);
      const plat::RECT before = AreaPx(1, m.s);
      Run(m.drag);
      Select(1, m.s);
      SDKRatC w1 = Tag("ImageWidthInch").GetRational(0), l1 = Tag("ImageLengthInch").GetRational(0);
      EXPECT_EQ(w1, w) << "units " << units << " sub-window " << m.s << ": " << w1.num << "/" << w1.den;
      EXPECT_EQ(l1, l) << "units " << units << " sub-window " << m.s << ": " << l1.num << "/" << l1.den;
      EXPECT_GT(AreaPx(1, m.s).left, before.left) << "units " << units << " sub-window " << m.s;  // it moved
    }
}

TEST_F(MouseTest, AShiftBandMakesTheNextWindowEvenWhenThePointerMovesOn) {
  Run("hold Shift\ndown 50,60\nmove 10,200");  // the band to (10, 200), painted
  // Released where the pointer rests (no move comes with it); the pointer moves on after the
  // paint that follows.
  Img().OnLButtonUp({10, 200}, plat::MK_SHIFT);
  plat::PumpMessages();
  Img().OnMouseMove({120, 120}, 0);
  Run("release Shift");
  EXPECT_EQ(Long("WindowCountFront"), 2);  // balanced: the front side, as both have one
  EXPECT_EQ(Img().m_iWindow, 2);
  EXPECT_EQ(Long("Window"), 2);
  EXPECT_EQ(Long("SubWindowCount"), 0);
  EXPECT_EQ(AreaPx(2, 0), (RECT{75, 450, 375, 1500}));  // the band (10, 60, 50, 200)
  Counts(3, 2);
  Run("hold Shift\ndown 60,70\nrelease Shift");  // both sides full: a beep, no band
  EXPECT_EQ(plat::Beeps().size(), 1u);
  EXPECT_EQ(Img().m_iState, 0);
}

TEST_F(MouseTest, CtrlOnTheOtherSidesWindowSelectsBothSides) {
  Run("hold Ctrl\nclick 100,100\nrelease Ctrl");  // its own window: nothing
  EXPECT_EQ(Img().m_iWindow, 1);
  Run("hold Ctrl\nclick 290,60\nrelease Ctrl");
  EXPECT_EQ(Img().m_iWindow, 0);
  EXPECT_EQ(Long("Window"), 0);
}

TEST_F(MouseTest, AClickSelectsAndAPressDuringADragIsIgnored) {
  Run("down 290,60\nmove 291,61\nmove 300,70\nup 300,70\nmove 300,70");
  EXPECT_EQ(Img().m_iWindow, -1);  // selected, then moved once it was current
  EXPECT_EQ(AreaPx(-1, 0), (RECT{1943, 218, 2543, 818}));  // by (9, 9) from the first move
  Run("down 100,100\nmove 110,100");
  ASSERT_EQ(Img().m_iState, SDK_EDIT_MOVE);
  Img().OnLButtonDown({290, 60}, plat::MK_LBUTTON);
  EXPECT_EQ(Img().m_iWindow, 1);
  Run("up 110,100\nmove 110,100");
}

TEST_F(MouseTest, TheCurrentSubWindowMovesInsideItsWindow) {
  SetLong("SubWindowCount", 1);
  SetAreaPx(1, 1, {150, 150, 750, 750});  // client (40, 40, 120, 120)
  Select(1, 1);
  plat::PumpMessages();
  // A press inside it moves the window; a press elsewhere, then the button held over it, moves it.
  Run("down 330,430\nmove 80,80\nmove 81,81\nmove 300,81\nup 300,81\nmove 300,82");
  EXPECT_EQ(AreaPx(1, 1), (RECT{900, 158, 1500, 758}));  // at the window's right edge
  EXPECT_EQ(AreaPx(1, 0), (RECT{150, 150, 1650, 1950}));
}

TEST_F(PreviewTest, PicturesOfFramesHandlesLabelsAndSubWindows) {
  UsePaint();  // the page painted white
  Counts(2, 1);
  Select(1, 0);
  SetLong("SubWindowCount", 2);
  SetAreaPx(1, 0, {150, 150, 1650, 1950});
  SetAreaPx(1, 1, {150, 150, 750, 750});
  SetAreaPx(1, 2, {150, 900, 1200, 1500});
  SetAreaPx(2, 0, {150, 150, 2400, 3150});  // at window 1's corner: its label moves right
  SetAreaPx(-1, 0, {1875, 150, 2475, 750});
  Select(1, 2);
  Open(200, 260);
  ASSERT_FALSE(rec.recordSize.empty());
  EXPECT_EQ(rec.recordSize.back(), 40u);
  EXPECT_EQ(rec.lastClient, (RECT{0, 0, 200, 260}));
  Compare(Wnd(), "preview-windows.png");
  rec.lPaintResult = 1;  // not painted: grey under the frames
  plat::InvalidateRect(Wnd(), nullptr, false);
  plat::PumpMessages();
  Compare(Wnd(), "preview-grey.png");
}

TEST_F(PreviewTest, PicturesOfTheLabelsOfWindowsAtOneCorner) {
  UsePaint();
  Counts(3, 2);
  // Each window after the first on its side moves its label right by four average character
  // widths; the back labels stand one line lower: -2 always, -1 as it starts where front 1 does.
  SetAreaPx(1, 0, {150, 150, 900, 900});
  SetAreaPx(2, 0, {150, 150, 1500, 1500});
  SetAreaPx(3, 0, {150, 150, 2100, 2100});
  SetAreaPx(-1, 0, {150, 150, 1200, 2400});
  SetAreaPx(-2, 0, {150, 150, 2400, 3150});
  Select(2, 0);
  Open();
  Compare(Wnd(), "preview-labels.png");
}

TEST_F(PreviewTest, APictureDuringADragHoldsNoOldFrameOrLabel) {
  UsePaint();
  Counts(2, 0);
  SetAreaPx(1, 0, {1500, 1800, 2400, 3000});
  SetAreaPx(2, 0, {600, 600, 900, 1500});  // client (80, 80, 120, 200): its label is wider than it
  Select(2, 0);
  Open();
  // The repaint of each step covers where the frame and the label were.
  Run("down 100,150\nmove 110,150\nmove 120,152\nmove 135,160\nmove 150,175");
  ASSERT_EQ(Img().m_iState, SDK_EDIT_MOVE);
  Compare(Wnd(), "preview-drag.png");
  Run("up 150,175\nmove 150,175");
}

}  // namespace
}  // namespace prevtest
