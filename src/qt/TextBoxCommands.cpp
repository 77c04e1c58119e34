/*
 * Runs edit commands on the one text box of the main window that the user is in, and reports what
 * can be done there. The commands and the state query look that box up afresh through the same
 * search and then branch on whether it is a one-line or a multi-line field. When the search finds
 * none, the commands do nothing.
 */
#include "qt/TextBoxCommands.h"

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

QWidget* TextBoxCommands::FocusedTextWidget() const {
  MainWindow* main = windows_.main;
  if (!main) return nullptr;
  QWidget* focus = main->focusWidget();
  // While a menu is worked from the keyboard the menu bar holds the focus; the
  // commands act on the field the user came from.
  if ((!focus || qobject_cast<QMenuBar*>(focus)) && windows_.program) {
    // The model's active control was recorded by QtUi::FocusChanged. Its index is checked against
    // the widget list, and the entry itself may be null for a control not built yet; the loop
    // below then ends at once.
    const int i = windows_.program->mainWindow.activeControl;
    const BoundWindow& bw = windows_[WindowId::Main];
    focus = i >= 0 && i < static_cast<int>(bw.widgets.size()) ? bw.widgets[i] : nullptr;
  }
  // The focus may sit on a child of the field, so the search climbs the parents, up to the main
  // window.
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
      // An editable list's own line is not a text box.
      if (qobject_cast<QComboBox*>(w->parentWidget())) return nullptr;
      return w;
    }
    if (w == main) break;
  }
  return nullptr;
}

void TextBoxCommands::SendCtrlEnd() {
  // With no main window there is no text box to act on.
  if (!windows_.main) return;
  // Zero delay defers this until control is back in the event loop, and the field is looked up
  // then, not at the call. The main window as context drops the call if it is destroyed first.
  QTimer::singleShot(0, windows_.main, [this] {
    QWidget* w = FocusedTextWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->end(false);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->moveCursor(QTextCursor::End);
  });
}

void TextBoxCommands::SendEditCommand(EditCommand command) {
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
        // Without a selection this deletes the character after the cursor, while the multi-line
        // case below removes only a selection.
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

// With no text box the state keeps its initial values.
TextBoxState TextBoxCommands::GetTextBoxState() const {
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

bool TextBoxCommands::ClipboardHasText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && !clipboard->text().isEmpty();
}

}  // namespace qv::qt
