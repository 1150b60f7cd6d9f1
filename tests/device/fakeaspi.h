// A transport library whose answers a test sets field by field.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "aspi/aspi.h"

// The entry points read the public fields at the moment of the call, so a test may change an
// answer between two commands. A request is finished before SendASPI32Command returns: its status
// is both stored in it and returned.
class FakeAspi : public AspiLibraryC {
 public:
  struct Adapter {
    uint8_t status = ASPI_COMPLETE;
    uint8_t targetId = 7;
    const char* id = "FAKE";
    uint16_t alignment = 0;
    uint32_t units = 0;
  };

  bool Exports(Entry e) const override { return !missing.count(e); }
  uint32_t GetASPI32SupportInfo() override { return support; }
  uint8_t SendASPI32Command(AspiRequest* r) override {
    commands.push_back(r->bCommand);
    // The hook runs before the status is chosen, so it can still change exec or adapters for this
    // very command.
    if (onCommand) onCommand(r->bCommand);
    uint8_t status = ASPI_COMPLETE;
    if (r->bCommand == ASPI_CMD_HA_INQUIRY) {
      auto& ha = *static_cast<AspiHaInquiry*>(r);
      // An adapter number without an entry gets a default Adapter with only the status changed, so
      // the id and target 7 are still filled in.
      Adapter a = adapters.count(ha.bAdapter) ? adapters[ha.bAdapter] : Adapter{ASPI_INVALID_HA};
      status = a.status;
      ha.bTargetId = a.targetId;
      std::strncpy(ha.szAdapterId, a.id, sizeof ha.szAdapterId);
      // The alignment goes in low byte first: 0x0102 is stored as 0x02, 0x01.
      ha.bUnique[0] = static_cast<uint8_t>(a.alignment);
      ha.bUnique[1] = static_cast<uint8_t>(a.alignment >> 8);
      std::memcpy(&ha.bUnique[8], &a.units, 4);
    } else if (r->bCommand == ASPI_CMD_EXEC_SCSI) {
      status = exec;
    }
    r->SetStatus(status);
    return status;
  }
  bool GetASPI32Buffer(AspiBufferDesc* d) override {
    // Noted before the limit is checked, so refused sizes are listed too.
    asked.push_back(d->dwLength);
    if (d->dwLength > bufferLimit) return false;
    return AspiLibraryC::GetASPI32Buffer(d);
  }
  bool FreeASPI32Buffer(AspiBufferDesc* d) override {
    if (freedOut) ++*freedOut;
    return AspiLibraryC::FreeASPI32Buffer(d);
  }
  uint32_t FileVersion() const override { return version; }

  uint32_t support = 0x0101;
  uint32_t version = kAspiLayerVersion;
  uint8_t exec = ASPI_COMPLETE;
  std::map<uint8_t, Adapter> adapters{{0, Adapter{}}};
  std::set<Entry> missing;
  uint32_t bufferLimit = 0xFFFFFFFF;
  std::vector<uint32_t> asked;
  int* freedOut = nullptr;  // counts the buffers returned
  std::vector<uint8_t> commands;
  std::function<void(uint8_t)> onCommand;  // sees each command as it is sent
};
