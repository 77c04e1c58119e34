#include "qt/QtUi.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/About.h"
#include "shell/Events.h"
#include "shell/MainRoutines.h"
#include "shell/Prefs.h"

// The resources live in this static library; nothing else would pull them in.
static void InitQuorvaneResources() { Q_INIT_RESOURCE(resources); }

namespace qv::qt {
namespace {

constexpr double kTwipsPerPixel = 15.0;

int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Multi-line text boxes keep their lines the Windows way, CR LF, in the model.
QString ToScreenText(const std::string& text) {
  QString s = Q(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}
std::string ToModelText(QString s) {
  s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return s.toStdString();
}

QColor ModelColor(uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QRect ControlRect(const Window& model, const Control& c) {
  const double sx = c.parent < 0 ? model.scaleX : 1.0;
  int h = Px(c.height);
  if (c.kind == ControlKind::Line) h = 2;
  return QRect(Px(c.left * sx), Px(c.top), Px(c.width * sx), h);
}

// The label whose caption names a field: lblEdit1 -> EDIT1, lblList2 -> LIST2,
// lblEditList1 -> EDITLIST1; in the Preferences dialog, Label1 and Label2.
const Control* NamingLabel(const Window& model, const Control& field) {
  for (const Control& c : model.controls) {
    if (c.kind != ControlKind::Label) continue;
    if (c.name.size() > 3 && c.name.compare(0, 3, "lbl") == 0) {
      std::string rest = c.name.substr(3);
      for (char& ch : rest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (rest == field.name) return &c;
    }
  }
  if (model.id == WindowId::Prefs) {
    if (field.name == "xField") return model.Find("Label1");
    if (field.name == "xValue") return model.Find("Label2");
  }
  return nullptr;
}

void SetIfDifferent(QWidget* w, const QString& name, const QString& description) {
  if (w->accessibleName() != name) w->setAccessibleName(name);
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

// A top-level window for the dialogs: what Esc, Enter and the close box do is the
// model's business, not Qt's.
class ModelDialog : public QDialog {
 public:
  std::function<void()> onEscape;         // empty: Esc does nothing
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
    if (!closable) {
      e->ignore();
      return;
    }
    QDialog::closeEvent(e);
  }
};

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

// Qt names a combo box on Linux by its current text and leaves the label to a
// relation; the form's lists are announced by their labels instead, as every other
// field is, with the chosen entry as their value.
class NamedComboAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QComboBox* combo() const { return static_cast<QComboBox*>(object()); }

  int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0 && combo()->view()) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->lineEdit()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == combo()->view()) return 0;
    if (combo()->lineEdit() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !combo()->accessibleName().isEmpty()) return combo()->accessibleName();
    if (t == QAccessible::Value) return combo()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view() && combo()->view()->isVisible();
    s.editable = combo()->isEditable();
    return s;
  }
  QStringList actionNames() const override {
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
  }
  void doAction(const QString& name) override {
    if (name == QAccessibleActionInterface::showMenuAction() ||
        name == QAccessibleActionInterface::pressAction()) {
      if (combo()->view() && combo()->view()->isVisible())
        combo()->hidePopup();
      else
        combo()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* NamedComboFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QComboBox") && object && object->property("qvNamedCombo").toBool())
    return new NamedComboAccessible(static_cast<QComboBox*>(object));
  return nullptr;
}

}  // namespace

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

QtUi::QtUi() {
  InitQuorvaneResources();
  static const bool factoryInstalled = (QAccessible::installFactory(&NamedComboFactory), true);
  (void)factoryInstalled;
  for (size_t i = 0; i < windows_.size(); ++i) windows_[i].id = static_cast<WindowId>(i);
}

QtUi::~QtUi() {
  if (qApp) qApp->removeEventFilter(this);
  for (size_t i = windows_.size(); i-- > 0;) {
    if (i == static_cast<size_t>(WindowId::Main)) continue;
    delete windows_[i].top;
  }
  if (main_) main_->allowClose = true;
  delete main_;
}

void QtUi::Attach(Program& program) {
  program_ = &program;
  program.ui = this;
  QApplication::setWindowIcon(QIcon(":/icons/quorvane.png"));
  BuildMain();
  for (WindowId id : {WindowId::Splash, WindowId::Progress, WindowId::Prefs, WindowId::About})
    BuildDialog(id);
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FocusChanged(now); });
  Sync();
}

// ---------------------------------------------------------------- building

