#include "qt/MailPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>

#include "events/Events.h"
#include "qt/InputRouter.h"
#include "qt/QtInternal.h"

namespace qv::qt {
namespace {

constexpr const char* kTabsName = "PrefsPages";

QTabBar* TabsOf(const BoundWindow& bw) { return bw.top ? bw.top->findChild<QTabBar*>(kTabsName) : nullptr; }

}  // namespace

void BuildPrefsPages(BoundWindows& windows, BoundWindow& bw, InputRouter& input) {
  const Window& model = windows.ModelOf(WindowId::Prefs);
  auto* tabs = new QTabBar(bw.top);
  tabs->setObjectName(kTabsName);
  tabs->addTab(QCoreApplication::translate("Preferences", "&General"));
  tabs->addTab(QCoreApplication::translate("Preferences", "&Mail"));
  tabs->setFocusPolicy(Qt::StrongFocus);
  // The tabs stand on the pages' top edge, as a tabbed dialog's do.
  const QRect page = ControlRect(model[PrefsControl::MailPage]);
  const QSize size = tabs->sizeHint();
  tabs->setGeometry(page.left(), std::max(0, page.top() - size.height() + 1), size.width(), size.height());
  tabs->raise();
  QObject::connect(tabs, &QTabBar::currentChanged, &input, [&windows, &input](int index) {
    if (windows.syncing) return;
    const PrefsPage page = index == 1 ? PrefsPage::Mail : PrefsPage::General;
    input.Run([&windows, page] { OnPrefsPage(*windows.program, page); });
  });
  // Ctrl+Tab and Ctrl+Page Down walk the pages, as in every tabbed dialog.
  auto other = [&windows, &input] {
    const bool mail = windows.ModelOf(WindowId::Prefs)[PrefsControl::MailPage].visible;
    input.Run(
        [&windows, mail] { OnPrefsPage(*windows.program, mail ? PrefsPage::General : PrefsPage::Mail); });
  };
  for (QKeySequence keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
    auto* shortcut = new QShortcut(keys, bw.top);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &input, other);
  }
  // Tab comes to the tabs after the last button, and goes on to the page's first field.
  if (!bw.tabOrder.empty()) QWidget::setTabOrder(bw.tabOrder.back(), tabs);

  if (auto* transport = qobject_cast<QComboBox*>(bw.widgets[Index(PrefsControl::MailTransportList)]))
    QObject::connect(transport, &QComboBox::currentIndexChanged, &input, [&windows, &input] {
      if (windows.syncing) return;
      input.Run([&windows] { OnPrefsTransportChosen(*windows.program); });
    });
  if (auto* security = qobject_cast<QComboBox*>(bw.widgets[Index(PrefsControl::MailSecurityList)]))
    QObject::connect(security, &QComboBox::currentIndexChanged, &input, [&windows, &input] {
      if (windows.syncing) return;
      input.Run([&windows] { OnPrefsTransportChosen(*windows.program); });  // the port's default follows it
    });
  // The server's answer can be copied, for whoever looks after the mail server.
  if (auto* answer = qobject_cast<QLabel*>(bw.widgets[Index(PrefsControl::ConnectionAnswer)]))
    answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void SyncPrefsPages(BoundWindow& bw, const Window& model) {
  // A field that shows the administrator's value says so when the pointer rests on it.
  for (const Control& c : model.controls) {
    if (c.parent != Index(PrefsControl::MailPage) || c.kind == ControlKind::Label) continue;
    if (QWidget* w = bw.widgets[c.index]; w && w->toolTip() != Q(c.hint)) w->setToolTip(Q(c.hint));
  }
  QTabBar* tabs = TabsOf(bw);
  if (!tabs) return;
  const int shown = model[PrefsControl::MailPage].visible ? 1 : 0;
  if (tabs->currentIndex() != shown) {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(shown);
  }
}

}  // namespace qv::qt
