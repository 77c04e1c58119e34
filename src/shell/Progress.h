#pragma once
// The progress window: status line and percentage bar.
#include <functional>
#include <string_view>

#include "shell/Screen.h"
#include "shell/WorkProgress.h"

namespace qv {

enum class ProgressCommand {
  Start,  // opens the window, the main window disabled
  Stop,   // closes it, the main window enabled again
};
void ShowProgress(Screen screen, ProgressCommand command);
// A number n with 0 < n <= 100 moves the bar (given as text, its leading number);
// anything else is ignored.
void ShowProgress(Screen screen, int percent);
void ShowProgress(Screen screen, std::string_view percent);
// Sets the status line and lets pending events run; ClearStatus empties it.
void ShowStatus(Screen screen, std::string_view text);
void ClearStatus(Screen screen);

// Work reported in the progress window, which opens on Begin and closes, with
// its status line emptied, on End.
class ProgressWindow final : public WorkProgress {
 public:
  explicit ProgressWindow(Screen screen) : screen_(screen) {}
  void Begin() override;
  void Status(std::string_view text) override;
  void Percent(int percent) override;
  void End() override;

 private:
  Screen screen_;
};

// Runs long work (a mail conversation, a print job's hand-over) through the Ui's
// RunBlocking, with the progress window open, the main window taking no command and
// Cancel enabled. The work touches nothing of the program's state. Returns false when the
// user pressed Cancel; the work itself says whether it stopped short. Work started
// while other work runs runs inline under the first one's Cancel.
bool RunBlocking(Screen screen, const std::function<void(CancelToken&)>& task);
// Cancel in the progress window: asks the running work to stop.
void CancelBlockingWork(Screen screen);

}  // namespace qv