void QtUi::BuildMain() {
  Window& model = program_->frmMain;
  BoundWindow& bw = Bound(WindowId::Main);
  main_ = new MainWindow(*this);
  main_->setObjectName(Q(model.name));
  main_->setWindowIcon(QIcon(":/icons/quorvane.png"));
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
      if (c.name == "mnuEdit")
        connect(menu, &QMenu::aboutToShow, this,
                [this] { Run([this] { OnEditMenuOpen(*program_); }); });
      continue;
    }
    QMenu* menu = bw.menus[c.parent];
    if (!menu) continue;
    QAction* a = nullptr;
    if (c.caption == "-") {
      a = menu->addSeparator();
    } else {
      a = menu->addAction(Q(c.caption));
      if (!c.shortcut.empty()) a->setShortcut(QKeySequence(Q(c.shortcut)));
      a->setShortcutContext(Qt::WindowShortcut);
      std::string name = c.name;
      connect(a, &QAction::triggered, this, [this, name] { ClickControl(WindowId::Main, name); });
    }
    a->setObjectName(Q(c.name));
    bw.actions[c.index] = a;
  }

  // Esc is "< Back" while that button can be pressed.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), main_);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, [this] {
    Window& m = program_->frmMain;
    const Control* back = m.Find("btnBack");
    auto* button = qobject_cast<QPushButton*>(ControlWidget(WindowId::Main, "btnBack"));
    if (back && button && back->enabled && m.IsShown(*back) && m.enabled) button->click();
  });
  SetTabOrder(bw, model);
}

void QtUi::BuildDialog(WindowId id) {
  Window& model = program_->WindowOf(id);
  BoundWindow& bw = Bound(id);
  QWidget* top = nullptr;
  switch (id) {
    case WindowId::Splash: {
      auto* w = new PlainWindow(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint |
                                             Qt::WindowStaysOnTopHint);
      top = w;
      break;
    }
    case WindowId::Progress: {
      auto* w = new PlainWindow(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowStaysOnTopHint);
      top = w;
      break;
    }
    case WindowId::Prefs: {
      auto* d = new ModelDialog(main_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      d->enterClicksFocusedButton = true;
      top = d;
      break;
    }
    case WindowId::About: {
      auto* d = new ModelDialog(main_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      d->onEscape = [this] { Run([this] { AboutOk(*program_); }); };
      top = d;
      break;
    }
    case WindowId::Main:
      return;
  }
  top->setObjectName(Q(model.name));
  top->setWindowTitle(Q(model.caption));
  top->setWindowIcon(QIcon(":/icons/quorvane.png"));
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
    auto connectButton = [&](const char* name, void (*routine)(Program&)) {
      if (auto* b = qobject_cast<QPushButton*>(ControlWidget(id, name)))
        connect(b, &QPushButton::clicked, this, [this, routine] { Run([this, routine] { routine(*program_); }); });
    };
    connectButton("Command1", &PrefsAdd);
    connectButton("Command2", &PrefsRemove);
    connectButton("Command3", &PrefsReplace);
    connectButton("btnOK", &PrefsOk);
    if (auto* value = qobject_cast<QLineEdit*>(ControlWidget(id, "xValue")))
      connect(value, &QLineEdit::returnPressed, this, [this] { Run([this] { PrefsAdd(*program_); }); });
    for (QPushButton* b : top->findChildren<QPushButton*>()) b->setAutoDefault(false);
  }
  if (id == WindowId::About) {
    if (auto* b = qobject_cast<QPushButton*>(ControlWidget(id, "Command1"))) {
      b->setDefault(true);
      connect(b, &QPushButton::clicked, this, [this] { Run([this] { AboutOk(*program_); }); });
    }
  }
}

void QtUi::BuildControls(BoundWindow& bw, Window& model) {
  // Containers come after their contents in the control order: make them first.
  for (Control& c : model.controls)
    if (c.kind == ControlKind::Frame || c.kind == ControlKind::PictureBox)
      if (c.parent < 0) bw.widgets[c.index] = MakeWidget(bw, model, c, bw.client);
  for (Control& c : model.controls)
    if ((c.kind == ControlKind::Frame || c.kind == ControlKind::PictureBox) && c.parent >= 0) {
      QWidget* parent = bw.widgets[c.parent] ? bw.widgets[c.parent] : bw.client;
      bw.widgets[c.index] = MakeWidget(bw, model, c, parent);
    }
  for (Control& c : model.controls) {
    if (bw.widgets[c.index] || c.kind == ControlKind::Frame || c.kind == ControlKind::PictureBox)
      continue;
    QWidget* parent = c.parent >= 0 && bw.widgets[c.parent] ? bw.widgets[c.parent] : bw.client;
    QWidget* w = MakeWidget(bw, model, c, parent);
    bw.widgets[c.index] = w;
  }
  for (Control& c : model.controls)
    if (bw.widgets[c.index]) ConnectField(bw, model, c, bw.widgets[c.index]);
}

QWidget* QtUi::MakeWidget(BoundWindow& bw, Window& model, Control& c, QWidget* parent) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case ControlKind::Label: {
      auto* l = new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment((c.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      if (!c.transparent && c.backColor != 0xFFFFFFFF) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, ModelColor(c.backColor));
        l->setPalette(p);
        l->setAutoFillBackground(true);
      }
      w = l;
      break;
    }
    case ControlKind::TextBox:
      if (c.multiLine) {
        auto* e = new QPlainTextEdit(parent);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setTabChangesFocus(true);  // Tab walks the form; it is no character here
        w = e;
      } else {
        w = new QLineEdit(parent);
      }
      break;
    case ControlKind::Frame:
      w = new QGroupBox(parent);
      break;
    case ControlKind::CommandButton: {
      auto* b = new QPushButton(parent);
      b->setAutoDefault(model.id == WindowId::Main);  // Enter presses the focused button
      std::string name = c.name;
      WindowId id = model.id;
      if (id == WindowId::Main)
        connect(b, &QPushButton::clicked, this, [this, id, name] { ClickControl(id, name); });
      w = b;
      break;
    }
    case ControlKind::OptionButton: {
      // Exclusive, so that a screen reader hears a radio button; the binding
      // still shows "none chosen" when the model says so.
      w = new QRadioButton(parent);
      break;
    }
    case ControlKind::CheckBox:
      w = new QCheckBox(parent);
      break;
    case ControlKind::ComboBox: {
      auto* cb = new QComboBox(parent);
      cb->setProperty("qvNamedCombo", true);
      cb->setEditable(c.editable);
      if (c.editable) {
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setCompleter(nullptr);  // what is typed stays as typed
      }
      w = cb;
      break;
    }
    case ControlKind::ListBox:
      w = new QListWidget(parent);
      break;
    case ControlKind::PictureBox:
    case ControlKind::Image: {
      auto* l = new QLabel(parent);
      l->setAlignment(c.kind == ControlKind::Image ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
      if (c.backColor != 0xFFFFFFFF) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, ModelColor(c.backColor));
        l->setPalette(p);
        l->setAutoFillBackground(true);
      }
      w = l;
      break;
    }
    case ControlKind::Line: {
      auto* f = new QFrame(parent);
      f->setFrameShape(QFrame::HLine);
      f->setFrameShadow(QFrame::Sunken);
      w = f;
      break;
    }
    case ControlKind::ProgressBar: {
      auto* p = new QProgressBar(parent);
      p->setTextVisible(false);
      w = p;
      break;
    }
    case ControlKind::StatusBar:
      if (auto* mw = qobject_cast<QMainWindow*>(bw.top)) {
        w = mw->statusBar();
      } else {
        w = new QStatusBar(parent);
      }
      break;
    case ControlKind::CommonDialog:
    case ControlKind::MailMessage:
    case ControlKind::MailSession:
    case ControlKind::Menu:
      return nullptr;
  }
  w->setObjectName(Q(c.name));
  if (c.kind != ControlKind::StatusBar) w->setGeometry(ControlRect(model, c));
  return w;
}

