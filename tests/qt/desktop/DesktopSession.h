#pragma once
// A desktop of its own for the window tests: an X server on a free display with a
// window manager that draws title bars and borders, as on a user's screen.
#include <string>
#include <sys/types.h>

namespace qv::test {

class DesktopSession {
 public:
  // Starts Xvfb and openbox, then a session bus with the accessibility bus;
  // display() is empty when the desktop could not be started, and failure() says why.
  DesktopSession();
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  const std::string& display() const { return display_; }
  const std::string& failure() const { return failure_; }
  // Why the session and accessibility buses could not be started; empty when they run.
  const std::string& accessibilityFailure() const { return accessibilityFailure_; }

 private:
  void StartAccessibilityBus();

  pid_t sessionBus_ = -1;
  pid_t accessibilityBus_ = -1;
  std::string accessibilityFailure_;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
  std::string failure_;
};

}  // namespace qv::test
