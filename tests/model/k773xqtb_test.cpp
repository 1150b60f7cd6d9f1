// The K773x's quality-table download in-process: ".QTB" files of both shapes and line ends,
// the faults that leave the old table with one "JPEG Quality" box, and the gamma and dither
// readers' loaded marks after a cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/k773xdrv.h"
#include "platform/openfile.h"
#include "platform/prompt.h"
#include "platform/ui/testkit.h"
#include "tests/support/errorof.h"
#include "tests/support/settings_dir.h"

extern "C" int32_t QOXAPI K773xDownloadQTable(SDKDriverBaseC*, QoxParam) __asm__("_DownloadQTable");

namespace {

using namespace plat;

// The open-file dialog: answers the path it holds, or cancels when that is empty.
class ChosenFile : public OpenFileService {
 public:
  ChosenFile() : m_pPrevious(SetOpenFileService(this)) {}
  ~ChosenFile() override { SetOpenFileService(m_pPrevious); }
  bool OpenFile(WindowHandle, const std::vector<FileFilter>& filters, std::string& path) override {
    m_filters = filters;
    path = m_path;
    return !m_path.empty();
  }
  std::string m_path;
  std::vector<FileFilter> m_filters;

 private:
  OpenFileService* m_pPrevious;
};

// A table file's text: the title, the header, then rows of values from first on.
std::string Table(const std::string& head, int rows, int columns, const char* eol = "\n", int first = 1) {
  std::string text = "quality table" + std::string(eol) + head + eol;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) text += std::to_string((first + r * columns + c - 1) % 255 + 1) + (c + 1 < columns ? " " : "");
    text += eol;
  }
  return text;
}

class K773xQtb : public ::testing::Test {
 protected:
  void SetUp() override {
    d.NewDriver();
    d.m_iModelCode = 150;
    d.SetUpModel();
    for (int i = 0; i < 128; ++i) d.JpegCustom.SetLong(i, 50);
  }
  void TearDown() override { ResetWindowSystem(); }
  void Choose(const std::string& text) {
    settings.Write("table.qtb", text);
    file.m_path = settings.File("table.qtb");
  }
  int32_t Download() { return K773xDownloadQTable(&d, 0); }

  TempSettingsDir settings;
  K773xDriverC d;
  ScriptedPrompts prompts;
  ChosenFile file;
};

TEST_F(K773xQtb, GoodFilesLoadRowByRow) {
  std::string longRow = Table("8 16", 16, 8);
  // The first row padded past the kept characters: the rest of that line is no row of its own.
  longRow.insert(longRow.find('\n', longRow.find('\n', longRow.find('\n') + 1) + 1), std::string(90, ' ') + "7 7 7 7 7 7 7 7");
  std::string noEnd = Table("8 16", 16, 8, "\n", 2);
  noEnd.pop_back();
  struct Case {
    const char* name;
    std::string text;
    int32_t first, last;
  } cases[] = {
      {"8 x 16, LF", Table("8 16", 16, 8), 1, 128},
      {"16 x 8, CR LF", Table("columns 16, rows 8", 8, 16, "\r\n"), 1, 128},
      {"no final line end", noEnd, 2, 129},
      {"an over-long row", longRow, 1, 128},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 128; ++i) d.JpegCustom.SetLong(i, 50);
    Choose(c.text);
    EXPECT_EQ(Download(), 0) << c.name;
    EXPECT_EQ(d.JpegCustom.GetLength(), 128) << c.name;
    EXPECT_EQ(d.JpegCustom.GetLong(0), c.first) << c.name;
    EXPECT_EQ(d.JpegCustom.GetLong(9), c.first + 9) << c.name;
    EXPECT_EQ(d.JpegCustom.GetLong(127), c.last) << c.name;
  }
  EXPECT_TRUE(prompts.Boxes().empty());
  ASSERT_EQ(file.m_filters.size(), 2u);
  EXPECT_EQ(file.m_filters[0].second, "*.qtb");
}

