// Reads of the kit's standard tags through the exported entry point of the kit test module:
// ImageWidth (window geometry), PhotoMetric (a cascade of choices) and Compression (its class
// list), each beside ScanAhead, whose choice is a fixed list, in the same run.
#include <benchmark/benchmark.h>

#include "bench/settings_folder.h"
#include "core/qoxmsg.h"
#include "host/hostmod.h"

namespace {

BenchSettingsFolderC g_settings;

qoxhost::ModuleC& Module() {
  static qoxhost::ModuleC module(QOX_KIT_MODULE);
  return module;
}

// Argument: the tag read.
void BM_KitTagRead(benchmark::State& state) {
  qoxhost::DriverC drv(Module());
  drv.Open();
  drv.Send(QOX_DRV_SDRIVER);
  const auto tag = static_cast<QoxParam>(state.range(0));
  int32_t v = 0;
  for (auto _ : state) {
    drv.Send(QOX_DRV_GET_LONG, tag, reinterpret_cast<QoxParam>(&v));
    benchmark::DoNotOptimize(v);
  }
}

// ScanAhead (1293), ImageWidth (256), PhotoMetric (262), Compression (259).
BENCHMARK(BM_KitTagRead)->ArgName("tag")->Arg(1293)->Arg(256)->Arg(262)->Arg(259);

}  // namespace
