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
#include <QTimer>
#include <string>
#include <cmath>

#include "qt/AccessibleNames.h"
#include "qt/DatePicker.h"
#include "qt/ChoiceButton.h"
#include "qt/FieldGroup.h"
#include "qt/FieldLabel.h"
#include "qt/MailPage.h"
#include "qt/FieldNotes.h"
#include "qt/PageLayout.h"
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
// label may wrap it (the main window's, which its layout gives the lines they need,
// and one with room for more lines); else as much as fits, ended by "…". The whole
// caption is the tooltip of a shortened one.
void ShowLabelText(QLabel* l, const QString& caption, bool required, bool laidOut) {
  auto* field = dynamic_cast<FieldLabel*>(l);
  if (field) field->SetRequiredMark(required);
  const QFontMetrics fm = l->fontMetrics();
  const bool wrap = laidOut || l->height() >= 2 * fm.lineSpacing();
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

// An option button's or check box's caption: shown whole where it has the room, and
// shortened with "…" beside a tooltip of the whole where not (ChoiceButton.h).
void ShowButtonText(QAbstractButton* b, const QString& caption) {
  if (auto* choice = dynamic_cast<ChoiceCaption*>(b)) {
    choice->SetCaption(caption);
    return;
  }
  QString shown = caption;
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));  // a character, not an access key
  if (b->text() != shown) b->setText(shown);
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
  if (bw.id == WindowId::Main) {
    SyncNoteRooms(bw, model);
    SyncFieldNotes(bw, model);
  }
  if (bw.id == WindowId::Prefs) SyncPrefsPages(bw, model);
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
    // Long work started from a modal dialog (Test connection in Preferences) must
    // still take Cancel: its window is modal over that dialog then.
    if (show && bw.id == WindowId::Progress)
      bw.top->setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal);
    bw.top->setVisible(show);
    if (show) {
      bw.top->raise();
      geometry();  // the frame's size is known now
    }
  }
  SyncFocus(bw, model);
  if (!model.visible && bw.modalLoop) bw.modalLoop->quit();
  if (bw.id == WindowId::Main && show) {
    // A field group first shown at a font may need more room than the window has:
    // once its layouts have run, the window grows as far as the screen lets it. The
    // group shown again at that font leaves the size the user gave the window.
    std::string shownFor = std::to_string(model[MainControl::Edit1].fontSize);
    for (const Control& c : model.controls)
      if ((c.kind == ControlKind::Frame || model.Is(c, MainControl::ReviewText)) && c.visible)
        shownFor += "/" + c.name;
    if (bw.grownFor.insert(shownFor).second) QTimer::singleShot(0, bw.top, [this] { GrowMainToShowPage(); });
  }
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
  bool fontChanged = false;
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
      fontChanged = true;
    }
  } else if (c.HasFont() && c.kind != ControlKind::StatusBar && c.fontName.empty() &&
             w->testAttribute(Qt::WA_SetFont)) {
    // No size of the program's own: the desktop's font, as the window inherits it.
    w->setFont(QFont());
    fontChanged = true;
  }
  // The main window's layouts place its widgets; the dialogs stand where the model says.
  if (c.kind != ControlKind::StatusBar && model.id != WindowId::Main) {
    const QRect r = ControlRect(c);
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
          const bool textChanged = l->text() != Q(c.caption);
          if (textChanged) l->setText(Q(c.caption));
          if (placed->accessibleName() != Q(c.caption)) placed->setAccessibleName(Q(c.caption));
          if (auto* area = dynamic_cast<InstructionArea*>(placed); area && (textChanged || fontChanged))
            area->FollowText();
          break;
        }
        // A label tall enough for two lines wraps; a one-line label keeps its line
        // whole rather than showing the top half of a second one, and is shortened.
        const Control* field = model.id == WindowId::Main ? LabelledField(model, c) : nullptr;
        ShowLabelText(l, Q(c.caption),
                      field &&
                          (field->kind == ControlKind::TextBox || field->kind == ControlKind::ComboBox) &&
                          IsRequired(field),
                      model.id == WindowId::Main);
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
        if (auto* group = dynamic_cast<FieldGroup*>(g)) group->SetRequiredMark(required);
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
        if (e->placeholderText() != Q(c.placeholder)) e->setPlaceholderText(Q(c.placeholder));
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
          // Kept whole for a picture whose place the layout makes smaller (PageLayout.h).
          l->setProperty("qvPictureSource", QVariant::fromValue(pm));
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
    top->move(KeptOnScreen(top, QPoint(WholePixels(model.left), WholePixels(model.top))));
  }
  // The model's outer size is the window with its menu bar and status bar. A window
  // manager's title bar and borders come on top of it: taking them off would shrink
  // the client area and cut off the buttons at its bottom. It is put on the screen
  // when the model asks for another size than the screen last gave it, as much of
  // it as the screen has room for; the page scrolls in a smaller window.
  if (model.state == WindowState::Normal && !top->isMaximized() && !top->isMinimized()) {
    if (model.width != bw.shownWidth || model.height != bw.shownHeight) {
      bw.shownWidth = model.width;
      bw.shownHeight = model.height;
      const QSize size = FittedToScreen(top, QSize(WholePixels(model.width), WholePixels(model.height)));
      if (top->size() != size) {
        windows_.inResize = true;
        top->resize(size);
        windows_.inResize = false;
      }
    }
  }
}

void ModelSync::GrowMainToShowPage() {
  BoundWindow& bw = windows_[WindowId::Main];
  Program* program = windows_.program;
  if (!program || !bw.top || !bw.top->isVisible() || bw.top->isMaximized() || bw.top->isMinimized()) return;
  const QSize grow = GrowthToShowPage(bw);
  // A resize of the user's own: the model takes the new size as it takes theirs.
  if (!grow.isNull()) bw.top->resize(bw.top->size() + grow);
  // A window centred at a size larger than the screen's, or grown, is brought back
  // onto the screen, now and once the window manager has framed it.
  KeepFrameOnScreen(bw.top);
  QTimer::singleShot(250, bw.top, [top = bw.top] { KeepFrameOnScreen(top); });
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
