/*
 * Forks when run as root, because dropped rights cannot be regained and the test process must keep
 * its own; the child's exit code carries the result back.
 */
#include "support/AsUser.h"

#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {

bool AsUserWithoutRights(const std::function<bool()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    constexpr gid_t kNogroup = 65534;
    constexpr uid_t kNobody = 65534;
    // The group goes first, since after setuid the process may no longer change it. _exit skips
    // the exit handlers inherited from the parent.
    if (::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qv::test
