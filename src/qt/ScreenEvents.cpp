// Screen -> model: the focus, clicks, the main window's size, place and close box,
// and the keys the main window takes before its widgets.
#include "qt/QtUi.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "events/Events.h"
#include "qt/MainWindow.h"
#include "qt/QtInternal.h"

namespace qv::qt {

bool QtUi::MoveFocusInTabOrder(bool forward) {
  // The instruction comes first while it takes the keyboard: its area when it is
  // too long to show whole (the arrows scroll it), the line itself after a submission.
  std::vector<QWidget*> order;
  if (QWidget* instruction = ControlWidget(MainControl::Instruction)) {
    QWidget* area = PlacedWidget(instruction);
    if (instruction->hasFocus())
      order.push_back(instruction);
    else if (area != instruction && (area->focusPolicy() & Qt::TabFocus))
      order.push_back(area);
  }
  const std::vector<QWidget*>& fields = Bound(WindowId::Main).tabOrder;
  order.insert(order.end(), fields.begin(), fields.end());
  const int n = static_cast<int>(order.size());
  int from = -1;
  for (QWidget* w = QApplication::focusWidget(); w && from < 0; w = w->parentWidget())
    for (int i = 0; i < n; ++i)
      if (order[i] == w) from = i;
  if (from < 0) return false;
  for (int step = 1; step <= n; ++step) {
    QWidget* w = order[((from + (forward ? step : -step)) % n + n) % n];
    if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return true;
}

void QtUi::FocusChanged(QWidget* now) {
  if (syncing_ || !program_ || !now) return;
  for (BoundWindow& bw : windows_) {
    if (!bw.top || now->window() != bw.top) continue;
    for (QWidget* p = now; p && p != bw.top; p = p->parentWidget()) {
      for (size_t i = 0; i < bw.widgets.size(); ++i) {
        if (!bw.widgets[i] || (bw.widgets[i] != p && PlacedWidget(bw.widgets[i]) != p)) continue;
        ControlKind kind = program_->WindowOf(bw.id).controls[i].kind;
        if (kind == ControlKind::Frame || kind == ControlKind::PictureBox) return;
        program_->WindowOf(bw.id).activeControl = static_cast<int>(i);
        return;
      }
    }
  }
}

void QtUi::ClickControl(WindowId id, int index) {
  if (id != WindowId::Main) return;
  Run([this, index] { OnMainClick(*program_, static_cast<MainControl>(index)); });
}

void QtUi::MainWindowResized() {
  // While the models are being put on the screen, sizes come from the model.
  if (!program_ || !main_ || inResize_ || syncing_) return;
  Window& m = program_->mainWindow;
  WindowState state = main_->isMinimized()   ? WindowState::Minimized
                      : main_->isMaximized() ? WindowState::Maximized
                                             : WindowState::Normal;
  // The window manager's decorations are no part of the size the layout works with.
  if (state != WindowState::Minimized) {
    m.width = main_->width() * kTwipsPerPixel;
    m.height = main_->height() * kTwipsPerPixel;
  }
  m.state = state;
  inResize_ = true;
  Run([this] { OnMainResize(*program_); });
  inResize_ = false;
  // The core may have raised the size to its minimum: put that on the screen.
  Sync();
}

void QtUi::MainWindowMoved() {
  if (!program_ || !main_ || !main_->isVisible() || main_->isMinimized()) return;
  Window& m = program_->mainWindow;
  QPoint p = main_->frameGeometry().topLeft();
  m.left = p.x() * kTwipsPerPixel;
  m.top = p.y() * kTwipsPerPixel;
  BoundWindow& bw = Bound(WindowId::Main);
  bw.shownLeft = m.left;
  bw.shownTop = m.top;
}

namespace {
// A timer started by the first change and not restarted by the next ones: the
// savepoint follows a change within this time even while the user types on.
constexpr int kSavepointDelayMs = 1000;
}  // namespace

void QtUi::SavepointSoon() {
  if (!savepointTimer_) {
    savepointTimer_ = new QTimer(this);
    savepointTimer_->setSingleShot(true);
    savepointTimer_->setInterval(kSavepointDelayMs);
    connect(savepointTimer_, &QTimer::timeout, this, [this] { SavepointDue(); });
  }
  if (!savepointTimer_->isActive()) savepointTimer_->start();
}

void QtUi::SavepointDue() {
  if (!program_ || program_->ended) return;
  // A handler waiting in a dialog is in the middle of changing the page: the
  // savepoint waits for it to return.
  if (running_ > 0) {
    savepointTimer_->start();
    return;
  }
  OnSavepointDue(*program_);
}

void QtUi::MainWindowClosing() {
  Run([this] { OnMainClose(*program_); });
}

bool QtUi::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the main window presses "Next >", the default button, except where it
  // has a meaning of its own: on a command button (which it presses) and in the multi-line
  // field (a line break).
  if (event->type() == QEvent::KeyPress && main_ && watched == QApplication::focusWidget()) {
    auto* ke = static_cast<QKeyEvent*>(event);
    auto* w = static_cast<QWidget*>(watched);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier && w->window() == main_ && program_->mainWindow.enabled &&
        !qobject_cast<QPushButton*>(w) && !qobject_cast<QPlainTextEdit*>(w)) {
      auto* next = qobject_cast<QPushButton*>(ControlWidget(MainControl::NextButton));
      if (next && next->isVisible() && next->isEnabled()) {
        next->click();
        return true;
      }
    }
  }
  // Opening a menu from the keyboard (Alt, Alt+E, F10) takes the focus to the menu bar,
  // and a one-line field drops its selection when it loses the focus. The Edit
  // commands act on that selection, as they do when the menu is opened with the mouse.
  if (event->type() == QEvent::FocusOut && main_ &&
      static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && e->window() == main_ && e->hasSelectedText()) {
      const int start = e->selectionStart(), length = e->selectionLength();
      const bool backwards = e->cursorPosition() == start;
      static_cast<QObject*>(e)->event(event);
      if (backwards)
        e->setSelection(start + length, -length);
      else
        e->setSelection(start, length);
      return true;
    }
  }
  // A widget that edits text claims Ctrl+C and the like before the menus see them.
  // An enabled menu item with that shortcut wins, as menu shortcuts do on Windows;
  // a disabled one leaves the key to the widget.
  if (event->type() == QEvent::ShortcutOverride && main_ && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() == main_) {
      auto* ke = static_cast<QKeyEvent*>(event);
      QKeySequence seq(ke->keyCombination());
      for (QAction* a : Bound(WindowId::Main).actions)
        if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == seq) {
          event->ignore();
          return true;
        }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::qt
