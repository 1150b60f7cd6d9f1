// Reads through the exported entry point of the K773x module on the emulated K7739D of tags
// whose choice the model computes at every read: ImageLength (the length rule over the window
// geometry), XResolution (as a rational), PageSize (as text) and Brightness, beside Bufsize,
// whose choice is a one-value list, in the same run.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/settings_folder.h"
#include "core/qoxmsg.h"
#include "host/hostmod.h"

namespace {

BenchSettingsFolderC g_settings;

qoxhost::ModuleC& Module() {
  static qoxhost::ModuleC module = [] {
    std::ofstream(g_settings.path + "/setscan.ini") << "[Scanner]\nTransport=emulator\n";
    return qoxhost::ModuleC(QOX_K773X_MODULE);
  }();
  return module;
}

constexpr uint16_t kXResolution = 282, kPageSize = 1294;

// Argument: the tag read.
void BM_K773xTagRead(benchmark::State& state) {
  qoxhost::DriverC drv(Module());
  drv.Open();
  if (drv.Send(QOX_DRV_SDRIVER) != 0) {
    state.SkipWithError("the driver does not start");
    return;
  }
  const auto tag = static_cast<uint16_t>(state.range(0));
  int32_t v[2] = {};
  char text[256] = {};
  const QoxParam textParam = static_cast<QoxParam>(tag | (uint32_t{sizeof text - 1} << 16));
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
BENCHMARK(BM_K773xTagRead)->ArgName("tag")->Arg(1287)->Arg(257)->Arg(282)->Arg(1294)->Arg(1282);

}  // namespace
