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

inline constexpr const char* kDiscardQuestion = "Discard the entries of this form?";
// True when nothing would be lost by emptying the store now, or the user agreed
// to discard the entries; No leaves everything as it was.
bool MayDiscardEntries(Program& program);
// "Fresh Form": asks before it discards.
void FreshFormCommand(Program& program);
// "Exit", the Exit button and closing the window: asks before it discards.
void ExitCommand(Program& program);

}  // namespace qv
