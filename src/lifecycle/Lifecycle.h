#pragma once
// Start-up, a fresh form and opening another form.
#include "shell/Program.h"

namespace qv {

// The Load event of the main window.
void StartUp(Program& program);
// Page 1 of the active form with an empty scratch store.
void StartFreshForm(Program& program);
// "Open Form...": another form script, started at its first page.
void OpenForm(Program& program);

}  // namespace qv
