// Compressed sides through the exported entry point on the emulated K7739D: the host receives
// the codes the scanner sent, and they decode to the side's rows; the raw JPEG dump writes only
// into its named folder.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "emulator/emucompress.h"
#include "model/k773xdrv.h"
#include "platform/ccittg4.h"
#include "tests/e2e/k773xscanhost.h"

namespace {

using e2e::K773xScanModule;
using namespace e2e::k773xtag;

constexpr uint16_t kTagCompression = 259;
constexpr uint16_t kTagSamplesPerPixel = 277;
constexpr uint16_t kTagGroup3Options = 292;
constexpr uint16_t kTagKFactor = 1292;
// The kit's compression values.
constexpr int32_t kNone = 1, kCcittG3 = 3, kCcittG4 = 4, kJpeg = 6;

// Black and white in each CCITT coding: the code the host gets is the scanner's, and it decodes
// to the side's rows bit for bit.
TEST_F(K773xScanModule, CcittSidesReachTheHostAsCodedAndDecodeToTheirRows) {
  struct Case {
    int32_t compression;
    int32_t g3Options;  // -1: not set
    int32_t k;          // -1: not set
    plat::CcittKindE kind;
  };
  const Case cases[] = {
      {kCcittG3, 0, -1, plat::CcittKindE::Group3OneD},
      {kCcittG3, 1, 2, plat::CcittKindE::Group3TwoD},
      {kCcittG3, 1, 4, plat::CcittKindE::Group3TwoD},
      {kCcittG4, -1, -1, plat::CcittKindE::Group4},
  };
  std::vector<std::vector<uint8_t>> codes;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "compression " << c.compression << " options " << c.g3Options << " K " << c.k);
    hooks->pfnResetEmulator();
    Start("Sheets=1\n");
    Feeder();
    ASSERT_EQ(SetLong(kTagBitsPerSample, 1), 0);
    ASSERT_EQ(SetLong(kTagCompression, c.compression), 0);
    ASSERT_EQ(Long(kTagCompression), c.compression);
    if (c.g3Options >= 0) {
      ASSERT_EQ(SetLong(kTagGroup3Options, c.g3Options), 0);
    }
    if (c.k >= 0) {
      ASSERT_EQ(SetLong(kTagKFactor, c.k), 0);
    }
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), 2u);
    const PageC& p = pages[0];
    EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
    EXPECT_TRUE(p.bytes == Generated(1, false)) << "the code as sent";
    const std::vector<uint8_t> raw = Scanner().RawSideImage(1, emu::EmuSheet(), false);
    EXPECT_LT(p.bytes.size(), raw.size() / 4) << "coded, not raw";
    const emu::EmuSideSpec side = Scanner().SideSpec(1, emu::EmuSheet(), false);
    std::vector<uint8_t> rows;
    EXPECT_EQ(plat::CcittDecode(p.bytes, static_cast<uint32_t>(emu::EmuSidePixels(side)),
                                static_cast<uint32_t>(emu::EmuSideRows(side)), plat::CcittCodingC{c.kind, 4}, rows),
              emu::EmuSideRows(side));
    EXPECT_TRUE(rows == raw) << rows.size() << " bytes decoded, " << raw.size() << " in the side";
    codes.push_back(p.bytes);
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_FALSE(codes[1] == codes[2]) << "K reaches the coding";
}

// Grey and colour offered uncompressed or in JPEG (the K7739D's own table offers neither), for
// the K7739D's model code and for model code -1 (a model of the family this module does not name,
// with the JPEG option): forced before the driver opens, it reads the same rows.
class K773xJpegModule : public K773xScanModule {
 protected:
  void Configure() override {
    for (int32_t mode : {1100, 1200}) {
      hooks->pfnSetModelProperty(mode, 1, nullptr);
      hooks->pfnSetModelProperty(mode + 4, 0x41, nullptr);  // none and JPEG
      hooks->pfnSetModelProperty(mode + 5, 0x80, nullptr);  // 8 bits
    }
  }
  // A driver opened anew for the model code.
  void Reopen(int32_t lModel) {
    drv.Close();
    hooks->pfnForceModelCode(lModel != 150, lModel);
    hooks->pfnForceOptions(lModel == -1 ? uint32_t{K773X_OPT_JPEG} : 0u, 0);
    ASSERT_EQ(drv.Open(), 0);
  }
  void Format(int32_t lSamples, int32_t lCompression) {
    Feeder();
    ASSERT_EQ(SetLong(kTagSamplesPerPixel, lSamples), 0);
    ASSERT_EQ(SetLong(kTagBitsPerSample, 8), 0);
    ASSERT_EQ(SetLong(kTagXResolution, 100), 0);
    ASSERT_EQ(SetLong(kTagYResolution, 100), 0);
    ASSERT_EQ(SetLong(kTagCompression, lCompression), 0);
    ASSERT_EQ(Long(kTagSamplesPerPixel), lSamples);
    ASSERT_EQ(Long(kTagBitsPerSample), 8);
    ASSERT_EQ(Long(kTagCompression), lCompression);
  }
  void Jpeg(int32_t lSamples) { Format(lSamples, kJpeg); }
};

