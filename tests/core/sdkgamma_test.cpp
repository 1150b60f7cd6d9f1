// Gamma table and dither pattern files read into their data tags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "platform/openfile.h"
#include "tags/sdkchoic.h"
#include "tags/sdktyped.h"
#include "tests/support/named_tag.h"

namespace {

using LongTagC = NamedTagC<SDKTagLongC>;

// A long tag whose choice is a list of values; the width's list may follow the length's value.
class ListTagC : public LongTagC {
 public:
  // values must not be empty, because GetChoice() calls front() on the list it picks.
  ListTagC(SDKDriverBaseC* d, const char* name, uint16_t id, std::vector<SDKLongC> values)
      : LongTagC(d, name, id), m_values(std::move(values)) {}
  SDKChoicePtrC GetChoice() override {
    // m_after takes over only while the followed tag's element 0 is 8. It must be filled before
    // that can happen, or front() below would be called on an empty vector.
    const std::vector<SDKLongC>& v = m_pFollow != nullptr && m_pFollow->GetLong(0) == 8 ? m_after : m_values;
    SDKChoicePtrC p;
    p.Set(new SDKChoiceListLongC(static_cast<int>(v.size()), v.data(), v.front()));
    return p;
  }
  std::vector<SDKLongC> m_values, m_after;
  // Not owned. While it is null, m_values is always the list offered.
  SDKTagBaseC* m_pFollow = nullptr;
};

class GammaDriverC : public SDKDriverBaseC {
 public:
  // Member initialisers run before this body, so all six tags exist when the loop walks the table,
  // although they are declared further down.
  GammaDriverC() {
    for (SDKTagEntryC& e : TagTable()) {
      e.pTag->Initialize();
      e.wTagID = e.pTag->GetTagID();  // as the start's fix-up does
    }
  }
  LongTagC m_gamma{this, "GammaData", 1387};
  ListTagC m_gammaLength{this, "GammaDataLength", 1371, {256, 1024}};
  LongTagC m_dither{this, "DitherData", 1352};
  ListTagC m_ditherWidth{this, "DitherDataWidth", 1336, {1, 2, 4, 32}};
  ListTagC m_ditherLength{this, "DitherDataLength", 1304, {1, 2, 4, 8, 32}};
  LongTagC m_lone{this, "LoneData", 1500};  // no length or width tag
};

// The dialog answers the path the test gives, or cancel.
class ChosenFileC : public plat::OpenFileService {
 public:
  // The filters are stored before the path is looked at, so a test can check them even after a
  // cancel. On a cancel p stays as the caller passed it.
  bool OpenFile(plat::WindowHandle, const std::vector<plat::FileFilter>& f, std::string& p) override {
    filters = f;
    if (path.empty()) return false;
    p = path;
    return true;
  }
  std::string path;
  std::vector<plat::FileFilter> filters;
};

// Each test starts from known old tag contents, writes an input with File(), reads it through
// Gamma() or Dither(), and then compares the tags with either the new values or the old ones.
class GammaFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The service is global to the process and m_chosen dies with the fixture, so TearDown() has
    // to put the previous one back.
    m_old = plat::SetOpenFileService(&m_chosen);
    // The process id keeps test processes that run at the same time out of each other's folder.
    m_dir = std::filesystem::temp_directory_path() / ("qox-gamma-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    // An old table and pattern that a failed read must leave.
    d.m_gammaLength.SetLong(0, 256);
    // Three entries do not match the length tag's 256, so the untouched old table can be told from
    // any loaded one by its length alone.
    d.m_gamma.SetLength(3);
    for (int i = 0; i < 3; ++i) d.m_gamma.SetLong(i, 7);
    d.m_ditherWidth.SetLong(0, 1);
    d.m_ditherLength.SetLong(0, 1);
    d.m_dither.SetLong(0, 9);
  }
  void TearDown() override {
    plat::SetOpenFileService(m_old);
    std::filesystem::remove_all(m_dir);
  }
  void File(const std::string& text) {
    m_chosen.path = (m_dir / "f.kmg").string();
    // Binary mode keeps CR LF and bare LF exactly as the test wrote them. The temporary stream
    // closes at the end of the statement, so the text is on disk before the read starts.
    std::ofstream(m_chosen.path, std::ios::binary) << text;
  }
  int32_t Gamma() { return Call([&] { return d.ReadGammaFile(1387, nullptr); }); }
  int32_t Dither(uint16_t id = 1352) { return Call([&] { return d.ReadDitherFile(id, nullptr); }); }
  // Turns a thrown SDKErrorC into its code, so a test compares returned and thrown errors in the
  // same way. Other exceptions pass through and fail the test.
  template <class F>
  int32_t Call(F f) {
    try {
      return f();
    } catch (const SDKErrorC& e) {
      return e.Error();
    }
  }
  std::vector<int32_t> Values(SDKTagBaseC& t) {
    std::vector<int32_t> v;
    for (int i = 0; i < t.GetLength(); ++i) v.push_back(t.GetLong(i));
    return v;
  }
  void ExpectOldGamma() {
    EXPECT_EQ(Values(d.m_gamma), (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(d.m_gammaLength.GetLong(0), 256);
  }
  void ExpectOldDither() {
    EXPECT_EQ(Values(d.m_dither), std::vector<int32_t>{9});
    EXPECT_EQ(d.m_ditherWidth.GetLong(0), 1);
    EXPECT_EQ(d.m_ditherLength.GetLong(0), 1);
  }

  GammaDriverC d;
  ChosenFileC m_chosen;
  plat::OpenFileService* m_old = nullptr;
  std::filesystem::path m_dir;
};

// Entry i is i * 3, so entry 1023 of a full table is 3069. The count line is free text that need
// not agree with n, which lets a case claim 256 entries and write 255.
std::string Table(int n, const std::string& count, const std::string& eol = "\r\n") {
  std::string s = "title" + eol + count + eol;
  for (int i = 0; i < n; ++i) s += std::to_string(i * 3) + eol;
  return s;
}

TEST_F(GammaFileTest, ATableOfAnOfferedLengthLoadsWithItsLength) {
  for (const char* eol : {"\r\n", "\n"}) {
    File(Table(1024, "1024 entries", eol));
    ASSERT_EQ(Gamma(), 0);
    EXPECT_EQ(d.m_gammaLength.GetLong(0), 1024);
    ASSERT_EQ(d.m_gamma.GetLength(), 1024);
    EXPECT_EQ(d.m_gamma.GetLong(1023), 3069);
  }
  EXPECT_EQ(m_chosen.filters.front().second, "*.kmg");
}

// The cases with a bad entry or a long line append a second Table(), whose title and empty count
// line also count as lines. That makes 258 lines after the count of 256, so neither case is short
// of lines.
TEST_F(GammaFileTest, BadTablesLeaveTheOldOneWhole) {
  // 70 * 1024 is 71680 characters, above the limit of 65536.
  const std::string longLine(70 * 1024, '5');
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a length not offered", Table(512, "512")},
      {"fewer entries than the count", Table(255, "256")},
      {"an entry without a digit", Table(10, "256") + "x1\r\n" + Table(245, "")},
      {"a count beyond 64 bits", Table(256, "999999999999999999999999999")},
      {"a line past 64 KiB", "t\r\n256\r\n" + longLine + "\r\n" + Table(255, "")},
      {"an empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    File(c.text);
    EXPECT_EQ(Gamma(), QOX_ERR_PARAM);
    ExpectOldGamma();
  }
}

TEST_F(GammaFileTest, ValuesTakeTheirDigitsModulo65536AndLongLinesEndAtTheirLineFeed) {
  // The first entry is 70000 - 65536 = 4464. The second has more digits than 64 bits can hold, so
  // the remainder has to be kept while the digits are read.
  std::string text = "t\r\n256\r\n70000\r\n1000000000000000000065537 and more\r\n";
  // The two x characters end the number after 12, so the 198 zeros behind them must not count as
  // digits.
  text += "12" + std::string(200, '0').replace(0, 2, "xx") + "\r\n";  // 12 followed by 200 characters
  // Starts at 3 because three entries are already written. Entry 3 reading as 1 shows that the
  // tail of the long line was not taken for an entry of its own.
  for (int i = 3; i < 256; ++i) text += "1\r\n";
  File(text);
  ASSERT_EQ(Gamma(), 0);
  EXPECT_EQ(d.m_gamma.GetLong(0), 4464);
  EXPECT_EQ(d.m_gamma.GetLong(1), 1);  // 10^24 + 65537 is 1 modulo 65536
  EXPECT_EQ(d.m_gamma.GetLong(2), 12);
  EXPECT_EQ(d.m_gamma.GetLong(3), 1);
}

TEST_F(GammaFileTest, TheDialogAndTheFileDecideBeforeAnyTag) {
  m_chosen.path.clear();
  EXPECT_EQ(Gamma(), QOX_ERR_CANCEL);
  EXPECT_EQ(Dither(), QOX_ERR_CANCEL);
  m_chosen.path = m_dir.string();  // a folder is no file
  EXPECT_EQ(Gamma(), QOX_ERR_FILE_OPEN);
  m_chosen.path = (m_dir / "missing").string();
  EXPECT_EQ(Dither(), QOX_ERR_FILE_OPEN);
  // The chosen path still names the missing file, so NOTAG here instead of FILE_OPEN means that an
  // unknown id is refused before the file is opened.
  EXPECT_EQ(Call([&] { return d.ReadGammaFile(1399, nullptr); }), QOX_ERR_NOTAG);
  EXPECT_EQ(Call([&] { return d.ReadGammaFile(0, nullptr); }), QOX_ERR_PARAM) << "no tag is reached by id 0";
  EXPECT_EQ(Call([&] { return d.ReadDitherFile(0, nullptr); }), QOX_ERR_PARAM);
  ExpectOldGamma();
  ExpectOldDither();
}

TEST_F(GammaFileTest, APatternLoadsInRowOrderAndShortRowsEndInZeros) {
  // The second row has two of its four values, the third uses commas and ends in one, and the last
  // value wraps to 70000 - 65536 = 4464.
  File("t\r\n4 4\r\n1 2 3 4\r\n5 6\r\n9,10,11,12,\r\n13 14 15 70000\r\n");
  ASSERT_EQ(Dither(), 0);
  EXPECT_EQ(d.m_ditherWidth.GetLong(0), 4);
  EXPECT_EQ(d.m_ditherLength.GetLong(0), 4);
  EXPECT_EQ(Values(d.m_dither), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 0, 9, 10, 11, 12, 13, 14, 15, 4464}));
  EXPECT_EQ(m_chosen.filters.front().second, "*.kmh");
}

