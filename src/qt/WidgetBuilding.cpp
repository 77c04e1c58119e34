// One widget per control of a window model, and the signals that write what the user
// does with it back into the model.
#include "qt/QtUi.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <algorithm>

#include "events/Events.h"
#include "qt/FieldLabel.h"
#include "qt/QtInternal.h"

namespace qv::qt {
namespace {

QColor ModelColor(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Paints the control's designed background colour, where it has one.
void FillBackground(QWidget* w, const Control& c) {
  if (c.backColor == 0xFFFFFFFF) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ModelColor(c.backColor));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// A control stands in its frame when that is made, else on the window itself.
QWidget* ParentOf(const BoundWindow& bw, const Control& c) {
  return c.parent >= 0 && bw.widgets[c.parent] ? bw.widgets[c.parent] : bw.client;
}

}  // namespace

void QtUi::BuildControls(BoundWindow& bw, Window& model) {
  // Containers come after their contents in the control order: make them first.
  for (Control& c : model.controls)
    if (c.kind == ControlKind::Frame || c.kind == ControlKind::PictureBox)
      if (c.parent < 0) bw.widgets[c.index] = MakeWidget(bw, model, c, ParentOf(bw, c));
  for (Control& c : model.controls)
    if ((c.kind == ControlKind::Frame || c.kind == ControlKind::PictureBox) && c.parent >= 0)
      bw.widgets[c.index] = MakeWidget(bw, model, c, ParentOf(bw, c));
  bw.pending.assign(model.controls.size(), 0);
  for (Control& c : model.controls) {
    if (bw.widgets[c.index] || c.kind == ControlKind::Frame || c.kind == ControlKind::PictureBox) continue;
    // The main window's fields, and the labels in their frames, wait until their page
    // shows them: most pages show a few of them, and the first page often none.
    if (model.id == WindowId::Main && c.parent >= 0 && !c.visible) {
      bw.pending[c.index] = 1;
      continue;
    }
    bw.widgets[c.index] = MakeWidget(bw, model, c, ParentOf(bw, c));
  }
  for (Control& c : model.controls)
    if (bw.widgets[c.index]) ConnectField(bw, model, c, bw.widgets[c.index]);
}

QWidget* QtUi::MakePending(BoundWindow& bw, Window& model, Control& c) {
  bw.pending[c.index] = 0;
  QWidget* w = MakeWidget(bw, model, c, ParentOf(bw, c));
  bw.widgets[c.index] = w;
  if (!w) return nullptr;
  ConnectField(bw, model, c, w);
  SetTabOrder(bw, model);
  return w;
}

QWidget* QtUi::MakeWidget(BoundWindow& bw, Window& model, Control& c, QWidget* parent) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case ControlKind::Label: {
      QScrollArea* area = nullptr;
      if (model.id == WindowId::Main && c.index == Index(MainControl::Instruction)) {
        // A long instruction wraps and scrolls within its place instead of being cut off.
        area = new QScrollArea(parent);
        area->setObjectName(Q(c.name) + "Area");
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFocusPolicy(Qt::NoFocus);
        area->viewport()->setAutoFillBackground(false);
        area->setAutoFillBackground(false);
        // While the instruction is too long to show whole, its place is a Tab stop
        // whose arrow keys scroll it.
        connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, area, [area](int min, int max) {
          area->setFocusPolicy(max > min ? Qt::StrongFocus : Qt::NoFocus);
        });
      }
      // A label that names a field gets the field as its buddy, and so shows its
      // caption as a FieldLabel: without access keys. The others show plain text.
      bool namesField = false;
      for (const Control& field : model.controls)
        namesField = namesField || LabelIndexOf(model.id, field.index) == c.index;
      QLabel* l = area ? new QLabel(nullptr) : namesField ? new FieldLabel(parent) : new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment((c.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      if (!c.transparent) FillBackground(l, c);
      if (area) {
        l->setAutoFillBackground(false);
        area->setWidget(l);
        l->setProperty("qvPlaced", QVariant::fromValue<QWidget*>(area));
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
      // Enter anywhere else in the main window goes to the next page, as in every
      // wizard. Not auto-default: that would drop the mark when it loses the focus.
      if (model.id == WindowId::Main && c.index == Index(MainControl::NextButton)) {
        b->setAutoDefault(false);
        b->setDefault(true);
      }
      const int index = c.index;
      WindowId id = model.id;
      if (id == WindowId::Main)
        connect(b, &QPushButton::clicked, this, [this, id, index] { ClickControl(id, index); });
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
      FillBackground(l, c);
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
        // A label, not a painted message, so that a screen reader can read it.
        QStatusBar* bar = mw->statusBar();
        auto* text = new QLabel(bar);
        text->setObjectName(Q(c.name) + "Text");
        text->setTextFormat(Qt::PlainText);
        bar->addWidget(text, 1);
        w = bar;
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
  if (c.kind != ControlKind::StatusBar) PlacedWidget(w)->setGeometry(ControlRect(model, c));
  return w;
}

void QtUi::ConnectField(BoundWindow& bw, Window& model, Control& c, QWidget* w) {
  Window* m = &model;
  const int index = c.index;
  auto control = [m, index]() -> Control& { return m->controls[index]; };
  // Each edit of a main-window field makes the page's savepoint due.
  const bool main = model.id == WindowId::Main;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    connect(e, &QLineEdit::textChanged, this, [this, control, main](const QString& t) {
      if (syncing_) return;
      control().text = t.toStdString();
      if (main) SavepointSoon();
    });
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    connect(e, &QPlainTextEdit::textChanged, this, [this, control, e, main] {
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
      if (main) SavepointSoon();
    });
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    // toggled, not clicked: a screen reader's Toggle action chooses without a click.
    connect(r, &QRadioButton::toggled, this, [this, m, index, main](bool on) {
      if (syncing_ || !on) return;
      // A chosen one stays chosen: only choosing another clears it.
      m->ChooseOption(index);
      Sync();
      if (main) SavepointSoon();
    });
  } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
    connect(cb, &QCheckBox::toggled, this, [this, control, main](bool on) {
      if (syncing_) return;
      control().value = on ? 1 : 0;
      if (main) SavepointSoon();
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A list announces its chosen entry in its description: keep that in step.
    BoundWindow* bound = &bw;
    connect(combo, &QComboBox::currentIndexChanged, this, [this, control, combo, bound, m, main](int i) {
      if (syncing_) return;
      control().listIndex = i;
      control().text = combo->currentText().toStdString();
      SyncAccessibleNames(*bound, *m);
      if (main) SavepointSoon();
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
      connect(combo, &QComboBox::editTextChanged, this,
              [this, control, combo, bound, m, main](const QString& t) {
                if (syncing_) return;
                control().text = t.toStdString();
                control().listIndex = combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
                SyncAccessibleNames(*bound, *m);
                if (main) SavepointSoon();
              });
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    const bool prefsTable = model.id == WindowId::Prefs;
    connect(list, &QListWidget::currentRowChanged, this, [this, control, list, prefsTable](int row) {
      if (syncing_) return;
      control().listIndex = row;
      QListWidgetItem* item = list->item(row);
      control().text = item ? item->text().toStdString() : std::string();
      if (prefsTable && row >= 0) Run([this] { OnPrefsSelect(*program_); });
    });
  }
}

}  // namespace qv::qt
