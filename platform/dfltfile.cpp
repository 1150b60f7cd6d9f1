// The default services' file reading and module buffers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/dfltsvc.h"

namespace {

std::mutex g_lock;
std::map<int32_t, int> g_files;  // handle -> descriptor
int32_t g_next = 1;

int DescriptorOf(int32_t h) {
  std::lock_guard g(g_lock);
  auto it = g_files.find(h);
  return it != g_files.end() ? it->second : -1;
}

}  // namespace

int32_t DfltFileOpen(const char* lpszPath, int32_t, int32_t, int32_t, int32_t) {
  if (lpszPath == nullptr || lpszPath[0] == '\0') return -1;
  const int fd = open(lpszPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // no device, pipe or folder
    close(fd);
    return -1;
  }
  std::lock_guard g(g_lock);
  if (g_next <= 0) g_next = 1;
  const int32_t h = g_next++;
  g_files[h] = fd;
  return h;
}

int32_t DfltFileRead(int32_t hFile, void* pBuffer, int32_t lCount) {
  const int fd = DescriptorOf(hFile);
  if (fd < 0 || pBuffer == nullptr || lCount < 0) return -1;
  for (;;) {
    const ssize_t n = read(fd, pBuffer, static_cast<size_t>(lCount));
    if (n >= 0) return static_cast<int32_t>(n);
    if (errno != EINTR) return -1;
  }
}

int32_t DfltFileClose(int32_t hFile) {
  int fd;
  {
    std::lock_guard g(g_lock);
    auto it = g_files.find(hFile);
    if (it == g_files.end()) return -1;
    fd = it->second;
    g_files.erase(it);
  }
  return close(fd) == 0 ? 0 : -1;
}

void* DfltMemAlloc(uint32_t dwSize, uint32_t) { return std::calloc(dwSize ? dwSize : 1, 1); }

void DfltMemFree(void* pBlock) { std::free(pBlock); }
