/*
 * Wraps the kernel calls in virtual methods; those that answer an int turn a failed call's errno
 * into a negative result at once. SgIo builds one command from SgWrite, SgPoll and SgRead, called
 * through the object, so a subclass can replace a single step and keep the retry rules. The class
 * holds no state: a descriptor from Open stays the caller's to close, while ReadFile and WriteFile
 * close their own.
 */
#include "aspi/sgsys.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

int SgSystemC::Open(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags);
  return fd < 0 ? -errno : fd;
}

void SgSystemC::Close(int fd) { ::close(fd); }

int SgSystemC::SgIo(int fd, sg_io_hdr* hdr) {
  int rc;
  // A write that a signal interrupts has not queued the command.
  do rc = SgWrite(fd, hdr);
  while (rc == -EINTR);
  if (rc < 0) return rc;
  for (;;) {
    int events = SgPoll(fd);
    if (events == -EINTR) continue;
    if (events < 0) return events;
    rc = SgRead(fd, hdr);
    if (rc == -EINTR) continue;
    // A descriptor that reports an error or a hang-up and has no answer lost its device.
    if (rc == -EAGAIN) {
      // Looked at only after the read found nothing, so an answer that is already queued is still
      // delivered when poll reports a hang-up beside it.
      if (events & (POLLERR | POLLHUP | POLLNVAL)) return -ENODEV;
      continue;
    }
    return rc;
  }
}

int SgSystemC::SgWrite(int fd, const sg_io_hdr* hdr) {
  ssize_t n = ::write(fd, hdr, sizeof *hdr);
  return n < 0 ? -errno : 0;
}

int SgSystemC::SgPoll(int fd) {
  pollfd p{fd, POLLIN, 0};
  int n = ::poll(&p, 1, -1);
  return n < 0 ? -errno : p.revents;
}

int SgSystemC::SgRead(int fd, sg_io_hdr* hdr) {
  ssize_t n = ::read(fd, hdr, sizeof *hdr);
  return n < 0 ? -errno : 0;
}

int SgSystemC::MaxTransferBytes(int fd) {
  int bytes = 0;
  if (::ioctl(fd, BLKSECTGET, &bytes) < 0) return -errno;
  return bytes;
}

std::optional<std::vector<std::string>> SgSystemC::ListDir(const std::string& path) {
  DIR* d = ::opendir(path.c_str());
  if (d == nullptr) return std::nullopt;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(d);
  return names;
}

std::optional<std::string> SgSystemC::ReadFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[256];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // The size is tested before the append, so the text can pass 4096: with full reads it stands
    // at exactly 4096, takes one more block and stops at 4352 bytes.
    if (n <= 0 || text.size() > 4096) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool SgSystemC::WriteFile(const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = ::write(fd, text.data(), text.size());
  ::close(fd);
  // A short write counts as refused, since part of a value is not the value.
  return n == static_cast<ssize_t>(text.size());
}

SgSystemC& RealSgSystem() {
  static SgSystemC system;
  return system;
}
