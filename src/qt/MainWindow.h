#pragma once
#include <QCloseEvent>
#include <QEvent>
#include <QMainWindow>

#include "qt/InputRouter.h"

namespace qv::qt {

// The main window leaves what its size, place, close box and Tab keys mean to the
// input router.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(InputRouter& input) : input_(input) {}
  bool allowClose = false;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    input_.MainWindowResized();
  }
  void moveEvent(QMoveEvent* e) override {
    QMainWindow::moveEvent(e);
    input_.MainWindowMoved();
  }
  void changeEvent(QEvent* e) override {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) input_.MainWindowResized();
  }
  // Every option button is a stop of its own, as the form's tab order has it
  // (Qt would stop at one button per group).
  bool focusNextPrevChild(bool next) override {
    return input_.MoveFocusInTabOrder(next) || QMainWindow::focusNextPrevChild(next);
  }
  void closeEvent(QCloseEvent* e) override {
    if (allowClose) {
      e->accept();
      return;
    }
    e->ignore();
    input_.MainWindowClosing();
  }

 private:
  InputRouter& input_;
};

}  // namespace qv::qt
