/*
 * Shows a manual in a window of its own, with a text browser under a row of buttons. The browser
 * keeps the history: the buttons call its slots, and its signals enable Back and Forward. A caller
 * goes through ShowManual, which loads the file before anything appears, so a failed load leaves
 * the window as it was on the screen.
 */
#include "qt/HelpWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qv::qt {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QCoreApplication::translate("Help", "Quorvane Help"));
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  back_ = new QPushButton(QCoreApplication::translate("Help", "< &Back"), this);
  back_->setObjectName(QStringLiteral("HelpBackButton"));
  forward_ = new QPushButton(QCoreApplication::translate("Help", "&Forward >"), this);
  forward_->setObjectName(QStringLiteral("HelpForwardButton"));
  contents_ = new QPushButton(QCoreApplication::translate("Help", "&Contents"), this);
  contents_->setObjectName(QStringLiteral("HelpContentsButton"));
  auto* close = new QPushButton(QCoreApplication::translate("Help", "Close"), this);
  close->setObjectName(QStringLiteral("HelpCloseButton"));
  for (QPushButton* b : {back_, forward_, contents_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  close->setAutoDefault(false);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("helpText"));
  browser_->setAccessibleName(QCoreApplication::translate("Help", "Manual"));
  // Links that leave the manual (a web page, a mail address) go to the desktop's own
  // programs; the manual's own links are followed here.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    // A relative link is resolved against the page now shown, so "#setup" stays in the same file
    // with a new fragment. A mailto link has a scheme and is not relative, so it goes to the
    // desktop.
    if (url.isLocalFile() || url.isRelative() || url.scheme() == QLatin1String("qrc"))
      browser_->setSource(browser_->source().resolved(url));
    else
      QDesktopServices::openUrl(url);
  });
  layout->addWidget(browser_, 1);

  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents_, &QPushButton::clicked, browser_, &QTextBrowser::home);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  // The browser reports its history only as it changes, so both start grey to match an empty one.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  setFocusProxy(browser_);
  resize(760, 600);
}

bool HelpWindow::ShowManual(const QString& path, const QString& chapter) {
  const QFileInfo file(path);
  // A folder or a missing file ends here, before the browser is touched.
  if (!file.isFile() || !file.isReadable()) return false;
  QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
  // The manual's top is where Contents goes back to.
  if (browser_->source().adjusted(QUrl::RemoveFragment) != url) {
    browser_->clearHistory();
    browser_->setSource(url);
  }
  // Checked before show, so the caller gets false without an empty window opening.
  if (browser_->document()->isEmpty()) return false;
  if (!chapter.isEmpty()) {
    url.setFragment(chapter);
    browser_->setSource(url);
  }
  show();
  // The window may already be open behind another one, where show alone changes nothing.
  raise();
  activateWindow();
  browser_->setFocus(Qt::OtherFocusReason);
  return true;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // Only a plain Esc closes; with Shift or another modifier it goes on to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qv::qt
