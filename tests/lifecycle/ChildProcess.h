#pragma once
// This test program started again as a child process that plays a running copy of
// Quorvane, so that tests can kill it for real (SIGKILL) or run two copies at once.
// The child's part runs before any test, chosen by QV_CHILD_ROLE.
#include <sys/types.h>

#include <string>
#include <vector>

namespace qv::test {

class ChildProcess {
 public:
  // Starts the child with the role and the program folder; `prefix` runs it through
  // another program first (such as setpriv to drop root).
  ChildProcess(const std::string& role, const std::string& folder,
               const std::vector<std::string>& prefix = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads the child's output up to the line "ready" (false when it ended first).
  bool WaitReady();
  // Everything the child wrote so far.
  const std::string& output() const { return output_; }
  void Kill();
  // Waits for the child to end; its exit status (or -signal).
  int Wait();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

}  // namespace qv::test
