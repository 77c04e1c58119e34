// ValidatePage: every problem of the page marked at its control with its exact
// words, and the keyboard on the first.
#include "PagesFixture.h"
#include "shell/StatusLine.h"

namespace qv::test {
namespace {

// One row: the keys of page 2, what the user enters, and the marks that must follow. An empty
// marks list means that the page passes.
struct ValidationCase {
  std::string name;
  std::string pageKeys;                                    // keys of page 2
  // Applied after the page is shown, so these values replace whatever the page put in the
  // controls.
  std::vector<std::pair<std::string, std::string>> texts;  // control -> text typed
  std::vector<std::string> chosen;                         // options chosen / boxes ticked
  // Compared as a sequence, so a row must name its marks in the order of the window's controls:
  // Edit2 before Edit4.
  std::vector<std::pair<std::string, std::string>> marks;  // control -> what it says; empty: passes
  // Read when marks are expected. Rows that pass leave it empty, and the test then checks that the
  // keyboard has not moved.
  std::string focus;                                       // where the keyboard goes to mend the first
  // Needed for lists because their text alone does not tell a picked entry from a typed one. Entry
  // 0 is N/A, so {"List1", 2} picks Green from Red,Green.
  std::vector<std::pair<std::string, int>> picked = {};    // list -> entry chosen (-1: typed text)
};

void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

class Validation : public PagesFixture, public ::testing::WithParamInterface<ValidationCase> {
 protected:
  // Returns "(none)" for a negative index, so the control list is never read with it and a failure
  // shows a readable name.
  std::string FocusedName() {
    const int i = program.mainWindow.activeControl;
    return i < 0 ? std::string("(none)") : program.mainWindow.controls[i].name;
  }
};

// Shows the page, enters the row's values straight into the controls, validates once, and compares
// the result, the marks of the whole window, the keyboard and the stored answers.
TEST_P(Validation, MarksEveryProblemOrPasses) {
  const ValidationCase& c = GetParam();
  Start(3, c.pageKeys);
  ShowPage(2);
  for (const auto& [name, text] : c.texts) M(name).text = text;
  // Options count as chosen at -1 and check boxes as ticked at 1, so the kind decides which value
  // is written.
  for (const std::string& name : c.chosen) M(name).value = M(name).kind == ControlKind::OptionButton ? -1 : 1;
  for (const auto& [name, entry] : c.picked) M(name).listIndex = entry;
  // Taken after ShowPage, which itself moves the keyboard, and before ValidatePage, whose effect
  // is being measured.
  const int focus = program.mainWindow.activeControl;
  const bool passed = ValidatePage(program);
  // The result and the marks must agree: ValidatePage returns true exactly when the row expects no
  // mark.
  EXPECT_EQ(passed, c.marks.empty());
  EXPECT_TRUE(t.ui.messages.empty()) << "problems are told at their fields, not in a message box";
  // Collected from every control in the window and not just those in the row, so a mark on an
  // unexpected control fails the test as well.
  std::vector<std::pair<std::string, std::string>> marks;
  for (const Control& control : program.mainWindow.controls)
    if (!control.problem.empty()) marks.emplace_back(control.name, control.problem);
  EXPECT_EQ(marks, c.marks);
  if (c.marks.empty())
    EXPECT_EQ(program.mainWindow.activeControl, focus) << "the focus does not move";
  else
    EXPECT_EQ(FocusedName(), c.focus) << "the keyboard goes to what is missing";
  // Checking must not save anything, even when the page passes.
  EXPECT_EQ(ScratchText(), "") << "nothing is stored";
}

// Six text boxes with the stars on the second and fourth, so Phone at Edit2 and Fax at Edit4 are
// required and the rest may stay empty.
const std::string kContact =
    "F2FIELD=EDITS, Contact\r\nF2SWITCH=1,2,3,4,5,6\r\nF2LABELS=A,*Phone,C,*Fax,E,F\r\n";

// What makes a field required depends on the kind. For text boxes the label's star is enough. An
// option page always needs a choice, star or not. Lists need F2REQUIRED=Yes, in any letter case,
// as well as their own star: with switches 2,1 and labels Size,*Colour the mark falls on List1
// alone. Check boxes need F2REQUIRED but no star. The message names the field by its label without
// the star, but the scroll box by its frame title, "Your notes" and not "x". Blanks count as
// empty; a line break does not.
INSTANTIATE_TEST_SUITE_P(
    Pages, Validation,
    ::testing::Values(
        ValidationCase{"EveryMissingOneInColumnOrder",
                       kContact,
                       {},
                       {},
                       {{"Edit2", "Phone is a required field."}, {"Edit4", "Fax is a required field."}},
                       "Edit2"},
        ValidationCase{"NextMissingAfterTheFirstIsFilled",
                       kContact,
                       {{"Edit2", "555"}},
                       {},
                       {{"Edit4", "Fax is a required field."}},
                       "Edit4"},
        ValidationCase{"BlanksOnlyFail",
                       kContact,
                       {{"Edit2", "   "}, {"Edit4", "x"}},
                       {},
                       {{"Edit2", "Phone is a required field."}},
                       "Edit2"},
        ValidationCase{"AnyCharacterPasses", kContact, {{"Edit2", "."}, {"Edit4", " x "}}, {}, {}},
        ValidationCase{"StarOnlyLabel",
                       "F2FIELD=EDITS\r\nF2SWITCH=3\r\nF2LABELS=*\r\n",
                       {},
                       {},
                       {{"Edit3", " is a required field."}},
                       "Edit3"},
        ValidationCase{"NoRequiredFields", "F2FIELD=EDITS\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n", {}, {}, {}},
        ValidationCase{"NoOptionChosen",
                       "F2FIELD=RADIOS, Size\r\nF2SWITCH=1,2\r\nF2LABELS=S,M\r\n",
                       {},
                       {},
                       {{"OptionGroup", "You must choose an option."}},
                       "Option1"},
        ValidationCase{
            "OptionChosen", "F2FIELD=RADIOS, Size\r\nF2SWITCH=1,2\r\nF2LABELS=S,*M\r\n", {}, {"Option2"}, {}},
        ValidationCase{"ScrollLineBreaksAreNotBlanks",
                       "F2FIELD=SCROLL, Your notes\r\nF2SWITCH=1\r\nF2LABELS=*x\r\n",
                       {{"Notes", " \r\n "}},
                       {},
                       {}},
        ValidationCase{"ScrollRequiredEmpty",
                       "F2FIELD=SCROLL, Your notes\r\nF2SWITCH=1\r\nF2LABELS=*x\r\n",
                       {{"Notes", "   "}},
                       {},
                       {{"Notes", "Your notes is a required field."}},
                       "Notes"},
        ValidationCase{"ScrollFilled",
                       "F2FIELD=SCROLL, Your notes\r\nF2SWITCH=1\r\nF2LABELS=*x\r\n",
                       {{"Notes", "note"}},
                       {},
                       {}},
        ValidationCase{
            "CheckPageAlwaysPasses", "F2FIELD=CHECKS\r\nF2SWITCH=1\r\nF2LABELS=*A\r\n", {}, {}, {}},
        ValidationCase{"ListPageAlwaysPasses",
                       "F2FIELD=LISTS\r\nF2SWITCH=1\r\nF2LABELS=*A\r\nF2LIST1=x\r\n",
                       {},
                       {},
                       {}},
        ValidationCase{"TypedValueThatBreaksItsRule",
                       "F2FIELD=EDITS\r\nF2SWITCH=1,2\r\nF2LABELS=First day,E-mail\r\nF2TYPE1=date\r\n"
                       "F2TYPE2=email\r\n",
                       {{"Edit1", "2027-01-31"}, {"Edit2", "not-an-email"}},
                       {},
                       {{"Edit2", "Enter an e-mail address such as name@example.com."}},
                       "Edit2"},
        ValidationCase{"EmptyRequiredComesBeforeTheRule",
                       "F2FIELD=EDITS\r\nF2SWITCH=1\r\nF2LABELS=*Age\r\nF2TYPE1=integer\r\n",
                       {{"Edit1", " "}},
                       {},
                       {{"Edit1", "Age is a required field."}},
                       "Edit1"},
        ValidationCase{"RequiredListStillOnNotApplicable",
                       "F2FIELD=LISTS\r\nF2SWITCH=2,1\r\nF2LABELS=Size,*Colour\r\nF2LIST1=Red,Green\r\n"
                       "F2LIST2=S,M\r\nF2REQUIRED=Yes\r\n",
                       {},
                       {},
                       {{"List1", "Colour is a required field."}},
                       "List1"},
        ValidationCase{
            "RequiredListChosen",
            "F2FIELD=LISTS\r\nF2SWITCH=1\r\nF2LABELS=*Colour\r\nF2LIST1=Red,Green\r\nF2REQUIRED=Yes\r\n",
            {},
            {},
            {},
            "",
            {{"List1", 2}}},
        ValidationCase{
            "RequiredEditListTakesTypedText",
            "F2FIELD=EDITLISTS\r\nF2SWITCH=1\r\nF2LABELS=*Town\r\nF2LIST1=Leeds\r\nF2REQUIRED=yes\r\n",
            {{"EditList1", "York"}},
            {},
            {},
            "",
            {{"EditList1", -1}}},
        ValidationCase{
            "RequiredEditListBlanksOnly",
            "F2FIELD=EDITLISTS\r\nF2SWITCH=1\r\nF2LABELS=*Town\r\nF2LIST1=Leeds\r\nF2REQUIRED=Yes\r\n",
            {{"EditList1", "  "}},
            {},
            {{"EditList1", "Town is a required field."}},
            "EditList1",
            {{"EditList1", -1}}},
        ValidationCase{"RequiredChecksNoneTicked",
                       "F2FIELD=CHECKS, Extras\r\nF2SWITCH=3,2\r\nF2LABELS=Mouse,Bag\r\nF2REQUIRED=Yes\r\n",
                       {},
                       {},
                       {{"CheckGroup", "You must tick at least one box."}},
                       "Check2"},  // the top box, whatever the switch list's order
        ValidationCase{"RequiredChecksOneTicked",
                       "F2FIELD=CHECKS, Extras\r\nF2SWITCH=3,2\r\nF2LABELS=Mouse,Bag\r\nF2REQUIRED=Yes\r\n",
                       {},
                       {"Check2"},
                       {}},
        ValidationCase{"PageWithoutGroupPasses", "", {}, {}, {}}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

class ValidationMarks : public PagesFixture {};

// The mark for a missing choice sits on the frame, while the keyboard goes to an option. With
// switches 3,5 that must be Option3, not the hidden Option1.
TEST_F(ValidationMarks, MissingOptionTakesTheKeyboardToTheFirstOptionShown) {
  Start(3, "F2FIELD=RADIOS, Size\r\nF2SWITCH=3,5\r\nF2LABELS=S,M\r\n");
  ShowPage(2);
  EXPECT_FALSE(ValidatePage(program));
  EXPECT_EQ(program.mainWindow.activeControl, program.mainWindow.IndexOf("Option3"));
}

TEST_F(ValidationMarks, OptionPageWithChoicePassesWhateverTheTextMarksSay) {
  Start(3, "F2FIELD=RADIOS\r\nF2SWITCH=1\r\nF2LABELS=S\r\n");
  ShowPage(2);
  // Puts a required mark on a text box that this page does not show. It is empty, so the page
  // would fail if an option page looked at text marks.
  M(MainControl::Edit1).required = true;
  M(MainControl::Option1).value = -1;
  EXPECT_TRUE(ValidatePage(program));
}

// Follows three fields through one failed "Next >" and the typing after it. RefreshPageProblems
// looks again at fields already marked, and ValidatePage at the whole page; the status bar counts
// the marks.
TEST_F(ValidationMarks, AMarkGoesAsItsFieldIsMendedAndNoneComesBeforeTheNextNext) {
  // Age is required and a whole number, E-mail and Town are optional but have a type. Leaving Town
  // empty at first keeps it free of a mark.
  Start(3,
        "F2FIELD=EDITS, Contact\r\nF2SWITCH=1,2,3\r\nF2LABELS=*Age,E-mail,Town\r\nF2TYPE1=integer\r\n"
        "F2TYPE2=email\r\nF2TYPE3=integer\r\n");
  ShowPage(2);
  M(MainControl::Edit2).text = "not-an-email";
  // Marks two fields: Edit1 is required and empty, and Edit2 breaks its type.
  EXPECT_FALSE(ValidatePage(program));
  EXPECT_EQ(M(MainControl::StatusBar).caption, "Page 2 of 3 · 2 fields need attention");
  const RuleContext context{"2027-01-03", '.'};

  M(MainControl::Edit2).text = "ada@example.org";
  // The result says whether a mark changed. It is true here because the mark on Edit2 goes, while
  // the one on Edit1 stays as it was.
  EXPECT_TRUE(RefreshPageProblems(program, context));
  EXPECT_EQ(M(MainControl::Edit2).problem, "") << "mended";
  EXPECT_EQ(M(MainControl::Edit1).problem, "Age is a required field.");

  // A value typed into the empty field now breaks its type: the mark says so.
  M(MainControl::Edit1).text = "forty";
  // True again although no mark goes: the one on Edit1 changes its words, from the missing value
  // to the wrong type.
  EXPECT_TRUE(RefreshPageProblems(program, context));
  EXPECT_EQ(M(MainControl::Edit1).problem, "Enter a whole number such as 12.");

  // A field that was fine when "Next >" was pressed gains no mark while the user types.
  M(MainControl::Edit3).text = "York";
  // Edit3 now breaks its type, but it had no mark, so nothing changes and the result is false.
  EXPECT_FALSE(RefreshPageProblems(program, context));
  EXPECT_EQ(M(MainControl::Edit3).problem, "");

  // The tests call this after a refresh to bring the count up to date. One mark is left, on Edit1,
  // so the wording turns to the singular.
  UpdateStatusBar(program);
  EXPECT_EQ(M(MainControl::StatusBar).caption, "Page 2 of 3 · 1 field needs attention");
  // Mends the last marked field. With no marks left the status bar drops the count, even though
  // York still stands in Edit3.
  M(MainControl::Edit1).text = "40";
  RefreshPageProblems(program, context);
  UpdateStatusBar(program);
  EXPECT_EQ(M(MainControl::StatusBar).caption, "Page 2 of 3");
  // The full check reaches the unmarked Edit3 as well and marks it now.
  EXPECT_FALSE(ValidatePage(program)) << "the next Next finds the town";
  EXPECT_EQ(M(MainControl::Edit3).problem, "Enter a whole number such as 12.");
}

// A German user reads the field's name, hint and the author's message in German.
TEST_F(ValidationMarks, AGermanUserIsToldInGerman) {
  // The German labels carry no star; the star of the plain label *Age still makes the first field
  // required. Only the second field has a message of its own.
  Start(3,
        "F2FIELD=EDITS, Contact\r\nF2SWITCH=1,2\r\nF2LABELS=*Age,Days\r\nF2LABELS[de]=Alter,Tage\r\n"
        "F2TYPE2=integer\r\nF2MESSAGE2=Days are whole days.\r\nF2MESSAGE2[de]=Tage sind ganze Tage.\r\n"
        "F2HINT2=From 1 to 30\r\nF2HINT2[de]=Von 1 bis 30\r\n");
  // Set before ShowPage, which writes the hints and labels. The script has no de-AT keys, so the
  // German texts must be found through the second entry, de.
  program.languages = {"de-AT", "de"};
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit2).hint, "Von 1 bis 30");
  // Not a whole number, so it breaks the integer type. Edit1 stays empty to bring up the other
  // kind of problem.
  M(MainControl::Edit2).text = "1.5";
  EXPECT_FALSE(ValidatePage(program));
  // The label in the sentence is German, while the sentence around it remains English: the script
  // supplies the one and not the other.
  EXPECT_EQ(M(MainControl::Edit1).problem, "Alter is a required field.");
  // The author's message takes the place of the standard "Enter a whole number such as 12.", and
  // its German form goes before the plain one.
  EXPECT_EQ(M(MainControl::Edit2).problem, "Tage sind ganze Tage.");
}

// Hints and marks are kept on the controls, which the pages share, so leaving a page has to wipe
// both.
TEST_F(ValidationMarks, MarksGoWithThePage) {
  Start(3, "F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=*Name\r\nF2HINT1=As on your badge\r\n");
  ShowPage(2);
  // This check and the next make sure that there is a hint and a problem to wipe; without them the
  // loop below could pass on a page that never had any.
  EXPECT_EQ(M(MainControl::Edit1).hint, "As on your badge");
  EXPECT_FALSE(ValidatePage(program));
  PreviousPage(program);
  // Looks at the whole window and not at Edit1 alone, so a hint or mark left on a frame or another
  // field is found too.
  for (const Control& c : program.mainWindow.controls) {
    EXPECT_EQ(c.problem, "") << c.name;
    EXPECT_EQ(c.hint, "") << c.name;
  }
}

}  // namespace
}  // namespace qv::test
