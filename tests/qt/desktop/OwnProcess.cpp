/*
 * Runs the program as a separate process from a copy in the test's folder, drives it with xdotool
 * and kills it. StartAgain then starts the program's code inside the test process on that same
 * folder, so it meets whatever the killed run left there. CopyProgram must come first, and Kill
 * before StartAgain.
 */
#include "qt/desktop/OwnProcess.h"

#include <filesystem>

#include "lifecycle/Lifecycle.h"
#include "support/BundledForm.h"

namespace qv::test {

void OwnProcess::CopyProgram(const std::string& settingsFile) {
  namespace fs = std::filesystem;
  folder.Write("QUORVANE.INI", settingsFile);
  ASSERT_NO_FATAL_FAILURE(CopyBundledPictures(folder.path()));
  for (const fs::path& built :
       {fs::path(QUORVANE_PROGRAM), fs::path(QUORVANE_PROGRAM).parent_path() / "libquorvane_window.so"}) {
    const std::string copy = folder.File(built.filename().string());
    // With an error code a failed link, as between two file systems, does not throw, and the file
    // is copied instead.
    std::error_code linked;
    fs::create_hard_link(built, copy, linked);
    if (linked) fs::copy_file(built, copy);
  }
}

void OwnProcess::StartAndActivate(const QString& title) {
  run.start(QString::fromStdString(folder.File("quorvane")), {});
  ASSERT_TRUE(run.waitForStarted(10000));
  const QStringList search{
      "search", "--sync",         "--onlyvisible", "--pid", QString::number(run.processId()),
      "--name", "^" + title + "$"};
  std::string windows;
  ASSERT_NO_FATAL_FAILURE(Xdotool(search, &windows));
  ASSERT_FALSE(windows.empty());
  Settle(2500);  // the splash goes; the main window stays
  // Searched again because the first match may have been the splash, whose window id is gone by
  // now.
  ASSERT_NO_FATAL_FAILURE(Xdotool(search, &windows));
  ASSERT_FALSE(windows.empty());
  Xdotool({"windowactivate", "--sync", QString::fromStdString(windows.substr(0, windows.find('\n')))});
}

void OwnProcess::Xdotool(const QStringList& arguments, std::string* output) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(xdotool.waitForStarted(5000)) << "xdotool did not start";
  // Settle runs the event loop, through which QProcess notices the exit.
  for (int waited = 0; xdotool.state() != QProcess::NotRunning && waited < 30000; waited += 20) Settle(20);
  ASSERT_EQ(xdotool.state(), QProcess::NotRunning) << "xdotool hung on " << arguments.join(' ').toStdString();
  ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
  if (output) *output = xdotool.readAllStandardOutput().trimmed().toStdString();
}

void OwnProcess::Kill() {
  // A program that had already crashed would also report CrashExit below.
  ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
  run.kill();  // SIGKILL
  ASSERT_TRUE(run.waitForFinished(10000));
  ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);
}

void OwnProcess::StartAgain() {
  next.programFolder = folder.path();
  next.folders = ChooseProgramFolders(folder.path());
  next.ui = &ui;
  next.clock = &clock;
  // Set before StartUp, which asks its question before it returns.
  ui.yesNoAnswers = {true};
  StartUp(next);
}

}  // namespace qv::test