void QtUi::ConnectField(BoundWindow& bw, Window& model, Control& c, QWidget* w) {
  Window* m = &model;
  const int index = c.index;
  auto control = [m, index]() -> Control& { return m->controls[index]; };
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    connect(e, &QLineEdit::textChanged, this, [this, control](const QString& t) {
      if (!syncing_) control().text = t.toStdString();
    });
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    connect(e, &QPlainTextEdit::textChanged, this, [this, control, e] {
      if (syncing_) return;
      Control& c = control();
      QString text = e->toPlainText();
      // The length limit counts a line break as the two characters it is stored as.
      auto stored = [](const QString& s) { return s.size() + s.count(QLatin1Char('\n')); };
      if (c.maxLength > 0 && stored(text) > c.maxLength) {
        QTextCursor cur = e->textCursor();
        int pos = cur.position();
        while (stored(text) > c.maxLength && pos > 0) {
          text.remove(--pos, 1);
        }
        while (stored(text) > c.maxLength) text.chop(1);
        ++syncing_;
        e->setPlainText(text);
        cur = e->textCursor();
        cur.setPosition(std::min<int>(pos, static_cast<int>(text.size())));
        e->setTextCursor(cur);
        --syncing_;
      }
      c.text = ToModelText(text);
    });
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    // toggled, not clicked: a screen reader's Toggle action chooses without a click.
    connect(r, &QRadioButton::toggled, this, [this, m, index](bool on) {
      if (syncing_ || !on) return;
      // Option buttons in one container form one group; a chosen one stays chosen.
      Control& chosen = m->controls[index];
      for (Control& other : m->controls)
        if (other.kind == ControlKind::OptionButton && other.parent == chosen.parent) other.value = 0;
      chosen.value = -1;
      Sync();
    });
  } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
    connect(cb, &QCheckBox::toggled, this, [this, control](bool on) {
      if (!syncing_) control().value = on ? 1 : 0;
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    connect(combo, &QComboBox::currentIndexChanged, this, [this, control, combo](int i) {
      if (syncing_) return;
      control().listIndex = i;
      control().text = combo->currentText().toStdString();
    });
    // A screen reader may choose an entry of the closed list through its item's own
    // action, which only selects it in the list: the combo box takes it as chosen.
    if (combo->view() && combo->view()->selectionModel())
      connect(combo->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
              [this, combo](const QItemSelection& selected) {
                if (syncing_ || selected.indexes().isEmpty() || combo->view()->isVisible()) return;
                int row = selected.indexes().first().row();
                if (row != combo->currentIndex()) combo->setCurrentIndex(row);
              });
    if (combo->isEditable())
      connect(combo, &QComboBox::editTextChanged, this, [this, control, combo](const QString& t) {
        if (syncing_) return;
        control().text = t.toStdString();
        control().listIndex = combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
      });
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    const bool prefsTable = model.id == WindowId::Prefs;
    connect(list, &QListWidget::currentRowChanged, this, [this, control, list, prefsTable](int row) {
      if (syncing_) return;
      control().listIndex = row;
      QListWidgetItem* item = list->item(row);
      control().text = item ? item->text().toStdString() : std::string();
      if (prefsTable && row >= 0) Run([this] { PrefsSelect(*program_); });
    });
  }
  (void)bw;
}

