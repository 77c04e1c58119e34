// The binding between the window models and the real widgets: what the core sets
// reaches the screen, what the user does reaches the model, and the window reads
// right to a screen reader and a keyboard user.
#include <gtest/gtest.h>
#include <filesystem>
#include <map>

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QInputDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "model/Windows.h"
#include "qt/AccessibleNames.h"
#include "qt/QtTestSupport.h"
#include "shell/FileDialogs.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Holds a program model, the Qt front end attached to it and a scratch folder. A change to the
// model shows only after Sync, while queued events and focus changes need Pump as well. `ui` is
// declared after `program` and so is destroyed before it.
class MainWindowBinding : public ::testing::Test {
 protected:
  TempFolder folder;
  Program program;
  TestQtUi ui;

  void SetUp() override {
    program.programFolder = folder.path();
    ui.Attach(program);
  }

  Window& model() { return program.mainWindow; }
  // Looks a widget of the main window up by its model name; the form below does the same with the
  // enum.
  QWidget* W(std::string_view name) { return ui.ControlWidget(WindowId::Main, name); }
  QWidget* W(MainControl control) { return ui.ControlWidget(control); }
  // qobject_cast gives null for a widget of another class as well as for a missing one, and either
  // is reported here with the name asked for.
  template <class T>
  T* As(std::string_view name) {
    T* w = qobject_cast<T*>(W(name));
    EXPECT_NE(w, nullptr) << std::string(name);
    return w;
  }

  // Goes through the model as the core does. Activating the window afterwards matters, since focus
  // and key presses need an active window.
  void ShowMain() {
    model().visible = true;
    ui.Sync();
    Activate(ui.MainWindowWidget());
  }

  // What page set-up does for a field group: the frame below the instruction,
  // shown and enabled with all its controls.
  void ShowGroup(MainControl frame) {
    Control& f = model()[frame];
    f.visible = f.enabled = true;
    f.left = 210;
    f.top = 70;
    // Controls know their frame by its index, so this reaches the frame's direct children and
    // leaves the other groups alone.
    for (Control& c : model().controls)
      if (c.parent == f.index) c.visible = c.enabled = true;
    ui.Sync();
    Pump();
  }

  // Reads the focus from the model and not from Qt, so a test that uses it also proves that the
  // focus change was passed on. A negative index means that no control has it.
  std::string FocusedName() {
    int i = model().activeControl;
    return i < 0 ? std::string("(none)") : model().controls[i].name;
  }
};

// The captions are set before the window is first shown and again afterwards, since both ways have
// to work. The caption "Submit" has no access key of its own; the button adds one on screen, and a
// screen reader hears the name without the "&".
TEST_F(MainWindowBinding, CaptionInstructionAndButtonsSetByTheCoreReachTheScreen) {
  model().caption = "Travel Request";
  model()[MainControl::Instruction].caption = "Tell us where you are going.";
  model()[MainControl::NextButton].caption = "Submit";
  model()[MainControl::BackButton].enabled = false;
  ShowMain();

  EXPECT_TRUE(ui.MainWindowWidget()->isVisible());
  EXPECT_EQ(ui.MainWindowWidget()->windowTitle(), "Travel Request");
  auto* instruct = As<QLabel>("Instruction");
  EXPECT_EQ(instruct->text(), "Tell us where you are going.");
  EXPECT_TRUE(instruct->wordWrap());
  EXPECT_EQ(AccessibleName(instruct), "Tell us where you are going.");
  EXPECT_EQ(As<QPushButton>("NextButton")->text(), "&Submit");  // Alt+S
  EXPECT_EQ(AccessibleName(W("NextButton")), "Submit");
  EXPECT_FALSE(W("BackButton")->isEnabled());
  EXPECT_TRUE(W("ExitButton")->isEnabled());
  EXPECT_FALSE(ui.MainWindowWidget()->windowIcon().isNull());

  // A later change by the core shows as well; the text is kept as plain text.
  model()[MainControl::Instruction].caption = "<b>not bold</b>";
  ui.Sync();
  EXPECT_EQ(instruct->text(), "<b>not bold</b>");
  EXPECT_EQ(instruct->textFormat(), Qt::PlainText);
}

// The model keeps a control's place relative to its frame, and Qt places a child relative to its
// parent widget, so the numbers can be compared as they stand only if the field is a child of that
// frame.
TEST_F(MainWindowBinding, ControlsArePlacedWhereTheModelSays) {
  ShowMain();
  // On the window: the model's pixels, to the nearest one across the own scale.
  EXPECT_EQ(W("NextButton")->geometry(), QRect(400, 340, 76, 26));
  EXPECT_EQ(W("PagePicture")->geometry(), QRect(15, 10, 181, 325));
  // Inside a frame: relative to the frame.
  EXPECT_EQ(W("Edit4")->geometry(), QRect(185, 40, 156, 21));
  EXPECT_EQ(W("Edit4")->parentWidget(), W("EditGroup"));
  // The core moves a frame: the frame follows.
  model()[MainControl::EditGroup].left = 210;
  // Only the model's numbers change here; the widget moves at the next Sync.
  model()[MainControl::EditGroup].top = 70;
  ui.Sync();
  EXPECT_EQ(W("EditGroup")->pos(), QPoint(210, 70));
}

TEST_F(MainWindowBinding, TypedTextReachesTheModel) {
  ShowGroup(MainControl::EditGroup);
  ShowMain();
  auto* edit1 = As<QLineEdit>("Edit1");
  edit1->setFocus();
  Type(edit1, "Ada Lovelace");
  EXPECT_EQ(model()[MainControl::Edit1].text, "Ada Lovelace");
  // Deleting has to reach the model just as typing does; one key takes the last letter off again.
  PressKey(edit1, Qt::Key_Backspace);
  EXPECT_EQ(model()[MainControl::Edit1].text, "Ada Lovelac");

  // A value put in by the core shows, and typing goes on from there.
  model()[MainControl::Edit2].text = "London";
  ui.Sync();
  EXPECT_EQ(As<QLineEdit>("Edit2")->text(), "London");
}

// What the scratch store gives back is all a one-line field takes, so the user sees
// the limit while typing instead of losing the rest without a word.
TEST_F(MainWindowBinding, OneLineFieldsTakeNoMoreThanTheStoreKeeps) {
  ShowGroup(MainControl::EditGroup);
  ShowGroup(MainControl::EditListGroup);
  // Far more than a field takes, pasted in one go, so the limit is tested for a single large
  // insertion and not only key by key.
  QApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
  for (MainControl name : {MainControl::Edit1, MainControl::Edit6, MainControl::EditList1}) {
    QWidget* w = W(name);
    auto* combo = qobject_cast<QComboBox*>(w);
    // In an editable list the inner line edit takes the keys, so focus and paste go there; a plain
    // field is its own target.
    QWidget* target = combo ? static_cast<QWidget*>(combo->lineEdit()) : w;
    ASSERT_NE(target, nullptr) << name;
    target->setFocus();
    Pump();
    PressKey(target, Qt::Key_V, Qt::ControlModifier);
    // 3071 of the 10000 characters arrive in the model; the rest is cut off at the field.
    EXPECT_EQ(model()[name].text.size(), 3071u) << name;
    EXPECT_EQ(model()[name].text, std::string(3071, 'x')) << name;
  }
}

