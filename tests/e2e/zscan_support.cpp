/*
 * Runs the scanning program inside the test process and hands back its exit code and texts. The
 * fixture switches the driver module to a virtual clock, and each run resets the emulator, sends
 * output to temporary files and keeps a pump thread going that advances the clock while something
 * waits on it. Configure has to write the settings before Run, since the program reads them as it
 * starts.
 */
#include "tests/e2e/zscan_support.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "host/hostmod.h"
#include "host/zenascan.h"

namespace e2e {

namespace {

// One module object, built on first use, serves all tests of the process, so clock changes made
// through its hooks carry over unless the fixture undoes them.
qoxhost::ModuleC& Module() {
  static qoxhost::ModuleC module(qoxhost::ModuleC::BuildPath("k773x.kmn"));
  return module;
}

std::string ReadAll(std::FILE* f) {
  std::string s;
  std::rewind(f);
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  return s;
}

// Moves the virtual clock on while a thread of the run waits on it (the scan thread's settling
// waits and the host's queue waits), so that the run takes no real time for them.
class ClockPumpC {
 public:
  explicit ClockPumpC(const QoxTestHooksC* pHooks)
      : m_thread([this, pHooks] {
          while (!m_bStop.load()) {
            if (pHooks->pfnClockWaiters() > 0)
              pHooks->pfnAdvanceClock(10);
            else
              std::this_thread::yield();
          }
        }) {}
  ~ClockPumpC() {
    m_bStop.store(true);
    m_thread.join();
  }
  ClockPumpC(const ClockPumpC&) = delete;
  ClockPumpC& operator=(const ClockPumpC&) = delete;

 private:
  // Declared before m_thread because members are initialised in this order and the thread reads
  // the flag as soon as it starts.
  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
};

}  // namespace

ZenaScanTest::ZenaScanTest() : hooks(Module().Hooks()) {
  hooks->pfnUseVirtualClock(true, 0);
  hooks->pfnSetAutoAdvance(true);
}

ZenaScanTest::~ZenaScanTest() { hooks->pfnUseVirtualClock(false, 0); }

void ZenaScanTest::Configure(const std::string& emulator, bool bChosen) {
  std::string text = "[Scanner]\nTransport=emulator\n[Emulator]\n" + emulator;
  if (bChosen) text += "[k773x]\nModel=K7739D\nConnection=SCSI 2\n";
  settings.Write("setscan.ini", text);
}

ZScanRunC ZenaScanTest::Run(const std::vector<std::string>& args, std::FILE* errFile) {
  hooks->pfnResetEmulator();
  std::vector<const char*> argv{"zena-scan"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::FILE* out = std::tmpfile();
  std::FILE* err = errFile ? errFile : std::tmpfile();
  zscan::IoC io;
  io.out = out;
  io.err = err;
  const char* dir = std::getenv("QOX_BUILD_DIR");
  io.moduleDir = dir && *dir ? dir : ".";
  io.onData = onData;
  ZScanRunC r;
  {
    ClockPumpC pump(hooks);
    r.code = zscan::Main(static_cast<int>(argv.size()), argv.data(), io);
  }
  std::fflush(out);
  std::fflush(err);
  r.out = ReadAll(out);
  // A caller's errFile is neither read nor closed here, so r.err stays empty and the file remains
  // the caller's to close.
  if (errFile == nullptr) r.err = ReadAll(err);
  std::fclose(out);
  if (errFile == nullptr) std::fclose(err);
  return r;
}

::testing::AssertionResult Holds(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}

}  // namespace e2e
