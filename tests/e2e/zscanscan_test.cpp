// zena-scan's scans of the emulated K7739D: the files decoded and compared pixel for pixel with
// the emulator's test page, the order of the sides, one multi-page file, an area; paper faults,
// an empty feeder and an interrupt, with nothing of an unfinished page on disk; a page of no
// rows; the progress.
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "emulator/emupage.h"
#include "host/zenascan.h"
#include "platform/qoxdefs.h"
#include "tests/e2e/zscan_support.h"
#include "tests/host/image_decode.h"

namespace {

using e2e::Holds;

class ZenaScanScans : public e2e::ZenaScanTest {
 protected:
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  // Files of the folder whose names begin with the prefix.
  std::vector<std::string> Files(const std::string& prefix) const {
    // The order is the directory's, which is unspecified, so a test may compare this list with one
    // name but otherwise only count it. Going by the prefix also catches a leftover part whose
    // name begins like the page's.
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(settings.Path()))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
  }
};

// The test page of a side as a decoded file shows it: black 0, white 255.
struct SideC {
  int32_t sheet;
  bool back;
  int32_t dpi;
  int bits;
  int32_t x = 0, y = 0;  // the window's corner, in pixels
};

// Builds the same side with the emulator's own page generator and compares it pixel by pixel.
// Width and length are taken from the decoded file, so only the content is judged here; a test
// that cares about the size has to expect it separately.
void ExpectTestPage(const testimg::PageC& page, const SideC& side) {
  emu::EmuSideSpec s;
  s.sheet = side.sheet;
  s.back = side.back;
  s.xres = s.yres = side.dpi;
  // The emulator's window is measured in 1/1200 inch. At 300 dpi a pixel is 4 units, so x = 118
  // becomes 472; at 200 dpi it is 6. Both resolutions divide 1200 evenly, so the integer division
  // loses nothing.
  s.x = side.x * 1200 / side.dpi;
  s.y = side.y * 1200 / side.dpi;
  s.width = page.lWidth * 1200 / side.dpi;
  s.length = page.lLength * 1200 / side.dpi;
  // Both must agree on the pixels in a row before rows can be compared. A failure leaves this
  // function only; the calling test goes on.
  ASSERT_EQ(emu::EmuSidePixels(s), page.lWidth);
  // Mismatches are counted and reported once: a page of 2544 x 3300 pixels could otherwise print
  // millions of failures.
  int wrong = 0;
  for (int32_t y = 0; y < page.lLength; ++y)
    for (int32_t x = 0; x < page.lWidth; ++x) {
      uint8_t ink = emu::EmuTestInk(s, x, y);
      // Ink runs opposite to the file's values. Ink 200 is expected as 0 in black and white and as
      // 55 in grey; ink 127, just below the threshold, gives 255 and 128.
      uint8_t want = side.bits == 1 ? (ink >= 128 ? 0 : 255) : static_cast<uint8_t>(255 - ink);
      wrong += page.At(x, y) != want;
    }
  EXPECT_EQ(wrong, 0) << "sheet " << side.sheet << (side.back ? " back" : " front");
}

