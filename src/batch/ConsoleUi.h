#pragma once
// The Ui port for runs without a window: every message goes to standard error as
// one line, a password is asked on the terminal (when there is one), and nothing
// is shown.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace qv::batch {

class ConsoleUi : public Ui {
 public:
  explicit ConsoleUi(std::ostream& err) : err_(err) {}
  std::vector<std::string> messages;  // every message shown, in order

  // Every kind alike: a terminal has no icons.
  void MessageBox(const std::string& prompt, MessageKind kind) override;
  void Beep() override {}
  void DoEvents() override {}
  void Sleep(int) override {}
  void ShowWindow(WindowId, bool) override {}
  void HideWindow(WindowId) override {}
  void UnloadWindow(WindowId) override {}
  void SetOwnerToMain(WindowId) override {}
  void FocusMainWindow() override {}
  ScreenSize GetScreenSize() override { return {}; }
  bool CanLoadPicture(const std::string&) override { return false; }
  std::string ShowFileDialog(const FileDialogRequest&) override { return {}; }
  PrinterChoice ShowPrinterDialog() override { return {}; }
  void SendCtrlEnd() override {}
  void SendEditCommand(EditCommand) override {}
  TextBoxState GetTextBoxState() override { return {}; }
  bool ClipboardHasText() override { return false; }
  bool ShowHelp(const std::string&, const std::string&) override { return false; }
  // Nobody is there to answer: the question is told and taken as No, which leaves
  // everything as it was.
  bool AskYesNo(const std::string& prompt, EnterAnswers enter) override;
  // Asked on the terminal without echo; without a terminal the logon is cancelled.
  bool AskPassword(const std::string& prompt, std::string& password) override;
  // Nobody can press Cancel here: the work runs to its end (or its deadline) inline.
  void RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) override {
    task(cancel);
  }
  void EndProgram() override {}

 private:
  std::ostream& err_;
};

}  // namespace qv::batch
