#pragma once
#include <QCloseEvent>
#include <QWidget>

namespace qv::qt {

// The splash and progress windows: no close box to speak of, closed only by the core.
class PlainWindow : public QWidget {
 public:
  bool closable = false;
  using QWidget::QWidget;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (!closable) e->ignore();
  }
};

}  // namespace qv::qt
