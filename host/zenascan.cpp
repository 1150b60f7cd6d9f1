/*
 * Runs the program from the command line to the exit status. RunC::Run parses and checks the fixed
 * arguments first, then loads the module, starts a scanner and reads its tags, and only with those
 * can it parse and apply the device's own options. What follows works on the started driver in a
 * set order: dialog, JPEG request, saving, help, scan. The parsed arguments in m_args are shared
 * by these steps. Each step gives back an exit status, and anything but kExitDone ends the run;
 * usage and driver errors thrown on the way become a message and a status in Run.
 */
#include "host/zenascan.h"

#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/qoxmsg.h"
#include "host/zscandlg.h"
#include "host/zscanopts.h"
#include "host/zscanrun.h"
#include "host/zscanset.h"
#include "platform/ui/testkit.h"

namespace zscan {

namespace {

constexpr uint16_t kTagCompression = 259;
constexpr uint16_t kTagYieldProc = 1299;
constexpr uint16_t kTagScanAhead = 1293;
constexpr uint16_t kTagScanAheadMaxPages = 1404;
constexpr uint16_t kTagScanType = 1300;
constexpr int32_t kScanTypeDuplex = 4;
constexpr int32_t kCompressionJpeg = 6;

// Paper faults: jam, double feed, skew, cover open.
constexpr int32_t kPaperFaults[] = {-4426, -4902, -4907, -4429};

// Decides between exit statuses: -4902, for example, ends a failed start with 5 instead of 3, and
// a failed scan with 5 instead of 1.
bool IsPaperFault(int32_t e) {
  for (int32_t f : kPaperFaults)
    if (f == e) return true;
  return false;
}

// The interrupt signal asks the scan to stop; a second one ends the program at once.
class InterruptScopeC {
 public:
  InterruptScopeC() {
    // The flag is shared by the whole process, so an interrupt left from an earlier run is cleared
    // before the handler goes in.
    Interrupted().store(false);
    struct sigaction sa {};
    sa.sa_handler = [](int) { Interrupted().store(true); };
    // SA_RESETHAND puts the default action back when the first signal arrives, which is what lets
    // the second one end the program. SA_RESTART resumes restartable system calls that the signal
    // broke into, instead of failing them with EINTR.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &m_old);
  }
  // Puts back the handler the constructor replaced, so the caller's handling of the signal returns
  // when the run ends.
  ~InterruptScopeC() { sigaction(SIGINT, &m_old, nullptr); }
  InterruptScopeC(const InterruptScopeC&) = delete;
  InterruptScopeC& operator=(const InterruptScopeC&) = delete;

 private:
  struct sigaction m_old {};
};

// One run of the program. It keeps a reference to the IoC and the argv pointer, so both must
// outlive it.
class RunC {
 public:
  RunC(int argc, const char* const* argv, const IoC& io) : m_argc(argc), m_argv(argv), m_io(io) {}

  int Run();

 private:
  // Gives its status back unchanged, so a caller can report and leave with one return statement.
  int Fail(int iCode, const std::string& what) {
    std::fprintf(m_io.err, "zena-scan: %s\n", what.c_str());
    if (iCode == kExitUsage) std::fprintf(m_io.err, "Try 'zena-scan --help' for more information.\n");
    return iCode;
  }
  // The number is added even when the driver has no text: -4426 without one reads "error (error
  // -4426)".
  std::string DriverText(ScannerC& s, int32_t e) {
    std::string text = s.ErrorText(e);
    return (text.empty() ? "error" : text) + " (error " + std::to_string(e) + ")";
  }
  int ListDevices(const qoxhost::ModuleC& module);
  int Start(const qoxhost::ModuleC& module, std::unique_ptr<ScannerC>& scanner);
  int Scan(ScannerC& s);
  // --dialog: its arguments checked (and the script read) before the start, the dialog after it.
  void CheckDialog();
  int Dialog(const qoxhost::ModuleC& module, ScannerC& s);

