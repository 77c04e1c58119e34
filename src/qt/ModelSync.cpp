#include "qt/ModelSync.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <cmath>

#include "qt/AccessibleNames.h"
#include "qt/DatePicker.h"
#include "qt/FieldLabel.h"
#include "qt/FieldNotes.h"
#include "qt/Pictures.h"
#include "qt/QtInternal.h"
#include "qt/ReviewView.h"
#include "qt/WidgetFactory.h"
#include "qt/WindowBuilder.h"

namespace qv::qt {

namespace {

// The field whose label this is: lblEdit1 names EDIT1, lblList2 names LIST2.
const Control* LabelledField(const Window& model, const Control& label) {
  for (const Control& c : model.controls)
    if (LabelIndexOf(model.id, c.index) == label.index) return &c;
  return nullptr;
}

bool IsRequired(const Control* field) { return field && field->required; }

// The review page's view is named by the Edit link the keyboard is on, over the
// name the control's caption gives it.
void NameReviewLink(BoundWindow& bw, const Window& model) {
  if (model.id != WindowId::Main) return;
  const int i = Index(MainControl::ReviewText);
  if (auto* review = dynamic_cast<ReviewView*>(bw.widgets[i]))
    review->ApplyAccessibleName(Q(model.controls[i].caption));
}

// A long list the user may type in (from a list file) shows, while they type, the
// entries that hold what they typed; choosing one puts it in the line. What is
// typed is never completed in the line itself, and short lists work as they always have.
void FilterWhileTyping(QComboBox* cb) {
  constexpr int kLongList = 21;  // "N/A" and the twenty entries a script's own list can hold
  const bool wanted = cb->isEditable() && cb->count() > kLongList;
  if (wanted == (cb->completer() != nullptr)) return;
  if (!wanted) {
    cb->setCompleter(nullptr);
    return;
  }
  auto* completer = new QCompleter(cb->model(), cb);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  completer->setFilterMode(Qt::MatchContains);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  cb->setCompleter(completer);
}

// What a label shows of its caption: the whole caption where it fits or where the
// label has room for more lines to wrap into; else as much as fits, ended by "…".
// The whole caption is the tooltip of a shortened one.
void ShowLabelText(QLabel* l, const QString& caption, bool required) {
  auto* field = dynamic_cast<FieldLabel*>(l);
  if (field) field->SetRequiredMark(required);
  const QFontMetrics fm = l->fontMetrics();
  const bool wrap = l->height() >= 2 * fm.lineSpacing();
  const int room = l->contentsRect().width();
  QString shown = caption;
  if (!wrap && fm.horizontalAdvance(caption) > room) shown = fm.elidedText(caption, Qt::ElideRight, room);
  const QString tip = shown != caption ? caption : QString();
  if (l->wordWrap() != wrap) l->setWordWrap(wrap);
  if (field) {
    field->SetCaption(shown);
  } else {
    if (l->textFormat() != Qt::PlainText) l->setTextFormat(Qt::PlainText);
    if (l->text() != shown) l->setText(shown);
  }
  if (l->toolTip() != tip) l->setToolTip(tip);
}

// The width an option button or check box takes beside its caption: the indicator
// and the gap after it.
int IndicatorWidth(QAbstractButton* b) {
  const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
  QStyle* style = b->style();
  return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
                            b) +
         style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                            nullptr, b) +
         4;
}

bool IsChoiceButton(QWidget* w) { return qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w); }

// An option button or check box whose caption is wider than the designed box (a
// larger font) takes the free room to its right in its frame, up to the frame's
// margin or the next control on its row, before its caption is shortened.
QRect WidenedForCaption(const Window& model, const Control& c, QWidget* w, QRect r) {
  auto* b = qobject_cast<QAbstractButton*>(w);
  QWidget* frame = w->parentWidget();
  if (!b || !frame || c.parent < 0 || !IsChoiceButton(w)) return r;
  const int need = IndicatorWidth(b) + w->fontMetrics().horizontalAdvance(Q(c.caption));
  if (need <= r.width()) return r;
  int limit = frame->width() - std::min(r.left(), 8);
  for (const Control& other : model.controls) {
    if (other.parent != c.parent || other.index == c.index || !other.visible) continue;
    const QRect o = ControlRect(other);
    if (o.left() >= r.right() && o.top() <= r.bottom() && o.bottom() >= r.top())
      limit = std::min(limit, o.left() - 4);
  }
  r.setWidth(std::max(r.width(), std::min(need, limit - r.left())));
  return r;
}

