// The K773x module through its exported entry point on the emulated K7739D: opening, starting
// and closing a driver beside opening and closing one and beside copying the settings file's
// bytes; a full option listing (every tag's value and choice, as zena-scan -A reads them) beside
// one tag read; saving and restoring all its tags through
// "setscan.ini" beside the host's own writer and reader; reads of tags whose choice the model
// computes at every read beside a tag whose choice is one value; scanning beside the emulator's
// generator alone and a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "core/qoxmsg.h"
#include "emulator/emubus.h"
#include "emulator/emupage.h"
#include "emulator/k773xemu.h"
#include "bench/k773x_module.h"
#include "host/hostmod.h"
#include "host/hosttags.h"

namespace {

BenchEmulatorSettingsC g_settings;

qoxhost::ModuleC& Module() { return BenchK773xModule(); }

// Argument: 0 open and close, 1 open, start and close.
void BM_DriverLife(benchmark::State& state) {
  bool start = state.range(0) == 1;
  for (auto _ : state) {
    qoxhost::DriverC drv(Module());
    drv.Open();
    if (start && drv.Send(QOX_DRV_SDRIVER) != 0) state.SkipWithError("the start failed");
    drv.Close();
  }
}

BENCHMARK(BM_DriverLife)->ArgName("start")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The start's baseline: the settings file's bytes read and written to another file.
void BM_SettingsFileCopy(benchmark::State& state) {
  const std::string from = g_settings.path + "/setscan.ini", to = g_settings.path + "/copy.ini";
  for (auto _ : state) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
  }
}
BENCHMARK(BM_SettingsFileCopy)->Unit(benchmark::kMicrosecond);

// Every tag with an id, its type, its choice (a list's entries as texts, a range's minimum,
// maximum and step) and its value as text; answers the messages sent.
size_t ListOptions(qoxhost::DriverC& drv) {
  size_t messages = 0;
  auto count = [&](size_t n) { messages += n; };
  qoxhost::TagClientC tags(drv);
  const int32_t n = tags.IdCount();
  count(1);
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t id = tags.IdAt(static_cast<uint16_t>(i));
    const uint16_t type = tags.Type(id);
    const uint32_t flags = tags.ChoiceFlags(id);
    count(3);
    if (flags & qoxhost::kChoiceList) {
      const uint16_t entries = tags.ChoiceCount(id);
      for (uint16_t e = 0; e < entries; ++e) benchmark::DoNotOptimize(tags.ChoiceText(id, e));
      count(1 + 2 * size_t{entries});
    } else if (flags & qoxhost::kChoiceRange) {
      for (uint16_t e : {qoxhost::kEntryMin, qoxhost::kEntryMax, qoxhost::kEntryStep}) {
        if (type == 5)
          benchmark::DoNotOptimize(tags.ChoiceRational(id, e));
        else
          benchmark::DoNotOptimize(tags.ChoiceLong(id, e));
      }
      count(3);
    }
    benchmark::DoNotOptimize(tags.Text(id));
    count(2);
  }
  return messages;
}

void BM_OptionListing(benchmark::State& state) {
  qoxhost::DriverC drv(Module());
  drv.Open();
  if (drv.Send(QOX_DRV_SDRIVER) != 0) state.SkipWithError("the start failed");
  size_t messages = 0;
  for (auto _ : state) messages = ListOptions(drv);
  state.counters["messages"] = static_cast<double>(messages);
  drv.Close();
}
BENCHMARK(BM_OptionListing)->Unit(benchmark::kMicrosecond);

struct MemoryStore {
  std::map<std::string, std::string> entries;

  static int32_t QOXAPI Write(const char*, const char* key, const char* value, void* ctx) {
    static_cast<MemoryStore*>(ctx)->entries[key] = value;
    return 0;
  }
  static int32_t QOXAPI Read(const char*, const char* key, const char* def, char* buf, int32_t size, void* ctx) {
    auto* store = static_cast<MemoryStore*>(ctx);
    auto it = store->entries.find(key);
    std::string text = it == store->entries.end() ? def : it->second;
    size_t n = text.copy(buf, static_cast<size_t>(size - 1));
    buf[n] = '\0';
    return static_cast<int32_t>(n);
  }
};

// Argument: 0 through the host's writer and reader, 1 through "setscan.ini".
void BM_SaveAndRestoreAllTags(benchmark::State& state) {
  qoxhost::DriverC drv(Module());
  drv.Open();
  if (drv.Send(QOX_DRV_SDRIVER) != 0) state.SkipWithError("the start failed");
  MemoryStore store;
  bool file = state.range(0) == 1;
  for (auto _ : state) {
    if (file) {
      drv.Send(QOX_DRV_SAVE_FILE, 0, 0);
      drv.Send(QOX_DRV_RESTORE_FILE, 0, 0);
    } else {
      drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&MemoryStore::Write), reinterpret_cast<QoxParam>(&store));
      drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&MemoryStore::Read),
               reinterpret_cast<QoxParam>(&store));
    }
  }
  MemoryStore count;
  drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&MemoryStore::Write), reinterpret_cast<QoxParam>(&count));
  state.counters["entries"] = static_cast<double>(count.entries.size());
}

