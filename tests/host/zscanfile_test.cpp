// zena-scan's page files: names from the batch pattern, files that appear only whole, and the
// TIFF and PNG writers read back pixel for pixel.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/zscanfile.h"
#include "host/zscantags.h"
#include "tests/host/image_decode.h"
#include "tests/support/settings_dir.h"

namespace {

using zscan::FormatE;
using zscan::ImageC;

// Binary mode and a stream copy keep zero bytes and line ends, so the result can be compared byte
// for byte; a file that does not open reads as an empty string.
std::string Slurp(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ZScanPattern, ExpandsOnlyTheNumberAndThePercent) {
  struct Case {
    const char* pattern;
    int n;
    const char* name;
  } cases[] = {
      {"out%d.tif", 7, "out7.tif"},   {"p%03d.png", 7, "p007.png"}, {"p%03d.png", 1234, "p1234.png"},
      {"100%%-%d", 2, "100%-2"},      {"plain.tif", 3, "plain.tif"}, {"%d-%d", -1, "-1--1"},
      {"n%04d", -5, "n-005"},
  };
  // The cases fix three rules: every %d takes the same number, a number longer than its width is
  // not cut (1234 in %03d), and the width counts the minus sign (-5 in %04d gives -005).
  for (const Case& c : cases) EXPECT_EQ(zscan::ExpandPattern(c.pattern, c.n), c.name) << c.pattern;
  // Among the refused patterns are a width without the leading zero, a percent at the very end and
  // a width of absurd length; each must throw before any name comes out.
  for (const char* bad : {"%s.tif", "%x", "%5d", "a%", "%n", "%.3d", "%ld", "%099999999999d"})
    EXPECT_THROW(zscan::ExpandPattern(bad, 1), zscan::UsageErrorC) << bad;
}

class ZScanFiles : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return dir.File(name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  TempSettingsDir dir;
};

TEST_F(ZScanFiles, AFileAppearsOnlyWholeAndReplacesAnOldOneOnlyThen) {
  dir.Write("page.tif", "old");
  {
    // The inner scope matters: the part is destroyed at its end without a Commit, which has to
    // remove the .part file and leave the old page untouched.
    zscan::PartFileC part(File("page.tif"));
    EXPECT_TRUE(Exists("page.tif.part"));
    // Another writer of the same name is refused while the part exists.
    EXPECT_THROW(zscan::PartFileC(File("page.tif")), zscan::FileErrorC);
  }
  EXPECT_FALSE(Exists("page.tif.part")) << "a dropped page leaves nothing";
  EXPECT_EQ(dir.Read("page.tif"), "old");

  zscan::PartFileC part(File("page.tif"));
  // The test closes the descriptor it took itself, and does so before Commit, so the three bytes
  // are written by the time the file gets its final name.
  int fd = part.TakeFd();
  ASSERT_EQ(write(fd, "new", 3), 3);
  close(fd);
  part.Commit();
  EXPECT_EQ(dir.Read("page.tif"), "new");
  EXPECT_FALSE(Exists("page.tif.part"));
}

// A page of w x h pixels with a pattern a row or a pixel off would break.
std::vector<uint8_t> Bilevel(int32_t w, int32_t h) {
  // Rows are padded to whole bytes: 203 pixels take 26 bytes, whose last 5 bits stay zero.
  size_t row = (static_cast<size_t>(w) + 7) / 8;
  std::vector<uint8_t> data(row * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if ((x * 7 + y * 3) % 11 < 4 || x == y) data[y * row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return data;
}

// The image only points into the caller's vector, so the vector must outlive it and must not be
// resized while it is in use.
ImageC Image(std::vector<uint8_t>& data, int32_t w, int32_t h, int bits, int photometric) {
  ImageC img;
  img.lWidth = w;
  img.lLength = h;
  img.iBits = bits;
  img.iPhotometric = photometric;
  img.dXRes = img.dYRes = 300;
  img.pData = data.data();
  img.nBytes = data.size();
  return img;
}

// The 8-bit samples of the bytes as the page means them: black 0, white 255.
uint8_t Sample(const std::vector<uint8_t>& data, int32_t w, int bits, int photometric, int32_t x, int32_t y) {
  // Works out the expected value from the raw bytes without the writer or the decoder, so an error
  // in either shows up as a difference.
  uint8_t v;
  if (bits == 1) {
    size_t row = (static_cast<size_t>(w) + 7) / 8;
    v = ((data[y * row + x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
  } else {
    v = data[static_cast<size_t>(y) * w + x];
  }
  // Photometric 0 means that zero is white, hence the flip: a stored 0 is expected as 255.
  return photometric == 0 ? static_cast<uint8_t>(255 - v) : v;
}

void ExpectPixels(const testimg::PageC& page, const std::vector<uint8_t>& data, int32_t w, int32_t h, int bits,
                  int photometric) {
  // The sizes are asserted first because At does no bounds check; a smaller page would be read
  // past its end.
  ASSERT_EQ(page.lWidth, w);
  ASSERT_EQ(page.lLength, h);
  // Differences are counted and reported once, since a page of 203 x 61 could otherwise print
  // 12383 failures.
  int wrong = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) wrong += page.At(x, y) != Sample(data, w, bits, photometric, x, y);
  EXPECT_EQ(wrong, 0);
}

TEST_F(ZScanFiles, PagesReadBackPixelForPixel) {
  struct Case {
    int bits;
    int photometric;
    FormatE format;
    int compression;  // of the TIFF written
  } cases[] = {
      {1, 0, FormatE::Tiff, COMPRESSION_CCITTFAX4}, {1, 1, FormatE::Tiff, COMPRESSION_CCITTFAX4},
      {8, 0, FormatE::Tiff, COMPRESSION_NONE},      {8, 1, FormatE::Tiff, COMPRESSION_NONE},
      {1, 0, FormatE::Png, 0},                      {8, 0, FormatE::Png, 0},
      {8, 1, FormatE::Png, 0},
  };
  const int32_t w = 203, h = 61;  // a width off the byte
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, photometric " + std::to_string(c.photometric));
    std::vector<uint8_t> data = Bilevel(w, h);
    if (c.bits == 8) {
      data.resize(static_cast<size_t>(w) * h);
      // Neighbours differ by 37 modulo 251, and a pixel differs from the one below it by 232, so a
      // shift by one pixel or one row cannot go unnoticed.
      for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 % 251);
    }
    // The comparison uses a copy taken before the write, so it holds whatever the writer does to
    // the buffer it is given.
    const std::vector<uint8_t> original = data;
    ImageC img = Image(data, w, h, c.bits, c.photometric);
    std::string name = File(c.format == FormatE::Png ? "p.png" : "p.tif");
    zscan::WritePageFile(name, c.format, img);
    std::vector<testimg::PageC> pages = c.format == FormatE::Png ? testimg::ReadPng(name) : testimg::ReadTiff(name);
    ASSERT_EQ(pages.size(), 1u);
    if (c.format == FormatE::Tiff) {
      EXPECT_EQ(pages[0].iCompression, c.compression);
      EXPECT_EQ(pages[0].dXRes, 300);
    }
    ExpectPixels(pages[0], original, w, h, c.bits, c.photometric);
  }
}

TEST_F(ZScanFiles, CompressedDataFromTheScannerIsKeptAsItCame) {
  // G4 data as a scanner would send it: the strip of a file written from raw pixels.
  const int32_t w = 120, h = 40;
  std::vector<uint8_t> data = Bilevel(w, h);
  const std::vector<uint8_t> original = data;
  ImageC img = Image(data, w, h, 1, 0);
  zscan::WritePageFile(File("raw.tif"), FormatE::Tiff, img);
  TIFF* tif = TIFFOpen(File("raw.tif").c_str(), "r");
  ASSERT_NE(tif, nullptr);
  // Only strip 0 is taken, so all 40 rows have to be in it; the pixel comparison below would show
  // any that were missing.
  std::vector<uint8_t> g4(static_cast<size_t>(TIFFRawStripSize(tif, 0)));
  ASSERT_GT(TIFFReadRawStrip(tif, 0, g4.data(), static_cast<tmsize_t>(g4.size())), 0);
  TIFFClose(tif);

  // The width and length still describe the page, while the byte count is now that of the
  // compressed strip and no longer 15 bytes times 40 rows.
  ImageC scanned = Image(g4, w, h, 1, 0);
  scanned.iCompression = COMPRESSION_CCITTFAX4;
  zscan::WritePageFile(File("g4.tif"), FormatE::Tiff, scanned);
  std::vector<testimg::PageC> pages = testimg::ReadTiff(File("g4.tif"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].iCompression, COMPRESSION_CCITTFAX4);
  ExpectPixels(pages[0], original, w, h, 1, 0);

  // A JPEG stream is the file itself.
  std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 0xFF, 0xD9};
  ImageC j = Image(jpeg, 8, 8, 8, 1);
  j.iCompression = 6;
  zscan::WritePageFile(File("p.jpg"), FormatE::Jpeg, j);
  // Bytes are compared here, not pixels: the nine that went in must be the nine in the file, with
  // nothing added around them.
  EXPECT_EQ(Slurp(File("p.jpg")), std::string(jpeg.begin(), jpeg.end()));
}

TEST_F(ZScanFiles, AMultiPageFileHoldsTheAddedPagesAndAppearsOnlyWithOne) {
  {
    // Finish answers false when no page was added, and the scope ends the writer before the checks
    // that neither the file nor its part is left.
    zscan::MultiTiffC none(File("none.tif"));
    EXPECT_FALSE(none.Finish());
  }
  EXPECT_FALSE(Exists("none.tif"));
  EXPECT_FALSE(Exists("none.tif.part"));

  zscan::MultiTiffC all(File("all.tif"));
  std::vector<uint8_t> a = Bilevel(64, 10), b = Bilevel(32, 20);
  const std::vector<uint8_t> a0 = a, b0 = b;
  // The two pages differ in size and in photometric, so each must carry its own tags; settings
  // carried over from the first would spoil the second.
  ImageC ia = Image(a, 64, 10, 1, 0), ib = Image(b, 32, 20, 1, 1);
  all.Add(ia);
  all.Add(ib);
  // Added pages stay out of sight under the final name until Finish.
  EXPECT_FALSE(Exists("all.tif"));
  EXPECT_TRUE(all.Finish());
  std::vector<testimg::PageC> pages = testimg::ReadTiff(File("all.tif"));
  ASSERT_EQ(pages.size(), 2u);
  ExpectPixels(pages[0], a0, 64, 10, 1, 0);
  ExpectPixels(pages[1], b0, 32, 20, 1, 1);
}

}  // namespace
