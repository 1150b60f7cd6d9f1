#include "tests/fuzz/fuzzsupport.h"

#include <sys/stat.h>
#include <unistd.h>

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
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qox-fuzz-XXXXXX";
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

// Moves the virtual clock while some thread waits on it with a time-out.
class TickerC {
 public:
  static constexpr uint32_t kStep = 50;  // virtual milliseconds per turn

  TickerC() : m_thread([this] { Run(); }) {}
  ~TickerC() {
    m_bStop = true;
    m_thread.join();
  }

 private:
  void Run() {
    const QoxTestHooksC& h = Hooks();
    while (!m_bStop) {
      if (h.pfnClockWaiters() > 0) h.pfnAdvanceClock(kStep);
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

void Require(bool bCondition, const char* lpszWhat) {
  if (bCondition) return;
  std::fprintf(stderr, "fuzz: expected %s\n", lpszWhat);
  std::abort();
}

}  // namespace fuzz
