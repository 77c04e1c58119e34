// Placeholder bodies until the rest of the window shell lands; delete this file then.
#include "shell/About.h"
#include "shell/EditCommands.h"
#include "shell/StickyLayout.h"
namespace qv {
std::string RevisionText(int) { return {}; }
void ShowAbout(Program&) {}
void AboutOk(Program&) {}
void RecordStickyLayout(Window&) {}
void ApplyStickyLayout(Window&) {}
void ResizeMainWindow(Program&) {}
void EditUndo(Program&) {}
void EditCut(Program&) {}
void EditCopy(Program&) {}
void EditPaste(Program&) {}
void EditClear(Program&) {}
void UpdateEditMenu(Program&) {}
void ShowHelpContents(Program&) {}
}  // namespace qv
