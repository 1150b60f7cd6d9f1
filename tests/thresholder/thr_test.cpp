// The thresholder library as the driver loads it, on pages of uneven light and on bad JPEG,
// and the fix-up tool around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/sdkthr.h"
#include "tests/core/logcapture.h"

namespace {

// With the variable unset the result is "", so paths such as BuildDir() + "/qox-fixup" start at
// the root of the file system.
std::string BuildDir() {
  const char* d = std::getenv("QOX_BUILD_DIR");
  return d ? d : "";
}

// A page whose light falls from 240 on the left to 90 on the right, with dark strokes 80 levels
// below the light around them; ink marks where the strokes are.
struct PageC {
  uint32_t width = 600, length = 300;
  std::vector<uint8_t> gray, ink;
  PageC() {
    gray.resize(size_t{width} * length);
    ink.resize(gray.size());
    for (uint32_t y = 0; y < length; ++y)
      for (uint32_t x = 0; x < width; ++x) {
        // x = 0 gives 240 and x = 599 gives 240 - 149 = 91, so strokes run from 160 on the left to
        // 11 on the right. The left strokes are lighter than the paper on the right: no single
        // threshold for the whole page can part ink from light.
        const int light = 240 - static_cast<int>(150 * x / width);
        const bool stroke = (x % 40 < 3) || (y % 30 < 2 && x % 80 < 50);
        ink[y * width + x] = stroke;
        gray[y * width + x] = static_cast<uint8_t>(stroke ? light - 80 : light);
      }
  }
};

std::vector<uint8_t> Jpeg(const PageC& page, int quality) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With out still null, libjpeg allocates the buffer itself and enlarges it as needed. Destroying
  // the compressor does not release it, hence the separate free below.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = page.width;
  c.image_height = page.length;
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  // The defaults depend on the colour space set above and also reset quality and density, so those
  // two have to be set after this call.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.density_unit = 1;
  c.X_density = c.Y_density = 200;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(page.gray.data()) + size_t{c.next_scanline} * page.width;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

class Thresholder : public ::testing::Test {
 protected:
  Thresholder() { SDKThrLoad(state, BuildDir()); }
  ~Thresholder() override { SDKThrUnload(state); }

  // Opens the kind, writes the source in blocks of 1000 bytes and reads the whole result.
  int32_t Threshold(uint32_t dwFlags, const std::vector<uint8_t>& src, bool bJpeg, uint32_t width, uint32_t length,
                    std::vector<uint8_t>& out, ThrPageInfo& info) {
    // A test may call this several times on one state, so the previous opening is closed first,
    // even one that an early return below left open.
    state.pfnClose(&state.openRec);
    state.openRec.dwVersion = THR_OPEN_VERSION;
    if (int32_t r = state.pfnOpen(&state.openRec, dwFlags)) return r;
    ThrParams params{{50, 50, 2}};
    if (int32_t r = state.openRec.pfnSetGeneric(&state.openRec, &params)) return r;
    // Clearing the record also clears dwPageMark, so the first write begins a new page.
    info = ThrPageInfo{};
    info.dwRecord = THR_PAGE_RECORD;
    if (bJpeg) {
      // Four letters without a terminator. Size, depth and resolution stay zero here, so for a
      // JPEG they can only come from the stream.
      std::memcpy(&info.dwSourceFormat, "JPEG", 4);
    } else {
      info.dwSourceWidth = width;
      info.dwSourceLength = length;
      info.dwSourceBits = 8;
      info.dwSourceXRes = info.dwSourceYRes = 300;
    }
    // Blocks do not line up with rows: at 600 bytes a row the first block ends 400 pixels into the
    // second row. The last block may be shorter, and an empty source writes nothing.
    for (size_t i = 0; i < src.size(); i += 1000) {
      info.pSource = src.data() + i;
      info.dwSourceBytes = static_cast<uint32_t>(std::min<size_t>(1000, src.size() - i));
      if (int32_t r = state.openRec.pfnWrite(&state.openRec, &info)) return r;
    }
    out.clear();
    uint8_t buffer[8192];
    // A full buffer means more may follow, a partly filled one ends the page. The 22500 bytes of
    // the 600 by 300 page come as 8192, 8192 and 6116.
    do {
      info.pDest = buffer;
      info.dwDestSize = sizeof buffer;
      if (int32_t r = state.openRec.pfnRead(&state.openRec, &info)) return r;
      out.insert(out.end(), buffer, buffer + info.dwDestCount);
    } while (info.dwDestCount == info.dwDestSize);
    return 0;
  }

