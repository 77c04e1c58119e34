// Placeholder bodies until the page engine lands; delete this file then.
#include "pages/Pages.h"
#include "shell/Prefs.h"
namespace qv {
// Same signature as the body in Rendering.cpp, so a program can link one or the other, not both.
void ShowPageFields(Program&) {}
void ResetFieldGroups(Program&) {}
void FillPageLists(Program&) {}
void ShowInstructionAndFrame(Program&) {}
void ShowPageFrame(Program&) {}
void NextPage(Program&) {}
void PreviousPage(Program&) {}
// False lets a caller stop at whichever page it asks about.
bool IsPageSkipped(Program&) { return false; }
void SavePage(Program&) {}
void RestorePage(Program&) {}
// True is the passing answer, as when PageProblems finds nothing.
bool ValidatePage(Program&) { return true; }
void RecordChoice(Program&) {}
void AutoFillFields(Program&) {}
std::string AutoFillValue(Program&, std::string_view) { return {}; }
void EnsurePrefsLoaded(Program&) {}
void ShowPreferences(Program&) {}
void PrefsActivate(Program&) {}
void PrefsAdd(Program&) {}
void PrefsRemove(Program&) {}
void PrefsReplace(Program&) {}
void PrefsSelect(Program&) {}
void PrefsOk(Program&) {}
}  // namespace qv