BENCHMARK(BM_SaveAndRestoreAllTags)->ArgName("iniFile")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reads of tags whose choice the model computes: ImageLength (the length rule over the window
// geometry), XResolution (as a rational), PageSize (as text) and Brightness, beside Bufsize, a
// one-value list. Argument: the tag.
void BM_TagRead(benchmark::State& state) {
  constexpr uint16_t kXResolution = 282, kPageSize = 1294;
  qoxhost::DriverC drv(Module());
  drv.Open();
  if (drv.Send(QOX_DRV_SDRIVER) != 0) state.SkipWithError("the start failed");
  const auto tag = static_cast<uint16_t>(state.range(0));
  int32_t v[2] = {};
  char text[256] = {};
  const auto textParam = static_cast<QoxParam>(tag | (uint32_t{sizeof text - 1} << 16));
  for (auto _ : state) {
    if (tag == kPageSize)
      drv.Send(QOX_DRV_GET_ASCII, textParam, reinterpret_cast<QoxParam>(text));
    else
      drv.Send(tag == kXResolution ? QOX_DRV_GET_RATIONAL : QOX_DRV_GET_LONG, tag, reinterpret_cast<QoxParam>(v));
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(text);
  }
}

// Bufsize (1287), ImageLength (257), XResolution (282), PageSize (1294), Brightness (1282).
BENCHMARK(BM_TagRead)->ArgName("tag")->Arg(1287)->Arg(257)->Arg(282)->Arg(1294)->Arg(1282);

// A page of the emulator's: Letter in black and white at 300 dpi.
emu::EmuSideSpec LetterSide() {
  emu::EmuSideSpec s;
  s.width = 10200;
  s.length = 13200;
  return s;
}
constexpr size_t kPutSize = 32768;

// Image bytes of the emulated scanner through READ, the scan engine and PutData (32 KiB buffers):
// one sheet a batch.
void BM_EmulatorScanToPutData(benchmark::State& state) {
  // The scan thread's settling waits pass as the clock is moved on while a thread waits on it.
  std::atomic<bool> stop{false};
  std::thread pump([&stop] {
    while (!stop)
      if (Module().Hooks()->pfnClockWaiters() > 0)
        Module().Hooks()->pfnAdvanceClock(10);
      else
        std::this_thread::yield();
  });
  qoxhost::DriverC drv(Module());
  drv.Open();
  if (drv.Send(QOX_DRV_SDRIVER) != 0) state.SkipWithError("the start failed");
  qoxhost::ChainModuleC next;
  ModuleLink link = next.Link();
  drv.SetNext(&link);
  next.AnswerOthers(0);
  std::vector<uint8_t> buffer(kPutSize);
  size_t bytes = 0;
  for (auto _ : state) {
    Module().Hooks()->pfnEmulatorBus()->Scanner()->AddSheets(1);
    if (drv.Send(QOX_DRV_SPAGE) != 0) {
      state.SkipWithError("no page");
      break;
    }
    for (QoxResult r; (r = drv.Send(QOX_DRV_DATA, kPutSize, reinterpret_cast<QoxParam>(buffer.data()))) > 0;)
      bytes += static_cast<size_t>(r);
    drv.Send(QOX_DRV_ESTACK);
    next.Clear();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  drv.Close();
  stop = true;
  pump.join();
}
BENCHMARK(BM_EmulatorScanToPutData)->Unit(benchmark::kMillisecond);

// The generator alone, for the same page.
void BM_EmulatorGenerator(benchmark::State& state) {
  const emu::EmuSideSpec s = LetterSide();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> image = emu::EmuTestImage(s, emu::EmuFormat(), emu::EmuSideRows(s));
    benchmark::DoNotOptimize(image.data());
    bytes += image.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EmulatorGenerator)->Unit(benchmark::kMillisecond);

// The baseline: a memcpy of the same bytes in the same buffer size.
void BM_EmulatorMemcpyBaseline(benchmark::State& state) {
  const emu::EmuSideSpec s = LetterSide();
  const std::vector<uint8_t> image = emu::EmuTestImage(s, emu::EmuFormat(), emu::EmuSideRows(s));
  std::vector<uint8_t> buffer(kPutSize);
  size_t bytes = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < image.size(); at += kPutSize) {
      const size_t n = std::min(kPutSize, image.size() - at);
      std::memcpy(buffer.data(), image.data() + at, n);
      benchmark::DoNotOptimize(buffer.data());
      bytes += n;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EmulatorMemcpyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
