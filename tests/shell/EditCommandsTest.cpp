/*
 * Drives the Edit menu and the Help contents command through the program's event handlers, with a
 * fake user interface that records commands, beeps, messages and manuals shown. OnEditMenuOpen
 * sets the menu items from the focused control, the text box state and the clipboard. OnMainClick
 * looks at the focus again when a command is chosen and either passes the command on or beeps, so
 * an enabled item is no promise that the command will act. The closing tests cover the manual:
 * where it is opened, what is said when it cannot be read, and which words its source must
 * contain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/Events.h"
#include "platform/FileOps.h"
#include "shell/EditCommands.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

class EditCommandsTest : public ::testing::Test {
 protected:
  test::TestProgram tp;
  Program& program = tp.program;
  Window& main = tp.program.mainWindow;

  // Shows and enables the control and the frame holding it, as page set-up
  // does, then gives it the focus.
  void Focus(MainControl control) {
    // Climbs from the control to its outermost frame. The parent field is an index into
    // main.controls, and a negative one marks the top. The test for it comes after the two
    // assignments, so the top frame is switched on too.
    for (Control* c = &main[control];; c = &main.controls[c->parent]) {
      c->visible = true;
      c->enabled = true;
      if (c->parent < 0) break;
    }
    // A failed ASSERT returns from this helper alone; the calling test carries on with the focus
    // where it was.
    ASSERT_TRUE(main.SetFocus(control)) << control;
  }

  // The items that opening the menu sets. DeleteMenu is left out because opening the menu does not
  // change it.
  struct MenuState {
    bool undo, cut, copy, paste;
  };
  void SetMenu(MenuState s) {
    main[MainControl::UndoMenu].enabled = s.undo;
    main[MainControl::CutMenu].enabled = s.cut;
    main[MainControl::CopyMenu].enabled = s.copy;
    main[MainControl::PasteMenu].enabled = s.paste;
  }
};

// One row of the menu table: the first three flags are what the fake offers, the last three what
// the items must become. Cut and Copy share a flag because both follow the selection.
struct MenuCase {
  const char* focus;  // "" : no control has the focus
  bool canUndo, hasSelection, clipboard;
  bool undo, cutCopy, paste;
};
// The focused control and what the text box offers, e.g. "EDIT1_Undo_Selection".
std::string MenuCaseName(const MenuCase& c) {
  // The result becomes part of a test name, which may not be empty or hold punctuation, hence a
  // word for the missing focus. Names must also be unique in the suite, so two rows may not agree
  // in focus and all three inputs.
  std::string name = *c.focus ? c.focus : "NoFocus";
  if (c.canUndo) name += "_Undo";
  if (c.hasSelection) name += "_Selection";
  if (c.clipboard) name += "_Clipboard";
  return name;
}
// GoogleTest finds this by its name and the argument's type, and uses it to show the parameter in
// its output.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << MenuCaseName(c); }

class EditMenuTest : public EditCommandsTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(EditMenuTest, OpeningTheMenuSetsTheItemsFromTheFocusedControl) {
  const MenuCase& c = GetParam();
  // The name must belong to a control, since the lookup is dereferenced unchecked. An empty one
  // skips the call, which leaves the window without a focused control.
  if (*c.focus) Focus(*MainControlNamed(c.focus));
  tp.ui.textBoxState = {c.canUndo, c.hasSelection};
  tp.ui.clipboardHasText = c.clipboard;
  // Start from the opposite of what is expected, so every item is seen to be set.
  SetMenu({!c.undo, !c.cutCopy, !c.cutCopy, !c.paste});
  // Two openings, with Clear off and then on, show that its state survives either way. The second
  // also finds the other items already set and must leave them right.
  for (bool clear : {false, true}) {
    main[MainControl::DeleteMenu].enabled = clear;
    OnEditMenuOpen(program);
    EXPECT_EQ(main[MainControl::UndoMenu].enabled, c.undo);
    EXPECT_EQ(main[MainControl::CutMenu].enabled, c.cutCopy);
    EXPECT_EQ(main[MainControl::CopyMenu].enabled, c.cutCopy);
    EXPECT_EQ(main[MainControl::PasteMenu].enabled, c.paste);
    EXPECT_EQ(main[MainControl::DeleteMenu].enabled, clear) << "Clear is never touched";
  }
  // Opening the menu only sets states; it neither beeps nor runs a command.
  EXPECT_EQ(tp.ui.beeps, 0);
  EXPECT_TRUE(tp.ui.editCommands.empty());
}

// The rows without a text box switch all three inputs on, so the kind of control alone can be what
// disables the items. An editable list such as EditList1 counts as no text box here.
INSTANTIATE_TEST_SUITE_P(Focus, EditMenuTest,
                         ::testing::Values(
                             // Anything but a text box: all four disabled, whatever the clipboard holds.
                             MenuCase{"NextButton", true, true, true, false, false, false},
                             MenuCase{"List1", true, true, true, false, false, false},
                             MenuCase{"EditList1", true, true, true, false, false, false},
                             MenuCase{"Option1", true, true, true, false, false, false},
                             MenuCase{"", true, true, true, false, false, false},
                             // A text box: undo buffer, selection and clipboard decide.
                             MenuCase{"Edit1", false, false, true, false, false, true},
                             MenuCase{"Edit1", true, true, false, true, true, false},
                             MenuCase{"Edit6", true, false, false, true, false, false},
                             MenuCase{"Notes", true, true, true, true, true, true},
                             MenuCase{"Notes", false, false, false, false, false, false}),
                         [](const auto& info) { return MenuCaseName(info.param); });

// The fake offers undo, a selection and clipboard text, which would enable four items if the menu
// were opened. They stay disabled because nothing but the opening works them out.
TEST_F(EditCommandsTest, ItemsStayDisabledUntilTheMenuIsFirstOpened) {
  Focus(MainControl::Edit1);
  tp.ui.textBoxState = {true, true};
  tp.ui.clipboardHasText = true;
  EXPECT_FALSE(main[MainControl::UndoMenu].enabled);
  EXPECT_FALSE(main[MainControl::CutMenu].enabled);
  EXPECT_FALSE(main[MainControl::CopyMenu].enabled);
  EXPECT_FALSE(main[MainControl::PasteMenu].enabled);
  EXPECT_FALSE(main[MainControl::DeleteMenu].enabled);
}

TEST_F(EditCommandsTest, CopyStaysEnabledWhenFocusMovesToAnEditableListWhereItBeeps) {
  Focus(MainControl::Edit1);
  tp.ui.textBoxState = {false, true};
  OnEditMenuOpen(program);
  ASSERT_TRUE(main[MainControl::CopyMenu].enabled);

  // The focus moves without the menu being opened again, so Copy keeps the state worked out for
  // Edit1. The click must therefore judge the focus for itself.
  Focus(MainControl::EditList1);
  EXPECT_TRUE(main[MainControl::CopyMenu].enabled) << "the state holds until the menu opens again";
  OnMainClick(program, MainControl::CopyMenu);
  EXPECT_EQ(tp.ui.beeps, 1);
  EXPECT_TRUE(tp.ui.editCommands.empty()) << "nothing copied";
  EXPECT_TRUE(tp.ui.messages.empty());
}

// Pairs a menu item, by control name, with the command it must send. The name serves as the test's
// name as well.
struct CommandCase {
  const char* menu;
  EditCommand command;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.menu; }

class EditCommandTest : public EditCommandsTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EditCommandTest, ReachesTheFocusedTextBox) {
  for (MainControl box : {MainControl::Edit1, MainControl::Edit2, MainControl::Edit3, MainControl::Edit4,
                          MainControl::Edit5, MainControl::Edit6, MainControl::Notes}) {
    // Moves the focus before each click, since the command goes to whatever has the focus at that
    // moment.
    Focus(box);
    OnMainClick(program, *MainControlNamed(GetParam().menu));
  }
  // One command for each box in the list above, so the 7 has to change with that list. The record
  // holds commands only, not the box that got them.
  EXPECT_EQ(tp.ui.editCommands, std::vector<EditCommand>(7, GetParam().command));
  EXPECT_EQ(tp.ui.beeps, 0);
}

TEST_P(EditCommandTest, BeepsWithoutATextBox) {
  // This click has to come before the loop, because Focus would end the state without a focused
  // control.
  OnMainClick(program, *MainControlNamed(GetParam().menu));  // no control has the focus
  for (MainControl other :
       {MainControl::NextButton, MainControl::List2, MainControl::EditList2, MainControl::Check3}) {
    Focus(other);
    OnMainClick(program, *MainControlNamed(GetParam().menu));
  }
  // One beep for the click without focus and one for each of the four controls: 1 + 4 = 5.
  EXPECT_EQ(tp.ui.beeps, 5);
  EXPECT_TRUE(tp.ui.editCommands.empty());
  EXPECT_TRUE(tp.ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, EditCommandTest,
                         ::testing::Values(CommandCase{"UndoMenu", EditCommand::Undo},
                                           CommandCase{"CutMenu", EditCommand::Cut},
                                           CommandCase{"CopyMenu", EditCommand::Copy},
                                           CommandCase{"PasteMenu", EditCommand::Paste},
                                           CommandCase{"DeleteMenu", EditCommand::Clear}),
                         [](const auto& info) { return std::string(info.param.menu); });

TEST_F(EditCommandsTest, HelpShowsTheManualBesideTheProgramAtTheChapterOnFillingIn) {
  // The manual is written into the program folder first, as the command looks for it there. Its
  // heading carries the id that the expected address ends in.
  tp.folder.Write("quorvane.html", "<html><body><h2 id=\"filling\">Filling in</h2></body></html>");
  OnMainClick(program, MainControl::HelpContentsMenu);
  EXPECT_EQ(tp.ui.helpShown,
            std::vector<std::string>{FolderFile(tp.folder.path(), "quorvane.html") + "#filling"});
  EXPECT_TRUE(tp.ui.messages.empty());
}

// Help no longer hands the manual to a browser that may not be there, and a manual
// that cannot be read is said, not passed over in silence.
TEST_F(EditCommandsTest, ManualThatCannotBeReadIsSaidWithItsPathAndReason) {
  // No manual was written to this folder, so reading fails and the system's reason ends up in the
  // message.
  ShowHelpContents(program, program);
  EXPECT_TRUE(tp.ui.helpShown.empty());
  EXPECT_EQ(tp.ui.messages,
            std::vector<std::string>{"Cannot open " + FolderFile(tp.folder.path(), "quorvane.html") +
                                     ": No such file or directory."});
  // A missing manual costs only the help; the program goes on running.
  EXPECT_FALSE(program.ended);
}

// The help file handed to the viewer is the manual in docs/, installed under that name.
TEST(Manual, IsAnHtmlDocumentCoveringEveryScriptKey) {
  std::string html;
  // The source folder is joined to the path by the compiler, so the macro has to be a string
  // literal.
  FileResult read = ReadWholeFile(QUORVANE_SOURCE_DIR "/docs/manual.html", html);
  ASSERT_TRUE(read) << read.error;
  EXPECT_NE(html.find("<!DOCTYPE html>"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  // A plain, case-sensitive search: "FIELD" is also found inside a longer key such as F2FIELD.
  for (const char* key : {"FormTitle", "PageBitmap", "TitleBitmap", "TotalPages", "Alias", "FIELD", "SWITCH",
                          "LABELS", "LIST1", "LIST2", "SKIP", "SMARTRADIO", "QUORVANE.INI", "SCRATCH1.TXT",
                          "SCRATCH2.TXT", "Transport", "Addressbook", "@qv:"})
    EXPECT_NE(html.find(key), std::string::npos) << key;
  // Self-contained: no scripts, style sheets or pictures fetched from elsewhere.
  EXPECT_EQ(html.find("http://"), std::string::npos);
  // The bracket is left open so that a tag with attributes is found as well.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<link"), std::string::npos);
}

}  // namespace
}  // namespace qv
