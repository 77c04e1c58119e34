// What a page shows: field controls, labels and required marks from the page's
// keys, and the frame, lists, instruction and focus of the page set-up.
#include <map>

#include "PagesFixture.h"
#include "support/Commands.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// One row of the table below: the script values for page 2 and the exact set of controls they must
// show. A control missing from the row must not be among the visible fields, so a row states what
// stays hidden as well.
struct FieldsCase {
  // Also becomes the last part of the test's name, so it must be unique in the table and hold
  // letters, digits or underscores, as GoogleTest requires.
  std::string name;
  // "-" and an empty string differ: "-" leaves the line out of the script, while an empty string
  // would write the key with nothing after the equals sign.
  std::string field, switches, labels;  // values of F2FIELD, F2SWITCH, F2LABELS ("-": key absent)
  // Shown controls with their caption (text-field and list labels; option and
  // check captions); SCROLL1 and the text boxes map to their required mark.
  std::map<std::string, std::string> shown;
  // Appended to the script as written, so each line here brings its own \r\n. The default lets a
  // row without such lines stop after its map.
  std::string ownLabels = {};  // further lines, such as "F2LABEL2=No, thanks"
};

// GoogleTest finds this by argument lookup and prints the row's name when it fails, not a dump of
// the struct's bytes.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class FieldsRendering : public PagesFixture, public ::testing::WithParamInterface<FieldsCase> {};

// Builds the script from the row, shows the fields alone, then checks three things: the set of
// visible names, the caption or required mark of each, and that no text box left out of the row is
// marked required.
TEST_P(FieldsRendering, ShowsTheNamedControls) {
  const FieldsCase& c = GetParam();
  std::string keys;
  if (c.field != "-") keys += "F2FIELD=" + c.field + "\r\n";
  if (c.switches != "-") keys += "F2SWITCH=" + c.switches + "\r\n";
  if (c.labels != "-") keys += "F2LABELS=" + c.labels + "\r\n";
  keys += c.ownLabels;
  Start(2, keys);
  // A German user: the rows without German keys show as to anyone else.
  program.languages = {"de"};
  // ShowPageFields takes no page number, and this test does not go through ShowPage, so the
  // current page is set by hand to the one the F2 keys describe.
  program.currentPage = 2;
  ShowPageFields(program);

  // The names come out of the map in alphabetical order, not in window order, so the comparison
  // ignores order. It still fails on a name too many or too few.
  std::vector<std::string> expectedNames;
  for (const auto& [name, _] : c.shown) expectedNames.push_back(name);
  EXPECT_THAT(VisibleFields(), UnorderedElementsAreArray(expectedNames));
  for (const auto& [name, expected] : c.shown) {
    const Control& control = M(name);
    EXPECT_TRUE(control.enabled) << name;
    // Text boxes come first because the row's text means something else for them: "Required" or ""
    // is held against the flag, not against a caption. For Edit4 with "* Name" the row says
    // "Required", and the caption " Name" is checked at Edit4Label.
    if (control.kind == ControlKind::TextBox) {
      EXPECT_EQ(control.required ? "Required" : "", expected) << name;
    } else if (control.HasCaption()) {
      // A control that is neither a text box nor has a caption is checked for being visible and
      // enabled, and the row's text for it is not looked at.
      EXPECT_EQ(control.caption, expected) << name;
    }
  }
  // Covers the boxes the row leaves out, which the loop above never reaches. With switches 1,2,3
  // and the single label A, that means Edit3 to Edit6.
  for (int k = 1; k <= 6; ++k) {
    // The lookup matches the whole key, so an entry for "Edit1Label" does not count as one for
    // "Edit1".
    if (!c.shown.count("Edit" + std::to_string(k))) {
      EXPECT_FALSE(M(EditField(k)).required) << k;
    }
  }
}

