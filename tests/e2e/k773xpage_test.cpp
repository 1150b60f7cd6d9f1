// A page of the K773x through the exported entry point on the emulated K7739D, read from the
// emulator's command log file. Until the image data is read, each page ends with a fault the
// scanner answers to SCAN.
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/k773xhost.h"

namespace {

constexpr uint16_t kTagScanAhead = 1293;
constexpr uint16_t kTagScanType = 1300;

class K773xPageModule : public e2e::K773xModule {
 protected:
  // Starts the driver on a scanner whose SCAN fails with a hardware error (-4718).
  void Start() {
    e2e::WriteSettings(settings,
                       "Transport=emulator\n[Emulator]\nCommandLog=cmd.log\nSheets=2\nSense1=0x1B,1,4,0x80,0x06\n");
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    ModuleLink link = next.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
    ASSERT_EQ(SetLong(kTagScanAhead, 0), 0);
  }
  // "CDB OUT" of the log's lines after the start's last buffered-read page.
  std::vector<std::string> PageCommands() {
    std::vector<std::string> out;
    std::istringstream lines(settings.Read("cmd.log"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string address, cdb, data;
      fields >> address >> cdb >> data;
      // A long data block as its first 12 bytes and its size.
      if (data.size() > 24) data = data.substr(0, 24) + "/" + std::to_string(data.size() / 2);
      out.push_back(cdb + " " + data);
      if (data == "000000003a0600c000000000") out.clear();  // the start ends here
    }
    return out;
  }
  qoxhost::ChainModuleC next;
};

TEST_F(K773xPageModule, ASimplexPageIsFedWindowedAndScanned) {
  Start();
  ASSERT_EQ(SetLong(kTagScanType, 3), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4718));
  std::vector<std::string> commands = PageCommands();
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 4),
            (std::vector<std::string>{"000000000000 -", "31010000000000000000 -",
                                      "24000000000000004800 00000000000000400000012c/72",
                                      "1b0000000100 00"}));
}

TEST_F(K773xPageModule, ADuplexPageSendsBothWindowsAndScansBothSides) {
  Start();
  ASSERT_EQ(SetLong(kTagScanType, 4), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), e2e::Shifted(-4718));
  std::vector<std::string> commands = PageCommands();
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 4),
            (std::vector<std::string>{"000000000000 -", "31010000000000000000 -",
                                      "24000000000000008800 00000000000000400000012c/136",
                                      "1b0000000200 0080"}));
}

}  // namespace
