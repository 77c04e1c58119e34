// The common dialog UNI: its settings live in the Program and persist between uses.
#include "shell/FileDialogs.h"

#include "platform/Text.h"
#include "shell/MainRoutines.h"
#include "platform/Translate.h"

namespace qv {
namespace {

void ShowFileDialog(Screen screen, bool save) {
  FileDialogRequest request;
  request.save = save;
  request.fileName = screen.windows.fileDialog.FileName;
  request.defaultExt = screen.windows.fileDialog.DefaultExt;
  request.filter = screen.windows.fileDialog.Filter;
  request.flags = screen.windows.fileDialog.Flags;
  // Without a windowing system there is nobody to choose: that is a cancel.
  screen.windows.fileDialog.FileName =
      screen.services.ui ? screen.services.ui->ShowFileDialog(request) : std::string();
}

}  // namespace

void ShowOpen(Screen screen) { ShowFileDialog(screen, false); }

void ShowSave(Screen screen) { ShowFileDialog(screen, true); }

std::string ChooseFile(Screen screen, bool save, std::string_view defaultExt, std::string_view filter) {
  FileDialogState& dialog = screen.windows.fileDialog;
  dialog.FileName.clear();
  for (;;) {
    dialog.DefaultExt = defaultExt;
    dialog.Filter = filter;
    if (save)
      ShowSave(screen);
    else
      ShowOpen(screen);
    // The limit counts characters, not bytes. The refused path stays in the name
    // field of the dialog that comes back, so the user can shorten it.
    if (CharCount(dialog.FileName) >= 256) {
      ShowMessage(screen, Translated("Message", kLongPathMessage.data()));
      continue;
    }
    return TrimBlanks(dialog.FileName);
  }
}

PrinterChoice ShowPrinter(Screen screen) {
  PrinterChoice choice = screen.services.ui ? screen.services.ui->ShowPrinterDialog() : PrinterChoice{};
  if (choice.outcome != PrinterChoice::Outcome::Cancelled) screen.windows.fileDialog.CancelError = false;
  return choice;
}

}  // namespace qv
