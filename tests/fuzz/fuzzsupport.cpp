#include "tests/fuzz/fuzzsupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>

#include "core/qoxabi.h"
#include "core/qoxmsg.h"

namespace fuzz {

uint8_t ReaderC::U8() {
  if (m_n == 0) return 0;
  --m_n;
  return *m_p++;
}

uint16_t ReaderC::U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }

uint32_t ReaderC::U32() { return U16() | (static_cast<uint32_t>(U16()) << 16); }

std::vector<uint8_t> ReaderC::Bytes(size_t n) {
  n = std::min(n, m_n);
  std::vector<uint8_t> v(m_p, m_p + n);
  m_p += n;
  m_n -= n;
  return v;
}

std::string ReaderC::Text(size_t n) {
  std::string s;
  while (m_n > 0 && s.size() < n) {
    uint8_t c = U8();
    if (c == 0) break;
    s.push_back(static_cast<char>(c));
  }
  return s;
}

std::vector<uint8_t> ReaderC::Rest() { return Bytes(m_n); }

int32_t Number(ReaderC& in) {
  switch (in.U8() % 6) {
    case 0: return static_cast<int8_t>(in.U8());
    case 1: return in.U8();
    case 2: return static_cast<int16_t>(in.U16());
    case 3: return static_cast<int32_t>(in.U32());
    case 4: return in.U8() % 2 ? INT_MAX : INT_MIN;
    default: return -1;
  }
}

const std::string& SettingsDir() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    struct stat st;
    const char* base = tmp && *tmp ? tmp : ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/qox-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Require(::mkdtemp(name.data()) != nullptr, "a settings folder");
    ::setenv("QOX_SETTINGS_DIR", name.data(), 1);
    // Removed at exit, unless QOX_FUZZ_KEEP asks to look at what the last input left.
    static const std::string* removed = new std::string(name.data());  // outlives the statics
    if (!std::getenv("QOX_FUZZ_KEEP")) std::atexit([] { std::filesystem::remove_all(*removed); });
    return std::string(name.data());
  }();
  return dir;
}

void WriteFile(const std::string& name, std::string_view text) {
  std::ofstream f(SettingsDir() + "/" + name, std::ios::binary | std::ios::trunc);
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
  Require(f.good(), "a settings file written");
}

