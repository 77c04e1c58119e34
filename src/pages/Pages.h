#pragma once
// The page engine: rendering, set-up, navigation, values, validation, smart
// radio and auto-fill, all on the main window model.
#include <string>
#include <string_view>
#include <vector>

#include "shell/Program.h"

namespace qv {

void ShowPageFields(Program& program);
void ResetFieldGroups(Program& program);
void FillPageLists(Program& program);
void ShowInstructionAndFrame(Program& program);
void ShowPageFrame(Program& program);

void NextPage(Program& program);
void PreviousPage(Program& program);
bool IsPageSkipped(Program& program);

// Whether the skip rule passes over the given page (not necessarily the one shown).
bool IsPageNumberSkipped(const Program& program, int page);

// The pages that the current answers lead through, in order: the first page, every
// page between that the skip rule does not pass over, and the last page, which is
// always shown. This is what the user walks, what the form text holds and what
// "Page n of m" counts.
std::vector<int> PagesOnPath(const Program& program);

// Stores the page shown. When the scratch store cannot be written (a full disk, a
// folder that refuses the file) it says so and gives false, so the page is not left
// and what the user entered is not lost.
bool SavePage(Program& program);

// After a submission: the keyboard goes to the instruction line, which tells what
// became of the form.
void ShowOutcome(Program& program);
void RestorePage(Program& program);
bool ValidatePage(Program& program);

void RecordChoice(Program& program);
void AutoFillFields(Program& program);
std::string AutoFillValue(Program& program, std::string_view label);

}  // namespace qv