// Uncompressed sides are the generator's bytes; JPEG sides are the scanner's JFIF and decode to
// the side's samples within the coding's losses.
TEST_F(K773xJpegModule, GreyAndColourSidesReachTheHostForEitherModelCode) {
  struct Case {
    int32_t model, samples, compression;
  };
  std::vector<Case> cases;
  for (int32_t model : {150, -1})
    for (int32_t compression : {kNone, kJpeg})
      for (int32_t samples : {1, 3}) cases.push_back({model, samples, compression});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << ", " << c.samples << " samples, compression "
                                    << c.compression);
    hooks->pfnResetEmulator();
    Reopen(c.model);
    Start("Sheets=1\n");
    Format(c.samples, c.compression);
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), 2u);
    const PageC& p = pages[0];
    EXPECT_EQ(p.last, e2e::Shifted(QOX_ERR_ENDZONE));
    EXPECT_TRUE(p.bytes == Generated(1, false)) << "the side as sent";
    const std::vector<uint8_t> raw = Scanner().RawSideImage(1, emu::EmuSheet(), false);
    const emu::EmuSideSpec side = Scanner().SideSpec(1, emu::EmuSheet(), false);
    EXPECT_EQ(raw.size(), static_cast<size_t>(emu::EmuSidePixels(side)) * emu::EmuSideRows(side) * c.samples);
    if (c.compression == kNone) {
      EXPECT_TRUE(p.bytes == raw) << "uncompressed";
      continue;
    }
    emu::EmuJpegImage image;
    ASSERT_TRUE(emu::EmuDecodeJpeg(p.bytes, image));
    EXPECT_EQ(image.width, emu::EmuSidePixels(side));
    EXPECT_EQ(image.components, c.samples);
    ASSERT_EQ(image.samples.size(), raw.size());
    uint64_t off = 0;
    for (size_t i = 0; i < raw.size(); ++i) off += static_cast<uint64_t>(std::abs(image.samples[i] - raw[i]));
    EXPECT_LT(off / raw.size(), 16u) << "mean difference per sample";
  }
}

// "JPEGRaw" dumps each JPEG side into the folder "JPEGRawFolder" names, as the host received it,
// readable by the user alone; without the folder nothing is written anywhere.
TEST_F(K773xJpegModule, TheRawDumpWritesOnlyIntoItsNamedFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(settings.Path()) / "dump";
  fs::create_directory(folder);
  const fs::path cwd = fs::current_path();
  auto dumps = [](const fs::path& at) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(at))
      if (e.path().filename().string().rfind("6130raw", 0) == 0) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  const size_t before = dumps(cwd).size();
  for (bool named : {true, false}) {
    SCOPED_TRACE(named ? "named folder" : "no folder");
    hooks->pfnResetEmulator();
    Start("Sheets=2\n", "JPEGRaw=1\n" + (named ? "JPEGRawFolder=" + folder.string() + "\n" : std::string()));
    Jpeg(1);
    std::vector<PageC> pages = ReadBatch();
    ASSERT_EQ(pages.size(), 3u);
    if (named) {
      std::vector<fs::path> files = dumps(folder);
      ASSERT_EQ(files.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        std::ifstream in(files[i], std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(bytes == pages[i].bytes) << files[i];
        struct stat st {};
        ASSERT_EQ(stat(files[i].c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
      }
    }
    EXPECT_EQ(dumps(cwd).size(), before) << "never into the current folder";
    drv.Close();
    ASSERT_EQ(drv.Open(), 0);
  }
  EXPECT_EQ(dumps(folder).size(), 2u) << "the scan without a folder wrote nothing";
}

}  // namespace
