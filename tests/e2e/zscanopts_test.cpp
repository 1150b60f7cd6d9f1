// zena-scan's options on the emulated K7739D: the device list, the tags as options with their
// choices, values checked before they are set, the settings file, and the runs it refuses.
#include <string>
#include <vector>

#include "host/zenascan.h"
#include "tests/e2e/zscan_support.h"

namespace {

using e2e::Holds;

class ZenaScanOptions : public e2e::ZenaScanTest {};

// The choices and the value of the tag in a listing of -A ("    --Name CHOICES [VALUE]").
struct ShownC {
  std::string choices, value;
};
// Finds the line by the four spaces and dashes before the name and the space after it, so
// PixelPatch does not match a longer name that begins the same. The last " [" splits choices from
// value: in "Automatic|Feeder|Duplex [Automatic]" it stands at 23 in a text of 35, and the value
// is the 35 - 23 - 3 = 9 characters from 25 on.
ShownC Shown(const std::string& listing, const std::string& name) {
  std::string key = "    --" + name + " ";
  size_t at = listing.find(key);
  // A placeholder instead of a failure here: the caller's comparison then fails and prints the
  // reason.
  if (at == std::string::npos) return {"(missing)", "(missing)"};
  std::string line = listing.substr(at + key.size(), listing.find('\n', at) - at - key.size());
  size_t open = line.rfind(" [");
  if (open == std::string::npos || line.back() != ']') return {line, "(no value)"};
  return {line.substr(0, open), line.substr(open + 2, line.size() - open - 3)};
}

TEST_F(ZenaScanOptions, ListsTheEmulatedScannerWithoutTouchingTheSettings) {
  Configure("", false);
  // Read before and after the run, so a start that records a device shows up as a difference.
  std::string before = settings.Read("setscan.ini");
  e2e::ZScanRunC r = Run({"-L"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.out, "device \"emulator:SCSI 2\" is a K7739D\n"));
  EXPECT_EQ(settings.Read("setscan.ini"), before) << "the listing's start chose no device";

  r = Run({"-d", "emulator:SCSI 2", "-n"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(settings.Read("setscan.ini"), "Connection=SCSI 2")) << "the driver's own record of the choice";
}

// A name with LUN 0 written out is the listed device; another LUN is none.
TEST_F(ZenaScanOptions, ADeviceNameWithLunZeroIsTheListedDevice) {
  Configure("", false);
  e2e::ZScanRunC r = Run({"-d", "emulator:SCSI 2:0", "-n"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The line end belongs to the expected text: "Connection=SCSI 2:0" would not match, so the
  // choice is recorded without its LUN.
  EXPECT_TRUE(Holds(settings.Read("setscan.ini"), "Connection=SCSI 2\n"));
  r = Run({"-d", "emulator:SCSI 2:1", "-n"});
  EXPECT_EQ(r.code, zscan::kExitNoScanner);
  EXPECT_TRUE(Holds(r.err, "-d emulator:SCSI 2:1: no such scanner (see -L)"));
}

TEST_F(ZenaScanOptions, ShowsEveryTagWithItsChoicesAndValue) {
  Configure();
  e2e::ZScanRunC r = Run({"-A"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.out, "    --ScanType Automatic|Feeder|Duplex [Automatic]\n"));
  ShownC width = Shown(r.out, "ImageWidth");
  // A tag that is not listed fails here, since "(missing)" holds no ".."; the check for a closing
  // parenthesis below would let it pass.
  EXPECT_TRUE(Holds(width.choices, "..")) << "a range: min..max (step)";
  EXPECT_TRUE(Holds(width.choices, ") ") || width.choices.back() == ')') << width.choices;
  EXPECT_TRUE(Holds(r.out, "    --Config_1 <text> [K7739D on SCSI 2]\n"));
  EXPECT_TRUE(Holds(r.out, "    --PixelPatch ")) << "the first row of an id names it";
  EXPECT_FALSE(Holds(r.out, "--PixelPatchRadio")) << "an id that two tags carry reaches one: it is listed once";
  EXPECT_FALSE(Holds(r.out, "--YieldProc")) << "the host's own callback is no option";

  // The help names the fixed options and, with a device, its tags too.
  r = Run({"-h"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(Holds(r.out, "--resolution"));
  // Without -d there is no device to take tags from, so the help stops at the fixed options.
  EXPECT_FALSE(Holds(r.out, "--ScanType"));
  r = Run({"-h", "-d", "emulator"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(Holds(r.out, "--resolution"));
  EXPECT_TRUE(Holds(r.out, "--ScanType Automatic|Feeder|Duplex"));
}

TEST_F(ZenaScanOptions, SetsTheCommonOptionsInPixelsOfTheResolution) {
  Configure();
  // The listing comes from the run that sets the options, so it shows the values after all of them
  // took effect on each other. The id after --tag may be hexadecimal, as here, or decimal, as in
  // the refused 4660 further down.
  e2e::ZScanRunC r = Run({"--page-size", "a4", "--resolution", "200", "--mode", "Gray", "--source", "duplex", "-l",
                          "10", "-t", "20", "-x", "100", "-y", "50", "--tag", "0x507=8192", "-A"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Shown(r.out, "PageSize").value, "A4 - 210 x 297 mm") << "by its prefix, without regard to case";
  EXPECT_EQ(Shown(r.out, "XResolution").value, "200");
  EXPECT_EQ(Shown(r.out, "YResolution").value, "200") << "follows the horizontal one";
  EXPECT_EQ(Shown(r.out, "SamplesPerPixel").value, "1");
  EXPECT_EQ(Shown(r.out, "BitsPerSample").value, "8");
  EXPECT_EQ(Shown(r.out, "ScanType").value, "Duplex");
  EXPECT_EQ(Shown(r.out, "Bufsize").value, "8192") << "by its id";
  EXPECT_EQ(Shown(r.out, "XPosition").value, "79") << "10 mm at 200 dpi";
  EXPECT_EQ(Shown(r.out, "YPosition").value, "157") << "20 mm";
  // 100 / 25.4 * 200 is 787.4, hence 787, and the step makes it 788. The left edge (78.7) and the
  // length (393.7) need only the rounding.
  EXPECT_EQ(Shown(r.out, "ImageWidth").value, "788") << "100 mm, 787 pixels, on the width's step";
  EXPECT_EQ(Shown(r.out, "ImageLength").value, "394") << "50 mm";
}

// With a table that translates choice texts, an option takes the English text as well as the
// translation, and the listing shows both.
TEST_F(ZenaScanOptions, TranslatedChoicesAreTakenByTheirEnglishTextToo) {
  Configure();
  // One pair a line: the English text, a tab, the translation. Automatic and Duplex have no row
  // and so keep their English text.
  settings.Write("k773x.loc", "Letter - 8.5 x 11 in\tBrief - 8,5 x 11 Zoll\nFeeder\tEinzug\n");
  // "Letter" begins the English text, "brief" the translation in another case; both have to arrive
  // at the same choice.
  for (const char* size : {"Letter", "brief"}) {
    e2e::ZScanRunC r = Run({"--page-size", size, "--source", "Feeder", "-A"});
    ASSERT_EQ(r.code, 0) << size << ": " << r.err;
    EXPECT_EQ(Shown(r.out, "PageSize").value, "Brief - 8,5 x 11 Zoll (Letter - 8.5 x 11 in)");
    EXPECT_EQ(Shown(r.out, "ScanType").value, "Einzug (Feeder)");
    EXPECT_EQ(Shown(r.out, "ScanType").choices, "Automatic|Einzug (Feeder)|Duplex") << "untranslated entries once";
  }
}

TEST_F(ZenaScanOptions, RefusesWhatItCannotDo) {
  // A refused value is reported with a space after the option's name even where "=" was typed,
  // while an unknown option is repeated as typed. A transport that does not exist is a usage
  // error; a device that is absent from an existing transport ends with kExitNoScanner.
  struct Case {
    std::string emulator;
    std::vector<std::string> args;
    int code;
    // Need not be the whole message: it may stop before the part that lists the allowed values.
    std::string message;
  } cases[] = {
      {"", {"--bogus"}, zscan::kExitUsage, "unknown option: --bogus"},
      {"", {"--NoSuchTag=1"}, zscan::kExitUsage, "unknown option: --NoSuchTag=1"},
      {"", {"--PixelPatchRadio=16"}, zscan::kExitUsage, "unknown option: --PixelPatchRadio=16"},
      {"", {"--tag", "4660=1"}, zscan::kExitUsage, "--tag 4660=1: the device has no tag 4660"},
      {"", {"--resolution", "5000"}, zscan::kExitUsage, "--resolution 5000: "},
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
    // The program's name is put in front, so the expected text has to match from the beginning of
    // the message.
    EXPECT_TRUE(Holds(r.err, "zena-scan: " + c.message)) << (c.args.empty() ? c.emulator : c.args[0]);
    if (c.args == std::vector<std::string>{"--resolution", "5000"}) {
      EXPECT_TRUE(Holds(r.err, "(allowed: ")) << "the message names the allowed values";
    }
  }
}

TEST_F(ZenaScanOptions, WritesTheSettingsFileOnlyWhenAsked) {
  Configure();
  std::string before = settings.Read("setscan.ini");
  // The order matters: the run that does not save comes first, while the file still equals the
  // copy taken above, and the listings further down read what the second run saved.
  e2e::ZScanRunC r = Run({"--resolution", "200", "--Brightness", "50", "-n"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(settings.Read("setscan.ini"), before) << "byte for byte";

  r = Run({"--resolution", "200", "--Brightness", "50", "--save-settings", "-n"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(settings.Read("setscan.ini"), before);

  r = Run({"-A"});
  EXPECT_EQ(Shown(r.out, "XResolution").value, "200") << "the saved values come back";
  EXPECT_EQ(Shown(r.out, "Brightness").value, "50");
  // The file still holds the saved 200 here; 300 shows that this run did not start from it.
  r = Run({"-A", "--defaults"});
  EXPECT_EQ(Shown(r.out, "XResolution").value, "300");
}

}  // namespace
