/*
 * Runs the test binary again as a child with its standard output on a pipe. The constructor starts
 * it; WaitReady and Wait read the pipe and add to the same output_, so text read by one is kept
 * for the other. The destructor kills and reaps a child not yet waited for.
 */
#include "lifecycle/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace qv::test {

ChildProcess::ChildProcess(const std::string& role, const std::string& folder,
                           const std::vector<std::string>& prefix) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return;
  std::vector<std::string> args = prefix;
  char self[4096];
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  args.push_back(n > 0 ? std::string(self, static_cast<size_t>(n)) : "/proc/self/exe");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env = {"QV_CHILD_ROLE=" + role, "QV_CHILD_FOLDER=" + folder};
  // Inherited QV_CHILD_ variables are dropped, so the child sees only the role and folder set
  // above.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("QV_CHILD_", 0) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child closes both pipe ends after the copy and the parent closes its write end; otherwise
  // reading would never meet the end of the output.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    Kill();
    Wait();
  }
  if (out_ >= 0) ::close(out_);
}

bool ChildProcess::WaitReady() {
  char buffer[256];
  while (output_.find("ready\n") == std::string::npos) {
    ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

void ChildProcess::Kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Cleared so that the destructor cannot signal a process that was given the same number later.
  pid_ = -1;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(out_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<size_t>(n));
  // An exit status of 3 gives 3, an end by SIGKILL gives -9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace qv::test
