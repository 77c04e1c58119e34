#pragma once
// The page engine: rendering, set-up, navigation, values, validation, smart
// radio and auto-fill, all on the main window model.
#include <string>
#include <string_view>
#include <vector>

#include "model/ControlTable.h"
#include "pages/FieldTypes.h"
#include "shell/FormView.h"
#include "store/PagePath.h"
#include "store/Savepoint.h"

namespace qv {

class Clock;
struct Program;
struct RunSetup;
struct FormSession;
struct WindowModels;

void ShowPageFields(FormView view);
void ResetFieldGroups(WindowModels& windows);
void FillPageLists(FormView view);
void ShowInstructionAndFrame(FormView view);
void ShowPageFrame(FormView view);
// Gives the keyboard to the first field the page shows (the chosen option of a group),
// or to "Next >" on a page without fields.
void FocusFirstField(WindowModels& windows);

// Sets up the page currentPage: lists, instruction and frame, fields, stored values,
// auto-fill, the form's starting values (dated by the clock); and notes it as shown.
void SetUpPage(FormView view, Clock* clock);

// "Next >" up to the submission: checks and stores the page shown and moves on
// along the path. On the last page it only stores the page and gives true: the
// form is due to be sent, which is the caller's to do (NextPage in output/).
bool StepForward(Program& program);
// The first half of that step: checks and stores the page shown and clears the field
// area, leaving the page number as it is; false when the page has something to mend
// (told at its field) or could not be stored. The review page takes over from here
// when a page opened from it is left.
bool LeavePageForward(Program& program);
// The second half: moves on along the path from the page just left and sets up the
// page reached; true, as StepForward, when the form is due to be sent.
bool MoveForward(Program& program);
// Print and Export: stores the page shown as Submit does, unchecked, and leaves it
// on the screen with its fields, so that the user goes on where they were. What the
// store cannot take is kept in memory and goes with the form all the same.
void StorePageShown(Program& program);
// Shows a page of the form as moving to it would (restored entries, a recovered form).
void ShowPageOfForm(Program& program, int page);
void PreviousPage(Program& program);
bool IsPageSkipped(FormFiles files);

// Stores the page shown. When the scratch store cannot be written (a full disk, a
// folder that refuses the file) it says so and gives false, so the page is not left
// and what the user entered is not lost; with keepUnstored the values are kept in
// memory instead (read back like stored ones) and the page may be left.
bool SavePage(Program& program, bool keepUnstored = false);

// After a submission: the keyboard goes to the instruction line, which tells what
// became of the form.
void ShowOutcome(WindowModels& windows);
// Shows the page's stored values; a typed field shows its value in the locale's
// form (`context`, the C library's locale when not given).
void RestorePage(FormView view);
void RestorePage(FormView view, const RuleContext& context);
// Marks every problem of the page shown at its field and takes the keyboard to the
// first; true when there is none.
bool ValidatePage(Program& program);
// What the page shown lacks, in the order ValidatePage asks for it: a required field
// left empty, or no option chosen (given as the first option).
struct PageProblem {
  MainControl field;     // where the keyboard goes to mend it
  std::string message;   // the whole sentence, naming the field ("E-mail: Enter an e-mail ...")
  std::string note;      // what the page shows at the field, which names itself
  MainControl markedAt;  // the control that carries the mark: the field, or the frame of its options
};
// Puts each problem's note on the control it marks and clears every other mark.
void MarkPageProblems(WindowModels& windows, const std::vector<PageProblem>& problems);
// After the user changed a field: the marks of problems mended are cleared, the
// others say what is wrong now. No field gains a mark before the next "Next >".
// True when a mark changed.
bool RefreshPageProblems(WindowModels& windows, const RuleContext& context);
// The page's problems in the order the user meets them: empty required fields and
// values that break their field's rule (on the day and in the locale `context`
// says), the option not chosen, the box not ticked, the list without a choice.
std::vector<PageProblem> PageProblems(const WindowModels& windows, const RuleContext& context);
// What the window would stop at on the way to Submit with the stored entries (a data
// file read without a window): each page on the path, as it shows from the store.
struct StoredEntryProblem {
  int page = 0;
  std::string message;
};
std::vector<StoredEntryProblem> ProblemsOfStoredEntries(FormView view);
// Whether the store holds any value of a page of the form.
bool HasStoredEntries(FormFiles files);

// Entries that would be lost: changed since the form began or was last sent or
// exported, whether stored already or still only on the screen.
bool HasUnsentEntries(const Program& program);
bool PageChangedSinceShown(const Program& program);
// Remembers the fields of the page as shown, after set-up, restore and auto-fill.
void MarkPageShown(FormView view);
// A successful Submit or Export, or entries the user chose to discard.
void MarkEntriesSent(Program& program);
// Entries the user changed reached the store (or the memory beside it).
void MarkEntriesChanged(Program& program);

// The savepoint of the page shown: what it shows, unchecked, with the page and the
// recorded choice, handed to a thread of its own to be written beside the store. The
// window's thread takes it when it is due (a short while after the user changed the
// page) and never waits for the disk. It is dropped once the page is stored or
// left, the entries are sent or discarded, or the page shows what it was shown with.
void TakeSavepoint(Program& program);
void DropSavepoint(FormStore store);
// Waits until the savepoint on disk is the one last taken or dropped (Exit).
void FinishSavepointWrites(FormSession& form);
// Restored entries: the savepoint's values go into the store over their page's,
// and its recorded choice becomes the program's.
void ApplySavepoint(FormStore store, const Savepoint& savepoint);

void RecordChoice(FormView view);
// Sets recordedChoice from the stored entries (data read from a file): the option
// stored for the last recording page that a walk from page 1 passes through.
void RestoreRecordedChoice(FormStore store);
void AutoFillFields(FormView view);
std::string AutoFillValue(RunSetup& run, std::string_view label);

// What a starting value (F<n>DEFAULT<k>) may name in braces: {login}, {fullname}
// (the account's name, else the login), {today} (YYYY-MM-DD) and {hostname}.
struct DefaultWords {
  std::string login, fullName, today, hostName;
  static DefaultWords OfThisUser(Clock* clock);
};
std::string ExpandDefault(std::string_view text, const DefaultWords& words);
// Starts the page's text fields and lists at the form's starting values. Stored
// values and auto-fill come first: only a field still empty on a page never stored
// takes one, so a value the user deleted does not come back.
void FillFieldDefaults(FormView view, Clock* clock);

}  // namespace qv
