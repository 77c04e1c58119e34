#pragma once
// A desktop of its own for the window tests: an X server on a free display with a
// window manager that draws title bars and borders, as on a user's screen.
#include <string>
#include <sys/types.h>

namespace qv::test {

class DesktopSession {
 public:
  // Starts Xvfb and openbox; display() is empty when either could not be started,
  // and failure() says why.
  DesktopSession();
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  const std::string& display() const { return display_; }
  const std::string& failure() const { return failure_; }

 private:
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
  std::string failure_;
};

}  // namespace qv::test
