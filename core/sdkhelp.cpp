/*
 * Turns the module's path and string resources into names, and gives callers bounded text space.
 * The functions work independently; the only state kept between calls is the ring of buffers, one
 * ring per thread.
 */
#include "core/sdkhelp.h"

#include <cstring>

#include "platform/qoxdefs.h"
#include "platform/resources.h"

std::string GetIniSection() {
  std::string name = plat::ModuleFileName();
  if (name.empty()) SDKRaise(QOX_ERR_SOFTWARE);
  if (name.size() > 260) name.resize(260);
  // Walk back to the last separator; every '.' met on the way ends the name there.
  size_t end = name.size();
  size_t i = name.size();
  while (i > 0) {
    char c = name[i - 1];
    if (c == '/' || c == '\\' || c == ':') break;
    if (c == '.') end = i - 1;
    --i;
  }
  // The start never passes the end, so the length cannot go negative: "/kit/scan.v2.dll" gives
  // "scan", and a file name that begins with '.' gives an empty section.
  return name.substr(i, end - i);
}

bool SDKModelName(uint32_t lModelCode, std::string& name) {
  constexpr uint32_t kSingleModel = 131;
  char text[128];
  if (plat::LoadString(lModelCode, text, sizeof text) > 0 ||
      (lModelCode == SDK_FIRST_MODEL && plat::LoadString(kSingleModel, text, sizeof text) > 0)) {
    name = text;
    return true;
  }
  return false;
}

char* GetTempString() {
  thread_local char buffers[4][SDK_TEMP_STRING_SIZE];
  thread_local unsigned next = 0;
  next = (next + 1) % 4;  // the first call answers the second buffer
  buffers[next][0] = '\0';
  return buffers[next];
}

char* SafeStrCopy(char* lpszDest, const char* lpszSource, size_t size) {
  if (lpszDest == nullptr || size == 0) return lpszDest;
  if (lpszSource == nullptr || size < 2) {
    lpszDest[0] = '\0';
    return lpszDest;
  }
  size_t n = std::strlen(lpszSource);
  if (n > size - 1) n = size - 1;
  // The two texts may overlap, which memcpy would not allow. With size 5, "abcdefg" becomes
  // "abcd".
  std::memmove(lpszDest, lpszSource, n);
  lpszDest[n] = '\0';
  return lpszDest;
}
