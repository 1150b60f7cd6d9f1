// The driver's software thresholder state: the library thr.so, loaded from a folder at start-up
// when the model asks for software thresholding, its entries, its open record, its version text
// and the driver modes it offers. The thresholding stage of the scan queue works through it.
#pragma once

#include <cstdint>
#include <string>

#include "thresholder/thr.h"

// The mode values of tag 4165 the thresholder's kinds stand for (types 1, 2, 3).
constexpr int32_t SDK_THR_MODE_TYPE1 = 3;
constexpr int32_t SDK_THR_MODE_TYPE2 = 5;
constexpr int32_t SDK_THR_MODE_TYPE3 = 4;
// The mode that opens the local-mean kind; every other mode opens the mean-and-deviation kind.
constexpr int32_t SDK_THR_MODE_SPEED = 5;

// The tag that tells the scan queue a page has a thresholder state (its value is not an address
// anyone reads), and the tag that turns thresholding on with a mode.
constexpr uint16_t SDK_TAG_THR_STATE = 30775;
constexpr uint16_t SDK_TAG_THR_MODE = 4165;

constexpr const char* SDK_THR_VERSION_NOT_USED = "Calbrite Thresholder Not Used";
constexpr const char* SDK_THR_FILE_NAME = "thr.so";

struct SDKThrStateC {
  void* hLibrary = nullptr;
  ThrVerLenProc pfnVerLen = nullptr;
  ThrVerCopyProc pfnVerCopy = nullptr;
  ThrEnumProc pfnEnum = nullptr;
  ThrPropNumProc pfnPropNum = nullptr;
  ThrPropHndlProc pfnPropHndl = nullptr;
  ThrOpenProc pfnOpen = nullptr;
  ThrCloseProc pfnClose = nullptr;
  ThrInitProc pfnInit = nullptr;
  ThrDeInitProc pfnDeInit = nullptr;
  ThrOpenRec openRec{};
  char szVersion[512] = {};
  int32_t lModeCount = 0;
  int32_t alModes[10] = {};
  // The mode the thresholder is open in; none at first, so the first window reopens it.
  int32_t lOpenMode = kNoMode;

  static constexpr int32_t kNoMode = INT32_MIN;

  SDKThrStateC();
  bool IsLoaded() const { return hLibrary != nullptr; }
  // The value of tag 30775 for a page: non-zero.
  int32_t TagValue() const;
};

// Loads thr.so from the folder (an absolute path; nothing else is searched), resolves its entries,
// initialises it, collects its modes and opens it; every failure only logs and leaves the state
// without a library. An empty folder loads nothing.
void SDKThrLoad(SDKThrStateC& state, const std::string& folder);
// Closes, ends and unloads a loaded thresholder; the state is as new afterwards.
void SDKThrUnload(SDKThrStateC& state);
// The folder of a file name ("/a/b/k773x.kmn" gives "/a/b"); empty for a name without one.
std::string SDKFolderOf(const std::string& fileName);
