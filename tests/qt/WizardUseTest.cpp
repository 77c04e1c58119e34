// The wizard as a keyboard user and a screen reader user meet it: what the window
// says (instruction, labels, required marks, where the user is) and where the keys go.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <tuple>

#include "events/Events.h"
#include "qt/FieldLabel.h"
#include "qt/QtTestSupport.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Page 2 asks for a name (required) beside a label too long for its box; page 3
// offers options, the first with a long caption, and choosing "Skip ahead" passes
// over page 4; page 5 is the notes page, required.
const std::string kForm =
    "[Script]\r\n"
    "FormTitle=Desk Move\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=5\r\n"
    "Alias=Outbox Test\r\n"
    "I1=Welcome. Press Next to begin.\r\n"
    "I2=Who are you?\r\n"
    "F2FIELD=EDITS, Contact\r\n"
    "F2SWITCH=1,2\r\n"
    "F2LABELS=*Name,Telephone number at the desk you are moving from\r\n"
    "I3=Choose how to go on. This instruction is long on purpose: it runs over more lines than "
    "the instruction area holds, so the area scrolls instead of cutting off what the form "
    "asks. It goes on, and on, and on, telling the user ever more about the move, the boxes, "
    "the labels on the boxes, the day the van comes and the floor it stops at, so that no "
    "one can say they were not told.\r\n"
    "F3FIELD=RADIOS, Path\r\n"
    "F3SWITCH=1,2\r\n"
    "F3LABELS=New or replacement equipment for the whole team with docking stations and cables and spare power supplies,Skip ahead\r\n"
    "F3SMARTRADIO=RECORD\r\n"
    "I4=A page for the first choice only.\r\n"
    "F4SKIP=2\r\n"
    "I5=Anything else?\r\n"
    "F5FIELD=SCROLL, Notes\r\n"
    "F5SWITCH=1\r\n"
    "F5LABELS=*Notes\r\n"
    "[Settings]\r\n";

// Each test starts on page 1 of kForm and works the real widgets, then checks two sides: what the
// widgets and their accessible interfaces show, and what `program` holds. To get past page 2 a
// test must fill Edit1, since a leading * in the form's labels makes a field required; on page 3
// it must choose an option.
class WizardUse : public RunningForm {
 protected:
  void SetUp() override { StartOn(kForm, kBundledPagePicture, kBundledTitlePicture); }

  // Gives null when the named widget is not a QLabel, because qobject_cast checks the type at run
  // time.
  QLabel* Label(std::string_view name) { return qobject_cast<QLabel*>(W(name)); }
  // Falls back to a readable text rather than a null pointer, so a lost label shows up as a failed
  // comparison and not as a crash.
  QString StatusText() {
    auto* label = ui.MainWindowWidget()->statusBar()->findChild<QLabel*>("StatusBarText");
    return label ? label->text() : QStringLiteral("(no label)");
  }
  // A failed ASSERT here returns from this helper but not from the test that called it, so tests
  // check currentPage themselves where the next steps depend on it. QAbstractButton::click() does
  // not move the focus, unlike a mouse press; tests that care where the focus was call Focus
  // first.
  void Click(std::string_view name) {
    auto* b = qobject_cast<QAbstractButton*>(W(name));
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << std::string(name) << " cannot be clicked";
    b->click();
    Pump();
  }
  void Focus(std::string_view name) {
    W(name)->setFocus();
    Pump();
  }
  // Climbs from the focused widget through its parents until one is the widget of a control in the
  // model, so focus on an inner part of a control counts as focus on that control.
  std::string FocusedName() {
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
      for (const Control& c : program.mainWindow.controls)
        if (W(c.name) == f) return c.name;
    return "(none)";
  }
};

