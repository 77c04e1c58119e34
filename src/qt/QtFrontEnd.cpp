/*
 * Carries out the program's Ui port on Qt by handing the calls to member pieces that work on one
 * shared set of bound windows. Attach has to come first: until it stores the program, the calls
 * that need a window model return early. Showing, hiding and unloading go through the model: the
 * flags are changed there, and Sync then brings the widgets into line. A modal window is held open
 * by a nested event loop inside ShowWindow.
 */
#include "qt/QtFrontEnd.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "qt/LongWork.h"
#include "qt/MainWindow.h"
#include "qt/NamedComboAccessible.h"
#include "qt/Pictures.h"
#include "qt/QtInternal.h"

// The resources live in this static library; nothing else would pull them in.
static void InitQuorvaneResources() { Q_INIT_RESOURCE(resources); }

namespace qv::qt {

QtFrontEnd::QtFrontEnd() {
  InitQuorvaneResources();
  // A function-local static is initialised once per process, so a second front end does not
  // install the factory again. The comma expression only supplies the true to store.
  static const bool factoryInstalled = (QAccessible::installFactory(&NamedComboFactory), true);
  (void)factoryInstalled;
}

QtFrontEnd::~QtFrontEnd() {
  // The background wakes this front end when it has news: it ends first.
  if (windows_.program && windows_.program->backgroundWork) windows_.program->backgroundWork->Stop();
  // This callback captures the front end and reaches the outbox, so it is dropped before the
  // widgets go.
  windows_.syncOthers = nullptr;
  // The filter comes off before any window is deleted, so events raised by the deletions no longer
  // reach the input router. qApp is null if the application object has already gone.
  if (qApp) qApp->removeEventFilter(&input_);
  windows_.DeleteDialogWindows();
  dialogs_.CloseHelp();
  windows_.DeleteMainWindow();
}

void QtFrontEnd::Attach(Program& program) {
  windows_.program = &program;
  program.ui = this;
  QApplication::setWindowIcon(ProgramIcon());
  builder_.BuildMain();
  builder_.Built(WindowId::Splash);
  input_.Listen();
  windows_.syncOthers = [this] { outbox_.Sync(); };
  outbox_.StartTimer();
  // The first push comes last, once the main and splash windows exist to receive it.
  Sync();
}

QWidget* QtFrontEnd::ControlWidget(WindowId id, std::string_view name) {
  if (!windows_.program) return nullptr;
  return ControlWidget(id, windows_.program->WindowOf(id).IndexOf(name));
}

QAction* QtFrontEnd::MenuAction(std::string_view name) const {
  if (!windows_.program) return nullptr;
  int i = windows_.program->mainWindow.IndexOf(name);
  const BoundWindow& bw = windows_[WindowId::Main];
  // The name's index in the main window model also indexes the actions. The range check gives null
  // for a negative index and while no actions have been built.
  return i < 0 || i >= static_cast<int>(bw.actions.size()) ? nullptr : bw.actions[i];
}

QMainWindow* QtFrontEnd::MainWindowWidget() const { return windows_.main; }

// ---------------------------------------------------------------- the Ui port

void QtFrontEnd::MessageBox(const std::string& prompt, MessageKind kind) {
  dialogs_.MessageBox(prompt, kind);
}

void QtFrontEnd::Beep() { QApplication::beep(); }

void QtFrontEnd::DoEvents() {
  // Pushing the models first lets the events handled next, repaints among them, work on current
  // widgets.
  Sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtFrontEnd::Sleep(int milliseconds) {
  Sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Events are handled once, before the wait; during it this thread is blocked and the windows do
  // not respond. The test also keeps a negative value from turning into a huge unsigned wait.
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtFrontEnd::ShowWindow(WindowId window, bool modal) {
  if (!windows_.program) return;
  Window& model = windows_.program->WindowOf(window);
  BoundWindow& bw = builder_.Built(window);
  model.loaded = true;
  model.visible = true;
  // The main window is shown without a nested loop even when modal is asked for.
  if (!modal || window == WindowId::Main) {
    Sync();
    if (bw.top->isVisible()) {
      bw.top->raise();
      // The splash and progress windows come to the front without taking the keyboard.
      if (window != WindowId::Splash && window != WindowId::Progress) bw.top->activateWindow();
    }
    return;
  }
  // Qt applies a change of modality only when a window is next shown, so it is set before Sync
  // puts the window on the screen.
  bw.top->setWindowModality(Qt::ApplicationModal);
  Sync();
  bw.top->activateWindow();
  QEventLoop loop;
  bw.modalLoop = &loop;
  // The flags are read again because the window may have been hidden, or the program ended, since
  // they were set; waiting then could last for ever.
  if (model.visible && !windows_.program->ended) loop.exec(QEventLoop::DialogExec);
  // The loop is a local of this call, so the pointer must not outlive it.
  bw.modalLoop = nullptr;
  bw.top->setWindowModality(Qt::NonModal);
  // The window it was shown over takes the keyboard back, with or without a window manager.
  if (windows_.main && windows_.main->isVisible() && !windows_.program->ended)
    windows_.main->activateWindow();
}

void QtFrontEnd::HideWindow(WindowId window) {
  if (!windows_.program) return;
  // Only visible is cleared; loaded stays set, unlike in UnloadWindow.
  windows_.program->WindowOf(window).visible = false;
  Sync();
}

void QtFrontEnd::UnloadWindow(WindowId window) {
  if (!windows_.program) return;
  Window& model = windows_.program->WindowOf(window);
  model.visible = false;
  model.loaded = false;
  Sync();
}

void QtFrontEnd::SetOwnerToMain(WindowId window) {
  QWidget* top = windows_.program ? builder_.Built(window).top : nullptr;
  if (!top || !windows_.main || window == WindowId::Main) return;
  // Asking for winId makes Qt create the native window; before that windowHandle may be null and
  // no transient parent could be set.
  top->winId();
  windows_.main->winId();
  if (top->windowHandle() && windows_.main->windowHandle())
    top->windowHandle()->setTransientParent(windows_.main->windowHandle());
}

void QtFrontEnd::FocusMainWindow() {
  if (!windows_.main || !windows_.main->isVisible()) return;
  windows_.main->raise();
  windows_.main->activateWindow();
}

ScreenSize QtFrontEnd::GetScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect r = screen->geometry();
  return {static_cast<double>(r.width()), static_cast<double>(r.height())};
}

bool QtFrontEnd::CanLoadPicture(const std::string& path) {
  QFileInfo info(Q(path));
  // A missing path or a folder is turned down here, before any attempt to read a picture.
  if (!info.isFile()) return false;
  return CanReadPicture(info.absoluteFilePath());
}

bool QtFrontEnd::ShowHelp(const std::string& manualPath, const std::string& chapter) {
  return dialogs_.ShowHelp(manualPath, chapter);
}

std::string QtFrontEnd::ShowFileDialog(const FileDialogRequest& request) {
  return dialogs_.ShowFileDialog(request);
}

PrinterChoice QtFrontEnd::ShowPrinterDialog() { return dialogs_.ShowPrinterDialog(); }

bool QtFrontEnd::AskPassword(const std::string& prompt, std::string& password) {
  return dialogs_.AskPassword(prompt, password);
}

bool QtFrontEnd::AskYesNo(const std::string& prompt, EnterAnswers enter) {
  return dialogs_.AskYesNo(prompt, enter);
}

void QtFrontEnd::SendCtrlEnd() { textBoxes_.SendCtrlEnd(); }

void QtFrontEnd::SendEditCommand(EditCommand command) { textBoxes_.SendEditCommand(command); }

TextBoxState QtFrontEnd::GetTextBoxState() { return textBoxes_.GetTextBoxState(); }

bool QtFrontEnd::ClipboardHasText() { return TextBoxCommands::ClipboardHasText(); }

void QtFrontEnd::RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) {
  Sync();  // the progress window and a main window that takes no command are on the screen
  RunOnWorkerThread(task, cancel);
  Sync();
}

void QtFrontEnd::EndingMessage(const std::string& prompt) {
  // Who started the program from a terminal reads why it ended there, whether or
  // not a window ever came up.
  std::string line = prompt;
  // A bare CR would send a terminal back to the start of the line, where later text overwrites the
  // earlier. Only the copy is changed; the box gets the prompt as it came.
  for (char& c : line)
    if (c == '\r') c = '\n';
  std::fprintf(stderr, "quorvane: %s\n", line.c_str());
  std::fflush(stderr);
  // On a platform with no screen (offscreen, minimal) nobody could answer the box,
  // and the program would never end.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  MessageBox(prompt, MessageKind::Warning);
}

void QtFrontEnd::BackgroundNews() { outbox_.NewsArrived(); }

void QtFrontEnd::EndProgram() {
  // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
  // written first. The destructor above does not run on this path.
  std::fflush(nullptr);
  std::_Exit(windows_.program ? windows_.program->exitCode : 0);
}

}  // namespace qv::qt
