// The transport's emulator library: each request goes in-process to the emulated bus. An answer
// reaches the request at once, later from a thread of this library (the request stays pending
// until then), or not until the request is aborted. Time runs on the module clock.
#pragma once

#include <list>
#include <memory>
#include <mutex>

#include "aspi/aspi.h"
#include "platform/sync.h"
#include "platform/thread.h"

namespace emu {
class EmuBusC;
}

class AspiEmuLibraryC : public AspiLibraryC {
 public:
  explicit AspiEmuLibraryC(std::shared_ptr<emu::EmuBusC> bus);
  // Drops every request still pending (their owners are going away) and joins the threads.
  ~AspiEmuLibraryC() override;

  uint32_t GetASPI32SupportInfo() override;
  uint8_t SendASPI32Command(AspiRequest* pRequest) override;
  uint32_t FileVersion() const override;

  emu::EmuBusC& Bus() { return *m_pBus; }

 private:
  // A request whose answer has not reached it yet.
  struct Pending {
    AspiExecRequest* pRequest;
    uint8_t ucFinal;           // the status it gets when its answer arrives
    bool bNever;               // the answer does not arrive by itself
    uint32_t dwStart;
    uint32_t dwDelay;
    bool bAbort = false;
    uint32_t dwAbortStart = 0;
    uint32_t dwAbortDelay = 0;
    bool bDone = false;
    plat::Event wake{false, false};
    plat::Thread thread;
  };

  uint8_t HaInquiry(AspiHaInquiry& r);
  uint8_t Execute(AspiExecRequest& r);
  uint8_t Abort(AspiAbortRequest& r);
  void Run(Pending& p);
  // Hands a request its status and signals its event; under m_lock.
  static void Finish(Pending& p, uint8_t status);
  // Joins and forgets the requests that are done.
  void Reap();

  std::shared_ptr<emu::EmuBusC> m_pBus;
  std::mutex m_lock;
  bool m_bClosing = false;
  std::list<Pending> m_pending;
};

// The emulated bus of this process (built from the settings on first use), and its reset.
emu::EmuBusC* AspiEmulatedBus();
void AspiResetEmulatedBus();
