#include "shell/Progress.h"

#include <cmath>

#include "platform/Text.h"
#include "shell/MainRoutines.h"
#include "shell/StatusLine.h"

namespace qv {

namespace {

Control& Bar(WindowModels& windows) { return windows.progressWindow[ProgressControl::ProgressBar]; }
Control& Updater(WindowModels& windows) { return windows.progressWindow[ProgressControl::StatusText]; }

void OpenProgress(Program& program) {
  Window& window = program.progressWindow;
  // Touching the window loads it; every load centres it on the screen.
  if (!window.loaded) {
    window.loaded = true;
    CenterForm(program, window);
  }
  Control& bar = Bar(program);
  bar.minimum = 0;
  bar.maximum = 100;
  bar.visible = true;
  bar.value = 1;  // a sliver shows at once, before the first percentage arrives
  window.visible = true;
  UpdateStatusBar(program);
  if (program.ui) {
    program.ui->ShowWindow(WindowId::Progress, false);
    program.ui->DoEvents();
  }
  program.mainWindow.enabled = false;
  if (program.ui) program.ui->SetOwnerToMain(WindowId::Progress);
}

void CloseProgress(Program& program) {
  Window& window = program.progressWindow;
  Control& bar = Bar(program);
  bar.value = 0;
  bar.visible = false;
  if (program.ui) program.ui->UnloadWindow(WindowId::Progress);
  if (window.loaded) {
    // An unloaded window comes back with its design state: an empty status line.
    Updater(program).caption.clear();
  }
  window.loaded = false;
  window.visible = false;
  UpdateStatusBar(program);
  program.mainWindow.enabled = true;
  if (program.ui) program.ui->FocusMainWindow();
}

void MoveBar(WindowModels& windows, double n) {
  if (!(n > 0 && n <= 100)) return;
  Control& bar = Bar(windows);
  bar.visible = true;
  bar.value = static_cast<int>(RoundHalfEven(n));
}

}  // namespace

void ShowProgress(Program& program, ProgressCommand command) {
  if (command == ProgressCommand::Start) {
    OpenProgress(program);
  } else {
    CloseProgress(program);
  }
}

void ShowProgress(Program& program, std::string_view percent) { MoveBar(program, LeadingNumber(percent)); }

void ShowProgress(Program& program, int percent) { MoveBar(program, percent); }

void ShowStatus(Program& program, std::string_view text) {
  Updater(program).caption = std::string(text);
  UpdateStatusBar(program);
  if (program.ui) program.ui->DoEvents();
}

void ClearStatus(Program& program) { ShowStatus(program, ""); }

void ProgressWindow::Begin() { ShowProgress(program_, ProgressCommand::Start); }
void ProgressWindow::Status(std::string_view text) { ShowStatus(program_, text); }
void ProgressWindow::Percent(int percent) { ShowProgress(program_, percent); }
void ProgressWindow::End() {
  ShowProgress(program_, ProgressCommand::Stop);
  ClearStatus(program_);
}

WorkProgress& NoProgress() {
  class Unwatched final : public WorkProgress {
    void Begin() override {}
    void Status(std::string_view) override {}
    void Percent(int) override {}
    void End() override {}
  };
  static Unwatched unwatched;
  return unwatched;
}

bool RunBlocking(Program& program, const std::function<void(CancelToken&)>& task) {
  if (program.blockingWork) {
    task(*program.blockingWork);
    return !program.blockingWork->Cancelled();
  }
  CancelToken cancel;
  if (!program.ui) {
    task(cancel);
    return true;
  }
  // The sign-on talks to the server after its logon prompt, with the window
  // closed; the main window must not take a second command meanwhile either.
  const bool opened = !program.progressWindow.visible;
  if (opened) ShowProgress(program, ProgressCommand::Start);
  Control& button = program.progressWindow[ProgressControl::CancelButton];
  button.enabled = true;
  program.blockingWork = &cancel;
  program.ui->RunBlocking(task, cancel);
  program.blockingWork = nullptr;
  button.enabled = false;
  if (opened) ShowProgress(program, ProgressCommand::Stop);
  return !cancel.Cancelled();
}

void CancelBlockingWork(Program& program) {
  if (!program.blockingWork) return;
  program.blockingWork->Cancel();
  // Pressed once is enough; the button says so by going grey until the work ends.
  program.progressWindow[ProgressControl::CancelButton].enabled = false;
}

}  // namespace qv