// Switches and labels pair by position: 2,4 with Phone,Fax puts Phone at Edit2 and Fax at Edit4.
// The field after the last label still shows, with an empty label, and those behind it do not:
// 1,2,3 with A shows Edit1 and Edit2. An item equal to the one right before it ends its list, but
// a repeat further back does not: 1,1,2 shows Edit1 alone, while 1,2,1 shows two boxes and gives
// Edit1 the later label C. A star is taken off and read as a mark on text boxes; options and edit
// lists show it.
INSTANTIATE_TEST_SUITE_P(
    Pages, FieldsRendering,
    ::testing::Values(
        FieldsCase{"EditsLeftAndRight",
                   "EDITS, Address",
                   "1,3,5",
                   "Name,Street,City",
                   {{"Edit1", ""},
                    {"Edit1Label", "Name"},
                    {"Edit3", ""},
                    {"Edit3Label", "Street"},
                    {"Edit5", ""},
                    {"Edit5Label", "City"}}},
        FieldsCase{"LabelsPairByPositionNotNumber",
                   "EDITS",
                   "2,4",
                   "Phone,Fax",
                   {{"Edit2", ""}, {"Edit2Label", "Phone"}, {"Edit4", ""}, {"Edit4Label", "Fax"}}},
        FieldsCase{"LabelListEndingEarly",
                   "EDITS",
                   "1,2,3",
                   "A",
                   {{"Edit1", ""}, {"Edit1Label", "A"}, {"Edit2", ""}, {"Edit2Label", ""}}},
        FieldsCase{"RepeatedLabelEndsTheCollection",
                   "EDITS",
                   "1,2,3",
                   "Phone,Phone,Fax",
                   {{"Edit1", ""}, {"Edit1Label", "Phone"}, {"Edit2", ""}, {"Edit2Label", ""}}},
        FieldsCase{"RepeatedSwitchEndsTheCollection",
                   "EDITS",
                   "1,1,2",
                   "A,B,C",
                   {{"Edit1", ""}, {"Edit1Label", "A"}}},
        FieldsCase{"SameNumberLaterLabelWins",
                   "EDITS",
                   "1,2,1",
                   "A,B,C",
                   {{"Edit1", ""}, {"Edit1Label", "C"}, {"Edit2", ""}, {"Edit2Label", "B"}}},
        FieldsCase{
            "StarMarksRequired",
            "EDITS",
            "1,4",
            "*Name,* Name",
            {{"Edit1", "Required"}, {"Edit1Label", "Name"}, {"Edit4", "Required"}, {"Edit4Label", " Name"}}},
        FieldsCase{
            "StarAloneGivesEmptyLabel", "EDITS", "6", "*", {{"Edit6", "Required"}, {"Edit6Label", ""}}},
        FieldsCase{"StarShownAsWrittenOnOptions",
                   "RADIOS",
                   "1,2",
                   "*Yes,No",
                   {{"Option1", "*Yes"}, {"Option2", "No"}}},
        FieldsCase{
            "ChecksCaptions", "CHECKS, Extras", "6,1", "Six,One", {{"Check6", "Six"}, {"Check1", "One"}}},
        FieldsCase{"KindInLowerCase", "edits", "1", "Name", {{"Edit1", ""}, {"Edit1Label", "Name"}}},
        FieldsCase{"KindInMixedCase", "Edits", "2", "Name", {{"Edit2", ""}, {"Edit2Label", "Name"}}},
        FieldsCase{"UnknownKindShowsNothing", "EDIT", "1", "Name", {}},
        FieldsCase{"ScrollRequired", "SCROLL, Notes", "1", "*Notes", {{"Notes", "Required"}}},
        FieldsCase{"ScrollWithoutOneShowsNoBox", "SCROLL, Notes", "2", "Notes", {}},
        FieldsCase{"ListsIgnoreNumbersAboveTwo",
                   "LISTS",
                   "1,3",
                   "Colour,Size",
                   {{"List1", ""}, {"List1Label", "Colour"}}},
        FieldsCase{"EditListsWithStarAsWritten",
                   "EDITLISTS",
                   "2,1",
                   "*Town,Street",
                   {{"EditList2", ""},
                    {"EditList2Label", "*Town"},
                    {"EditList1", ""},
                    {"EditList1Label", "Street"}}},
        FieldsCase{
            "NumbersMatchExactly", "EDITS", "01,1.0, 2", "A,B,C", {{"Edit2", ""}, {"Edit2Label", "C"}}},
        FieldsCase{"ItemsAfterTheSixthNeverRead",
                   "CHECKS",
                   "1,2,3,4,5,6,1",
                   "a,b,c,d,e,f,g",
                   {{"Check1", "a"},
                    {"Check2", "b"},
                    {"Check3", "c"},
                    {"Check4", "d"},
                    {"Check5", "e"},
                    {"Check6", "f"}}},
        FieldsCase{
            "NoLabelsShowsTheFirstFieldOnly", "EDITS", "3,1", "-", {{"Edit3", ""}, {"Edit3Label", ""}}},
        FieldsCase{"OwnLabelHoldsACommaInPlaceOfItsItem",
                   "RADIOS",
                   "1,2",
                   "Yes,No",
                   {{"Option1", "Yes"}, {"Option2", "No, thanks"}},
                   "F2LABEL2=No, thanks\r\n"},
        FieldsCase{"OwnLabelStarMarksRequired",
                   "EDITS",
                   "4,1",
                   "Name,Phone",
                   {{"Edit4", "Required"},
                    {"Edit4Label", "Name, as on your badge"},
                    {"Edit1", ""},
                    {"Edit1Label", "Phone"}},
                   "F2LABEL4=*Name, as on your badge\r\n"},
        FieldsCase{"OwnLabelOfAFieldNotShownShowsNothing",
                   "EDITS",
                   "1",
                   "Name",
                   {{"Edit1", ""}, {"Edit1Label", "Name"}},
                   "F2LABEL2=Phone\r\nF2LABEL1=\r\n"},
        // German labels item by item; where they end or leave an item empty, the
        // plain label; the plain label's star decides what is required.
        FieldsCase{"GermanLabelsEndingEarlyOrEmptyGiveThePlainOnes",
                   "EDITS",
                   "1,2,3,4",
                   "*Name,Phone,Room,Floor",
                   {{"Edit1", "Required"},
                    {"Edit1Label", "Name"},
                    {"Edit2", ""},
                    {"Edit2Label", "Phone"},
                    {"Edit3", ""},
                    {"Edit3Label", "Raum"},
                    {"Edit4", ""},
                    {"Edit4Label", "Floor"}},
                   "F2LABELS[de]=Name,,Raum\r\n"},
        FieldsCase{"GermanOwnLabelBeforeTheGermanList",
                   "RADIOS",
                   "1,2",
                   "Yes,No",
                   {{"Option1", "Ja"}, {"Option2", "Nein, danke"}},
                   "F2LABELS[de]=Ja,Nein\r\nF2LABEL2[de]=Nein, danke\r\n"},
        FieldsCase{"OtherLanguagesAreNotShown",
                   "CHECKS",
                   "1",
                   "Bag",
                   {{"Check1", "Bag"}},
                   "F2LABELS[fr]=Sac\r\nF2LABELS[de-CH]=Tasche\r\n"},
        FieldsCase{"NoSwitchShowsNothing", "EDITS", "-", "A,B", {}},
        FieldsCase{"NoFieldKeyShowsNothing", "-", "1", "A", {}}),
    [](const ::testing::TestParamInfo<FieldsCase>& info) { return info.param.name; });

