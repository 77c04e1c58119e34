#include "shell/EditCommands.h"

#include <unistd.h>

#include "model/RunSetup.h"
#include "platform/FileOps.h"
#include "shell/MainRoutines.h"
#include "platform/Translate.h"

namespace qv {
namespace {

// The manual lies beside the executable, named after it (quorvane) with ".html".
constexpr const char* kManualFileName = "quorvane.html";
// The manual's chapter on filling in a form (its element id).
constexpr const char* kFillingChapter = "filling";

// The focused control of the main window when it is a text box. The editable
// lists are no text boxes here: the edit commands do not reach them.
const Control* FocusedTextBox(const WindowModels& windows) {
  const Window& w = windows.mainWindow;
  if (w.activeControl < 0 || w.activeControl >= static_cast<int>(w.controls.size())) return nullptr;
  const Control& c = w.controls[w.activeControl];
  return c.kind == ControlKind::TextBox ? &c : nullptr;
}

void RunEditCommand(Screen screen, EditCommand command) {
  if (!screen.services.ui) return;
  if (FocusedTextBox(screen.windows))
    screen.services.ui->SendEditCommand(command);
  else
    screen.services.ui->Beep();
}

}  // namespace

void EditUndo(Screen screen) { RunEditCommand(screen, EditCommand::Undo); }
void EditCut(Screen screen) { RunEditCommand(screen, EditCommand::Cut); }
void EditCopy(Screen screen) { RunEditCommand(screen, EditCommand::Copy); }
void EditPaste(Screen screen) { RunEditCommand(screen, EditCommand::Paste); }
void EditClear(Screen screen) { RunEditCommand(screen, EditCommand::Clear); }

void UpdateEditMenu(Screen screen) {
  Window& w = screen.windows.mainWindow;
  bool undo = false, cutCopy = false, paste = false;
  if (FocusedTextBox(screen.windows) && screen.services.ui) {
    TextBoxState state = screen.services.ui->GetTextBoxState();
    undo = state.canUndo;
    cutCopy = state.hasSelection;
    paste = screen.services.ui->ClipboardHasText();
  }
  // Clear stays as it was: disabled from the start, so Del always reaches the field.
  w[MainControl::UndoMenu].enabled = undo;
  w[MainControl::CutMenu].enabled = cutCopy;
  w[MainControl::CopyMenu].enabled = cutCopy;
  w[MainControl::PasteMenu].enabled = paste;
}

void ShowHelpContents(const RunSetup& run, Screen screen) {
  if (!screen.services.ui) return;
  // The manual is shown by the program itself, so help needs no web browser. From a
  // form, help opens where the manual tells how to fill one in.
  const std::string manual = ProgramFile(run, kManualFileName);
  FileResult readable = FileResult::Ok();
  const int fd = OpenFileToRead(manual, &readable);
  if (fd >= 0) ::close(fd);
  if (!readable) {
    ShowMessage(screen, Filled(Translated("Message", "Cannot open %1: %2."), {manual, readable.error}));
    return;
  }
  if (!screen.services.ui->ShowHelp(manual, kFillingChapter))
    ShowMessage(screen, Filled(Translated("Message", "Cannot show the manual %1."), {manual}));
}

}  // namespace qv
