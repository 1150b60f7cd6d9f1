// The kit's standard tags of the K773x module started on the emulated K7739D: what its property
// table makes of them.
#include "tests/e2e/k773xhost.h"
#include "tests/e2e/kitids.h"

namespace {

using namespace e2e;
using V = std::vector<int32_t>;
using T = std::vector<std::string>;

class K773xKit : public K773xModule {
 protected:
  void SetUp() override {
    K773xModule::SetUp();
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  }
};

TEST_F(K773xKit, ScanTypesAndWindowsFollowTheFeederAndDuplex) {
  EXPECT_EQ(Choices(kit::kScanType), (V{0, 3, 4}));
  EXPECT_EQ(ChoiceTexts(kit::kScanType), (T{"Automatic", "Feeder", "Duplex"}));
  EXPECT_EQ(Range(kit::kWindow), (V{-1, 1, 1}));
  EXPECT_EQ(ChoiceTexts(kit::kWindow), (T{"Back", "Both", "Front"}));
  EXPECT_EQ(Long(kit::kWindow), 0);
  EXPECT_EQ(Choices(kit::kSamplesPerPixel), (V{1}));  // no colour
  EXPECT_EQ(Choices(kit::kBitsPerSample), (V{1, 8}));
}

TEST_F(K773xKit, ResolutionsFollowTheMode) {
  EXPECT_EQ(Range(kit::kXResolution), (V{50, 400, 1}));
  EXPECT_EQ(Rational(kit::kXResolution), std::make_pair(300, 1));
  EXPECT_EQ(Range(kit::kYResolution), (V{50, 400, 1}));  // Y follows X
  ASSERT_EQ(SetLong(kit::kBitsPerSample, 8), 0);
  EXPECT_EQ(Word(QOX_DRV_CHOICE_COUNT, kit::kXResolution), 1);
  EXPECT_EQ(Rational(kit::kXResolution), std::make_pair(200, 1));
  EXPECT_EQ(Rational(kit::kYResolution), std::make_pair(200, 1));
  ASSERT_EQ(SetLong(kit::kBitsPerSample, 1), 0);
  ASSERT_EQ(SetLong(kit::kXResolution, 150), 0);
  EXPECT_EQ(Rational(kit::kYResolution), std::make_pair(150, 1));
}

TEST_F(K773xKit, FourteenPageSizesWithLetterFirstChosen) {
  ASSERT_EQ(Word(QOX_DRV_CHOICE_COUNT, kit::kPageSize), 14);
  EXPECT_EQ(ChoiceAscii(kit::kPageSize, 13), "Scanner's Maximum");
  EXPECT_EQ(Ascii(kit::kPageSize), "Letter - 8.5 x 11 in");
}

TEST_F(K773xKit, TheAreaIsThePageInPixels) {
  // Letter at 300 dots per inch; widths go by 16 pixels in black and white (two bytes), by 2 in
  // 8-bit gray.
  EXPECT_EQ(Long(kit::kXPosition), 0);
  EXPECT_EQ(Long(kit::kImageWidth), 2544);
  EXPECT_EQ(Long(kit::kImageLength), 3300);
  V width = Range(kit::kImageWidth);
  EXPECT_EQ(width[1], 2544);
  EXPECT_EQ(width[2], 16);
  ASSERT_EQ(SetLong(kit::kBitsPerSample, 8), 0);  // 200 dots per inch in gray
  EXPECT_EQ(Long(kit::kImageWidth), 1700);
  EXPECT_EQ(Long(kit::kImageLength), 2200);
  ASSERT_EQ(SetLong(kit::kXPosition, 100), 0);  // half an inch
  EXPECT_EQ(Long(kit::kXPosition), 100);
  EXPECT_EQ(Long(kit::kImageWidth), 1600);
}

}  // namespace
