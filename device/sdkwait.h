// The waits of the device operations (retries, settling after a page, a reset), on the module
// clock. A wait made on the scan thread ends at once when the host's cancel is pending: the
// operation then ends with -4526 rather than keep the host waiting.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/sync.h"

class SDKDevWaitC {
 public:
  // Waits dwMilliseconds; with a cancel flag, throws -4526 when it holds before or during the wait.
  // Without one the wait is a plain sleep (which a test clock may pass at once).
  void Wait(uint32_t dwMilliseconds, const std::atomic<bool>* pCancel);
  // Makes a running wait look at its cancel flag again (after the flag was set).
  void Wake() { m_event.Wake(); }

 private:
  plat::Event m_event{true, false};  // never set: the waits only time out or see the flag
};
