// The common controls' initialisation and the file version they report.
#include <strings.h>

#include <cstring>

#include "controls.h"
#include "uicore.h"

namespace plat {

using namespace ui;

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  // The classes are registered whatever the argument says; the answer depends only on its size
  // field, and null is accepted.
  RegisterSystemClasses();
  return picce == nullptr || picce->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

void InitCommonControls() { RegisterSystemClasses(); }

bool GetFileVersion(const char* lpszFileName, uint32_t* pdwFileVersionMS, uint32_t* pdwFileVersionLS) {
  if (pdwFileVersionMS) *pdwFileVersionMS = 0;
  if (pdwFileVersionLS) *pdwFileVersionLS = 0;
  if (lpszFileName == nullptr) return false;
  const char* base = std::strrchr(lpszFileName, '/');
  const char* back = std::strrchr(lpszFileName, '\\');
  // The later separator of either kind wins, so "a\b/comctl32.dll" is compared as "comctl32.dll".
  if (back && (!base || back > base)) base = back;
  base = base ? base + 1 : lpszFileName;
  if (strcasecmp(base, "comctl32.dll") != 0) return false;
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  // The low part of the version stays at the 0 set above.
  if (pdwFileVersionMS) *pdwFileVersionMS = d.commonControlsVersion;
  return true;
}

}  // namespace plat