TEST_F(MainWindowBinding, MultiLineFieldKeepsWindowsLineBreaksAndItsLengthLimit) {
  ShowGroup(MainControl::NotesGroup);
  ShowMain();
  auto* scroll = As<QPlainTextEdit>("Notes");
  EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  scroll->setFocus();
  // Qt separates lines with a single LF while the model keeps CR LF, so three letters, a break and
  // three more are eight characters in the model and seven on the screen.
  Type(scroll, "one\ntwo");
  EXPECT_EQ(model()[MainControl::Notes].text, "one\r\ntwo");

  model()[MainControl::Notes].text = "a\r\nb";
  // The limit counts the model's characters, where a break is two. "a", CR, LF and "b" use four of
  // the eight, so "cdef" still fits and "gh" is refused; counting Qt's single LF would let one
  // letter too many in.
  model()[MainControl::Notes].maxLength = 8;  // "a", CR LF, "b" and four more
  ui.Sync();
  EXPECT_EQ(scroll->toPlainText(), "a\nb");
  // The text was just replaced by Sync, so the cursor is put behind the "b" before typing goes on.
  scroll->moveCursor(QTextCursor::End);
  Type(scroll, "cdefgh");
  EXPECT_EQ(model()[MainControl::Notes].text, "a\r\nbcdef");
  EXPECT_EQ(scroll->toPlainText(), "a\nbcdef");
}

// A chosen option is -1 in the model and the others are 0. A new choice must also write the 0 of
// the old one, which the user never touched.
TEST_F(MainWindowBinding, OptionButtonsChooseOneAndCanShowNoneChosen) {
  ShowGroup(MainControl::OptionGroup);
  ShowMain();
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(As<QRadioButton>("Option" + std::to_string(k))->isChecked());

  As<QRadioButton>("Option2")->click();
  EXPECT_EQ(model()[MainControl::Option2].value, -1);
  As<QRadioButton>("Option5")->click();
  EXPECT_EQ(model()[MainControl::Option2].value, 0);
  EXPECT_EQ(model()[MainControl::Option5].value, -1);
  EXPECT_FALSE(As<QRadioButton>("Option2")->isChecked());
  // Clicking the chosen one again keeps it chosen.
  As<QRadioButton>("Option5")->click();
  EXPECT_EQ(model()[MainControl::Option5].value, -1);
  EXPECT_TRUE(As<QRadioButton>("Option5")->isChecked());

  // The arrow keys move the choice within the group.
  W("Option5")->setFocus();
  Pump();
  // From Option5 the Down key goes on to Option6, and the choice moves along with the focus.
  PressKeyOnFocus(Qt::Key_Down);
  EXPECT_EQ(model()[MainControl::Option6].value, -1);
  EXPECT_EQ(model()[MainControl::Option5].value, 0);
  // A screen reader's Toggle action chooses as a click does.
  QAccessibleInterface* radio1 = QAccessible::queryAccessibleInterface(W("Option1"));
  ASSERT_NE(radio1->actionInterface(), nullptr);
  // This action does not pass through a mouse click, so the model has to follow the button's state
  // and not just its clicks.
  radio1->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(model()[MainControl::Option1].value, -1);
  EXPECT_EQ(model()[MainControl::Option6].value, 0);

  // The core clears the group (a new page): nothing is shown chosen.
  for (int k = 1; k <= 6; ++k) model()[RadioField(k)].value = 0;
  ui.Sync();
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(As<QRadioButton>("Option" + std::to_string(k))->isChecked());
}

TEST_F(MainWindowBinding, CheckBoxesAndListsWriteTheModel) {
  ShowGroup(MainControl::CheckGroup);
  ShowMain();
  // A check box counts 1 for ticked and 0 for not, unlike the option buttons with their -1.
  As<QCheckBox>("Check3")->click();
  EXPECT_EQ(model()[MainControl::Check3].value, 1);
  As<QCheckBox>("Check3")->click();
  EXPECT_EQ(model()[MainControl::Check3].value, 0);
  QAccessible::queryAccessibleInterface(W("Check4"))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(model()[MainControl::Check4].value, 1);

  ShowGroup(MainControl::ListGroup);
  model()[MainControl::List1].items = {"N/A", "Laptop", "Phone"};
  model()[MainControl::List1].listIndex = 0;
  ui.Sync();
  auto* list1 = As<QComboBox>("List1");
  EXPECT_FALSE(list1->isEditable());
  EXPECT_EQ(list1->count(), 3);
  EXPECT_EQ(list1->currentText(), "N/A");
  list1->setFocus();
  // The closed list moves from entry 0 to entry 1, and both the index and the text in the model
  // must follow.
  PressKey(list1, Qt::Key_Down);
  EXPECT_EQ(model()[MainControl::List1].listIndex, 1);
  EXPECT_EQ(model()[MainControl::List1].text, "Laptop");
  ui.Sync();
  // The description of a list carries its chosen entry; it is renewed by Sync and not by the key
  // press itself.
  EXPECT_EQ(W("List1")->accessibleDescription(), "Laptop");
  // A screen reader's action on an entry of the closed list chooses it.
  QAccessibleInterface* entries = QAccessible::queryAccessibleInterface(list1)->child(0);
  ASSERT_NE(entries, nullptr);
  QAccessibleInterface* phone = nullptr;
  // The entries are searched by their spoken name, because their places among the accessible
  // children need not match the list's own numbering.
  for (int i = 0; i < entries->childCount(); ++i)
    if (entries->child(i) && entries->child(i)->text(QAccessible::Name) == "Phone") phone = entries->child(i);
  ASSERT_NE(phone, nullptr);
  ASSERT_NE(phone->actionInterface(), nullptr);
  phone->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  Pump();
  EXPECT_EQ(list1->currentText(), "Phone");
  // Phone is the third entry, so index 2. Widget and model are both checked, as a change made
  // through accessibility could reach one and miss the other.
  EXPECT_EQ(model()[MainControl::List1].listIndex, 2);

  ShowGroup(MainControl::EditListGroup);
  model()[MainControl::EditList1].items = {"N/A", "Berlin"};
  model()[MainControl::EditList1].listIndex = 0;
  model()[MainControl::EditList1].text = "N/A";
  ui.Sync();
  auto* editlist = As<QComboBox>("EditList1");
  EXPECT_TRUE(editlist->isEditable());
  // Selected first, so that typing replaces "N/A" instead of adding to it.
  editlist->lineEdit()->selectAll();
  Type(editlist->lineEdit(), "Oslo");
  EXPECT_EQ(model()[MainControl::EditList1].text, "Oslo");
  // "Oslo" is none of the entries, so the index becomes -1 and the text alone holds the value.
  EXPECT_EQ(model()[MainControl::EditList1].listIndex, -1);
}

