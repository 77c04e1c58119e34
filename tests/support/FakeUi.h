#pragma once
// A scripted Ui: records what the core shows and answers dialogs from queues.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace qv::test {

class FakeUi : public Ui {
 public:
  // What was shown.
  std::vector<std::string> messages;      // every MessageBox prompt, in order
  std::vector<MessageKind> messageKinds;  // the kind of each, in the same order
  std::vector<std::string> events;        // a log: "message:...", "show:Progress", "sleep:1500", ...
  std::vector<FileDialogRequest> fileRequests;
  int beeps = 0;
  int doEvents = 0;
  int ctrlEnds = 0;
  int printerDialogs = 0;
  bool ended = false;
  std::vector<EditCommand> editCommands;
  std::vector<std::string> helpShown;  // "manual#chapter"

  // Answers.
  std::deque<std::string> fileAnswers;       // each file dialog takes the front; empty queue: cancel
  std::deque<PrinterChoice> printerAnswers;  // empty queue: Cancelled
  std::deque<std::string> passwordAnswers;   // empty queue: the user cancels
  std::vector<std::string> questions;        // every AskYesNo prompt, in order
  std::vector<EnterAnswers> enterAnswers;    // the button Enter pressed on each
  std::deque<bool> yesNoAnswers;             // empty queue: No
  ScreenSize screen{1280, 720};
  TextBoxState textBoxState;
  bool clipboardHasText = false;
  bool showHelpResult = true;
  bool picturesLoad = true;  // CanLoadPicture answers true for files that exist when set
  // Long work runs inline. With cancelAfter set, the user presses Cancel that long
  // after it starts (from another thread, as a window would); the times are noted.
  std::optional<std::chrono::milliseconds> cancelAfter;
  int blockingRuns = 0;
  std::optional<std::chrono::steady_clock::time_point> cancelledAt;  // the last press of Cancel
  std::chrono::steady_clock::time_point blockingEndedAt;             // the last work's end
  // Called inside a modal ShowWindow, as the user's actions while the window is up.
  std::function<void(WindowId)> onModal;

  void MessageBox(const std::string& prompt, MessageKind kind) override;
  void Beep() override;
  void DoEvents() override;
  void Sleep(int milliseconds) override;
  void ShowWindow(WindowId window, bool modal) override;
  void HideWindow(WindowId window) override;
  void UnloadWindow(WindowId window) override;
  void SetOwnerToMain(WindowId window) override;
  void FocusMainWindow() override;
  ScreenSize GetScreenSize() override;
  bool CanLoadPicture(const std::string& path) override;
  std::string ShowFileDialog(const FileDialogRequest& request) override;
  PrinterChoice ShowPrinterDialog() override;
  void SendCtrlEnd() override;
  void SendEditCommand(EditCommand command) override;
  TextBoxState GetTextBoxState() override;
  bool ClipboardHasText() override;
  bool ShowHelp(const std::string& manualPath, const std::string& chapter) override;
  bool AskPassword(const std::string& prompt, std::string& password) override;
  bool AskYesNo(const std::string& prompt, EnterAnswers enter) override;
  void RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) override;
  void EndProgram() override;
};

const char* WindowName(WindowId id);

// Each message's first line: the sentence a refused form script is told with, apart
// from the lines that say where the file is and what is wrong in it.
std::vector<std::string> FirstLines(const std::vector<std::string>& messages);

}  // namespace qv::test