void QtUi::SetTabOrder(BoundWindow& bw, Window& model) {
  std::vector<const char*> order;
  if (model.id == WindowId::Main)
    order = {"EDIT1",  "EDIT2",  "EDIT3",  "EDIT4",   "EDIT5",     "btnNext",  "btnBack",
             "btnExit", "EDIT6", "SCROLL1", "RADIO1", "RADIO2",    "RADIO3",   "RADIO4",
             "RADIO5", "RADIO6", "CHECK1", "CHECK2",  "CHECK3",    "CHECK4",   "CHECK5",
             "CHECK6", "LIST1",  "LIST2",  "EDITLIST1", "EDITLIST2"};
  else if (model.id == WindowId::Prefs)
    order = {"autofill", "xField", "xValue", "Command1", "Command2", "Command3", "xfsize", "btnOK"};
  else if (model.id == WindowId::About)
    order = {"Command1"};
  QWidget* previous = nullptr;
  for (const char* name : order) {
    QWidget* w = ControlWidget(model.id, name);
    if (!w) continue;
    w->setFocusPolicy(Qt::StrongFocus);
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
    bw.tabOrder.push_back(w);
  }
}

bool QtUi::MoveFocusInTabOrder(bool forward) {
  const std::vector<QWidget*>& order = Bound(WindowId::Main).tabOrder;
  const int n = static_cast<int>(order.size());
  int from = -1;
  for (QWidget* w = QApplication::focusWidget(); w && from < 0; w = w->parentWidget())
    for (int i = 0; i < n; ++i)
      if (order[i] == w) from = i;
  if (from < 0) return false;
  for (int step = 1; step <= n; ++step) {
    QWidget* w = order[((from + (forward ? step : -step)) % n + n) % n];
    if (w->isVisible() && w->isEnabled()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return true;
}

// ---------------------------------------------------------------- model -> screen

void QtUi::Run(const std::function<void()>& handler) {
  if (!program_ || program_->ended) return;
  handler();
  Sync();
}

void QtUi::Sync() {
  if (!program_) return;
  ++syncing_;
  for (BoundWindow& bw : windows_)
    if (bw.top) SyncWindow(bw, program_->WindowOf(bw.id));
  --syncing_;
  if (program_->ended) QuitModalLoops();
}

void QtUi::SyncWindow(BoundWindow& bw, Window& model) {
  if (bw.top->windowTitle() != Q(model.caption)) bw.top->setWindowTitle(Q(model.caption));
  for (Control& c : model.controls) SyncControl(bw, model, c);
  SyncAccessibleNames(bw, model);
  auto geometry = [&] {
    if (bw.id == WindowId::Main)
      SyncMainGeometry(bw, model);
    else
      SyncDialogGeometry(bw, model);
  };
  geometry();
  if (bw.top->testAttribute(Qt::WA_ForceDisabled) == model.enabled) bw.top->setEnabled(model.enabled);
  const bool show = model.visible && !program_->ended;
  if (show != bw.top->isVisible()) {
    bw.top->setVisible(show);
    if (show) {
      bw.top->raise();
      geometry();  // the frame's size is known now
    }
  }
  SyncFocus(bw, model);
  if (!model.visible && bw.modalLoop) bw.modalLoop->quit();
}

void QtUi::SyncControl(BoundWindow& bw, Window& model, Control& c) {
  if (c.kind == ControlKind::Menu) {
    QAction* a = bw.actions[c.index];
    if (!a) return;
    if (c.caption != "-" && a->text() != Q(c.caption)) a->setText(Q(c.caption));
    if (a->isEnabled() != c.enabled) a->setEnabled(c.enabled);
    if (a->isVisible() != c.visible) a->setVisible(c.visible);
    return;
  }
  QWidget* w = bw.widgets[c.index];
  if (!w) return;
  if (c.kind != ControlKind::StatusBar) {
    QRect r = ControlRect(model, c);
    if (w->geometry() != r) w->setGeometry(r);
  }
  if (c.HasFont() && c.kind != ControlKind::StatusBar && c.fontSize > 0) {
    QFont f = w->font();
    bool change = std::abs(f.pointSizeF() - c.fontSize) > 0.01;
    if (!c.fontName.empty() && f.family() != Q(c.fontName)) {
      f.setFamilies({Q(c.fontName), QApplication::font().family()});
      change = true;
    }
    if (change) {
      f.setPointSizeF(c.fontSize);
      w->setFont(f);
    }
  }
  if (w->isHidden() == c.visible) w->setVisible(c.visible);
  // The control's own state, apart from a disabled window or frame around it.
  if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled) w->setEnabled(c.enabled);

  QSignalBlocker block(w);
  switch (c.kind) {
    case ControlKind::Label:
      if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != Q(c.caption)) l->setText(Q(c.caption));
        // A label tall enough for two lines wraps; a one-line label keeps its line
        // whole rather than showing the top half of a second one.
        bool wrap = l->height() >= 2 * l->fontMetrics().lineSpacing();
        if (l->wordWrap() != wrap) l->setWordWrap(wrap);
      }
      break;
    case ControlKind::Frame:
      if (auto* g = qobject_cast<QGroupBox*>(w); g && g->title() != Q(c.caption)) g->setTitle(Q(c.caption));
      break;
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      auto* b = qobject_cast<QAbstractButton*>(w);
      if (!b) break;
      if (b->text() != Q(c.caption)) b->setText(Q(c.caption));
      if (c.kind == ControlKind::CheckBox && b->isChecked() != (c.value == 1)) b->setChecked(c.value == 1);
      if (c.kind == ControlKind::OptionButton && b->isChecked() != (c.value != 0)) {
        // An exclusive button refuses to be cleared while it is its group's choice.
        b->setAutoExclusive(false);
        b->setChecked(c.value != 0);
        b->setAutoExclusive(true);
      }
      break;
    }
    case ControlKind::TextBox:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        int max = c.maxLength > 0 ? c.maxLength : 32767;
        if (e->maxLength() != max) e->setMaxLength(max);
        if (e->text() != Q(c.text)) e->setText(Q(c.text));
      } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = ToScreenText(c.text);
        if (e->toPlainText() != t) e->setPlainText(t);
      }
      break;
    case ControlKind::ComboBox:
      if (auto* cb = qobject_cast<QComboBox*>(w)) {
        bool same = cb->count() == static_cast<int>(c.items.size());
        for (int i = 0; same && i < cb->count(); ++i) same = cb->itemText(i) == Q(c.items[i]);
        if (!same) {
          cb->clear();
          for (const std::string& item : c.items) cb->addItem(Q(item));
        }
        int index = c.listIndex < static_cast<int>(c.items.size()) ? c.listIndex : -1;
        if (cb->currentIndex() != index) cb->setCurrentIndex(index);
        if (cb->isEditable() && cb->currentText() != Q(c.text)) cb->setEditText(Q(c.text));
      }
      break;
    case ControlKind::ListBox:
      if (auto* list = qobject_cast<QListWidget*>(w)) {
        bool same = list->count() == static_cast<int>(c.items.size());
        for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == Q(c.items[i]);
        if (!same) {
          list->clear();
          for (const std::string& item : c.items) list->addItem(Q(item));
        }
        int index = c.listIndex < static_cast<int>(c.items.size()) ? c.listIndex : -1;
        if (list->currentRow() != index) {
          list->setCurrentRow(index);
          if (index < 0) list->clearSelection();
        }
      }
      break;
    case ControlKind::PictureBox:
    case ControlKind::Image:
      if (auto* l = qobject_cast<QLabel*>(w)) {
        QString path = Q(c.picture);
        if (path.isEmpty() && c.name == "TITLEBMP") path = ":/images/splash.png";
        if (path.isEmpty() && c.name == "lblIcon") path = ":/icons/quorvane.png";
        if (l->property("qvPicture").toString() != path || l->property("qvPictureSize").toSize() != l->size()) {
          l->setProperty("qvPicture", path);
          l->setProperty("qvPictureSize", l->size());
          QPixmap pm;
          if (!path.isEmpty()) pm.load(path);
          if (!pm.isNull() && (pm.width() > l->width() || pm.height() > l->height()))
            pm = pm.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
          if (pm.isNull())
            l->clear();
          else
            l->setPixmap(pm);
        }
      }
      break;
    case ControlKind::ProgressBar:
      if (auto* p = qobject_cast<QProgressBar*>(w)) {
        if (p->minimum() != c.minimum || p->maximum() != c.maximum) p->setRange(c.minimum, c.maximum);
        if (p->value() != c.value) p->setValue(c.value);
      }
      break;
    default:
      break;
  }
}