TEST_F(MainWindowBinding, ALongListTheUserMayTypeInOffersTheEntriesHoldingWhatIsTyped) {
  ShowGroup(MainControl::EditListGroup);
  ShowMain();
  Control& towns = model()[MainControl::EditList1];
  towns.items = {"N/A"};
  // With "N/A" this makes 501 entries, enough for the list to get a completer.
  for (int i = 1; i <= 500; ++i) towns.items.push_back("Town " + std::to_string(i));
  towns.listIndex = 0;
  towns.text = "N/A";
  ui.Sync();
  auto* editlist = As<QComboBox>("EditList1");
  ASSERT_NE(editlist->completer(), nullptr);
  editlist->lineEdit()->setFocus();
  editlist->lineEdit()->selectAll();
  // The text starts in the middle of a word, so matching from the beginning of the entries would
  // find nothing.
  Type(editlist->lineEdit(), "own 45");
  EXPECT_EQ(editlist->completer()->completionCount(), 11) << "Town 45 and Town 450 to 459";
  EXPECT_EQ(towns.text, "own 45") << "what is typed stays as typed until an entry is chosen";
  // The old index 0 must not stay, or the model would say "N/A" is chosen while the field shows
  // other text.
  EXPECT_EQ(towns.listIndex, -1);

  // A short list, as a script's own LIST keys give, works as it always has.
  towns.items = {"N/A", "Berlin"};
  // The completer depends on the length of the list and is taken away again when a later page
  // brings a short one.
  ui.Sync();
  EXPECT_EQ(editlist->completer(), nullptr);
}

TEST_F(MainWindowBinding, FieldsAreAnnouncedByTheirLabels) {
  ShowGroup(MainControl::EditGroup);
  ShowMain();
  // The captions are set after the window is shown, as a page does when it labels fields that
  // already exist.
  model()[MainControl::Edit1Label].caption = "Name";
  model()[MainControl::Edit4Label].caption = "Phone";
  model()[MainControl::Edit1].required = true;  // where page set-up marks a text field
  model()[MainControl::Notes].required = true;
  ui.Sync();
  EXPECT_EQ(AccessibleName(W("Edit1")), "Name");
  EXPECT_EQ(AccessibleName(W("Edit4")), "Phone");
  // The buddy link ties the label to its field, which is where the field's spoken name comes from.
  EXPECT_EQ(As<QLabel>("Edit1Label")->buddy(), W("Edit1"));
  EXPECT_EQ(W("Edit1")->accessibleDescription(), "Required");
  // Only a required field is described as such; for the others the description is empty.
  EXPECT_EQ(W("Edit4")->accessibleDescription(), "");
  EXPECT_EQ(W("Notes")->accessibleDescription(), "Required");

  // A new page relabels the field: the name follows.
  model()[MainControl::Edit1Label].caption = "Surname";
  model()[MainControl::Edit1].required = false;
  ui.Sync();
  EXPECT_EQ(AccessibleName(W("Edit1")), "Surname");
  EXPECT_EQ(W("Edit1")->accessibleDescription(), "");

  // The name's source depends on the kind of control: a label for lists, the frame's caption for
  // the notes field, and the control's own caption for option buttons and check boxes.
  model()[MainControl::List1Label].caption = "Device";
  model()[MainControl::EditList2Label].caption = "Office";
  model()[MainControl::NotesGroup].caption = "Describe the problem";
  model()[MainControl::Option3].caption = "Urgent";
  model()[MainControl::Check2].caption = "&Backup wanted";
  ui.Sync();
  EXPECT_EQ(AccessibleName(W("List1")), "Device");
  // ... also with an entry chosen, which is the list's value.
  model()[MainControl::List1].items = {"N/A", "Laptop"};
  model()[MainControl::List1].listIndex = 1;
  ui.Sync();
  EXPECT_EQ(AccessibleName(W("List1")), "Device");
  // Name and value stay apart: the label is the name and the chosen entry the value. If the entry
  // took the name's place, the user would no longer hear which question it answers.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(W("List1"))->text(QAccessible::Value), "Laptop");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(W("List1"))->role(), QAccessible::ComboBox);
  EXPECT_EQ(AccessibleName(W("EditList2")), "Office");
  EXPECT_EQ(AccessibleName(W("Notes")), "Describe the problem");
  EXPECT_EQ(AccessibleName(W("Option3")), "Urgent");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(W("Option3"))->role(), QAccessible::RadioButton);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(W("Check2"))->role(), QAccessible::CheckBox);
  // The form's "&" is a character of its caption, shown and announced, not an access key.
  EXPECT_EQ(AccessibleName(W("Check2")), "&Backup wanted");
  // Qt shows "&&" as one "&", so the binding has to double it for the screen, while the spoken
  // name keeps just one.
  EXPECT_EQ(qobject_cast<QCheckBox*>(W("Check2"))->text(), "&&Backup wanted");
  EXPECT_EQ(AccessibleName(W("BackButton")), "< Back");
}

TEST_F(MainWindowBinding, TabWalksTheFieldsAndButtonsInTheFormsOrder) {
  for (MainControl frame : {MainControl::EditGroup, MainControl::NotesGroup, MainControl::OptionGroup,
                            MainControl::CheckGroup, MainControl::ListGroup, MainControl::EditListGroup})
    ShowGroup(frame);
  ShowMain();
  // 26 controls and then the first one again, so the walk also proves that Tab wraps round.
  // Options, checks and lists are separate stops.
  const std::vector<std::string> order = {
      "Edit1",     "Edit2",     "Edit3",      "Edit4",      "Edit5",      "Edit6",   "Notes",
      "Option1",   "Option2",   "Option3",    "Option4",    "Option5",    "Option6", "Check1",
      "Check2",    "Check3",    "Check4",     "Check5",     "Check6",     "List1",   "List2",
      "EditList1", "EditList2", "NextButton", "BackButton", "ExitButton", "Edit1"};
  W("Edit1")->setFocus();
  Pump();
  ASSERT_EQ(FocusedName(), "Edit1");
  std::vector<std::string> walked = {FocusedName()};
  // One key press for each step after the start. The names are gathered first and compared in one
  // go, so a failure shows the whole walk.
  for (size_t i = 1; i < order.size(); ++i) {
    PressKeyOnFocus(Qt::Key_Tab);
    walked.push_back(FocusedName());
  }
  EXPECT_EQ(walked, order);

  // A disabled or hidden field is passed over.
  model()[MainControl::Edit2].enabled = false;
  model()[MainControl::Edit3].visible = false;
  ui.Sync();
  W("Edit1")->setFocus();
  Pump();
  PressKeyOnFocus(Qt::Key_Tab);
  EXPECT_EQ(FocusedName(), "Edit4");
  // Shift+Tab walks back.
  W("NextButton")->setFocus();
  Pump();
  PressKeyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(FocusedName(), "EditList2");
  // A chosen option button does not take the other buttons out of the walk.
  model()[MainControl::Option2].value = -1;
  ui.Sync();
  W("Option1")->setFocus();
  Pump();
  PressKeyOnFocus(Qt::Key_Tab);
  EXPECT_EQ(FocusedName(), "Option2");
  PressKeyOnFocus(Qt::Key_Tab);
  EXPECT_EQ(FocusedName(), "Option3");
}

