#pragma once
// The program on a desktop with a window manager: started on a temporary program
// folder, used as a user would, measured as the user sees it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QThread>
#include <string>

#include "events/Events.h"
#include "qt/QtTestSupport.h"
#include "support/BundledForm.h"
#include "support/TestProgram.h"

namespace qv::test {

// Why the desktop could not be started; empty when it runs.
extern std::string gDesktopFailure;
// Why the accessibility bus could not be started; empty when it runs.
extern std::string gAccessibilityFailure;

// Lets the window manager and the X server answer: events run for a while.
inline void Settle(int milliseconds = 250) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

class OnDesktop : public ::testing::Test {
 protected:
  TempFolder folder;
  FixedClock clock;
  Program program;
  TestQtUi ui;

  void SetUp() override { ASSERT_TRUE(gDesktopFailure.empty()) << gDesktopFailure; }

  // The bundled form with its pictures, and the given [Settings] lines.
  void StartBundledForm(const std::string& settings = {}) {
    const std::string form = ExampleFile("QUORVANE.INI");
    ASSERT_FALSE(form.empty());
    StartForm(form + settings);
  }

  // The program on a settings file holding this text as its form, with the bundled
  // form's pictures beside it, shown and framed by the window manager.
  void StartForm(const std::string& settingsFile) {
    folder.Write("QUORVANE.INI", settingsFile);
    ASSERT_NO_FATAL_FAILURE(CopyBundledPictures(folder.path()));
    program.programFolder = folder.path();
    program.clock = &clock;
    ui.Attach(program);
    ui.Run([this] { OnMainLoad(program); });
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    QMainWindow* main = ui.MainWindowWidget();
    // The window manager puts its frame around the window once it is mapped.
    QElapsedTimer t;
    t.start();
    while (main->frameGeometry().height() <= main->height() && t.elapsed() < 30000) Settle(50);
    ASSERT_GT(main->frameGeometry().height(), main->height()) << "the window manager drew no title bar";
    Activate(main);
    Settle();
  }

  // Keys pressed and text typed as a keyboard does: xdotool sends them through the X
  // server to the window the window manager gave the keyboard.
  void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(xdotool.waitForStarted(5000)) << "xdotool did not start (is the xdotool package installed?)";
    QElapsedTimer t;
    t.start();
    while (xdotool.state() != QProcess::NotRunning && t.elapsed() < 20000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      xdotool.waitForFinished(5);
    }
    ASSERT_EQ(xdotool.state(), QProcess::NotRunning) << "xdotool hung";
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    Settle(300);
  }
  void Keys(const QString& keys) {
    Xdotool(QStringList{"key", "--delay", "60"} + keys.split(QLatin1Char(' ')));
  }
  void TypeText(const QString& text) { Xdotool({"type", "--delay", "30", text}); }

  Window& model() { return program.mainWindow; }
  QWidget* W(std::string_view name) { return ui.ControlWidget(WindowId::Main, name); }
  void Click(std::string_view name) {
    auto* b = qobject_cast<QAbstractButton*>(W(name));
    ASSERT_NE(b, nullptr) << std::string(name);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << std::string(name) << " cannot be clicked";
    b->click();
    Settle();
  }
};

}  // namespace qv::test
