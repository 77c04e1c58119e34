#include "shell/Progress.h"

#include <cmath>

#include "platform/Text.h"
#include "shell/MainRoutines.h"
#include "shell/StatusLine.h"

namespace qv {

namespace {

Control& Bar(WindowModels& windows) { return windows.progressWindow[ProgressControl::ProgressBar]; }
Control& Updater(WindowModels& windows) { return windows.progressWindow[ProgressControl::StatusText]; }

void OpenProgress(Screen screen) {
  Window& window = screen.windows.progressWindow;
  // Touching the window loads it; every load centres it on the screen.
  if (!window.loaded) {
    window.loaded = true;
    CenterForm(screen.services, window);
  }
  Control& bar = Bar(screen.windows);
  bar.minimum = 0;
  bar.maximum = 100;
  bar.visible = true;
  bar.value = 1;  // a sliver shows at once, before the first percentage arrives
  window.visible = true;
  ShowStatusBar(screen.windows);
  if (screen.services.ui) {
    screen.services.ui->ShowWindow(WindowId::Progress, false);
    screen.services.ui->DoEvents();
  }
  screen.windows.mainWindow.enabled = false;
  if (screen.services.ui) screen.services.ui->SetOwnerToMain(WindowId::Progress);
}

void CloseProgress(Screen screen) {
  Window& window = screen.windows.progressWindow;
  Control& bar = Bar(screen.windows);
  bar.value = 0;
  bar.visible = false;
  if (screen.services.ui) screen.services.ui->UnloadWindow(WindowId::Progress);
  if (window.loaded) {
    // An unloaded window comes back with its design state: an empty status line.
    Updater(screen.windows).caption.clear();
  }
  window.loaded = false;
  window.visible = false;
  ShowStatusBar(screen.windows);
  screen.windows.mainWindow.enabled = true;
  if (screen.services.ui) screen.services.ui->FocusMainWindow();
}

void MoveBar(WindowModels& windows, double n) {
  if (!(n > 0 && n <= 100)) return;
  Control& bar = Bar(windows);
  bar.visible = true;
  bar.value = static_cast<int>(RoundHalfEven(n));
}

}  // namespace

void ShowProgress(Screen screen, ProgressCommand command) {
  if (command == ProgressCommand::Start) {
    OpenProgress(screen);
  } else {
    CloseProgress(screen);
  }
}

void ShowProgress(Screen screen, std::string_view percent) {
  MoveBar(screen.windows, LeadingNumber(percent));
}

void ShowProgress(Screen screen, int percent) { MoveBar(screen.windows, percent); }

void ShowStatus(Screen screen, std::string_view text) {
  Updater(screen.windows).caption = std::string(text);
  ShowStatusBar(screen.windows);
  if (screen.services.ui) screen.services.ui->DoEvents();
}

void ClearStatus(Screen screen) { ShowStatus(screen, ""); }

void ProgressWindow::Begin() { ShowProgress(screen_, ProgressCommand::Start); }
void ProgressWindow::Status(std::string_view text) { ShowStatus(screen_, text); }
void ProgressWindow::Percent(int percent) { ShowProgress(screen_, percent); }
void ProgressWindow::End() {
  ShowProgress(screen_, ProgressCommand::Stop);
  ClearStatus(screen_);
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

bool RunBlocking(Screen screen, const std::function<void(CancelToken&)>& task) {
  Services& services = screen.services;
  if (services.blockingWork) {
    task(*services.blockingWork);
    return !services.blockingWork->Cancelled();
  }
  CancelToken cancel;
  if (!services.ui) {
    task(cancel);
    return true;
  }
  // The sign-on talks to the server after its logon prompt, with the window
  // closed; the main window must not take a second command meanwhile either.
  const bool opened = !screen.windows.progressWindow.visible;
  if (opened) ShowProgress(screen, ProgressCommand::Start);
  Control& button = screen.windows.progressWindow[ProgressControl::CancelButton];
  button.enabled = true;
  services.blockingWork = &cancel;
  services.ui->RunBlocking(task, cancel);
  services.blockingWork = nullptr;
  button.enabled = false;
  if (opened) ShowProgress(screen, ProgressCommand::Stop);
  return !cancel.Cancelled();
}

void CancelBlockingWork(Screen screen) {
  if (!screen.services.blockingWork) return;
  screen.services.blockingWork->Cancel();
  // Pressed once is enough; the button says so by going grey until the work ends.
  screen.windows.progressWindow[ProgressControl::CancelButton].enabled = false;
}

}  // namespace qv
