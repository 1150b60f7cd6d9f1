// A K773x driver on an emulated bus of the test's own, opened as the kit's start leaves it, on
// a virtual clock whose sleeps pass at once; and the bus's command log as lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aspi/aspiemu.h"
#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "model/k773xdrv.h"
#include "platform/clock.h"
#include "tests/support/errorof.h"
#include "tests/support/settings_dir.h"

class K773xDeviceTest : public ::testing::Test {
 protected:
  K773xDeviceTest() { clock.SetAutoAdvance(true); }

  // The driver on a bus of this configuration, with model code 150 unless the test says else.
  void Open(const emu::EmuConfig& config = emu::EmuConfig(), const char* lpszDevice = "SCSI 2",
            int32_t lModelCode = 150) {
    bus = std::make_shared<emu::EmuBusC>(config);
    loader.reset();
    loader.emplace([b = bus] { return std::make_unique<AspiEmuLibraryC>(b); });
    driver = std::make_unique<K773xDriverC>();
    driver->NewDriver();
    driver->m_iModelCode = lModelCode;
    driver->Init(0);
    driver->Open(lpszDevice);
    driver->SetUpModel();
    driver->m_iModelCode = lModelCode;
    bus->ClearLog();
  }
  // The driver on a bus of this configuration after the model's start, before the first page of
  // a batch: window 1, the front of a simplex sheet, the log cleared.
  void OpenForPages(const emu::EmuConfig& config, int32_t lModelCode = 150) {
    Open(config, "SCSI 2", lModelCode);
    driver->StartModel();
    driver->m_iModelCode = lModelCode;
    driver->Window.SetLong(0, 1);
    driver->MaxLengthDots.UserSetLong(0, 20400);
    driver->m_bFirstPage = true;
    driver->bFront = true;
    driver->bDuplex = false;
    bus->ClearLog();
  }
  void Fault(emu::EmuFault::Kind kind, int opcode, int count, uint8_t key = 0, uint8_t asc = 0, uint8_t ascq = 0) {
    emu::EmuFault f;
    f.kind = kind;
    f.opcode = opcode;
    f.count = count;
    f.key = key;
    f.asc = asc;
    f.ascq = ascq;
    bus->Inject(f);
  }
  void Sense(int opcode, int count, uint8_t key, uint8_t asc, uint8_t ascq) {
    Fault(emu::EmuFault::Sense, opcode, count, key, asc, ascq);
  }
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    for (const emu::EmuLogEntry& e : bus->Log()) lines.push_back(emu::EmuLogLine(e));
    return lines;
  }
  // The log's command blocks, in hexadecimal.
  std::vector<std::string> Cdbs() const {
    std::vector<std::string> cdbs;
    for (const std::string& line : Log()) cdbs.push_back(line.substr(6, line.find(' ', 6) - 6));
    return cdbs;
  }

  TempSettingsDir settings;
  plat::VirtualClock clock{100000};
  std::shared_ptr<emu::EmuBusC> bus;
  std::optional<AspiLoaderOverride> loader;
  std::unique_ptr<K773xDriverC> driver;
};

// Command blocks of the K773x, as the log spells them.
inline constexpr const char* kTestUnitReady = "000000000000";
inline constexpr const char* kReserve = "160000000000";
inline constexpr const char* kRelease = "170000000000";
inline constexpr const char* kModeSelect12 = "151000000c00";
