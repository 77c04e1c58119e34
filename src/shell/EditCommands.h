#pragma once
// The Edit menu on the focused text box, and the Help menu's manual.
#include "shell/Screen.h"

namespace qv {

struct RunSetup;

void EditUndo(Screen screen);
void EditCut(Screen screen);
void EditCopy(Screen screen);
void EditPaste(Screen screen);
void EditClear(Screen screen);
// Sets the items' enabled state when the Edit menu opens.
void UpdateEditMenu(Screen screen);
// Opens the manual (the program's name with ".html", beside it) without waiting.
void ShowHelpContents(const RunSetup& run, Screen screen);

}  // namespace qv
