/*
 * Loads an optional thresholding library at run time, asks it which modes it offers, opens one
 * thresholder and records its version text. All of it lives in the SDKThrStateC passed in, where a
 * non-null hLibrary after loading means that every entry was found and the thresholder is open. A
 * failed load is logged but not raised: the caller sees a null hLibrary and a mode count of zero.
 * Unloading relies on that handle to know whether there is anything to close.
 */
#include "core/sdkthr.h"

#include <dlfcn.h>

#include <cstring>

#include "core/sdkhelp.h"
#include "core/sdkprint.h"

namespace {

// Leaves lModeCount and szVersion alone, so callers set those themselves.
void ResetEntries(SDKThrStateC& s) {
  s.hLibrary = nullptr;
  s.pfnVerLen = nullptr;
  s.pfnVerCopy = nullptr;
  s.pfnEnum = nullptr;
  s.pfnPropNum = nullptr;
  s.pfnPropHndl = nullptr;
  s.pfnOpen = nullptr;
  s.pfnClose = nullptr;
  s.pfnInit = nullptr;
  s.pfnDeInit = nullptr;
  s.openRec = ThrOpenRec{};
  s.lOpenMode = SDKThrStateC::kNoMode;
}

template <typename Fn>
bool Resolve(void* h, const char* lpszName, Fn& pfn) {
  pfn = reinterpret_cast<Fn>(dlsym(h, lpszName));
  return pfn != nullptr;
}

bool ResolveAll(SDKThrStateC& s) {
  void* h = s.hLibrary;
  // Every entry is looked up, so a missing one leaves no partial set behind by accident.
  bool ok = Resolve(h, "ThrVerLen", s.pfnVerLen);
  // The lookup stands left of && so that it still runs when ok is already false.
  ok = Resolve(h, "ThrVerCopy", s.pfnVerCopy) && ok;
  ok = Resolve(h, "ThrEnum", s.pfnEnum) && ok;
  ok = Resolve(h, "ThrPropNum", s.pfnPropNum) && ok;
  ok = Resolve(h, "ThrPropHndl", s.pfnPropHndl) && ok;
  ok = Resolve(h, "ThrOpen", s.pfnOpen) && ok;
  ok = Resolve(h, "ThrClose", s.pfnClose) && ok;
  ok = Resolve(h, "ThrInit", s.pfnInit) && ok;
  ok = Resolve(h, "ThrDeInit", s.pfnDeInit) && ok;
  return ok;
}

// Zero marks a type without a mode here; the loader skips such entries.
int32_t ModeOfType(uint32_t dwType) {
  switch (dwType) {
    case THR_TYPE_1:
      return SDK_THR_MODE_TYPE1;
    case THR_TYPE_2:
      return SDK_THR_MODE_TYPE2;
    case THR_TYPE_3:
      return SDK_THR_MODE_TYPE3;
    default:
      return 0;
  }
}

void SetVersion(SDKThrStateC& s, const char* lpszText) { SafeStrCopy(s.szVersion, lpszText, sizeof s.szVersion); }

}  // namespace

SDKThrStateC::SDKThrStateC() { SetVersion(*this, SDK_THR_VERSION_NOT_USED); }

// Keeps the low 32 bits of the address and turns 0 into 1, so the result is never zero.
int32_t SDKThrStateC::TagValue() const {
  auto v = static_cast<int32_t>(reinterpret_cast<uintptr_t>(this));
  return v != 0 ? v : 1;
}

// "/opt/a/x.so" gives "/opt/a" and "/x.so" gives "/"; a bare "x.so" gives an empty text, which
// SDKThrLoad does not try to load from.
std::string SDKFolderOf(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : fileName.substr(0, slash);
}

void SDKThrLoad(SDKThrStateC& s, const std::string& folder) {
  SDKThrUnload(s);
  // Needed besides the unload, which returns early when no library is loaded.
  s.lModeCount = 0;
  SDKDebugPrintGeneral("Software thresholding enabled.  trying to load THR.DLL");
  // Only the module's own folder, by its absolute path: a bare name would search the library path.
  if (!folder.empty() && folder[0] == '/') {
    std::string path = folder;
    if (path.back() != '/') path.push_back('/');
    path.append(SDK_THR_FILE_NAME);
    s.hLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  SDKDebugPrintGeneral("After LoadLibrary of THR.DLL");
  if (s.hLibrary != nullptr && !ResolveAll(s)) {
    dlclose(s.hLibrary);
    // Also nulls hLibrary, which leads into the return below; nothing was initialised yet, so
    // closing the library is enough.
    ResetEntries(s);
  }
  if (s.hLibrary == nullptr) {
    SDKDebugPrintGeneral("need thresholder, but not loaded");
    return;
  }

  bool initialised = false;
  uint32_t n = 0;
  int32_t r = s.pfnInit();
  if (r == 0) {
    initialised = true;
    r = s.pfnEnum(&n);
    if (r != 0) SDKDebugPrintGeneral("need thresholder, but can't get thresholder properties");
  } else {
    SDKDebugPrintGeneral("need thresholder, but can't initialize thresholder");
  }
  // Counts down, so n = 3 asks for 2, 1, 0 and the modes are stored in that order. One failed
  // query abandons the whole load, while modes beyond the array's size are just dropped.
  while (r == 0 && n > 0) {
    ThrPropRec prop{};
    r = s.pfnPropNum(n - 1, &prop);
    if (r == 0) {
      int32_t mode = ModeOfType(prop.adwWords[3]);
      if (mode != 0 && s.lModeCount < static_cast<int32_t>(std::size(s.alModes))) s.alModes[s.lModeCount++] = mode;
    }
    --n;
  }
  if (r == 0) {
    s.openRec.dwVersion = THR_OPEN_VERSION;
    r = s.pfnOpen(&s.openRec, THR_OPEN_LOCAL_MEAN);
    if (r != 0) SDKDebugPrintGeneral("need thresholder, but can't open HIGHEST_SPEED thresholder");
  }
  if (r != 0) {
    // Has to run before dlclose, since the function lives in the library. No close call is due,
    // because r is non-zero only if the open failed or was not reached.
    if (initialised) s.pfnDeInit();
    s.lModeCount = 0;
    dlclose(s.hLibrary);
    ResetEntries(s);
    return;
  }
  uint32_t len = 0;
  char text[sizeof s.szVersion] = {};
  // The strict comparison leaves room for the terminator. A version that can't be read becomes
  // empty text and does not undo the load.
  if (s.pfnVerLen(&len) == 0 && len < sizeof s.szVersion) {
    if (s.pfnVerCopy(text) != 0) text[0] = '\0';
    text[sizeof text - 1] = '\0';
    SetVersion(s, text);
  } else {
    SetVersion(s, "");
  }
}

void SDKThrUnload(SDKThrStateC& s) {
  if (s.hLibrary == nullptr) return;
  // Undoes the load in reverse order, with the same record that was opened; ResetEntries comes
  // last because it clears the pointers and the handle used here.
  s.pfnClose(&s.openRec);
  s.pfnDeInit();
  dlclose(s.hLibrary);
  ResetEntries(s);
  s.lModeCount = 0;
  SetVersion(s, SDK_THR_VERSION_NOT_USED);
}
