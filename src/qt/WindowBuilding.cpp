// Building the windows of the models: the main window with its menus, the dialogs,
// and the order Tab walks in.
#include "qt/QtUi.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "events/Events.h"
#include "qt/MainWindow.h"
#include "qt/ModelDialog.h"
#include "qt/PlainWindow.h"
#include "qt/QtInternal.h"

namespace qv::qt {

void QtUi::BuildMain() {
  Window& model = program_->mainWindow;
  BoundWindow& bw = Bound(WindowId::Main);
  main_ = new MainWindow(*this);
  main_->setObjectName(Q(model.name));
  auto* central = new QWidget(main_);
  central->setObjectName("client");
  main_->setCentralWidget(central);
  bw.top = main_;
  bw.client = central;
  bw.widgets.assign(model.controls.size(), nullptr);
  bw.actions.assign(model.controls.size(), nullptr);
  bw.menus.assign(model.controls.size(), nullptr);
  BuildControls(bw, model);

  // Menus: a top-level item holds the items that name it as their parent.
  for (Control& c : model.controls) {
    if (c.kind != ControlKind::Menu) continue;
    if (c.parent < 0) {
      QMenu* menu = main_->menuBar()->addMenu(Q(c.caption));
      menu->setObjectName(Q(c.name));
      bw.menus[c.index] = menu;
      bw.actions[c.index] = menu->menuAction();
      if (c.index == Index(MainControl::EditMenu))
        connect(menu, &QMenu::aboutToShow, this, [this] {
          // While the window takes no command its items stay grey: nothing to settle.
          if (program_->mainWindow.enabled) Run([this] { OnEditMenuOpen(*program_); });
        });
      continue;
    }
    QMenu* menu = bw.menus[c.parent];
    if (!menu) continue;
    QAction* a = nullptr;
    if (c.caption == "-") {
      a = menu->addSeparator();
    } else {
      a = new QAction(Q(c.caption), menu);
      // An item added later goes after the item it names, before whatever follows that.
      QAction* before = nullptr;
      if (const Control* after = c.menuAfter.empty() ? nullptr : model.Find(c.menuAfter)) {
        const QList<QAction*> items = menu->actions();
        const qsizetype at = items.indexOf(bw.actions[after->index]);
        if (at >= 0 && at + 1 < items.size()) before = items[at + 1];
      }
      menu->insertAction(before, a);
      if (!c.shortcut.empty()) a->setShortcut(QKeySequence(Q(c.shortcut)));
      a->setShortcutContext(Qt::WindowShortcut);
      const int index = c.index;
      // Queued: a screen reader's Press on a menu item waits for its answer until the
      // slot returns, and a command that opens a dialog would keep it waiting.
      connect(
          a, &QAction::triggered, this,
          [this, index] {
            // A menu closes itself when an item is chosen with the mouse or the keys,
            // but stays open, holding the keyboard, when a screen reader presses it.
            for (int open = 0; open < 8; ++open) {
              auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              if (!menu) break;
              menu->close();
            }
            // Queued, it may arrive after another command has disabled the window or
            // opened a dialog; that command is still running and this one does not start.
            if (!program_->mainWindow.enabled || program_->blockingWork || QApplication::activeModalWidget())
              return;
            ClickControl(WindowId::Main, index);
          },
          Qt::QueuedConnection);
    }
    a->setObjectName(Q(c.name));
    bw.actions[c.index] = a;
  }

  // Esc is "< Back" while that button can be pressed, and Cancel while long work runs.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), main_);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, [this] {
    if (program_->blockingWork) {
      PressProgressCancel();
      return;
    }
    Window& m = program_->mainWindow;
    const Control& back = m[MainControl::BackButton];
    auto* button = qobject_cast<QPushButton*>(ControlWidget(MainControl::BackButton));
    if (button && back.enabled && m.IsShown(back) && m.enabled) button->click();
  });
  // Alt+N walks the form page by page; on the last page the button reads "Submit"
  // (Alt+S), and Alt+N still presses it, as Enter does. Only then is this key live:
  // two owners of one key would cancel each other.
  nextKey_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), main_);
  nextKey_->setContext(Qt::WindowShortcut);
  nextKey_->setEnabled(false);
  connect(nextKey_, &QShortcut::activated, this, [this] {
    auto* button = qobject_cast<QPushButton*>(ControlWidget(MainControl::NextButton));
    if (button && button->isVisible() && button->isEnabled() && program_->mainWindow.enabled) button->click();
  });
  SetTabOrder(bw, model);
}

