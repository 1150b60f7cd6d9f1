// The lines page start writes to the debug log. The log reads its settings once, at its first
// record: this program's one test turns every category on before it.
#include <gtest/gtest.h>

#include <string>

#include "tests/model/k773xdev.h"

namespace {

class K773xPageLog : public K773xDeviceTest {
 protected:
  K773xPageLog() {
    settings.Write("setscan.ini", "[Scanner]\nSDKDebug=-2\nSDKDebugFile=" + settings.File("log.txt") + "\n");
  }
  // The log written since the last call.
  std::string Since() {
    std::string all = settings.Read("log.txt");
    std::string out = all.substr(std::min(m_mark, all.size()));
    m_mark = all.size();
    return out;
  }
  static int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t p = text.find(line); p != std::string::npos; p = text.find(line, p + line.size())) ++n;
    return n;
  }
  size_t m_mark = 0;
};

TEST_F(K773xPageLog, PageStartWritesItsLines) {
  emu::EmuConfig c;
  c.scanner.sheetList = {emu::EmuSheet{false, 4}};
  Open(c);
  driver->StartModel();
  driver->Window.SetLong(0, 1);
  driver->MaxLengthDots.UserSetLong(0, 20400);
  driver->DetectPageLength.UserSetLong(0, 1);
  driver->DetectPageSize.UserSetLong(0, 1);
  driver->m_bFirstPage = true;
  driver->bFront = true;
  Since();
  driver->ScanPageStart(0);
  std::string log = Since();
  EXPECT_EQ(Count(log, "DBG: Scanner detected papersize\r\n"), 1);
  EXPECT_EQ(Count(log, "DBG: Scanner detected papersize A4 - 210 x 297 mm\r\n"), 1);
  // Twice in each window pass: for the window and for the paper.
  EXPECT_EQ(Count(log, "DPL is on #2, BPS==1\r\n"), 4);
  EXPECT_EQ(Count(log, "KARVEL: ScanPageStart finished\r\n"), 1);

  driver->bFront = false;
  driver->ScanPageStart(0);
  log = Since();
  EXPECT_EQ(Count(log, "KARVEL: ScanPageStart finished\r\n"), 1) << "the back side too";
  EXPECT_EQ(Count(log, "DBG: Scanner detected papersize"), 0);
}

}  // namespace
