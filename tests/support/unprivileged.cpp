/*
 * Calls the check directly unless the effective user is root; else a forked child drops its rights
 * and returns the answer as its exit code, so anything the check changes in memory is lost to the
 * caller.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kExitCannotDrop = 77;

}  // namespace

UnprivilegedE RunUnprivileged(const std::function<bool()>& fn) {
  if (::geteuid() != 0) return fn() ? UnprivilegedE::kTrue : UnprivilegedE::kFalse;
  pid_t pid = ::fork();
  if (pid < 0) return UnprivilegedE::kCannotDrop;
  if (pid == 0) {
    // Groups go before the user, since after setuid the child may no longer change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0)
      ::_exit(kExitCannotDrop);
    ::_exit(fn() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kExitCannotDrop) return UnprivilegedE::kCannotDrop;
  // A child ended by a signal counts as kFalse.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? UnprivilegedE::kTrue : UnprivilegedE::kFalse;
}
