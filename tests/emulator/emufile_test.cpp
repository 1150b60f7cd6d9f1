// Image-file sheets: pages that no one here drew (tests/support/pages), read as ink at their own
// size and resolution, sampled into the window and packed as the window asks.
#include "emulator/emufile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "emulator/emuconfig.h"
#include "tests/support/settings_dir.h"

namespace {

std::string Page(const std::string& name) { return std::string(QOX_PAGES_DIR) + "/" + name; }

TEST(EmuImageFile, PngAndTiffAtOneAndEightBitsGiveTheirInkSizeAndResolution) {
  struct Case {
    const char* file;
    int32_t width, length, dpi;
    bool bitonal;
    int32_t x, y;  // a pixel of a bar
  };
  // code128-0: the symbol's first bar at the page's middle row; patchT: a narrow bar first.
  for (const Case& c : {Case{"code128-0.png", 900, 600, 300, true, 250, 300},
                        Case{"patchT-speckle0.1-gain-200.tif", 400, 600, 200, true, 128, 300},
                        Case{"code128-0-crease2-skew1.tif", 600, 400, 200, false, 0, 0},
                        Case{"grey-skewed-page.png", 800, 600, 200, false, 0, 0}}) {
    SCOPED_TRACE(c.file);
    std::string why;
    auto f = emu::LoadEmuImageFile(Page(c.file), &why);
    ASSERT_TRUE(f) << why;
    EXPECT_EQ(f->width, c.width);
    EXPECT_EQ(f->length, c.length);
    EXPECT_EQ(f->xres, c.dpi);
    EXPECT_EQ(f->yres, c.dpi);
    ASSERT_EQ(f->ink.size(), size_t(c.width) * size_t(c.length));
    EXPECT_EQ(f->ink[0], 0) << "the corner is white paper";
    const bool twoLevels = std::all_of(f->ink.begin(), f->ink.end(), [](uint8_t v) { return v == 0 || v == 255; });
    EXPECT_EQ(twoLevels, c.bitonal);
    if (c.bitonal) {
      EXPECT_EQ(f->ink[size_t(c.y) * size_t(c.width) + size_t(c.x)], 255) << "a bar is black";
    }
  }
}

TEST(EmuImageFile, MissingFilesAndOtherFormatsAreRefusedWithTheirReason) {
  TempSettingsDir dir;
  dir.Write("page.bmp", std::string("BM") + std::string(60, '\0'));
  dir.Write("page.txt", "not an image");
  struct Case {
    std::string path;
    const char* why;
  };
  for (const Case& c : {Case{dir.File("none.png"), "cannot be opened"}, Case{dir.File("page.bmp"), "is neither PNG nor TIFF"},
                        Case{dir.File("page.txt"), "is neither PNG nor TIFF"}}) {
    std::string why;
    EXPECT_FALSE(emu::LoadEmuImageFile(c.path, &why)) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
}

TEST(EmuFileImage, TheWindowSamplesTheFileAtItsResolutionAndIsWhiteBeyondIt) {
  // An 8 x 4 file at 100 dpi whose ink tells each pixel.
  emu::EmuImageFile file;
  file.width = 8, file.length = 4, file.xres = file.yres = 100;
  for (int32_t i = 0; i < 32; ++i) file.ink.push_back(uint8_t(i * 8));
  auto ink = [&](int32_t x, int32_t y) { return x < 8 && y < 4 ? file.ink[size_t(y * 8 + x)] : uint8_t{0}; };
  struct Case {
    int32_t dpi, x, y;  // the window's resolution and origin (1/1200 inch)
  };
  for (Case c : {Case{100, 0, 0}, Case{100, 24, 12}, Case{50, 0, 0}, Case{200, 12, 0}}) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi from " << c.x << "," << c.y);
    emu::EmuSideSpec s;
    s.xres = s.yres = c.dpi, s.x = c.x, s.y = c.y, s.width = 120, s.length = 60;  // 0.1 by 0.05 inch
    const int32_t pixels = emu::EmuSidePixels(s), rows = emu::EmuSideRows(s);
    const std::vector<uint8_t> image = emu::EmuFileImage(file, s, {2, 8, false}, rows);
    ASSERT_EQ(image.size(), size_t(pixels * rows));
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < pixels; ++x) {
        // The origins are whole file pixels (12 / 1200 inch each); each window pixel steps 100 / dpi of them.
        const int32_t fx = c.x / 12 + x * 100 / c.dpi, fy = c.y / 12 + y * 100 / c.dpi;
        ASSERT_EQ(image[size_t(y * pixels + x)], ink(fx, fy)) << x << "," << y;
      }
  }
  // Colour carries the grey in all three samples (full white is 255), black and white the ink's half.
  emu::EmuSideSpec s;
  s.xres = s.yres = 100, s.width = 24, s.length = 12;  // two pixels, one row
  EXPECT_EQ(emu::EmuFileImage(file, s, {5, 8, false}, 1), (std::vector<uint8_t>{255, 255, 255, 247, 247, 247}));
  file.ink[0] = 200;
  EXPECT_EQ(emu::EmuFileImage(file, s, {0, 1, false}, 1), (std::vector<uint8_t>{0x80}));
}

TEST(EmuFileSheet, ASheetTakesItsFilesAndTheirSizeAndAnUnreadableFileLeavesTheTestPage) {
  TempSettingsDir dir;
  std::ifstream in(Page("patch2.png"), std::ios::binary);
  dir.Write("own.png", std::string(std::istreambuf_iterator<char>(in), {}));
  dir.Write("setscan.ini", "[Emulator]\nSheets=3\nSheet1=front=" + Page("code128-0.png") + " back=own.png\n" +
                               "Sheet2=back=" + Page("patch2.png") + " size=8.5x11 separator\nSheet3=front=none.png\n");
  const emu::EmuConfig c = emu::LoadEmuConfig();
  ASSERT_EQ(c.scanner.sheetList.size(), 3u);
  const emu::EmuSheet& one = c.scanner.sheetList[0];
  ASSERT_TRUE(one.images[0] && one.images[1]) << "a relative name lies in the settings folder";
  EXPECT_EQ(one.images[1]->width, 600);
  EXPECT_EQ(one.width, 3600) << "the front file's 3 inches";
  EXPECT_EQ(one.length, 2400);
  const emu::EmuSheet& two = c.scanner.sheetList[1];
  EXPECT_TRUE(two.separator && two.images[1] && !two.images[0]);
  EXPECT_EQ(two.width, 10200) << "a size of its own stays";
  const emu::EmuSheet& three = c.scanner.sheetList[2];
  EXPECT_FALSE(three.images[0]);
  EXPECT_EQ(three.width, 0) << "the missing file leaves the paper size";

  for (const char* bad : {"front=", "back=", "front"}) {
    emu::EmuSheet sheet;
    EXPECT_FALSE(emu::ParseEmuSheet(bad, sheet)) << bad;
  }
}

}  // namespace
