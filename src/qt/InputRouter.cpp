#include "qt/InputRouter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "events/Events.h"
#include "qt/AccessibleNames.h"
#include "qt/MainWindow.h"
#include "qt/ModelSync.h"
#include "qt/QtInternal.h"
#include "qt/ReviewView.h"
#include "shell/StickyLayout.h"

namespace qv::qt {

InputRouter::InputRouter(BoundWindows& windows, ModelSync& sync) : windows_(windows), sync_(sync) {}

void InputRouter::Listen() {
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void InputRouter::Run(const std::function<void()>& handler) {
  Program* program = windows_.program;
  if (!program || program->ended) return;
  // The model's focus is where the screen's is, also when a widget's own focus-in
  // raised this event before the focus change was reported.
  if (QWidget* focus = QApplication::focusWidget()) FocusChanged(focus);
  ++running_;
  handler();
  --running_;
  sync_.Sync();
}

// ---------------------------------------------------------------- the fields

void InputRouter::ConnectField(BoundWindow& bw, Window& model, Control& c, QWidget* w) {
  Window* m = &model;
  const int index = c.index;
  auto control = [m, index]() -> Control& { return m->controls[index]; };
  // Each edit of a main-window field makes the page's savepoint due.
  const bool main = model.id == WindowId::Main;
  int& syncing = windows_.syncing;
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    const WindowId id = model.id;
    if (id == WindowId::Main)
      connect(b, &QPushButton::clicked, this, [this, id, index] { ClickControl(id, index); });
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    connect(e, &QLineEdit::textChanged, this, [this, &syncing, control, main](const QString& t) {
      if (syncing) return;
      control().text = t.toStdString();
      if (main) MainFieldChanged();
    });
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    connect(e, &QPlainTextEdit::textChanged, this, [this, &syncing, control, e, main] {
      if (syncing) return;
      Control& c = control();
      QString text = e->toPlainText();
      // The length limit counts a line break as the two characters it is stored as.
      auto stored = [](const QString& s) { return s.size() + s.count(QLatin1Char('\n')); };
      if (c.maxLength > 0 && stored(text) > c.maxLength) {
        QTextCursor cur = e->textCursor();
        int pos = cur.position();
        while (stored(text) > c.maxLength && pos > 0) {
          text.remove(--pos, 1);
        }
        while (stored(text) > c.maxLength) text.chop(1);
        ++syncing;
        e->setPlainText(text);
        cur = e->textCursor();
        cur.setPosition(std::min<int>(pos, static_cast<int>(text.size())));
        e->setTextCursor(cur);
        --syncing;
      }
      c.text = ToModelText(text);
      if (main) MainFieldChanged();
    });
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    // toggled, not clicked: a screen reader's Toggle action chooses without a click.
    connect(r, &QRadioButton::toggled, this, [this, &syncing, m, index, main](bool on) {
      if (syncing || !on) return;
      // A chosen one stays chosen: only choosing another clears it.
      m->ChooseOption(index);
      sync_.Sync();
      if (main) MainFieldChanged();
    });
  } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
    connect(cb, &QCheckBox::toggled, this, [this, &syncing, control, main](bool on) {
      if (syncing) return;
      control().value = on ? 1 : 0;
      if (main) MainFieldChanged();
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A list announces its chosen entry in its description: keep that in step.
    BoundWindow* bound = &bw;
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, &syncing, control, combo, bound, m, main](int i) {
              if (syncing) return;
              control().listIndex = i;
              control().text = combo->currentText().toStdString();
              SyncAccessibleNames(*bound, *m);
              if (main) MainFieldChanged();
            });
    // A screen reader may choose an entry of the closed list through its item's own
    // action, which only selects it in the list: the combo box takes it as chosen.
    if (combo->view() && combo->view()->selectionModel())
      connect(combo->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
              [&syncing, combo](const QItemSelection& selected) {
                if (syncing || selected.indexes().isEmpty() || combo->view()->isVisible()) return;
                int row = selected.indexes().first().row();
                if (row != combo->currentIndex()) combo->setCurrentIndex(row);
              });
    if (combo->isEditable())
      connect(combo, &QComboBox::editTextChanged, this,
              [this, &syncing, control, combo, bound, m, main](const QString& t) {
                if (syncing) return;
                control().text = t.toStdString();
                control().listIndex = combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
                SyncAccessibleNames(*bound, *m);
                if (main) MainFieldChanged();
              });
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    const bool prefsTable = model.id == WindowId::Prefs;
    connect(list, &QListWidget::currentRowChanged, this,
            [this, &syncing, control, list, prefsTable](int row) {
              if (syncing) return;
              control().listIndex = row;
              QListWidgetItem* item = list->item(row);
              control().text = item ? item->text().toStdString() : std::string();
              if (prefsTable && row >= 0) Run([this] { OnPrefsSelect(*windows_.program); });
            });
  }
}