TEST_F(WizardUse, LongInstructionWrapsAndScrollsInItsPlace) {
  Click("NextButton");
  QLineEdit* name = qobject_cast<QLineEdit*>(W("Edit1"));
  // Name is required; without it Next would stay on page 2 and the long instruction of page 3
  // would never be shown.
  name->setText("Ada");
  Click("NextButton");
  ASSERT_EQ(program.currentPage, 3);
  QLabel* instruct = Label("Instruction");
  auto* area = ui.MainWindowWidget()->findChild<QScrollArea*>("InstructionArea");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(instruct->text().toStdString(), program.mainWindow[MainControl::Instruction].caption)
      << "the whole text";
  EXPECT_TRUE(instruct->wordWrap());
  // The area shows as many whole lines as it has room for; the text is taller and
  // scrolls in it a line at a time, so no line is shown cut.
  const int line = instruct->fontMetrics().lineSpacing();
  EXPECT_EQ(area->viewport()->height(), 4 * line);
  EXPECT_EQ(area->verticalScrollBar()->singleStep(), line);
  // Both rectangles are in main window coordinates. QRect::right() is left + width - 1, so a
  // picture at x 0 with width 100 has right() 99, and an area starting at 100 passes: they may
  // touch but not overlap.
  EXPECT_GT(RectIn(area, ui.MainWindowWidget()).left(),
            RectIn(W("PagePicture"), ui.MainWindowWidget()).right());
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(instruct->width(), area->viewport()->width()) << "no line runs past the area";
  // heightForWidth gives the height the wrapped text needs at the label's present width. A lower
  // label would lose its last lines even when scrolled to the end.
  EXPECT_GE(instruct->height(), instruct->heightForWidth(instruct->width()));
  EXPECT_EQ(AccessibleName(instruct).toStdString(), program.mainWindow[MainControl::Instruction].caption);

  // A short one needs no scroll bar.
  Click("BackButton");
  // The pointer found on page 3 is used again here: the same area serves both pages, and page 2's
  // "Who are you?" fits in it.
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

TEST_F(WizardUse, LongLabelWrapsWholeAndALongOptionIsShortenedWithTheWholeCaptionAsTooltip) {
  Click("NextButton");
  QLabel* phone = Label("Edit2Label");
  const QString whole = QStringLiteral("Telephone number at the desk you are moving from");
  EXPECT_EQ(phone->text(), whole);
  EXPECT_TRUE(phone->wordWrap());
  EXPECT_LE(phone->heightForWidth(phone->width()), phone->height()) << "no line is cut";
  EXPECT_GT(phone->height(), phone->fontMetrics().lineSpacing()) << "it takes the lines it needs";
  // QRect::bottom() is the last row inside the label, so this lets the label come right down to
  // its box without covering it.
  EXPECT_LE(RectIn(phone, ui.MainWindowWidget()).bottom(), RectIn(W("Edit2"), ui.MainWindowWidget()).top());
  // A tooltip stands in for text that was shortened. This label wraps and shows everything, so it
  // has none, while Option1 below has one.
  EXPECT_TRUE(phone->toolTip().isEmpty());
  EXPECT_EQ(AccessibleName(phone), whole);
  EXPECT_EQ(AccessibleName(W("Edit2")), whole);

  // An option caption too long for its button and the frame beside it as well.
  W("Edit1")->setFocus();
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("Ada");
  Click("NextButton");
  auto* option = qobject_cast<QRadioButton*>(W("Option1"));
  const QString caption = QStringLiteral(
      "New or replacement equipment for the whole team with docking stations and cables and spare power supplies");
  // The text ends in the single ellipsis character U+2026, not in three dots. The visible text is
  // cut, yet tooltip and accessible name must still carry the full caption.
  EXPECT_TRUE(option->text().endsWith(QChar(0x2026))) << option->text().toStdString();
  EXPECT_EQ(option->toolTip(), caption);
  EXPECT_EQ(AccessibleName(option), caption);
  EXPECT_EQ(qobject_cast<QRadioButton*>(W("Option2"))->text(), "Skip ahead");
  EXPECT_TRUE(W("Option2")->toolTip().isEmpty());
}

TEST_F(WizardUse, RequiredFieldIsMarkedBesideItsLabelButNotInItsName) {
  Click("NextButton");
  // The dynamic_cast yields null for a plain QLabel, so the assertion also proves that the label
  // is of the type that keeps caption and mark apart: "*Name" in the form becomes the caption
  // "Name" plus a mark.
  auto* name = dynamic_cast<qt::FieldLabel*>(Label("Edit1Label"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Caption(), "Name");
  EXPECT_TRUE(name->RequiredMark());
  EXPECT_FALSE(dynamic_cast<qt::FieldLabel*>(Label("Edit2Label"))->RequiredMark());
  EXPECT_EQ(AccessibleName(name), "Name");
  EXPECT_EQ(AccessibleName(W("Edit1")), "Name");
  // The accessible name leaves the mark out, so the description is where a screen reader learns
  // that the field must be filled.
  EXPECT_EQ(W("Edit1")->accessibleDescription(), "Required");
  EXPECT_EQ(W("Edit2")->accessibleDescription(), "");

  // The field says beneath it what is missing, naming itself without the mark; the
  // keyboard goes to it and a screen reader hears it there. Typing mends it.
  Click("NextButton");
  // The problem is told in place: no message box may come up for it.
  EXPECT_TRUE(ui.messages.empty());
  auto* note = W("EditGroup")->findChild<QLabel*>("Edit1Note");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), "Name is a required field.");
  // The description moves from "Required" to the problem and, once text is typed, back to
  // "Required". It has to change together with the visible note, or a screen reader would hear
  // something other than what is shown.
  EXPECT_EQ(W("Edit1")->accessibleDescription(), "Name is a required field.");
  EXPECT_EQ(FocusedName(), "Edit1");
  Type(W("Edit1"), "Ada");
  EXPECT_FALSE(note->isVisible());
  EXPECT_EQ(W("Edit1")->accessibleDescription(), "Required");
}