  // The share of pixels whose bit says what the page has there.
  static double Agreement(const PageC& page, const std::vector<uint8_t>& bits) {
    // Rows are padded to whole bytes, the leftmost pixel is the highest bit and a set bit is
    // black: x = 10 is byte 1, mask 0x20. bits must hold rowBytes * length bytes, as no index is
    // checked.
    const size_t rowBytes = (page.width + 7) / 8;
    size_t right = 0;
    for (uint32_t y = 0; y < page.length; ++y)
      for (uint32_t x = 0; x < page.width; ++x) {
        const bool black = bits[y * rowBytes + x / 8] & (0x80 >> (x % 8));
        right += black == static_cast<bool>(page.ink[y * page.width + x]);
      }
    return static_cast<double>(right) / (page.width * page.length);
  }

  SDKThrStateC state;
};

TEST_F(Thresholder, LoadsFromTheFolderWithItsModesAndVersion) {
  ASSERT_TRUE(state.IsLoaded());
  EXPECT_EQ(state.lModeCount, 3);
  EXPECT_EQ((std::vector<int32_t>(state.alModes, state.alModes + 3)), (std::vector<int32_t>{4, 5, 3}));
  EXPECT_STREQ(state.szVersion, "K773x software thresholder 1.0");
  EXPECT_EQ(state.openRec.dwVersion, THR_OPEN_VERSION);
}

TEST_F(Thresholder, FindsStrokesUnderUnevenLight) {
  const PageC page;
  for (uint32_t flags : {THR_OPEN_LOCAL_MEAN, THR_OPEN_MEAN_DEVIATION}) {
    std::vector<uint8_t> out;
    ThrPageInfo info;
    ASSERT_EQ(Threshold(flags, page.gray, false, page.width, page.length, out, info), 0);
    EXPECT_EQ(info.dwDestWidth, page.width);
    EXPECT_EQ(info.dwDestLength, page.length);
    EXPECT_EQ(info.dwDestXRes, 300u);
    ASSERT_EQ(out.size(), size_t{(page.width + 7) / 8} * page.length);
    // Of the 180000 pixels 20400 are ink, so an all-white answer would already agree on about
    // 0.89; this bound allows fewer than 1800 wrong ones.
    EXPECT_GT(Agreement(page, out), 0.99) << std::hex << flags;
  }
}

TEST_F(Thresholder, BrightnessLightensThePage) {
  const PageC page;
  auto blacks = [&](int32_t brightness) {
    state.pfnClose(&state.openRec);
    state.openRec.dwVersion = THR_OPEN_VERSION;
    EXPECT_EQ(state.pfnOpen(&state.openRec, THR_OPEN_MEAN_DEVIATION), 0);
    ThrParams params{{brightness, 50, 2}};
    state.openRec.pfnSetGeneric(&state.openRec, &params);
    ThrPageInfo info{};
    info.dwRecord = THR_PAGE_RECORD;
    // Only the width is given: the length stays 0 and the whole page goes in one write, unlike in
    // Threshold.
    info.dwSourceWidth = page.width;
    info.dwSourceBits = 8;
    info.pSource = page.gray.data();
    info.dwSourceBytes = static_cast<uint32_t>(page.gray.size());
    EXPECT_EQ(state.openRec.pfnWrite(&state.openRec, &info), 0);
    std::vector<uint8_t> out((page.width + 7) / 8 * page.length);
    info.pDest = out.data();
    info.dwDestSize = static_cast<uint32_t>(out.size());
    EXPECT_EQ(state.openRec.pfnRead(&state.openRec, &info), 0);
    size_t n = 0;
    // Counting whole bytes is exact only because 600 pixels fill 75 bytes, with no padding bits.
    for (uint8_t b : out) n += static_cast<size_t>(__builtin_popcount(b));
    return n;
  };
  EXPECT_GT(blacks(20), blacks(50));
  EXPECT_GT(blacks(50), blacks(90));
}

TEST_F(Thresholder, DecodesJpegPagesAsGrayAndRefusesBadOnes) {
  const PageC page;
  std::vector<uint8_t> out;
  ThrPageInfo info;
  ASSERT_EQ(Threshold(THR_OPEN_MEAN_DEVIATION, Jpeg(page, 90), true, 0, 0, out, info), 0);
  EXPECT_EQ(info.dwDestWidth, page.width);
  EXPECT_EQ(info.dwDestLength, page.length);
  EXPECT_EQ(info.dwDestXRes, 200u) << "the stream's own density";
  // Looser than for raw gray, because JPEG at quality 90 is lossy and disturbs the stroke edges.
  EXPECT_GT(Agreement(page, out), 0.98);

  std::vector<uint8_t> truncated = Jpeg(page, 90);
  truncated.resize(200);
  std::vector<uint8_t> garbage(5000, 0x5A);
  // The first stream starts as a real JPEG and stops after 200 bytes; the second lacks the FF D8
  // that opens one. Threshold returns the first error of any step, so either a write or the read
  // may refuse them.
  for (const std::vector<uint8_t>* bad : {&truncated, &garbage})
    EXPECT_NE(Threshold(THR_OPEN_LOCAL_MEAN, *bad, true, 0, 0, out, info), 0);
}

TEST_F(Thresholder, ARecordNotMarkedYetStartsANewPage) {
  const PageC page;
  std::vector<uint8_t> first, second;
  ThrPageInfo info;
  ASSERT_EQ(Threshold(THR_OPEN_LOCAL_MEAN, page.gray, false, page.width, page.length, first, info), 0);
  EXPECT_NE(info.dwPageMark, 0u);
  // All 180000 bytes are written again, but with 100 rows announced only 75 * 100 = 7500 bytes may
  // come back.
  ASSERT_EQ(Threshold(THR_OPEN_LOCAL_MEAN, page.gray, false, page.width, 100, second, info), 0);
  EXPECT_EQ(second.size(), size_t{(page.width + 7) / 8} * 100) << "the length cuts the rows";
}

TEST(ThresholderLoad, AMissingOrIncompleteLibraryLeavesTheDriverWithout) {
  for (const std::string& folder : {BuildDir() + "/no-such-folder", BuildDir() + "/thrpartial", std::string("."),
                                    std::string("")}) {
    // Only what is logged after this mark is searched; otherwise the first folder's messages would
    // satisfy the checks for the others.
    const size_t mark = LogCapture::Mark();
    SDKThrStateC state;
    SDKThrLoad(state, folder);
    EXPECT_FALSE(state.IsLoaded()) << folder;
    EXPECT_EQ(state.lModeCount, 0);
    EXPECT_STREQ(state.szVersion, "Calbrite Thresholder Not Used");
    const std::string log = LogCapture::Since(mark);
    EXPECT_NE(log.find("Software thresholding enabled.  trying to load THR.DLL"), std::string::npos);
    EXPECT_NE(log.find("need thresholder, but not loaded"), std::string::npos) << folder;
  }
}

// Runs the fix-up tool of a folder on the text; its output.
std::string RunTool(const std::string& tool, const std::string& in) {
  const std::string file = testing::TempDir() + "fixup-in.txt";
  FILE* f = std::fopen(file.c_str(), "w");
  std::fputs(in.c_str(), f);
  std::fclose(f);
  // popen connects one direction only, here the tool's output, so the input comes from a file. The
  // quotes keep paths with spaces whole.
  FILE* p = popen(("'" + tool + "' < '" + file + "'").c_str(), "r");
  std::string out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

TEST(FixupTool, ThresholdsWithTheLibraryBesideItAndRunsWithoutOneElsewhere) {
  // Two rows of eight pixels: eight dark bytes of 10, then eight light ones of ff. Thresholding
  // packs each row into one byte, hence the data ff00 expected below.
  const std::string page = "ws 1\nlong 30775 1\nlong 259 1\nlong 256 8\nlong 257 2\nlong 4165 5\n"
                           "data 1010101010101010ffffffffffffffff\nwd\n";
  const std::string out = RunTool(BuildDir() + "/qox-fixup", page);
  EXPECT_NE(out.find("long 258 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("data ff00\nwd\nsd\n"), std::string::npos) << out;

  // A copy alone in another folder (with the platform library it needs, without thr.so).
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "fixup-alone";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(BuildDir() + "/qox-fixup", dir / "qox-fixup", std::filesystem::copy_options::overwrite_existing);
  for (const auto& e : std::filesystem::directory_iterator(BuildDir()))
    if (e.path().filename().string().rfind("libqoxplat", 0) == 0)
      std::filesystem::copy_file(e.path(), dir / e.path().filename(), std::filesystem::copy_options::overwrite_existing);
  // Without the library the data passes through unchanged; only the "long 30775 1" line is gone
  // and "sd" is added at the end.
  EXPECT_EQ(RunTool((dir / "qox-fixup").string(), page),
            "ws 1\nlong 259 1\nlong 256 8\nlong 257 2\nlong 4165 5\ndata 1010101010101010ffffffffffffffff\nwd\nsd\n");
}

}  // namespace
