// Gamma tables and dither patterns loaded from files through QoxMain into the K773x's data tags;
// the open-file dialog answers the file QOX_OPEN_FILE names.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/k773xhost.h"

namespace {

using e2e::K773xModule;

// Writes table files, has the driver load them through its read messages, and checks the result
// through the tags. The fixture starts the driver and picks one file path; Choose fills that file
// and names it in QOX_OPEN_FILE, and the next read message loads it into the tag whose id is its
// first parameter. Clearing the variable stands for a cancelled dialog. Later checks can depend on
// earlier loads: the table that must survive the cancel is the one loaded first.
constexpr uint16_t kGammaData = 1387, kGammaLength = 1371;
constexpr uint16_t kDitherData = 1352, kDitherWidth = 1336, kDitherLength = 1304;

class K773xGammaTest : public K773xModule {
 protected:
  void SetUp() override {
    K773xModule::SetUp();
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    m_path = settings.File("table.txt");
  }
  void TearDown() override {
    unsetenv("QOX_OPEN_FILE");
    K773xModule::TearDown();
  }
  void Choose(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // variable names it.
    std::ofstream(m_path, std::ios::binary) << text;
    setenv("QOX_OPEN_FILE", m_path.c_str(), 1);
  }
  std::string m_path;
};

TEST_F(K773xGammaTest, FilesLoadIntoTheDataTagsAndACancelIsNoFailure) {
  std::string gamma = "K773x gamma\r\n256\r\n";
  // Descending values tell a loaded table from one of zeros or of plain indexes: entry 0 reads 255
  // and entry 255 reads 0.
  for (int i = 0; i < 256; ++i) gamma += std::to_string(255 - i) + "\r\n";
  Choose(gamma);
  ASSERT_EQ(drv.Send(QOX_DRV_READ_GAMMA_FILE, kGammaData, 0), 0);
  EXPECT_EQ(Long(kGammaLength), 256);
  EXPECT_EQ(Long(kGammaData, 0), 255);
  EXPECT_EQ(Long(kGammaData, 255), 0);

  Choose("pattern\r\n4 4\r\n1 2 3 4\r\n5 6 7 8\r\n9 10 11 12\r\n13 14 15 16\r\n");
  ASSERT_EQ(drv.Send(QOX_DRV_READ_DITHER_FILE, kDitherData, 0), 0);
  EXPECT_EQ(Long(kDitherWidth), 4);
  EXPECT_EQ(Long(kDitherLength), 4);
  EXPECT_EQ(Long(kDitherData, 15), 16);

  unsetenv("QOX_OPEN_FILE");  // the dialog is cancelled
  EXPECT_EQ(drv.Send(QOX_DRV_READ_GAMMA_FILE, kGammaData, 0), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_READ_DITHER_FILE, kDitherData, 0), 0);
  EXPECT_EQ(Long(kGammaData, 0), 255) << "a cancel leaves the table";
  EXPECT_EQ(drv.Send(QOX_DRV_SEND_GAMMA, kGammaData, 0), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SEND_DITHER, kDitherData, 0), 0);
}

// A 32 by 32 pattern of three-digit values (rows of over 100 characters) loads whole.
TEST_F(K773xGammaTest, AWidePatternLoadsEveryValue) {
  std::string pattern = "pattern\r\n32 32\r\n";
  for (int r = 0; r < 32; ++r) {
    // Entry 101 is row 3, column 5: 101 * 7 = 707 and 707 % 256 = 195, which the check below
    // recomputes from the flat index.
    for (int c = 0; c < 32; ++c) pattern += std::to_string((r * 32 + c) * 7 % 256) + " ";
    pattern += "\r\n";
  }
  Choose(pattern);
  ASSERT_EQ(drv.Send(QOX_DRV_READ_DITHER_FILE, kDitherData, 0), 0);
  EXPECT_EQ(Long(kDitherWidth), 32);
  EXPECT_EQ(Long(kDitherLength), 32);
  int wrong = 0;
  for (int i = 0; i < 1024; ++i) wrong += Long(kDitherData, static_cast<uint16_t>(i)) != i * 7 % 256;
  EXPECT_EQ(wrong, 0);
}

// A tag without an id or of another kind takes no table: the host hears -4501.
TEST_F(K773xGammaTest, ATableForATagThatHoldsNoneIsRefused) {
  std::string gamma = "K773x gamma\r\n256\r\n";
  for (int i = 0; i < 256; ++i) gamma += "9\r\n";
  Choose(gamma);
  constexpr uint16_t kPageSize = 1294;
  for (uint16_t msg : {QOX_DRV_READ_GAMMA_FILE, QOX_DRV_READ_DITHER_FILE})
    for (uint16_t id : {uint16_t{0}, kPageSize}) {
      SCOPED_TRACE(testing::Message() << msg << " " << id);
      EXPECT_EQ(drv.Send(msg, id, 0), e2e::Shifted(QOX_ERR_PARAM));
    }
  EXPECT_EQ(Ascii(kPageSize), "Letter - 8.5 x 11 in");
}

}  // namespace
