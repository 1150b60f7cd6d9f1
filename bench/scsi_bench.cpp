// The per-command cost of the SCSI device: building a command object, and one command's round
// trip through the transport to the emulated scanner (the debug log off).
#include <benchmark/benchmark.h>

#include "aspi/aspiemu.h"
#include "device/sdkcmds.h"
#include "device/sdkscsi.h"
#include "emulator/emubus.h"

namespace {

void BM_CommandObject(benchmark::State& state) {
  for (auto _ : state) {
    sdk::ReadCDB cdb;
    cdb.TransferLength().Set24(65528);
    benchmark::DoNotOptimize(cdb.GetBuffer());
  }
}
BENCHMARK(BM_CommandObject);

void BM_InquiryRoundTrip(benchmark::State& state) {
  auto bus = std::make_shared<emu::EmuBusC>();
  AspiLoaderOverride loader([bus] { return std::make_unique<AspiEmuLibraryC>(bus); });
  SDKScsiC scsi;
  scsi.Init(0);
  scsi.Open("SCSI 2");
  sdk::InquiryCDB cdb;
  sdk::InquiryData data;
  for (auto _ : state) {
    scsi.ExecReadCmd(cdb, data, 36);
    if (state.iterations() % 4096 == 0) bus->ClearLog();
  }
}
BENCHMARK(BM_InquiryRoundTrip);

}  // namespace
