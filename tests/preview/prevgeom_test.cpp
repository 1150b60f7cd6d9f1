// Scan-window geometry: rectangles from and to the inch tags, snapping, sub-windows kept inside,
// the image-to-client mapping, new window numbers and the display scale sent to the application.
#include <climits>

#include "core/sdkerror.h"
#include "preview/prevtags.h"
#include "tests/preview/prevtest.h"

namespace prevtest {
namespace {

using plat::RECT;

TEST_F(PreviewTest, WindowRectTruncatesTheCornerAndRoundsTheSize) {
  Open();
  SetArea(1, 0, Rat(1, 3), Rat(1, 2), Rat(17, 8), Rat(1));
  EXPECT_EQ(AreaPx(1, 0), (RECT{100, 150, 738, 450}));  // 637.5 rounds to 638
  // A position of a millionth's precision: its product with the resolution passes 32 bits.
  SetArea(1, 0, Rat(7200001, 1000000), Rat(0), Rat(1), Rat(1));
  EXPECT_EQ(AreaPx(1, 0).left, 2160);
}

TEST_F(PreviewTest, SnappedInchesFollowTheGridOfTheUnit) {
  Open();
  struct Case {
    int32_t lUnits;
    SDKRatC x, w;
  } cases[] = {
      {1, Rat(3, 8), Rat(17, 8)},       // eighths of an inch, to the nearest
      {2, Rat(80, 254), Rat(540, 254)},  // millimetres: the position down, the size up
      {3, Rat(24, 72), Rat(154, 72)},    // points: the position down, the size up
  };
  for (const Case& c : cases) {
    SetLong("Units", c.lUnits);
    SDKRatC x, y, w, l;
    ASSERT_TRUE(Img().PixelsToSnappedInches({101, 0, 739, 0}, &x, &y, &w, &l));
    EXPECT_EQ(x, c.x) << c.lUnits;
    EXPECT_EQ(w, c.w) << c.lUnits;
    if (c.lUnits == 3) {
      EXPECT_EQ(l, Rat(1, 72));  // a zero size in points is one point
    }
  }
  SetLong("Units", 0);
  SetLong("SnapCoords", 1);
  Img().SetWindowRect({101, 0, 739, 300}, 1, 0, true);  // pixels: exact, no grid
  Select(1, 0);
  EXPECT_EQ(Tag("ImageWidthInch").GetRational(0), Rat(638, 300));
}

TEST_F(PreviewTest, AMovedLeftEdgeKeepsTheRightEdgeOrTheWidth) {
  Open();
  Tenths(true);  // XPositionInch stores tenths of an inch: 101 pixels become 0.3 inch (90 pixels)
  Img().SetWindowRect({101, 30, 701, 330}, 1, 0, false);
  EXPECT_EQ(AreaPx(1, 0), (RECT{90, 30, 701, 330}));
  Img().SetWindowRect({101, 30, 701, 330}, 1, 0, true);
  EXPECT_EQ(AreaPx(1, 0), (RECT{90, 30, 690, 330}));
}

TEST_F(PreviewTest, AWindowKeepsItsSubWindowsInsideEvenWhenItHasOnlyOne) {
  Open();
  Select(1, 0);
  SetLong("SubWindowCount", 1);
  SetArea(1, 1, Rat(1), Rat(1), Rat(2), Rat(1, 8));
  Img().SetWindowRect({0, 0, 600, 600}, 1, 0, true);  // 2 x 2 inches
  Select(1, 1);
  EXPECT_EQ(Tag("XPositionInch").GetRational(0), Rat(0));       // 1 + 2 passed the width
  EXPECT_EQ(Tag("YPositionInch").GetRational(0), Rat(1));

  // Snapped, the sub-window is clipped in pixels and written on the grid.
  SetLong("Units", 1);
  SetLong("SnapCoords", 1);
  SetArea(1, 1, Rat(3), Rat(0), Rat(1), Rat(1));
  Img().SetWindowRect({0, 0, 600, 600}, 1, 0, true);
  // 20 pixels inside the right edge, then eighths (the tag keeps its least width of an inch)
  EXPECT_EQ(AreaPx(1, 1), (RECT{562, 0, 862, 300}));
}

TEST_F(PreviewTest, ClippingKeepsTwentyPixelsOfTheSubWindowInside) {
  struct Case {
    RECT sub, want;
  } cases[] = {
      {{295, 50, 310, 60}, {280, 100, 300, 120}},
      {{250, 120, 400, 140}, {250, 120, 300, 140}},
  };
  for (const Case& c : cases) {
    RECT s = c.sub;
    SDKPrevImgC::ClipSubWindow({100, 100, 300, 300}, &s);
    EXPECT_EQ(s, c.want);
  }
  SDKRatC x = Rat(15, 8), y = Rat(0), w = Rat(1, 8), l = Rat(1);
  SDKPrevImgC::ClipSubWindowInches(Rat(0), Rat(0), Rat(2), Rat(2), &x, &y, &w, &l);
  EXPECT_EQ(w, Rat(1, 4));
  EXPECT_EQ(x, Rat(7, 4));
}

TEST_F(PreviewTest, ImageAndClientPixelsMapEachEdgeSigned) {
  Open();  // 2550 x 3300 image pixels on 340 x 440 client pixels: 7.5 to 1
  RECT c;
  Img().ImageToClient({-75, 150, 1650, 1950}, &c);
  EXPECT_EQ(c, (RECT{-9, 20, 220, 260}));  // -9.5 toward zero, not a huge unsigned edge
  RECT i;
  Img().ClientToImage({300, 20, 400, 60}, &i, true);  // kept on the page, size kept
  EXPECT_EQ(i, (RECT{1800, 150, 2550, 450}));
  host->m_iPageWidthPx = 0;  // a page of no width counts as one pixel
  Img().ImageToClient({1, 0, 1, 0}, &c);
  EXPECT_EQ(c.left, 340);
}

TEST_F(PreviewTest, NewWindowNumbersComeFromOneSideOnly) {
  Open();
  struct Case {
    int32_t f, b;
    bool bBalanced;
    int32_t lCurrent;
    int32_t want;  // 0: none
  } cases[] = {
      {1, 1, true, 1, 2}, {2, 1, true, 1, -2}, {2, 2, true, 1, 3}, {3, 1, true, 1, -2},
      {3, 2, true, 1, 0},    // the back side is full
      {1, 2, false, -1, 0},  // the current side is full: the front side is not tried
      {3, 1, false, 1, 0},   // ... nor the back side
      {1, 1, false, -1, -2}, {1, 1, false, 0, 0},  // both sides selected: none
  };
  for (const Case& c : cases) {
    Counts(c.f, c.b);
    Img().m_iWindow = c.lCurrent;
    int32_t n = 99;
    EXPECT_EQ(Img().FindFreeWindowNumber(c.bBalanced, &n), c.want != 0) << c.f << "," << c.b;
    if (c.want != 0 || c.lCurrent != 0) {
      EXPECT_EQ(n, c.want) << c.f << "," << c.b;
    }
  }
  Select(1, 0);
  for (int32_t count : {0, 1, 2, 3}) {
    SetLong("SubWindowCount", count);
    int32_t n = 99;
    EXPECT_EQ(Img().FindFreeSubWindowNumber(&n), count < 3);
    EXPECT_EQ(n, count < 3 ? count + 1 : 0);
  }
}

TEST_F(PreviewTest, SingleAreaUsesTheCurrentSelection) {
  Select(2, 0);
  Counts(3, 1);
  Open(340, 440, true);
  Img().SetWindowRect({0, 0, 300, 300}, 1, 0, true);  // window 1 asked, window 2 written
  EXPECT_EQ(Long("Window"), 2);
  SetLong("Window", 1);
  EXPECT_NE(Tag("ImageWidthInch").GetRational(0), Rat(1));
  SetLong("Window", 2);
  EXPECT_EQ(Tag("ImageWidthInch").GetRational(0), Rat(1));
}

TEST_F(PreviewTest, AnErrorInsideASelectionPutsTheSelectionBack) {
  Open();
  Counts(3, 2);
  Select(2, 1);
  SDKPrevTagsC tags(*driver);
  try {
    SDKSelectionC sel(tags, true);
    sel.Select(-1, 3);
    SDKRaise(QOX_ERR_PARAM);  // a tag access failing halfway
  } catch (const SDKErrorC& e) {
    EXPECT_EQ(e.Error(), QOX_ERR_PARAM);
  }
  EXPECT_EQ(Long("Window"), 2);
  EXPECT_EQ(Long("SubWindow"), 1);
  EXPECT_THROW(Tag("Window").RestoreValue(), SDKErrorC);  // nothing was left saved
  EXPECT_THROW(Tag("SubWindow").RestoreValue(), SDKErrorC);
}

TEST_F(PreviewTest, TheScaleIsSentAtCreationAsTheApplicationAsks) {
  UsePaint();
  Open(400, 440);
  auto get = [](int32_t tag) { return (tag << 16) | 3; };
  auto set = [](int32_t tag) { return (tag << 16) | 4; };
  std::vector<int32_t> want = {1, get(282), get(283), get(256), get(257), set(4096), set(4098), set(4099)};
  ASSERT_GE(rec.codes.size(), want.size());
  EXPECT_EQ(std::vector<int32_t>(rec.codes.begin(), rec.codes.begin() + 8), want);
  ASSERT_EQ(rec.setValues.size(), 3u);
  EXPECT_EQ(rec.setValues[0], 167118000);  // P 2550, F 1200 (400 x 300 / 100)
  EXPECT_EQ(rec.setValues[1], 4);
  EXPECT_EQ(rec.setValues[2], 1);

  struct Case {
    int32_t xres[2];
    int32_t lPage;
    uint32_t want;
  } cases[] = {
      {{0, 1}, 2550, (1275u << 16) | 60000u},  // d = 1: F 120000, both halved to fit
      {{100, 1}, 0, (1u << 16) | 1200u},       // no page width: P 1
  };
  for (const Case& c : cases) {
    rec.setValues.clear();
    rec.xres[0] = c.xres[0], rec.xres[1] = c.xres[1];
    host->m_iPageWidthPx = c.lPage;
    Img().SetupCallbackScale();
    ASSERT_FALSE(rec.setValues.empty());
    EXPECT_EQ(static_cast<uint32_t>(rec.setValues[0]), c.want);
  }
  Img().m_iState = SDK_EDIT_MOVE;  // during a drag a refresh sends nothing
  rec.setValues.clear();
  Img().Refresh();
  EXPECT_TRUE(rec.setValues.empty());
}

TEST_F(PreviewTest, ANegativeAttachForgetsTheCallback) {
  rec.lAttachResult = -1;
  UsePaint();
  Open();
  EXPECT_EQ(driver->m_pfnPaint, nullptr);
  EXPECT_EQ(rec.codes, std::vector<int32_t>{1});
}

}  // namespace
}  // namespace prevtest