TEST_F(MainWindowBinding, FocusGivenByTheCoreReachesTheScreen) {
  ShowGroup(MainControl::EditGroup);
  ShowMain();
  // The model accepts the focus first and the widget follows at Sync. Both sides have to agree, or
  // the next key would go to another field than the core believes.
  ASSERT_TRUE(model().SetFocus(MainControl::Edit5));
  ui.Sync();
  Pump();
  EXPECT_EQ(QApplication::focusWidget(), W("Edit5"));
  // The queued caret move: after the event is over, the caret is at the end.
  model()[MainControl::Edit5].text = "12 Main Street";
  ui.Sync();
  As<QLineEdit>("Edit5")->setCursorPosition(0);
  // Only queued here, which is why the caret is still at 0 on the next line. Pump lets it run, and
  // it moves to 14, the length of "12 Main Street".
  ui.SendCtrlEnd();
  EXPECT_EQ(As<QLineEdit>("Edit5")->cursorPosition(), 0);
  Pump();
  EXPECT_EQ(As<QLineEdit>("Edit5")->cursorPosition(), 14);
}

// One expected menu item. The name is the model's and finds the action; the caption is the text on
// screen with its access key.
struct MenuCase {
  const char* name;
  const char* caption;
  const char* shortcut;  // portable text; empty: none
  bool enabled;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

// Adds a parameter to the main window fixture, so each row gets a freshly attached window and its
// menus.
class MenuItems : public MainWindowBinding, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuItems, CarryTheirCaptionShortcutAndState) {
  const MenuCase& m = GetParam();
  QAction* a = ui.MenuAction(m.name);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(), m.caption);
  // The portable form does not depend on the platform or the language of the desktop.
  EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), m.shortcut);
  EXPECT_EQ(a->isEnabled(), m.enabled);
  // A screen reader reaches the item through its menu.
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(a->parent());
  ASSERT_NE(menu, nullptr);
  QString heard;
  for (int i = 0; i < menu->childCount(); ++i)
    if (menu->child(i) && menu->child(i)->object() == a) heard = menu->child(i)->text(QAccessible::Name);
  EXPECT_EQ(heard, qt::WithoutAccessKeys(m.caption));
}

// The items of the Edit menu start disabled, because no text field has the focus or a selection
// yet; the other rows start enabled.
INSTANTIATE_TEST_SUITE_P(MainWindow, MenuItems,
                         ::testing::Values(MenuCase{"FreshFormMenu", "&Fresh Form", "Ctrl+N", true},
                                           MenuCase{"OpenFormMenu", "&Open Form...", "Ctrl+O", true},
                                           MenuCase{"ImportDataMenu", "&Import Data...", "Ctrl+I", true},
                                           MenuCase{"ExportDataMenu", "&Export Data...", "Ctrl+E", true},
                                           MenuCase{"PreferencesMenu", "Prefere&nces...", "", true},
                                           MenuCase{"PrintMenu", "&Print...", "Ctrl+P", true},
                                           MenuCase{"SubmitMenu", "Sub&mit", "F12", true},
                                           MenuCase{"SendOutboxMenu", "Sen&d Outbox", "", true},
                                           MenuCase{"ExitMenu", "E&xit", "Ctrl+Q", true},
                                           MenuCase{"UndoMenu", "&Undo", "Ctrl+Z", false},
                                           MenuCase{"CutMenu", "&Cut", "Ctrl+X", false},
                                           MenuCase{"CopyMenu", "C&opy", "Ctrl+C", false},
                                           MenuCase{"PasteMenu", "&Paste", "Ctrl+V", false},
                                           MenuCase{"DeleteMenu", "C&lear", "Del", false},
                                           MenuCase{"HelpContentsMenu", "&Contents...", "F1", true},
                                           MenuCase{"AboutMenu", "&About Quorvane...", "", true}),
                         [](const ::testing::TestParamInfo<MenuCase>& info) {
                           return std::string(info.param.name);
                         });

// Within a menu, and along the menu bar, each access letter opens or chooses one
// item: two items on one letter make the key only move between them.
TEST_F(MainWindowBinding, EveryMenuGivesEachItemALetterOfItsOwn) {
  // The menu bar's own titles form the first group, and each menu found under them adds one more.
  // Letters need to differ only within a group, so File and Edit may use the same one.
  QList<QList<QAction*>> menus{ui.MainWindowWidget()->menuBar()->actions()};
  for (QAction* top : menus.front())
    if (top->menu()) menus.append(top->menu()->actions());
  for (const QList<QAction*>& items : menus) {
    std::map<QKeySequence, QString> owner;
    for (QAction* a : items) {
      // Separators have no text, and a hidden item cannot be reached by a letter, so neither takes
      // part.
      if (a->isSeparator() || !a->isVisible()) continue;
      const QKeySequence key = QKeySequence::mnemonic(a->text());
      ASSERT_FALSE(key.isEmpty()) << a->text().toStdString() << " has no access letter";
      // emplace leaves the map unchanged when the key is taken, so the message can still name the
      // item that had it first.
      EXPECT_TRUE(owner.emplace(key, a->text()).second)
          << a->text().toStdString() << " shares its letter with " << owner[key].toStdString();
    }
  }
}

TEST_F(MainWindowBinding, MenuBarHoldsFileEditHelpWithSeparatorsInOrder) {
  QList<QAction*> top = ui.MainWindowWidget()->menuBar()->actions();
  // Stops the test here if a menu is missing, since the lines below index the list.
  ASSERT_EQ(top.size(), 3);
  EXPECT_EQ(top[0]->text(), "&File");
  EXPECT_EQ(top[1]->text(), "&Edit");
  EXPECT_EQ(top[2]->text(), "&Help");
  QStringList file;
  // Separators become "-", and hidden ones are marked, so that the one after the first item is
  // seen to exist without showing.
  for (QAction* a : top[0]->menu()->actions())
    file << (a->isSeparator() ? (a->isVisible() ? "-" : "(hidden -)") : a->text());
  EXPECT_EQ(file, QStringList({"&Fresh Form", "(hidden -)", "&Open Form...", "-", "&Import Data...",
                               "&Export Data...", "&Recover Entries...", "-", "Prefere&nces...", "-",
                               "&Print...", "-", "Sub&mit", "Sen&d Outbox", "O&utbox...", "-", "E&xit"}));
  // The core renames an item: the menu follows.
  model()[MainControl::AboutMenu].caption = "&About Something...";
  ui.Sync();
  EXPECT_EQ(ui.MenuAction("AboutMenu")->text(), "&About Something...");
}

TEST_F(MainWindowBinding, MenuShortcutsRunTheirCommandsFromAField) {
  ShowGroup(MainControl::EditGroup);
  ShowMain();
  W("Edit1")->setFocus();
  Pump();
  int fresh = 0, contents = 0;
  QObject::connect(ui.MenuAction("FreshFormMenu"), &QAction::triggered, [&] { ++fresh; });
  QObject::connect(ui.MenuAction("HelpContentsMenu"), &QAction::triggered, [&] { ++contents; });
  PressKeyOnFocus(Qt::Key_F1);
  EXPECT_EQ(contents, 1);
  // The key event carries the control character that Ctrl+N produces. The field must not insert
  // it, which the check on its text at the end confirms.
  PressKeyOnFocus(Qt::Key_N, Qt::ControlModifier, "\x0e");
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(model()[MainControl::Edit1].text, "");  // the keys did not type anything
}

