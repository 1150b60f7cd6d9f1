#include "platform/profile.h"

#include <gtest/gtest.h>

#include "tests/support/settings_dir.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  TempSettingsDir dir;
};

TEST_F(Profile, NamesMatchWithoutRegardToCase) {
  dir.Write("SETSCAN.INI", "[Scanner]\nSDKDebug=8\n");
  EXPECT_EQ(plat::ProfileGetInt("setscan.ini", "scanner", "sdkdebug", 0), 8);
  EXPECT_EQ(plat::ProfileGetString("SetScan.Ini", "SCANNER", "SDKDEBUG", "x"), "8");
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "SCANNER", "sdkDEBUG", "16"));
  EXPECT_EQ(dir.Read("SETSCAN.INI"), "[Scanner]\nSDKDebug=16\n") << "the existing spellings are kept";
}

TEST_F(Profile, DefaultsWhenFileSectionOrKeyIsMissing) {
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x", "Model", "none"), "none");
  dir.Write("setscan.ini", "[Other]\nModel=X\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x", "Model", ""), "");
  EXPECT_EQ(plat::ProfileGetInt("setscan.ini", "Other", "Missing", -7), -7);
}

TEST_F(Profile, ValuesAreTrimmedAndUnquoted) {
  dir.Write("setscan.ini", "[S]\n  Key1 =  spaced value  \nKey2=\"quoted \"\nKey3=\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "Key1", ""), "spaced value");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "Key2", ""), "quoted ");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "Key3", "def"), "") << "an empty value is a value";
}

TEST_F(Profile, SectionAndKeyNamesWithBlanksAroundThemFindWhatWasWritten) {
  // A device key ends in a blank when the scanner id does (inquiry texts are blank-padded).
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "k773x-K7739D ", " Brightness", "120"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "k773x-K7739D ", " Brightness", "130"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "k773x-K7739D ", "Contrast ", "5"));
  EXPECT_EQ(dir.Read("setscan.ini"), "[k773x-K7739D]\nBrightness=130\nContrast=5\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x-K7739D ", " Brightness", ""), "130");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", " k773x-k7739d", "contrast", ""), "5");
  EXPECT_EQ(plat::ProfileKeys("setscan.ini", "k773x-K7739D "), (std::vector<std::string>{"Brightness", "Contrast"}));
  EXPECT_TRUE(plat::ProfileDeleteKey("setscan.ini", "k773x-K7739D ", "Contrast "));
  EXPECT_TRUE(plat::ProfileDeleteSection("setscan.ini", "k773x-K7739D "));
  EXPECT_EQ(dir.Read("setscan.ini"), "");
}

TEST_F(Profile, IntegersTable) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {{"-2", -2}, {"42", 42}, {"0x1F", 31}, {"12abc", 12}, {"abc", 0}, {"+5", 5}, {"4294967295", -1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "S", "N", c.text));
    EXPECT_EQ(plat::ProfileGetInt("setscan.ini", "S", "N", 99), c.expected) << c.text;
  }
}

TEST_F(Profile, WritingKeepsOtherLinesAndComments) {
  dir.Write("setscan.ini",
            "; top comment\n[A]\nx=1\n; note in A\n\n[B]\ny=2\nnot a key line\n");
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "A", "z", "3"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "B", "y", "20"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "C", "w", "4"));
  EXPECT_EQ(dir.Read("setscan.ini"),
            "; top comment\n[A]\nx=1\n; note in A\nz=3\n\n[B]\ny=20\nnot a key line\n\n[C]\nw=4\n");
}

TEST_F(Profile, WritingCreatesFolderAndFile) {
  std::string nested = dir.File("deeper/more/settings.ini");
  ASSERT_TRUE(plat::ProfileWriteString(nested, "S", "K", "V"));
  EXPECT_EQ(plat::ProfileGetString(nested, "S", "K", ""), "V");
}

