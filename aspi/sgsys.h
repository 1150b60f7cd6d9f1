// The system calls the SCSI generic library makes, behind one interface so that tests can put a
// fake kernel in their place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sg_io_hdr;

class SgSystemC {
 public:
  virtual ~SgSystemC() = default;
  // A descriptor, or -errno.
  virtual int Open(const std::string& path, int flags);
  virtual void Close(int fd);
  // One command and its answer through the sg driver's write and read calls: 0, or -errno.
  // The command is written once; a signal only interrupts the wait for its answer, which is
  // then waited for again (SG_IO would send the command again when restarted).
  virtual int SgIo(int fd, sg_io_hdr* hdr);
  // write() of a request header: 0 when the driver took the command, or -errno (nothing sent).
  virtual int SgWrite(int fd, const sg_io_hdr* hdr);
  // poll() for the answer without a time-out (the command's own time-out ends it): the events,
  // or -errno.
  virtual int SgPoll(int fd);
  // read() of the answer into the header the command was written with: 0, or -errno (-EAGAIN
  // while it has not come).
  virtual int SgRead(int fd, sg_io_hdr* hdr);
  // ioctl BLKSECTGET on an sg descriptor: the most bytes the kernel moves in one command for the
  // device (the sg driver answers bytes, where a block device answers sectors), or -errno.
  virtual int MaxTransferBytes(int fd);
  // The names in a folder (without "." and ".."); nothing when it cannot be read.
  virtual std::optional<std::vector<std::string>> ListDir(const std::string& path);
  // A small file's content; nothing when it cannot be read.
  virtual std::optional<std::string> ReadFile(const std::string& path);
  // Writes a text to a file that exists; false when refused.
  virtual bool WriteFile(const std::string& path, std::string_view text);
};

// The real kernel.
SgSystemC& RealSgSystem();