// An option button's or check box's caption, shortened with "…" when it is wider
// than the button leaves room for; the whole caption is then the tooltip.
void ShowButtonText(QAbstractButton* b, const QString& caption) {
  QString shown = caption;
  if (IsChoiceButton(b)) {
    const int room = b->width() - IndicatorWidth(b);
    const QFontMetrics fm = b->fontMetrics();
    if (fm.horizontalAdvance(caption) > room) shown = fm.elidedText(caption, Qt::ElideRight, room);
  }
  const QString tip = shown != caption ? caption : QString();
  // The form's own text: an "&" in it is shown, never an access key.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  if (b->text() != shown) b->setText(shown);
  if (b->toolTip() != tip) b->setToolTip(tip);
}

// "< Back" and "Next >" carry access keys on the screen (Alt+B, Alt+N; the menus
// use F, E and H); the model keeps the captions as they are.
QString ButtonTextWithAccessKey(const Window& model, const Control& c) {
  QString text = Q(c.caption);
  if (!model.Is(c, MainControl::BackButton) && !model.Is(c, MainControl::NextButton)) return text;
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  for (int i = 0; i < text.size(); ++i)
    if (text[i].isLetterOrNumber()) {
      text.insert(i, QLatin1Char('&'));
      break;
    }
  return text;
}

}  // namespace

ModelSync::ModelSync(BoundWindows& windows, WindowBuilder& builder, WidgetFactory& widgets)
    : windows_(windows), builder_(builder), widgets_(widgets) {}

void ModelSync::Sync() {
  Program* program = windows_.program;
  if (!program) return;
  ++windows_.syncing;
  for (BoundWindow& bw : windows_) {
    Window& model = program->WindowOf(bw.id);
    if (!bw.top && (model.loaded || model.visible)) builder_.Built(bw.id);
    if (bw.top) SyncWindow(bw, model);
  }
  if (windows_.syncOthers) windows_.syncOthers();
  --windows_.syncing;
  if (program->ended) QuitModalLoops();
}

QWidget* ModelSync::WindowWidget(WindowId id) {
  return windows_.program ? builder_.Built(id).top : windows_[id].top;
}

QWidget* ModelSync::ControlWidget(WindowId id, int i) {
  if (!windows_.program) return nullptr;
  BoundWindow& bw = builder_.Built(id);
  if (i < 0 || i >= static_cast<int>(bw.widgets.size())) return nullptr;
  if (!bw.widgets[i] && bw.Pending(i)) {
    Window& model = windows_.ModelOf(id);
    ++windows_.syncing;
    if (widgets_.MakePending(bw, model, model.controls[i])) {
      SyncControl(bw, model, model.controls[i]);
      SyncAccessibleNames(bw, model);
      NameReviewLink(bw, model);
    }
    --windows_.syncing;
  }
  return bw.widgets[i];
}

