// The K773x start through the exported entry point on the emulated K7739D, read from the
// emulator's command log file; and the device error texts of message 544.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "resources/strings.h"
#include "tests/e2e/e2e_support.h"

namespace {

using e2e::RealModule;
using e2e::Shifted;

// A fresh settings folder that selects the emulator with a command log, and one driver.
class K773xStartModule : public e2e::EntryTest {
 protected:
  // Each test calls this first: until then hooks is null and drv is not open. The settings are
  // written before Open, and text passed in emulator joins the [Emulator] section because that
  // section comes last.
  void Configure(const std::string& emulator = "") {
    e2e::WriteSettings(settings, "Transport=emulator\n[Emulator]\nCommandLog=cmd.log\n" + emulator);
    hooks = RealModule().Hooks();
    hooks->pfnResetEmulator();
    hooks->pfnUseVirtualClock(true, 0);
    hooks->pfnSetAutoAdvance(true);
    ASSERT_EQ(drv.Open(), 0);
  }
  void TearDown() override {
    // A test may already have closed the driver itself, and hooks stays null if Configure never
    // ran.
    if (drv.Record()) drv.Close();
    if (hooks) hooks->pfnUseVirtualClock(false, 0);
  }
  // The command log's blocks and data out ("CDB OUT"), from the first line whose block is
  // `from` on.
  std::vector<std::string> Commands(const std::string& from = "") {
    std::vector<std::string> out;
    std::istringstream lines(settings.Read("cmd.log"));
    bool on = from.empty();
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string address, cdb, data;
      fields >> address >> cdb >> data;
      // Once on, it stays on, so later repeats of the block are kept too. A block that never
      // occurs gives an empty list.
      on = on || cdb == from;
      if (on) out.push_back(cdb + " " + data);
    }
    return out;
  }

  const QoxTestHooksC* hooks = nullptr;
  qoxhost::DriverC drv{RealModule()};
};

// The whole start in order, as SCSI command blocks in hex with their data out, "-" where there is
// none. The fifth byte of a 15 block is the data length: 0c is 12 bytes, 24 digits.
constexpr const char* kStartPages[] = {
    "151000000c00 000000003c06008000000000",
    "1201f0006400 -",
    "160000000000 -",
    "1d0000001000 4745542c46575f49442c535441525420",
    "1c0000001000 -",
    "170000000000 -",
    "000000000000 -",
    "151000000c00 000000003a060080000a0000",
    "151000000c00 000000003a06c0c000000000",
    "151000000c00 000000003a0600c000000000",
};

TEST_F(K773xStartModule, StartsTheScannerAndClosingResetsItsBufferedReading) {
  Configure();
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  std::vector<std::string> commands = Commands("151000000c00");
  EXPECT_EQ(commands, std::vector<std::string>(std::begin(kStartPages), std::end(kStartPages)));
  std::vector<std::string> all = Commands();
  // Keeps the unsigned index below from wrapping: with 13 entries in all and 10 from the first 15
  // block on, it picks entry 2, the one just before.
  ASSERT_GT(all.size(), commands.size());
  EXPECT_EQ(all[all.size() - commands.size() - 1], "120000002400 -") << "the model's standard inquiry first";

  ASSERT_EQ(drv.Close(), 0);
  commands = Commands("151000000c00");
  // Closing adds exactly two commands, 12 in all, which repeat the last two of the start in the
  // same order.
  ASSERT_EQ(commands.size(), std::size(kStartPages) + 2);
  EXPECT_EQ(commands[commands.size() - 2], kStartPages[8]);
  EXPECT_EQ(commands.back(), kStartPages[9]);
}

TEST_F(K773xStartModule, AFailedFirmwareReadFailsTheStartAndStillReleasesTheUnit) {
  // The sense set for 1C fails that command within the start.
  Configure("Sense1=0x1C,1,5,0x24,0\n");
  EXPECT_EQ(drv.Send(QOX_DRV_SDRIVER), Shifted(-4722));
  // The list runs to the end of the log, so it also shows that nothing follows the release (17)
  // after the failure.
  std::vector<std::string> commands = Commands("160000000000");
  EXPECT_EQ(commands, (std::vector<std::string>{"160000000000 -", "1d0000001000 4745542c46575f49442c535441525420",
                                                "1c0000001000 -", "170000000000 -"}));
}

TEST_F(K773xStartModule, EveryDeviceErrorHasItsText) {
  Configure();
  EXPECT_EQ(drv.ErrorString(-4523), "An Unknown Error has Occured");
  EXPECT_EQ(drv.ErrorString(-4700), "None");
  EXPECT_EQ(drv.ErrorString(-4918), "Paper jam, doublefeed, or skewed page detected. Clear paper and continue.");
  // Text ids are positive and error codes negative: the text with id 4918 is asked for as -4918.
  for (const plat::StringRes& s : ModuleStrings()) {
    if (s.id < 4000) continue;  // model names
    EXPECT_EQ(drv.ErrorString(-static_cast<int32_t>(s.id)), s.text) << s.id;
  }
}

}  // namespace
