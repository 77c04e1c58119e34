// What a screen reader user meets when driving the window through its accessible
// interfaces rather than the mouse: actions answer at once, the keyboard comes back
// to the main window after a message, and a list's announced choice stays current.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "model/Windows.h"
#include "qt/QtTestSupport.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// The real message box; only the end of the process is held back.
class MessageBoxUi : public qt::QtFrontEnd {
 public:
  bool ended = false;
  void EndProgram() override { ended = true; }
};

// Presses OK on the next modal window that comes up, noting whether `flag` was
// already set at that moment.
class ModalCloser {
 public:
  explicit ModalCloser(const bool& flag) : flag_(flag) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      seen = true;
      flagWhenSeen = flag_;
      timer_.stop();
      for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->text().remove('&') == "OK") {
          b->click();
          return;
        }
      modal->close();
    });
    timer_.start();
  }
  bool seen = false;
  bool flagWhenSeen = false;

 private:
  const bool& flag_;
  QTimer timer_;
};

template <class UiType>
class ScreenReaderBase : public ::testing::Test {
 protected:
  TempFolder folder;
  Program program;
  UiType ui;

  void SetUp() override {
    program.programFolder = folder.path();
    folder.Write("quorvane.html", "<html><body><p id=\"filling\">Help</p></body></html>");
    ui.Attach(program);
    program.mainWindow.visible = true;
    ui.Sync();
    Activate(ui.MainWindowWidget());
  }
  QWidget* W(std::string_view name) { return ui.ControlWidget(WindowId::Main, name); }

  void ShowEdits() {
    Control& f = program.mainWindow[MainControl::EditGroup];
    f.visible = f.enabled = true;
    f.left = 210;
    f.top = 70;
    for (Control& c : program.mainWindow.controls)
      if (c.parent == f.index) c.visible = c.enabled = true;
    ui.Sync();
    Pump();
  }

  // A menu item as a screen reader finds it: a child of its menu's accessible interface.
  QAccessibleInterface* AccessibleMenuItem(std::string_view name) {
    QAction* a = ui.MenuAction(name);
    if (!a) return nullptr;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(a->parent());
    if (!menu) return nullptr;
    for (int i = 0; i < menu->childCount(); ++i)
      if (menu->child(i) && menu->child(i)->object() == a) return menu->child(i);
    return nullptr;
  }
};

using ScreenReader = ScreenReaderBase<TestQtUi>;
using ScreenReaderMessages = ScreenReaderBase<MessageBoxUi>;

// The accessibility bus waits for the answer to an action; a menu command that opens
// a modal dialog must not hold that answer back until the dialog is closed.
TEST_F(ScreenReader, MenuItemPressAnswersBeforeItsDialogComesUp) {
  QAccessibleInterface* about = AccessibleMenuItem("AboutMenu");
  ASSERT_NE(about, nullptr);
  ASSERT_NE(about->actionInterface(), nullptr);
  bool returned = false;
  ModalCloser closer(returned);
  about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  returned = true;
  for (int i = 0; i < 50 && !closer.seen; ++i) Pump();
  ASSERT_TRUE(closer.seen) << "the About box never came up";
  EXPECT_TRUE(closer.flagWhenSeen) << "the action only answered once the dialog was closed";
  Pump();
  EXPECT_FALSE(program.aboutWindow.visible);
}

TEST_F(ScreenReader, MenuItemPressClosesTheMenuItWasPressedIn) {
  auto* help = qobject_cast<QMenu*>(ui.MenuAction("HelpContentsMenu")->parent());
  ASSERT_NE(help, nullptr);
  help->popup(ui.MainWindowWidget()->mapToGlobal(QPoint(10, 10)));
  Pump();
  ASSERT_TRUE(help->isVisible());
  QAccessibleInterface* contents = AccessibleMenuItem("HelpContentsMenu");
  ASSERT_NE(contents, nullptr);
  contents->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  Pump();
  EXPECT_EQ(ui.helpShown.size(), 1u);
  EXPECT_FALSE(help->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A command already running holds the window disabled; one that was pressed meanwhile
// does not start inside it.
TEST_F(ScreenReader, MenuItemPressedWhileAnotherCommandHoldsTheWindowDoesNotStart) {
  QAccessibleInterface* contents = AccessibleMenuItem("HelpContentsMenu");
  ASSERT_NE(contents, nullptr);
  contents->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  program.mainWindow.enabled = false;  // as the progress window of a running command leaves it
  ui.Sync();
  Pump();
  EXPECT_TRUE(ui.helpShown.empty());
  program.mainWindow.enabled = true;
  ui.Sync();
  contents->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  Pump();
  EXPECT_EQ(ui.helpShown.size(), 1u);
}

TEST_F(ScreenReader, MenuItemPressRunsItsCommand) {
  QAccessibleInterface* exit = AccessibleMenuItem("ExitMenu");
  ASSERT_NE(exit, nullptr);
  exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  Pump();
  EXPECT_TRUE(ui.ended);
}

// Without a window manager nothing gives the keyboard back when a message box
// closes; the user would type into nowhere.
TEST_F(ScreenReaderMessages, KeyboardReturnsToTheMainWindowAfterAMessage) {
  ShowEdits();
  W("Edit2")->setFocus();
  Pump();
  bool unused = false;
  ModalCloser closer(unused);
  ui.MessageBox("Name is a required field.", MessageKind::Warning);
  ASSERT_TRUE(closer.seen);
  Pump();
  EXPECT_EQ(QApplication::activeWindow(), ui.MainWindowWidget());
  EXPECT_EQ(QApplication::focusWidget(), W("Edit2"));
}

// The chosen entry is announced in the list's description; it follows the user's
// choice at once, not only after the next page change.
TEST_F(ScreenReader, ListDescriptionFollowsTheUsersChoice) {
  for (MainControl name : {MainControl::ListGroup, MainControl::EditListGroup}) {
    Control& frame = program.mainWindow[name];
    frame.visible = frame.enabled = true;
    for (Control& c : program.mainWindow.controls)
      if (c.parent == frame.index) c.visible = c.enabled = true;
  }
  program.mainWindow[MainControl::List1].items = {"N/A", "Laptop", "Phone"};
  program.mainWindow[MainControl::List1].listIndex = 0;
  program.mainWindow[MainControl::EditList1].items = {"N/A", "Berlin"};
  program.mainWindow[MainControl::EditList1].listIndex = 0;
  program.mainWindow[MainControl::EditList1].text = "N/A";
  ui.Sync();
  Pump();
  auto* list1 = qobject_cast<QComboBox*>(W("List1"));
  ASSERT_NE(list1, nullptr);
  EXPECT_EQ(list1->accessibleDescription(), "N/A");
  list1->setCurrentIndex(2);  // as the user's choice in the open list does
  EXPECT_EQ(program.mainWindow[MainControl::List1].text, "Phone");
  EXPECT_EQ(list1->accessibleDescription(), "Phone");

  auto* editlist = qobject_cast<QComboBox*>(W("EditList1"));
  ASSERT_NE(editlist, nullptr);
  // Typing goes to the list's own line, which is announced by the list's label.
  program.mainWindow[MainControl::EditList1Label].caption = "Application";
  ui.Sync();
  EXPECT_EQ(AccessibleName(editlist->lineEdit()), "Application");
  editlist->lineEdit()->selectAll();
  Type(editlist->lineEdit(), "Oslo");
  EXPECT_EQ(program.mainWindow[MainControl::EditList1].text, "Oslo");
  EXPECT_EQ(editlist->accessibleDescription(), "Oslo");
}

}  // namespace
}  // namespace qv::test
