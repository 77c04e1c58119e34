#include "shell/MainRoutines.h"

#include "model/CommandLine.h"
#include "model/Program.h"
#include "shell/Progress.h"
#include "shell/StatusLine.h"

namespace qv {

void ShowMessage(Screen screen, const std::string& prompt, MessageKind kind) {
  ShowProgress(screen, ProgressCommand::Stop);
  ClearStatus(screen);
  if (screen.services.ui) screen.services.ui->MessageBox(prompt, kind);  // the Ui beeps before a warning
}

void ShowMessage(Program& program, const std::string& prompt, MessageKind kind) {
  UpdateStatusBar(program);
  ShowMessage(Screen(program), prompt, kind);
}

void CenterForm(Services& services, Window& window) {
  if (!services.ui) return;
  ScreenSize screen = services.ui->GetScreenSize();
  window.top = screen.height / 2 - window.height / 2;
  window.left = screen.width / 2 - window.width / 2;
}

void ExitProgram(RunSetup& run, Services& services) {
  run.ended = true;
  // Work in the background is cancelled, not waited for: a send that stops short
  // is kept in the Outbox, and a dead server never holds up the end.
  if (services.backgroundWork) services.backgroundWork->Stop();
  if (services.ui) services.ui->EndProgram();
}

void EndWithMessage(RunSetup& run, Screen screen, const std::string& prompt) {
  run.exitCode = kFailureExitCode;
  ShowProgress(screen, ProgressCommand::Stop);
  ClearStatus(screen);
  if (screen.services.ui) screen.services.ui->EndingMessage(prompt);
  ExitProgram(run, screen.services);
}

double UsableFontSize(double size) {
  // Both limits count as usable: 6 and 24 stay as they are, while 5 or 30 becomes 8.
  return size >= kSmallestFontSize && size <= kLargestFontSize ? size : kDefaultFontSize;
}

void ApplyFontSize(WindowModels& windows, double size) {
  for (Control& c : windows.mainWindow.controls)
    if (c.HasFont()) c.fontSize = size;
}

}  // namespace qv