// 32 by 32 gives 1024 values, the most a pattern may have.
TEST_F(GammaFileTest, APatternOfLongRowsLoadsWhole) {
  std::string text = "t\r\n32 32\r\n";
  std::vector<int32_t> want;
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      // 7 and 256 share no factor, so any 256 values in a row are all different and a dropped or
      // shifted value shows up in the comparison.
      want.push_back((r * 32 + c) * 7 % 256);
      text += std::to_string(want.back()) + " ";
    }
    text += "\r\n";
  }
  File(text);
  ASSERT_EQ(Dither(), 0);
  EXPECT_EQ(Values(d.m_dither), want);
}

TEST_F(GammaFileTest, AWidthOfferedOnlyForTheNewLengthLoadsThroughTheSecondOrder) {
  // Width 8 is missing from the normal list, so setting the width first is refused. Once the
  // length is 8 the width's list becomes {8}, and setting length before width succeeds.
  d.m_ditherWidth.m_after = {8};
  d.m_ditherWidth.m_pFollow = &d.m_ditherLength;
  // Eight bare line feeds are eight empty rows, each filled up with eight zeros, which gives the
  // 64 zeros expected below.
  File("t\r\n8 8\r\n" + std::string(8, '\n'));
  ASSERT_EQ(Dither(), 0);
  EXPECT_EQ(d.m_ditherWidth.GetLong(0), 8);
  EXPECT_EQ(d.m_ditherLength.GetLong(0), 8);
  EXPECT_EQ(Values(d.m_dither), std::vector<int32_t>(64, 0));
}

