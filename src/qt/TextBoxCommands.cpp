// The Ui port's edit commands on the focused text box of the main window.
#include "qt/QtUi.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>

#include "qt/MainWindow.h"

namespace qv::qt {

QWidget* QtUi::FocusedTextWidget() const {
  if (!main_) return nullptr;
  QWidget* focus = main_->focusWidget();
  // While a menu is worked from the keyboard the menu bar holds the focus; the
  // commands act on the field the user came from.
  if ((!focus || qobject_cast<QMenuBar*>(focus)) && program_) {
    const int i = program_->mainWindow.activeControl;
    const BoundWindow& bw = Bound(WindowId::Main);
    focus = i >= 0 && i < static_cast<int>(bw.widgets.size()) ? bw.widgets[i] : nullptr;
  }
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
      // An editable list's own line is not a text box.
      if (qobject_cast<QComboBox*>(w->parentWidget())) return nullptr;
      return w;
    }
    if (w == main_) break;
  }
  return nullptr;
}

void QtUi::SendCtrlEnd() {
  QTimer::singleShot(0, this, [this] {
    QWidget* w = FocusedTextWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->end(false);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->moveCursor(QTextCursor::End);
  });
}

void QtUi::SendEditCommand(EditCommand command) {
  QWidget* w = FocusedTextWidget();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    switch (command) {
      case EditCommand::Undo:
        e->undo();
        break;
      case EditCommand::Cut:
        e->cut();
        break;
      case EditCommand::Copy:
        e->copy();
        break;
      case EditCommand::Paste:
        e->paste();
        break;
      case EditCommand::Clear:
        e->del();
        break;
    }
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    switch (command) {
      case EditCommand::Undo:
        e->undo();
        break;
      case EditCommand::Cut:
        e->cut();
        break;
      case EditCommand::Copy:
        e->copy();
        break;
      case EditCommand::Paste:
        e->paste();
        break;
      case EditCommand::Clear:
        e->textCursor().removeSelectedText();
        break;
    }
  }
}

TextBoxState QtUi::GetTextBoxState() {
  TextBoxState state;
  QWidget* w = FocusedTextWidget();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    state.canUndo = e->isUndoAvailable();
    state.hasSelection = e->hasSelectedText();
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    state.canUndo = e->document()->isUndoAvailable();
    state.hasSelection = e->textCursor().hasSelection();
  }
  return state;
}

bool QtUi::ClipboardHasText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && !clipboard->text().isEmpty();
}

}  // namespace qv::qt
