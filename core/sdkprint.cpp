/*
 * Turns printf-style calls into single text records, filtered by a category mask and written to a
 * file or stderr. The first use opens the log through Init; after that VPrint and Dump format into
 * fixed buffers and pass them to WriteRecord, which adds the time, thread and category and writes
 * under m_lock. FollowSettings can reopen the log with other settings, and Close ends it for good:
 * later records are dropped.
 */
#include "core/sdkprint.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/profile.h"
#include "platform/thread.h"

namespace {

constexpr const char* kSection = "Scanner";
constexpr size_t kRecordSize = 260;  // a record's text buffer, terminator included
constexpr char kDashes[] = "----------------------------------------------------------";  // 58

struct CategoryName {
  int32_t category;
  const char* name;
};

constexpr CategoryName kCategoryNames[] = {
    {SDK_DBG_UNKNOWN, "UNKNOWN"},     {SDK_DBG_SCSI_CMD, "SCSI_CMD"},   {SDK_DBG_SCSI_DATA, "SCSI_DATA"},
    {SDK_DBG_ZENA_MSG, "ZENA_MSG"},   {SDK_DBG_SCAN_APP, "SCAN_APP"},   {SDK_DBG_SCAN_THRD, "SCAN_THRD"},
    {SDK_DBG_FILT_THRD, "FILT_THRD"}, {SDK_DBG_TWAIN_API, "TWAIN_API"}, {SDK_DBG_TWAIN, "TWAIN"},
};

}  // namespace

// Only an exact match finds a name. A combination of bits, or the -1 of the load and unload lines,
// gives "UNKNOWN".
const char* SDKDebugCategoryName(int32_t lCategory) {
  for (const CategoryName& c : kCategoryNames)
    if (c.category == lCategory) return c.name;
  return "UNKNOWN";
}

SDKDebugLogC::SDKDebugLogC(std::string iniFile) : m_iniFile(std::move(iniFile)) {}

SDKDebugLogC::~SDKDebugLogC() {
  if (m_pFile) std::fclose(m_pFile);
}

void SDKDebugLogC::Init() {
  std::call_once(m_initOnce, [this] { Open(); });
}

void SDKDebugLogC::Open() {
  const int32_t mask = plat::ProfileGetInt(m_iniFile, kSection, "SDKDebug", 0);
  const bool append = plat::ProfileGetInt(m_iniFile, kSection, "SDKDebugAppend", 0) != 0;
  char path[260];
  plat::ProfileGetString(m_iniFile, kSection, "SDKDebugFile", "", path, sizeof path);
  // A relative name lies in the settings folder; without a file (or one that cannot be opened)
  // the log stays on stderr.
  std::FILE* file = path[0] != '\0' ? std::fopen(plat::SettingsFile(path).c_str(), append ? "ab" : "wb") : nullptr;
  {
    // The new file is opened before the lock is taken. The old one is closed and replaced inside
    // it, so no writer can be left using a closed file.
    std::lock_guard g(m_lock);
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = file;
    m_settingsDir = plat::SettingsDir();
    m_dwStartTick = plat::TickCount();
    m_lMask = mask;
  }
  std::string now = plat::CalendarTime();
  char line[kRecordSize];
  std::snprintf(line, sizeof line, "Driver loaded on %s", now.c_str());
  // Must be WriteRecord and not Print: Open also runs inside Init's call_once, and Print would
  // enter Init again and hang. The lifecycle category has all bits set, so the line passes any
  // mask except 0.
  WriteRecord(SDK_DBG_LIFECYCLE, line);
}

// The lock is released before Open, which takes the same non-recursive mutex. A closed log is not
// reopened.
void SDKDebugLogC::FollowSettings() {
  Init();
  {
    std::lock_guard g(m_lock);
    if (m_bClosed || plat::SettingsDir() == m_settingsDir) return;
  }
  Open();
}

// The mask -2 has every bit but the lowest, so category 1 would fail the bit test (1 & -2 is 0).
// The comparison lets it through.
bool SDKDebugLogC::Passes(int32_t lCategory) {
  Init();
  return (lCategory & m_lMask) != 0 || m_lMask == SDK_DBG_ALL_FLUSH;
}

// Callers hold m_lock, which keeps prefix and text together and the file open.
void SDKDebugLogC::Out(const char* text) {
  std::FILE* f = m_pFile ? m_pFile : stderr;
  std::fputs(text, f);
}

