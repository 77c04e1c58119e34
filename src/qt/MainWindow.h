#pragma once
#include <QCloseEvent>
#include <QEvent>
#include <QMainWindow>

#include "qt/QtUi.h"

namespace qv::qt {

// The main window leaves what its size, place, close box and Tab keys mean to QtUi.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(QtUi& ui) : ui_(ui) {}
  bool allowClose = false;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    ui_.MainWindowResized();
  }
  void moveEvent(QMoveEvent* e) override {
    QMainWindow::moveEvent(e);
    ui_.MainWindowMoved();
  }
  void changeEvent(QEvent* e) override {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) ui_.MainWindowResized();
  }
  // Every option button is a stop of its own, as the form's tab order has it
  // (Qt would stop at one button per group).
  bool focusNextPrevChild(bool next) override {
    return ui_.MoveFocusInTabOrder(next) || QMainWindow::focusNextPrevChild(next);
  }
  void closeEvent(QCloseEvent* e) override {
    if (allowClose) {
      e->accept();
      return;
    }
    e->ignore();
    ui_.MainWindowClosing();
  }

 private:
  QtUi& ui_;
};

}  // namespace qv::qt
