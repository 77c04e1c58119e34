#pragma once
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>
#include <functional>

namespace qv::qt {

// The splash and progress windows: no close box to speak of, closed only by the core.
class PlainWindow : public QWidget {
 public:
  bool closable = false;
  std::function<void()> onEscape;  // empty: Esc does nothing
  using QWidget::QWidget;

 protected:
  // Esc reaches the window from any control in it that has no use for the key.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && onEscape) {
      e->accept();
      onEscape();
      return;
    }
    QWidget::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (!closable) e->ignore();
  }
};

}  // namespace qv::qt
