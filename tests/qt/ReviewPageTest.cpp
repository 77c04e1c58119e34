// The review page on the screen: the form text as it will be mailed, in a view
// the keyboard reaches, whose Edit links Tab walks and Enter follows.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>

#include "events/Events.h"
#include "output/Review.h"
#include "qt/QtTestSupport.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

const std::string kReviewedForm =
    "[Script]\r\n"
    "FormTitle=Desk Move\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=3\r\n"
    "Alias=Outbox Test\r\n"
    "Review=Yes\r\n"
    "I1=Welcome.\r\n"
    "I2=Who are you?\r\n"
    "F2FIELD=EDITS, Contact\r\n"
    "F2SWITCH=1\r\n"
    "F2LABELS=*Name\r\n"
    "I3=Anything else?\r\n"
    "F3FIELD=SCROLL, Notes\r\n"
    "F3SWITCH=1\r\n"
    "F3LABELS=Notes\r\n"
    "[Addressbook]\r\n"
    "Outbox Test=desk@example.com\r\n"
    "[Settings]\r\n";

class ReviewPage : public RunningForm {
 protected:
  void SetUp() override { StartOn(kReviewedForm); }
};

TEST_F(ReviewPage, ShowsTheMailedTextAndTabThenEnterOnAnEditLinkOpensItsPage) {
  Next();
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("Ada Lovelace");
  Next();
  qobject_cast<QPlainTextEdit*>(W("Notes"))->setPlainText("By the window, please.");
  Next();
  ASSERT_TRUE(ReviewShown(program));
  auto* view = qobject_cast<QTextBrowser*>(W("ReviewText"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(W("Edit1")->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), view) << "the keyboard starts on the form text";
  EXPECT_EQ(program.mainWindow[MainControl::StatusBar].caption, "Review before sending");

  // Line for line the mail body, an Edit link after each section's line.
  const std::string& body = program.mainWindow[MainControl::ReviewText].text;
  const QStringList shown = view->toPlainText().split(QChar(0x2029)).join('\n').split('\n');
  const QStringList mailed = QString::fromStdString(body).split(QStringLiteral("\n\r")).mid(1);
  ASSERT_EQ(shown.size(), mailed.size()) << view->toPlainText().toStdString();
  for (qsizetype i = 0; i < mailed.size(); ++i) {
    const bool section = mailed[i].startsWith(QStringLiteral("[ "));
    EXPECT_EQ(shown[i], section ? mailed[i] + QStringLiteral("   Edit") : mailed[i]) << i;
  }
  EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Name: Ada Lovelace")));

  // Tab reaches the first Edit link, which a screen reader hears by its section.
  PressKeyOnFocus(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_EQ(view->accessibleName(), QStringLiteral("Edit Contact"));
  PressKeyOnFocus(Qt::Key_Tab);
  EXPECT_EQ(view->accessibleName(), QStringLiteral("Edit Notes"));
  PressKeyOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(view->accessibleName(), QStringLiteral("Edit Contact"));

  PressKeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(program.currentPage, 2);
  EXPECT_FALSE(ReviewShown(program));
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(qobject_cast<QLineEdit*>(W("Edit1"))->text(), QStringLiteral("Ada Lovelace"));

  // Next on the page opened from the review comes back to it; Enter there sends.
  PressKeyOnFocus(Qt::Key_Return);
  ASSERT_TRUE(ReviewShown(program));
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_TRUE(ui.messages.empty());
  PressKeyOnFocus(Qt::Key_Return);
  EXPECT_FALSE(ReviewShown(program));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("saved in the Outbox folder"), std::string::npos) << ui.messages[0];
}

}  // namespace
}  // namespace qv::test
