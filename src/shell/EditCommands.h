#pragma once
// The Edit menu on the focused text box, and the Help menu's manual.
#include "model/Program.h"

namespace qv {

void EditUndo(Program& program);
void EditCut(Program& program);
void EditCopy(Program& program);
void EditPaste(Program& program);
void EditClear(Program& program);
// Sets the items' enabled state when the Edit menu opens.
void UpdateEditMenu(Program& program);
// Opens the manual (the program's name with ".html", beside it) without waiting.
void ShowHelpContents(Program& program);

}  // namespace qv