void SDKDebugLogC::WriteRecord(int32_t lCategory, const char* message) {
  if ((lCategory & m_lMask) == 0 && m_lMask != SDK_DBG_ALL_FLUSH) return;
  std::lock_guard g(m_lock);
  if (m_bClosed) return;
  // Unsigned subtraction stays right when the tick counter wraps. 12345 ms prints as "12.345",
  // padded on the left.
  uint32_t elapsed = plat::TickCount() - m_dwStartTick;
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "%4d.%03d t%-5x %-9s ", static_cast<int>(elapsed / 1000),
                static_cast<int>(elapsed % 1000), plat::CurrentThreadId(), SDKDebugCategoryName(lCategory));
  Out(prefix);
  char text[kRecordSize];
  // At most 257 characters are kept, so the line end and terminator still fit: 257 + 3 is 260.
  // Line ends of the caller are stripped first, so each record closes with exactly one.
  std::snprintf(text, sizeof text - 2, "%s", message);  // room for the line end
  size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) text[--n] = '\0';
  std::memcpy(text + n, "\r\n", 3);
  Out(text);
  if (m_pFile && m_lMask == SDK_DBG_ALL_FLUSH) std::fflush(m_pFile);
}

void SDKDebugLogC::VPrint(int32_t lCategory, const char* format, va_list args) {
  if (!Passes(lCategory)) return;
  char text[kRecordSize];
  std::vsnprintf(text, sizeof text, format, args);
  WriteRecord(lCategory, text);
}

void SDKDebugLogC::Print(int32_t lCategory, const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrint(lCategory, format, args);
  va_end(args);
}

// Writes rows of 16 bytes as hex and text. Up to 512 bytes are shown in full; of a longer block,
// 600 bytes say, only the first 64 appear, followed by the "etc" line. Null data or a negative
// length gives no rows.
void SDKDebugLogC::Dump(int32_t lCategory, const char* description, const void* data, int32_t length) {
  if (!Passes(lCategory)) return;
  Print(lCategory, "Description: %s, Len %d\n", description ? description : "", static_cast<int>(length));
  Print(lCategory, "%s\n", kDashes);
  const auto* bytes = static_cast<const unsigned char*>(data);
  int32_t size = length > 512 ? 64 : length;
  if (bytes == nullptr || size < 0) size = 0;
  for (int32_t row = 0; row < size; row += 16) {
    char line[kRecordSize];
    int pos = std::snprintf(line, sizeof line, "%3d - ", static_cast<int>(row));
    for (int32_t i = 0; i < 16; ++i) {
      if (row + i < size)
        pos += std::snprintf(line + pos, sizeof line - static_cast<size_t>(pos), "%02x ", bytes[row + i]);
      else
        pos += std::snprintf(line + pos, sizeof line - static_cast<size_t>(pos), "   ");
    }
    for (int32_t i = 0; i < 16 && row + i < size; ++i) {
      unsigned char c = bytes[row + i];
      line[pos++] = (c >= 0x20 && c < 0x80) ? static_cast<char>(c) : '.';
    }
    line[pos++] = '\n';
    line[pos] = '\0';
    // Passed as finished text, because a % among the data bytes must not be read as a format.
    WriteRecord(lCategory, line);
  }
  if (size < length) Print(lCategory, "      ...etc...\n");
  Print(lCategory, "%s\n", kDashes);
}

// The unload line is written before the lock is taken, since WriteRecord takes it too.
void SDKDebugLogC::Close() {
  Init();
  std::string now = plat::CalendarTime();
  char line[kRecordSize];
  std::snprintf(line, sizeof line, "Driver unloaded on %s", now.c_str());
  WriteRecord(SDK_DBG_LIFECYCLE, line);
  std::lock_guard g(m_lock);
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
  m_bClosed = true;
}

SDKDebugLogC& SDKDebugLog() {
  // Built on first use and never destroyed, so that records written during the module's
  // unload still find it; the unload routine closes it.
  static SDKDebugLogC* log = new SDKDebugLogC();
  return *log;
}

void SDKDebugPrint(int32_t lCategory, const char* format, ...) {
  va_list args;
  va_start(args, format);
  SDKDebugLog().VPrint(lCategory, format, args);
  va_end(args);
}

void SDKDebugPrintGeneral(const char* format, ...) {
  va_list args;
  va_start(args, format);
  SDKDebugLog().VPrint(SDK_DBG_UNKNOWN, format, args);
  va_end(args);
}

void SDKDebugDump(int32_t lCategory, const char* description, const void* data, int32_t length) {
  SDKDebugLog().Dump(lCategory, description, data, length);
}
