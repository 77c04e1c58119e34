#include "qt/DatePicker.h"

#include <algorithm>

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/FieldTypes.h"

namespace qv::qt {
namespace {

const char* const kChooseDate = QT_TRANSLATE_NOOP("DatePicker", "Choose a date");
const FieldRule kDateRule{FieldRule::Type::Date};

// A small calendar sheet in the field's text colour, so that it follows the
// theme and needs no picture file.
QIcon CalendarIcon(const QLineEdit* field) {
  const qreal ratio = field->devicePixelRatioF();
  QPixmap pixmap(QSize(16, 16) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QColor ink = field->palette().color(QPalette::Text);
  p.setPen(QPen(ink, 1));
  p.drawRect(QRectF(1.5, 2.5, 13, 12));
  p.fillRect(QRectF(1.5, 2.5, 13, 3), ink);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) p.fillRect(QRectF(4 + col * 3.5, 8 + row * 3, 2, 2), ink);
  p.end();
  return QIcon(pixmap);
}

}  // namespace

DatePicker::DatePicker(QLineEdit* field) : QObject(field), field_(field) {
  setObjectName(QStringLiteral("DatePicker"));
  button_ = field->addAction(CalendarIcon(field), QLineEdit::TrailingPosition);
  button_->setObjectName(QStringLiteral("ChooseDate"));
  button_->setText(QCoreApplication::translate("DatePicker", kChooseDate));
  button_->setToolTip(QCoreApplication::translate("DatePicker", kChooseDate) + QStringLiteral(" (") +
                      QKeySequence(Qt::ALT | Qt::Key_Down).toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
  // The button QLineEdit makes for the action takes no focus: the keys of the
  // field open the calendar instead, and the button is named for the mouse user's
  // screen reader.
  for (QToolButton* b : field->findChildren<QToolButton*>())
    if (b->defaultAction() == button_)
      b->setAccessibleName(QCoreApplication::translate("DatePicker", kChooseDate));
  connect(button_, &QAction::triggered, this, &DatePicker::Open);
  field->installEventFilter(this);
}

DatePicker* DatePicker::Of(QLineEdit* field) {
  return field ? field->findChild<DatePicker*>(QStringLiteral("DatePicker"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

void DatePicker::Bind(QLineEdit* field, bool date) {
  DatePicker* picker = Of(field);
  if (!picker && !date) return;
  if (!picker) picker = new DatePicker(field);
  if (picker->button_->isVisible() != date) picker->button_->setVisible(date);
  if (!date && picker->popup_) picker->popup_->hide();
}

void DatePicker::Open() {
  if (!button_->isVisible() || !field_->isEnabled() || field_->isReadOnly()) return;
  if (!popup_) {
    popup_ = new QFrame(field_, Qt::Popup);
    popup_->setObjectName(QStringLiteral("DatePopup"));
    popup_->setFrameShape(QFrame::StyledPanel);
    popup_->setAccessibleName(QCoreApplication::translate("DatePicker", kChooseDate));
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(QStringLiteral("DateCalendar"));
    calendar_->setAccessibleName(QCoreApplication::translate("DatePicker", kChooseDate));
    calendar_->setGridVisible(true);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    // Enter and a double click activate a day; a single click picks it too, as a
    // drop-down calendar does.
    connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::Pick);
    connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::Pick);
    calendar_->installEventFilter(this);
  }
  // A window takes no font from the widget it belongs to: the calendar follows the
  // size the field is shown at.
  popup_->setFont(field_->font());
  const RuleContext context = RuleContext::Now(nullptr);
  const QDate typed = QDate::fromString(
      QString::fromStdString(StoredValue(kDateRule, field_->text().toStdString(), context)), Qt::ISODate);
  calendar_->setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
  popup_->adjustSize();
  // Below the field, its right edges lined up, and kept on the screen.
  QPoint at = field_->mapToGlobal(QPoint(field_->width() - popup_->width(), field_->height()));
  if (const QScreen* screen = field_->screen()) {
    const QRect area = screen->availableGeometry();
    if (at.y() + popup_->height() > area.bottom())
      at.setY(field_->mapToGlobal(QPoint(0, 0)).y() - popup_->height());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup_->width())));
  }
  popup_->move(at);
  popup_->show();
  calendar_->setFocus(Qt::PopupFocusReason);
}

void DatePicker::Pick() {
  const std::string iso = calendar_->selectedDate().toString(Qt::ISODate).toStdString();
  popup_->hide();
  field_->setFocus(Qt::PopupFocusReason);
  // Through setText, so that the field's own signal tells the model.
  field_->setText(QString::fromStdString(ShownValue(kDateRule, iso, RuleContext::Now(nullptr))));
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (watched == field_) {
    const bool opens = (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) ||
                       (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier);
    if (opens && button_->isVisible()) {
      Open();
      return true;
    }
  } else if (popup_ && key->key() == Qt::Key_Escape) {
    popup_->hide();
    field_->setFocus(Qt::PopupFocusReason);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::qt