TEST_F(WizardUse, AfterEachValidationTheKeyboardIsOnWhatIsMissing) {
  Click("NextButton");
  // Click leaves the focus alone, so it is first put on Next. Finding it on Edit1 afterwards then
  // proves that the validation moved it.
  Focus("NextButton");
  Click("NextButton");
  EXPECT_EQ(FocusedName(), "Edit1");
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("Ada");
  Click("NextButton");
  Focus("NextButton");
  Click("NextButton");
  // The model keeps the problem on the group, but a group of radio buttons is not where the keys
  // go, so description and focus are checked on its first option.
  EXPECT_EQ(program.mainWindow[MainControl::OptionGroup].problem, "You must choose an option.");
  EXPECT_EQ(W("Option1")->accessibleDescription(), "You must choose an option.");
  EXPECT_EQ(FocusedName(), "Option1");
  Click("Option2");
  Click("NextButton");
  ASSERT_EQ(program.currentPage, 5);
  Focus("NextButton");
  Click("NextButton");
  EXPECT_EQ(W("Notes")->accessibleDescription(), "Notes is a required field.");
  EXPECT_EQ(FocusedName(), "Notes");
  // The notes field is named by its frame, whose title carries the mark.
  EXPECT_EQ(qobject_cast<QGroupBox*>(W("NotesGroup"))->title(), "Notes *");
  // The visible title has the mark appended, while the accessible names of the frame and of the
  // field inside it do not.
  EXPECT_EQ(AccessibleName(W("NotesGroup")), "Notes");
  EXPECT_EQ(AccessibleName(W("Notes")), "Notes");
}

