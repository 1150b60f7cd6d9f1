// Tag messages through the exported entry point of the tag test module: a long read and a long
// set (nanoseconds per message), and saving and restoring all tags of a driver, through the
// host's writer and reader and through "setscan.ini".
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/settings_folder.h"
#include "core/qoxmsg.h"
#include "host/hostmod.h"
#include "tests/e2e/tagdrv.h"

namespace {

BenchSettingsFolderC g_settings;

qoxhost::ModuleC& Module() {
  static qoxhost::ModuleC module(QOX_TAG_MODULE);
  return module;
}

// A started driver of the tag test module.
struct Driver {
  Driver() : drv(Module()) {
    drv.Open();
    drv.Send(QOX_DRV_SDRIVER);
  }
  qoxhost::DriverC drv;
};

QoxParam TagParam(uint16_t wTagID) { return static_cast<QoxParam>(wTagID); }

// Argument: 0 a global list tag, 1 a per-window range tag (its sets are mirrored to window -1).
uint16_t TagOf(int64_t which) { return which == 0 ? tagdrv::kTagDither : tagdrv::kTagBrightness; }

void BM_TagGetLongMessage(benchmark::State& state) {
  Driver d;
  uint16_t tag = TagOf(state.range(0));
  int32_t v = 0;
  for (auto _ : state) {
    d.drv.Send(QOX_DRV_GET_LONG, TagParam(tag), reinterpret_cast<QoxParam>(&v));
    benchmark::DoNotOptimize(v);
  }
}

void BM_TagSetLongMessage(benchmark::State& state) {
  Driver d;
  uint16_t tag = TagOf(state.range(0));
  int32_t values[2] = {1, 2};
  if (tag == tagdrv::kTagBrightness) {
    values[0] = 100;
    values[1] = 200;
  }
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(d.drv.Send(QOX_DRV_SET_LONG, TagParam(tag), values[i ^= 1]));
}

BENCHMARK(BM_TagGetLongMessage)->ArgName("perWindow")->Arg(0)->Arg(1);
BENCHMARK(BM_TagSetLongMessage)->ArgName("perWindow")->Arg(0)->Arg(1);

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
  Driver d;
  MemoryStore store;
  bool file = state.range(0) == 1;
  for (auto _ : state) {
    if (file) {
      d.drv.Send(QOX_DRV_SAVE_FILE, 0, 0);
      d.drv.Send(QOX_DRV_RESTORE_FILE, 0, 0);
    } else {
      d.drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&MemoryStore::Write),
                 reinterpret_cast<QoxParam>(&store));
      d.drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&MemoryStore::Read),
                 reinterpret_cast<QoxParam>(&store));
    }
  }
  MemoryStore count;
  d.drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&MemoryStore::Write), reinterpret_cast<QoxParam>(&count));
  state.counters["entries"] = static_cast<double>(count.entries.size());
}

BENCHMARK(BM_SaveAndRestoreAllTags)->ArgName("iniFile")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
