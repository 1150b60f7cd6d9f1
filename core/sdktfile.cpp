// Tag values in a settings file ("setscan.ini" or a file the host names) and through the host's
// own writer and reader: every saved tag, in every index combination, in table order.
#include <cstdio>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "platform/profile.h"
#include "tags/sdkelem.h"
#include "tags/sdktags.h"

namespace {

constexpr const char* kSettingsFile = "setscan.ini";
constexpr int32_t kErrProfileFile = -4512;  // the settings file could not be read or written

const char* FileOf(void* pContext) { return pContext ? static_cast<const char*>(pContext) : kSettingsFile; }

// The settings file's writer and reader. The walk hands them the driver's current section.
int32_t QOXAPI WriteTagToIni(const char* lpszSection, const char* lpszKey, const char* lpszValue, void* pContext) {
  // A value, key or section with a line break is refused, so an entry stays one line.
  return plat::ProfileWriteString(FileOf(pContext), lpszSection, lpszKey, lpszValue) ? 0 : kErrProfileFile;
}

int32_t QOXAPI ReadTagFromIni(const char* lpszSection, const char* lpszKey, const char* lpszDefault, char* pBuffer,
                              int32_t iSize, void* pContext) {
  if (iSize <= 0) return 0;
  return static_cast<int32_t>(plat::ProfileGetString(FileOf(pContext), lpszSection, lpszKey, lpszDefault, pBuffer,
                                                     static_cast<size_t>(iSize)));
}

// How the log names the context of a walk: the file of the settings-file writer and reader, the
// address of a host's own context (which need not be a text).
std::string ContextText(bool bOwnFile, void* pContext) {
  if (bOwnFile) return pContext ? static_cast<const char*>(pContext) : "null";
  char text[32];
  std::snprintf(text, sizeof text, "context %p", pContext);
  return text;
}

// The section of a walk for the duration of one settings-file save or restore.
class CurrentSectionC {
 public:
  CurrentSectionC(SDKDriverBaseC& d, const char* lpszSection) : m_driver(d) { d.m_lpszCurrentSection = lpszSection; }
  ~CurrentSectionC() { m_driver.m_lpszCurrentSection = nullptr; }
  CurrentSectionC(const CurrentSectionC&) = delete;
  CurrentSectionC& operator=(const CurrentSectionC&) = delete;

 private:
  SDKDriverBaseC& m_driver;
};

// The saved tags of the table, in table order, each in every index combination.
template <class F>
void WalkSavedTags(SDKDriverBaseC& d, F fn) {
  for (const SDKTagEntryC& e : d.TagTable())
    if (e.pTag->IsSaved()) fn(SDKTagElementC(e.pTag, -1));
}

}  // namespace

// A save reads the file once and writes it once; a restore reads it once.
void SDKDriverBaseC::TagSaveFile(const char* lpszSection, const char* lpszFile) {
  std::string section = lpszSection ? lpszSection : GetDeviceKey();
  CurrentSectionC current(*this, section.c_str());
  TakeTagsFromScan();  // before the walk locks the file: the scan's threads may read settings
  plat::ProfileBatchC batch(lpszFile ? lpszFile : kSettingsFile);
  if (!batch.CanRead()) SDKRaise(kErrProfileFile);  // what the file holds is not replaced unseen
  TagSaveFileEx(WriteTagToIni, const_cast<char*>(lpszFile));
  if (!batch.Commit()) SDKRaise(kErrProfileFile);
}

void SDKDriverBaseC::TagRestoreFile(const char* lpszSection, const char* lpszFile) {
  std::string section = lpszSection ? lpszSection : GetDeviceKey();
  CurrentSectionC current(*this, section.c_str());
  TakeTagsFromScan();
  plat::ProfileBatchC batch(lpszFile ? lpszFile : kSettingsFile, false);
  if (!batch.CanRead()) SDKRaise(kErrProfileFile);  // a file that is there but cannot be read
  TagRestoreFileEx(ReadTagFromIni, const_cast<char*>(lpszFile));
}

void SDKDriverBaseC::TakeTagsFromScan() {
  // Decided on the host's side: a scan whose last message the host has taken is over, though its
  // thread clears the flag only after that message. Its threads are joined, and then the flag is
  // exact.
  if (m_bScanEndSeen) {
    if (m_scanThread.Joinable()) SDKDebugPrint(SDK_DBG_SCAN_APP, "Tags wait for the ended scan's threads");
    JoinScanThreads();
  }
  if (m_bScanCopy.load()) SDKRaise(QOX_ERR_NOTALLOWED);  // the scan owns the tag copies now
}

void SDKDriverBaseC::TagSaveFileEx(SDKTagWriterProc pfnWriter, void* pContext) {
  TakeTagsFromScan();
  if (pfnWriter == nullptr) SDKRaise(QOX_ERR_PARAM);
  std::string key = GetDeviceKey();
  SDKBulkScopeC bulk(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSaveFileEx: (%s) section=[%s]\n",
                ContextText(pfnWriter == WriteTagToIni, pContext).c_str(),
                m_lpszCurrentSection ? m_lpszCurrentSection : "null");
  const char* section = m_lpszCurrentSection ? m_lpszCurrentSection : key.c_str();
  WalkSavedTags(*this, [&](SDKTagElementC all) { all.SaveToFile(pfnWriter, section, pContext); });
}

void SDKDriverBaseC::TagRestoreFileEx(SDKTagReaderProc pfnReader, void* pContext) {
  TakeTagsFromScan();
  if (pfnReader == nullptr) SDKRaise(QOX_ERR_PARAM);
  std::string key = GetDeviceKey();
  SDKBulkScopeC bulk(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagRestoreFileEx (%.127s) section=[%s]\n",
                ContextText(pfnReader == ReadTagFromIni, pContext).c_str(),
                m_lpszCurrentSection ? m_lpszCurrentSection : "null");
  const char* section = m_lpszCurrentSection ? m_lpszCurrentSection : key.c_str();
  WalkSavedTags(*this, [&](SDKTagElementC all) { all.RestoreFromFile(pfnReader, section, pContext); });
}
