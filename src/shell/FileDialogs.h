#pragma once
// The common dialogs: open, save and printer.
#include "shell/Screen.h"
#include "platform/Translate.h"

namespace qv {

inline constexpr long kFileDialogFlags = 2099206;  // &H2 | &H4 | &H800 | &H200000
inline constexpr std::string_view kFormFilter = "Quorvane form|*.qvm|All|*.*";
inline constexpr std::string_view kDataFilter = "Quorvane data|*.qvd|All|*.*";
inline constexpr std::string_view kLongPathMessage =
    QV_TEXT("Message", "File names and/or paths must be less than 255 characters.");

// Shows the open or save dialog with UNI's settings; UNI.FileName then holds the
// full path, or is empty when the user cancelled.
void ShowOpen(Screen screen);
void ShowSave(Screen screen);

// The file-choosing loop of the open and save commands: sets FileName, DefaultExt
// and Filter, shows the dialog, refuses paths of 256 characters or more with
// their message and shows the dialog again. Returns the trimmed path, empty on cancel.
std::string ChooseFile(Screen screen, bool save, std::string_view defaultExt, std::string_view filter);

// The printer dialog (with CancelError as set by the caller).
PrinterChoice ShowPrinter(Screen screen);

}  // namespace qv