std::string ReadFile(const std::string& name) {
  std::ifstream f(SettingsDir() + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void RemoveFile(const std::string& name) { ::unlink((SettingsDir() + "/" + name).c_str()); }

qoxhost::ModuleC& Module() {
  static std::unique_ptr<qoxhost::ModuleC> module = [] {
    SettingsDir();
    WriteFile("setscan.ini", EmulatorSettings());
    auto m = std::make_unique<qoxhost::ModuleC>(QOX_FUZZ_MODULE);
    Require(m->Hooks() != nullptr, "the module's test controls");
    return m;
  }();
  return *module;
}

const QoxTestHooksC& Hooks() { return *Module().Hooks(); }

namespace {

// True when no thread of the process but the caller is running: every one waits (on the clock,
// an event, the kernel), so that only time passing can move anything on.
bool OthersAsleep() {
  const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  bool asleep = true;
  while (dirent* e = ::readdir(tasks)) {
    if (e->d_name[0] == '.' || std::atoi(e->d_name) == self) continue;
    char stat[512];
    const std::string path = std::string("/proc/self/task/") + e->d_name + "/stat";
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;  // a thread that has just ended
    ssize_t n = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (n <= 0) continue;
    stat[n] = '\0';
    const char* end = std::strrchr(stat, ')');  // "tid (name) state ..."
    if (end != nullptr && end[1] == ' ' && end[2] == 'R') {
      asleep = false;
      break;
    }
  }
  ::closedir(tasks);
  return asleep;
}

// Moves the virtual clock while some thread waits on it with a time-out: a short step at a time
// while other threads work, so that a wait does not end before the work it waits for is done, and
// a long one when every thread waits, so that the scanner's settling times and the time-outs pass
// in a few turns.
class TickerC {
 public:
  static constexpr uint32_t kStep = 50;       // virtual milliseconds per turn
  static constexpr uint32_t kIdleStep = 500;  // the same while nothing else runs

  TickerC() : m_thread([this] { Run(); }) {}
  ~TickerC() {
    m_bStop = true;
    m_thread.join();
  }

 private:
  void Run() {
    const QoxTestHooksC& h = Hooks();
    while (!m_bStop) {
      if (h.pfnClockWaiters() > 0) h.pfnAdvanceClock(OthersAsleep() ? kIdleStep : kStep);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
};

}  // namespace

void Reset() {
  const QoxTestHooksC& h = Hooks();
  h.pfnResetModelProperties();
  h.pfnForceModelCode(false, 0);
  h.pfnForceOptions(0, 0);
  h.pfnFailNextAllocs(0);
  h.pfnFailNextThreadStarts(0);
  h.pfnUseVirtualClock(true, 1000);
  h.pfnSetAutoAdvance(true);
  h.pfnResetEmulator();
  static TickerC ticker;
}

std::string EmulatorSettings(std::string_view extra) {
  std::string s = "[Scanner]\nTransport=emulator\n[k773x]\nModel=K7739D\nConnection=SCSI 2\n";
  s += extra;
  return s;
}

namespace {

int32_t QOXAPI KeepEntry(const char*, const char* lpszKey, const char* lpszValue, void* pContext) {
  static_cast<SavedTagsC*>(pContext)->emplace_back(lpszKey, lpszValue);
  return 0;
}

struct CopyC {
  const SavedTagsC& tags;
  size_t next = 0;  // a walk reads in the save's order: the next entry is looked at first
};

int32_t QOXAPI GiveEntry(const char*, const char* lpszKey, const char* lpszDefault, char* pBuffer, int32_t iSize,
                         void* pContext) {
  auto& copy = *static_cast<CopyC*>(pContext);
  const std::string key = lpszKey;
  const std::string* value = nullptr;
  for (size_t i = 0; i < copy.tags.size() && value == nullptr; ++i) {
    const size_t at = (copy.next + i) % copy.tags.size();
    if (copy.tags[at].first == key) {
      value = &copy.tags[at].second;
      copy.next = at + 1;
    }
  }
  static const std::string kOne = "1";
  const bool length = key.size() > 7 && key.compare(key.size() - 7, 7, ".Length") == 0;
  const std::string text = value ? *value : length ? kOne : std::string(lpszDefault ? lpszDefault : "");
  const size_t n = std::min(text.size(), static_cast<size_t>(iSize - 1));
  std::memcpy(pBuffer, text.data(), n);
  pBuffer[n] = '\0';
  return static_cast<int32_t>(n);
}

// The driver's saved tags (message 840).
SavedTagsC SaveTags(qoxhost::DriverC& drv) {
  SavedTagsC tags;
  Require(drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&KeepEntry), reinterpret_cast<QoxParam>(&tags)) == 0,
          "the saved tags written to the host's writer");
  return tags;
}

// Puts saved tags back through a host's reader (message 841); a length entry the copy does not
// hold reads as one value, as the save leaves it out for one.
void RestoreTags(qoxhost::DriverC& drv, const SavedTagsC& tags) {
  CopyC copy{tags};
  drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&GiveEntry), reinterpret_cast<QoxParam>(&copy));
}

}  // namespace

void KeptDriverC::Start() {
  if (m_pDrv) m_pDrv->Close();
  WriteFile("setscan.ini", EmulatorSettings());  // an input's file may name no scanner at all
  m_pDrv = std::make_unique<qoxhost::DriverC>(Module());
  Require(m_pDrv->Open() == 0, "the driver opened");
  Require(m_pDrv->Send(QOX_DRV_SDRIVER) == 0, "the driver started on the emulated scanner");
  m_fresh = SaveTags(*m_pDrv);
}

qoxhost::DriverC& KeptDriverC::Get() {
  if (!m_pDrv) Start();
  return *m_pDrv;
}

void KeptDriverC::PutBack() {
  if (!m_pDrv) return;
  RestoreTags(*m_pDrv, m_fresh);
  if (SaveTags(*m_pDrv) == m_fresh) return;
  if (!std::exchange(m_bRestartTold, true))
    std::fprintf(stderr, "fuzz: the saved tags did not come back; the driver is started anew\n");
  Start();
}

void Require(bool bCondition, const char* lpszWhat) {
  if (bCondition) return;
  std::fprintf(stderr, "fuzz: expected %s\n", lpszWhat);
  std::abort();
}

}  // namespace fuzz
