/*
 * Shows a caption exactly as written and can paint a required mark after its last line. The
 * caption is stored with each "&" doubled, and reading it back undoes that. The mark is never part
 * of the text: a right margin keeps room for it, and painting lays the caption out a second time
 * to find where its last line ends.
 */
#include "qt/FieldLabel.h"
#include "qt/FieldNotes.h"

#include <QPainter>
#include <QTextLayout>

namespace qv::qt {
namespace {

const QString kMark = QStringLiteral("\u00A0*");

}  // namespace

void FieldLabel::SetCaption(const QString& caption) {
  // A label with a buddy reads "&x" as an access key; "&&" is a plain "&".
  QString text = caption;
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  if (textFormat() != Qt::PlainText) setTextFormat(Qt::PlainText);
  if (this->text() != text) setText(text);
}

QString FieldLabel::Caption() const {
  QString caption = text();
  caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return caption;
}

QFont FieldLabel::MarkFont() const {
  QFont f = font();
  f.setBold(true);
  return f;
}

int FieldLabel::MarkWidth() const { return QFontMetrics(MarkFont()).horizontalAdvance(kMark) + 2; }

void FieldLabel::SetRequiredMark(bool required) {
  // The margin is compared too, because the mark's width follows the font: the same call after a
  // font change still renews the room.
  if (required_ == required && contentsMargins().right() == (required ? MarkWidth() : 0)) return;
  required_ = required;
  setContentsMargins(0, 0, required ? MarkWidth() : 0, 0);
  update();
}

void FieldLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!required_) return;
  // Where the text's last line ends, laid out as the label lays it out.
  const QRect area = contentsRect();
  // This layout must use the same font, wrapping and width as the label, or the mark lands away
  // from the text.
  QTextLayout layout(Caption(), font());
  QTextOption option(alignment());
  option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  qreal y = 0, lineTop = 0, lineEnd = 0, ascent = fontMetrics().ascent();
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(area.width());
    line.setPosition(QPointF(0, y));
    lineTop = y;
    lineEnd = line.naturalTextWidth();
    if (alignment() & Qt::AlignHCenter) lineEnd += (area.width() - lineEnd) / 2;
    ascent = line.ascent();
    y += line.height();
  }
  layout.endLayout();
  QPainter painter(this);
  painter.setFont(MarkFont());
  painter.setPen(isEnabled() ? ErrorColour(palette())
                             : palette().color(QPalette::Disabled, QPalette::WindowText));
  painter.drawText(QPointF(area.left() + lineEnd, area.top() + lineTop + ascent), kMark);
}

}  // namespace qv::qt