// GoogleTest takes the suite's name from the fixture class, so these tests have a class of their
// own although it adds nothing to PagesFixture.
class PageSetup : public PagesFixture {};

// Calls the two halves of the frame's set-up one at a time. ShowInstructionAndFrame gives the
// frame its caption, place and enabled state, and ShowPageFrame alone makes it visible.
TEST_F(PageSetup, FrameIsPlacedEnabledAndCaptionedButStaysHiddenUntilShown) {
  // Blanks stand on both sides of the comma: those around the kind must not keep it from being
  // recognised, and those around the title must not reach the caption.
  Start(2, "F2FIELD= RADIOS ,  Delivery  \r\nF2SWITCH=1\r\nF2LABELS=Post\r\n");
  program.currentPage = 2;
  ShowInstructionAndFrame(program);
  // A reference, so the last check sees what ShowPageFrame changes. A copy would keep the hidden
  // state.
  const Control& frame = M(MainControl::OptionGroup);
  EXPECT_EQ(frame.caption, "Delivery");
  EXPECT_EQ(frame.top, 75);
  EXPECT_EQ(frame.left, 210);
  EXPECT_TRUE(frame.enabled);
  EXPECT_FALSE(frame.visible);
  ShowPageFrame(program);
  EXPECT_TRUE(frame.visible);
}

