// The K773x raw JPEG dump, a diagnostic: with "JPEGRaw" on, each JPEG side goes into a file
// "6130raw00.jpg", "6130raw01.jpg", ... in the folder that key "JPEGRawFolder" of section
// "Scanner" names. Without such a folder nothing is written. Scans are private: the files are
// the user's alone, a link in the folder is not followed, and each side starts its file anew.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "core/sdkprint.h"
#include "model/k773xdrv.h"
#include "platform/profile.h"

namespace {

// The finished dump files of the module.
std::atomic<int> g_rawFiles{0};

std::string RawName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "6130raw%02d.jpg", n);
  return name;
}

}  // namespace

void K773xDriverC::DumpRawJpeg(const uint8_t* pData, int32_t lSize, bool bLast) {
  const bool first = !m_bRawStarted;
  m_bRawStarted = true;
  const std::string folder = plat::ProfileGetString("setscan.ini", "Scanner", "JPEGRawFolder", "");
  struct stat st {};
  if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (first) SDKDebugPrintGeneral("JPEGRaw: no folder for the dump (\"JPEGRawFolder\"); nothing written");
  } else {
    const std::string path = folder + "/" + RawName(g_rawFiles.load());
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (first ? O_TRUNC : O_APPEND);
    const int fd = open(path.c_str(), flags, 0600);
    if (fd >= 0) {
      for (int32_t done = 0; done < lSize;) {
        const ssize_t n = write(fd, pData + done, static_cast<size_t>(lSize - done));
        if (n <= 0) break;
        done += static_cast<int32_t>(n);
      }
      close(fd);
    }
  }
  if (bLast) ++g_rawFiles;  // the next side's name, also when this file could not be opened
}
