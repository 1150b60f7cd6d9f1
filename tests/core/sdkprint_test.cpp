/*
 * Checks the debug log as text: tests write a settings file, log through an SDKDebugLogC and split
 * the resulting records back into time, thread, category and message. The settings decide which
 * categories are written, where the file lies and whether old content stays. A log must be closed
 * before its file is read. The virtual clock makes the times in the prefix exact, and tests that
 * count records allow for the loaded and unloaded records around their own.
 */
#include "core/sdkprint.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/clock.h"
#include "platform/thread.h"
#include "tests/support/settings_dir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // After the last match start lies just behind the final CR LF, so any text without a line end
  // makes the check below fail.
  for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
    out.push_back(text.substr(start, pos - start));
  EXPECT_EQ(start, text.size()) << "every record ends in CR LF";
  return out;
}

// A record split at the fields of its prefix "%4d.%03d t%-5x %-9s ".
struct Record {
  std::string time, thread, category, message;
};

// A line that is too short or has no thread mark gives a record whose remaining fields are empty,
// so the comparison in the test fails instead of substr() throwing.
Record Parse(const std::string& line) {
  Record r;
  size_t t = line.find(" t");
  if (t == std::string::npos) return r;
  r.time = line.substr(0, t);
  size_t hex = t + 2, end = hex;
  while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end]))) ++end;
  r.thread = line.substr(hex, end - hex);
  // The thread id is padded to five characters but may be longer. An id of three digits ends at
  // hex + 3 while its field still ends at hex + 5.
  size_t field = std::max(end, hex + 5);
  // Behind the thread field come a space, nine characters of category and another space, 11 in
  // all.
  if (field + 11 > line.size()) return r;
  r.category = line.substr(field + 1, 9);
  r.message = line.substr(field + 11);
  return r;
}

std::string Message(const std::string& record) { return Parse(record).message; }

class DebugLog : public ::testing::Test {
 protected:
  // settings holds whole lines, each ending in a newline, because the file entry is appended
  // directly behind them.
  std::string Run(const std::string& settings, const std::function<void(SDKDebugLogC&)>& body) {
    dir.Write("setscan.ini", "[Scanner]\n" + settings + "SDKDebugFile=" + dir.File("log.txt") + "\n");
    {
      SDKDebugLogC log;
      body(log);
      log.Close();
    }
    return dir.Read("log.txt");
  }
  TempSettingsDir dir;
  plat::VirtualClock clock{5000};
};

// Mask 0 writes nothing at all, while any other mask here also brings the loaded and unloaded
// records. -2 has bit 0 clear and still lets the general record through, so it works as a switch
// for all of these categories and not as plain bits.
TEST_F(DebugLog, MaskTable) {
  struct Case {
    int mask;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {}},
      {8, {"Driver loaded on", "zena", "Driver unloaded on"}},
      {1 | 32, {"Driver loaded on", "general", "thread", "Driver unloaded on"}},
      {-2, {"Driver loaded on", "general", "scsi", "zena", "thread", "twain", "Driver unloaded on"}},
  };
  for (const Case& c : cases) {
    std::string text = Run("SDKDebug=" + std::to_string(c.mask) + "\n", [](SDKDebugLogC& log) {
      log.Print(SDK_DBG_UNKNOWN, "general");
      log.Print(SDK_DBG_SCSI_CMD, "scsi");
      log.Print(SDK_DBG_ZENA_MSG, "zena");
      log.Print(SDK_DBG_SCAN_THRD, "thread");
      log.Print(SDK_DBG_TWAIN, "twain");
    });
    std::vector<std::string> got;
    for (const std::string& l : Lines(text)) {
      std::string m = Message(l);
      // The text behind "on" varies from run to run, so those two records are cut right after it.
      got.push_back(m.rfind("Driver ", 0) == 0 ? m.substr(0, m.find(" on") + 3) : m);
    }
    EXPECT_EQ(got, c.expected) << "mask " << c.mask;
  }
}

