#pragma once
// The Preferences dialog frmPrefs: the auto-fill table (its list box "autofill")
// and the default font size.
#include "model/Program.h"

namespace qv {

// Loads the dialog once per run (its Load steps), whether it is shown or only looked up.
void EnsurePrefsLoaded(Program& program);
// The File menu command: shows the dialog modally.
void ShowPreferences(Program& program);
void PrefsActivate(Program& program);
void PrefsAdd(Program& program);      // "Add", and Enter in xValue
void PrefsRemove(Program& program);   // "Remove"
void PrefsReplace(Program& program);  // "Replace"
void PrefsSelect(Program& program);   // the user selected an entry of autofill
void PrefsOk(Program& program);       // "OK"
// Esc or the close box: the dialog hides, the table and the size go back to what
// they were when it was shown, and nothing is written.
void PrefsCancel(Program& program);

}  // namespace qv
