#include "dfltsvc.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "memory.h"
#include "profile.h"

namespace plat {

namespace {

struct ErrorText {
  int32_t error;
  const char* text;
};

// The built-in texts; the module's own device texts come from its string table.
constexpr ErrorText kErrorTexts[] = {
    {-4400, "The scanner is not ready"},
    {-4401, "No page in the feeder"},
    {-4405, "The scanner is not available"},
    {-4410, "The scanner did not answer in time"},
    {-4426, "Paper jam"},
    {-4429, "Cover open"},
    {-4430, "Scanner hardware error"},
    {-4431, "The scanner needs attention"},
    {-4433, "Software error"},
    {-4435, "Scanner hardware error"},
    {-4437, "The scanner is busy"},
    {-4438, "The scanner was reset or powered on"},
    {-4464, "Job separator found"},
    {-4500, "Out of memory"},
    {-4501, "Invalid parameter"},
    {-4502, "Tag not supported"},
    {-4512, "The settings file could not be read or written"},
    {-4522, "End of zone"},
    {-4526, "Operation cancelled"},
    {-4536, "The scanner is not configured"},
    {-4556, "SCSI request failed"},
    {-4557, "The SCSI command was aborted"},
    {-4558, "The SCSI adapter refused the command"},
    {-4559, "No such SCSI adapter"},
    {-4560, "No device at this SCSI address"},
    {-4561, "The SCSI command failed"},
    {-4579, "Reserved by another program"},
    {-4587, "Message not allowed now"},
};

DefaultServices g_builtin;
std::atomic<DefaultServices*> g_current{nullptr};

void CopyText(const char* s, char* buf, int32_t size) {
  if (buf == nullptr || size <= 0) return;
  std::snprintf(buf, static_cast<size_t>(size), "%s", s);
}

}  // namespace

QoxResult DefaultServices::DefaultProc(void*, uint16_t, QoxParam, QoxParam) { return 0; }

int32_t DefaultServices::GetErrorText(int32_t, void*, int32_t lCode, char* buf, int32_t size) {
  uint32_t code = static_cast<uint32_t>(lCode);
  if ((code & 0xFFFF0000u) == 0xFF800000u) return -1;  // no context texts of our own
  int32_t n = (code & 0xFFFF0000u) == 0xFFFF0000u ? static_cast<int16_t>(code & 0xFFFFu)
                                                  : static_cast<int16_t>(code >> 16);
  for (const ErrorText& e : kErrorTexts)
    if (e.error == n) {
      CopyText(e.text, buf, size);
      return 0;
    }
  char fallback[48];
  std::snprintf(fallback, sizeof fallback, "Error %d", static_cast<int>(n));
  CopyText(fallback, buf, size);
  return 0;
}

void* DefaultServices::MemAllocEx(uint32_t dwSize, uint32_t dwFlags) {
  uint32_t flags = MemMoveable | MemZeroInit | ((dwFlags & 1u) ? MemShare : 0u);
  MemHandle h = MemAlloc(flags, dwSize);
  return h ? MemLock(h) : nullptr;
}

void DefaultServices::MemFreeEx(void* pBlock) {
  if (MemHandle h = MemHandleOf(pBlock)) MemFree(h);
}

void DefaultServices::InvertBytes(const void* pSource, void* pDest, uint16_t wCount) {
  const auto* src = static_cast<const uint8_t*>(pSource);
  auto* dst = static_cast<uint8_t*>(pDest);
  for (uint16_t i = 0; i < wCount; ++i) dst[i] = static_cast<uint8_t>(~src[i]);
}

int32_t DefaultServices::ProfileRead(const char* lpszSection, const char* lpszKey, char* buf, int32_t size) {
  if (lpszSection == nullptr || lpszKey == nullptr) return -1;
  std::optional<std::string> value = ProfileFind("setscan.ini", lpszSection, lpszKey);
  if (!value) return -1;
  CopyText(value->c_str(), buf, size);
  return buf && size > 0 ? static_cast<int32_t>(std::strlen(buf)) : 0;
}

int32_t DefaultServices::ProfileWrite(const char* lpszSection, const char* lpszKey, const char* lpszValue) {
  if (lpszSection == nullptr || lpszKey == nullptr || lpszValue == nullptr) return 0;
  return ProfileWriteString("setscan.ini", lpszSection, lpszKey, lpszValue) ? 1 : 0;
}

DefaultServices* SetDefaultServices(DefaultServices* s) { return g_current.exchange(s); }

DefaultServices& CurrentDefaultServices() {
  DefaultServices* s = g_current.load();
  return s ? *s : g_builtin;
}

}  // namespace plat

QoxResult DfltDefaultProc(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  return plat::CurrentDefaultServices().DefaultProc(hRec, wMsg, lParam1, lParam2);
}

int32_t DfltGetErrorText(int32_t lReserved, void* hInstance, int32_t lCode, char* buf, int32_t size) {
  return plat::CurrentDefaultServices().GetErrorText(lReserved, hInstance, lCode, buf, size);
}

void* DfltMemAllocEx(uint32_t dwSize, uint32_t dwFlags) { return plat::CurrentDefaultServices().MemAllocEx(dwSize, dwFlags); }

void DfltMemFreeEx(void* pBlock) { plat::CurrentDefaultServices().MemFreeEx(pBlock); }

void DfltInvertBytes(const void* pSource, void* pDest, uint16_t wCount) {
  plat::CurrentDefaultServices().InvertBytes(pSource, pDest, wCount);
}

int32_t DfltProfileRead(const char* lpszSection, const char* lpszKey, char* buf, int32_t size) {
  return plat::CurrentDefaultServices().ProfileRead(lpszSection, lpszKey, buf, size);
}

int32_t DfltProfileWrite(const char* lpszSection, const char* lpszKey, const char* lpszValue) {
  return plat::CurrentDefaultServices().ProfileWrite(lpszSection, lpszKey, lpszValue);
}