TEST_F(DebugLog, RecordPrefixAndCategoryNames) {
  std::string text = Run("SDKDebug=-2\n", [&](SDKDebugLogC& log) {
    log.Print(SDK_DBG_SCAN_APP, "first");  // the log starts its time here
    clock.Advance(12345);
    log.Print(SDK_DBG_SCAN_APP, "value %d\n", 7);
    // 0x30 is 16 and 32 together, which is no single category.
    log.Print(0x30, "two bits");
  });
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 5u);
  // Drops the record "first", leaving the loaded record at 0 and the two records under test at 1
  // and 2.
  lines.erase(lines.begin() + 1);
  Record r = Parse(lines[1]);
  // Times count from the first record and not from the clock's start at 5000, so an advance of
  // 12345 ms reads as 12.345, padded to four places before the point.
  EXPECT_EQ(r.time, "  12.345");
  char id[16];
  snprintf(id, sizeof id, "%x", plat::CurrentThreadId());
  EXPECT_EQ(r.thread, id);
  EXPECT_EQ(r.category, "SCAN_APP ");
  EXPECT_EQ(r.message, "value 7") << "one CR LF in place of the newline";
  EXPECT_EQ(Parse(lines[2]).category, "UNKNOWN  ") << "several bits are written as UNKNOWN";
  EXPECT_EQ(Parse(lines[0]).category, "UNKNOWN  ");
  EXPECT_EQ(Parse(lines[0]).time, "   0.000");
}

TEST_F(DebugLog, TrailingLineEndsCollapseAndLongTextIsCut) {
  std::string text = Run("SDKDebug=1\n", [](SDKDebugLogC& log) {
    log.Print(SDK_DBG_UNKNOWN, "crlf\r\n\r\n");
    log.Print(SDK_DBG_UNKNOWN, "%s", std::string(400, 'x').c_str());
  });
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Message(lines[1]), "crlf");
  // Of the 400 characters 257 remain, and the record still ends in CR LF or Lines() would
  // complain.
  EXPECT_EQ(Message(lines[2]), std::string(257, 'x'));
}

TEST_F(DebugLog, DumpLayout) {
  std::vector<unsigned char> data(600);
  // The first byte is 0x3C, the character <, and the cast wraps the values at 256.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i + 0x3C);
  std::string text = Run("SDKDebug=4\n", [&](SDKDebugLogC& log) {
    log.Dump(SDK_DBG_SCSI_DATA, "short", data.data(), 20);
    log.Dump(SDK_DBG_SCSI_DATA, "long", data.data(), 600);
  });
  std::vector<std::string> lines = Lines(text);
  std::vector<std::string> msgs;
  for (size_t i = 1; i + 1 < lines.size(); ++i) msgs.push_back(Message(lines[i]));
  std::string dashes(58, '-');
  // The short dump takes 5 records: description, dashes, two rows and dashes. The long one takes
  // 8, because only its first four rows are written, 64 of 600 bytes, followed by the etc line.
  ASSERT_EQ(msgs.size(), 4u + 3u + 4u + 1u + 1u) << text;
  EXPECT_EQ(msgs[0], "Description: short, Len 20");
  EXPECT_EQ(msgs[1], dashes);
  EXPECT_EQ(msgs[2], "  0 - 3c 3d 3e 3f 40 41 42 43 44 45 46 47 48 49 4a 4b <=>?@ABCDEFGHIJK");
  // The 12 missing bytes are filled with three spaces each, so the text column stays aligned with
  // the full rows.
  EXPECT_EQ(msgs[3], " 16 - 4c 4d 4e 4f " + std::string(12 * 3, ' ') + "LMNO");
  EXPECT_EQ(msgs[4], dashes);
  EXPECT_EQ(msgs[5], "Description: long, Len 600");
  EXPECT_EQ(msgs[7].substr(0, 6), "  0 - ");
  EXPECT_EQ(msgs[10].substr(0, 6), " 48 - ");
  // The text column starts at 6 + 16 * 3 = 54. Byte 48 is 48 + 0x3C = 108, the letter l.
  EXPECT_EQ(msgs[10].substr(54), "lmnopqrstuvwxyz{") ;
  EXPECT_EQ(msgs[11], "      ...etc...");
  EXPECT_EQ(msgs[12], dashes);
}

TEST_F(DebugLog, UnprintableBytesShowAsDots) {
  const unsigned char data[] = {0x00, 0x1F, 0x20, 0x7F, 0x80, 0xFF};
  std::string text = Run("SDKDebug=4\n", [&](SDKDebugLogC& log) { log.Dump(SDK_DBG_SCSI_DATA, "d", data, 6); });
  // 0x20 is shown as a space and 0x7F is written through unchanged. The other four bytes become
  // dots.
  EXPECT_NE(text.find(".. \x7f.."), std::string::npos) << text;
}

