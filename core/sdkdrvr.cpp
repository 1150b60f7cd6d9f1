#include "core/sdkdrvr.h"

#include <strings.h>

#include <cctype>

#include "core/sdkhelp.h"
#include "core/sdkprint.h"
#include "platform/thread.h"
#include "tags/sdktags.h"

SDKDriverBaseC::SDKDriverBaseC() {
  SDKDebugPrintGeneral("SDKDriverBaseC init\n");
  SetDriver(this);
  std::string section;
  try {
    section = GetIniSection();
  } catch (const SDKErrorC&) {
  }
  size_t i = 0;
  for (; i < section.size() && i < sizeof m_szDriverName - 1; ++i)
    m_szDriverName[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(section[i])));
  m_szDriverName[i] = '\0';
}

SDKDriverBaseC::~SDKDriverBaseC() { SDKDebugPrintGeneral("SDKDriverBaseC destroyed\n"); }

int32_t SDKDriverBaseC::ModelHookA(int32_t) { return QOX_ERR_NOPAGE; }
int32_t SDKDriverBaseC::ModelHookB(int32_t) { return 0; }
int32_t SDKDriverBaseC::ModelHookC() { return 0; }
QoxResult SDKDriverBaseC::HandleMessage(void*, uint16_t, QoxParam, QoxParam) { return 0; }
void SDKDriverBaseC::NewDriver() {}
void SDKDriverBaseC::StartDriver() {}
void SDKDriverBaseC::EndDriver() {}
bool SDKDriverBaseC::IsModelSupported(const char*) { return true; }
void SDKDriverBaseC::ScanBatchStart(uint32_t) {}
void SDKDriverBaseC::ScanBatchFinish(uint32_t) {}
bool SDKDriverBaseC::IsPageLoaded(uint32_t) { return true; }
void SDKDriverBaseC::ScanPageStart(uint32_t) {}
void SDKDriverBaseC::ScanPageFinish(uint32_t) {}
void SDKDriverBaseC::PutDataAbort() {}
void SDKDriverBaseC::ScanReadData(std::unique_ptr<SDKMsgC>&, uint32_t) {}
void SDKDriverBaseC::ScanReadDataFirst(std::unique_ptr<SDKMsgC>&, uint32_t) {}
void SDKDriverBaseC::ScanCancel(uint32_t) {}
void SDKDriverBaseC::ScanStop(uint32_t) {}
void SDKDriverBaseC::ScanForwardTags(uint32_t) {}
void SDKDriverBaseC::PollDeviceStatus() {}
void SDKDriverBaseC::ModelHookD(int32_t, int32_t* plValue) {
  if (plValue && *plValue == -1) *plValue = 0;
}
void SDKDriverBaseC::ScanThreadInit() {}
void SDKDriverBaseC::ScanThreadExit() {}
std::span<const SDKDefEntryC> SDKDriverBaseC::GetModelTable() { return {}; }
void SDKDriverBaseC::ScanCleanup() {}

std::span<SDKDefEntryC> SDKDriverBaseC::ModelTable() {
  if (!m_pModelTable) m_pModelTable = std::make_unique<SDKDefCopyC>(GetModelTable());
  return m_pModelTable->Entries();
}

bool SDKDriverBaseC::IsCallerThread() const {
  uint32_t id = m_dwScanThreadId.load();
  return id != 0 && id == plat::CurrentThreadId();
}

void SDKDriverBaseC::AddTag(SDKTagBaseC* pTag) { m_tagTable.push_back({pTag, 0}); }

SDKTagBaseC* SDKDriverBaseC::FindTag(uint16_t wTagID) {
  size_t cached = m_iTagCacheIndex.load(std::memory_order_relaxed);
  if (cached < m_tagTable.size() && m_tagTable[cached].wTagID == wTagID) return m_tagTable[cached].pTag;
  for (size_t i = 0; i < m_tagTable.size(); ++i)
    if (m_tagTable[i].wTagID == wTagID) {
      m_iTagCacheIndex.store(i, std::memory_order_relaxed);
      return m_tagTable[i].pTag;
    }
  SDKRaise(QOX_ERR_NOTAG);
}

SDKTagBaseC* SDKDriverBaseC::FindTagNE(uint16_t wTagID) {
  for (const SDKTagEntryC& e : m_tagTable)
    if (e.wTagID == wTagID) return e.pTag;
  return nullptr;
}

SDKTagBaseC* SDKDriverBaseC::FindTagByNameNE(const char* lpszName) {
  if (lpszName == nullptr) return nullptr;
  for (const SDKTagEntryC& e : m_tagTable) {
    const char* name = e.pTag->GetName();
    if (name && ::strcasecmp(name, lpszName) == 0) return e.pTag;
  }
  return nullptr;
}

SDKTagBaseC* SDKDriverBaseC::FindTagByName(const char* lpszName) {
  SDKTagBaseC* t = FindTagByNameNE(lpszName);
  if (t == nullptr) SDKRaise(QOX_ERR_NOTAG);
  return t;
}

void SDKDriverBaseC::BeginScanCopyAll() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->BeginScanCopy();
}

void SDKDriverBaseC::EndScanCopyAll() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->EndScanCopy();
}

void SDKDriverBaseC::EnableTagCache() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->SetCacheEnabled(true);
  m_bTagCacheOn = true;
}

void SDKDriverBaseC::DisableTagCache() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->SetCacheEnabled(false);
  m_bTagCacheOn = false;
}
