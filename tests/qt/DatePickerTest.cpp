// The calendar of a date field as a keyboard user meets it: the button is there
// and named, Alt+Down and F4 open the calendar on the field's day, Enter writes
// the day chosen, Esc leaves the field as it was; other fields get none.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include "events/Events.h"
#include "qt/DatePicker.h"
#include "qt/QtTestSupport.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

const std::string kForm =
    "[Script]\r\n"
    "FormTitle=Leave\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=2\r\n"
    "Alias=Outbox Test\r\n"
    "I1=Welcome.\r\n"
    "I2=When?\r\n"
    "F2FIELD=EDITS, Leave\r\n"
    "F2SWITCH=1,2\r\n"
    "F2LABELS=First day,Reason\r\n"
    "F2TYPE1=date\r\n"
    "[Settings]\r\n";

class DatePickerUse : public RunningForm {
 protected:
  void SetUp() override {
    StartOn(kForm);
    Next();
    ASSERT_EQ(program.currentPage, 2);
  }

  QLineEdit* Field(std::string_view name) {
    return qobject_cast<QLineEdit*>(ui.ControlWidget(WindowId::Main, name));
  }
};

TEST_F(DatePickerUse, OpensFromTheKeyboardAndWritesThePickedDay) {
  QLineEdit* field = Field("Edit1");
  qt::DatePicker* picker = qt::DatePicker::Of(field);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->button()->isVisible());
  EXPECT_EQ(picker->button()->text(), "Choose a date");
  QToolButton* button = nullptr;
  for (QToolButton* b : field->findChildren<QToolButton*>())
    if (b->defaultAction() == picker->button()) button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(AccessibleName(button), "Choose a date");

  field->setFocus();
  Pump();
  Type(field, "2028-02-28");
  PressKey(field, Qt::Key_Down, Qt::AltModifier);
  QCalendarWidget* calendar = picker->calendar();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2028, 2, 28));
  // The next day is the leap day; Enter takes it.
  PressKeyOnFocus(Qt::Key_Right);
  PressKeyOnFocus(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(field->text(), "2028-02-29");
  EXPECT_EQ(program.mainWindow[MainControl::Edit1].text, "2028-02-29");
  EXPECT_EQ(program.currentPage, 2) << "Enter in the calendar is no Next";

  PressKey(field, Qt::Key_F4);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2028, 2, 29));
  PressKeyOnFocus(Qt::Key_Right);
  PressKeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(field->text(), "2028-02-29");
}

TEST_F(DatePickerUse, AFieldThatAsksForNoDateHasNoCalendar) {
  QLineEdit* reason = Field("Edit2");
  EXPECT_EQ(qt::DatePicker::Of(reason), nullptr);
  reason->setFocus();
  Pump();
  PressKey(reason, Qt::Key_F4);
  EXPECT_EQ(qt::DatePicker::Of(reason), nullptr);
  EXPECT_EQ(reason->text(), "");
}

}  // namespace
}  // namespace qv::test