// A disabled control stays disabled when the window around it is disabled and
// enabled again, as during start-up and long operations.
TEST_F(MainWindowBinding, ControlsKeepTheirOwnStateThroughADisabledWindow) {
  ShowMain();
  model().enabled = false;
  ui.Sync();
  EXPECT_FALSE(W("NextButton")->isEnabled());
  // Set while the whole window is disabled. The widget is disabled already, so nothing changes on
  // screen, yet the control's own state has to be kept for when the window comes back.
  model()[MainControl::BackButton].enabled = false;
  ui.Sync();
  model().enabled = true;
  ui.Sync();
  EXPECT_FALSE(W("BackButton")->isEnabled());
  EXPECT_TRUE(W("NextButton")->isEnabled());
  EXPECT_TRUE(ui.MainWindowWidget()->isEnabled());
}

TEST_F(MainWindowBinding, DisabledEditItemLeavesItsKeyToTheFocusedField) {
  ShowGroup(MainControl::EditGroup);
  ShowMain();
  model()[MainControl::Edit1].text = "hello";
  ui.Sync();
  auto* edit1 = As<QLineEdit>("Edit1");
  edit1->setFocus();
  edit1->selectAll();
  Pump();
  int copies = 0;
  QObject::connect(ui.MenuAction("CopyMenu"), &QAction::triggered, [&] { ++copies; });
  // A known text, so that "hello" can only have come from this key press.
  QGuiApplication::clipboard()->setText("before");
  PressKeyOnFocus(Qt::Key_C, Qt::ControlModifier, "\x03");
  // A disabled item's shortcut does not fire, so the key goes on to the field, whose own copy
  // command handles it.
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");

  // Once the Edit menu has enabled Copy, the key is the menu's.
  model()[MainControl::CopyMenu].enabled = true;
  ui.Sync();
  PressKeyOnFocus(Qt::Key_C, Qt::ControlModifier, "\x03");
  // Exactly one run: the menu takes the key once its item is enabled, and the first press did not
  // count.
  EXPECT_EQ(copies, 1);
}

TEST_F(MainWindowBinding, EditCommandsActOnTheFocusedTextField) {
  ShowGroup(MainControl::EditGroup);
  ShowMain();
  auto* edit2 = As<QLineEdit>("Edit2");
  edit2->setFocus();
  Pump();
  Type(edit2, "abc");
  edit2->selectAll();
  // Both answers describe the field with the focus: the typing can be undone and the whole text is
  // selected.
  TextBoxState state = ui.GetTextBoxState();
  EXPECT_TRUE(state.canUndo);
  EXPECT_TRUE(state.hasSelection);
  ui.SendEditCommand(EditCommand::Cut);
  EXPECT_EQ(model()[MainControl::Edit2].text, "");
  EXPECT_TRUE(ui.ClipboardHasText());
  ui.SendEditCommand(EditCommand::Paste);
  // The first paste leaves the caret at the end, so the second adds to it and gives "abcabc".
  ui.SendEditCommand(EditCommand::Paste);
  EXPECT_EQ(model()[MainControl::Edit2].text, "abcabc");
  ui.SendEditCommand(EditCommand::Undo);
  // How much one undo takes back is left to Qt's field, so the test asks only that something was
  // undone.
  EXPECT_NE(model()[MainControl::Edit2].text, "abcabc");

  // An editable list is no text box: the commands leave it alone.
  ShowGroup(MainControl::EditListGroup);
  // The inner line edit of the list does hold a selection, but neither the state nor the commands
  // may pick it up.
  auto* editlist = As<QComboBox>("EditList1");
  editlist->setFocus();
  Pump();
  editlist->setEditText("xyz");
  editlist->lineEdit()->selectAll();
  EXPECT_FALSE(ui.GetTextBoxState().hasSelection);
  ui.SendEditCommand(EditCommand::Cut);
  EXPECT_EQ(editlist->currentText(), "xyz");
}

TEST_F(MainWindowBinding, EscPressesBackOnlyWhileItIsEnabled) {
  ShowGroup(MainControl::EditGroup);
  ShowMain();
  W("Edit1")->setFocus();
  Pump();
  int backs = 0;
  // Counts real clicks of the button, so Esc is shown to press Back and not merely to have some
  // effect of its own.
  QObject::connect(As<QPushButton>("BackButton"), &QPushButton::clicked, [&] { ++backs; });
  model()[MainControl::BackButton].enabled = false;
  ui.Sync();
  // The disabled button must not be pressed by way of the key either, so the count stays at 0.
  PressKeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(backs, 0);
  model()[MainControl::BackButton].enabled = true;
  ui.Sync();
  PressKeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(backs, 1);
}

TEST_F(MainWindowBinding, ExitButtonEndsTheProgram) {
  ShowMain();
  As<QPushButton>("ExitButton")->click();
  // The front end and the program each keep a note of the end, and both must be set, with the
  // window gone from the screen.
  EXPECT_TRUE(ui.ended);
  EXPECT_TRUE(program.ended);
  EXPECT_FALSE(ui.MainWindowWidget()->isVisible());
}

TEST_F(MainWindowBinding, ExitMenuItemEndsTheProgram) {
  ShowMain();
  // The menu takes another way to the same end as the button; the events it queues are run by Pump
  // before the flag is read.
  ui.MenuAction("ExitMenu")->trigger();
  Pump();
  EXPECT_TRUE(ui.ended);
}

TEST_F(MainWindowBinding, CloseBoxEndsTheProgramWithoutAQuestion) {
  ShowMain();
  ui.MainWindowWidget()->close();
  Pump();
  EXPECT_TRUE(ui.ended);
  // The test front end records the messages it is asked to show, so an empty list proves that
  // closing asked nothing.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowBinding, OuterSizeGoesToTheModelAndTheCoresSizeToTheScreen) {
  ShowMain();
  Pump();
  // The design size first: the window with its menu bar and status bar; a window
  // manager's frame would come on top.
  EXPECT_EQ(ui.MainWindowWidget()->size(), QSize(583, 427));
  // As a user would drag it. The resize events arrive during Pump, and only then does the model
  // hold the new size.
  ui.MainWindowWidget()->resize(700, 500);
  Pump();
  QSize outer = ui.MainWindowWidget()->size();
  EXPECT_EQ(model().width, outer.width());
  EXPECT_EQ(model().height, outer.height());
  EXPECT_EQ(model().state, WindowState::Normal);

  // The other direction: the core sets the size and Sync resizes the window. The model counts the
  // outer size, menu bar and status bar included.
  model().width = 600;
  model().height = 500;
  ui.Sync();
  Pump();
  EXPECT_EQ(ui.MainWindowWidget()->size(), QSize(600, 500));

  model().left = 100;
  model().top = 200;
  ui.Sync();
  Pump();
  // Compared with the frame's corner and not the content's, as the model's position is that of the
  // whole window.
  EXPECT_EQ(ui.MainWindowWidget()->frameGeometry().topLeft(), QPoint(100, 200));
}

