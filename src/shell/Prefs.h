#pragma once
// The Preferences dialog: the auto-fill table and the default font size, and the
// auto-fill entries that the settings hold.
#include <string>
#include <vector>

#include "shell/Screen.h"

namespace qv {

struct RunSetup;

// The auto-fill entries of the settings ("label, value"), read once per run.
const std::vector<std::string>& AutoFillEntries(RunSetup& run);
// Loads the dialog once per run (its Load steps), whether it is shown or only looked up.
void EnsurePrefsLoaded(Screen screen, RunSetup& run);
// The File menu command: shows the dialog modally.
void ShowPreferences(Screen screen, RunSetup& run);
void PrefsActivate(WindowModels& windows);
void PrefsAdd(WindowModels& windows);        // "Add", and Enter in the value box
void PrefsRemove(WindowModels& windows);     // "Remove"
void PrefsReplace(WindowModels& windows);    // "Replace"
void PrefsSelect(WindowModels& windows);     // the user selected an entry of the table
void PrefsOk(Screen screen, RunSetup& run);  // "OK": saves the settings and the run's auto-fill entries
// Esc or the close box: the dialog hides, the table and the size go back to what
// they were when it was shown, and nothing is written.
void PrefsCancel(Screen screen);

}  // namespace qv