void ModelSync::SyncWindow(BoundWindow& bw, Window& model) {
  if (bw.top->windowTitle() != Q(model.caption)) bw.top->setWindowTitle(Q(model.caption));
  for (Control& c : model.controls) SyncControl(bw, model, c);
  if (bw.id == WindowId::Main) SyncFieldNotes(bw, model);
  SyncAccessibleNames(bw, model);
  NameReviewLink(bw, model);
  auto geometry = [&] {
    if (bw.id == WindowId::Main)
      SyncMainGeometry(bw, model);
    else
      SyncDialogGeometry(bw, model);
  };
  geometry();
  if (bw.id == WindowId::Main) {
    // A main window that takes no command keeps its menu bar: the menus still open,
    // their commands grey, and the window answers the user while long work runs.
    // Its fields and buttons take nothing.
    if (!bw.top->isEnabled()) bw.top->setEnabled(true);
    if (bw.client->testAttribute(Qt::WA_ForceDisabled) == model.enabled) bw.client->setEnabled(model.enabled);
  } else if (bw.top->testAttribute(Qt::WA_ForceDisabled) == model.enabled) {
    bw.top->setEnabled(model.enabled);
  }
  const bool show = model.visible && !windows_.program->ended;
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

void ModelSync::SyncControl(BoundWindow& bw, Window& model, Control& c) {
  if (c.kind == ControlKind::Menu) {
    QAction* a = bw.actions[c.index];
    if (!a) return;
    if (c.caption != "-" && a->text() != Q(c.caption)) a->setText(Q(c.caption));
    // The items of a main window that takes no command are grey; its menus open.
    const bool enabled = c.enabled && (model.enabled || c.parent < 0 || model.id != WindowId::Main);
    if (a->isEnabled() != enabled) a->setEnabled(enabled);
    if (a->isVisible() != c.visible) a->setVisible(c.visible);
    return;
  }
  QWidget* w = bw.widgets[c.index];
  if (!w && c.visible && bw.Pending(c.index)) w = widgets_.MakePending(bw, model, c);
  if (!w) return;
  QWidget* placed = PlacedWidget(w);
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
  if (c.kind != ControlKind::StatusBar) {
    QRect r = ControlRect(c);
    // A field's label lower than a line of its font grows upwards, into the gap
    // above its field, so that its text is not cut at the bottom.
    if (c.kind == ControlKind::Label && c.parent >= 0 && model.id == WindowId::Main) {
      const int line = w->fontMetrics().height();
      if (r.height() < line) r.setTop(r.bottom() + 1 - line);
    }
    if (model.id == WindowId::Main) {
      r = WidenedForCaption(model, c, placed, r);
      r.setHeight(r.height() - NoteRoom(c, placed));
    }
    if (placed->geometry() != r) placed->setGeometry(r);
  }
  if (placed != w && placed->isHidden() == c.visible) placed->setVisible(c.visible);
  if (w->isHidden() == c.visible) w->setVisible(c.visible);
  // The control's own state, apart from a disabled window or frame around it.
  if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled) w->setEnabled(c.enabled);

  QSignalBlocker block(w);
  switch (c.kind) {
    case ControlKind::Label:
      if (auto* review = dynamic_cast<ReviewView*>(w)) {
        if (c.visible) review->Show(c.text, windows_.program->reviewSections);
        break;
      }
      if (auto* l = qobject_cast<QLabel*>(w)) {
        if (placed != w) {
          // The instruction wraps within the width of its place and scrolls.
          if (l->text() != Q(c.caption)) l->setText(Q(c.caption));
          if (placed->accessibleName() != Q(c.caption)) placed->setAccessibleName(Q(c.caption));
          break;
        }
        // A label tall enough for two lines wraps; a one-line label keeps its line
        // whole rather than showing the top half of a second one, and is shortened.
        const Control* field = model.id == WindowId::Main ? LabelledField(model, c) : nullptr;
        ShowLabelText(l, Q(c.caption),
                      field &&
                          (field->kind == ControlKind::TextBox || field->kind == ControlKind::ComboBox) &&
                          IsRequired(field));
      }
      break;
    case ControlKind::Frame:
      if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // The multi-line field has no label of its own: its frame's title names it
        // and carries its required mark.
        // A group that asks for one of its boxes carries the mark itself.
        bool required = c.required;
        for (const Control& field : model.controls)
          if (field.parent == c.index && field.kind == ControlKind::TextBox && field.multiLine &&
              field.visible)
            required = required || IsRequired(&field);
        QString title = Q(c.caption) + (required ? QStringLiteral(" *") : QString());
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));  // a character, not an access key
        if (g->title() != title) g->setTitle(title);
      }
      break;
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      auto* b = qobject_cast<QAbstractButton*>(w);
      if (!b) break;
      if (c.kind == ControlKind::CommandButton) {
        const QString text = ButtonTextWithAccessKey(model, c);
        if (b->text() != text) b->setText(text);
        if (windows_.nextKey && model.Is(c, MainControl::NextButton))
          windows_.nextKey->setEnabled(QKeySequence::mnemonic(text) != QKeySequence(Qt::ALT | Qt::Key_N));
      } else {
        ShowButtonText(b, Q(c.caption));
      }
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
        DatePicker::Bind(e, c.rule.type == FieldRule::Type::Date);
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
          FilterWhileTyping(cb);
        }
        int index = c.listIndex < static_cast<int>(c.items.size()) ? c.listIndex : -1;
        if (cb->currentIndex() != index) cb->setCurrentIndex(index);
        if (QLineEdit* line = cb->lineEdit(); line && c.maxLength > 0 && line->maxLength() != c.maxLength)
          line->setMaxLength(c.maxLength);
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
        // A hidden window's picture waits until the window is shown: it may well
        // change before then (the splash's own picture is replaced by the form's).
        if (!model.visible) break;
        const QString builtIn = model.Is(c, SplashControl::TitlePicture)
                                    ? QStringLiteral(":/images/splash.png")
                                : model.Is(c, AboutControl::Icon) ? QStringLiteral(":/icons/quorvane.png")
                                                                  : QString();
        const QString path = c.picture.empty() ? builtIn : Q(c.picture);
        if (l->property("qvPicture").toString() != path ||
            l->property("qvPictureSize").toSize() != l->size()) {
          l->setProperty("qvPicture", path);
          l->setProperty("qvPictureSize", l->size());
          QPixmap pm = path.isEmpty() ? QPixmap() : LoadPicture(path);
          // A file that passed the picture check and still does not decode (one cut
          // short) is a picture that cannot be loaded: the box keeps its own.
          if (pm.isNull() && !builtIn.isEmpty() && path != builtIn) pm = LoadPicture(builtIn);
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
    case ControlKind::StatusBar:
      if (auto* label = w->findChild<QLabel*>(Q(c.name) + "Text")) {
        if (label->text() != Q(c.caption)) label->setText(Q(c.caption));
        if (label->accessibleName() != Q(c.caption)) label->setAccessibleName(Q(c.caption));
      }
      break;
    default:
      break;
  }
}

