#include "core/nlvpr.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "core/qoxabi.h"
#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkprint.h"
#include "platform/memory.h"
#include "platform/platlog.h"
#include "platform/resources.h"
#include "resources/strings.h"

namespace {

// Load and unload of the module.
__attribute__((constructor)) void ModuleLoad() {
  plat::SetStringTable(ModuleStrings());
  plat::SetPlatformLog([](const std::string& line) { SDKDebugPrintGeneral("%s", line.c_str()); });
}

__attribute__((destructor)) void ModuleUnload() {
  plat::SetPlatformLog(nullptr);  // the platform outlives this module's log
  SDKDebugLog().Close();
}

constexpr uint32_t kRecordFlags = plat::MemShare | plat::MemZeroInit | plat::MemMoveable;

// The handle records this module handed out and has not closed yet. Anything else the host
// passes is answered like a null record.
class LiveRecordsC {
 public:
  void Add(const void* p) {
    std::lock_guard g(m_lock);
    m_records.insert(p);
  }
  bool Remove(const void* p) {
    std::lock_guard g(m_lock);
    return m_records.erase(p) != 0;
  }
  bool Contains(const void* p) {
    std::lock_guard g(m_lock);
    return m_records.count(p) != 0;
  }

 private:
  std::mutex m_lock;
  std::unordered_set<const void*> m_records;
};

LiveRecordsC& LiveRecords() {
  static LiveRecordsC* records = new LiveRecordsC;  // outlives every driver closed during unload
  return *records;
}

void FreeRecord(plat::MemHandle h) {
  plat::MemUnlock(h);
  plat::MemFree(h);
}

QoxResult OpenDriver(QoxParam lParam1, QoxParam lParam2) {
  auto* pOpen = reinterpret_cast<ModuleLink*>(lParam2);
  if (pOpen == nullptr) return QOX_ERR_PARAM;
  SDKDebugLog().FollowSettings();
  plat::MemHandle h = plat::MemAlloc(kRecordFlags, sizeof(DriverHandleRec));
  if (h == nullptr) return QOX_ERR_MEMORY;  // unshifted: no driver exists to give a context
  auto* pRec = static_cast<DriverHandleRec*>(plat::MemLock(h));
  std::memset(static_cast<void*>(pRec), 0, sizeof *pRec);
  pRec->wSize = static_cast<uint16_t>(sizeof *pRec);
  pRec->link.pfnEntry = pOpen->pfnEntry;
  pRec->link.lReserved1 = pOpen->lReserved1;
  pRec->link.hHandle = pRec;
  pRec->link.lReserved2 = pOpen->lReserved2;
  pOpen->hHandle = pRec;

  SDKDriverBaseC* pDriver = nullptr;
  try {
    pDriver = CreateDriverObject();
  } catch (const std::bad_alloc& e) {
    SDKOutOfMemory(SDKAllocationSize(e));
  } catch (...) {
  }
  if (pDriver == nullptr) {
    pOpen->hHandle = nullptr;  // the record is gone
    FreeRecord(h);
    return QOX_ERR_MEMORY;
  }
  pRec->pDriver = pDriver;
  pRec->hMem = h;
  pDriver->m_pHandleRec = pRec;
  LiveRecords().Add(pRec);
  return pDriver->HandleMessage(pRec, QOX_DRV_NDRIVER, lParam1, lParam2);
}

QoxResult CloseDriver(DriverHandleRec* pRec, QoxParam lParam1, QoxParam lParam2) {
  // A driver waiting inside the host's yield callback cannot end under its own wait.
  // Nor while one of its modal dialogs or an image-processing configuration run is open (a host
  // window served in the dialog's loop).
  if (pRec->pDriver != nullptr &&
      (pRec->pDriver->InHostYield() || pRec->pDriver->InModalDialog() || pRec->pDriver->m_bIPConfiguring))
    return SDKErrorForm(QOX_ERR_NOTALLOWED, pRec->pDriver->m_wErrorContext);
  // Out of the registry first: a message that comes back while the driver ends finds no driver.
  if (!LiveRecords().Remove(pRec)) return 0;
  auto h = static_cast<plat::MemHandle>(pRec->hMem);
  SDKDebugPrintGeneral("beginning of edriver, count = %d", static_cast<int>(plat::MemFlags(h) & 0xFFu));
  if (pRec->pDriver != nullptr) pRec->pDriver->HandleMessage(pRec, QOX_DRV_EDRIVER, lParam1, lParam2);
  if (SDKDriverBaseC* pDriver = pRec->pDriver) {
    pDriver->ScanShutdown();  // no thread of the driver outlives it
    pRec->pDriver = nullptr;
    delete pDriver;
  }
  FreeRecord(h);
  return 0;
}

}  // namespace

SDKDriverBaseC* SDKDriverOfRecord(const void* hRec) {
  if (hRec == nullptr || !LiveRecords().Contains(hRec)) return nullptr;
  return static_cast<const DriverHandleRec*>(hRec)->pDriver;
}

extern "C" __attribute__((visibility("default"))) QoxResult QOXAPI QoxMain(void* hRec, uint16_t wMsg,
                                                                            QoxParam lParam1, QoxParam lParam2) {
  try {
    if (wMsg == QOX_DRV_NDRIVER) return OpenDriver(lParam1, lParam2);
    if (hRec == nullptr || !LiveRecords().Contains(hRec)) return 0;
    auto* pRec = static_cast<DriverHandleRec*>(hRec);
    if (wMsg == QOX_DRV_EDRIVER) return CloseDriver(pRec, lParam1, lParam2);
    SDKDriverBaseC* pDriver = pRec->pDriver;
    if (pDriver == nullptr) return 0;
    SDKChoiceEntryC entry(pDriver);
    return pDriver->HandleMessage(pRec, wMsg, lParam1, lParam2);
  } catch (const SDKErrorC& e) {
    return SDKErrorForm(e.Error(), 0);  // raised by a model outside the dispatcher's guard
  } catch (const std::bad_alloc& e) {
    SDKOutOfMemory(SDKAllocationSize(e));
    return SDKErrorForm(QOX_ERR_MEMORY, 0);
  } catch (...) {
    return SDKErrorForm(QOX_ERR_SOFTWARE, 0);
  }
}