// ---------------------------------------------------------------- menus and keys

void InputRouter::EditMenuOpening() {
  // While the window takes no command its items stay grey: nothing to settle.
  Program& program = *windows_.program;
  if (program.mainWindow.enabled) Run([&program] { OnEditMenuOpen(program); });
}

void InputRouter::MenuItemChosen(int index) {
  // A menu closes itself when an item is chosen with the mouse or the keys,
  // but stays open, holding the keyboard, when a screen reader presses it.
  for (int open = 0; open < 8; ++open) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) break;
    menu->close();
  }
  // Queued, it may arrive after another command has disabled the window or
  // opened a dialog; that command is still running and this one does not start.
  const Program& program = *windows_.program;
  if (!program.mainWindow.enabled || program.blockingWork || QApplication::activeModalWidget()) return;
  ClickControl(WindowId::Main, index);
}

void InputRouter::EscapeInMainWindow() {
  // Esc is "< Back" while that button can be pressed, and Cancel while long work runs.
  if (windows_.program->blockingWork) {
    PressProgressCancel();
    return;
  }
  Window& m = windows_.program->mainWindow;
  const Control& back = m[MainControl::BackButton];
  auto* button = qobject_cast<QPushButton*>(sync_.ControlWidget(MainControl::BackButton));
  if (button && back.enabled && m.IsShown(back) && m.enabled) button->click();
}

void InputRouter::NextKeyInMainWindow() {
  auto* button = qobject_cast<QPushButton*>(sync_.ControlWidget(MainControl::NextButton));
  if (button && button->isVisible() && button->isEnabled() && windows_.program->mainWindow.enabled)
    button->click();
}

void InputRouter::EditReviewSection(int page) {
  if (!windows_.program || !windows_.program->mainWindow.enabled) return;
  Run([this, page] { OnReviewEdit(*windows_.program, page); });
}

void InputRouter::DropFiles(const std::vector<std::string>& paths) {
  if (!windows_.program || !windows_.program->mainWindow.enabled) return;
  Run([this, paths] { OnFilesDropped(*windows_.program, paths); });
}

void InputRouter::PasteImage(const std::string& png) {
  if (!windows_.program || !windows_.program->mainWindow.enabled) return;
  Run([this, png] { OnImagePasted(*windows_.program, png); });
}

void InputRouter::RemoveChosenFile() {
  if (!windows_.program || !windows_.program->mainWindow.enabled) return;
  ClickControl(WindowId::Main, Index(MainControl::RemoveFileButton));
}

void InputRouter::PressProgressCancel() {
  auto* button = qobject_cast<QPushButton*>(sync_.ControlWidget(ProgressControl::CancelButton));
  if (button && button->isVisible() && button->isEnabled()) button->click();
}

// ---------------------------------------------------------------- the focus and the main window

