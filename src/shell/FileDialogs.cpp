// The common dialog UNI: its settings live in the Program and persist between uses.
#include "shell/FileDialogs.h"

#include "platform/Text.h"
#include "shell/MainRoutines.h"

namespace qv {
namespace {

void ShowFileDialog(Program& program, bool save) {
  FileDialogRequest request;
  request.save = save;
  request.fileName = program.fileDialog.FileName;
  request.defaultExt = program.fileDialog.DefaultExt;
  request.filter = program.fileDialog.Filter;
  request.flags = program.fileDialog.Flags;
  // Without a windowing system there is nobody to choose: that is a cancel.
  program.fileDialog.FileName = program.ui ? program.ui->ShowFileDialog(request) : std::string();
}

}  // namespace

void ShowOpen(Program& program) { ShowFileDialog(program, false); }

void ShowSave(Program& program) { ShowFileDialog(program, true); }

std::string ChooseFile(Program& program, bool save, std::string_view defaultExt, std::string_view filter) {
  program.fileDialog.FileName.clear();
  for (;;) {
    program.fileDialog.DefaultExt = defaultExt;
    program.fileDialog.Filter = filter;
    if (save)
      ShowSave(program);
    else
      ShowOpen(program);
    // The limit counts characters, not bytes. The refused path stays in the name
    // field of the dialog that comes back, so the user can shorten it.
    if (CharCount(program.fileDialog.FileName) >= 256) {
      ShowMessage(program, std::string(kLongPathMessage));
      continue;
    }
    return TrimBlanks(program.fileDialog.FileName);
  }
}

PrinterChoice ShowPrinter(Program& program) {
  PrinterChoice choice = program.ui ? program.ui->ShowPrinterDialog() : PrinterChoice{};
  if (choice.outcome != PrinterChoice::Outcome::Cancelled) program.fileDialog.CancelError = false;
  return choice;
}

}  // namespace qv
