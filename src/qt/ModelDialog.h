#pragma once
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>

namespace qv::qt {

// A top-level window for the dialogs: what Esc, Enter and the close box do is the
// model's business, not Qt's.
class ModelDialog : public QDialog {
 public:
  std::function<void()> onEscape;         // empty: Esc does nothing
  std::function<void()> onClose;          // the close box; empty: as `closable` says
  bool enterClicksFocusedButton = false;  // no default button: Enter presses the focused one
  bool closable = false;
  using QDialog::QDialog;

  void reject() override {
    if (onEscape) onEscape();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (enterClicksFocusedButton && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
      if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
      e->accept();
      return;
    }
    QDialog::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (onClose) {
      // The model hides the window when it is done.
      e->ignore();
      onClose();
      return;
    }
    if (!closable) {
      e->ignore();
      return;
    }
    QDialog::closeEvent(e);
  }
};

}  // namespace qv::qt
