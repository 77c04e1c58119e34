// What would be lost if the entries were thrown away now: entries changed since
// the form began or was last sent or exported, stored or still on the screen.
#include "model/Program.h"
#include "pages/Pages.h"
#include "store/Session.h"

namespace qv {
namespace {

// What the fields shown hold, in one comparable text. A field that holds nothing
// (no text, not chosen, not ticked, no entry picked) adds nothing, so a blank page
// compares equal to no page at all.
std::string FieldState(const WindowModels& windows) {
  std::string state;
  for (const Control& c : windows.mainWindow.controls) {
    if (!c.HasVisibility() || !c.visible) continue;
    switch (c.kind) {
      case ControlKind::TextBox:
      case ControlKind::OptionButton:
      case ControlKind::CheckBox:
      case ControlKind::ComboBox:
        if (c.text.empty() && c.value == 0 && c.listIndex == -1) break;
        state += std::to_string(c.index) + ':' + std::to_string(c.value) + ':' + std::to_string(c.listIndex) +
                 ':' + c.text + '\x1f';
        break;
      case ControlKind::ListBox:
        for (const AttachedFile& file : c.files)
          state += std::to_string(c.index) + ':' + file.sha256 + '\x1f';
        break;
      default:
        break;
    }
  }
  return state;
}

}  // namespace

void MarkPageShown(FormView view) {
  view.form.shownFieldState = FieldState(view.windows);
  DropSavepoint(view);  // the page is stored or fresh: the store holds what it shows
}

bool PageChangedSinceShown(const Program& program) { return FieldState(program) != program.shownFieldState; }

bool HasUnsentEntries(const Program& program) {
  return program.entriesUnsent || PageChangedSinceShown(program);
}

void MarkEntriesSent(Program& program) {
  program.entriesUnsent = false;
  DropSavepoint(program);
  NoteSessionState(program);
}

void MarkEntriesChanged(Program& program) {
  program.entriesUnsent = true;
  NoteSessionState(program);
}

}  // namespace qv
