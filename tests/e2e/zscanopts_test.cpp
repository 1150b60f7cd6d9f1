// zena-scan's options on the emulated K7739D: the device list, the tags as options with their
// choices, values checked before they are set, the settings file, and the runs it refuses.
#include <string>
#include <vector>

#include "host/zenascan.h"
#include "tests/e2e/zscan_support.h"

namespace {

using e2e::Holds;

class ZenaScanOptions : public e2e::ZenaScanTest {};

TEST_F(ZenaScanOptions, ListsTheEmulatedScannerWithoutTouchingTheSettings) {
  Configure("", false);
  std::string before = settings.Read("setscan.ini");
  e2e::ZScanRunC r = Run({"-L"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.out, "device \"emulator:SCSI 2\" is a K7739D\n"));
  EXPECT_EQ(settings.Read("setscan.ini"), before) << "the listing's start chose no device";

  r = Run({"-d", "emulator:SCSI 2", "-n"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(settings.Read("setscan.ini"), "Connection=SCSI 2")) << "the driver's own record of the choice";
}

TEST_F(ZenaScanOptions, ShowsEveryTagWithItsChoicesAndValue) {
  Configure();
  e2e::ZScanRunC r = Run({"-A"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.out, "    --ScanType Automatic|Feeder|Duplex [Automatic]\n"));
  EXPECT_TRUE(Holds(r.out, "    --ImageWidth 288..2544 (16) [2544]\n")) << "a range: min..max (step)";
  EXPECT_TRUE(Holds(r.out, "    --Config_1 <text> [K7739D on SCSI 2]\n"));
  EXPECT_TRUE(Holds(r.out, "    --PixelPatch ")) << "the first row of an id names it";
  EXPECT_FALSE(Holds(r.out, "--YieldProc")) << "the host's own callback is no option";

  // The help names the fixed options and, with a device, its tags too.
  r = Run({"-h"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(Holds(r.out, "--resolution"));
  EXPECT_FALSE(Holds(r.out, "--ScanType"));
  r = Run({"-h", "-d", "emulator"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(Holds(r.out, "--resolution"));
  EXPECT_TRUE(Holds(r.out, "--ScanType Automatic|Feeder|Duplex"));
}

TEST_F(ZenaScanOptions, SetsTheCommonOptionsInPixelsOfTheResolution) {
  Configure();
  e2e::ZScanRunC r = Run({"--page-size", "a4", "--resolution", "200", "--mode", "Gray", "--source", "duplex", "-l",
                          "10", "-t", "20", "-x", "100", "-y", "50", "--tag", "0x507=8192", "-A"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.out, "--PageSize ")) << "by its prefix, without regard to case";
  EXPECT_TRUE(Holds(r.out, "[A4 - 210 x 297 mm]\n"));
  EXPECT_TRUE(Holds(r.out, "--XResolution 200 [200]\n")) << "grey's only resolution";
  EXPECT_TRUE(Holds(r.out, "--YResolution 200 [200]\n"));
  EXPECT_TRUE(Holds(r.out, "--BitsPerSample 1|8 [8]\n"));
  EXPECT_TRUE(Holds(r.out, "--ScanType Automatic|Feeder|Duplex [Duplex]\n"));
  EXPECT_TRUE(Holds(r.out, "[79]\n")) << "10 mm at 200 dpi";
  EXPECT_TRUE(Holds(r.out, "--YPosition 0..")) << r.out;
  EXPECT_TRUE(Holds(r.out, "[157]\n")) << "20 mm";
  EXPECT_TRUE(Holds(r.out, "--ImageWidth 200..1572 (2) [788]\n")) << "100 mm, 787 pixels on the width's step";
  EXPECT_TRUE(Holds(r.out, "[394]\n")) << "50 mm";
}

TEST_F(ZenaScanOptions, RefusesWhatItCannotDo) {
  struct Case {
    std::string emulator;
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {"", {"--bogus"}, zscan::kExitUsage, "unknown option: --bogus"},
      {"", {"--NoSuchTag=1"}, zscan::kExitUsage, "unknown option: --NoSuchTag=1"},
      {"", {"--tag", "4660=1"}, zscan::kExitUsage, "--tag 4660=1: the device has no tag 4660"},
      {"", {"--resolution", "5000"}, zscan::kExitUsage, "--resolution 5000: out of range (allowed: 50..400 (1))"},
      {"", {"--resolution", "300", "--mode", "Gray"}, zscan::kExitUsage,
       "--resolution 300: conflicts with the other options (it reads 200)"},
      {"", {"--mode", "Color"}, zscan::kExitUsage, "--mode Color: not offered (allowed: Lineart|Gray)"},
      {"", {"--format", "jpeg"}, zscan::kExitUsage, "--format jpeg: the scanner offers no JPEG compression"},
      {"", {"--page-size", "B"}, zscan::kExitUsage, "--page-size B: ambiguous"},
      {"", {"--source", "Flatbed"}, zscan::kExitUsage, "--source Flatbed: not offered (allowed: Automatic|Feeder|Duplex)"},
      {"", {"-x", "300"}, zscan::kExitUsage, "-x 300: out of range (allowed: "},
      {"", {"--ImageWidth=300"}, zscan::kExitUsage, "--ImageWidth 300: not on the step"},
      {"", {"-b", "page%s.tif"}, zscan::kExitUsage, "batch pattern page%s.tif: only %d, %0Nd and %% may follow"},
      {"", {"-o", "all.tif", "-b"}, zscan::kExitUsage, "-o and -b"},
      {"", {"-d", "floppy"}, zscan::kExitUsage, "-d floppy: no such transport"},
      {"", {"-d", "emulator:SCSI 5"}, zscan::kExitNoScanner, "-d emulator:SCSI 5: no such scanner"},
      {"Present=0\n", {}, zscan::kExitNoScanner, "cannot start the scanner: "},
  };
  for (const Case& c : cases) {
    Configure(c.emulator);
    std::vector<std::string> args = c.args;
    args.push_back("-n");
    e2e::ZScanRunC r = Run(args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << "\n" << r.err;
    EXPECT_TRUE(Holds(r.err, "zena-scan: " + c.message)) << (c.args.empty() ? c.emulator : c.args[0]);
  }
}

TEST_F(ZenaScanOptions, WritesTheSettingsFileOnlyWhenAsked) {
  Configure();
  std::string before = settings.Read("setscan.ini");
  e2e::ZScanRunC r = Run({"--resolution", "200", "--Brightness", "50", "-n"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(settings.Read("setscan.ini"), before) << "byte for byte";

  r = Run({"--resolution", "200", "--Brightness", "50", "--save-settings", "-n"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(settings.Read("setscan.ini"), before);

  r = Run({"-A"});
  EXPECT_TRUE(Holds(r.out, "--XResolution 50..400 (1) [200]\n")) << "the saved values come back";
  EXPECT_TRUE(Holds(r.out, "--Brightness -2..255 (1) [50]\n"));
  r = Run({"-A", "--defaults"});
  EXPECT_TRUE(Holds(r.out, "--XResolution 50..400 (1) [300]\n"));
}

}  // namespace
