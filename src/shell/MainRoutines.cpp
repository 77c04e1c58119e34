#include "shell/MainRoutines.h"

#include "model/CommandLine.h"
#include "shell/Progress.h"

namespace qv {

void ShowMessage(Program& program, const std::string& prompt) {
  ShowProgress(program, ProgressCommand::Stop);
  ClearStatus(program);
  if (program.ui) program.ui->MessageBox(prompt);  // the Ui beeps before the box
}

void CenterForm(Services& services, Window& window) {
  if (!services.ui) return;
  ScreenSize screen = services.ui->GetScreenSize();
  window.top = screen.height / 2 - window.height / 2;
  window.left = screen.width / 2 - window.width / 2;
}

void ExitProgram(Program& program) {
  program.ended = true;
  if (program.ui) program.ui->EndProgram();
}

void EndWithMessage(Program& program, const std::string& prompt) {
  program.exitCode = kFailureExitCode;
  ShowProgress(program, ProgressCommand::Stop);
  ClearStatus(program);
  if (program.ui) program.ui->EndingMessage(prompt);
  ExitProgram(program);
}

double UsableFontSize(double size) {
  return size >= kSmallestFontSize && size <= kLargestFontSize ? size : kDefaultFontSize;
}

void ApplyFontSize(WindowModels& windows, double size) {
  for (Control& c : windows.mainWindow.controls)
    if (c.HasFont()) c.fontSize = size;
}

}  // namespace qv