TEST_F(MainWindowBinding, ScreenSizeIsTheWholeScreen) {
  ScreenSize s = ui.GetScreenSize();
  // The full geometry, with the space that taskbars and docks take, and not the smaller area left
  // for windows.
  QRect r = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(s.width, r.width());
  EXPECT_EQ(s.height, r.height());
}

// The picture is 100 by 200 pixels, smaller than its 181 by 325 panel, and is shown unscaled with
// the teal around it.
TEST_F(MainWindowBinding, PagePictureShowsOnTheTealPanel) {
  std::string page = folder.File("page.png");
  QImage img(100, 200, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QString::fromStdString(page)));
  model()[MainControl::PagePicture].picture = page;
  ShowMain();
  auto* holder = As<QLabel>("PagePicture");
  EXPECT_EQ(holder->pixmap().size(), QSize(100, 200));
  EXPECT_EQ(holder->palette().color(QPalette::Window), QColor(0, 0x80, 0x80));
  // An empty path takes the picture away again; a page without one must not keep showing the last.
  model()[MainControl::PagePicture].picture.clear();
  ui.Sync();
  EXPECT_TRUE(holder->pixmap().isNull());
}

TEST(Pictures, LoaderAcceptsCommonFormatsAndRefusesTheRest) {
  TempFolder folder;
  TestQtUi ui;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::blue);
  for (const char* ext : {"png", "bmp", "jpg", "gif"}) {
    QString path = QString::fromStdString(folder.File(std::string("p.") + ext));
    // save fails if Qt has no writer for a format, as may be with GIF. The format is then skipped,
    // since there is no file to test.
    if (!img.save(path)) continue;  // no writer for this format here
    EXPECT_TRUE(ui.CanLoadPicture(path.toStdString())) << ext;
  }
  // What the file holds counts, not its name.
  if (img.save(QString::fromStdString(folder.File("png-inside.gif")), "png")) {
    EXPECT_TRUE(ui.CanLoadPicture(folder.File("png-inside.gif")));
  }
  EXPECT_FALSE(ui.CanLoadPicture(folder.Write("text.png", "not a picture at all")));
  EXPECT_FALSE(ui.CanLoadPicture(folder.File("missing.png")));
  // A folder exists and can have a good name but is no picture, so it is refused like a missing
  // file or an empty path.
  EXPECT_FALSE(ui.CanLoadPicture(folder.path()));
  EXPECT_FALSE(ui.CanLoadPicture(""));
}

struct FilterCase {
  const char* filter;
  QStringList expected;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << '"' << c.filter << '"'; }

class FileDialogFilter : public ::testing::TestWithParam<FilterCase> {};

// The filter is a row of description and pattern pairs with bars between them. Each pair becomes
// one Qt entry with the pattern in brackets.
TEST_P(FileDialogFilter, TurnsTheCommonDialogsFilterIntoQtFilters) {
  EXPECT_EQ(qt::QtDialogs::FileDialogFilters(GetParam().filter), GetParam().expected);
}

// "*.*" becomes "*", since on other systems it would miss files without a point in the name.
// Semicolons between patterns become blanks, and the letter case stays as given. An empty filter
// still offers all files.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileDialogFilter,
    ::testing::Values(FilterCase{"Quorvane form|*.qvm|All|*.*", {"Quorvane form (*.qvm)", "All (*)"}},
                      FilterCase{"Quorvane data|*.qvd|All|*.*", {"Quorvane data (*.qvd)", "All (*)"}},
                      FilterCase{"Pictures|*.png;*.BMP", {"Pictures (*.png *.BMP)"}},
                      FilterCase{"", {"All (*)"}}),
    [](const auto& info) { return test::RowName(info.index, info.param.filter); });

