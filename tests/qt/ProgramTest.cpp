// The real program window, started offscreen on a temporary program folder and
// used as a user would: clicking, typing and pressing keys in the real widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "events/Events.h"
#include "platform/FileOps.h"
#include "qt/QtTestSupport.h"
#include "support/BundledForm.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// A complete settings file for a four-page form. The numbers in a page's SWITCH line pick its
// controls and LABELS names them in the same order, so F2SWITCH=1,4 with "*Name,Phone" gives Edit1
// the label Name and Edit4 the label Phone. The asterisk makes a field required and is not part of
// the label.
constexpr const char* kSmallForm =
    "[Script]\r\n"
    "FormTitle=Desk Move\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=4\r\n"
    "Alias=Facilities\r\n"
    "I1=Welcome. Press Next to begin.\r\n"
    "I2=Who are you?\r\n"
    "F2FIELD=EDITS, Contact\r\n"
    "F2SWITCH=1,4\r\n"
    "F2LABELS=*Name,Phone\r\n"
    "I3=Where to?\r\n"
    "F3FIELD=RADIOS, Building\r\n"
    "F3SWITCH=1,2,3\r\n"
    "F3LABELS=North,South,East\r\n"
    "F3SMARTRADIO=RECORD\r\n"
    "I4=What comes along?\r\n"
    "F4FIELD=CHECKS, Items\r\n"
    "F4SWITCH=1,2\r\n"
    "F4LABELS=Monitor,Plant\r\n"
    "[Settings]\r\n";

// Holds the program and its real widgets for one test. Members are destroyed in reverse order, so
// ui goes before the program it is attached to, the program before the clock it points to, and the
// folder last.
class RunningProgram : public ::testing::Test {
 protected:
  TempFolder folder;
  FixedClock clock;
  Program program;
  TestQtUi ui;

  // A failed ASSERT here leaves only this helper; the calling test goes on and is still reported
  // as failed.
  void WritePicture(const std::string& name, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(QString::fromStdString(folder.File(name))));
  }

  // Empty settings leave QUORVANE.INI unwritten, which is how a test starts the program without
  // its file. The two pictures carry the names that kSmallForm refers to.
  void Start(const std::string& settings) {
    if (!settings.empty()) folder.Write("QUORVANE.INI", settings);
    WritePicture("page.png", {181, 325});
    WritePicture("title.png", {341, 156});
    Launch();
  }

  // The program started on the files the folder holds.
  void Launch() {
    // Folder, clock and user interface must be in place before OnMainLoad runs, because the start
    // already works with them.
    program.programFolder = folder.path();
    program.clock = &clock;
    ui.Attach(program);
    ui.Run([this] { OnMainLoad(program); });
    Pump();
    // A start that ends early never shows the main window, and then there is nothing to activate.
    if (ui.MainWindowWidget()->isVisible()) Activate(ui.MainWindowWidget());
  }

  Window& model() { return program.mainWindow; }
  QWidget* W(std::string_view name) { return ui.ControlWidget(WindowId::Main, name); }
  // The cast gives null for a control that is not a push button, and callers use the result
  // unchecked. Click casts to QAbstractButton instead, so it takes radio buttons and check boxes
  // too.
  QPushButton* Button(std::string_view name) { return qobject_cast<QPushButton*>(W(name)); }
  QString Instruction() { return qobject_cast<QLabel*>(W("Instruction"))->text(); }
  void Click(std::string_view name) {
    auto* b = qobject_cast<QAbstractButton*>(W(name));
    ASSERT_NE(b, nullptr) << std::string(name);
    // click() would also work on a hidden button, which a user could not reach, so both states are
    // checked first.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << std::string(name) << " cannot be clicked";
    b->click();
    Pump();
  }
  void TypeInto(std::string_view name, const QString& text) {
    QWidget* w = W(name);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << std::string(name) << " cannot be typed into";
    // The focus change is processed before the first key arrives, as it would be for a user who
    // clicks into the field and then types.
    w->setFocus();
    Pump();
    Type(w, text);
  }
};

