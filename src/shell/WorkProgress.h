#pragma once
// How work that makes the user wait tells how far it got. The engine reports here
// and knows nothing of what shows it: the command controller hands it the progress
// window, a headless run hands it nobody.
#include <string_view>

namespace qv {

class WorkProgress {
 public:
  virtual ~WorkProgress() = default;
  // The work begins: the user waits, and the main window takes no command.
  virtual void Begin() = 0;
  // What is being done now.
  virtual void Status(std::string_view text) = 0;
  // How far it got: 0 < percent <= 100; any other number is passed over.
  virtual void Percent(int percent) = 0;
  // The work is over, or waits for the user (a question, a logon prompt).
  virtual void End() = 0;
};

// Progress that nobody watches: a headless run, a text composed for a check.
WorkProgress& NoProgress();

}  // namespace qv
