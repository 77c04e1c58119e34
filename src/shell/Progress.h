#pragma once
// The progress window frmProgress: status line and percentage bar.
#include <string_view>

#include "model/Program.h"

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

}  // namespace qv
