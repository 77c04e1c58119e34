// The Outbox window by keyboard alone: File > Outbox... (Alt+F, U) opens it on the
// forms waiting, the arrows choose one, Enter opens its text, Delete deletes it
// after the question, Tab reaches the sent forms, and Esc closes the window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTreeWidget>

#include "output/OutboxFiles.h"
#include "qt/QtTestSupport.h"

namespace qv::test {
namespace {

const std::string kForm =
    "[Script]\r\nFormTitle=Desk Move\r\nPageBitmap=page.png\r\nTitleBitmap=title.png\r\nTotalPages=2\r\n"
    "Alias=Service Desk\r\nI1=Welcome.\r\nI2=Thank you.\r\n";

std::string Message(const std::string& to, const std::string& subject) {
  return "To: " + to + "\r\nSubject: " + subject +
         "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nProduct: " + subject +
         "\r\n";
}

class OutboxView : public RunningForm {
 protected:
  std::string first, second;
  void SetUp() override {
    first = folder.Write("Outbox/1000-a.eml", Message("desk@example.org", "Desk Move - 1/3/27 9:00 AM"));
    second = folder.Write("Outbox/2000-b.eml", Message("desk@example.org", "Chair - 1/3/27 9:30 AM"));
    folder.Write("Outbox/Sent/0500-c.eml", Message("desk@example.org", "Old - 1/2/27 8:00 AM"));
    ASSERT_TRUE(KeepLastError(first, "the mail server refused the recipient"));
    StartOn(kForm);
    Settle();
  }
  // What the background did, taken by the window's thread as the program takes it.
  void Settle() {
    ASSERT_TRUE(program.backgroundWork && program.backgroundWork->WaitIdle());
    Pump();
  }
  QString StatusText() {
    auto* text = ui.MainWindowWidget()->statusBar()->findChild<QLabel*>("StatusBarText");
    return text ? text->text() : QString();
  }
};

TEST_F(OutboxView, OpensFromTheMenuAndIsWorkedByKeyboardAlone) {
  EXPECT_EQ(StatusText(), QString::fromUtf8("Page 1 of 2 · 2 forms waiting in the Outbox"));
  PressKeyOnFocus(Qt::Key_F, Qt::AltModifier);
  auto* fileMenu = ui.MainWindowWidget()->findChild<QMenu*>("FileMenu");
  ASSERT_TRUE(fileMenu && fileMenu->isVisible());
  PressKey(fileMenu, Qt::Key_U, Qt::NoModifier, QStringLiteral("u"));
  Pump();
  Settle();
  QWidget* window = ui.Outbox().Window();
  ASSERT_TRUE(window && window->isVisible());
  QTreeWidget* waiting = ui.Outbox().WaitingList();
  ASSERT_EQ(waiting->topLevelItemCount(), 2);
  EXPECT_EQ(waiting->topLevelItem(0)->text(1), "Desk Move");
  EXPECT_EQ(waiting->topLevelItem(0)->text(2), "1/3/27 9:00 AM");
  EXPECT_EQ(ui.Outbox().SentList()->topLevelItemCount(), 1);
  EXPECT_EQ(QApplication::focusWidget(), waiting);
  // The chosen form's last error is read in full, not only in its column.
  EXPECT_EQ(window->findChild<QLabel*>("OutboxNote")->text(),
            "Last error: the mail server refused the recipient");

  PressKeyOnFocus(Qt::Key_Down);
  PressKeyOnFocus(Qt::Key_Return);
  auto* text = window->findChild<QPlainTextEdit*>("OutboxText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().contains("Product: Chair")) << text->toPlainText().toStdString();

  QString asked;
  AnswerNextQuestion(QMessageBox::Yes, &asked);
  PressKeyOnFocus(Qt::Key_Delete);
  EXPECT_TRUE(asked.contains("\"Chair\"")) << asked.toStdString();
  EXPECT_FALSE(FileExists(second));
  EXPECT_TRUE(FileExists(first));
  EXPECT_EQ(waiting->topLevelItemCount(), 1);
  EXPECT_EQ(StatusText(), QString::fromUtf8("Page 1 of 2 · 1 form waiting in the Outbox"));

  // Tab reaches the sent forms: the one marked is the one the commands act on.
  PressKeyOnFocus(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui.Outbox().SentList());
  EXPECT_EQ(program.outbox.selected, 1);
  EXPECT_FALSE(window->findChild<QWidget*>("OutboxSendNow")->isEnabled()) << "a sent form is not sent again";

  PressKeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(program.outbox.visible);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace qv::test
