// The module's debug log: categorised records to a file or to the debugger output (stderr),
// configured in section "Scanner" of "setscan.ini".
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

enum : int32_t {
  SDK_DBG_UNKNOWN = 1,
  SDK_DBG_SCSI_CMD = 2,
  SDK_DBG_SCSI_DATA = 4,
  SDK_DBG_ZENA_MSG = 8,
  SDK_DBG_SCAN_APP = 16,
  SDK_DBG_SCAN_THRD = 32,
  SDK_DBG_FILT_THRD = 64,
  SDK_DBG_TWAIN_API = 128,
  SDK_DBG_TWAIN = 256,
  SDK_DBG_LIFECYCLE = -1,  // the load and unload lines
  SDK_DBG_ALL_FLUSH = -2,  // mask value: every record, flushed
};

// The name written in a record for a category.
const char* SDKDebugCategoryName(int32_t lCategory);

class SDKDebugLogC {
 public:
  // iniFile: the profile file that holds the settings (a bare name lies in the settings folder).
  explicit SDKDebugLogC(std::string iniFile = "setscan.ini");
  ~SDKDebugLogC();
  SDKDebugLogC(const SDKDebugLogC&) = delete;
  SDKDebugLogC& operator=(const SDKDebugLogC&) = delete;

  void Print(int32_t lCategory, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void VPrint(int32_t lCategory, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
  void Dump(int32_t lCategory, const char* description, const void* data, int32_t length);
  // Whether a record of this category would be written.
  bool Passes(int32_t lCategory);
  // Writes the unload line and closes the file.
  void Close();
  // Reads the settings again when the settings folder is another one now (a driver opened over
  // another folder logs where that folder's settings say); otherwise nothing.
  void FollowSettings();

 private:
  void Init();
  // Reads the settings, opens the file they name (closing the one before) and writes the load line.
  void Open();
  void WriteRecord(int32_t lCategory, const char* message);
  void Out(const char* text);

  std::string m_iniFile;
  std::once_flag m_initOnce;
  std::string m_settingsDir;  // the settings folder when the settings were read
  std::atomic<int32_t> m_lMask{0};
  uint32_t m_dwStartTick = 0;
  std::FILE* m_pFile = nullptr;
  bool m_bClosed = false;
  std::mutex m_lock;
};

// The module's one log.
SDKDebugLogC& SDKDebugLog();

void SDKDebugPrint(int32_t lCategory, const char* format, ...) __attribute__((format(printf, 2, 3)));
void SDKDebugPrintGeneral(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SDKDebugDump(int32_t lCategory, const char* description, const void* data, int32_t length);
