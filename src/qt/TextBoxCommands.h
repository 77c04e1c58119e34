#pragma once
// The Ui port's edit commands (the Edit menu's Undo, Cut, Copy, Paste and Delete)
// on the text box of the main window that the user is in.
#include "platform/Ui.h"
#include "qt/BoundWindows.h"

namespace qv::qt {

class TextBoxCommands {
 public:
  explicit TextBoxCommands(BoundWindows& windows) : windows_(windows) {}

  void SendCtrlEnd();
  void SendEditCommand(EditCommand command);
  TextBoxState GetTextBoxState() const;
  static bool ClipboardHasText();

 private:
  QWidget* FocusedTextWidget() const;

  BoundWindows& windows_;
};

}  // namespace qv::qt
