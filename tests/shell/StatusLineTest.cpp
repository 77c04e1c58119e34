// The status bar: "Page n of m" over the pages the answers lead through, and what a
// long operation is doing while it runs.
#include <gtest/gtest.h>

#include "events/Events.h"
#include "shell/MainRoutines.h"
#include "shell/Progress.h"
#include "shell/StatusLine.h"
#include "support/FormScript.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Five pages; the choice recorded on page 2 passes over pages 3 and 4 when it is 1.
std::string SkippingForm() {
  FormScript form;
  form.Title("T").Pictures("p", "t").Pages(5).Alias("A");
  // Choice 1 is listed for pages 3, 4 and 5, choice 2 for page 4 alone. Page 5 lists 1 on purpose:
  // the last page has to stay on the path even when its own skip list names the choice.
  form.Page(3).Skip("1").Page(4).Skip("1,2").Page(5).Skip("1");
  return form;
}
const std::string kForm = SkippingForm();

// A choice of 0 means that none is recorded, so no page is passed over; a page of 0 means that no
// page is shown.
struct PositionCase {
  const char* name;
  int page;
  int choice;
  const char* expected;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure, not the bytes
// of the struct.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class PagePositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PagePositionTest, CountsThePagesOnThePath) {
  TestProgram t;
  t.WriteSettings(kForm);
  // The state is set by hand because no page is opened here; the count has to agree with the
  // Pages(5) written in the form.
  t.program.pageCount = 5;
  t.program.currentPage = static_cast<int16_t>(GetParam().page);
  t.program.recordedChoice = static_cast<int16_t>(GetParam().choice);
  // With choice 1 the path is 1, 2, 5, so page 5 reads "Page 3 of 3". Page 3 shown in spite of
  // that choice joins the path, 1, 2, 3, 5, and reads "Page 3 of 4". With choice 2 only page 4
  // drops out, and page 5 reads "Page 4 of 4".
  EXPECT_EQ(PagePosition(t.program), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePositionTest,
                         ::testing::Values(PositionCase{"FirstPageNoChoice", 1, 0, "Page 1 of 5"},
                                           PositionCase{"MiddlePageNoChoice", 3, 0, "Page 3 of 5"},
                                           PositionCase{"TwoPagesSkipped", 2, 1, "Page 2 of 3"},
                                           PositionCase{"LastPageIsNeverSkipped", 5, 1, "Page 3 of 3"},
                                           PositionCase{"OneSkippedBefore", 5, 2, "Page 4 of 4"},
                                           PositionCase{"SkippedPageShownAnywayCounts", 3, 1, "Page 3 of 4"},
                                           PositionCase{"NoPageShown", 0, 0, ""}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name once, so a new row needs a name of that kind.
                           return std::string(info.param.name);
                         });

// The forms waiting in the Outbox stand beside the page position, in front of
// the notes; none waiting says nothing.
struct WaitingCase {
  const char* name;
  int page;
  int waiting;
  const char* expected;
};

class OutboxCountTest : public ::testing::TestWithParam<WaitingCase> {};

TEST_P(OutboxCountTest, StandsBesideThePagePosition) {
  TestProgram t;
  t.WriteSettings(kForm);
  t.program.pageCount = 5;
  t.program.currentPage = static_cast<int16_t>(GetParam().page);
  t.program.outbox.waiting = GetParam().waiting;
  // The note hangs on the page number: a new row for page 2 gets it too and must expect it at the
  // end of its caption.
  t.program.doneNote = GetParam().page == 2 ? "Printed on Office." : "";
  UpdateStatusBar(t.program);
  EXPECT_EQ(t.program.mainWindow[MainControl::StatusBar].caption, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Waiting, OutboxCountTest,
    ::testing::Values(WaitingCase{"NoneWaiting", 1, 0, "Page 1 of 5"},
                      WaitingCase{"OneForm", 1, 1, "Page 1 of 5 \u00b7 1 form waiting in the Outbox"},
                      WaitingCase{"ManyForms", 1, 12, "Page 1 of 5 \u00b7 12 forms waiting in the Outbox"},
                      WaitingCase{
                          "BeforeTheCommandsNote", 2, 3,
                          "Page 2 of 5 \u00b7 3 forms waiting in the Outbox \u00b7 Printed on Office."},
                      WaitingCase{"NoPageShown", 0, 2, "2 forms waiting in the Outbox"}),
    ByName());

TEST(StatusBar, ShowsWhatALongOperationDoesThenThePageAgain) {
  TestProgram t;
  t.WriteSettings(kForm);
  t.program.pageCount = 5;
  t.program.currentPage = 2;
  // A reference, so each check below reads the caption as the last call left it.
  Control& bar = t.program.mainWindow[MainControl::StatusBar];
  UpdateStatusBar(t.program);
  EXPECT_EQ(bar.caption, "Page 2 of 5");
  ShowProgress(t.program, ProgressCommand::Start);
  ShowStatus(t.program, "Sending form via email...");
  EXPECT_EQ(bar.caption, "Sending form via email...");
  ShowProgress(t.program, ProgressCommand::Stop);
  ClearStatus(t.program);
  // The position comes back without another call of UpdateStatusBar: stopping the progress and
  // clearing the status must restore it between them.
  EXPECT_EQ(bar.caption, "Page 2 of 5");
}

TEST(StatusBar, TheFormsNoteForItsAuthorStandsBesideThePageUntilWorkIsUnderWay) {
  TestProgram t;
  t.WriteSettings(kForm);
  t.program.pageCount = 5;
  t.program.currentPage = 2;
  t.program.formNote = "form.qvm:5: TotalPage is not a known key; did you mean TotalPages?";
  Control& bar = t.program.mainWindow[MainControl::StatusBar];
  UpdateStatusBar(t.program);
  // With no form waiting, the note follows the position after a single separator.
  EXPECT_EQ(bar.caption, "Page 2 of 5 \u00b7 " + t.program.formNote);
  ShowProgress(t.program, ProgressCommand::Start);
  ShowStatus(t.program, "Sending form via email...");
  EXPECT_EQ(bar.caption, "Sending form via email...");
  // The work left no page; the message that ends it closes the progress window
  // over a status bar that says so.
  t.program.currentPage = 0;
  ShowMessage(t.program, "The form has been sent.");
  // Page 0 gives an empty position, so the note stands alone with no separator in front of it.
  EXPECT_EQ(bar.caption, t.program.formNote);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Page 2 records its option; option 1 passes over pages 3 and 4.
std::string RecordingForm() {
  FormScript form;
  form.Title("T").Pictures("p", "t").Pages(5).Alias("A");
  form.Page(1).Instruction("a");
  // Going on from this page records the chosen option as the program's choice, which the Skip
  // lists of pages 3 and 4 are then held against.
  form.Page(2)
      .Instruction("b")
      .Field("RADIOS, Size")
      .Switch("1,2")
      .Labels("Small,Large")
      .SmartRadio("RECORD");
  form.Page(3).Instruction("c").Skip("1");
  form.Page(4).Instruction("d").Skip("1");
  form.Page(5).Instruction("e");
  return form;
}
const std::string kRecordingForm = RecordingForm();

TEST(StatusBar, AFreshFormCountsItsPagesWithoutTheChoiceOfTheFormBefore) {
  TestProgram t;
  t.WriteSettings(kRecordingForm);
  const Control& bar = t.program.mainWindow[MainControl::StatusBar];
  OnMainLoad(t.program);
  OnMainClick(t.program, MainControl::NextButton);
  // The option is set once page 2 is shown and before the next click, since that click is what
  // records it and picks the page to go to.
  t.program.mainWindow[RadioField(1)].value = 1;
  OnMainClick(t.program, MainControl::NextButton);
  // Landing on page 5 proves that the choice was recorded and pages 3 and 4 passed over; without
  // that the counts below would show nothing.
  ASSERT_EQ(t.program.currentPage, 5);
  EXPECT_EQ(bar.caption, "Page 3 of 3");

  // The answer has to be queued before the click, because the question comes up while the click is
  // handled.
  t.ui.yesNoAnswers.push_back(true);  // discard the entries
  OnMainClick(t.program, MainControl::FreshFormMenu);
  // The total goes from 3 back to 5 only if the recorded choice is dropped along with the entries.
  EXPECT_EQ(bar.caption, "Page 1 of 5");
  OnMainClick(t.program, MainControl::NextButton);
  // Going on from page 1 must not bring the old choice back: all five pages still count.
  EXPECT_EQ(bar.caption, "Page 2 of 5");
}

}  // namespace
}  // namespace qv::test