TEST_F(RunningProgram, StartsOnTheWelcomePageOfItsForm) {
  Start(kSmallForm);
  QMainWindow* main = ui.MainWindowWidget();
  ASSERT_TRUE(main->isVisible());
  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(main->windowTitle(), "Desk Move");
  EXPECT_EQ(Instruction(), "Welcome. Press Next to begin.");
  EXPECT_FALSE(Button("BackButton")->isEnabled());
  EXPECT_TRUE(Button("NextButton")->isEnabled());
  EXPECT_EQ(Button("NextButton")->text(), "&Next >");  // Alt+N
  EXPECT_TRUE(Button("ExitButton")->isEnabled());
  EXPECT_EQ(ui.MenuAction("AboutMenu")->text(), "&About Quorvane...");
  // The splash window came and went, with the pause in between.
  EXPECT_FALSE(ui.WindowWidget(WindowId::Splash)->isVisible());
  // The whole list is compared, so a second pause anywhere in the start fails here as well.
  EXPECT_EQ(ui.sleeps, std::vector<int>{1500});
  // The page picture on its panel; the window in the middle of the screen.
  EXPECT_EQ(qobject_cast<QLabel*>(W("PagePicture"))->pixmap().size(), QSize(181, 325));
  // The window's own size is centred; a window manager's frame comes on top of it.
  QPoint centre = main->frameGeometry().center();
  QPoint screen = QGuiApplication::primaryScreen()->geometry().center();
  // What the frame adds to the window. Half of it may shift the centre: with no frame the limit is
  // 4, with 8 extra in width and 28 in height it is 4 + 36 / 2 = 22.
  QSize frame = main->frameGeometry().size() - main->size();
  EXPECT_LE((centre - screen).manhattanLength(), 4 + (frame.width() + frame.height()) / 2);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RunningProgram, WithoutSettingsFileSaysSoAndEndsWithoutAWindow) {
  Start("");
  EXPECT_EQ(FirstLines(ui.messages),
            std::vector<std::string>{"Sorry, but this application is missing a script file."});
  EXPECT_TRUE(ui.ended);
  EXPECT_FALSE(ui.MainWindowWidget()->isVisible());
}

TEST_F(RunningProgram, WalkingTheFormByClickingAndTypingFillsTheScratchStore) {
  Start(kSmallForm);
  Click("NextButton");
  EXPECT_EQ(Instruction(), "Who are you?");
  EXPECT_TRUE(W("Edit1")->isVisible());
  EXPECT_EQ(AccessibleName(W("Edit1")), "Name");
  EXPECT_EQ(AccessibleName(W("Edit4")), "Phone");
  EXPECT_EQ(qobject_cast<QGroupBox*>(W("EditGroup"))->title(), "Contact");

  // The required name is missing: the page stays, and says so at the field.
  Click("NextButton");
  EXPECT_EQ(W("Edit1")->accessibleDescription(), "Name is a required field.");
  EXPECT_EQ(Instruction(), "Who are you?");

  TypeInto("Edit1", "Ada Lovelace");
  TypeInto("Edit4", "555 1234");
  Click("NextButton");
  EXPECT_EQ(Instruction(), "Where to?");
  Click("Option2");
  Click("NextButton");
  EXPECT_EQ(Instruction(), "What comes along?");
  EXPECT_EQ(Button("NextButton")->text(), "&Submit");
  Click("Check2");
  // Going back also records the page being left: the Page4 lines looked for below come from this
  // step, as Submit is never pressed.
  Click("BackButton");
  EXPECT_EQ(Instruction(), "Where to?");
  EXPECT_TRUE(qobject_cast<QRadioButton*>(W("Option2"))->isChecked());

  // Text fields are stored as typed, radio buttons as True or False and check boxes as 1 or 0. The
  // Item lines carry label and text for fields, but only the label of a chosen button. Each line
  // is looked for by itself, so their order is not checked.
  const std::string scratch = folder.Read("SCRATCH1.TXT");
  for (const char* line :
       {"[Page 2]", "Page2.33=Ada Lovelace", "Page2.32=555 1234", "[Email Section 2]", "Section=Contact",
        "Item33=Name: Ada Lovelace", "Item32=Phone: 555 1234", "Page3.23=True", "Page3.24=False",
        "Item23=South", "Page4.16=1", "Page4.17=0", "Item16=Plant"})
    EXPECT_NE(scratch.find(line), std::string::npos) << line << "\n" << scratch;
}

