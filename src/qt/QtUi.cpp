#include "qt/QtUi.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qt/HelpWindow.h"
#include "qt/MainWindow.h"
#include "qt/NamedComboAccessible.h"
#include "qt/Pictures.h"
#include "qt/QtInternal.h"

// The resources live in this static library; nothing else would pull them in.
static void InitQuorvaneResources() { Q_INIT_RESOURCE(resources); }

namespace qv::qt {

QtUi::QtUi() {
  InitQuorvaneResources();
  static const bool factoryInstalled = (QAccessible::installFactory(&NamedComboFactory), true);
  (void)factoryInstalled;
  for (size_t i = 0; i < windows_.size(); ++i) windows_[i].id = static_cast<WindowId>(i);
}

QtUi::~QtUi() {
  if (qApp) qApp->removeEventFilter(this);
  for (size_t i = windows_.size(); i-- > 0;) {
    if (i == static_cast<size_t>(WindowId::Main)) continue;
    delete windows_[i].top;
  }
  delete help_;
  if (main_) main_->allowClose = true;
  delete main_;
}

void QtUi::Attach(Program& program) {
  program_ = &program;
  program.ui = this;
  QApplication::setWindowIcon(ProgramIcon());
  BuildMain();
  BuildDialog(WindowId::Splash);
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
  Sync();
}

// ---------------------------------------------------------------- access for tests

// Asking for a window's widgets is a need for them: they are made if they are not yet.
QWidget* QtUi::WindowWidget(WindowId id) const {
  return program_ ? const_cast<QtUi*>(this)->Built(id).top : Bound(id).top;
}

QWidget* QtUi::ControlWidget(WindowId id, std::string_view name) const {
  if (!program_) return nullptr;
  return ControlWidget(id, program_->WindowOf(id).IndexOf(name));
}

QWidget* QtUi::ControlWidget(WindowId id, int i) const {
  if (!program_) return nullptr;
  auto* self = const_cast<QtUi*>(this);
  BoundWindow& bw = self->Built(id);
  if (i < 0 || i >= static_cast<int>(bw.widgets.size())) return nullptr;
  if (!bw.widgets[i] && bw.Pending(i)) {
    Window& model = program_->WindowOf(id);
    ++self->syncing_;
    if (self->MakePending(bw, model, model.controls[i])) {
      self->SyncControl(bw, model, model.controls[i]);
      self->SyncAccessibleNames(bw, model);
    }
    --self->syncing_;
  }
  return bw.widgets[i];
}

QAction* QtUi::MenuAction(std::string_view name) const {
  if (!program_) return nullptr;
  int i = program_->mainWindow.IndexOf(name);
  const BoundWindow& bw = Bound(WindowId::Main);
  return i < 0 || i >= static_cast<int>(bw.actions.size()) ? nullptr : bw.actions[i];
}

QMainWindow* QtUi::MainWindowWidget() const { return main_; }

// ---------------------------------------------------------------- the Ui port

QWidget* QtUi::MessageParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (main_ && main_->isVisible() && program_ && program_->mainWindow.enabled) return main_;
  return nullptr;
}

// Without a window manager nobody hands the keyboard back when a dialog closes: the
// window it came up over takes it back itself, so its focused field can be typed in.
void QtUi::ReturnKeyboardTo(QWidget* window) {
  if (!window || !window->isVisible() || (program_ && program_->ended)) return;
  window->activateWindow();
}

void QtUi::MessageBox(const std::string& prompt) {
  Sync();
  Beep();
  QString text = Q(prompt);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QWidget* parent = MessageParent();
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvane"), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(QStringLiteral("Quorvane"));
  box.setAccessibleDescription(text);
  box.exec();
  ReturnKeyboardTo(parent);
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::DoEvents() {
  Sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtUi::Sleep(int milliseconds) {
  Sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtUi::ShowWindow(WindowId window, bool modal) {
  if (!program_) return;
  Window& model = program_->WindowOf(window);
  BoundWindow& bw = Built(window);
  model.loaded = true;
  model.visible = true;
  if (!modal || window == WindowId::Main) {
    Sync();
    if (bw.top->isVisible()) {
      bw.top->raise();
      if (window != WindowId::Splash && window != WindowId::Progress) bw.top->activateWindow();
    }
    return;
  }
  bw.top->setWindowModality(Qt::ApplicationModal);
  Sync();
  bw.top->activateWindow();
  QEventLoop loop;
  bw.modalLoop = &loop;
  if (model.visible && !program_->ended) loop.exec(QEventLoop::DialogExec);
  bw.modalLoop = nullptr;
  bw.top->setWindowModality(Qt::NonModal);
  // The window it was shown over takes the keyboard back, with or without a window manager.
  if (main_ && main_->isVisible() && !program_->ended) main_->activateWindow();
}

void QtUi::HideWindow(WindowId window) {
  if (!program_) return;
  program_->WindowOf(window).visible = false;
  Sync();
}

void QtUi::UnloadWindow(WindowId window) {
  if (!program_) return;
  Window& model = program_->WindowOf(window);
  model.visible = false;
  model.loaded = false;
  Sync();
}

void QtUi::SetOwnerToMain(WindowId window) {
  QWidget* top = program_ ? Built(window).top : nullptr;
  if (!top || !main_ || window == WindowId::Main) return;
  top->winId();
  main_->winId();
  if (top->windowHandle() && main_->windowHandle())
    top->windowHandle()->setTransientParent(main_->windowHandle());
}

void QtUi::FocusMainWindow() {
  if (!main_ || !main_->isVisible()) return;
  main_->raise();
  main_->activateWindow();
}

ScreenSize QtUi::GetScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect r = screen->geometry();
  return {r.width() * kTwipsPerPixel, r.height() * kTwipsPerPixel};
}

bool QtUi::CanLoadPicture(const std::string& path) {
  QFileInfo info(Q(path));
  if (!info.isFile()) return false;
  return CanReadPicture(info.absoluteFilePath());
}

bool QtUi::ShowHelp(const std::string& manualPath, const std::string& chapter) {
  // A window of its own beside the form, not above it: the user reads and fills in.
  if (!help_) {
    help_ = new HelpWindow(nullptr);
    // First shown over the middle of the form, where the user is looking.
    if (main_ && main_->isVisible()) {
      const QRect screen = main_->screen() ? main_->screen()->availableGeometry() : QRect();
      QPoint at = main_->geometry().center() - help_->rect().center();
      if (screen.isValid()) {
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - help_->width())));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - help_->height())));
      }
      help_->move(at);
    }
  }
  return help_->ShowManual(Q(manualPath), Q(chapter));
}

HelpWindow* QtUi::HelpWindowWidget() const { return help_; }

void QtUi::EndingMessage(const std::string& prompt) {
  // Who started the program from a terminal reads why it ended there, whether or
  // not a window ever came up.
  std::string line = prompt;
  for (char& c : line)
    if (c == '\r') c = '\n';
  std::fprintf(stderr, "quorvane: %s\n", line.c_str());
  std::fflush(stderr);
  // On a platform with no screen (offscreen, minimal) nobody could answer the box,
  // and the program would never end.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  MessageBox(prompt);
}

void QtUi::EndProgram() {
  std::fflush(nullptr);
  std::_Exit(program_ ? program_->exitCode : 0);
}

}  // namespace qv::qt
