// Walking forms with "Next >" and "< Back": page arithmetic, the skip rule,
// the two buttons, submit and the save-only mode.
#include "PagesFixture.h"

#include "support/Commands.h"
#include "support/FakeMail.h"
#include "platform/Text.h"

namespace qv::test {
namespace {

// One press or entry and the state expected after it. The caption and the Back button are checked
// after every step, the page only if it is not 0.
struct Step {
  std::string action;  // "next", "back", "radio<k>" (choose an option), "type EDIT<k> text"
  int page;            // page shown afterwards (0: do not check)
  std::string nextCaption;
  bool backEnabled;
};

// A form, the state before the walk and the steps to take. The pages start at startPage with a
// choice already recorded, so a skip rule can be tested without walking through the page that
// records it.
struct Scenario {
  std::string name;
  int pages;
  std::string pageKeys;
  int recorded;   // recordedChoice before the walk
  int startPage;  // page shown (set up) before the walk; 1 with nothing shown when 1
  std::vector<Step> steps;
  int recordedAfter = -1;  // -1: do not check
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// PagesFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NavigationScenario : public PagesFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(NavigationScenario, Walk) {
  const Scenario& s = GetParam();
  Start(s.pages, s.pageKeys);
  // Skip lists are compared with this number, and 0 stands for no choice made yet.
  program.recordedChoice = static_cast<int16_t>(s.recorded);
  // ShowPage is called here without a step leading to the page, so the Back button is enabled by
  // hand as it would be after walking there.
  if (s.startPage > 1) {
    ShowPage(s.startPage);
    M(MainControl::BackButton).enabled = true;
  }
  int stepNo = 0;
  for (const Step& step : s.steps) {
    // Adds the number and action of the step to any failure below, which would otherwise only
    // point into the loop.
    SCOPED_TRACE("step " + std::to_string(++stepNo) + ": " + step.action);
    if (step.action == "next") {
      NextPage(program);
    } else if (step.action == "back") {
      PreviousPage(program);
    } else if (step.action.rfind("radio", 0) == 0) {
      // "radio4" gives "Option4". The value -1 means chosen; the other options of the group are
      // not cleared here.
      M("Option" + step.action.substr(5)).value = -1;
    } else if (step.action.rfind("type ", 0) == 0) {
      // In "type Edit1 Ann Smith" the search starts at 5 and finds the blank at 10, so the name is
      // "Edit1" and the text "Ann Smith". The text may hold blanks, the name may not.
      const size_t blank = step.action.find(' ', 5);
      M(step.action.substr(5, blank - 5)).text = step.action.substr(blank + 1);
    }
    if (step.page) {
      EXPECT_EQ(program.currentPage, step.page);
    }
    EXPECT_EQ(M(MainControl::NextButton).caption, step.nextCaption);
    EXPECT_EQ(M(MainControl::BackButton).enabled, step.backEnabled);
  }
  if (s.recordedAfter >= 0) {
    EXPECT_EQ(program.recordedChoice, s.recordedAfter);
  }
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages.front();
}

// Page 3 is left out when the recorded choice is 2 or 5 and shown for any other.
const std::string kFivePagesSkip3 = "F3SKIP=2,5\r\n";

// Skip items are read as numbers: "5abc" counts as 5, "2.5" rounds to the even 2, and "x" matches
// nothing, not even choice 0. 65537 does not fit 16 bits; cut down it would be 1 and match the
// recorded 1, so the case proves that it is not. With choice 4, Next goes from page 2 past 3 and 4
// to 5, and Back returns to 2. Skipping never leads past the first or last page. A choice is
// recorded on leaving the page in either direction, if the key says "record" in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Forms, NavigationScenario,
    ::testing::Values(
        Scenario{"TwoPageForm",
                 2,
                 "F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n",
                 0,
                 1,
                 {{"next", 2, "Submit", true}, {"back", 1, "Next >", false}, {"next", 2, "Submit", true}}},
        Scenario{"OnePageForm",
                 1,
                 "F1FIELD=EDITS\r\nF1SWITCH=1\r\nF1LABELS=Name\r\n",
                 0,
                 1,
                 {{"next", 1, "Submit", true}, {"back", 1, "Next >", false}}},
        Scenario{"SkipForwardRecorded2", 5, kFivePagesSkip3, 2, 2, {{"next", 4, "Next >", true}}},
        Scenario{"SkipForwardRecorded5", 5, kFivePagesSkip3, 5, 2, {{"next", 4, "Next >", true}}},
        Scenario{"NoSkipForwardRecorded0", 5, kFivePagesSkip3, 0, 2, {{"next", 3, "Next >", true}}},
        Scenario{"NoSkipForwardRecorded1", 5, kFivePagesSkip3, 1, 2, {{"next", 3, "Next >", true}}},
        Scenario{"SkipBackwardRecorded2", 5, kFivePagesSkip3, 2, 4, {{"back", 2, "Next >", true}}},
        Scenario{"SkipBackwardRecorded5", 5, kFivePagesSkip3, 5, 4, {{"back", 2, "Next >", true}}},
        Scenario{"NoSkipBackwardRecorded0", 5, kFivePagesSkip3, 0, 4, {{"back", 3, "Next >", true}}},
        Scenario{"NoSkipBackwardRecorded1", 5, kFivePagesSkip3, 1, 4, {{"back", 3, "Next >", true}}},
        Scenario{
            "SkipItemWithTrailingTextCounts", 4, "F3SKIP=x,5abc\r\n", 5, 2, {{"next", 4, "Submit", true}}},
        Scenario{"SkipItemWithoutNumberNeverMatches", 4, "F3SKIP=x\r\n", 0, 2, {{"next", 3, "Next >", true}}},
        Scenario{"SkipItemRoundsHalfToEven", 4, "F3SKIP=2.5\r\n", 2, 2, {{"next", 4, "Submit", true}}},
        Scenario{
            "SkipItemOutOfRangeCountsAsZero", 4, "F3SKIP=65537\r\n", 1, 2, {{"next", 3, "Next >", true}}},
        Scenario{
            "SeventhSkipItemNeverRead", 4, "F3SKIP=1,1,1,1,1,1,2\r\n", 2, 2, {{"next", 3, "Next >", true}}},
        Scenario{"SeveralSkippedPagesInARow",
                 6,
                 "F3SKIP=4\r\nF4SKIP=1,2,3,4\r\n",
                 4,
                 2,
                 {{"next", 5, "Next >", true}, {"back", 2, "Next >", true}}},
        Scenario{"LastPageShownThoughSkipped", 3, "F3SKIP=2\r\n", 2, 2, {{"next", 3, "Submit", true}}},
        Scenario{"BackwardBelowPageOne", 3, "F1SKIP=2\r\n", 2, 2, {{"back", 1, "Next >", false}}},
        Scenario{"RecordedChoiceSkipsLaterPage",
                 4,
                 "F2FIELD=RADIOS, Kind\r\nF2SWITCH=1,2,3,4\r\nF2LABELS=A,B,C,D\r\n"
                 "F2SMARTRADIO=record\r\nF3SKIP=4\r\n",
                 0,
                 1,
                 {{"next", 2, "Next >", true},
                  {"radio4", 2, "Next >", true},
                  {"next", 4, "Submit", true},
                  {"back", 2, "Next >", true}},
                 4},
        Scenario{"BackwardLeavesRecordingPageRecordsToo",
                 3,
                 "F2FIELD=RADIOS\r\nF2SWITCH=1,2\r\nF2LABELS=A,B\r\nF2SMARTRADIO=Record\r\n",
                 0,
                 1,
                 {{"next", 2, "Next >", true}, {"radio2", 2, "Next >", true}, {"back", 1, "Next >", false}},
                 2},
        Scenario{"BackwardWithoutChoiceKeepsEarlierChoice",
                 3,
                 "F2FIELD=RADIOS\r\nF2SWITCH=1,2\r\nF2LABELS=A,B\r\nF2SMARTRADIO=RECORD\r\n",
                 6,
                 2,
                 {{"back", 1, "Next >", false}},
                 6},
        Scenario{"NoRecordingWithoutSmartRadioKey",
                 3,
                 "F2FIELD=RADIOS\r\nF2SWITCH=1,2\r\nF2LABELS=A,B\r\nF2SMARTRADIO=REC\r\n",
                 0,
                 1,
                 {{"next", 2, "Next >", true}, {"radio1", 2, "Next >", true}, {"next", 3, "Submit", true}},
                 0}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

class Navigation : public PagesFixture {};

// The first press arrives on the last page, the second tries to submit it. One missing entry holds
// back the whole page, so the phone number is kept in its field but not stored.
TEST_F(Navigation, SubmitWithMissingRequiredEntryMarksItAndStoresNothing) {
  Start(2, "F2FIELD=EDITS, Contact\r\nF2SWITCH=1,2\r\nF2LABELS=*Name,Phone\r\n");
  NextPage(program);
  ASSERT_EQ(M(MainControl::NextButton).caption, "Submit");
  M(MainControl::Edit2).text = "555";
  NextPage(program);
  EXPECT_TRUE(t.ui.messages.empty());
  // The sentence names the label without its star, and it is attached to the field instead of
  // shown as a message.
  EXPECT_EQ(M(MainControl::Edit1).problem, "Name is a required field.");
  EXPECT_EQ(program.currentPage, 2);
  EXPECT_TRUE(M(MainControl::EditGroup).visible) << "the page stays as it was";
  EXPECT_EQ(M(MainControl::Edit2).text, "555");
  EXPECT_EQ(ScratchText(), "") << "nothing is stored";
}

// Compared with the whole list of messages, so it also proves that nothing else was reported.
const std::vector<std::string> kSentMessage{"The message to the mail alias DESK has been sent successfully."};

// The page step alone: it says when the form is due and never sends it itself.
struct StepCase {
  std::string name;
  int pages;
  std::string pageKeys;
  // Two presses are needed on a one-page form: the first only turns the button into Submit.
  int pressesBefore;  // steps taken before the one checked
  bool due;
  int pageAfter;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepForwardCase : public PagesFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepForwardCase, SaysWhenTheFormIsDueAndSendsNothing) {
  const StepCase& c = GetParam();
  Start(c.pages, c.pageKeys);
  // The test keeps its own pointer, so it can count the mails after the program has been given the
  // object.
  auto mail = std::make_shared<FakeMail>();
  program.mail = mail;
  // None of the earlier steps may report the form as due; the assertion ends the test there, since
  // the step checked would start from the wrong state.
  for (int i = 0; i < c.pressesBefore; ++i) ASSERT_FALSE(StepForward(program));
  EXPECT_EQ(StepForward(program), c.due);
  EXPECT_EQ(program.currentPage, c.pageAfter);
  EXPECT_EQ(mail->sent.size(), 0u);
}

// On a two-page form the first step arrives on page 2 and returns false, and the second returns
// true with page 2 still current. An empty required field gives false as well, so a caller cannot
// take false to mean that the page has changed.
INSTANTIATE_TEST_SUITE_P(Steps, StepForwardCase,
                         ::testing::Values(StepCase{"MiddlePageMovesOn", 3, "", 0, false, 2},
                                           StepCase{"ArrivingOnTheLastPage", 2, "", 0, false, 2},
                                           StepCase{"LeavingTheLastPage", 2, "", 1, true, 2},
                                           StepCase{"OnePageFormFirstPressShowsSubmit", 1, "", 0, false, 1},
                                           StepCase{"OnePageFormSecondPress", 1, "", 1, true, 1},
                                           StepCase{"LastPageRefusedByItsCheck", 2,
                                                    "F2FIELD=EDITS\r\nF2SWITCH=1\r\nF2LABELS=*Name\r\n", 1,
                                                    false, 2}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(Navigation, SubmitStoresTheLastPageAndLeavesTheFieldAreaEmpty) {
  Start(2, "I2=Last page\r\nF2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n");
  auto mail = std::make_shared<FakeMail>();
  program.mail = mail;
  NextPage(program);
  // The value is typed after the page is shown, because showing a page sets up its fields anew.
  M(MainControl::Edit1).text = "Ann";
  NextPage(program);
  EXPECT_EQ(t.ui.messages, kSentMessage) << "submitted without a validation message";
  EXPECT_EQ(mail->sent.size(), 1u);
  EXPECT_EQ(program.currentPage, 2);
  EXPECT_EQ(M(MainControl::NextButton).caption, "Submit");
  EXPECT_FALSE(M(MainControl::EditGroup).visible);
  EXPECT_FALSE(M(MainControl::Edit1).visible);
  EXPECT_EQ(M(MainControl::Instruction).caption,
            "This form has been sent to DESK. To fill in a new one, choose Fresh Form (Ctrl+N) in "
            "the File menu.")
      << "the empty page says what happened instead of inviting a second press";
  // The entry is stored twice: bare, under the page's own section, and with its label in the
  // e-mail section.
  EXPECT_EQ(Scratch("Page 2", "Page2.33"), "Ann");
  EXPECT_EQ(Scratch("Email Section 2", "Item33"), "Name: Ann");
}

TEST_F(Navigation, StoreOnlyOnTheLastPageStoresItAndSubmitsNothing) {
  Start(2, "F2FIELD=CHECKS, Extras\r\nF2SWITCH=1\r\nF2LABELS=Lamp\r\n");
  auto mail = std::make_shared<FakeMail>();
  program.mail = mail;
  NextPage(program);
  M(MainControl::Check1).value = 1;
  // On the last page this stores the entries and clears the field area as a submit would, but
  // leaves out the sending.
  NextPage(program, OnLastPage::StoreOnly);
  EXPECT_EQ(mail->sent.size(), 0u) << "nothing is submitted";
  EXPECT_EQ(program.currentPage, 2);
  EXPECT_FALSE(M(MainControl::CheckGroup).visible);
  EXPECT_EQ(Scratch("Email Section 2", "Item17"), "Lamp");
}

TEST_F(Navigation, StoreOnlyOnAMiddlePageMovesOnAsNextDoes) {
  Start(3, "");
  NextPage(program);
  // The argument matters only on the last page; page 2 of 3 is an ordinary step.
  NextPage(program, OnLastPage::StoreOnly);
  EXPECT_EQ(program.currentPage, 3);
  EXPECT_EQ(M(MainControl::NextButton).caption, "Submit");
}

TEST_F(Navigation, PressingSubmitAgainValidatesTheEmptyPageAndStaysOnIt) {
  Start(2, "F2FIELD=EDITS\r\nF2SWITCH=1\r\nF2LABELS=*Name\r\n");
  auto mail = std::make_shared<FakeMail>();
  program.mail = mail;
  NextPage(program);
  M(MainControl::Edit1).text = "Ann";
  NextPage(program);
  // The answer has to be queued before the press that asks for it.
  t.ui.yesNoAnswers = {true};  // "already been sent": send it again
  NextPage(program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>(2, kSentMessage[0])) << "submitted twice";
  EXPECT_EQ(mail->sent.size(), 2u);
  EXPECT_EQ(program.currentPage, 2);
  // The first submit emptied the field area, so the required Name is neither asked for again nor
  // overwritten with an empty text.
  EXPECT_EQ(Scratch("Page 2", "Page2.33"), "Ann") << "an empty page stores nothing over it";
}

TEST_F(Navigation, RequiredMarksOfThePageLeftDoNotStopTheNextPage) {
  Start(3,
        "F2FIELD=EDITS\r\nF2SWITCH=1,2\r\nF2LABELS=Name,Phone\r\n"
        "F3FIELD=EDITS\r\nF3SWITCH=1,2\r\nF3LABELS=*Name,*Phone\r\n");
  NextPage(program);
  NextPage(program);
  // Pages 2 and 3 use the same Edit controls, so the marks of page 3 would still be there when
  // page 2 comes back unless they are cleared.
  ASSERT_TRUE(M(MainControl::Edit1).required);
  PreviousPage(program);
  EXPECT_FALSE(M(MainControl::Edit1).required);
  EXPECT_FALSE(M(MainControl::Edit2).required);
  // Name and Phone are empty on page 2. Marks left over from page 3 would refuse this step.
  NextPage(program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(program.currentPage, 3);
}

TEST_F(Navigation, ValuesComeBackWhenThePageIsShownAgain) {
  Start(3,
        "F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n"
        "F3FIELD=LISTS, Colour\r\nF3SWITCH=1\r\nF3LABELS=Colour\r\nF3LIST1=Red,Green\r\n");
  NextPage(program);
  M(MainControl::Edit1).text = "Ann";
  NextPage(program);
  // Index 0 is N/A and 1 is Red, so 2 chooses Green.
  M(MainControl::List1).listIndex = 2;
  PreviousPage(program);
  EXPECT_EQ(M(MainControl::Edit1).text, "Ann");
  NextPage(program);
  EXPECT_EQ(M(MainControl::List1).listIndex, 2);
  EXPECT_EQ(M(MainControl::List1).text, "Green");
}

TEST_F(Navigation, AScriptEditedBetweenTwoStepsIsSeenAtTheNextStep) {
  Start(3, "I2=Page two AAAA\r\nI3=Page three AAAA\r\n");
  NextPage(program);
  EXPECT_EQ(M("Instruction").caption, "Page two AAAA");
  // Saved again at once by the form's author, the same length, the same second.
  test::EditKeepingSizeAndTime(t.folder.File("QUORVANE.INI"), "three AAAA", "three BBBB");
  // The file has the same size and time as before, so a script kept in memory and checked by those
  // two alone would still show AAAA.
  NextPage(program);
  EXPECT_EQ(M("Instruction").caption, "Page three BBBB");
  // Page 2 has been shown once already, so this covers text that was read before as well as a step
  // backward.
  test::EditKeepingSizeAndTime(t.folder.File("QUORVANE.INI"), "two AAAA", "two CCCC");
  PreviousPage(program);
  EXPECT_EQ(M("Instruction").caption, "Page two CCCC");
}

TEST_F(Navigation, CaretIsSentToTheEndOffListPagesOnly) {
  Start(3,
        "F2FIELD=EDITS\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n"
        "F3FIELD=EDITLISTS\r\nF3SWITCH=1\r\nF3LABELS=Pick\r\nF3LIST1=A,B\r\n");
  NextPage(program);
  // The fake counts how often Ctrl+End is sent; arriving on a page of text fields sends it once.
  EXPECT_EQ(t.ui.ctrlEnds, 1);
  // The active control is kept as an index, so it is compared with the index of the field.
  EXPECT_EQ(program.mainWindow.activeControl, M(MainControl::Edit1).index);
  NextPage(program);
  EXPECT_EQ(t.ui.ctrlEnds, 1) << "no Ctrl+End on a list page";
  PreviousPage(program);
  EXPECT_EQ(t.ui.ctrlEnds, 2);
}

TEST_F(Navigation, BackReenablesNext) {
  Start(2, "");
  NextPage(program);
  // Disabled by hand, so the check passes only if PreviousPage itself enables the button.
  M(MainControl::NextButton).enabled = false;
  PreviousPage(program);
  EXPECT_TRUE(M(MainControl::NextButton).enabled);
}

TEST_F(Navigation, SkipListsBeyondTheLastPageStopAtTheEndOfThePageRange) {
  // Every page number skipped: the walk stops at the top of the range and the
  // clamp brings it back to the last page instead of running forever.
  Start(3, "");
  program.recordedChoice = 1;
  std::string keys;
  // The keys run up to 32767, the largest number a 16-bit page number can hold. Page 2 has no such
  // key.
  for (int n = 3; n <= 32767; ++n) keys += "F" + std::to_string(n) + "SKIP=1\r\n";
  t.WriteSettings(TestForm(3, keys));
  ShowPage(2);
  // Only the arithmetic is under test here; a full walk over 32,000 reads of a
  // large script would be slow, so the page number starts near the end.
  program.currentPage = 32760;
  // Pages 32761 to 32767 are all skipped. Counting on from there would overflow, so the walk has
  // to stop and return to page 3, the last one.
  NextPage(program);
  EXPECT_EQ(program.currentPage, 3);
  EXPECT_EQ(M(MainControl::NextButton).caption, "Submit");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(Navigation, PathLeavesOutSkippedPagesButNeverTheFirstOrLast) {
  // Pages 1 and 5 list choice 2 as well, yet stay on the path as first and last page. For choice 2
  // only page 3 drops out, for choice 3 only page 4.
  Start(5, "F1SKIP=2\r\nF3SKIP=1,2\r\nF4SKIP=3\r\nF5SKIP=2\r\n");
  // The recorded choice is still 0, which none of the lists name, so every page is on the path.
  EXPECT_EQ(PagesOnPath(program), (std::vector<int>{1, 2, 3, 4, 5})) << "no choice recorded";
  program.recordedChoice = 2;
  EXPECT_EQ(PagesOnPath(program), (std::vector<int>{1, 2, 4, 5}));
  program.recordedChoice = 3;
  EXPECT_EQ(PagesOnPath(program), (std::vector<int>{1, 2, 3, 5}));
}

}  // namespace
}  // namespace qv::test