TEST_F(DebugLog, FileThatCannotBeOpenedFallsBackToTheDebuggerOutput) {
  dir.Write("setscan.ini", "[Scanner]\nSDKDebug=8\nSDKDebugFile=" + dir.File("no/such/dir/log.txt") + "\n");
  // Capturing has to start before the log writes its first record, since the loaded record is
  // expected there too.
  testing::internal::CaptureStderr();
  {
    SDKDebugLogC log;
    log.Print(SDK_DBG_ZENA_MSG, "to stderr");
    log.Close();
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Driver loaded on"), std::string::npos);
  EXPECT_NE(err.find("ZENA_MSG  to stderr\r\n"), std::string::npos);
}

TEST_F(DebugLog, ARelativeFileLiesInTheSettingsFolderNotTheWorkingFolder) {
  const std::string name = "relative-" + std::to_string(::getpid()) + ".log";
  dir.Write("setscan.ini", "[Scanner]\nSDKDebug=8\nSDKDebugFile=" + name + "\n");
  {
    SDKDebugLogC log;
    log.Print(SDK_DBG_ZENA_MSG, "here");
    log.Close();
  }
  // remove() returns 0 only if the file was there, so this both checks the working folder and
  // clears a stray file out of it.
  const bool inWorkingFolder = std::remove(name.c_str()) == 0;
  EXPECT_FALSE(inWorkingFolder);
  EXPECT_NE(dir.Read(name).find("ZENA_MSG  here\r\n"), std::string::npos);
}

TEST_F(DebugLog, AppendKeepsOldContentTruncateDoesNot) {
  dir.Write("log.txt", "old line\r\n");
  std::string appended = Run("SDKDebug=1\nSDKDebugAppend=1\n", [](SDKDebugLogC& log) { log.Print(1, "new"); });
  EXPECT_EQ(appended.rfind("old line\r\n", 0), 0u);
  // The file still holds the old line from the first run, so its absence shows that opening
  // without append truncated it.
  std::string fresh = Run("SDKDebug=1\nSDKDebugAppend=0\n", [](SDKDebugLogC& log) { log.Print(1, "new"); });
  EXPECT_EQ(fresh.find("old line"), std::string::npos);
}

TEST_F(DebugLog, HostTextIsAnArgumentNeverTheFormat) {
  // The percent signs must come out as written; used as a format, %s and %n would read arguments
  // that do not exist.
  std::string text = Run("SDKDebug=8\n", [](SDKDebugLogC& log) { log.Print(SDK_DBG_ZENA_MSG, "%s", "100%s %n"); });
  EXPECT_NE(text.find("100%s %n\r\n"), std::string::npos);
}

// A driver opened over another settings folder logs where that folder says; over the same folder
// the file goes on (not truncated).
TEST_F(DebugLog, TheLogFollowsTheSettingsFolderOnlyWhenItChanges) {
  dir.Write("setscan.ini", "[Scanner]\nSDKDebug=1\nSDKDebugFile=" + dir.File("log.txt") + "\n");
  SDKDebugLogC log;
  log.Print(1, "first");
  // Called with the folder unchanged, so the record "first" must survive in the file.
  log.FollowSettings();
  log.Print(1, "same folder");
  {
    TempSettingsDir other;
    // Mask 8 lets the zena record through and stops the general one, the reverse of the first
    // folder's mask 1.
    other.Write("setscan.ini", "[Scanner]\nSDKDebug=8\nSDKDebugFile=" + other.File("log.txt") + "\n");
    log.FollowSettings();
    log.Print(1, "general");
    log.Print(SDK_DBG_ZENA_MSG, "zena");
    log.Close();
    const std::string text = other.Read("log.txt");
    EXPECT_NE(text.find("zena\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("general"), std::string::npos) << "the new folder's mask";
  }
  const std::string first = dir.Read("log.txt");
  EXPECT_NE(first.find("first\r\n"), std::string::npos);
  EXPECT_NE(first.find("same folder\r\n"), std::string::npos);
  // Records written after the switch must not reach the first folder's file.
  EXPECT_EQ(first.find("zena"), std::string::npos);
}

}  // namespace
