#pragma once
// The progress window: status line and percentage bar.
#include <functional>
#include <string_view>

#include "model/Program.h"
#include "shell/WorkProgress.h"

namespace qv {

enum class ProgressCommand {
  Start,  // opens the window, the main window disabled
  Stop,   // closes it, the main window enabled again
};
void ShowProgress(Program& program, ProgressCommand command);
// A number n with 0 < n <= 100 moves the bar (given as text, its leading number);
// anything else is ignored.
void ShowProgress(Program& program, int percent);
void ShowProgress(Program& program, std::string_view percent);
// Sets the status line and lets pending events run; ClearStatus empties it.
void ShowStatus(Program& program, std::string_view text);
void ClearStatus(Program& program);

// Work reported in the progress window, which opens on Begin and closes, with
// its status line emptied, on End.
class ProgressWindow final : public WorkProgress {
 public:
  explicit ProgressWindow(Program& program) : program_(program) {}
  void Begin() override;
  void Status(std::string_view text) override;
  void Percent(int percent) override;
  void End() override;

 private:
  Program& program_;
};

// Runs long work (a mail conversation, a print job's hand-over) through the Ui's
// RunBlocking, with the progress window open, the main window taking no command and
// Cancel enabled. The work touches nothing of `program`. Returns false when the
// user pressed Cancel; the work itself says whether it stopped short. Work started
// while other work runs runs inline under the first one's Cancel.
bool RunBlocking(Program& program, const std::function<void(CancelToken&)>& task);
// Cancel in the progress window: asks the running work to stop.
void CancelBlockingWork(Program& program);

}  // namespace qv
