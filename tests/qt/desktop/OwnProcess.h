#pragma once
// The program as a process of its own: a copy of it in a temporary program folder,
// driven through the X server as a user's keyboard would, killed as a crash would
// kill it, and started once more in this process to see what the next start finds.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>

#include "qt/desktop/DesktopTest.h"
#include "support/FakeUi.h"
#include "support/TestProgram.h"

namespace qv::test {

class OwnProcess : public ::testing::Test {
 protected:
  TempFolder folder;
  QProcess run;
  // The next start, in this process, on the same folder.
  FakeUi ui;
  FixedClock clock;
  Program next;

  void SetUp() override { ASSERT_TRUE(gDesktopFailure.empty()) << gDesktopFailure; }

  // Writes the settings file with the bundled pictures, the program and the window
  // module it opens from its own folder beside it: every file the run writes stays
  // in this folder.
  void CopyProgram(const std::string& settingsFile);
  // Starts the copy and gives the keyboard to its main window, the one titled
  // `title` that is left once the splash has gone.
  void StartAndActivate(const QString& title);
  // xdotool, with this process's events running meanwhile: the program may ask it
  // for the clipboard while the keys go in. What it printed goes to *output.
  void Xdotool(const QStringList& arguments, std::string* output = nullptr);
  // SIGKILL to the running copy, which dies of it.
  void Kill();
  // Starts `next` on the folder, answering yes when it offers the entries back.
  void StartAgain();
};

}  // namespace qv::test