  int m_argc;
  const char* const* m_argv;
  const IoC& m_io;
  ArgsC m_args;
  // Filled by CheckDialog before the start and handed to the driver by Dialog.
  std::string m_dialogScript;
};

void RunC::CheckDialog() {
  if (m_args.dialog.empty()) {
    if (!m_args.dialogScript.empty() || !m_args.dialogPictures.empty())
      throw UsageErrorC("--dialog-script and --dialog-pictures go with --dialog NAME");
    return;
  }
  // A name that passes here is what allows Dialog to use the path without testing it again.
  if (!FindDialogPath(m_args.dialog))
    throw UsageErrorC("--dialog " + m_args.dialog + ": no such dialog (one of " + DialogNames() + ")");
  if (!m_args.dialogScript.empty()) {
    std::ifstream in(m_args.dialogScript, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) throw UsageErrorC("--dialog-script " + m_args.dialogScript + ": cannot read it");
    m_dialogScript = text.str();
    // An empty file is a script of no steps: the dialog ends at once.
    if (m_dialogScript.empty()) m_dialogScript.assign(1, '\n');
  }
  if (!m_args.dialogPictures.empty()) {
    // The error code only keeps create_directories from throwing. Whether the folder is there
    // afterwards decides, so one that already existed is accepted.
    std::error_code ec;
    std::filesystem::create_directories(m_args.dialogPictures, ec);
    if (!std::filesystem::is_directory(m_args.dialogPictures))
      throw UsageErrorC("--dialog-pictures " + m_args.dialogPictures + ": no such folder and cannot make it");
  }
}

int RunC::Dialog(const qoxhost::ModuleC& module, ScannerC& s) {
  DialogRequestC request;
  request.name = m_args.dialog;
  request.script = m_dialogScript;
  request.picturesDir = m_args.dialogPictures;
  // The same condition leaves the display setting alone in Run; the two must stay in step, or a
  // desktop dialog would be sent to a headless display.
  request.bDesktop = m_args.dialogScript.empty() && m_args.dialogPictures.empty();
  const std::optional<DialogPathC> path = FindDialogPath(m_args.dialog);
  // Only the first template opens by itself on the desktop, so the user is told the last button to
  // take. For DROPOUT the line names PAPERFEEDSETTINGS and button 1055. The size test also keeps
  // the index of the last template but one in range.
  if (request.bDesktop && path->templates.size() > 1 && !m_args.bQuiet)
    std::fprintf(m_io.err, "zena-scan: %s opens from %s (button %d)\n", path->templates.back().c_str(),
                 path->templates[path->templates.size() - 2].c_str(), path->buttons.back());
  const DialogEndC end = RunDialog(module, s.Driver(), request);
  if (end.bScriptRefused)
    return Fail(kExitUsage, "--dialog-script " + m_args.dialogScript + ": the driver refused the script (its log says why)");
  if (end.lError != 0) return Fail(kExitFailure, "--dialog " + m_args.dialog + ": " + DriverText(s, end.lError));
  // A path or script that stopped ended the dialogs as cancelled: the settings are as they were.
  if (!end.pathStop.empty()) return Fail(kExitFailure, end.pathStop);
  if (!end.userStop.empty()) return Fail(kExitFailure, "--dialog-script " + m_args.dialogScript + ": " + end.userStop);
  if (request.bDesktop && !plat::PresenterShown())
    return Fail(kExitUsage, "--dialog " + m_args.dialog + ": no desktop shows it; give --dialog-script FILE");
  // A cancel is no failure: kExitDone lets Run carry on with whatever else was asked for, the scan
  // included.
  if (end.bCancelled && !m_args.bQuiet)
    std::fprintf(m_io.err, "zena-scan: the dialog was cancelled; the settings are as they were\n");
  return kExitDone;
}

int RunC::ListDevices(const qoxhost::ModuleC& module) {
  int found = 0;
  ScratchSettingsC scratch;
  for (const std::string& t : Transports()) {
    ScannerC s(module, t);
    // The result is not looked at, because the devices are listed even when the start could not
    // settle on one.
    s.Start();
    // The transport's numbering of the kernel's hosts, read as the driver's start read it.
    std::optional<AspiSgLibraryC> sg;
    for (const DeviceC& d : s.Devices()) {
      // Built at the first device of the sg transport and reused for its other devices; the other
      // transports never build it and print no host.
      if (t == "sg" && !sg) sg.emplace();
      const std::string host = sg ? DeviceHost(d, *sg) : "";
      const std::string where = host.empty() ? "" : " (" + host + ")";
      std::fprintf(m_io.out, "device \"%s\" is a %s%s\n", d.name.c_str(), d.model.c_str(), where.c_str());
      ++found;
    }
  }
  // Goes to the error output so that the listing itself stays empty; finding nothing still exits
  // with 0.
  if (found == 0) std::fprintf(m_io.err, "zena-scan: no scanners were found\n");
  return kExitDone;
}

// Returns kExitDone with a started scanner, or the status of the failure already reported. The
// scanner may be set even on failure.
int RunC::Start(const qoxhost::ModuleC& module, std::unique_ptr<ScannerC>& scanner) {
  std::string transport, connection;
  if (!m_args.device.empty()) {
    transport = TransportOf(m_args.device, &connection);
    if (transport.empty()) return Fail(kExitUsage, "-d " + m_args.device + ": no such transport (see -L)");
  }
  scanner = std::make_unique<ScannerC>(module, transport);
  // A failure is not reported yet: when a particular device was asked for, the start may succeed
  // once that device is chosen.
  int32_t e = scanner->Start();
  if (!connection.empty()) {
    // A device among several: the driver's own choice (Config_1) names it for the start.
    const DeviceC* chosen = nullptr;
    // Held in a local because the chosen pointer refers into it until the choice is made.
    std::vector<DeviceC> devices = scanner->Devices();
    for (const DeviceC& d : devices)
      if (SameDevice(d.name, m_args.device)) chosen = &d;
    if (chosen == nullptr) return Fail(kExitNoScanner, "-d " + m_args.device + ": no such scanner (see -L)");
    // The second start is skipped when the first one succeeded on the very entry asked for.
    if (e != 0 || scanner->CurrentEntry() != chosen->entry) {
      if (int32_t c = scanner->Choose(*chosen); c != 0)
        return Fail(kExitNoScanner, "cannot choose " + m_args.device + ": " + DriverText(*scanner, c));
      e = scanner->Start();
    }
  }
  if (e == 0) return kExitDone;
  std::string what = "cannot start the scanner: " + DriverText(*scanner, e);
  if (e == QOX_ERR_NOTCONFIGURED) what += "; choose one with -d (see -L)";
  return Fail(IsPaperFault(e) ? kExitPaperFault : kExitNoScanner, what);
}

int RunC::Scan(ScannerC& s) {
  qoxhost::TagClientC& t = s.Tags();
  ScanPlanC plan;
  plan.format = m_args.format == "png" ? FormatE::Png : m_args.format == "jpeg" ? FormatE::Jpeg : FormatE::Tiff;
  int32_t compression = t.Long(kTagCompression);
  // Compressed JPEG data decides the format whatever the argument says, and with it the default
  // file name, out%d.jpg.
  if (compression == kCompressionJpeg) plan.format = FormatE::Jpeg;
  // WritePng passes plain pixel rows to libpng, so any compression value but 1 is turned away
  // before a page is fed.
  if (plan.format == FormatE::Png && compression != 1)
    return Fail(kExitUsage, "--format png: conflicts with the compressed data the scanner is set to");
  plan.output = m_args.output;
  plan.pattern = m_args.pattern;
  if (plan.pattern.empty())
    plan.pattern = plan.format == FormatE::Png ? "out%d.png" : plan.format == FormatE::Jpeg ? "out%d.jpg" : "out%d.tif";
  plan.iFirst = m_args.iBatchStart;
  plan.iCount = m_args.iBatchCount;
  plan.bQuiet = m_args.bQuiet;
  plan.onData = m_io.onData;
  plan.bDuplex = t.Long(kTagScanType) == kScanTypeDuplex;

  // One batch for the feeder: the scanner reads ahead without a limit unless one is given.
  bool maxGiven = false;
  // A limit assigned by the user is left alone. Otherwise a batch count of 10 sets a limit of 10,
  // and a count of zero or less sets 0.
  for (const ArgsC::AssignC& a : m_args.assigns) maxGiven = maxGiven || a.tag.wId == kTagScanAheadMaxPages;
  t.SetLong(kTagScanAhead, 1);
  if (!maxGiven) t.SetLong(kTagScanAheadMaxPages, plan.iCount > 0 ? plan.iCount : 0);
  t.SetLong(kTagYieldProc, reinterpret_cast<QoxParam>(&YieldProc));

  ProgressC progress(m_io.err, m_args.bProgress && !m_args.bQuiet, isatty(fileno(m_io.err)) == 1);
  ScanEndC end;
  try {
    end = RunScan(s, plan, progress, m_io.err);
  } catch (const FileErrorC& e) {
    // The batch stops with pages possibly still being read ahead, so the driver is told to clear
    // them before the error is returned.
    s.Driver().Send(QOX_DRV_SCAN_AHEAD_CLEAR);
    return Fail(kExitFailure, e.what());
  }
  std::string page = "page " + std::to_string(end.iPage) + ": ";
  // The order matters: an interrupt wins over any driver error, and a missing page means an empty
  // feeder only when no page was counted before it.
  if (end.bInterrupted) return Fail(kExitInterrupted, page + "interrupted");
  if (end.lError == QOX_ERR_NOPAGE && end.iPages == 0) return Fail(kExitFeederEmpty, "the feeder is empty");
  if (end.lError != 0)
    return Fail(IsPaperFault(end.lError) ? kExitPaperFault : kExitFailure, page + DriverText(s, end.lError));
  return kExitDone;
}

int RunC::Run() {
  try {
    m_args = ParseFixed(m_argc, m_argv);
    if (m_args.bVersion) {
      std::fprintf(m_io.out, "%s\n", kVersion);
      return kExitDone;
    }
    // Help without a device needs no module. With -d the run goes on, since the device's options
    // can only be described after its start.
    if (m_args.bHelp && m_args.device.empty()) {
      std::fprintf(m_io.out, "%s", FixedHelp().c_str());
      return kExitDone;
    }
    if (!m_args.output.empty() && m_args.bBatch) throw UsageErrorC("-o and -b: one file or one file per page, not both");
    if (!m_args.output.empty() && m_args.format != "tiff") throw UsageErrorC("-o: a multi-page file is a TIFF file");
    // Called for its check alone: a bad pattern throws here, before a scanner is touched, and the
    // expanded name is dropped.
    if (!m_args.pattern.empty()) ExpandPattern(m_args.pattern, 1);
    CheckDialog();
  } catch (const UsageErrorC& e) {
    return Fail(kExitUsage, e.what());
  }

  // A command-line host shows no windows: a dialog the driver opens (the configure dialog of a
  // start that finds several scanners) has no input and ends at once as cancelled. Only a
  // --dialog without a script shows on the desktop the settings choose.
  if (m_args.dialog.empty() || !m_args.dialogScript.empty() || !m_args.dialogPictures.empty())
    setenv("QOX_DISPLAY", "headless", 1);
  std::string path = !m_args.module.empty() ? m_args.module : m_io.moduleDir + "/k773x.kmn";
  // Declared before the scanner, so it is destroyed after it; the scanner is built on this module.
  std::unique_ptr<qoxhost::ModuleC> module;
  try {
    module = std::make_unique<qoxhost::ModuleC>(path);
  } catch (const std::runtime_error& e) {
    return Fail(kExitFailure, e.what());
  }
  if (m_args.bList) return ListDevices(*module);

  InterruptScopeC interrupt;
  std::unique_ptr<ScannerC> scanner;
  if (int code = Start(*module, scanner); code != kExitDone) return code;
  ScannerC& s = *scanner;
  try {
    // The device options cannot be recognised until the started driver has told its tags, hence
    // this second pass over the same arguments.
    std::vector<TagInfoC> tags = ReadTags(s.Tags());
    ParseWithTags(m_argc, m_argv, tags, m_args);
    // The saved settings are read before the options are applied, so that the command line
    // overrides them.
    if (!m_args.bDefaults) {
      if (int32_t e = qoxhost::ErrorOf(s.Driver().Send(QOX_DRV_RESTORE_FILE)); e != 0)
        return Fail(kExitFailure, "cannot read the saved settings: " + DriverText(s, e));
    }
    ApplyOptions(s.Tags(), tags, m_args);
    if (!m_args.dialog.empty()) {
      if (int code = Dialog(*module, s); code != kExitDone) return code;
    }
    // Set after the dialog, so a choice made there cannot undo it. It goes through ApplyOptions
    // like a user's assignment, with the tag data read from the driver replacing the values
    // written here.
    if (m_args.format == "jpeg") {
      ArgsC jpeg;
      jpeg.assigns.push_back({{kTagCompression, "Compression", 4}, "--format", "6"});
      for (const TagInfoC& t : tags)
        if (t.wId == kTagCompression) jpeg.assigns.back().tag = t;
      try {
        ApplyOptions(s.Tags(), tags, jpeg);
      } catch (const UsageErrorC&) {
        throw UsageErrorC("--format jpeg: the scanner offers no JPEG compression");
      }
    }
    // Comes after options, dialog and JPEG request, so the file holds the result of all three.
    if (m_args.bSaveSettings) {
      if (int32_t e = qoxhost::ErrorOf(s.Driver().Send(QOX_DRV_SAVE_FILE)); e != 0)
        return Fail(kExitFailure, "cannot save the settings: " + DriverText(s, e));
    }
    if (m_args.bHelp) {
      std::fprintf(m_io.out, "%s\nOptions of the device (--Name=VALUE):\n%s", FixedHelp().c_str(),
                   DescribeOptions(s.Tags(), tags).c_str());
      return kExitDone;
    }
    if (m_args.bAllOptions) {
      std::fprintf(m_io.out, "Options of the device:\n%s", DescribeOptions(s.Tags(), tags).c_str());
      return kExitDone;
    }
    if (m_args.bDontScan) return kExitDone;
    return Scan(s);
  } catch (const UsageErrorC& e) {
    return Fail(kExitUsage, e.what());
  } catch (const qoxhost::DriverErrorC& e) {
    return Fail(kExitFailure, DriverText(s, e.Error()));
  }
}

}  // namespace

int Main(int argc, const char* const* argv, const IoC& io) {
  RunC run(argc, argv, io);
  return run.Run();
}

}  // namespace zscan
