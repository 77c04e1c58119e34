// What a page shows: field controls, labels and required marks from the page's
// keys, and the frame, lists, instruction and focus of the page set-up.
#include <map>

#include "PagesFixture.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// For field, switches and labels, an empty string would still write the key with nothing after the
// equals sign, which is why a separate "-" stands for a key that is absent. The map holds the
// complete set of controls expected on the page, so a control missing from it must be hidden.
struct FieldsCase {
  std::string name;
  std::string field, switches, labels;  // values of F2FIELD, F2SWITCH, F2LABELS ("-": key absent)
  // Shown controls with their caption (text-field and list labels; option and
  // check captions); SCROLL1 and the text boxes map to their required mark.
  std::map<std::string, std::string> shown;
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class FieldsRendering : public PagesFixture, public ::testing::WithParamInterface<FieldsCase> {};

// Only ShowPageFields runs here, without the frame, list and restore steps of ShowPage, so each
// row tests how the three keys are paired and nothing else.
TEST_P(FieldsRendering, ShowsTheNamedControls) {
  const FieldsCase& c = GetParam();
  std::string keys;
  if (c.field != "-") keys += "F2FIELD=" + c.field + "\r\n";
  if (c.switches != "-") keys += "F2SWITCH=" + c.switches + "\r\n";
  if (c.labels != "-") keys += "F2LABELS=" + c.labels + "\r\n";
  Start(2, keys);
  // Start leaves the program on page 1, while the keys written above belong to page 2, so the page
  // is moved by hand before the fields are shown.
  program.CurrentPage = 2;
  ShowPageFields(program);

  std::vector<std::string> expectedNames;
  for (const auto& [name, _] : c.shown) expectedNames.push_back(name);
  // The comparison works both ways: a visible control that the row does not name fails the test
  // just as a missing one does. Order is ignored because the map sorts its names, while
  // VisibleFields follows the order of the controls.
  EXPECT_THAT(VisibleFields(), UnorderedElementsAreArray(expectedNames));
  for (const auto& [name, expected] : c.shown) {
    const Control& control = M(name);
    EXPECT_TRUE(control.enabled) << name;
    if (control.kind == ControlKind::TextBox) {
      // A single-line box carries its required mark in tag, the multi-line SCROLL1 in
      // requiredMark. A control that is neither a text box nor has a caption gets only the visible
      // and enabled checks, so the expected string of its row is not compared.
      EXPECT_EQ(control.multiLine ? control.requiredMark : control.tag, expected) << name;
    } else if (control.HasCaption()) {
      EXPECT_EQ(control.caption, expected) << name;
    }
  }
  // A star must not leave a mark on a box the page does not show, so every edit box missing from
  // the row is checked for an empty tag.
  for (int k = 1; k <= 6; ++k) {
    if (!c.shown.count("EDIT" + std::to_string(k))) {
      EXPECT_EQ(M(EditField(k)).tag, "") << k;
    }
  }
}

// Item n of F2SWITCH is the control number and item n of F2LABELS its caption. With switches
// "1,2,3" and the single label "A", EDIT1 gets "A", EDIT2 appears with an empty label and EDIT3
// stays hidden. An item equal to the one just before it ends its list the same way, so "1,1,2"
// shows EDIT1 alone. A repeat further on does not: "1,2,1" with "A,B,C" reaches EDIT1 twice and
// leaves "C". Items are trimmed before the star is removed, so "* Name" keeps its inner blank.
INSTANTIATE_TEST_SUITE_P(
    Pages, FieldsRendering,
    ::testing::Values(
        FieldsCase{"EditsLeftAndRight",
                   "EDITS, Address",
                   "1,3,5",
                   "Name,Street,City",
                   {{"EDIT1", ""},
                    {"lblEdit1", "Name"},
                    {"EDIT3", ""},
                    {"lblEdit3", "Street"},
                    {"EDIT5", ""},
                    {"lblEdit5", "City"}}},
        FieldsCase{"LabelsPairByPositionNotNumber",
                   "EDITS",
                   "2,4",
                   "Phone,Fax",
                   {{"EDIT2", ""}, {"lblEdit2", "Phone"}, {"EDIT4", ""}, {"lblEdit4", "Fax"}}},
        FieldsCase{"LabelListEndingEarly",
                   "EDITS",
                   "1,2,3",
                   "A",
                   {{"EDIT1", ""}, {"lblEdit1", "A"}, {"EDIT2", ""}, {"lblEdit2", ""}}},
        FieldsCase{"RepeatedLabelEndsTheCollection",
                   "EDITS",
                   "1,2,3",
                   "Phone,Phone,Fax",
                   {{"EDIT1", ""}, {"lblEdit1", "Phone"}, {"EDIT2", ""}, {"lblEdit2", ""}}},
        FieldsCase{
            "RepeatedSwitchEndsTheCollection", "EDITS", "1,1,2", "A,B,C", {{"EDIT1", ""}, {"lblEdit1", "A"}}},
        FieldsCase{"SameNumberLaterLabelWins",
                   "EDITS",
                   "1,2,1",
                   "A,B,C",
                   {{"EDIT1", ""}, {"lblEdit1", "C"}, {"EDIT2", ""}, {"lblEdit2", "B"}}},
        FieldsCase{
            "StarMarksRequired",
            "EDITS",
            "1,4",
            "*Name,* Name",
            {{"EDIT1", "Required"}, {"lblEdit1", "Name"}, {"EDIT4", "Required"}, {"lblEdit4", " Name"}}},
        FieldsCase{"StarAloneGivesEmptyLabel", "EDITS", "6", "*", {{"EDIT6", "Required"}, {"lblEdit6", ""}}},
        FieldsCase{"StarShownAsWrittenOnOptions",
                   "RADIOS",
                   "1,2",
                   "*Yes,No",
                   {{"RADIO1", "*Yes"}, {"RADIO2", "No"}}},
        FieldsCase{
            "ChecksCaptions", "CHECKS, Extras", "6,1", "Six,One", {{"CHECK6", "Six"}, {"CHECK1", "One"}}},
        FieldsCase{"KindInLowerCase", "edits", "1", "Name", {{"EDIT1", ""}, {"lblEdit1", "Name"}}},
        FieldsCase{"KindInMixedCase", "Edits", "2", "Name", {{"EDIT2", ""}, {"lblEdit2", "Name"}}},
        FieldsCase{"UnknownKindShowsNothing", "EDIT", "1", "Name", {}},
        FieldsCase{"ScrollRequired", "SCROLL, Notes", "1", "*Notes", {{"SCROLL1", "Required"}}},
        FieldsCase{"ScrollWithoutOneShowsNoBox", "SCROLL, Notes", "2", "Notes", {}},
        FieldsCase{"ListsIgnoreNumbersAboveTwo",
                   "LISTS",
                   "1,3",
                   "Colour,Size",
                   {{"LIST1", ""}, {"lblList1", "Colour"}}},
        FieldsCase{
            "EditListsWithStarAsWritten",
            "EDITLISTS",
            "2,1",
            "*Town,Street",
            {{"EDITLIST2", ""}, {"lblEditList2", "*Town"}, {"EDITLIST1", ""}, {"lblEditList1", "Street"}}},
        FieldsCase{"NumbersMatchExactly", "EDITS", "01,1.0, 2", "A,B,C", {{"EDIT2", ""}, {"lblEdit2", "C"}}},
        FieldsCase{"ItemsAfterTheSixthNeverRead",
                   "CHECKS",
                   "1,2,3,4,5,6,1",
                   "a,b,c,d,e,f,g",
                   {{"CHECK1", "a"},
                    {"CHECK2", "b"},
                    {"CHECK3", "c"},
                    {"CHECK4", "d"},
                    {"CHECK5", "e"},
                    {"CHECK6", "f"}}},
        FieldsCase{"NoLabelsShowsTheFirstFieldOnly", "EDITS", "3,1", "-", {{"EDIT3", ""}, {"lblEdit3", ""}}},
        FieldsCase{"NoSwitchShowsNothing", "EDITS", "-", "A,B", {}},
        FieldsCase{"NoFieldKeyShowsNothing", "-", "1", "A", {}}),
    [](const ::testing::TestParamInfo<FieldsCase>& info) { return info.param.name; });

class PageSetup : public PagesFixture {};

// Frame set-up has two steps: ShowInstructionAndFrame fills in caption, position and enabled
// state, and ShowPageFrame makes the frame visible. ShowPage puts the field steps between them, so
// a change that reveals the frame early breaks this test.
TEST_F(PageSetup, FrameIsPlacedEnabledAndCaptionedButStaysHiddenUntilShown) {
  // The blanks around both parts of the value are deliberate: the kind must still be recognised as
  // RADIOS and the title must come out as "Delivery".
  Start(2, "F2FIELD= RADIOS ,  Delivery  \r\nF2SWITCH=1\r\nF2LABELS=Post\r\n");
  program.CurrentPage = 2;
  ShowInstructionAndFrame(program);
  // This is a reference to the live control, not a copy, so the last check sees the change made by
  // ShowPageFrame.
  const Control& frame = M(MainControl::RADIOS);
  EXPECT_EQ(frame.caption, "Delivery");
  EXPECT_EQ(frame.top, 1125);
  EXPECT_EQ(frame.left, 3182);
  EXPECT_TRUE(frame.enabled);
  EXPECT_FALSE(frame.visible);
  ShowPageFrame(program);
  EXPECT_TRUE(frame.visible);
}

// Without a comma there is no title, and the kind itself becomes the caption. Matching the kind
// ignores letter case, but the caption keeps the script's spelling, "Radios" and not "RADIOS".
TEST_F(PageSetup, FrameCaptionWithoutTitleIsTheKindAsWritten) {
  Start(2, "F2FIELD=Radios\r\n");
  ShowPage(2);
  EXPECT_EQ(M(MainControl::RADIOS).caption, "Radios");
}

// The kind is called SCROLL in the script, but its frame is the control XSCROLL, so this kind
// cannot be found by using the script word as the control name.
TEST_F(PageSetup, ScrollKindUsesTheScrollFrame) {
  Start(2, "F2FIELD=scroll, Notes\r\nF2SWITCH=1\r\nF2LABELS=x\r\n");
  ShowPage(2);
  EXPECT_TRUE(M(MainControl::XSCROLL).visible);
  EXPECT_EQ(M(MainControl::XSCROLL).caption, "Notes");
  EXPECT_EQ(program.frmMain.activeControl, M(MainControl::SCROLL1).index);
}

TEST_F(PageSetup, InstructionIsTrimmedAndEmptyWithoutKey) {
  Start(3, "I2=   Tell us who you are.   \r\nF3FIELD=NOTHING, Title\r\n");
  ShowPage(2);
  EXPECT_EQ(M(MainControl::INSTRUCT).caption, "Tell us who you are.");
  EXPECT_TRUE(M(MainControl::INSTRUCT).visible);
  // Page 3 has no I3 key. ResetFieldGroups leaves INSTRUCT alone, so showing the page has to
  // overwrite the caption with an empty one, or the text of page 2 would stay on screen.
  ShowPage(3);
  EXPECT_EQ(M(MainControl::INSTRUCT).caption, "");
  // NOTHING matches no kind, so none of the six frames may be revealed or enabled, even though the
  // key does carry a title.
  for (MainControl frame : {MainControl::EDITS, MainControl::XSCROLL, MainControl::RADIOS,
                            MainControl::CHECKS, MainControl::LISTS, MainControl::EDITLISTS}) {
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
  ShowPage(2);
  // The three captions are copied as strings because the second half of the test fills the same
  // controls again; references would compare the controls with themselves.
  const std::string instruction = M(MainControl::INSTRUCT).caption;
  const std::string frame = M(MainControl::EDITS).caption;
  const std::string label = M(MainControl::lblEdit1).caption;
  // Pins the cut of the 4000-character value and stops the test if the label is empty, since two
  // equally wrong labels would otherwise pass the later comparison.
  ASSERT_EQ(label.size(), 3071u);
  // The same script is started again so that the program is back on page 1 with its fields reset,
  // and NextPage arrives at page 2 by a real page step.
  Start(2,
        "i2 = \t\"  Quoted instruction  \"\t\r\nf2field=\"EDITS, Quoted\"\r\n"
        "F2SWITCH=1\r\nF2LABELS=" +
            longText + "\r\n");
  NextPage(program);
  EXPECT_EQ(M(MainControl::INSTRUCT).caption, instruction);
  EXPECT_EQ(M(MainControl::EDITS).caption, frame);
  EXPECT_EQ(M(MainControl::lblEdit1).caption, label);
  // The comparisons above prove only that both reads agree; this one proves the value is right.
  // The outer tabs go, then the quotes, then the blanks inside the quotes, and "i2 " with its
  // trailing blank still answers for I2.
  EXPECT_EQ(instruction, "Quoted instruction");
}

TEST_F(PageSetup, ListsStartWithNotApplicableAndSelectIt) {
  Start(2,
        "F2FIELD=LISTS\r\nF2SWITCH=1,2\r\nF2LABELS=Colour,Size\r\n"
        "F2LIST1=Red,Green,Blue\r\nF2LIST2=Red,Red,Blue\r\n");
  ShowPage(2);
  // N/A is put in front of the script's items, so entry 0 is the default selection and the first
  // item of the key is entry 1.
  EXPECT_THAT(M(MainControl::LIST1).items, ElementsAre("N/A", "Red", "Green", "Blue"));
  EXPECT_EQ(M(MainControl::LIST1).listIndex, 0);
  // "Red,Red,Blue" stops at the repeated "Red", so "Blue" is never reached, by the same rule that
  // ends label and switch lists.
  EXPECT_THAT(M(MainControl::LIST2).items, ElementsAre("N/A", "Red"));
  EXPECT_EQ(M(MainControl::LIST2).listIndex, 0);
  EXPECT_THAT(M(MainControl::EDITLIST1).items, ElementsAre("N/A", "Red", "Green", "Blue"))
      << "filled though hidden";
  EXPECT_FALSE(M(MainControl::EDITLIST1).visible);
  EXPECT_EQ(M(MainControl::EDITLIST1).listIndex, 0);
}

// N/A is added only when the key has items, so a missing F2LIST1 leaves LIST1 empty with listIndex
// -1. LIST2 is filled from its own key although F2SWITCH does not name it: filling depends on the
// page's kind, not on the switches.
TEST_F(PageSetup, ListWithoutItemsHasNoEntriesAndNoSelection) {
  Start(2, "F2FIELD=LISTS\r\nF2SWITCH=1\r\nF2LABELS=Colour\r\nF2LIST2=A\r\n");
  ShowPage(2);
  EXPECT_THAT(M(MainControl::LIST1).items, IsEmpty());
  EXPECT_EQ(M(MainControl::LIST1).listIndex, -1);
  EXPECT_THAT(M(MainControl::LIST2).items, ElementsAre("N/A", "A"));
}

TEST_F(PageSetup, ListOfTwentyFiveItemsShowsTheFirstTwenty) {
  std::string items;
  // The std::string around "Item" is needed, because adding the separator to a plain literal would
  // add two pointers and not compile.
  for (int i = 1; i <= 25; ++i) items += (i > 1 ? "," : "") + std::string("Item") + std::to_string(i);
  Start(2, "F2FIELD=EDITLISTS\r\nF2SWITCH=1\r\nF2LABELS=Pick\r\nF2LIST1=" + items + "\r\n");
  ShowPage(2);
  const auto& entries = M(MainControl::EDITLIST1).items;
  // Twenty-one entries are N/A plus the first twenty items; Item21 to Item25 are dropped without a
  // message.
  ASSERT_EQ(entries.size(), 21u);
  EXPECT_EQ(entries.front(), "N/A");
  EXPECT_EQ(entries[1], "Item1");
  EXPECT_EQ(entries.back(), "Item20");
}

// F2LIST1 is present here, but the kind is EDITS, so the key must be ignored.
TEST_F(PageSetup, ListsStayEmptyOnOtherKinds) {
  Start(2, "F2FIELD=EDITS\r\nF2SWITCH=1\r\nF2LABELS=Name\r\nF2LIST1=A,B\r\n");
  ShowPage(2);
  EXPECT_THAT(M(MainControl::LIST1).items, IsEmpty());
  EXPECT_THAT(M(MainControl::EDITLIST1).items, IsEmpty());
}

// Wherever the keyboard was, a page shown puts it in the page's first field, so that
// typing lands there and Enter goes on; a page without fields puts it on "Next >",
// never on Exit or "< Back", which Enter would press.
TEST_F(PageSetup, TheKeyboardGoesToThePagesFirstFieldOrToNext) {
  Start(8,
        "F2FIELD=RADIOS\r\nF2SWITCH=2,3\r\nF2LABELS=A,B\r\n"
        "F3FIELD=CHECKS\r\nF3SWITCH=1\r\nF3LABELS=A\r\n"
        "F4FIELD=LISTS\r\nF4SWITCH=1,2\r\nF4LABELS=A,B\r\nF4LIST1=x\r\n"
        "F5FIELD=EDITS\r\nF5SWITCH=4,2\r\nF5LABELS=A,B\r\n"
        "F6FIELD=CHECKS\r\nF6SWITCH=2\r\nF6LABELS=A\r\n"
        "F7FIELD=SCROLL\r\nF7SWITCH=1\r\nF7LABELS=A\r\n");
  // The keyboard is first put on a button, so the control reported afterwards was chosen by
  // showing the page and is not left over from the page before.
  auto focusAfterShowing = [&](int page, MainControl from) {
    program.frmMain.activeControl = M(from).index;
    ShowPage(page);
    const int focused = program.frmMain.activeControl;
    return focused >= 0 ? program.frmMain.controls[focused].name : std::string("(none)");
  };
  EXPECT_EQ(focusAfterShowing(2, MainControl::btnExit), "RADIO2");
  EXPECT_EQ(focusAfterShowing(3, MainControl::btnBack), "CHECK1");
  EXPECT_EQ(focusAfterShowing(4, MainControl::btnExit), "LIST1");
  // F5SWITCH is "4,2", so EDIT4 is named first in the script, yet EDIT2 gets the keyboard.
  EXPECT_EQ(focusAfterShowing(5, MainControl::btnExit), "EDIT2") << "the first field in reading order";
  EXPECT_EQ(focusAfterShowing(6, MainControl::btnExit), "CHECK2") << "CHECK1 is not shown";
  EXPECT_EQ(focusAfterShowing(7, MainControl::btnBack), "SCROLL1");
  EXPECT_EQ(focusAfterShowing(8, MainControl::btnExit), "btnNext") << "a page without fields";
  // An option already chosen holds the keyboard in its group.
  M(MainControl::btnExit).enabled = true;
  ShowPage(2);
  program.frmMain.ChooseOption(M(MainControl::RADIO3).index);
  FocusFirstField(program);
  EXPECT_EQ(program.frmMain.controls[program.frmMain.activeControl].name, "RADIO3");
}

TEST_F(PageSetup, ResetHidesClearsAndDisablesEveryFieldAndFrame) {
  Start(2, "I2=Keep me\r\nF2FIELD=CHECKS, Extras\r\nF2SWITCH=1,2\r\nF2LABELS=A,B\r\n");
  ShowPage(2);
  // These values are planted partly on controls the CHECKS page does not show, such as RADIO3 and
  // EDIT1, so a reset limited to the current group would fail.
  M(MainControl::CHECK1).value = 1;
  M(MainControl::RADIO3).value = -1;
  M(MainControl::EDIT1).text = "x";
  M(MainControl::LIST1).items = {"N/A", "a"};
  M(MainControl::LIST1).listIndex = 1;
  ResetFieldGroups(program);
  for (const Control& c : program.frmMain.controls) {
    // Menus and command buttons are not part of the field groups; the caption of btnNext is
    // checked separately below to show that the reset leaves it as it was.
    if (c.kind == ControlKind::Menu || c.kind == ControlKind::CommandButton) continue;
    if (c.name == "INSTRUCT" || c.name == "HOLDER" || c.name == "StatusBar1" || !c.HasVisibility()) continue;
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.visible);
    EXPECT_FALSE(c.enabled);
    EXPECT_EQ(c.caption, "");
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(c.value, 0);
    EXPECT_THAT(c.items, IsEmpty());
  }
  EXPECT_EQ(M(MainControl::INSTRUCT).caption, "Keep me");
  EXPECT_TRUE(M(MainControl::INSTRUCT).visible);
  EXPECT_EQ(M(MainControl::btnNext).caption, "Next >");
  EXPECT_TRUE(M(MainControl::HOLDER).visible);
  EXPECT_EQ(M(MainControl::EDITS).caption, "") << "no frame caption carries over";
}

}  // namespace
}  // namespace qv::test