// Without a comma the whole value serves as kind and as caption. The kind is matched whatever its
// letter case, yet the caption keeps "Radios" as the script spells it.
TEST_F(PageSetup, FrameCaptionWithoutTitleIsTheKindAsWritten) {
  Start(2, "F2FIELD=Radios\r\n");
  ShowPage(2);
  EXPECT_EQ(M(MainControl::OptionGroup).caption, "Radios");
}

TEST_F(PageSetup, ScrollKindUsesTheScrollFrame) {
  Start(2, "F2FIELD=scroll, Notes\r\nF2SWITCH=1\r\nF2LABELS=x\r\n");
  ShowPage(2);
  EXPECT_TRUE(M(MainControl::NotesGroup).visible);
  EXPECT_EQ(M(MainControl::NotesGroup).caption, "Notes");
  // activeControl holds a position in the window's control list, so it is compared with the
  // control's own index and not with its name.
  EXPECT_EQ(program.mainWindow.activeControl, M(MainControl::Notes).index);
}

TEST_F(PageSetup, InstructionIsTrimmedAndEmptyWithoutKey) {
  // Page 2 has an instruction but no field key; page 3 has a field key of an unknown kind and no
  // instruction.
  Start(3, "I2=   Tell us who you are.   \r\nF3FIELD=NOTHING, Title\r\n");
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Instruction).caption, "Tell us who you are.");
  EXPECT_TRUE(M(MainControl::Instruction).visible);
  // Page 3 follows page 2 on purpose of the check: the instruction then holds text, and an empty
  // caption proves that a missing key clears it.
  ShowPage(3);
  EXPECT_EQ(M(MainControl::Instruction).caption, "");
  // A kind that matches none of the six must bring up no frame, even though the value carries a
  // title.
  for (MainControl frame : {MainControl::EditGroup, MainControl::NotesGroup, MainControl::OptionGroup,
                            MainControl::CheckGroup, MainControl::ListGroup, MainControl::EditListGroup}) {
    EXPECT_FALSE(M(frame).visible) << frame;
    EXPECT_FALSE(M(frame).enabled) << frame;
  }
}

TEST_F(PageSetup, KeysReadTheSameInsideAPageStepAsOutside) {
  // A page step reads the script once; what it reads must not differ from a
  // key-by-key read: quotes, tabs, letter case of names, the 3071-character cut.
  const std::string longText(4000, 'x');
  Start(2,
        "i2 = \t\"  Quoted instruction  \"\t\r\nf2field=\"EDITS, Quoted\"\r\n"
        "F2SWITCH=1\r\nF2LABELS=" +
            longText + "\r\n");
  // The first of two readings of the same script. Here the page is shown directly, outside a page
  // step.
  ShowPage(2);
  // These are copies of the strings, not references, because the second Start and NextPage below
  // change the controls they come from.
  const std::string instruction = M(MainControl::Instruction).caption;
  const std::string frame = M(MainControl::EditGroup).caption;
  const std::string label = M(MainControl::Edit1Label).caption;
  // 4000 characters go in and 3071 must come out. The test stops here if the cut is wrong, as
  // comparing the two readings would then say nothing about it.
  ASSERT_EQ(label.size(), 3071u);
  Start(2,
        "i2 = \t\"  Quoted instruction  \"\t\r\nf2field=\"EDITS, Quoted\"\r\n"
        "F2SWITCH=1\r\nF2LABELS=" +
            longText + "\r\n");
  // The second reading goes through a page step. It has to land on page 2, the page whose keys are
  // compared.
  NextPage(program);
  EXPECT_EQ(M(MainControl::Instruction).caption, instruction);
  EXPECT_EQ(M(MainControl::EditGroup).caption, frame);
  EXPECT_EQ(M(MainControl::Edit1Label).caption, label);
  // The checks above would also pass if both readings were wrong in the same way, so this one pins
  // the text itself: no tabs, no quotes, and no blanks from inside the quotes.
  EXPECT_EQ(instruction, "Quoted instruction");
}

