#include "qt/WidgetFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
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

#include "qt/AttachmentList.h"
#include "qt/ChoiceButton.h"
#include "qt/FieldGroup.h"
#include "qt/FieldLabel.h"
#include "qt/InputRouter.h"
#include "qt/PageLayout.h"
#include "qt/QtInternal.h"
#include "qt/ReviewView.h"

namespace qv::qt {
namespace {

QColor ModelColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Paints the control's designed background colour, where it has one.
void FillBackground(QWidget* w, const Control& c) {
  if (!c.backColor) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ModelColor(*c.backColor));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// A control stands in its frame when that is made, else on the window itself (on
// the main window: on its page, or in the button row).
QWidget* ParentOf(const BoundWindow& bw, const Control& c) {
  if (bw.id == WindowId::Main) return MainParentOf(bw, c);
  return c.parent >= 0 && bw.widgets[c.parent] ? bw.widgets[c.parent] : bw.client;
}

}  // namespace

WidgetFactory::WidgetFactory(BoundWindows& windows, InputRouter& input) : windows_(windows), input_(input) {}

void WidgetFactory::BuildControls(BoundWindow& bw, Window& model) {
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
    if (model.id == WindowId::Main && (c.parent >= 0 || model.Is(c, MainControl::ReviewText)) && !c.visible) {
      bw.pending[c.index] = 1;
      continue;
    }
    bw.widgets[c.index] = MakeWidget(bw, model, c, ParentOf(bw, c));
  }
  for (Control& c : model.controls)
    if (bw.widgets[c.index]) input_.ConnectField(bw, model, c, bw.widgets[c.index]);
}

QWidget* WidgetFactory::MakePending(BoundWindow& bw, Window& model, Control& c) {
  bw.pending[c.index] = 0;
  QWidget* w = MakeWidget(bw, model, c, ParentOf(bw, c));
  bw.widgets[c.index] = w;
  if (!w) return nullptr;
  input_.ConnectField(bw, model, c, w);
  SetTabOrder(bw, model);
  return w;
}

QWidget* WidgetFactory::MakeWidget(BoundWindow& bw, Window& model, Control& c, QWidget* parent) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case ControlKind::Label: {
      if (model.Is(c, MainControl::ReviewText)) {
        // The review page's form text: a read-only view whose Edit links open a page.
        w = new ReviewView(parent, [this](int page) { input_.EditReviewSection(page); });
        break;
      }
      QScrollArea* area = nullptr;
      if (model.id == WindowId::Main && c.index == Index(MainControl::Instruction)) {
        // A long instruction wraps and scrolls within its place instead of being cut off.
        area = new InstructionArea(parent);
        area->setObjectName(Q(c.name) + "Area");
      }
      // A label that names a field of the main window gets the field as its buddy,
      // and so shows its caption as a FieldLabel: without access keys, for the form
      // author wrote it. The dialogs' own labels give their fields access keys.
      bool namesField = false;
      for (const Control& field : model.controls)
        namesField = namesField || LabelIndexOf(model.id, field.index) == c.index;
      const bool authors = namesField && model.id == WindowId::Main;
      QLabel* l = area ? new QLabel(nullptr) : authors ? new FieldLabel(parent) : new QLabel(parent);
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
      w = new FieldGroup(parent);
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
      w = b;
      break;
    }
    case ControlKind::OptionButton: {
      // Exclusive, so that a screen reader hears a radio button; the binding
      // still shows "none chosen" when the model says so.
      w = new ChoiceButton<QRadioButton>(parent);
      break;
    }
    case ControlKind::CheckBox:
      w = new ChoiceButton<QCheckBox>(parent);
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
      if (model.Is(c, MainControl::FileList))
        w = new AttachmentList(
            parent, [this](const std::vector<std::string>& paths) { input_.DropFiles(paths); },
            [this](const std::string& png) { input_.PasteImage(png); },
            [this] { input_.RemoveChosenFile(); });
      else
        w = new QListWidget(parent);
      break;
    case ControlKind::PictureBox:
    case ControlKind::Image: {
      auto* l = model.id == WindowId::Main && c.kind == ControlKind::PictureBox ? new PagePicture(parent)
                                                                                : new QLabel(parent);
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
  if (c.kind == ControlKind::StatusBar) return w;
  if (model.id == WindowId::Main)
    LayOutMainControl(bw, model, c, PlacedWidget(w));
  else
    w->setGeometry(ControlRect(c));
  return w;
}

void WidgetFactory::SetTabOrder(BoundWindow& bw, Window& model) {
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
