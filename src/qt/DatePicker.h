#pragma once
// The calendar of a date field: a button at the right end of the field, named
// "Choose a date", and Alt+Down or F4 in the field open a calendar below it;
// Enter or a click on a day writes that day into the field in the form the field
// shows dates in, Esc closes it. What a day is shown as, and what the field's
// text means as a day, the core says (ShownValue, StoredValue).
#include <QObject>

class QAction;
class QCalendarWidget;
class QFrame;
class QLineEdit;

namespace qv::qt {

class DatePicker : public QObject {
 public:
  // Gives a one-line field its calendar while `date` holds; a field that never
  // was a date field gets nothing.
  static void Bind(QLineEdit* field, bool date);
  // The calendar of a field, if it has one (for the tests and the screen reader).
  static DatePicker* Of(QLineEdit* field);

  QAction* button() const { return button_; }
  QCalendarWidget* calendar() const { return calendar_; }
  // Opens the calendar on the field's day, or today when the field holds none.
  void Open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DatePicker(QLineEdit* field);
  void Pick();

  QLineEdit* field_;
  QAction* button_;
  QFrame* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace qv::qt