void QtUi::SyncAccessibleNames(BoundWindow& bw, Window& model) {
  for (Control& c : model.controls) {
    QWidget* w = bw.widgets[c.index];
    if (!w) continue;
    switch (c.kind) {
      case ControlKind::TextBox:
      case ControlKind::ComboBox:
      case ControlKind::ListBox: {
        // A field is announced by its label; one without a label by its frame.
        QString name;
        const Control* label = NamingLabel(model, c);
        if (label) name = WithoutAccessKeys(Q(label->caption));
        if (name.trimmed().isEmpty() && c.parent >= 0)
          name = WithoutAccessKeys(Q(model.controls[c.parent].caption));
        if (label)
          if (auto* l = qobject_cast<QLabel*>(bw.widgets[label->index]); l && l->buddy() != w)
            l->setBuddy(w);
        // The text fields keep their required mark in the Tag.
        std::string mark = c.requiredMark;
        if (mark.empty() && c.tag == "Required") mark = c.tag;
        // A list is announced by its label; what is chosen in it comes after.
        QString description = Q(mark);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && description.isEmpty())
          description = combo->currentText();
        SetIfDifferent(w, name, description);
        break;
      }
      case ControlKind::CommandButton:
      case ControlKind::OptionButton:
      case ControlKind::CheckBox:
      case ControlKind::Frame:
        SetIfDifferent(w, WithoutAccessKeys(Q(c.caption)), QString());
        break;
      case ControlKind::Label:
        SetIfDifferent(w, Q(c.caption), QString());
        break;
      case ControlKind::PictureBox:
      case ControlKind::Image:
        if (c.name == "HOLDER") SetIfDifferent(w, "Page picture", QString());
        if (c.name == "TITLEBMP") SetIfDifferent(w, "Title picture", QString());
        if (c.name == "lblIcon") SetIfDifferent(w, "Program icon", QString());
        break;
      case ControlKind::ProgressBar:
        SetIfDifferent(w, "Progress", QString());
        break;
      default:
        break;
    }
  }
}

