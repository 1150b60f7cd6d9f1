// The chain of modules: one link to the next module per nesting level (driver, stack, page,
// zone), the new and end messages that open and close the levels, and the two ways of sending a
// message down the chain.

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "platform/memory.h"

namespace {

constexpr int32_t kTopLevel = 3;

// Keeps the movable handle record locked while a handler works with it.
class RecordLockC {
 public:
  explicit RecordLockC(DriverHandleRec* pRec) : m_hMem(static_cast<plat::MemHandle>(pRec->hMem)) {
    plat::MemLock(m_hMem);
  }
  ~RecordLockC() { plat::MemUnlock(m_hMem); }
  RecordLockC(const RecordLockC&) = delete;
  RecordLockC& operator=(const RecordLockC&) = delete;

 private:
  plat::MemHandle m_hMem;
};

QoxResult Call(const ModuleLink& link, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  return link.pfnEntry ? link.pfnEntry(link.hHandle, wMsg, lParam1, lParam2) : 0;
}

}  // namespace

void SDKDriverBaseC::SetNext(const ModuleLink* pLink) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "SetNext\n");
  ModuleLink& cur = m_links[m_iLevel];
  if (pLink != nullptr) {
    cur = *pLink;
  } else {
    cur.pfnEntry = nullptr;
    cur.hHandle = nullptr;
  }
}

void SDKDriverBaseC::GetNext(ModuleLink* pLink) const {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetNext\n");
  if (pLink == nullptr) SDKRaise(QOX_ERR_PARAM);
  *pLink = m_links[m_iLevel];
}

QoxResult SDKDriverBaseC::PassToNext(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  const ModuleLink& cur = m_links[m_iLevel];
  if (cur.hHandle == nullptr) return 0;
  return Call(cur, wMsg, lParam1, lParam2);
}

QoxResult SDKDriverBaseC::SendToNext(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  return Call(m_links[m_iLevel], wMsg, lParam1, lParam2);
}

QoxResult SDKDriverBaseC::PassOnMessage(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "HandleMessage(iMessage=0x%04x lParam1=0x%08lx lParam2=0x%08lx)\n",
                static_cast<unsigned>(wMsg), static_cast<unsigned long>(lParam1), static_cast<unsigned long>(lParam2));
  return PassToNext(wMsg & 0xFFF, lParam1, lParam2);
}

QoxResult SDKDriverBaseC::NewStackPageZone(DriverHandleRec* pRec, uint16_t wMsg, QoxParam lParam1,
                                           QoxParam lParam2) {
  auto* pSlot = reinterpret_cast<ModuleLink*>(lParam2);
  if (pSlot == nullptr || pRec == nullptr) SDKRaise(QOX_ERR_PARAM);
  if (m_iLevel >= kTopLevel) SDKRaise(QOX_ERR_PARAM);  // no level beyond the zone
  RecordLockC lock(pRec);
  *pSlot = pRec->link;
  // The matching start message goes up through the link this driver was opened with.
  QoxResult r = Call(pRec->link, static_cast<uint16_t>(wMsg + 16), 0, 0);
  if (r < 0) return r;
  const ModuleLink& cur = m_links[m_iLevel];
  if (cur.hHandle == nullptr) return r;
  // The next module fills the link of the level above.
  r = Call(cur, wMsg, lParam1, reinterpret_cast<QoxParam>(&m_links[m_iLevel + 1]));
  if (r >= 0) ++m_iLevel;
  return r;
}

QoxResult SDKDriverBaseC::EndStackPageZone(DriverHandleRec*, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  if (ScanState != ScanIdle && ScanState != ScanStart) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "End Stack/Page/Zone called prematurely; cancelling scan\n");
    ScanAheadClearInternal();
  }
  ModuleLink& cur = m_links[m_iLevel];
  if (cur.hHandle != nullptr) {
    PassToNext(wMsg, lParam1, lParam2);
    if (m_iLevel > 0) cur.hHandle = nullptr;
  }
  if (m_iLevel > 0) --m_iLevel;
  if (wMsg == QOX_DRV_ESTACK) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "ESTACK called\n");
    EndStackDrain();
  }
  return 0;
}

QoxResult SDKDriverBaseC::NewData(DriverHandleRec*, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "NewData\n");
  QoxResult r = SendToNext(wMsg, lParam1, lParam2);
  if (r > 0) return PassOnMessage(QOX_DRV_NDATA_NEXT, lParam1, lParam2);
  return r;
}
