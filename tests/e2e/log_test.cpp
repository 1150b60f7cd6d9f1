// The debug log of the dispatcher, configured in "setscan.ini": every message's entry, outcome
// and exit lines in the record format.
#include <cinttypes>
#include <cstdio>
#include <regex>

#include "tests/e2e/e2e_support.h"

namespace {

using e2e::EntryTest;
using e2e::RealModule;
using qoxhost::DriverC;

std::string Hex8(uintptr_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08" PRIxPTR, v);
  return buf;
}

TEST_F(EntryTest, EveryMessageLogsItsEntryOutcomeAndExit) {
  DriverC drv(RealModule());
  ASSERT_EQ(drv.Open(), 0);
  int32_t value = 0;
  struct Sent {
    uint16_t msg;
    QoxParam l1, l2;
    std::string outcome;
  } sent[] = {
      {QOX_DRV_SET_ERROR, 0x12, 0, "Returning SUCCESS"},
      {QOX_DRV_GET_LONG, 0x100, reinterpret_cast<QoxParam>(&value), "Returning Error 0xee6a0012 (-4502): \""},
      {0x1234, 3, 4, "Returning SUCCESS"},
  };
  for (const Sent& s : sent) drv.Send(s.msg, s.l1, s.l2);
  ASSERT_EQ(drv.Close(), 0);

  std::string text = settings.Read("log.txt");
  std::regex record(R"(^ *\d+\.\d{3} t[0-9a-f]+ +(UNKNOWN|ZENA_MSG|SCAN_APP) +\S.*$)");
  size_t lines = 0;
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2, ++lines) {
    std::string line = text.substr(start, end - start);
    if (line.find("Driver loaded on") != std::string::npos) continue;
    EXPECT_TRUE(std::regex_match(line, record)) << line;
  }
  EXPECT_GT(lines, 0u);

  auto log = e2e::LogMessages(settings);
  std::string rec = Hex8(reinterpret_cast<uintptr_t>(drv.OpenBlock().hHandle));
  size_t pos = 0;
  auto find = [&](const std::string& prefix) {
    for (; pos < log.size(); ++pos)
      if (log[pos].rfind(prefix, 0) == 0) return true;
    return false;
  };
  for (const Sent& s : sent) {
    char head[96];
    std::snprintf(head, sizeof head, "%s, %04x, %s, %s", rec.c_str(), static_cast<unsigned>(s.msg),
                  Hex8(static_cast<uintptr_t>(s.l1)).c_str(), Hex8(static_cast<uintptr_t>(s.l2)).c_str());
    EXPECT_TRUE(find(std::string("in handlemessage ") + head)) << head;
    EXPECT_TRUE(find(s.outcome)) << s.outcome;
    EXPECT_TRUE(find(std::string("out of handlemessage ") + head)) << head;
  }
  // The open and the close go through the dispatcher too.
  EXPECT_TRUE(e2e::Logged(settings, "in handlemessage " + rec + ", 0510"));
  EXPECT_TRUE(e2e::Logged(settings, "in handlemessage " + rec + ", 0530"));
}

}  // namespace
