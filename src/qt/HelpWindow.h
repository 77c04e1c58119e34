#pragma once
// The manual in a window of the program's own: help that needs no web browser.
// Links within the manual are followed in place; Back, Forward and Contents walk
// them as in a browser, and Esc closes the window.
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace qv::qt {

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the manual at the element with the id `chapter` (the top when empty);
  // false when the file holds nothing to show.
  bool ShowManual(const QString& path, const QString& chapter);

  QTextBrowser* browser() const { return browser_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* browser_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  QPushButton* contents_ = nullptr;
};

}  // namespace qv::qt
