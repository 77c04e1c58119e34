#include "qt/desktop/DesktopSession.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qv::test {
namespace {

pid_t Spawn(const std::vector<std::string>& args, int keepFd, const std::string& display) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: quiet, in a process group of its own, with the one descriptor it needs.
  int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  setpgid(0, 0);
  // A test program that dies takes its X server and window manager with it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// The first line a child writes to the pipe (a display number, a bus address),
// waiting up to 10 s for it; the pipe is closed after.
std::string FirstLineFrom(int fd) {
  std::string line;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 10000) > 0) {
    char buf[256];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
    if (line.find('\n') != std::string::npos) break;
  }
  close(fd);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

DesktopSession::DesktopSession() {
  // Xvfb picks a free display itself and writes its number to the pipe.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    failure_ = "no pipe for the X server";
    return;
  }
  // QUORVANE_TEST_SCREEN names another screen ("1366x768x24") for a run that
  // measures the windows on a laptop's.
  const char* screen = std::getenv("QUORVANE_TEST_SCREEN");
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0",
                   screen && *screen ? screen : "1280x1024x24", "-nolisten", "tcp"},
                  fds[1], {});
  close(fds[1]);
  const std::string number = FirstLineFrom(fds[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start (is the xvfb package installed?)";
    Stop(server_);
    return;
  }
  const std::string display = ":" + number;
  // openbox runs its start-up command once it manages the screen; on a busy machine
  // that can take seconds, and a window mapped before then gets no frame at once.
  char folder[] = "/tmp/quorvane-desktop-XXXXXX";
  if (!mkdtemp(folder)) {
    failure_ = "no folder for the window manager's start-up mark";
    Stop(server_);
    return;
  }
  const std::string ready = std::string(folder) + "/ready";
  windowManager_ = Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready}, -1, display);
  bool started = false;
  for (int i = 0; i < 600 && !started; ++i) {
    if (waitpid(windowManager_, nullptr, WNOHANG) == windowManager_) {
      windowManager_ = -1;
      break;
    }
    started = access(ready.c_str(), F_OK) == 0;
    if (!started) usleep(50000);
  }
  unlink(ready.c_str());
  rmdir(folder);
  if (!started) {
    failure_ = "openbox did not start (is the openbox package installed?)";
    Stop(windowManager_);
    Stop(server_);
    return;
  }
  display_ = display;
  StartAccessibilityBus();
}

// A session bus of its own with the accessibility bus on it, so that the tests see
// the window as assistive tools do; the program finds both through the environment.
void DesktopSession::StartAccessibilityBus() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    accessibilityFailure_ = "no pipe for the session bus";
    return;
  }
  sessionBus_ = Spawn(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=" + std::to_string(fds[1])},
      fds[1], display_);
  close(fds[1]);
  const std::string address = FirstLineFrom(fds[0]);
  if (address.empty()) {
    accessibilityFailure_ = "dbus-daemon did not start (is the dbus package installed?)";
    Stop(sessionBus_);
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  accessibilityBus_ = Spawn({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, -1, display_);
}

DesktopSession::~DesktopSession() {
  Stop(accessibilityBus_);
  Stop(sessionBus_);
  Stop(windowManager_);
  Stop(server_);
}

}  // namespace qv::test
