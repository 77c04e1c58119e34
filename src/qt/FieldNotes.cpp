#include "qt/FieldNotes.h"

#include <QLabel>
#include <QStringList>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "qt/QtInternal.h"

namespace qv::qt {
namespace {

// A note is at most this many lines; a longer one ends in "…" and is whole in its
// tooltip and in the field's accessible description.
constexpr int kNoteLines = 2;
constexpr int kNoteGap = 1;     // between the field and its note
constexpr int kFrameWidth = 2;  // the problem frame, drawn just outside the field

double Luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The frame around a field with a problem. It lets every click through to the field.
class ProblemFrame : public QWidget {
 public:
  explicit ProblemFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(ErrorColour(palette()), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0,
                                             -kFrameWidth / 2.0));
  }
};

bool TakesNotes(const Control& c) {
  return c.kind == ControlKind::TextBox || c.kind == ControlKind::ComboBox ||
         c.kind == ControlKind::ListBox || c.kind == ControlKind::Frame;
}

QFont NoteFont(const QFont& fieldFont) {
  QFont f = fieldFont;
  if (f.pointSizeF() > 0) f.setPointSizeF(std::max(6.0, f.pointSizeF() - 1));
  return f;
}
QFont NoteFont(const QWidget* field) { return NoteFont(field->font()); }

// As high as that many lines are laid out, leading and all.
int LinesHeight(const QFontMetrics& fm, int width, int lines) {
  return fm
      .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap,
                    QStringList(lines, QStringLiteral("x")).join(QLatin1Char('\n')))
      .height();
}

// The text as it fits `lines` lines of `width`: whole, or cut at a word and ended by "…".
QString Fitted(const QString& text, const QFontMetrics& fm, int width, int lines) {
  auto height = [&](const QString& t) {
    return fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, t).height();
  };
  const int room = LinesHeight(fm, width, lines);
  if (height(text) <= room) return text;
  QString cut = text;
  while (!cut.isEmpty() && height(cut + QStringLiteral("…")) > room) {
    const int space = cut.lastIndexOf(QLatin1Char(' '));
    cut.truncate(space > 0 ? space : cut.size() - 1);
  }
  return cut + QStringLiteral("…");
}

// Where the note of a frame's problem goes: beneath the lowest of its visible
// options or boxes, in the frame's own coordinates.
QRect FrameNoteRect(const BoundWindow& bw, const Window& model, const Control& frame, const QWidget* box) {
  int bottom = 0, left = 8;
  bool any = false;
  for (const Control& child : model.controls) {
    if (child.parent != frame.index || !child.visible) continue;
    const QWidget* w = bw.widgets[child.index];
    const QRect r = w ? PlacedWidget(const_cast<QWidget*>(w))->geometry() : ControlRect(child);
    if (!any || r.bottom() > bottom) bottom = r.bottom();
    if (!any || r.left() < left) left = r.left();
    any = true;
  }
  return QRect(left, bottom + 1 + kNoteGap, std::max(0, box->width() - 2 * left), 0);
}

