// Long work on the desktop: a send that waits on a mail server that never answers
// leaves the window painting and its menus opening, and Cancel ends it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "DesktopTest.h"
#include "output/Output.h"
#include "shell/Prefs.h"
#include "support/Commands.h"

namespace qv::test {
namespace {

// A mail server that takes connections and never says a word: the kernel accepts
// them into the backlog, and nobody reads or writes.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }
  // The settings' [Mail] section that sends to it, with `lines` before its timeout.
  std::string MailSection(const std::string& lines = {}) const {
    return "\r\n[Mail]\r\nTransport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(port_) +
           "\r\nSecurity=None\r\n" + lines + "Timeout=20\r\n";
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// What the user does once the program's long work waits, done once. It runs in the
// window's own events, which also run while the work starts, before anything waits.
class WhenTheWorkWaits {
 public:
  WhenTheWorkWaits(const Program& program, std::function<void()> user) {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this, &program, user = std::move(user)] {
      if (!program.blockingWork || waited_) return;
      waited_ = true;
      timer_.stop();
      Settle(200);
      user();
    });
    timer_.start();
  }
  bool waited() const { return waited_; }

 private:
  QTimer timer_;
  bool waited_ = false;
};

TEST_F(OnDesktop, WhileASendWaitsTheFileMenuOpensAndCancelEndsItKeepingTheForm) {
  SilentServer server;
  ASSERT_GT(server.port(), 0);
  StartBundledForm(server.MailSection("From=forms@example.com\r\n"));
  QMainWindow* main = ui.MainWindowWidget();
  auto* file = main->findChild<QMenu*>("FileMenu");
  ASSERT_NE(file, nullptr);

  bool menuShown = false, submitGrey = false, cancelShown = false;
  qint64 menuAfter = -1;
  QElapsedTimer sinceCancel;
  const WhenTheWorkWaits sendWaits(program, [&] {
    // The File menu, opened with the mouse on the menu bar.
    QMenuBar* bar = main->menuBar();
    QElapsedTimer t;
    t.start();
    const QPointF at = bar->actionGeometry(file->menuAction()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    while (!file->isVisible() && t.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    menuAfter = t.elapsed();
    menuShown = file->isVisible();
    submitGrey = !ui.MenuAction("SubmitMenu")->isEnabled();
    file->close();
    Settle(100);
    // Esc in the progress window presses its Cancel.
    QWidget* progress = ui.WindowWidget(WindowId::Progress);
    auto* cancel = qobject_cast<QPushButton*>(ui.ControlWidget(ProgressControl::CancelButton));
    cancelShown = progress->isVisible() && cancel && cancel->isVisible() && cancel->isEnabled() &&
                  cancel->text() == "Cancel";
    sinceCancel.start();
    PressKey(progress, Qt::Key_Escape);
  });
  QElapsedTimer sinceSubmit;
  sinceSubmit.start();
  ui.Run([this] { SubmitForm(program); });

  ASSERT_TRUE(sendWaits.waited()) << "the send never waited as long work";
  EXPECT_TRUE(menuShown) << "the File menu did not open while the send waited";
  EXPECT_LT(menuAfter, 1000);
  EXPECT_TRUE(submitGrey) << "a second command could start";
  EXPECT_TRUE(cancelShown);
  ASSERT_TRUE(sinceCancel.isValid());
  EXPECT_LT(sinceCancel.elapsed(), 1000) << "the send went on after Cancel";
  EXPECT_LT(sinceSubmit.elapsed(), 15000) << "the send ran to its timeout";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            "Sending was cancelled, so the form has not been sent.\rThe form has been saved in the "
            "Outbox folder (" +
                folder.File("Outbox") + ") and can be sent later with Send Outbox in the File menu.");
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.File("Outbox")))
    kept += entry.path().extension() == ".eml";
  EXPECT_EQ(kept, 1);
  EXPECT_TRUE(program.mainWindow.enabled);
  EXPECT_TRUE(ui.MenuAction("SubmitMenu")->isEnabled());
}

// Test connection in Preferences is long work started from a modal dialog: its
// progress window is modal over the dialog, so that Esc there still reaches Cancel.
TEST_F(OnDesktop, TestConnectionFromPreferencesStopsWithEscInItsProgressWindow) {
  SilentServer server;
  ASSERT_GT(server.port(), 0);
  StartBundledForm(server.MailSection());
  bool progressOnTop = false;
  std::string answer;
  auto keys = [this](int key, Qt::KeyboardModifiers modifiers) {
    QWidget* prefs = ui.WindowWidget(WindowId::Prefs);
    PressKey(prefs->focusWidget() ? prefs->focusWidget() : prefs, key, modifiers);
  };
  // The user: once Preferences is up, Alt+M and Test connection; after the test, Esc.
  QTimer user;
  user.setInterval(50);
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* prefs = ui.WindowWidget(WindowId::Prefs);
    if (!prefs || !prefs->isVisible()) return;
    user.stop();
    Settle(100);
    keys(Qt::Key_M, Qt::AltModifier);
    ui.ControlWidget(WindowId::Prefs, "TestConnectionButton")->setFocus();
    keys(Qt::Key_Space, Qt::NoModifier);  // returns once the test has ended
    answer = program.prefsWindow[PrefsControl::ConnectionAnswer].caption;
    keys(Qt::Key_Escape, Qt::NoModifier);
  });
  user.start();
  // Meanwhile, once the test waits on the server: Esc in the progress window.
  const WhenTheWorkWaits testWaits(program, [&] {
    QWidget* progress = ui.WindowWidget(WindowId::Progress);
    progressOnTop = progress->isVisible() && QApplication::activeModalWidget() == progress;
    PressKey(progress, Qt::Key_Escape);
  });
  ui.Run([this] { ShowPreferences(program, program); });

  ASSERT_TRUE(testWaits.waited()) << "the test never waited as long work";
  EXPECT_TRUE(progressOnTop) << "the progress window was not modal over Preferences";
  EXPECT_EQ(answer, "The connection test was cancelled.");
  EXPECT_FALSE(program.prefsWindow.visible);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace qv::test
