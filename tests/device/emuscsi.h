// A SCSI device over an emulated bus of the test's own.
#pragma once

#include <memory>

#include "aspi/aspiemu.h"
#include "device/sdkscsi.h"
#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "platform/k773xid.h"
#include "tests/support/errorof.h"

struct EmuScsi {
  explicit EmuScsi(const emu::EmuConfig& config = emu::EmuConfig())
      : bus(std::make_shared<emu::EmuBusC>(config)),
        loader([b = bus] { return std::make_unique<AspiEmuLibraryC>(b); }) {}

  // Init, then open the scanner.
  void OpenScanner(const char* name = "SCSI 2") {
    scsi.Init(0);
    scsi.Open(name);
  }

  std::shared_ptr<emu::EmuBusC> bus;
  AspiLoaderOverride loader;
  SDKScsiC scsi;
};