TEST_F(PageSetup, ListsStartWithNotApplicableAndSelectIt) {
  Start(2,
        "F2FIELD=LISTS\r\nF2SWITCH=1,2\r\nF2LABELS=Colour,Size\r\n"
        "F2LIST1=Red,Green,Blue\r\nF2LIST2=Red,Red,Blue\r\n");
  ShowPage(2);
  // The script's three items become four entries, because N/A is put in front and takes index 0.
  // Red is therefore entry 1.
  EXPECT_THAT(M(MainControl::List1).items, ElementsAre("N/A", "Red", "Green", "Blue"));
  EXPECT_EQ(M(MainControl::List1).listIndex, 0);
  // Red,Red,Blue stops at the repeated Red, so Blue is lost too. This is the same rule that ends
  // the switch and label lists.
  EXPECT_THAT(M(MainControl::List2).items, ElementsAre("N/A", "Red"));
  EXPECT_EQ(M(MainControl::List2).listIndex, 0);
  // F2LIST1 fills both List1 and EditList1, whichever of the two the page shows.
  EXPECT_THAT(M(MainControl::EditList1).items, ElementsAre("N/A", "Red", "Green", "Blue"))
      << "filled though hidden";
  EXPECT_FALSE(M(MainControl::EditList1).visible);
  EXPECT_EQ(M(MainControl::EditList1).listIndex, 0);
}

TEST_F(PageSetup, AListFileGivesEveryLineAndAChoiceFarDownComesBack) {
  // The first line starts with a UTF-8 byte order mark, has blanks at both ends and a comma
  // inside; the second is empty. Neither the mark nor an empty entry may reach the list.
  std::string lines = "\xEF\xBB\xBF  Leeds, West Yorkshire  \r\n\r\n";
  // Starts at 2 so that the number in each name equals its index in the list: N/A is 0, Leeds is
  // 1, Town 2 is 2. That gives 499 towns plus Leeds plus N/A, 501 entries. These lines end in \n
  // alone, unlike the first two.
  for (int i = 2; i <= 500; ++i) lines += "Town " + std::to_string(i) + "\n";
  t.folder.Write("towns.txt", lines);
  // List 1 has both an inline list and a file, and the file must win. List 2 names a file that was
  // not written, so its inline items must remain. The third page is there to leave page 2 for.
  Start(3,
        "F2FIELD=EDITLISTS\r\nF2SWITCH=1,2\r\nF2LABELS=Town,Size\r\nF2LIST1=Leeds\r\n"
        "F2LISTFILE1=towns.txt\r\nF2LIST2=S,M\r\nF2LISTFILE2=missing.txt\r\n");
  ShowPage(2);
  // A reference into the control, good until another page is shown; the last use is before
  // ShowPage(3).
  const std::vector<std::string>& towns = M(MainControl::EditList1).items;
  // Stops the test on a wrong count, since the lines below index up to entry 500.
  ASSERT_EQ(towns.size(), 501u) << "N/A and every line that holds a choice, past twenty";
  EXPECT_EQ(towns[1], "Leeds, West Yorkshire") << "blanks trimmed, the comma kept";
  EXPECT_EQ(towns[500], "Town 500");
  EXPECT_THAT(M(MainControl::EditList2).items, ElementsAre("N/A", "S", "M")) << "a missing file leaves LIST2";
  // Sets index and text together, so that the control is in one consistent state when SavePage
  // reads it.
  M(MainControl::EditList1).listIndex = 450;
  M(MainControl::EditList1).text = towns[450];
  ASSERT_TRUE(SavePage(program));
  // Going to page 3 and back makes the text come from what SavePage stored, not from what was
  // still standing in the control.
  ShowPage(3);
  ShowPage(2);
  EXPECT_EQ(M(MainControl::EditList1).text, "Town 450");
}

