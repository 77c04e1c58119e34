#include "qt/WindowBuilder.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "events/Events.h"
#include "qt/FieldNotes.h"
#include "qt/InputRouter.h"
#include "qt/MailPage.h"
#include "qt/MainWindow.h"
#include "qt/ModelDialog.h"
#include "qt/PageLayout.h"
#include "qt/PlainWindow.h"
#include "qt/QtInternal.h"
#include "qt/WidgetFactory.h"

namespace qv::qt {

WindowBuilder::WindowBuilder(BoundWindows& windows, WidgetFactory& widgets, InputRouter& input)
    : windows_(windows), widgets_(widgets), input_(input) {}

void WindowBuilder::BuildMain() {
  Window& model = windows_.program->mainWindow;
  BoundWindow& bw = windows_[WindowId::Main];
  MainWindow* main = new MainWindow(input_);
  windows_.main = main;
  main->setObjectName(Q(model.name));
  auto* central = new QWidget(main);
  central->setObjectName("client");
  main->setCentralWidget(central);
  bw.top = main;
  bw.client = central;
  bw.Reset(model.controls.size());
  // A field's note follows the field wherever the layouts move it.
  BuildMainPage(bw, [this] {
    if (windows_.program) SyncFieldNotes(windows_[WindowId::Main], windows_.program->mainWindow);
  });
  widgets_.BuildControls(bw, model);

  // Menus: a top-level item holds the items that name it as their parent.
  for (Control& c : model.controls) {
    if (c.kind != ControlKind::Menu) continue;
    if (c.parent < 0) {
      QMenu* menu = main->menuBar()->addMenu(Q(c.caption));
      menu->setObjectName(Q(c.name));
      bw.menus[c.index] = menu;
      bw.actions[c.index] = menu->menuAction();
      if (c.index == Index(MainControl::EditMenu))
        QObject::connect(menu, &QMenu::aboutToShow, &input_, [this] { input_.EditMenuOpening(); });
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
      QObject::connect(
          a, &QAction::triggered, &input_, [this, index] { input_.MenuItemChosen(index); },
          Qt::QueuedConnection);
    }
    a->setObjectName(Q(c.name));
    bw.actions[c.index] = a;
  }

  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), main);
  esc->setContext(Qt::WindowShortcut);
  QObject::connect(esc, &QShortcut::activated, &input_, [this] { input_.EscapeInMainWindow(); });
  // Alt+N walks the form page by page; on the last page the button reads "Submit"
  // (Alt+S), and Alt+N still presses it, as Enter does. Only then is this key live:
  // two owners of one key would cancel each other.
  windows_.nextKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), main);
  windows_.nextKey->setContext(Qt::WindowShortcut);
  windows_.nextKey->setEnabled(false);
  QObject::connect(windows_.nextKey, &QShortcut::activated, &input_,
                   [this] { input_.NextKeyInMainWindow(); });
  widgets_.SetTabOrder(bw, model);
}

BoundWindow& WindowBuilder::Built(WindowId id) {
  BoundWindow& bw = windows_[id];
  if (!bw.top && id != WindowId::Main) BuildDialog(id);
  return bw;
}

void WindowBuilder::BuildDialog(WindowId id) {
  Window& model = windows_.ModelOf(id);
  BoundWindow& bw = windows_[id];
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
      w->onEscape = [this] { input_.PressProgressCancel(); };
      top = w;
      break;
    }
    case WindowId::Prefs: {
      // Esc and the close box leave the dialog as Cancel: nothing is written.
      auto* d = new ModelDialog(windows_.main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowCloseButtonHint);
      d->enterClicksFocusedButton = true;
      d->onEscape = [this] { input_.Run([this] { OnPrefsCancel(*windows_.program); }); };
      d->onClose = d->onEscape;
      top = d;
      break;
    }
    case WindowId::About: {
      auto* d = new ModelDialog(windows_.main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      d->onEscape = [this] { input_.Run([this] { OnAboutOk(*windows_.program); }); };
      top = d;
      break;
    }
    case WindowId::Main:
      return;
  }
  top->setObjectName(Q(model.name));
  top->setWindowTitle(Q(model.caption));
  top->setFixedSize(WholePixels(model.clientWidth), WholePixels(model.clientHeight));
  top->hide();
  bw.top = top;
  bw.client = top;
  bw.Reset(model.controls.size());
  widgets_.BuildControls(bw, model);
  widgets_.SetTabOrder(bw, model);

  // A dialog's controls are all made with it: none waits for a page.
  auto button = [&bw](auto control) { return qobject_cast<QPushButton*>(bw.widgets[Index(control)]); };
  if (id == WindowId::Prefs) {
    auto click = [this](PrefsControl b) { input_.Run([this, b] { OnPrefsClick(*windows_.program, b); }); };
    for (PrefsControl b :
         {PrefsControl::AddButton, PrefsControl::RemoveButton, PrefsControl::ReplaceButton,
          PrefsControl::OkButton, PrefsControl::CancelButton, PrefsControl::TestConnectionButton})
      if (QPushButton* pb = button(b))
        QObject::connect(pb, &QPushButton::clicked, &input_, [click, b] { click(b); });
    if (auto* value = qobject_cast<QLineEdit*>(bw.widgets[Index(PrefsControl::FieldValueBox)]))
      QObject::connect(value, &QLineEdit::returnPressed, &input_,
                       [click] { click(PrefsControl::AddButton); });
    for (QPushButton* b : top->findChildren<QPushButton*>()) b->setAutoDefault(false);
    BuildPrefsPages(windows_, bw, input_);
  }
  if (id == WindowId::Progress) {
    if (QPushButton* b = button(ProgressControl::CancelButton)) {
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, &input_,
                       [this] { input_.Run([this] { OnProgressCancel(*windows_.program); }); });
    }
  }
  if (id == WindowId::About) {
    if (QPushButton* b = button(AboutControl::OkButton)) {
      b->setDefault(true);
      QObject::connect(b, &QPushButton::clicked, &input_,
                       [this] { input_.Run([this] { OnAboutOk(*windows_.program); }); });
    }
  }
}

}  // namespace qv::qt