void QtUi::SyncMainGeometry(BoundWindow& bw, Window& model) {
  QWidget* top = bw.top;
  if (model.left != bw.shownLeft || model.top != bw.shownTop) {
    bw.shownLeft = model.left;
    bw.shownTop = model.top;
    top->move(Px(model.left), Px(model.top));
  }
  // The model holds the outer size; the frame's own size is known only once shown.
  if (model.state == WindowState::Normal && !top->isMaximized() && !top->isMinimized()) {
    QSize margins = top->frameGeometry().size() - top->size();
    QSize size(Px(model.width) - margins.width(), Px(model.height) - margins.height());
    if (top->size() != size) {
      inResize_ = true;
      top->resize(size);
      inResize_ = false;
    }
  }
}

void QtUi::SyncDialogGeometry(BoundWindow& bw, Window& model) {
  if (model.left != bw.shownLeft || model.top != bw.shownTop) {
    bw.shownLeft = model.left;
    bw.shownTop = model.top;
    bw.top->move(Px(model.left), Px(model.top));
  }
}

void QtUi::SyncFocus(BoundWindow& bw, Window& model) {
  if (model.activeControl < 0 || model.activeControl >= static_cast<int>(bw.widgets.size())) return;
  QWidget* w = bw.widgets[model.activeControl];
  if (!w || !bw.top->isVisible()) return;
  QWidget* current = bw.top->focusWidget();
  for (QWidget* p = current; p; p = p->parentWidget())
    if (p == w) return;
  if (w->isVisible() && w->isEnabled()) {
    w->setFocus(Qt::OtherFocusReason);
  } else if (current) {
    // The control the core chose cannot take the focus: the model follows the screen.
    for (size_t i = 0; i < bw.widgets.size(); ++i)
      if (bw.widgets[i] == current) model.activeControl = static_cast<int>(i);
  }
}

// ---------------------------------------------------------------- screen -> model

void QtUi::FocusChanged(QWidget* now) {
  if (syncing_ || !program_ || !now) return;
  for (BoundWindow& bw : windows_) {
    if (!bw.top || now->window() != bw.top) continue;
    for (QWidget* p = now; p && p != bw.top; p = p->parentWidget()) {
      for (size_t i = 0; i < bw.widgets.size(); ++i) {
        if (bw.widgets[i] != p) continue;
        ControlKind kind = program_->WindowOf(bw.id).controls[i].kind;
        if (kind == ControlKind::Frame || kind == ControlKind::PictureBox) return;
        program_->WindowOf(bw.id).activeControl = static_cast<int>(i);
        return;
      }
    }
  }
}

void QtUi::ClickControl(WindowId id, const std::string& name) {
  if (id != WindowId::Main) return;
  Run([this, name] { OnMainClick(*program_, name); });
}

void QtUi::MainWindowResized() {
  // While the models are being put on the screen, sizes come from the model.
  if (!program_ || !main_ || inResize_ || syncing_) return;
  Window& m = program_->frmMain;
  WindowState state = main_->isMinimized()   ? WindowState::Minimized
                      : main_->isMaximized() ? WindowState::Maximized
                                             : WindowState::Normal;
  QRect outer = main_->frameGeometry();
  if (state != WindowState::Minimized) {
    m.width = outer.width() * kTwipsPerPixel;
    m.height = outer.height() * kTwipsPerPixel;
  }
  m.state = state;
  inResize_ = true;
  Run([this] { OnMainResize(*program_); });
  inResize_ = false;
  // The core may have raised the size to its minimum: put that on the screen.
  Sync();
}