TEST_F(K773xQtb, FaultyFilesLeaveTheOldTableWithOneBox) {
  std::string zero = Table("8 16", 16, 8), big = zero, shortRow = zero;
  zero[zero.find("\n1 ") + 1] = '0';
  big.replace(big.find("\n1 ") + 1, 1, "256");
  shortRow.replace(shortRow.find(" 8\n"), 2, "");
  const std::string format = "4913";  // the number of the format error in the text
  struct Case {
    const char* name;
    std::string text;
    bool folder;
    std::string box;  // in the box's text
  } cases[] = {
      {"8 x 8", Table("8 8", 8, 8), false, format},
      {"a value 0", zero, false, format},
      {"a value 256", big, false, format},
      {"a short row", shortRow, false, format},
      {"fewer rows than the header", Table("8 16", 15, 8), false, format},
      {"a header that wraps in 32 bits", Table("2147483712 2", 2, 8), false, format},
      {"one number in the header", Table("128", 16, 8), false, format},
      {"a folder", "", true, "4515"},
  };
  for (const Case& c : cases) {
    ScriptedPrompts boxes;
    if (c.folder)
      file.m_path = settings.Path();
    else
      Choose(c.text);
    EXPECT_EQ(Download(), 0) << c.name;
    EXPECT_EQ(d.JpegCustom.GetLength(), 128) << c.name;
    EXPECT_EQ(d.JpegCustom.GetLong(0), 50) << c.name;
    EXPECT_EQ(d.JpegCustom.GetLong(127), 50) << c.name;
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0].caption, "JPEG Quality") << c.name;
    EXPECT_NE(shown[0].text.find(c.box), std::string::npos) << c.name << ": " << shown[0].text;
  }
  file.m_path.clear();  // cancelled: nothing changes, nothing is shown
  EXPECT_EQ(Download(), 0);
  EXPECT_EQ(d.JpegCustom.GetLong(0), 50);
  EXPECT_TRUE(prompts.Boxes().empty());
}

TEST_F(K773xQtb, ACancelledGammaOrDitherFileLeavesTheLoadedMarks) {
  file.m_path.clear();
  EXPECT_EQ(d.ReadGammaFile(1387, nullptr), 0);
  EXPECT_EQ(d.OpenGammaFile(&d.JpegCustom, nullptr, nullptr), 0);
  EXPECT_EQ(d.ReadDitherFile(1352, nullptr), 0);
  EXPECT_FALSE(d.m_bGammaLoaded);
  EXPECT_FALSE(d.m_bDitherLoaded);

  std::string gamma = "gamma\n256\n";
  for (int i = 0; i < 256; ++i) gamma += std::to_string(i) + "\n";
  Choose(gamma);
  EXPECT_EQ(d.ReadGammaFile(1387, nullptr), 0);
  EXPECT_TRUE(d.m_bGammaLoaded);
  Choose("pattern\n4 4\n1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n");
  EXPECT_EQ(d.ReadDitherFile(1352, nullptr), 0);
  EXPECT_TRUE(d.m_bDitherLoaded);
}

// A table goes only into a long data tag: no id, a text tag or a per-window tag is refused and
// marks nothing as loaded.
TEST_F(K773xQtb, TablesGoOnlyIntoLongDataTags) {
  std::string gamma = "gamma\n256\n";
  for (int i = 0; i < 256; ++i) gamma += "7\n";
  Choose(gamma);
  for (uint16_t id : {uint16_t{0}, uint16_t{1294}, uint16_t{1282}}) {  // no id, PageSize, Brightness
    SCOPED_TRACE(id);
    EXPECT_EQ(ErrorOf([&] { d.ReadGammaFile(id, nullptr); }), QOX_ERR_PARAM);
    EXPECT_EQ(ErrorOf([&] { d.ReadDitherFile(id, nullptr); }), QOX_ERR_PARAM);
  }
  EXPECT_FALSE(d.m_bGammaLoaded);
  EXPECT_FALSE(d.m_bDitherLoaded);
  EXPECT_STREQ(d.PageSize.GetAscii(), "Letter - 8.5 x 11 in");
  EXPECT_EQ(d.ReadGammaFile(1387, nullptr), 0);
  EXPECT_TRUE(d.m_bGammaLoaded);
}

}  // namespace
