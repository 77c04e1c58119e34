#pragma once
// What the core asks of the windowing system. The Qt layer implements it; tests
// use a scripted double (tests/support/FakeUi.h).
#include <functional>
#include <string>

#include "platform/CancelToken.h"

namespace qv {

enum class WindowId { Main, Splash, Progress, Prefs, About };

// What a file dialog is asked (the settings of the common dialog UNI).
struct FileDialogRequest {
  bool save = false;       // save dialog, else open dialog
  std::string fileName;    // initial name, normally empty
  std::string defaultExt;  // "QVM" or "QVD", added to a name typed without extension
  std::string filter;      // "Quorvane form|*.qvm|All|*.*"
  long flags = 0;          // 2099206: ask before replacing, folder must exist, ...
};

struct PrinterChoice {
  enum class Outcome { Chosen, Cancelled, Failed };
  Outcome outcome = Outcome::Cancelled;
  std::string printerName;  // when Chosen
  std::string error;        // when Failed: the description
};

enum class EditCommand { Undo, Cut, Copy, Paste, Clear };

struct TextBoxState {
  bool canUndo = false;
  bool hasSelection = false;
};

// What a message box tells: a warning or a failure, or news that something the
// user asked for went well.
enum class MessageKind { Warning, Information };

struct ScreenSize {
  double width = 0;   // pixels
  double height = 0;  // pixels
};

// The button a question's Enter presses.
enum class EnterAnswers { No, Yes };

class Ui {
 public:
  virtual ~Ui() = default;

  // Beep, then a modal box with the exclamation icon, one OK button and the title
  // "Quorvane"; news that something went well comes with the information icon and
  // no beep. Returns when the user presses OK.
  virtual void MessageBox(const std::string& prompt, MessageKind kind) = 0;
  virtual void Beep() = 0;
  // Lets pending window events run (and pushes model changes to the screen).
  virtual void DoEvents() = 0;
  virtual void Sleep(int milliseconds) = 0;

  // Shows a window model's window. A modal showing returns when the window hides.
  virtual void ShowWindow(WindowId window, bool modal) = 0;
  virtual void HideWindow(WindowId window) = 0;
  // Closes and forgets a window (splash, progress).
  virtual void UnloadWindow(WindowId window) = 0;
  // Keeps a window in front of the main window.
  virtual void SetOwnerToMain(WindowId window) = 0;
  // Gives the keyboard focus to the main window.
  virtual void FocusMainWindow() = 0;
  virtual ScreenSize GetScreenSize() = 0;

  // True when the file holds a picture the program can show.
  virtual bool CanLoadPicture(const std::string& path) = 0;

  // Full path of the chosen file, or empty when the user cancelled.
  virtual std::string ShowFileDialog(const FileDialogRequest& request) = 0;
  virtual PrinterChoice ShowPrinterDialog() = 0;

  // Moves the caret of the focused control to the end of its text after the
  // current event is over (the queued Ctrl+End).
  virtual void SendCtrlEnd() = 0;

  // The edit commands act on the focused text box's own undo buffer, selection
  // and the clipboard.
  virtual void SendEditCommand(EditCommand command) = 0;
  virtual TextBoxState GetTextBoxState() = 0;
  virtual bool ClipboardHasText() = 0;

  // Shows an HTML manual in the program's own help window, at the element whose id
  // is `chapter` (its top when empty), without waiting; false when it cannot be read.
  virtual bool ShowHelp(const std::string& manualPath, const std::string& chapter) = 0;

  // A question with Yes and No buttons, titled "Quorvane"; true for Yes. Closing the
  // box without an answer counts as No, which leaves everything as it was. Enter
  // answers No too, unless the question offers to give the user's entries back.
  virtual bool AskYesNo(const std::string& prompt, EnterAnswers enter) = 0;

  // Asks for the mail password in a logon dialog; false when the user cancels.
  virtual bool AskPassword(const std::string& prompt, std::string& password) = 0;

  // Runs long work (a mail conversation, a print job's hand-over) and returns when
  // it has returned. A desktop runs it on a thread of its own while the windows go
  // on painting and the menus opening, so the work gets plain data and leaves a
  // plain result: it touches no window model and no widget. `cancel` is set when
  // the user asks to stop; the work looks at it often and then ends early.
  virtual void RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) = 0;

  // The message of a start or a form the program cannot go on with, just before
  // it ends. Who started the program from a terminal may see no window at all, so
  // an implementation may say it there too.
  virtual void EndingMessage(const std::string& prompt) { MessageBox(prompt, MessageKind::Warning); }

  // Called on any thread when background work has left news (BackgroundWork): the
  // window's thread is to run OnBackgroundNews soon, outside any other handler.
  virtual void BackgroundNews() {}

  // Ends the process at once: no question, nothing saved.
  virtual void EndProgram() = 0;
};

}  // namespace qv