TEST_F(PageSetup, ListWithoutItemsHasNoEntriesAndNoSelection) {
  // Only list 1 is switched on, and it has no items; list 2 has an item but is not switched on.
  Start(2, "F2FIELD=LISTS\r\nF2SWITCH=1\r\nF2LABELS=Colour\r\nF2LIST2=A\r\n");
  ShowPage(2);
  // N/A is added to items that exist and does not stand alone, so an empty list also has nothing
  // to select and its index is -1.
  EXPECT_THAT(M(MainControl::List1).items, IsEmpty());
  EXPECT_EQ(M(MainControl::List1).listIndex, -1);
  EXPECT_THAT(M(MainControl::List2).items, ElementsAre("N/A", "A"));
}

// The limit of twenty counts the script's items, with N/A on top: 25 items give 21 entries, the
// last being Item20. The list file test above shows that lines from a file go past this limit.
TEST_F(PageSetup, ListOfTwentyFiveItemsShowsTheFirstTwenty) {
  std::string items;
  // The std::string in the middle makes the plus signs join text; two string literals cannot be
  // added. The comma goes before each item but the first.
  for (int i = 1; i <= 25; ++i) items += (i > 1 ? "," : "") + std::string("Item") + std::to_string(i);
  Start(2, "F2FIELD=EDITLISTS\r\nF2SWITCH=1\r\nF2LABELS=Pick\r\nF2LIST1=" + items + "\r\n");
  ShowPage(2);
  const auto& entries = M(MainControl::EditList1).items;
  ASSERT_EQ(entries.size(), 21u);
  EXPECT_EQ(entries.front(), "N/A");
  EXPECT_EQ(entries[1], "Item1");
  EXPECT_EQ(entries.back(), "Item20");
}

// LIST1 has items here, but lists are filled for the list kinds and not for EDITS, so both boxes
// of the pair stay empty.
TEST_F(PageSetup, ListsStayEmptyOnOtherKinds) {
  Start(2, "F2FIELD=EDITS\r\nF2SWITCH=1\r\nF2LABELS=Name\r\nF2LIST1=A,B\r\n");
  ShowPage(2);
  EXPECT_THAT(M(MainControl::List1).items, IsEmpty());
  EXPECT_THAT(M(MainControl::EditList1).items, IsEmpty());
}

