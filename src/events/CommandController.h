#pragma once
// The one door for the commands that move through the form or send it on: Next,
// Back, Submit, Print, Export, Import, Fresh Form and Open Form. It runs one at a time,
// hands the engine the progress window to report to, and records how each ended.
#include "model/Program.h"

namespace qv {

class WorkProgress;

// Runs the command unless another is still running (then it is Busy and does
// nothing), reporting its progress to `progress`.
CommandOutcome RunFormCommand(Program& program, FormCommand command, WorkProgress& progress);
// The same, reported in the program's progress window: what a click runs.
CommandOutcome RunFormCommand(Program& program, FormCommand command);

}  // namespace qv
