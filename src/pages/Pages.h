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

void SavePage(Program& program);
void RestorePage(Program& program);
bool ValidatePage(Program& program);

void RecordChoice(Program& program);
void AutoFillFields(Program& program);
std::string AutoFillValue(Program& program, std::string_view label);

}  // namespace qv