template <class T>
T* Companion(QWidget* parent, const QString& name) {
  for (QObject* child : parent->children())
    if (child->objectName() == name)
      if (auto* t = dynamic_cast<T*>(child)) return t;
  return nullptr;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ErrorColour(const QPalette& palette) {
  const QColor background = palette.color(QPalette::Active, QPalette::Window);
  // The deep red the form has always marked required fields in on a light
  // background; a light red on a dark one.
  for (const QColor& red : {QColor(0xb0, 0x00, 0x20), QColor(0xff, 0x8a, 0x80), QColor(0xff, 0xb4, 0xab)})
    if (ContrastRatio(red, background) >= 4.5) return red;
  return palette.color(QPalette::Active, QPalette::WindowText);
}

QColor HintColour(const QPalette& palette) {
  const QColor background = palette.color(QPalette::Active, QPalette::Window);
  const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
  auto over = [&](const QColor& c) {
    const double a = c.alphaF();
    return QColor::fromRgbF(c.redF() * a + background.redF() * (1 - a),
                            c.greenF() * a + background.greenF() * (1 - a),
                            c.blueF() * a + background.blueF() * (1 - a));
  };
  const QColor placeholder = over(palette.color(QPalette::Active, QPalette::PlaceholderText));
  if (ContrastRatio(placeholder, background) >= 4.5) return placeholder;
  // A placeholder too faint to read as a line of help: the text colour, softened
  // only as far as it still reads.
  for (double t = 0.55; t < 1.0; t += 0.05) {
    const QColor mixed = QColor::fromRgbF(text.redF() * t + background.redF() * (1 - t),
                                          text.greenF() * t + background.greenF() * (1 - t),
                                          text.blueF() * t + background.blueF() * (1 - t));
    if (ContrastRatio(mixed, background) >= 4.5) return mixed;
  }
  return text;
}

int NoteLinesHeight(const QFont& fieldFont) {
  return LinesHeight(QFontMetrics(NoteFont(fieldFont)), 1000, kNoteLines) + kNoteGap + 1;
}

void SyncFieldNotes(BoundWindow& bw, const Window& model) {
  for (const Control& c : model.controls) {
    if (!TakesNotes(c)) continue;
    QWidget* field = bw.widgets[c.index];
    if (!field) continue;
    QWidget* placed = PlacedWidget(field);
    QWidget* parent = placed->parentWidget();
    if (!parent) continue;
    const bool frame = c.kind == ControlKind::Frame;
    // A frame shows only a problem of its options; a field its problem, else its hint.
    const std::string& said = !c.problem.empty() || frame ? c.problem : c.hint;
    const bool shown = c.visible && !said.empty();
    const QString noteName = Q(c.name) + QStringLiteral("Note");
    const QString markName = Q(c.name) + QStringLiteral("ProblemFrame");
    // A frame's note sits inside the frame, below its options; a field's in the
    // field's own container, below the field.
    QWidget* noteParent = frame ? placed : parent;
    auto* note = Companion<QLabel>(noteParent, noteName);
    auto* mark = Companion<ProblemFrame>(parent, markName);
    if (!shown) {
      if (note && !note->isHidden()) note->hide();
      if (mark && !mark->isHidden()) mark->hide();
      continue;
    }
    if (!note) {
      note = new QLabel(noteParent);
      note->setObjectName(noteName);
      note->setTextFormat(Qt::PlainText);
      note->setWordWrap(true);
      note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      note->setFocusPolicy(Qt::NoFocus);
      // The field announces its note in its description; the label itself is not read twice.
      note->setAccessibleName(QString());
    }
    const bool problem = !c.problem.empty();
    QPalette colours = note->palette();
    colours.setColor(QPalette::WindowText,
                     problem ? ErrorColour(parent->palette()) : HintColour(parent->palette()));
    if (note->palette() != colours) note->setPalette(colours);
    if (note->font() != NoteFont(field)) note->setFont(NoteFont(field));
    const QFontMetrics fm(note->font());
    QRect r = frame ? FrameNoteRect(bw, model, c, placed)
                    : QRect(placed->x(), placed->geometry().bottom() + 1 + kNoteGap, placed->width(), 0);
    const QString whole = Q(said);
    const QString fitted = Fitted(whole, fm, std::max(1, r.width()), kNoteLines);
    r.setHeight(
        fm.boundingRect(QRect(0, 0, std::max(1, r.width()), 10000), Qt::TextWordWrap, fitted).height());
    if (note->text() != fitted) note->setText(fitted);
    const QString tip = fitted != whole ? whole : QString();
    if (note->toolTip() != tip) note->setToolTip(tip);
    if (note->geometry() != r) note->setGeometry(r);
    if (note->isHidden()) note->show();
    note->raise();

    if (!problem) {
      if (mark && !mark->isHidden()) mark->hide();
      continue;
    }
    if (!mark) {
      mark = new ProblemFrame(parent);
      mark->setObjectName(markName);
    }
    // Just outside the field, but never past its container's edges: a group that
    // fills the page to its bottom would otherwise show a frame open at the bottom.
    const QRect around = placed->geometry()
                             .adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth)
                             .intersected(parent->rect());
    if (mark->geometry() != around) mark->setGeometry(around);
    if (mark->isHidden()) mark->show();
    mark->raise();
  }
}

}  // namespace qv::qt