BoundWindow& QtUi::Built(WindowId id) {
  BoundWindow& bw = Bound(id);
  if (!bw.top && id != WindowId::Main) BuildDialog(id);
  return bw;
}

void QtUi::BuildDialog(WindowId id) {
  Window& model = program_->WindowOf(id);
  BoundWindow& bw = Bound(id);
  QWidget* top = nullptr;
  switch (id) {
    case WindowId::Splash: {
      auto* w =
          new PlainWindow(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
      top = w;
      break;
    }
    case WindowId::Progress: {
      auto* w = new PlainWindow(
          nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
      w->onEscape = [this] { PressProgressCancel(); };
      top = w;
      break;
    }
    case WindowId::Prefs: {
      // Esc and the close box leave the dialog as Cancel: nothing is written.
      auto* d = new ModelDialog(
          main_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
      d->enterClicksFocusedButton = true;
      d->onEscape = [this] { Run([this] { OnPrefsCancel(*program_); }); };
      d->onClose = d->onEscape;
      top = d;
      break;
    }
    case WindowId::About: {
      auto* d = new ModelDialog(main_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      d->onEscape = [this] { Run([this] { OnAboutOk(*program_); }); };
      top = d;
      break;
    }
    case WindowId::Main:
      return;
  }
  top->setObjectName(Q(model.name));
  top->setWindowTitle(Q(model.caption));
  top->setFixedSize(Px(model.clientWidth), Px(model.clientHeight));
  top->hide();
  bw.top = top;
  bw.client = top;
  bw.widgets.assign(model.controls.size(), nullptr);
  bw.actions.assign(model.controls.size(), nullptr);
  bw.menus.assign(model.controls.size(), nullptr);
  BuildControls(bw, model);
  SetTabOrder(bw, model);

  if (id == WindowId::Prefs) {
    auto click = [this](PrefsControl button) { Run([this, button] { OnPrefsClick(*program_, button); }); };
    for (PrefsControl button : {PrefsControl::AddButton, PrefsControl::RemoveButton,
                                PrefsControl::ReplaceButton, PrefsControl::OkButton})
      if (auto* b = qobject_cast<QPushButton*>(ControlWidget(button)))
        connect(b, &QPushButton::clicked, this, [click, button] { click(button); });
    if (auto* value = qobject_cast<QLineEdit*>(ControlWidget(PrefsControl::FieldValueBox)))
      connect(value, &QLineEdit::returnPressed, this, [click] { click(PrefsControl::AddButton); });
    for (QPushButton* b : top->findChildren<QPushButton*>()) b->setAutoDefault(false);
  }
  if (id == WindowId::Progress) {
    if (auto* b = qobject_cast<QPushButton*>(ControlWidget(ProgressControl::CancelButton))) {
      b->setAutoDefault(false);
      connect(b, &QPushButton::clicked, this, [this] { Run([this] { OnProgressCancel(*program_); }); });
    }
  }
  if (id == WindowId::About) {
    if (auto* b = qobject_cast<QPushButton*>(ControlWidget(AboutControl::OkButton))) {
      b->setDefault(true);
      connect(b, &QPushButton::clicked, this, [this] { Run([this] { OnAboutOk(*program_); }); });
    }
  }
}

void QtUi::PressProgressCancel() {
  auto* button = qobject_cast<QPushButton*>(ControlWidget(ProgressControl::CancelButton));
  if (button && button->isVisible() && button->isEnabled()) button->click();
}

void QtUi::SetTabOrder(BoundWindow& bw, Window& model) {
  // The splash and progress windows take no keys; their tables have no Tab stops.
  QWidget* previous = nullptr;
  bw.tabOrder.clear();
  for (int index : TabOrderOf(model.id)) {
    QWidget* w = index >= 0 && index < static_cast<int>(bw.widgets.size()) ? bw.widgets[index] : nullptr;
    if (!w) continue;
    w->setFocusPolicy(Qt::StrongFocus);
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
    bw.tabOrder.push_back(w);
  }
}

}  // namespace qv::qt
