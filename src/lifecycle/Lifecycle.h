#pragma once
// Start-up, a fresh form and opening another form.
#include <string>
#include <string_view>
#include <vector>

#include "store/FormFiles.h"
#include "shell/Screen.h"
#include "store/Session.h"
#include "platform/Translate.h"

namespace qv {

struct Program;
struct RunSetup;

// The Load event of the main window.
void StartUp(Program& program);
// Page 1 of the active form with an empty scratch store.
void StartFreshForm(Program& program);
// "Open Form...": another form script, started at its first page.
void OpenForm(Program& program);

// Reads the active form script again after its author saved it: the page shown
// stays (or the last page that still exists), the entries stay, and the status
// bar shows the checker's first error. Never ends the program.
void ReloadForm(Program& program);

// A refused form script's message adds, each on its own line, the script's full
// path and the checker's first error ("first.qvm:3: ..."), when it finds one.
std::string ScriptProblemLines(FormFiles files);
// The same lines for a chosen file refused as no form script: the checker's first
// error about the keys that make a form script comes first.
std::string NotAFormScriptLines(const std::string& script);
// The message that refuses a script without that header key, with those lines.
std::string MissingScriptKeyMessage(FormFiles files, std::string_view key);
// The message for a missing settings file: which file, and how to get it back.
std::string MissingSettingsMessage(const RunSetup& run);
// The status bar's note for a form that opens although the checker finds errors
// in it; empty for a form without errors. A large form is checked as long work,
// with the progress window and its Cancel (which leaves no note).
std::string FormProblemsNote(FormFiles files, Screen screen);

inline constexpr const char* kDiscardQuestion = QV_TEXT("Message", "Discard the entries of this form?");
// True when nothing would be lost by emptying the store now, or the user agreed
// to discard the entries; No leaves everything as it was.
bool MayDiscardEntries(Program& program);
// "Fresh Form": asks before it discards.
void FreshFormCommand(Program& program);
// "Exit", the Exit button and closing the window: asks before it discards.
void ExitCommand(Program& program);

// Start-up, before the fresh form: takes a scratch store no other running copy
// holds, clears stale temporary files, says so when the folder cannot be written,
// and moves aside the entries of sessions that ended without Exit (returned).
std::vector<RecoveryCopy> ClaimStore(Program& program);
// Start-up, after the fresh form: offers the newest of those entries back.
void OfferRecovery(Program& program, const std::vector<RecoveryCopy>& made);
// Puts recovered entries back: their form, values, page and recorded choice.
bool RestoreEntries(Program& program, const RecoveryCopy& copy);
// "Recover Entries...": offers the recovery copies, newest first.
void RecoverEntries(Program& program);

}  // namespace qv