TEST_F(ZenaScanScans, LineartPagesAreG4FilesOfTheTestPage) {
  Configure("Sheets=3\n");
  e2e::ZScanRunC r = Run({"--resolution", "300", "--page-size", "Letter", "-b", File("p%d.tif")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Files("p").size(), 3u) << "one file a page, and no part left";
  for (int32_t sheet = 1; sheet <= 3; ++sheet) {
    std::vector<testimg::PageC> pages = testimg::ReadTiff(File(std::string("p").append(std::to_string(sheet)).append(".tif")));
    ASSERT_EQ(pages.size(), 1u);
    // 4 is TIFF's number for CCITT Group 4.
    EXPECT_EQ(pages[0].iCompression, 4);
    EXPECT_EQ(pages[0].dXRes, 300);
    EXPECT_EQ(pages[0].lLength, 3300);
    ExpectTestPage(pages[0], {sheet, false, 300, 1});
  }
}

TEST_F(ZenaScanScans, GreyPagesArePngFilesAndDuplexSidesComeInOrder) {
  Configure("Sheets=2\n");
  // Numbering starts at 0 and is padded to two digits, so the four sides are g00.png to g03.png.
  e2e::ZScanRunC r = Run({"--mode", "Gray", "--resolution", "200", "--source", "Duplex", "--format", "png",
                          "--batch-start", "0", "-b", File("g%02d.png")});
  ASSERT_EQ(r.code, 0) << r.err;
  const SideC sides[] = {{1, false, 200, 8}, {1, true, 200, 8}, {2, false, 200, 8}, {2, true, 200, 8}};
  for (int i = 0; i < 4; ++i) {
    std::vector<testimg::PageC> pages = testimg::ReadPng(File(std::string("g0").append(std::to_string(i)).append(".png")));
    ASSERT_EQ(pages.size(), 1u) << i;
    ExpectTestPage(pages[0], sides[i]);
  }
  EXPECT_EQ(Files("g").size(), 4u);
}

TEST_F(ZenaScanScans, OneFileHoldsEveryPageAndAnAreaIsScannedAsGiven) {
  Configure("Sheets=2\n");
  e2e::ZScanRunC r =
      Run({"--resolution", "300", "-l", "10", "-t", "20", "-x", "100", "-y", "50", "-o", File("all.tif")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<testimg::PageC> pages = testimg::ReadTiff(File("all.tif"));
  ASSERT_EQ(pages.size(), 2u);
  for (int32_t sheet = 1; sheet <= 2; ++sheet) {
    const testimg::PageC& p = pages[sheet - 1];
    // 100 mm are 1181 pixels, and the next multiple of 16 is 74 x 16 = 1184. The length is only
    // rounded: 50 mm are 590.55 pixels, hence 591.
    EXPECT_EQ(p.lWidth, 1184) << "100 mm at 300 dpi on the width's step";
    EXPECT_EQ(p.lLength, 591);
    ExpectTestPage(p, {sheet, false, 300, 1, 118, 236});
  }
}

// Edges alone: the area runs from them to the end of the page, its width rounded down to the step.
TEST_F(ZenaScanScans, EdgesWithoutASizeScanTheRestOfThePage) {
  Configure("Sheets=1\n");
  e2e::ZScanRunC r = Run({"--resolution", "300", "-l", "12.7", "-t", "20", "-b", File("e%d.tif")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<testimg::PageC> pages = testimg::ReadTiff(File("e1.tif"));
  ASSERT_EQ(pages.size(), 1u);
  // 2544 - 150 leaves 2394 pixels, or 149.6 steps; 149 x 16 = 2384 stays on the page, where 2400
  // would run past its end.
  EXPECT_EQ(pages[0].lWidth, 2384) << "from 150 pixels to the width's end at 2544, by 16";
  EXPECT_EQ(pages[0].lLength, 3064) << "from 236 pixels to the end of the page";
  ExpectTestPage(pages[0], {1, false, 300, 1, 150, 236});
}

TEST_F(ZenaScanScans, AFaultEndsTheScanWithNothingOfTheUnfinishedPage) {
  // A fault met while a page is read names that page, one met at the start does not, and an empty
  // feeder is told without an error number.
  struct Case {
    std::string emulator;
    int code;
    std::string message;
    int pages;  // written
  } cases[] = {
      {"Sheets=3\nSheet2=jam\n", zscan::kExitPaperFault, "zena-scan: page 2: Paper jam (error -4426)\n", 1},
      {"Sheets=2\nCoverOpen=1\n", zscan::kExitPaperFault, "zena-scan: cannot start the scanner: Cover open (error -4429)\n",
       0},
      {"Sheets=0\n", zscan::kExitFeederEmpty, "zena-scan: the feeder is empty\n", 0},
  };
  for (const Case& c : cases) {
    Configure(c.emulator);
    // The cases write the same names, so p1.tif of the jam case would be counted in the next one.
    // Files returns a finished list, so removing files does not disturb the walk through the
    // directory.
    for (const std::string& f : Files("p")) std::filesystem::remove(File(f));
    e2e::ZScanRunC r = Run({"-b", File("p%d.tif")});
    EXPECT_EQ(r.code, c.code) << c.emulator << r.err;
    EXPECT_TRUE(Holds(r.err, c.message));
    EXPECT_EQ(Files("p").size(), static_cast<size_t>(c.pages)) << c.emulator;
    // The page before the jam has to be whole, not merely present.
    if (c.pages == 1) {
      std::vector<testimg::PageC> pages = testimg::ReadTiff(File("p1.tif"));
      ASSERT_EQ(pages.size(), 1u);
      ExpectTestPage(pages[0], {1, false, 300, 1});
    }
  }
}

// A page whose first image READ already ends its zone has no rows: it makes no file, in one file
// per page or in one multi-page file, the user is told unless -q, and the scan goes on to a
// done end. Its number stays taken.
TEST_F(ZenaScanScans, APageOfNoRowsMakesNoFileAndTheScanGoesOn) {
  struct Case {
    std::vector<std::string> args;
    std::string prefix, file;  // the one file of the prefix the scan leaves
    bool bTold;
  } cases[] = {
      {{"-b", File("p%d.tif")}, "p", "p2.tif", true},
      {{"-o", File("all.tif")}, "all", "all.tif", true},
      {{"-q", "-b", File("q%d.tif")}, "q", "q2.tif", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The fields are opcode, count, sense key, ASC and ASCQ: the first READ (0x28) is answered
    // with 3/00/06. The count of 1 leaves the second sheet alone, so the file that remains shows
    // sheet 2, and in the batches it carries number 2.
    Configure("Sheets=2\nSense1=0x28,1,3,0,0x06\n");
    e2e::ZScanRunC r = Run(c.args);
    EXPECT_EQ(r.code, zscan::kExitDone) << r.err;
    // The whole of stderr is compared, so with -q nothing at all may be printed.
    EXPECT_EQ(r.err, c.bTold ? "zena-scan: page 1: the scanner sent no image data; no file written\n" : "");
    EXPECT_EQ(Files(c.prefix), std::vector<std::string>{c.file});
    std::vector<testimg::PageC> pages = testimg::ReadTiff(File(c.file));
    ASSERT_EQ(pages.size(), 1u);
    ExpectTestPage(pages[0], {2, false, 300, 1});
  }
}

// Every failure the scanner or the transport can report on an image READ reaches the user as
// words: each row of the sense table (its model and tag conditions met), and the transport's own
// failures. The rows that only signal the image reading (no sense, end of zone, separator) are
// not failures and are left out.
TEST_F(ZenaScanScans, EveryDeviceErrorReachesTheUserInWords) {
  // One sense code can lead to different words. 3/00/01 is decided by HardwareError (0x56
  // doublefeed, 0x57 skew, 0x58 jam) or, with the model forced to -1, by the detection option that
  // is set. 4/44/00 is a chute error for model -1 and an abnormal internal target when no model is
  // forced.
  struct Case {
    std::string emulator;  // lines of section "Emulator"
    int32_t error;
    std::string text;  // the words before " (error N)"
    // 150 means that the model code is left alone; another value is forced through the test hook.
    int32_t model = 150;
    std::vector<std::string> args = {};
  } cases[] = {
      {"Sense1=0x28,1,1,0,0", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,2,0x80,0x01", -4429, "Cover open"},
      {"Sense1=0x28,1,2,0x80,0xFF", -4735, "You must re-download the firmware before scanning."},
      {"Sense1=0x28,1,2,0x3A,0", -4400, "The scanner is not ready"},
      {"Sense1=0x28,1,3,0,0x01\nHardwareError=0x56", -4902, "Doublefeed error; Clear paper and continue"},
      {"Sense1=0x28,1,3,0,0x01\nHardwareError=0x57", -4907, "Skewed page detected; Clear paper and continue"},
      {"Sense1=0x28,1,3,0,0x01", -4918, "Paper jam, doublefeed, or skewed page detected. Clear paper and continue.", -1,
       {"--DetectSkew=1"}},
      {"Sense1=0x28,1,3,0,0x01", -4917, "Paper jam or doublefeed error. Clear paper and continue", -1,
       {"--DFDetectEnable=1"}},
      {"Sense1=0x28,1,3,0,0x01\nHardwareError=0x58", -4426, "Paper jam"},
      {"Sense1=0x28,1,3,0,0x02", -4429, "Cover open"},
      {"Sense1=0x28,1,3,0,0x03", QOX_ERR_NOPAGE, ""},
      {"Sense1=0x28,1,3,0,0x07", -4902, "Doublefeed error; Clear paper and continue"},
      {"Sense1=0x28,1,3,0,0x10", -4910,
       "Endorser print head alarm. Make sure print head is present and installed properly."},
      {"Sense1=0x28,11,3,0,0x13", -4906, "Error in duplex reading mode"},  // once more than it is read again
      {"Sense1=0x28,1,3,0,0x14", -4914, "Attempting to print outside of printable area."},
      {"Sense1=0x28,1,3,0,0x99", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,4,0x04,0x00", -4405, "The scanner is not available"},
      {"Sense1=0x28,1,4,0x04,0x01", -4400, "The scanner is not ready"},
      {"Sense1=0x28,1,4,0x04,0x02", -4400, "The scanner is not ready"},
      {"Sense1=0x28,1,4,0x04,0x03", -4431, "The scanner needs attention"},
      {"Sense1=0x28,1,4,0x04,0x09", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,4,0x44,0", -4916, "ADF chute error.", -1},
      {"Sense1=0x28,1,4,0x44,0", -4719, "Abnormal internal target."},
      {"Sense1=0x28,1,4,0x47,0", -4720, "SCSI Parity error has been detected by scanner."},
      {"Sense1=0x28,1,4,0x80,0x01", -4715, "Blown fuse for carrier."},
      {"Sense1=0x28,1,4,0x80,0x02", -4716, "Blown fuse for scanner heater."},
      {"Sense1=0x28,1,4,0x80,0x03", -4430, "Scanner hardware error"},
      {"Sense1=0x28,1,4,0x80,0x04", -4717, "Blown fuse for document feeder mechanism."},
      {"Sense1=0x28,1,4,0x80,0x05", -4435, "Scanner hardware error"},
      {"Sense1=0x28,1,4,0x80,0x06", -4718, "Abnormal light dose."},
      {"Sense1=0x28,1,4,0x80,0x08", -4903, "Abnormal option (IPC)"},
      {"Sense1=0x28,1,4,0x80,0x10", -4911, "Endorser error. Make sure endorser is properly connected."},
      {"Sense1=0x28,1,4,0x80,0x11", -4912, "Blown fuse for endorser."},
      {"Sense1=0x28,1,4,0x80,0x11", -4718, "Abnormal light dose.", 1},  // a model code of neither kind
      {"Sense1=0x28,1,4,0x80,0x51", -4891, "Blown fuse for SCSI"},
      {"Sense1=0x28,1,4,0x80,0x77", -4916, "ADF chute error.", -1},
      {"Sense1=0x28,1,4,0x80,0x77", -4719, "Abnormal internal target."},
      {"Sense1=0x28,1,4,0x99,0", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,5,0x00,0", -4851, "A scan area was selected which fell below the end of the page"},
      {"Sense1=0x28,1,5,0x20,0", -4721, "Invalid command."},
      {"Sense1=0x28,1,5,0x24,0", -4722, "Invalid field in command descriptor block."},
      {"Sense1=0x28,1,5,0x25,0", -4723, "Unsupported logical unit."},
      {"Sense1=0x28,1,5,0x26,0", -4501, "Invalid parameter"},
      {"Sense1=0x28,1,5,0x2C,0x00", -4738, "Command Sequence Error"},
      {"Sense1=0x28,1,5,0x2C,0x02", -4724, "Wrong scanner window combination detected."},
      {"Sense1=0x28,1,5,0x2C,0x01", -4725, "Scanner message error detected."},
      {"Sense1=0x28,1,5,0x43,0", -4725, "Scanner message error detected."},
      {"Sense1=0x28,1,5,0x80,0", -4736, "There is insufficient memory in your scanner to scan images that large"},
      {"Sense1=0x28,1,5,0x99,0", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,6,0x29,0", -4438, "The scanner was reset or powered on"},
      {"Sense1=0x28,1,7,0,0", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,10,0,0", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,11,0x43,0", -4725, "Scanner message error detected."},
      {"Sense1=0x28,1,11,0x45,0", -4892, "Select/Reselect Failure"},
      {"Sense1=0x28,1,11,0x47,0", -4893, "SCSI Parity Error"},
      {"Sense1=0x28,1,11,0x48,0", -4894, "Initiator error"},
      {"Sense1=0x28,1,11,0x4E,0", -4895, "Overlapped error"},
      {"Sense1=0x28,1,11,0x80,0", -4726, "Image transfer length error detected."},
      {"Sense1=0x28,1,11,0x99,0", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,12,0,0", -4523, "An Unknown Error has Occured"},
      {"Sense1=0x28,1,15,0,0", -4523, "An Unknown Error has Occured"},
      {"Busy1=0x28,1", -4437, "The scanner is busy"},
      {"Conflict1=0x28,1", -4579, "Reserved by another program"},
      {"AdapterError1=0x28,1", -4561, "The SCSI command failed"},
      {"Hang1=0x28,1", -4410, "The scanner did not answer in time"},
      {"Reset1=0x28,1", -4438, "The scanner was reset or powered on"},
  };
  struct ModelScope {
    const QoxTestHooksC* hooks;
    // Runs however the test is left, so that no forced code stays behind.
    ~ModelScope() { hooks->pfnForceModelCode(false, 0); }
  } scope{hooks};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emulator);
    // Called for each row, forced or not, because false also clears what the row before set. It
    // has to come before Run, whose outcome can depend on the model.
    hooks->pfnForceModelCode(c.model != 150, c.model);
    Configure("Sheets=1\n" + c.emulator + "\n");
    std::vector<std::string> args = {"-b", File("p%d.tif"), "--mode", "Lineart", "--resolution", "100"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    e2e::ZScanRunC r = Run(args);
    // The empty feeder is the one outcome told without a page and a number, so its row leaves the
    // text empty. The others follow one pattern, for example "zena-scan: page 1: Cover open (error
    // -4429)".
    const std::string want = c.error == QOX_ERR_NOPAGE
                                 ? "zena-scan: the feeder is empty\n"
                                 : "zena-scan: page 1: " + c.text + " (error " + std::to_string(c.error) + ")\n";
    // Equality, not a search: a second message or a stray line fails the row.
    EXPECT_EQ(r.err, want);
  }
}

TEST_F(ZenaScanScans, AnInterruptDropsThePageBeingRead) {
  Configure("Sheets=3\n");
  // Runs as data arrives, with the page's number. raise returns only after the handler has run, so
  // the interrupt falls inside page 2 and not between two pages.
  onData = [](int iPage, size_t) {
    if (iPage == 2) raise(SIGINT);
  };
  // Without a handler of the program's own, the signal would end the test process here.
  e2e::ZScanRunC r = Run({"-b", File("p%d.tif")});
  EXPECT_EQ(r.code, zscan::kExitInterrupted) << r.err;
  EXPECT_TRUE(Holds(r.err, "zena-scan: page 2: interrupted\n"));
  EXPECT_EQ(Files("p"), std::vector<std::string>{"p1.tif"});
  struct sigaction now {};
  // With a null new action the call only reads the current one.
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL) << "the handler is put back";
}

TEST_F(ZenaScanScans, ProgressUpdatesOneLineOnATerminalAndPrintsALinePerPageElsewhere) {
  Configure("Sheets=2\n");
  e2e::ZScanRunC r = Run({"-p", "-b", File("p%d.tif")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Holds(r.err, "zena-scan: page 1: " + File("p1.tif") + " (2544 x 3300, black and white, 300 dpi"));
  EXPECT_TRUE(Holds(r.err, "zena-scan: page 2: "));
  EXPECT_FALSE(Holds(r.err, "\r"));

  int master = -1, slave = -1;
  // The pair stands in for a real terminal: the program writes to the slave, and the test reads
  // the same text from the master.
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  std::FILE* tty = fdopen(slave, "w");
  // Nothing reads the master until the run is over, so all of its progress output has to fit in
  // the pseudo-terminal's buffer.
  r = Run({"-p", "-b", File("t%d.tif")}, tty);
  // Closes the slave descriptor too, since fdopen took it over. This has to come before the
  // reading: with the slave open, read would wait for more once the buffered text is used up; with
  // it closed, read fails and the loop ends.
  std::fclose(tty);
  ASSERT_EQ(r.code, 0);
  std::string shown;
  char buf[4096];
  for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) shown.append(buf, static_cast<size_t>(n));
  close(master);
  EXPECT_TRUE(Holds(shown, "\rzena-scan: page 1   0%"));
  EXPECT_TRUE(Holds(shown, "MB/s"));
  // Searched without a line end, because the terminal turns "\n" into "\r\n".
  EXPECT_TRUE(Holds(shown, "zena-scan: page 2: " + File("t2.tif")));
}

}  // namespace