// In the 8 by 8 case the length tag does offer 8 while the width tag does not, so the length must
// be back at 1 afterwards. 65536 * 65536 is 2^32, which would become 0 in 32 bits and slip under
// the limit of 1024.
TEST_F(GammaFileTest, BadPatternsLeaveTheOldOneAndTheTrialSetsAreTakenBack) {
  struct Case {
    const char* what;
    std::string text;
    uint16_t id;
  } cases[] = {
      {"a width not offered, even after the length's set", "t\r\n8 8\r\n", 1352},
      {"a zero size", "t\r\n0 4\r\n", 1352},
      {"a height missing", "t\r\n4\r\n", 1352},
      {"more than 1024 values", "t\r\n32 33\r\n", 1352},
      {"a size that wraps in 32 bits", "t\r\n65536 65536\r\n", 1352},
      {"not square without its size tags", "t\r\n2 4\r\n1 2\r\n", 1500},
      {"a row past 64 KiB", "t\r\n4 4\r\n" + std::string(70 * 1024, '1') + "\r\n", 1352},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    File(c.text);
    EXPECT_EQ(Dither(c.id), QOX_ERR_PARAM);
    ExpectOldDither();
  }
  // Tag 1500 has no size tags to hold a shape, so 2 by 4 is refused above while the square 2 by 2
  // loads.
  File("t\r\n2 2\r\n1 2\r\n3 4\r\n");
  ASSERT_EQ(Dither(1500), 0);
  EXPECT_EQ(Values(d.m_lone), (std::vector<int32_t>{1, 2, 3, 4}));
}

}  // namespace