void QtUi::MainWindowMoved() {
  if (!program_ || !main_ || !main_->isVisible() || main_->isMinimized()) return;
  Window& m = program_->frmMain;
  QPoint p = main_->frameGeometry().topLeft();
  m.left = p.x() * kTwipsPerPixel;
  m.top = p.y() * kTwipsPerPixel;
  BoundWindow& bw = Bound(WindowId::Main);
  bw.shownLeft = m.left;
  bw.shownTop = m.top;
}

void QtUi::MainWindowClosing() {
  Run([this] { ExitProgram(*program_); });
}

bool QtUi::eventFilter(QObject* watched, QEvent* event) {
  // A widget that edits text claims Ctrl+C and the like before the menus see them.
  // An enabled menu item with that shortcut wins, as menu shortcuts do on Windows;
  // a disabled one leaves the key to the widget.
  if (event->type() == QEvent::ShortcutOverride && main_ && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() == main_) {
      auto* ke = static_cast<QKeyEvent*>(event);
      QKeySequence seq(ke->keyCombination());
      for (QAction* a : Bound(WindowId::Main).actions)
        if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == seq) {
          event->ignore();
          return true;
        }
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- access for tests

QWidget* QtUi::WindowWidget(WindowId id) const { return Bound(id).top; }

QWidget* QtUi::ControlWidget(WindowId id, std::string_view name) const {
  if (!program_) return nullptr;
  int i = program_->WindowOf(id).IndexOf(name);
  const BoundWindow& bw = Bound(id);
  return i < 0 || i >= static_cast<int>(bw.widgets.size()) ? nullptr : bw.widgets[i];
}

QAction* QtUi::MenuAction(std::string_view name) const {
  if (!program_) return nullptr;
  int i = program_->frmMain.IndexOf(name);
  const BoundWindow& bw = Bound(WindowId::Main);
  return i < 0 || i >= static_cast<int>(bw.actions.size()) ? nullptr : bw.actions[i];
}

QMainWindow* QtUi::MainWindowWidget() const { return main_; }

QString QtUi::WithoutAccessKeys(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

QStringList QtUi::FileDialogFilters(const std::string& filter) {
  QStringList parts = Q(filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString p = pattern.trimmed();
      if (p == QLatin1String("*.*")) {
        patterns << QStringLiteral("*");
        continue;
      }
      QString any;
      for (QChar ch : p) {
        if (ch.isLetter() && ch.toLower() != ch.toUpper())
          any += QLatin1Char('[') + ch.toUpper() + ch.toLower() + QLatin1Char(']');
        else
          any += ch;
      }
      patterns << any;
    }
    out << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
               QLatin1Char(')');
  }
  if (out.isEmpty()) out << QStringLiteral("All (*)");
  return out;
}

// ---------------------------------------------------------------- the Ui port

QWidget* QtUi::MessageParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (main_ && main_->isVisible() && main_->isEnabled()) return main_;
  return nullptr;
}

void QtUi::MessageBox(const std::string& prompt) {
  Sync();
  Beep();
  QString text = Q(prompt);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvane"), text, QMessageBox::Ok,
                  MessageParent());
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(QStringLiteral("Quorvane"));
  box.setAccessibleDescription(text);
  box.exec();
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::DoEvents() {
  Sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtUi::Sleep(int milliseconds) {
  Sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtUi::ShowWindow(WindowId window, bool modal) {
  if (!program_) return;
  Window& model = program_->WindowOf(window);
  BoundWindow& bw = Bound(window);
  model.loaded = true;
  model.visible = true;
  if (!modal || window == WindowId::Main) {
    Sync();
    if (bw.top->isVisible()) {
      bw.top->raise();
      if (window != WindowId::Splash && window != WindowId::Progress) bw.top->activateWindow();
    }
    return;
  }
  bw.top->setWindowModality(Qt::ApplicationModal);
  Sync();
  bw.top->activateWindow();
  QEventLoop loop;
  bw.modalLoop = &loop;
  if (model.visible && !program_->ended) loop.exec(QEventLoop::DialogExec);
  bw.modalLoop = nullptr;
  bw.top->setWindowModality(Qt::NonModal);
  // The window it was shown over takes the keyboard back, with or without a window manager.
  if (main_ && main_->isVisible() && !program_->ended) main_->activateWindow();
}

void QtUi::HideWindow(WindowId window) {
  if (!program_) return;
  program_->WindowOf(window).visible = false;
  Sync();
}

void QtUi::UnloadWindow(WindowId window) {
  if (!program_) return;
  Window& model = program_->WindowOf(window);
  model.visible = false;
  model.loaded = false;
  Sync();
}

void QtUi::SetOwnerToMain(WindowId window) {
  QWidget* top = Bound(window).top;
  if (!top || !main_ || window == WindowId::Main) return;
  top->winId();
  main_->winId();
  if (top->windowHandle() && main_->windowHandle())
    top->windowHandle()->setTransientParent(main_->windowHandle());
}

void QtUi::FocusMainWindow() {
  if (!main_ || !main_->isVisible()) return;
  main_->raise();
  main_->activateWindow();
}

ScreenSize QtUi::GetScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect r = screen->geometry();
  return {r.width() * kTwipsPerPixel, r.height() * kTwipsPerPixel};
}

bool QtUi::CanLoadPicture(const std::string& path) {
  QFileInfo info(Q(path));
  if (!info.isFile()) return false;
  QImageReader reader(info.absoluteFilePath());
  const QByteArray format = reader.format().toLower();
  static const QList<QByteArray> accepted = {"png", "bmp", "jpeg", "jpg", "gif"};
  return reader.canRead() && accepted.contains(format);
}

std::string QtUi::ShowFileDialog(const FileDialogRequest& request) {
  Sync();
  QFileDialog dialog(MessageParent(), request.save ? QStringLiteral("Save As") : QStringLiteral("Open"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & 0x2));
  dialog.setNameFilters(FileDialogFilters(request.filter));
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
  QString folder = lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_;
  dialog.setDirectory(folder);
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    QFileInfo chosen(files.first());
    lastFolder_ = dialog.directory().absolutePath();
    // The folder must exist; a name that is not there yet is fine.
    if (!chosen.absoluteDir().exists()) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QStringLiteral("The folder %1 does not exist.").arg(chosen.absolutePath()));
      continue;
    }
    return chosen.absoluteFilePath().toStdString();
  }
}