// The real message box, answered by a "user" who reads it and presses OK: a
// warning or failure has the exclamation icon, news that something went well the
// information icon.
struct BoxCase {
  const char* name;
  const char* prompt;
  MessageKind kind;
  QMessageBox::Icon icon;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

// Uses the real front end, as the test one only records messages. The box blocks until it is
// answered, so what it shows is copied out while it is up and compared after it has closed.
TEST_P(MessageBoxes, HaveTheIconOfTheirKindOneOkButtonAndTheTitleQuorvane) {
  const BoxCase& c = GetParam();
  Program program;
  qt::QtFrontEnd ui;
  ui.Attach(program);
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  // Queued before the box opens and run by the box's own event loop. Without the click at the end,
  // the call that shows the box would not return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  ui.MessageBox(c.prompt, c.kind);
  EXPECT_EQ(title, "Quorvane");
  EXPECT_EQ(text, c.prompt);
  EXPECT_EQ(icon, c.icon);
  EXPECT_EQ(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxes,
    ::testing::Values(BoxCase{"Failure",
                              "Sorry, but this application is missing a script file.  Run SETUP again.",
                              MessageKind::Warning, QMessageBox::Warning},
                      BoxCase{"Success", "1 form has been sent from the Outbox.", MessageKind::Information,
                              QMessageBox::Information}),
    [](const auto& info) { return std::string(info.param.name); });

class DialogBinding : public MainWindowBinding {};

TEST_F(DialogBinding, SplashIsFramelessAndShowsTheBuiltInPicture) {
  // Shown without waiting, so the test goes on while the window is up; true would block until it
  // is hidden.
  ui.ShowWindow(WindowId::Splash, false);
  QWidget* splash = ui.WindowWidget(WindowId::Splash);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash->size(), QSize(351, 166));
  auto* title = qobject_cast<QLabel*>(ui.ControlWidget(WindowId::Splash, "TitlePicture"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->pixmap().size(), QSize(337, 156));
  ui.UnloadWindow(WindowId::Splash);
  EXPECT_FALSE(splash->isVisible());
  // Unloading does more than hide: the model also notes that the window is no longer loaded.
  EXPECT_FALSE(program.splashWindow.loaded);
}

// Qt's picture check reads no more than a file's first bytes, so a picture cut
// short passes it and fails only when it is read.
TEST_F(DialogBinding, SplashKeepsItsBuiltInPictureForOneThatDoesNotDecode) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImage(40, 20, QImage::Format_RGB32).save(&buffer, "PNG");
  // 40 bytes hold the PNG signature (8) and the complete header chunk (25) but not a whole further
  // chunk, so the file is recognised as a PNG and yet has no pixels to read.
  const std::string cut = folder.Write("cut.png", png.left(40).toStdString());
  ASSERT_TRUE(ui.CanLoadPicture(cut)) << "the case is a picture that passes the check";
  program.splashWindow[SplashControl::TitlePicture].picture = cut;
  ui.ShowWindow(WindowId::Splash, false);
  auto* title = qobject_cast<QLabel*>(ui.ControlWidget(WindowId::Splash, "TitlePicture"));
  ASSERT_NE(title, nullptr);
  // The built-in picture's size. The broken file names itself 40 by 20, so its size would give it
  // away.
  EXPECT_EQ(title->pixmap().size(), QSize(337, 156));
  ui.UnloadWindow(WindowId::Splash);
}

TEST_F(DialogBinding, ProgressWindowShowsStatusBarAndAGreyCancelWhileNothingCanBeStopped) {
  // Set before the window is shown, so its first appearance must already carry the values.
  program.progressWindow[ProgressControl::StatusText].caption = "Composing the form";
  program.progressWindow[ProgressControl::ProgressBar].value = 40;
  ui.ShowWindow(WindowId::Progress, false);
  QWidget* progress = ui.WindowWidget(WindowId::Progress);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->windowTitle(), "Progress...");
  // The window type is a value within a group of bits, so the others are masked off before
  // comparing.
  EXPECT_TRUE((progress->windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
  EXPECT_FALSE(progress->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(qobject_cast<QLabel*>(ui.ControlWidget(WindowId::Progress, "StatusText"))->text(),
            "Composing the form");
  EXPECT_EQ(qobject_cast<QProgressBar*>(ui.ControlWidget(WindowId::Progress, "ProgressBar"))->value(), 40);
  auto* cancel = qobject_cast<QPushButton*>(ui.ControlWidget(WindowId::Progress, "CancelButton"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_FALSE(cancel->isEnabled());
  EXPECT_EQ(progress->findChildren<QPushButton*>().size(), 1);
  // Closing it is the core's business alone.
  progress->close();
  EXPECT_TRUE(progress->isVisible());
  ui.UnloadWindow(WindowId::Progress);
  EXPECT_FALSE(progress->isVisible());
}

TEST_F(DialogBinding, PreferencesHaveTheirTabOrderAndCloseAsCancelWithEscOrTheCloseBox) {
  ShowMain();
  program.prefsWindow[PrefsControl::FontSizeList].listIndex = 0;
  ui.ShowWindow(WindowId::Prefs, false);
  QWidget* prefs = ui.WindowWidget(WindowId::Prefs);
  ASSERT_TRUE(prefs->isVisible());
  Activate(prefs);
  EXPECT_EQ(prefs->windowTitle(), "Preferences");
  EXPECT_TRUE(prefs->windowFlags() & Qt::WindowCloseButtonHint);
  // Like FocusedName, but for the controls of this window, which keeps its own focus in the model.
  auto name = [&]() -> std::string {
    int i = program.prefsWindow.activeControl;
    return i < 0 ? "(none)" : program.prefsWindow.controls[i].name;
  };
  ui.ControlWidget(WindowId::Prefs, "AutoFillList")->setFocus();
  Pump();
  std::vector<std::string> walked = {name()};
  // There are eight stops, so eight Tabs lead back to the list and show that the walk is closed.
  for (int i = 0; i < 8; ++i) {
    PressKeyOnFocus(Qt::Key_Tab);
    walked.push_back(name());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"AutoFillList", "FieldNameBox", "FieldValueBox", "AddButton",
                                              "RemoveButton", "ReplaceButton", "FontSizeList", "OkButton",
                                              "AutoFillList"}));
  EXPECT_EQ(AccessibleName(ui.ControlWidget(WindowId::Prefs, "FieldNameBox")), "Find This Field");
  EXPECT_EQ(AccessibleName(ui.ControlWidget(WindowId::Prefs, "FieldValueBox")), "Fill With This Value");
  EXPECT_EQ(AccessibleName(ui.ControlWidget(WindowId::Prefs, "AutoFillList")), "Auto Data Fill");
  EXPECT_EQ(AccessibleName(ui.ControlWidget(WindowId::Prefs, "FontSizeList")), "Default Font Size");
  // Four sizes are offered without the test filling the list, so they come with the window itself.
  EXPECT_EQ(qobject_cast<QComboBox*>(ui.ControlWidget(WindowId::Prefs, "FontSizeList"))->count(), 4);

  PressKeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(prefs->isVisible());
  EXPECT_FALSE(program.prefsWindow.visible);
  // The same window is shown again, and the pointer taken earlier still serves, so hiding it must
  // not have destroyed it.
  ui.ShowWindow(WindowId::Prefs, false);
  ASSERT_TRUE(prefs->isVisible());
  prefs->close();
  Pump();
  EXPECT_FALSE(prefs->isVisible());
  EXPECT_FALSE(program.prefsWindow.visible);
}

TEST_F(DialogBinding, PreferencesListWritesTheSelectionToTheModel) {
  program.prefsWindow[PrefsControl::AutoFillList].items = {"Name, Ada", "City, Oslo"};
  ui.ShowWindow(WindowId::Prefs, false);
  auto* list = qobject_cast<QListWidget*>(ui.ControlWidget(WindowId::Prefs, "AutoFillList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  // The selection is made on the widget and read from the model without a Sync between them; this
  // direction works at once.
  list->setCurrentRow(1);
  EXPECT_EQ(program.prefsWindow[PrefsControl::AutoFillList].listIndex, 1);
  // An entry appended by the core shows at the end.
  program.prefsWindow[PrefsControl::AutoFillList].items.push_back("Phone, 123");
  ui.Sync();
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(2)->text(), "Phone, 123");
  ui.HideWindow(WindowId::Prefs);
  EXPECT_FALSE(ui.WindowWidget(WindowId::Prefs)->isVisible());
}

TEST_F(DialogBinding, ModalShowingReturnsWhenTheCoreHidesTheWindow) {
  ShowMain();
  bool wasVisible = false;
  // Queued before the modal call, which blocks, and run by the event loop inside it. Hiding the
  // window from there is what lets that call return.
  QTimer::singleShot(0, [&] {
    wasVisible = ui.WindowWidget(WindowId::About)->isVisible();
    ui.HideWindow(WindowId::About);
  });
  ui.ShowWindow(WindowId::About, true);
  // Proves that the window was really up while the call waited, and did not return without
  // showing.
  EXPECT_TRUE(wasVisible);
  EXPECT_FALSE(ui.WindowWidget(WindowId::About)->isVisible());
  EXPECT_FALSE(program.aboutWindow.visible);
}

TEST_F(DialogBinding, AboutBoxShowsTheProgramIconAndHasOkAsDefault) {
  ui.ShowWindow(WindowId::About, false);
  auto* icon = qobject_cast<QLabel*>(ui.ControlWidget(WindowId::About, "Icon"));
  ASSERT_NE(icon, nullptr);
  // The icon is shown at 32 by 32 pixels, whatever sizes it is stored in.
  EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
  auto* ok = qobject_cast<QPushButton*>(ui.ControlWidget(WindowId::About, "OkButton"));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(AccessibleName(ok), "OK");
  ui.HideWindow(WindowId::About);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The real file and logon dialogs, answered by a "user" once they are up.
class Dialogs : public ::testing::Test {
 protected:
  TempFolder folder;
  Program program;
  // The real front end, so that Qt's own dialogs open and the extension, filter and folder
  // handling around them is tested as it runs.
  qt::QtFrontEnd ui;

  void SetUp() override {
    program.programFolder = folder.path();
    ui.Attach(program);
  }

  // Runs `user` on the modal dialog of type T as soon as it shows.
  template <class T>
  void WhenShown(std::function<void(T*)> user) {
    // Call this before the dialog is opened; the timer fires in the dialog's event loop. `user` is
    // captured by value because this function has returned by then. `user` has to close the
    // dialog, or the test waits for good.
    QTimer::singleShot(0, [user] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      user(dialog);
    });
  }
};

TEST_F(Dialogs, OpenDialogAddsTheDefaultExtensionAndRemembersItsFolder) {
  // Writing the file also makes the folder that the dialog is sent to.
  folder.Write("forms/keep.txt", "x");
  const QString forms = QString::fromStdString(folder.File("forms"));
  FileDialogRequest request;
  request.defaultExt = "QVM";
  request.filter = "Quorvane form|*.qvm|All|*.*";
  request.flags = 2099206;
  QStringList filters;
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    filters = d->nameFilters();
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    d->setDirectory(forms);
    // Chosen without an extension, and no such file exists, so the result shows what the front end
    // adds: "travel" becomes "travel.QVM", here with the extension's case as requested.
    d->selectFile("travel");
    // accept is protected in QFileDialog but public in QDialog, and being virtual it still runs
    // the file dialog's version.
    static_cast<QDialog*>(d)->accept();  // as the Open button does
  });
  std::string chosen = ui.ShowFileDialog(request);
  EXPECT_EQ(filters, QStringList({"Quorvane form (*.qvm)", "All (*)"}));
  EXPECT_EQ(chosen, folder.File("forms/travel.QVM"));

  // The next dialog starts where the user was; cancelling gives nothing.
  QString startedIn;
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    startedIn = d->directory().absolutePath();
    d->reject();
  });
  // The folder is remembered across both kinds of dialog: it was chosen while opening and is met
  // again when saving.
  request.save = true;
  EXPECT_EQ(ui.ShowFileDialog(request), "");
  EXPECT_EQ(startedIn, forms);
}