TEST_F(RunningProgram, CtrlNStartsTheFormAfresh) {
  Start(kSmallForm);
  Click("NextButton");
  TypeInto("Edit1", "Ada");
  Click("NextButton");
  ASSERT_EQ(Instruction(), "Where to?");
  // Ctrl+N is sent to the widget that has the focus; a button is used here so that the key does
  // not go to a text field.
  W("NextButton")->setFocus();
  Pump();
  QString asked;
  // The answer is set up before the key press, because the question appears while that key is
  // still being handled. "\x0e" is the character Ctrl+N produces, N being the 14th letter.
  AnswerNextQuestion(QMessageBox::Yes, &asked);
  PressKeyOnFocus(Qt::Key_N, Qt::ControlModifier, "\x0e");
  EXPECT_EQ(asked, "Discard the entries of this form?");
  EXPECT_EQ(Instruction(), "Welcome. Press Next to begin.");
  EXPECT_FALSE(Button("BackButton")->isEnabled());
  EXPECT_EQ(folder.Read("SCRATCH1.TXT"), "");
  Click("NextButton");
  EXPECT_EQ(qobject_cast<QLineEdit*>(W("Edit1"))->text(), "");
}

// Enter on a question keeps what the user has: No on "Discard?", Yes on the
// offer to give kept entries back.
TEST_F(RunningProgram, EnterOnAQuestionPressesTheButtonThatKeepsTheEntries) {
  Start(kSmallForm);
  // The same question is asked twice, and only the button named for Enter differs, so the answer
  // must follow that argument and not the wording.
  for (auto [enter, answer] : {std::pair{EnterAnswers::No, false}, std::pair{EnterAnswers::Yes, true}}) {
    PressEnterOnNextQuestion();
    EXPECT_EQ(ui.AskYesNo("Restore the entries?", enter), answer);
  }
}

TEST_F(RunningProgram, ExitAndTheCloseBoxAskBeforeDiscardingEntries) {
  Start(kSmallForm);
  Click("NextButton");
  TypeInto("Edit1", "Ada");
  Click("NextButton");
  // Kept to show at the end that leaving the program does not touch the scratch store, even when
  // the user agrees to discard; Ctrl+N, in contrast, empties it.
  const std::string before = folder.Read("SCRATCH1.TXT");

  QString asked;
  AnswerNextQuestion(QMessageBox::No, &asked);
  Click("ExitButton");
  EXPECT_EQ(asked, "Discard the entries of this form?");
  EXPECT_FALSE(ui.ended);
  EXPECT_TRUE(ui.MainWindowWidget()->isVisible());
  EXPECT_EQ(Instruction(), "Where to?");

  // Cleared before each attempt, so that the text of the previous question cannot satisfy the next
  // check.
  asked.clear();
  AnswerNextQuestion(QMessageBox::No, &asked);
  ui.MainWindowWidget()->close();
  Pump();
  EXPECT_EQ(asked, "Discard the entries of this form?");
  EXPECT_FALSE(ui.ended);
  EXPECT_TRUE(ui.MainWindowWidget()->isVisible());

  asked.clear();
  AnswerNextQuestion(QMessageBox::Yes, &asked);
  ui.MainWindowWidget()->close();
  Pump();
  EXPECT_EQ(asked, "Discard the entries of this form?");
  EXPECT_TRUE(ui.ended);
  EXPECT_EQ(folder.Read("SCRATCH1.TXT"), before);
  EXPECT_TRUE(ui.messages.empty());
}

