// Each filter of the chain over one small black and white fixture: what it takes away, what it
// keeps, what it grows.
#include <gtest/gtest.h>

#include <vector>

#include "qoxip/ipclasses.h"
#include "qoxip/ipimage.h"
#include "qoxip/ipstep.h"
#include "qoxip/qoxmdln.h"

using namespace qoxip;
using plat::ComPtr;

namespace {

constexpr int kW = 400, kH = 400;

// A 400 x 400 page at 300 dpi (1 is black): a frame touching the edges, a 2 x 2 speck, a long
// horizontal line, a solid 20 x 20 square by the left edge and one in the middle, a 60 x 30 block.
struct FixtureC {
  std::vector<uint8_t> rows = std::vector<uint8_t>(size_t(QoxmStride(kW, 1, 1)) * kH, 0);
  void Fill(int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) rows[size_t(y) * QoxmStride(kW, 1, 1) + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
  }
  FixtureC() {
    Fill(0, 0, kW, 3);
    Fill(0, kH - 3, kW, 3);
    Fill(0, 0, 3, kH);
    Fill(kW - 3, 0, 3, kH);
    Fill(300, 60, 2, 2);       // speck
    Fill(50, 330, 300, 2);     // line
    Fill(10, 150, 20, 20);     // square by the edge
    Fill(190, 190, 20, 20);    // square in the middle
    Fill(80, 60, 60, 30);      // block
  }
};

struct PageC {
  uint32_t h = 0;
  explicit PageC(const FixtureC& f) {
    QoxmPageNew(&h);
    QoxmPageSet(h, QOXM_ITEM_WIDTH, kW);
    QoxmPageSet(h, QOXM_ITEM_LENGTH, kH);
    QoxmPageSet(h, QOXM_ITEM_BITS, 1);
    QoxmPageSet(h, QOXM_ITEM_XRES, 300);
    QoxmPageSet(h, QOXM_ITEM_YRES, 300);
    QoxmPageWrite(h, f.rows.data(), uint32_t(f.rows.size()));
  }
  ~PageC() { QoxmPageFree(h); }
  QoxmRaster Raster() const {
    QoxmRaster r{};
    QoxmPageRaster(h, &r);
    return r;
  }
  bool Black(int x, int y) const {
    QoxmRaster r = Raster();
    return (r.pData[size_t(y) * r.dwStride + size_t(x) / 8] & (0x80 >> (x % 8))) != 0;
  }
  int Count() const {
    QoxmRaster r = Raster();
    int n = 0;
    for (int y = 0; y < r.lLength; ++y)
      for (int x = 0; x < r.lWidth; ++x) n += (r.pData[size_t(y) * r.dwStride + size_t(x) / 8] >> (7 - x % 8)) & 1;
    return n;
  }
};

TEST(Filters, EachFilterDoesItsJobOnTheFixture) {
  RegisterComponents();
  const FixtureC fixture;
  const int before = PageC(fixture).Count();
  struct {
    const char* step;
    const char* settings;
    // What the filtered page shows.
    bool frame, speck, line, edgeSquare, middleSquare, block;
    int countMin, countMax;  // black pixels after, as a share of before in percent
  } cases[] = {
      {"BorderRemoval", "", false, true, true, true, true, true, 1, 60},
      {"Dilation", "Size=3", true, true, true, true, true, true, 101, 300},
      // The 3-pixel frame keeps its middle line; the 2-pixel features go.
      {"Erosion", "Size=3", true, false, false, true, true, true, 1, 99},
      {"HoleRemoval", "MinSize=10;MaxSize=40;Margin=30", true, true, true, false, true, true, 1, 99},
      {"InvertImage", "", false, false, false, false, false, false, 1000, 100000},
      {"LineRemoval", "MinLength=100", false, true, false, true, true, true, 1, 99},
      {"NoiseRemoval", "MaxSize=3", true, false, true, true, true, true, 99, 99},
      // The 2-pixel features thin to lines of one pixel beside the points looked at.
      {"Skeleton", "", true, false, false, true, true, true, 1, 80},
      {"Smoothing", "Size=3", true, false, false, true, true, true, 1, 99},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.step);
    auto element = ComPtr<IIPElement>::Attach(CreateStepByName(c.step));
    ASSERT_TRUE(element);
    IPStepC* step = StepOf(element.Get());
    ASSERT_EQ(step->SetSettingsText(c.settings), plat::S_OK);
    PageC page(fixture);
    IPImageC image(page.h);
    ASSERT_TRUE(image.Load());
    std::vector<IPFindingC> findings;
    ASSERT_EQ(step->Run(image, findings), plat::S_OK);
    EXPECT_EQ(page.Black(1, 200), c.frame) << "frame";
    EXPECT_EQ(page.Black(300, 60), c.speck) << "speck";
    EXPECT_EQ(page.Black(200, 330), c.line) << "line";
    EXPECT_EQ(page.Black(20, 160), c.edgeSquare) << "edge square";
    EXPECT_EQ(page.Black(200, 200), c.middleSquare) << "middle square";
    EXPECT_EQ(page.Black(110, 75), c.block) << "block";
    const int percent = page.Count() * 100 / before;
    EXPECT_GE(percent, c.countMin);
    EXPECT_LE(percent, c.countMax);
  }
}

// Crop cuts the page to its black pixels and the margin: the frame holds everything.
TEST(Filters, CropKeepsTheBoxOfTheBlackPixelsAndItsMargin) {
  RegisterComponents();
  FixtureC inner;
  inner.rows.assign(inner.rows.size(), 0);
  inner.Fill(100, 120, 50, 40);
  auto element = ComPtr<IIPElement>::Attach(CreateStepByName("Crop"));
  ASSERT_EQ(StepOf(element.Get())->SetSettingsText("Margin=5"), plat::S_OK);
  PageC page(inner);
  IPImageC image(page.h);
  ASSERT_TRUE(image.Load());
  std::vector<IPFindingC> findings;
  ASSERT_EQ(StepOf(element.Get())->Run(image, findings), plat::S_OK);
  EXPECT_EQ(page.Raster().lWidth, 60);
  EXPECT_EQ(page.Raster().lLength, 50);
}

}  // namespace
