// The shell's opener of web links on the desktop: the program gets the address as its one
// argument, and no child of the process is left behind for a later click to reap.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/shell.h"
#include "program.h"

namespace uitest {
namespace {

constexpr int kReportFd = 9;  // where the stand-in opener writes what it was given

// Everything the stand-in writes until the last writer has ended (the wait is on the pipe).
std::string ReadToEnd(int fd) {
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

TEST(Shell, AStartedOpenerGetsTheAddressAndLeavesNoChildBehind) {
  const std::string opener = WriteTemp("opener", "#!/bin/sh\nprintf '%s' \"$1\" >&9\n");
  ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
  const std::string folder = opener.substr(0, opener.rfind('/'));
  const std::string name = opener.substr(opener.rfind('/') + 1);
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  const std::string url = "https://example.com/a?b=c&d='e'";
  for (bool byName : {false, true}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::dup2(fds[1], kReportFd), kReportFd);
    ::close(fds[1]);
    if (byName) ::setenv("PATH", ("/nowhere:" + folder).c_str(), 1);
    const bool started = plat::ui::SpawnDetached(byName ? name : opener, url);
    ::setenv("PATH", oldPath.c_str(), 1);
    ::close(kReportFd);
    EXPECT_TRUE(started) << byName;
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << byName << ": a child of this process, running or ended";
    EXPECT_EQ(errno, ECHILD) << byName;
    EXPECT_EQ(ReadToEnd(fds[0]), url) << byName;
    ::close(fds[0]);
  }
  EXPECT_FALSE(plat::ui::SpawnDetached(folder + "/no-such-opener", url));
  std::remove(opener.c_str());
}

}  // namespace
}  // namespace uitest