TEST_F(Dialogs, SaveAddsTheDataExtensionInLowerCaseAndKeepsOneTyped) {
  FileDialogRequest request;
  request.save = true;
  request.defaultExt = "QVD";
  request.filter = std::string(kDataFilter);
  // "travel" has no extension and gets ".qvd", in lower case although "QVD" was requested. The
  // other two already end in it in some letter case and must come back exactly as typed, without a
  // second one.
  for (auto [typed, saved] : {std::pair{"travel", "travel.qvd"}, std::pair{"Travel.QVD", "Travel.QVD"},
                              std::pair{"travel.Qvd", "travel.Qvd"}}) {
    // The name from the structured binding is captured as a copy of its own, since C++17 does not
    // let a lambda capture such a name directly.
    WhenShown<QFileDialog>([&, typed = typed](QFileDialog* d) {
      d->setDirectory(QString::fromStdString(folder.path()));
      d->selectFile(QString::fromUtf8(typed));
      static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(ui.ShowFileDialog(request), folder.File(saved)) << typed;
  }
}

TEST_F(Dialogs, ThePlainPatternListsFilesInAnyLetterCase) {
  folder.Write("forms/upper.QVM", "x");
  folder.Write("forms/lower.qvm", "x");
  folder.Write("forms/mixed.Qvm", "x");
  folder.Write("forms/other.qvd", "x");
  FileDialogRequest request;
  request.defaultExt = "QVM";
  request.filter = std::string(kFormFilter);
  QStringList listed;
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    d->setDirectory(QString::fromStdString(folder.File("forms")));
    // This is the name Qt gives the file view inside its own dialog; a dialog of the desktop would
    // have no such child.
    auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    // The folder is read in the background; wait until its four files are known.
    for (int i = 0; i < 200 && listed.size() < 3; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      // Read afresh each round, or the files seen earlier would be counted again.
      listed.clear();
      QAbstractItemModel* model = view->model();
      for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        listed << model->index(row, 0, view->rootIndex()).data().toString();
    }
    d->reject();
  });
  ui.ShowFileDialog(request);
  // The order in the view is not what is tested, so it is made fixed before comparing.
  listed.sort();
  EXPECT_EQ(listed, QStringList({"lower.qvm", "mixed.Qvm", "upper.QVM"}));
}

// The first dialog of a run opens in Documents, or home without one; never in
// the folder the program was started from.
TEST_F(Dialogs, TheFirstDialogOpensInDocumentsElseHome) {
  // Both variables belong to the whole process and are put back before the last check, so the
  // tests that follow see the real ones.
  const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QByteArray::fromStdString(folder.File("home")));
  // On Linux the user's folders can be redirected by a settings file under this path. Pointing it
  // into the scratch folder keeps the machine's own settings out of the result.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.File("home/.config")));
  std::filesystem::create_directories(folder.File("home"));
  // Documents does not exist yet, so the home folder is the answer; once it is made, the second
  // call must pick it up.
  EXPECT_EQ(qt::QtDialogs::FirstDialogFolder(), QString::fromStdString(folder.File("home")));
  std::filesystem::create_directories(folder.File("home/Documents"));
  EXPECT_EQ(qt::QtDialogs::FirstDialogFolder(), QString::fromStdString(folder.File("home/Documents")));

  QString startedIn;
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    startedIn = d->directory().absolutePath();
    d->reject();
  });
  FileDialogRequest request;
  request.filter = std::string(kDataFilter);
  ui.ShowFileDialog(request);
  qputenv("HOME", savedHome);
  qputenv("XDG_CONFIG_HOME", savedConfig);
  // An unset variable also reads as empty, so an empty one is removed again instead of being left
  // set to nothing.
  if (savedConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(startedIn, QString::fromStdString(folder.File("home/Documents")));
}

TEST_F(Dialogs, SaveDialogAsksBeforeReplacingOnlyWhenTheFlagsSaySo) {
  FileDialogRequest request;
  request.save = true;
  request.defaultExt = "QVD";
  request.filter = "Quorvane data|*.qvd|All|*.*";
  bool confirms = false;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  // The two values differ for this test in bit 2, which asks for the question: the first has it
  // set, 0 does not.
  for (long flags : {2099206L, 0L}) {
    request.flags = flags;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
      // Qt's option is worded the other way round, so its absence means that the dialog will ask.
      confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
      mode = d->acceptMode();
      d->reject();
    });
    ui.ShowFileDialog(request);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(confirms, (flags & 2) != 0) << flags;
  }
}

TEST_F(Dialogs, LogonDialogHidesThePasswordAndCanBeCancelled) {
  WhenShown<QInputDialog>([](QInputDialog* d) {
    // The typed text is shown as dots or the like, never as readable characters.
    EXPECT_EQ(d->textEchoMode(), QLineEdit::Password);
    EXPECT_EQ(d->labelText(), "Password for the mail server:");
    d->setTextValue("s3cret");
    d->accept();
  });
  std::string password;
  EXPECT_TRUE(ui.AskPassword("Password for the mail server:", password));
  EXPECT_EQ(password, "s3cret");

  WhenShown<QInputDialog>([](QInputDialog* d) { d->reject(); });
  std::string untouched = "before";
  EXPECT_FALSE(ui.AskPassword("Password:", untouched));
  // Cancelling returns false and leaves the caller's string as it was, so a password already held
  // is not lost.
  EXPECT_EQ(untouched, "before");
}

}  // namespace
}  // namespace qv::test