PrinterChoice QtUi::ShowPrinterDialog() {
  Sync();
  PrinterChoice choice;
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    choice.outcome = PrinterChoice::Outcome::Failed;
    choice.error = "No printers are installed";
    return choice;
  }
  QPrinter printer;
  QPrintDialog dialog(&printer, MessageParent());
  dialog.setWindowTitle(QStringLiteral("Print"));
  if (dialog.exec() != QDialog::Accepted) {
    choice.outcome = PrinterChoice::Outcome::Cancelled;
    return choice;
  }
  choice.outcome = PrinterChoice::Outcome::Chosen;
  choice.printerName = printer.printerName().toStdString();
  // "Print to file" has no printer name: hand on the file instead.
  if (choice.printerName.empty()) choice.printerName = printer.outputFileName().toStdString();
  return choice;
}

QWidget* QtUi::FocusedTextWidget() const {
  if (!main_) return nullptr;
  for (QWidget* w = main_->focusWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
      // An editable list's own line is not a text box.
      if (qobject_cast<QComboBox*>(w->parentWidget())) return nullptr;
      return w;
    }
    if (w == main_) break;
  }
  return nullptr;
}

void QtUi::SendCtrlEnd() {
  QTimer::singleShot(0, this, [this] {
    QWidget* w = FocusedTextWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->end(false);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->moveCursor(QTextCursor::End);
  });
}

void QtUi::SendEditCommand(EditCommand command) {
  QWidget* w = FocusedTextWidget();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    switch (command) {
      case EditCommand::Undo: e->undo(); break;
      case EditCommand::Cut: e->cut(); break;
      case EditCommand::Copy: e->copy(); break;
      case EditCommand::Paste: e->paste(); break;
      case EditCommand::Clear: e->del(); break;
    }
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    switch (command) {
      case EditCommand::Undo: e->undo(); break;
      case EditCommand::Cut: e->cut(); break;
      case EditCommand::Copy: e->copy(); break;
      case EditCommand::Paste: e->paste(); break;
      case EditCommand::Clear: e->textCursor().removeSelectedText(); break;
    }
  }
}

TextBoxState QtUi::GetTextBoxState() {
  TextBoxState state;
  QWidget* w = FocusedTextWidget();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    state.canUndo = e->isUndoAvailable();
    state.hasSelection = e->hasSelectedText();
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    state.canUndo = e->document()->isUndoAvailable();
    state.hasSelection = e->textCursor().hasSelection();
  }
  return state;
}

bool QtUi::ClipboardHasText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && !clipboard->text().isEmpty();
}

bool QtUi::OpenDocument(const std::string& path) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {Q(path)});
}

bool QtUi::AskPassword(const std::string& prompt, std::string& password) {
  Sync();
  QInputDialog dialog(MessageParent());
  dialog.setWindowTitle(QStringLiteral("Logon"));
  dialog.setLabelText(Q(prompt));
  dialog.setTextEchoMode(QLineEdit::Password);
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return false;
  password = dialog.textValue().toStdString();
  return true;
}

void QtUi::EndProgram() {
  std::fflush(nullptr);
  std::_Exit(0);
}

void QtUi::QuitModalLoops() {
  for (BoundWindow& bw : windows_)
    if (bw.modalLoop) bw.modalLoop->quit();
}

}  // namespace qv::qt
