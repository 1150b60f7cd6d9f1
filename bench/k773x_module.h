// The K773x module for benchmarks: a settings folder of their own that selects the emulator and
// names its scanner, and the module loaded once on the virtual clock, so the scanner's settling
// waits at start pass at once and the figures are the driver's own work.
#pragma once

#include <fstream>

#include "bench/settings_folder.h"
#include "host/hostmod.h"

struct BenchEmulatorSettingsC : BenchSettingsFolderC {
  BenchEmulatorSettingsC() {
    std::ofstream(path + "/setscan.ini") << "[Scanner]\nTransport=emulator\n[k773x]\nModel=K7739D\nConnection=SCSI 2\n";
  }
};

inline qoxhost::ModuleC& BenchK773xModule() {
  static qoxhost::ModuleC module(QOX_K773X_MODULE);
  static const bool clock = [] {
    module.Hooks()->pfnUseVirtualClock(true, 0);
    module.Hooks()->pfnSetAutoAdvance(true);
    return true;
  }();
  (void)clock;
  return module;
}