// The numbers count pages along the path and not the form's own page numbers. With Option2 chosen
// the path is 1, 2, 3, 5, so form page 5 reads "Page 4 of 4".
TEST_F(WizardUse, StatusBarSaysWhichPageOfThePathIsShownAndIsALabel) {
  EXPECT_EQ(StatusText(), "Page 1 of 5");
  auto* label = ui.MainWindowWidget()->statusBar()->findChild<QLabel*>("StatusBarText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(AccessibleName(label), "Page 1 of 5");
  Click("NextButton");
  EXPECT_EQ(StatusText(), "Page 2 of 5");
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("Ada");
  Click("NextButton");
  Click("Option2");
  Click("NextButton");
  // Skipping page 4 leaves four pages on the way.
  EXPECT_EQ(program.currentPage, 5);
  EXPECT_EQ(StatusText(), "Page 4 of 4");
  // Back retraces the path from page 5 to page 3. Option2 is still chosen there, so the total
  // remains four.
  Click("BackButton");
  EXPECT_EQ(StatusText(), "Page 3 of 4");
}

TEST_F(WizardUse, EnterInAOneLineFieldGoesNextButIsALineBreakInTheNotes) {
  Click("NextButton");
  auto* next = qobject_cast<QPushButton*>(W("NextButton"));
  // Qt acts on a default button by itself in dialogs, not in a main window, so this flag alone
  // does not show that Enter works. The key presses below do.
  EXPECT_TRUE(next->isDefault());
  Focus("Edit1");
  Type(W("Edit1"), "Ada");
  PressKeyOnFocus(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(program.currentPage, 3);
  Click("Option2");
  Focus("Option2");
  // Qt has separate codes for the main key (Key_Return) and the keypad key (Key_Enter). Both must
  // go on, here from a radio button.
  PressKeyOnFocus(Qt::Key_Enter, Qt::KeypadModifier, "\r");
  ASSERT_EQ(program.currentPage, 5);
  Focus("Notes");
  // Page 5 is the last, so a line break mistaken for Next would submit the form. The model stores
  // the break as CR LF, whatever the widget uses.
  Type(W("Notes"), "a\nb");
  EXPECT_EQ(program.currentPage, 5);
  EXPECT_EQ(program.mainWindow[MainControl::Notes].text, "a\r\nb");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WizardUse, BackAndNextHaveAccessKeysThatLeaveTheMenusAlone) {
  auto* next = qobject_cast<QPushButton*>(W("NextButton"));
  auto* back = qobject_cast<QPushButton*>(W("BackButton"));
  EXPECT_EQ(next->text(), "&Next >");
  EXPECT_EQ(back->text(), "< &Back");
  EXPECT_EQ(AccessibleName(next), "Next >");
  EXPECT_EQ(AccessibleName(back), "< Back");
  // Two owners of one access key make the shortcut ambiguous, and Qt then does not simply press
  // the button. Lowering the title first catches "&N" as well as "&n".
  for (QAction* menu : ui.MainWindowWidget()->menuBar()->actions())
    for (QChar key : {QLatin1Char('n'), QLatin1Char('b')})
      EXPECT_FALSE(menu->text().toLower().contains(QStringLiteral("&") + key)) << menu->text().toStdString();
  // An access key presses its button as a click does, after a moment.
  auto pressAccessKey = [](int key) {
    PressKeyOnFocus(key, Qt::AltModifier);
    // A push button pressed by its shortcut is animated: it goes down at once and is released, and
    // so clicked, by a timer. The loop keeps processing events for 300 ms so that the timer can
    // fire before the page is checked.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  Focus("ExitButton");
  pressAccessKey(Qt::Key_N);
  EXPECT_EQ(program.currentPage, 2);
  pressAccessKey(Qt::Key_B);
  EXPECT_EQ(program.currentPage, 1);
  // Esc stays "< Back".
  Click("NextButton");
  Focus("Edit1");
  PressKeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(program.currentPage, 1);
}

TEST_F(WizardUse, EditMenuOpenedFromTheKeyboardCutsAndCopiesTheFieldsSelection) {
  Click("NextButton");
  auto* edit = qobject_cast<QLineEdit*>(W("Edit1"));
  Focus("Edit1");
  Type(edit, "hello world");
  // Starts at position 6 and takes 5 characters, which is "world" in "hello world".
  edit->setSelection(6, 5);
  QApplication::clipboard()->setText("before");
  auto* editMenu = ui.MainWindowWidget()->findChild<QMenu*>("EditMenu");
  ASSERT_NE(editMenu, nullptr);

  // Copy has to come first: it leaves text and selection as they were, so Cut can work on the same
  // selection. The other way round, Cut would leave "hello " with nothing selected to copy.
  for (auto [key, command, text] :
       {std::tuple{'o', "CopyMenu", "hello world"}, std::tuple{'c', "CutMenu", "hello "}}) {
    PressKeyOnFocus(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(editMenu->isVisible()) << "Alt+E opens the Edit menu";
    // A line edit clears its selection when the focus moves on to another widget, but not when a
    // popup takes it. Without that the commands would have nothing to act on.
    EXPECT_EQ(edit->selectedText(), "world") << "the selection stays while the menu is open";
    EXPECT_TRUE(ui.MenuAction(command)->isEnabled()) << command;
    // Qt's codes for letter keys equal the capital letters, so 'o' becomes the code of Key_O while
    // the text sent stays "o". The key goes to the open menu itself, not to the focused field.
    PressKey(editMenu, QChar(key).toUpper().unicode(), Qt::NoModifier, QString(QChar(key)));
    Pump();
    EXPECT_FALSE(editMenu->isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), "world") << command;
    EXPECT_EQ(edit->text().toStdString(), text) << command;
    EXPECT_EQ(FocusedName(), "Edit1") << command;
    if (std::string(command) == "CopyMenu") {
      EXPECT_EQ(edit->selectedText(), "world");
    }
  }
}

TEST_F(WizardUse, AfterSubmitTheKeyboardIsOnTheInstructionThatSaysWhatHappened) {
  Click("NextButton");
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("Ada");
  Click("NextButton");
  Click("Option2");
  Click("NextButton");
  qobject_cast<QPlainTextEdit*>(W("Notes"))->setPlainText("Nothing else.");
  // Page 5 is the last page of the path, so this Next submits the form.
  Click("NextButton");
  EXPECT_EQ(FocusedName(), "Instruction");
  // A screen reader hears it as the focused line, one that can take the focus.
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(W("Instruction"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->state().focusable);
  EXPECT_TRUE(line->state().focused);
  EXPECT_FALSE(W("Notes")->isVisible());
  // From there Tab goes on into the window's order.
  PressKeyOnFocus(Qt::Key_Tab);
  EXPECT_EQ(FocusedName(), "NextButton");
}

class PreferencesKeyboard : public WizardUse {
 protected:
  QWidget* P(std::string_view name) { return ui.ControlWidget(WindowId::Prefs, name); }
  // Opens Preferences, runs `check` while it is up, then leaves it with `leave`.
  void WithPreferences(const std::function<void()>& check) {
    bool ran = false;
    // Queued before the dialog is opened, because the call that opens it is expected to return
    // once the dialog is closed again. `check` therefore runs inside it and must itself close the
    // dialog, by Esc or close(). The lambda refers to locals of this function, so it has to run
    // before the function returns.
    QTimer::singleShot(0, [&] {
      Pump();
      check();
      ran = true;
    });
    ui.Run([this] { OnMainClick(program, MainControl::PreferencesMenu); });
    // Without this a check that never ran would let the test pass with nothing tested.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(ui.WindowWidget(WindowId::Prefs)->isVisible()) << "the dialog is closed";
  }
};

TEST_F(PreferencesKeyboard, ShiftTabIntoTheListKeepsTheFocusThereAndDownWalksIt) {
  // kForm ends with the [Settings] header, so the appended lines fall into that section. They are
  // written after the program has started, which means the entries seen below were read from the
  // file later than that.
  folder.Write("QUORVANE.INI", kForm + "TotalAutoFill=2\r\nAF1=Name, Ada\r\nAF2=City, Oslo\r\n");
  WithPreferences([&] {
    QWidget* prefs = ui.WindowWidget(WindowId::Prefs);
    Activate(prefs);
    EXPECT_EQ(QApplication::focusWidget(), P("FieldNameBox"));
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so the test sends it that way.
    PressKeyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), P("AutoFillList"));
    // Entering the list shows its first entry in the boxes, and Down shows the second. Filling the
    // boxes must not pull the focus into them, or the next Down would no longer reach the list.
    EXPECT_EQ(qobject_cast<QLineEdit*>(P("FieldNameBox"))->text(), "Name");
    PressKeyOnFocus(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), P("AutoFillList"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(P("FieldNameBox"))->text(), "City");
    EXPECT_EQ(qobject_cast<QLineEdit*>(P("FieldValueBox"))->text(), "Oslo");
    PressKeyOnFocus(Qt::Key_Escape);
  });
}

TEST_F(PreferencesKeyboard, EscAndTheCloseBoxCancelWithoutWritingAnything) {
  const std::string before = folder.Read("QUORVANE.INI");
  EXPECT_TRUE(ui.WindowWidget(WindowId::Prefs)->windowFlags() & Qt::WindowCloseButtonHint);
  WithPreferences([&] {
    Activate(ui.WindowWidget(WindowId::Prefs));
    qobject_cast<QLineEdit*>(P("FieldNameBox"))->setText("Room");
    qobject_cast<QLineEdit*>(P("FieldValueBox"))->setText("12");
    qobject_cast<QPushButton*>(P("AddButton"))->click();
    Pump();
    // The entry is in the list on the screen at this point. Esc must drop it from there, from the
    // model and from what is written to the file.
    EXPECT_EQ(qobject_cast<QListWidget*>(P("AutoFillList"))->count(), 1);
    PressKeyOnFocus(Qt::Key_Escape);
  });
  EXPECT_EQ(folder.Read("QUORVANE.INI"), before);
  EXPECT_TRUE(program.prefsWindow[PrefsControl::AutoFillList].items.empty())
      << "the added entry is gone again";

  // The second way out, closing the window, must leave the file as it was too.
  WithPreferences([&] { ui.WindowWidget(WindowId::Prefs)->close(); });
  EXPECT_EQ(folder.Read("QUORVANE.INI"), before);
}

}  // namespace
}  // namespace qv::test
