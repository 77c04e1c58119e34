#include "qt/FieldGroup.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include "qt/FieldNotes.h"

namespace qv::qt {

void FieldGroup::SetRequiredMark(bool required) {
  if (required_ == required) return;
  required_ = required;
  update();
}

void FieldGroup::paintEvent(QPaintEvent* event) {
  if (!required_ || title().isEmpty()) {
    QGroupBox::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  // The title's place as the whole title takes it; the style draws all of it but the
  // mark, which goes at its end in its own colour.
  const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  const QString mark = option.text.right(1);
  option.text.chop(1);
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
  // Bold, as a label's mark is.
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(isEnabled() ? ErrorColour(palette())
                             : palette().color(QPalette::Disabled, QPalette::WindowText));
  painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic, mark);
}

}  // namespace qv::qt
