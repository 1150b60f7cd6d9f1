// What the fuzzers share: a reader of the input's bytes, a settings folder of their own, the
// driver module loaded once, put back to a known state before each input, and a started driver
// kept from one input to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/hostmod.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

// Takes values from the front of the input; past its end every value reads 0 (or empty).
class ReaderC {
 public:
  ReaderC(const uint8_t* data, size_t size) : m_p(data), m_n(size) {}
  bool Empty() const { return m_n == 0; }
  size_t Left() const { return m_n; }
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  // A value in 0..n-1 (n > 0).
  uint32_t Below(uint32_t n) { return n <= 256 ? U8() % n : n <= 65536 ? U16() % n : U32() % n; }
  // Up to n bytes as they stand.
  std::vector<uint8_t> Bytes(size_t n);
  // A text of up to n bytes, ended early by a zero byte (which is taken).
  std::string Text(size_t n);
  // The rest of the input.
  std::vector<uint8_t> Rest();

 private:
  const uint8_t* m_p;
  size_t m_n;
};

// A number as a host may pass one: small, signed or not, 16 or 32 bits, the extremes, or -1.
int32_t Number(ReaderC& in);

// The fuzzers' settings folder: made once, named by QOX_SETTINGS_DIR for the whole process; in
// memory (/dev/shm) unless TMPDIR names a folder, so that the settings writes wait for no disk.
const std::string& SettingsDir();
void WriteFile(const std::string& name, std::string_view text);
std::string ReadFile(const std::string& name);
void RemoveFile(const std::string& name);

// The module, loaded on first use. Reset puts its emulator, property rows and forced options
// back, and runs it on the virtual clock: sleeps pass at once, and while a thread waits with a
// time-out a ticker moves the clock on, so that every time-out comes within real milliseconds.
qoxhost::ModuleC& Module();
const QoxTestHooksC& Hooks();
void Reset();

// Settings of the emulated K7739D: the transport, the model and connection the start takes
// without a search, and what the extra text adds (sections and keys of its own).
std::string EmulatorSettings(std::string_view extra = {});

// Aborts (a finding) when the condition does not hold.
void Require(bool bCondition, const char* lpszWhat);

// A driver's saved tags as a host's writer receives them (message 840): key and value, in order.
using SavedTagsC = std::vector<std::pair<std::string, std::string>>;

// A driver opened and started on the emulated K7739D once, kept from one input to the next for
// a fuzzer whose inputs change nothing but its tags' saved values. PutBack brings those back as a
// host would (the values saved when it started, restored through the host's reader) and checks
// them by saving again; when they do not come back, the driver is closed and a new one started,
// so that every input meets a driver as a fresh start leaves it and replays alone from its file.
class KeptDriverC {
 public:
  qoxhost::DriverC& Get();
  void PutBack();

 private:
  void Start();

  std::unique_ptr<qoxhost::DriverC> m_pDrv;
  SavedTagsC m_fresh;
  bool m_bRestartTold = false;  // the first new start is logged
};

}  // namespace fuzz