TEST_F(Profile, LineBreaksNeverReachTheFile) {
  dir.Write("setscan.ini", "[S]\nK=old\n");
  const char* bad[][3] = {{"S", "K", "two\nlines"}, {"S", "K", "cr\rhere"}, {"S", "K\n", "v"},
                          {"S\r\n[X]", "K", "v"}, {"S", "K=1", "v"}};
  for (auto& b : bad) EXPECT_FALSE(plat::ProfileWriteString("setscan.ini", b[0], b[1], b[2])) << b[2];
  EXPECT_EQ(dir.Read("setscan.ini"), "[S]\nK=old\n");
}

TEST_F(Profile, DeletingKeysAndSections) {
  dir.Write("setscan.ini", "[S]\nA=1\nB=2\n[T]\nC=3\n");
  EXPECT_TRUE(plat::ProfileDeleteKey("setscan.ini", "s", "a"));
  EXPECT_TRUE(plat::ProfileDeleteKey("setscan.ini", "S", "missing"));
  EXPECT_EQ(plat::ProfileKeys("setscan.ini", "S"), std::vector<std::string>{"B"});
  EXPECT_TRUE(plat::ProfileDeleteSection("setscan.ini", "t"));
  EXPECT_EQ(plat::ProfileSections("setscan.ini"), std::vector<std::string>{"S"});
  EXPECT_EQ(dir.Read("setscan.ini"), "[S]\nB=2\n");
}

TEST_F(Profile, CrLfFilesStayCrLf) {
  dir.Write("setscan.ini", "[S]\r\nA=1\r\n");
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "S", "B", "2"));
  EXPECT_EQ(dir.Read("setscan.ini"), "[S]\r\nA=1\r\nB=2\r\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "A", ""), "1");
}

TEST_F(Profile, BufferReadsCutToTheBuffer) {
  dir.Write("setscan.ini", "[S]\nK=abcdef\n");
  char buf[4];
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "K", "", buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "abc");
}

// The same writes, one by one and as one walk, on the same start.
TEST_F(Profile, AWalkEndsTheFileAsTheWritesOneByOneDo) {
  const std::string start = "; kept\r\n[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n";
  auto writes = [] {
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "B", "Y", "3"));
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "A", "Z", "4"));
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "New", "K", "5"));
    ASSERT_TRUE(plat::ProfileDeleteKey("setscan.ini", "A", "X"));
    EXPECT_EQ(plat::ProfileGetString("setscan.ini", "New", "K", ""), "5") << "a walk reads its own writes";
  };
  dir.Write("setscan.ini", start);
  writes();
  std::string oneByOne = dir.Read("setscan.ini");
  dir.Write("setscan.ini", start);
  {
    plat::ProfileBatchC walk("SETSCAN.ini");
    writes();
    EXPECT_EQ(dir.Read("setscan.ini"), start) << "nothing is written before the end";
    EXPECT_TRUE(walk.Commit());
  }
  EXPECT_EQ(dir.Read("setscan.ini"), oneByOne);
}

TEST_F(Profile, AWalkThatEndsWithoutCommitLeavesTheFileAsItWas) {
  dir.Write("setscan.ini", "[A]\nX=1\n");
  {
    plat::ProfileBatchC walk("setscan.ini");
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "A", "X", "2"));
    ASSERT_TRUE(plat::ProfileWriteString("other.ini", "A", "X", "3")) << "another file is written at once";
  }
  EXPECT_EQ(dir.Read("setscan.ini"), "[A]\nX=1\n");
  EXPECT_EQ(dir.Read("other.ini"), "[A]\nX=3\n");
}

TEST(SettingsDir, FollowsTheEnvironment) {
  TempSettingsDir dir;
  EXPECT_EQ(plat::SettingsDir(), dir.Path());
  EXPECT_EQ(plat::ProfilePath("setscan.ini"), dir.File("setscan.ini"));
  EXPECT_EQ(plat::ProfilePath("/abs/x.ini"), "/abs/x.ini");
}

}  // namespace