// Reaching page 2 without typing anything does not count as an entry, so no answer is set up and
// no question is expected.
TEST_F(RunningProgram, ExitWithoutEntriesEndsAtOnce) {
  Start(kSmallForm);
  Click("NextButton");
  Click("ExitButton");
  EXPECT_TRUE(ui.ended);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RunningProgram, WindowSmallerThanItsPageScrollsThePageAndKeepsTheButtonsInView) {
  Start(kSmallForm);
  QMainWindow* main = ui.MainWindowWidget();
  // Well below the 583 by 427 of the model's layout, so the page cannot fit and has to scroll.
  main->resize(300, 200);
  Pump();
  EXPECT_LT(main->height(), 427) << "the window is not snapped back to its design size";
  EXPECT_EQ(model().width, 583) << "the model keeps its smallest layout";
  EXPECT_EQ(model().height, 427);
  auto* area = main->findChild<QScrollArea*>("PageArea");
  ASSERT_NE(area, nullptr);
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the page scrolls";
  // The buttons are measured in the central widget's coordinates, which shows that they stay
  // outside the part that scrolls away.
  QWidget* client = main->centralWidget();
  for (const char* name : {"BackButton", "NextButton", "ExitButton"})
    EXPECT_TRUE(client->rect().contains(RectIn(W(name), client))) << name << " is out of view";

  // Larger is fine, and the buttons follow the corner.
  main->resize(583, 427);
  Pump();
  // Position and size are taken before growing the window, so the checks compare only the change:
  // 100 to the right and 60 down, give or take 2 for rounding.
  QPoint next = W("NextButton")->pos();
  QSize outer = main->size();
  main->resize(main->size() + QSize(100, 60));
  Pump();
  EXPECT_EQ(main->size(), outer + QSize(100, 60));
  EXPECT_NEAR(W("NextButton")->pos().x(), next.x() + 100, 2);
  EXPECT_NEAR(W("NextButton")->pos().y(), next.y() + 60, 2);
}

// The bundled form: its pictures load and its skip lists follow the recorded choice.
TEST_F(RunningProgram, BundledFormSkipsToTheDetailsForARepair) {
  const std::string form = ExampleFile("QUORVANE.INI");
  ASSERT_FALSE(form.empty());
  folder.Write("QUORVANE.INI", form);
  // An ASSERT inside the helper would end only the helper; this wrapper stops the test as well.
  // Launch is used instead of Start because Start would write its own plain pictures.
  ASSERT_NO_FATAL_FAILURE(CopyBundledPictures(folder.path()));
  Launch();
  ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
  EXPECT_EQ(ui.MainWindowWidget()->windowTitle(), "IT Service Request");
  EXPECT_EQ(qobject_cast<QLabel*>(W("PagePicture"))->pixmap().size(), QSize(181, 325));

  Click("NextButton");
  TypeInto("Edit1", "Grace Hopper");
  Click("NextButton");
  EXPECT_EQ(qobject_cast<QRadioButton*>(W("Option4"))->text(), "Fault or repair");
  Click("Option4");
  Click("NextButton");
  // Option4 on page 3 jumps over pages 4 to 6. Back must follow the path actually taken and return
  // to page 3, not to page 6.
  EXPECT_EQ(program.currentPage, 7);
  EXPECT_EQ(Button("NextButton")->text(), "&Submit");
  EXPECT_TRUE(W("Notes")->isVisible());
  EXPECT_EQ(AccessibleName(W("Notes")), "Details");
  Click("BackButton");
  EXPECT_EQ(program.currentPage, 3);
}

}  // namespace
}  // namespace qv::test
