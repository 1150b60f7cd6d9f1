// The localisation library's tables: the file format, where a table is found, and the service's
// lookups per context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/locsvc.h"
#include "platform/loctable.h"
#include "platform/platlog.h"
#include "tests/support/settings_dir.h"

namespace {

using plat::LocTable;

// Collects the platform log while it lives. The installed callback holds this object's address, so
// the destructor takes it out before lines is destroyed.
class LogC {
 public:
  LogC() {
    plat::SetPlatformLog([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogC() { plat::SetPlatformLog(nullptr); }
  std::vector<std::string> lines;
};

TEST(LocTable, EntriesEscapesAndSkippedLines) {
  LogC log;
  std::string bytes =
      "\xEF\xBB\xBF# a comment\r\n"
      "\r\n"
      "&Lighten\t&Aufhellen\r\n"
      "Two\\nlines\tZwei\\nZeilen\\t\\\\\n"
      "no tab here\n"
      "\tno English\n"
      "Bad \xC3\x28\tx\n"
      "Stray \\q\tbleibt \\q\n"
      "&Lighten\tHeller\n"
      "Empty\t\n" +
      std::string(4097, 'x') + "\ty\n"
      "Last\tLetzte";
  std::optional<LocTable> t = plat::ParseLocTable(bytes, "test.loc");
  ASSERT_TRUE(t);
  // An unknown escape such as \q stays as written, backslash included, and an empty translation is
  // kept as an entry.
  EXPECT_EQ(*t, (LocTable{{"&Lighten", "Heller"},  // the later entry replaces the earlier
                          {"Two\nlines", "Zwei\nZeilen\t\\"},
                          {"Stray \\q", "bleibt \\q"},
                          {"Empty", ""},
                          {"Last", "Letzte"}}));
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "localisation table test.loc: line 5 skipped: no tab",
                           "localisation table test.loc: line 6 skipped: no English text",
                           "localisation table test.loc: line 7 skipped: not UTF-8",
                           "localisation table test.loc: line 11 skipped: longer than 4 KiB",
                       }));
  // One byte over the limit refuses the whole file with no table, whereas a bad line costs only
  // that line.
  EXPECT_FALSE(plat::ParseLocTable(std::string(plat::kLocTableMaxBytes + 1, '#'), "big.loc"));
  EXPECT_EQ(log.lines.back(), "localisation table big.loc: refused: larger than 1 MiB");
}

// The invalid rows are a lead byte cut short, overlong forms, a surrogate (ED A0 80), a value
// above U+10FFFF (F4 90 80 80), a lone continuation byte and a byte that UTF-8 does not use.
TEST(LocTable, Utf8Validity) {
  struct Case {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"plain", true},          {"\xC3\xA4", true},           {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true},
      {"\xC3", false},          {"\xC0\xAF", false},          {"\xE0\x80\xAF", false},  // overlong
      {"\xED\xA0\x80", false},  {"\xF4\x90\x80\x80", false},  {"\x80", false},        {"\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(LocTable, ABareNameIsFoundBesideTheSettingsElseBesideTheModuleWithoutRegardToCase) {
  LogC log;
  TempSettingsDir module;    // a folder standing for the module's
  TempSettingsDir settings;  // made second: the settings folder while both live
  module.Write("K773X.LOC", "A\tfrom the module\n");
  EXPECT_EQ(plat::ReadLocTable("k773x.loc", module.Path()), (LocTable{{"A", "from the module"}}));
  settings.Write("k773x.Loc", "A\tfrom the settings\n");
  EXPECT_EQ(plat::ReadLocTable("k773x.loc", module.Path()), (LocTable{{"A", "from the settings"}}));
  // A missing file gives an empty table that counts as loaded. A refused name, below, gives no
  // table at all.
  EXPECT_EQ(plat::ReadLocTable("other.loc", module.Path()), LocTable{}) << "no file, no translations";
  for (const char* name : {"../k773x.loc", "sub/k773x.loc", "..", "a\\b.loc", ""}) {
    EXPECT_FALSE(plat::ReadLocTable(name, module.Path())) << name;
    EXPECT_EQ(log.lines.back(), "localisation table " + std::string(name) + ": refused: not a bare file name");
  }
}

// The built-in service, loaded from a settings folder of the test's own.
class LocService : public ::testing::Test {
 protected:
  // Looks a text up in the two steps a caller takes: length and handle first, then the copy.
  // TextLength must set size even when it finds nothing, because the buffer is made from it and -1
  // would become a huge length.
  std::string Text(const char* english) {
    int32_t size = -1;
    uintptr_t h = svc.TextLength(english, &size);
    std::string buf(static_cast<size_t>(size), '?');
    if (h == 0) return "(none, " + std::to_string(size) + ")";
    svc.TextCopy(h, buf.data(), size);
    return buf.c_str();
  }
  TempSettingsDir settings;
  plat::LocalisationService svc;
};

TEST_F(LocService, EachContextHasItsOwnTableAndAnUntranslatedTextItsEnglishSize) {
  settings.Write("a.loc", "Cancel\tAbbrechen\n");
  settings.Write("b.loc", "Cancel\tAnnuler\n");
  svc.SetContext("A");
  EXPECT_EQ(svc.LoadTable("a.loc", ""), 1);
  svc.SetContext("B");
  EXPECT_EQ(svc.LoadTable("b.loc", ""), 1);
  EXPECT_EQ(Text("Cancel"), "Annuler");
  // Going back to A finds its table still loaded, so the load made under B did not touch it.
  svc.SetContext("A");
  EXPECT_EQ(Text("Cancel"), "Abbrechen");
  EXPECT_EQ(Text("cancel"), "(none, 7)") << "lookups are exact; the size counts the terminator";
  // The ampersand is part of the key. The size is 7 characters and the terminator, 8.
  EXPECT_EQ(Text("&Cancel"), "(none, 8)");
  svc.SetContext(nullptr);
  EXPECT_EQ(Text("Cancel"), "(none, 7)");
  // Starting at -1 shows that a null text really sets the size to 0.
  int32_t size = -1;
  EXPECT_EQ(svc.TextLength(nullptr, &size), 0u);
  EXPECT_EQ(size, 0);
}

TEST_F(LocService, ALoadReplacesTheContextsTableAndItsHandles) {
  settings.Write("a.loc", "OK\tJa\n");
  svc.SetContext("A");
  ASSERT_EQ(svc.LoadTable("a.loc", ""), 1);
  int32_t size = 0;
  // This handle is kept across the next load to show that it dies with its table.
  uintptr_t old = svc.TextLength("OK", &size);
  ASSERT_NE(old, 0u);
  settings.Write("a.loc", "Other\tAnders\n");
  ASSERT_EQ(svc.LoadTable("a.loc", ""), 1);
  EXPECT_EQ(Text("OK"), "(none, 3)");
  // The buffer starts non-empty, so the empty string found afterwards shows that a refused copy
  // still writes a terminator.
  char buf[8] = "x";
  EXPECT_EQ(svc.TextCopy(old, buf, sizeof buf), 0) << "a handle of the replaced table copies nothing";
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(svc.LoadTable("../a.loc", ""), -1);
  // The failed load has already dropped the table that held this entry, so the lookup reports the
  // English size, 5 letters and the terminator.
  EXPECT_EQ(Text("Other"), "(none, 6)") << "a refused table leaves no translations";
}

TEST_F(LocService, ACopyIsCutToTheBufferAtACharacterBoundary) {
  settings.Write("a.loc", "Brightness\tHelligkeit \xC3\xA4\xC3\xA4\n");  // "...ää": 15 bytes
  svc.SetContext("A");
  ASSERT_EQ(svc.LoadTable("a.loc", ""), 1);
  int32_t size = 0;
  uintptr_t h = svc.TextLength("Brightness", &size);
  // 15 bytes of text and the terminator.
  EXPECT_EQ(size, 16);
  struct Case {
    int32_t size;
    // One byte of each size goes to the terminator. Size 15 leaves 14 bytes, which would split the
    // second two-byte letter, so 13 are copied. Size 14 holds those 13 exactly. Size 13 leaves 12,
    // which would split the first letter, so 11 are copied.
    const char* want;
  } cases[] = {{16, "Helligkeit \xC3\xA4\xC3\xA4"}, {15, "Helligkeit \xC3\xA4"}, {14, "Helligkeit \xC3\xA4"},
               {13, "Helligkeit "}, {1, ""}};
  for (const Case& c : cases) {
    char buf[32];
    // The filler makes a write past the given size visible. The buffer is larger than the largest
    // size, so the byte checked after it is still inside.
    std::memset(buf, '#', sizeof buf);
    // The answer counts the copied bytes without the terminator.
    EXPECT_EQ(svc.TextCopy(h, buf, c.size), static_cast<int32_t>(std::strlen(c.want))) << c.size;
    EXPECT_STREQ(buf, c.want) << c.size;
    EXPECT_EQ(buf[c.size], '#') << "nothing past the size";
  }
}

}  // namespace
