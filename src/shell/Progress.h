#pragma once
// The progress window frmProgress: status line and percentage bar.
#include <string_view>

#include "shell/Program.h"

namespace qv {

// "START" opens the window, "STOP" closes it; a number n with 0 < n <= 100 moves
// the bar; anything else is ignored.
void ShowProgress(Program& program, std::string_view state);
void ShowProgress(Program& program, int percent);
// Sets the status line ("CLEAR" empties it) and lets pending events run.
void ShowStatus(Program& program, std::string_view text);

}  // namespace qv