void ModelSync::SyncMainGeometry(BoundWindow& bw, Window& model) {
  QWidget* top = bw.top;
  if (model.left != bw.shownLeft || model.top != bw.shownTop) {
    bw.shownLeft = model.left;
    bw.shownTop = model.top;
    top->move(WholePixels(model.left), WholePixels(model.top));
  }
  // The model's outer size is the window with its menu bar and status bar. A window
  // manager's title bar and borders come on top of it: taking them off would shrink
  // the client area and cut off the buttons at its bottom.
  if (model.state == WindowState::Normal && !top->isMaximized() && !top->isMinimized()) {
    QSize size(WholePixels(model.width), WholePixels(model.height));
    if (top->size() != size) {
      windows_.inResize = true;
      top->resize(size);
      windows_.inResize = false;
    }
  }
}

void ModelSync::SyncDialogGeometry(BoundWindow& bw, Window& model) {
  if (model.left != bw.shownLeft || model.top != bw.shownTop) {
    bw.shownLeft = model.left;
    bw.shownTop = model.top;
    bw.top->move(WholePixels(model.left), WholePixels(model.top));
  }
}

void ModelSync::SyncFocus(BoundWindow& bw, Window& model) {
  if (model.activeControl < 0 || model.activeControl >= static_cast<int>(bw.widgets.size())) return;
  QWidget* w = bw.widgets[model.activeControl];
  if (!w || !bw.top->isVisible()) return;
  QWidget* current = bw.top->focusWidget();
  for (QWidget* p = current; p; p = p->parentWidget())
    if (p == w || p == PlacedWidget(w)) return;
  if (w->isVisible() && w->isEnabled()) {
    // After a submission the keyboard goes to the instruction line, which tells what
    // became of the form; a click on it still does not take the keyboard from a field.
    // Until then it takes no focus: Qt lays out a focusable label as a rich document,
    // at every size the window asks of it.
    if (bw.id == WindowId::Main && model.activeControl == Index(MainControl::Instruction) &&
        w->focusPolicy() == Qt::NoFocus)
      w->setFocusPolicy(Qt::TabFocus);
    w->setFocus(Qt::OtherFocusReason);
  } else if (current) {
    // The control the core chose cannot take the focus: the model follows the screen.
    for (size_t i = 0; i < bw.widgets.size(); ++i)
      if (bw.widgets[i] == current) model.activeControl = static_cast<int>(i);
  }
}

void ModelSync::QuitModalLoops() {
  for (BoundWindow& bw : windows_)
    if (bw.modalLoop) bw.modalLoop->quit();
}

}  // namespace qv::qt
