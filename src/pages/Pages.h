#pragma once
// The page engine: rendering, set-up, navigation, values, validation, smart
// radio and auto-fill, all on the main window model.
#include <string>
#include <string_view>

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

// Stores the page shown. When the scratch store cannot be written (a full disk, a
// folder that refuses the file) it says so and gives false, so the page is not left
// and what the user entered is not lost.
bool SavePage(Program& program);
void RestorePage(Program& program);
bool ValidatePage(Program& program);

void RecordChoice(Program& program);
void AutoFillFields(Program& program);
std::string AutoFillValue(Program& program, std::string_view label);

}  // namespace qv
