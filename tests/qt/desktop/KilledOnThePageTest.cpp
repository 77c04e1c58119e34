// The program killed while the user is still on a page: what was typed there,
// never stored because the page was never left, comes back at the next start.
// The program runs as its own process on the desktop and gets its keys through
// the X server; it is killed with SIGKILL.
#include <unistd.h>

#include <QProcess>
#include <filesystem>

#include "lifecycle/Lifecycle.h"
#include "qt/desktop/DesktopTest.h"
#include "support/FakeUi.h"

namespace qv::test {
namespace {

const char* const kNotesForm =
    "[Script]\r\n"
    "FormTitle=Desk Notes\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=3\r\n"
    "Alias=desk@example.com\r\n"
    "I1=Welcome.\r\n"
    "I2=Anything else?\r\n"
    "F2FIELD=SCROLL, Notes\r\n"
    "F2SWITCH=1\r\n"
    "I3=Thank you.\r\n";

class KilledOnThePage : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gDesktopFailure.empty()) << gDesktopFailure; }

  // xdotool with the program's window events running meanwhile; its output.
  std::string Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    EXPECT_TRUE(xdotool.waitForStarted(5000)) << "xdotool did not start";
    EXPECT_TRUE(xdotool.waitForFinished(30000)) << "xdotool hung on " << arguments.join(' ').toStdString();
    EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    return xdotool.readAllStandardOutput().trimmed().toStdString();
  }

  TempFolder folder;
};

TEST_F(KilledOnThePage, TextTypedIntoTheMultiLineFieldComesBackAfterKillDashNine) {
  // A copy of the program with the form beside it keeps every file in this folder.
  folder.Write("QUORVANE.INI", kNotesForm);
  namespace fs = std::filesystem;
  for (const char* picture : {"page.png", "title.png"})
    fs::copy_file(fs::path(QUORVANE_SOURCE_DIR "/examples") / picture, folder.File(picture));
  const std::string program = folder.File("quorvane");
  // The program and the window module it opens from its own folder.
  for (const fs::path& built :
       {fs::path(QUORVANE_PROGRAM), fs::path(QUORVANE_PROGRAM).parent_path() / "libquorvane_window.so"}) {
    const std::string copy = folder.File(built.filename().string());
    std::error_code linked;
    fs::create_hard_link(built, copy, linked);
    if (linked) fs::copy_file(built, copy);
  }

  QProcess run;
  run.start(QString::fromStdString(program), {});
  ASSERT_TRUE(run.waitForStarted(10000));
  const QString pid = QString::number(run.processId());
  const QStringList search{"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Desk Notes$"};
  ASSERT_FALSE(Xdotool(search).empty());
  // The first window may be the splash: the main window is the one left once it goes.
  QThread::msleep(2500);
  const std::string windows = Xdotool(search);
  ASSERT_FALSE(windows.empty());
  Xdotool({"windowactivate", "--sync", QString::fromStdString(windows.substr(0, windows.find('\n')))});
  // Enter presses "Next >"; on page 2 the keyboard is in the multi-line field.
  Xdotool({"key", "--delay", "100", "Return"});
  QThread::msleep(500);
  Xdotool({"type", "--delay", "20", "Handle with care."});
  Xdotool({"key", "Return"});
  Xdotool({"type", "--delay", "20", "Keep it upright"});
  QThread::msleep(3000);
  ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
  run.kill();  // SIGKILL
  ASSERT_TRUE(run.waitForFinished(10000));
  ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);

  // The next start, in this process: asked, and the page comes back as it was shown.
  FakeUi ui;
  FixedClock clock;
  Program next;
  next.programFolder = folder.path();
  next.folders = ChooseProgramFolders(folder.path());
  next.ui = &ui;
  next.clock = &clock;
  ui.yesNoAnswers = {true};
  StartUp(next);
  ASSERT_EQ(ui.questions.size(), 1u) << "nothing offered back";
  EXPECT_EQ(ui.questions[0].rfind(
                "Quorvane was not closed properly last time.  Restore the entries of Desk Notes", 0),
            0u)
      << ui.questions[0];
  EXPECT_EQ(next.currentPage, 2);
  EXPECT_EQ(next.mainWindow[MainControl::Notes].text, "Handle with care.\r\nKeep it upright");
}

}  // namespace
}  // namespace qv::test