bool InputRouter::MoveFocusInTabOrder(bool forward) {
  // The instruction comes first while it takes the keyboard: its area when it is
  // too long to show whole (the arrows scroll it), the line itself after a submission.
  std::vector<QWidget*> order;
  if (QWidget* instruction = sync_.ControlWidget(MainControl::Instruction)) {
    QWidget* area = PlacedWidget(instruction);
    if (instruction->hasFocus())
      order.push_back(instruction);
    else if (area != instruction && (area->focusPolicy() & Qt::TabFocus))
      order.push_back(area);
  }
  const std::vector<QWidget*>& fields = windows_[WindowId::Main].tabOrder;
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

void InputRouter::FocusChanged(QWidget* now) {
  Program* program = windows_.program;
  if (windows_.syncing || !program || !now) return;
  for (BoundWindow& bw : windows_) {
    if (!bw.top || now->window() != bw.top) continue;
    for (QWidget* p = now; p && p != bw.top; p = p->parentWidget()) {
      for (size_t i = 0; i < bw.widgets.size(); ++i) {
        if (!bw.widgets[i] || (bw.widgets[i] != p && PlacedWidget(bw.widgets[i]) != p)) continue;
        ControlKind kind = program->WindowOf(bw.id).controls[i].kind;
        if (kind == ControlKind::Frame || kind == ControlKind::PictureBox) return;
        program->WindowOf(bw.id).activeControl = static_cast<int>(i);
        return;
      }
    }
  }
}

void InputRouter::ClickControl(WindowId id, int index) {
  if (id != WindowId::Main) return;
  Run([this, index] { OnMainClick(*windows_.program, static_cast<MainControl>(index)); });
}

void InputRouter::MainWindowResized() {
  // While the models are being put on the screen, sizes come from the model.
  MainWindow* main = windows_.main;
  if (!windows_.program || !main || windows_.inResize || windows_.syncing) return;
  Window& m = windows_.program->mainWindow;
  WindowState state = main->isMinimized()   ? WindowState::Minimized
                      : main->isMaximized() ? WindowState::Maximized
                                            : WindowState::Normal;
  // The window manager's decorations are no part of the size the layout works with.
  // A window smaller than the model lays itself out (a small screen, a large font)
  // scrolls its page: the model keeps its smallest layout, and the screen its size.
  if (state != WindowState::Minimized) {
    m.width = std::max<double>(main->width(), kMinOuterWidth);
    m.height = std::max<double>(main->height(), kMinOuterHeight);
  }
  m.state = state;
  BoundWindow& bw = windows_[WindowId::Main];
  bw.shownWidth = m.width;
  bw.shownHeight = m.height;
  windows_.inResize = true;
  Run([this] { OnMainResize(*windows_.program); });
  windows_.inResize = false;
  sync_.Sync();
}

void InputRouter::MainWindowMoved() {
  MainWindow* main = windows_.main;
  if (!windows_.program || !main || !main->isVisible() || main->isMinimized()) return;
  Window& m = windows_.program->mainWindow;
  QPoint p = main->frameGeometry().topLeft();
  m.left = p.x();
  m.top = p.y();
  BoundWindow& bw = windows_[WindowId::Main];
  bw.shownLeft = m.left;
  bw.shownTop = m.top;
}

void InputRouter::MainWindowClosing() {
  Run([this] { OnMainClose(*windows_.program); });
}

// ---------------------------------------------------------------- the savepoint

namespace {
// A timer started by the first change and not restarted by the next ones: the
// savepoint follows a change within this time even while the user types on.
constexpr int kSavepointDelayMs = 1000;
}  // namespace

void InputRouter::MainFieldChanged() {
  SavepointSoon();
  Program* program = windows_.program;
  // Only a page whose problems are marked has marks to clear: typing elsewhere
  // costs nothing more.
  if (!program || program->ended || running_ > 0) return;
  const std::vector<Control>& controls = program->mainWindow.controls;
  if (std::none_of(controls.begin(), controls.end(), [](const Control& c) { return !c.problem.empty(); }))
    return;
  Run([program] { OnMainFieldChanged(*program); });
}

void InputRouter::SavepointSoon() {
  if (!savepointTimer_) {
    savepointTimer_ = new QTimer(this);
    savepointTimer_->setSingleShot(true);
    savepointTimer_->setInterval(kSavepointDelayMs);
    connect(savepointTimer_, &QTimer::timeout, this, [this] { SavepointDue(); });
  }
  if (!savepointTimer_->isActive()) savepointTimer_->start();
}

void InputRouter::SavepointDue() {
  Program* program = windows_.program;
  if (!program || program->ended) return;
  // A handler waiting in a dialog is in the middle of changing the page: the
  // savepoint waits for it to return.
  if (running_ > 0) {
    savepointTimer_->start();
    return;
  }
  OnSavepointDue(*program);
}

// ---------------------------------------------------------------- keys before the widgets

namespace {

// Enter on an Edit link of the review page follows it; elsewhere there it submits.
bool OnReviewLink(QWidget* w) {
  auto* review = dynamic_cast<ReviewView*>(w);
  return review && !review->FocusedLinkName().isEmpty();
}

}  // namespace

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
  MainWindow* main = windows_.main;
  // Enter in the main window presses "Next >", the default button, except where it
  // has a meaning of its own: on a command button (which it presses) and in the multi-line
  // field (a line break).
  if (event->type() == QEvent::KeyPress && main && watched == QApplication::focusWidget()) {
    auto* ke = static_cast<QKeyEvent*>(event);
    auto* w = static_cast<QWidget*>(watched);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier && w->window() == main && windows_.program->mainWindow.enabled &&
        !qobject_cast<QPushButton*>(w) && !qobject_cast<QPlainTextEdit*>(w) && !OnReviewLink(w)) {
      auto* next = qobject_cast<QPushButton*>(sync_.ControlWidget(MainControl::NextButton));
      if (next && next->isVisible() && next->isEnabled()) {
        next->click();
        return true;
      }
    }
  }
  // Opening a menu from the keyboard (Alt, Alt+E, F10) takes the focus to the menu bar,
  // and a one-line field drops its selection when it loses the focus. The Edit
  // commands act on that selection, as they do when the menu is opened with the mouse.
  if (event->type() == QEvent::FocusOut && main &&
      static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && e->window() == main && e->hasSelectedText()) {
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
  if (event->type() == QEvent::ShortcutOverride && main && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() == main) {
      auto* ke = static_cast<QKeyEvent*>(event);
      QKeySequence seq(ke->keyCombination());
      for (QAction* a : windows_[WindowId::Main].actions)
        if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == seq) {
          event->ignore();
          return true;
        }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::qt
