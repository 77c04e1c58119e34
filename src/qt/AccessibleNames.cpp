#include "qt/AccessibleNames.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "qt/QtInternal.h"

namespace qv::qt {
namespace {

// The label whose caption names a field: lblEdit1 -> EDIT1, lblList2 -> LIST2,
// lblEditList1 -> EDITLIST1; in the Preferences dialog, Label1 and Label2.
const Control* NamingLabel(const Window& model, const Control& field) {
  const int label = LabelIndexOf(model.id, field.index);
  return label < 0 ? nullptr : &model.controls[label];
}

void SetIfDifferent(QWidget* w, const QString& name, const QString& description) {
  if (w->accessibleName() != name) w->setAccessibleName(name);
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

}  // namespace

void SyncAccessibleNames(BoundWindow& bw, Window& model) {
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
        // A dialog's own label may carry an access key; the form author's "&" is a character.
        if (label)
          name = model.id == WindowId::Main ? Q(label->caption) : WithoutAccessKeys(Q(label->caption));
        if (name.trimmed().isEmpty() && c.parent >= 0) name = Q(model.controls[c.parent].caption);
        if (label)
          if (auto* l = qobject_cast<QLabel*>(bw.widgets[label->index]); l && l->buddy() != w) l->setBuddy(w);
        const std::string mark = c.required ? "Required" : "";
        // What is wrong with the field comes first, then the form's hint for it,
        // then its required mark. A list is announced by its label; what is chosen
        // in it comes after.
        QString description = Q(!c.problem.empty() ? c.problem : !c.hint.empty() ? c.hint : mark);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && description.isEmpty())
          description = combo->currentText();
        SetIfDifferent(w, name, description);
        if (w->property("qvRequired").toBool() != !mark.empty()) w->setProperty("qvRequired", !mark.empty());
        // The line of an editable list takes the keyboard: it answers to the same name.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
          SetIfDifferent(combo->lineEdit(), name, QString());
        break;
      }
      case ControlKind::CommandButton:
        SetIfDifferent(w, WithoutAccessKeys(Q(c.caption)), QString());
        break;
      case ControlKind::OptionButton:
      case ControlKind::CheckBox:
        // The form's own words, in which an "&" is a character. An option or box
        // tells what its frame found wrong with the choice.
        SetIfDifferent(w, Q(c.caption), c.parent >= 0 ? Q(model.controls[c.parent].problem) : QString());
        break;
      case ControlKind::Frame:
        SetIfDifferent(w, Q(c.caption), Q(c.problem));
        break;
      case ControlKind::Label:
        SetIfDifferent(w, Q(c.caption), QString());
        break;
      case ControlKind::PictureBox:
      case ControlKind::Image:
        if (model.Is(c, MainControl::PagePicture))
          SetIfDifferent(w, QCoreApplication::translate("AccessibleName", "Page picture"), QString());
        if (model.Is(c, SplashControl::TitlePicture))
          SetIfDifferent(w, QCoreApplication::translate("AccessibleName", "Title picture"), QString());
        if (model.Is(c, AboutControl::Icon))
          SetIfDifferent(w, QCoreApplication::translate("AccessibleName", "Program icon"), QString());
        break;
      case ControlKind::ProgressBar:
        SetIfDifferent(w, QCoreApplication::translate("AccessibleName", "Progress"), QString());
        break;
      default:
        break;
    }
  }
}

QString WithoutAccessKeys(const QString& caption) {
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

}  // namespace qv::qt