// Wherever the keyboard was, a page shown puts it in the page's first field, so that
// typing lands there and Enter goes on; a page without fields puts it on "Next >",
// never on Exit or "< Back", which Enter would press.
TEST_F(PageSetup, TheKeyboardGoesToThePagesFirstFieldOrToNext) {
  // Page 5 lists its switches as 4,2 to tell reading order from script order, page 6 leaves out
  // the first check box, and page 8 has no keys at all.
  Start(8,
        "F2FIELD=RADIOS\r\nF2SWITCH=2,3\r\nF2LABELS=A,B\r\n"
        "F3FIELD=CHECKS\r\nF3SWITCH=1\r\nF3LABELS=A\r\n"
        "F4FIELD=LISTS\r\nF4SWITCH=1,2\r\nF4LABELS=A,B\r\nF4LIST1=x\r\n"
        "F5FIELD=EDITS\r\nF5SWITCH=4,2\r\nF5LABELS=A,B\r\n"
        "F6FIELD=CHECKS\r\nF6SWITCH=2\r\nF6LABELS=A\r\n"
        "F7FIELD=SCROLL\r\nF7SWITCH=1\r\nF7LABELS=A\r\n");
  // Puts the keyboard on a given control, shows the page and returns the name of the control that
  // has it afterwards. With no active control it returns "(none)", so a failure reads as words and
  // the list is not indexed with -1.
  auto focusAfterShowing = [&](int page, MainControl from) {
    // The starting control differs from the expected one in each call below, so a page that left
    // the keyboard alone would fail.
    program.mainWindow.activeControl = M(from).index;
    ShowPage(page);
    const int focused = program.mainWindow.activeControl;
    return focused >= 0 ? program.mainWindow.controls[focused].name : std::string("(none)");
  };
  EXPECT_EQ(focusAfterShowing(2, MainControl::ExitButton), "Option2");
  EXPECT_EQ(focusAfterShowing(3, MainControl::BackButton), "Check1");
  EXPECT_EQ(focusAfterShowing(4, MainControl::ExitButton), "List1");
  EXPECT_EQ(focusAfterShowing(5, MainControl::ExitButton), "Edit2") << "the first field in reading order";
  EXPECT_EQ(focusAfterShowing(6, MainControl::ExitButton), "Check2") << "CHECK1 is not shown";
  EXPECT_EQ(focusAfterShowing(7, MainControl::BackButton), "Notes");
  EXPECT_EQ(focusAfterShowing(8, MainControl::ExitButton), "NextButton") << "a page without fields";
  // An option already chosen holds the keyboard in its group.
  M(MainControl::ExitButton).enabled = true;
  ShowPage(2);
  // Page 2 shows options 2 and 3. Option2 got the keyboard above as the first field, so ending on
  // Option3 proves that the chosen option goes before reading order.
  program.mainWindow.ChooseOption(M(MainControl::Option3).index);
  FocusFirstField(program);
  EXPECT_EQ(program.mainWindow.controls[program.mainWindow.activeControl].name, "Option3");
}

// Dirties controls of several kinds, resets, then walks the whole window, so that a control the
// reset forgets is found without being named here.
TEST_F(PageSetup, ResetHidesClearsAndDisablesEveryFieldAndFrame) {
  Start(2, "I2=Keep me\r\nF2FIELD=CHECKS, Extras\r\nF2SWITCH=1,2\r\nF2LABELS=A,B\r\n");
  ShowPage(2);
  // The page shows check boxes, but an option, a text box and a list are changed too: the reset
  // has to clear the groups this page does not use.
  M(MainControl::Check1).value = 1;
  // A chosen option holds -1, while a ticked check box holds 1. Both must come back to 0.
  M(MainControl::Option3).value = -1;
  M(MainControl::Edit1).text = "x";
  M(MainControl::List1).items = {"N/A", "a"};
  M(MainControl::List1).listIndex = 1;
  ResetFieldGroups(program);
  for (const Control& c : program.mainWindow.controls) {
    // Menus and buttons are no part of a page's fields, so the reset is not held to clear them.
    if (c.kind == ControlKind::Menu || c.kind == ControlKind::CommandButton) continue;
    if (c.name == "Instruction" || c.name == "PagePicture" || c.name == "StatusBar" || !c.HasVisibility())
      continue;
    // Adds the control's name to each failure below, which would otherwise not tell which turn of
    // the loop it came from.
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.visible);
    EXPECT_FALSE(c.enabled);
    EXPECT_EQ(c.caption, "");
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(c.value, 0);
    EXPECT_THAT(c.items, IsEmpty());
  }
  // The other half of the rule: the instruction, the button caption and the picture belong to the
  // page or the window and must survive the reset.
  EXPECT_EQ(M(MainControl::Instruction).caption, "Keep me");
  EXPECT_TRUE(M(MainControl::Instruction).visible);
  EXPECT_EQ(M(MainControl::NextButton).caption, "Next >");
  EXPECT_TRUE(M(MainControl::PagePicture).visible);
  EXPECT_EQ(M(MainControl::EditGroup).caption, "") << "no frame caption carries over";
}

}  // namespace
}  // namespace qv::test
