// The one door for the form's commands: how each ended, one at a time, and the
// progress reported to whoever the door was given.
#include "events/CommandController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "events/Events.h"
#include "output/Review.h"
#include "shell/WorkProgress.h"
#include "lifecycle/FormFixtures.h"
#include "support/FakeMail.h"
#include "support/FakePrinter.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Notes what the engine reports, in order.
class RecordingProgress : public WorkProgress {
 public:
  // All four kinds of report share one list, so a test can check their order across kinds and not
  // just within one.
  std::vector<std::string> steps;
  void Begin() override { steps.push_back("begin"); }
  void Status(std::string_view text) override { steps.push_back("status " + std::string(text)); }
  void Percent(int percent) override { steps.push_back(std::to_string(percent) + "%"); }
  void End() override { steps.push_back("end"); }
};

// Starts every test on page 1 of a loaded form, with fake mail and a fake printer behind it. The
// members are public because the rows of OutcomeCase reach them through a plain Commands&.
class Commands : public ::testing::Test {
 public:
  TestProgram t;
  // Shared with the program, so a test can still set up a refusal or count what was sent after the
  // form has loaded.
  std::shared_ptr<FakeMail> mail = std::make_shared<FakeMail>();
  FakePrinter printer;

  // The load comes last, so it runs with the settings, the mail and the printer already in place.
  // A form that ended while loading fails here, and gtest then skips the test body.
  void SetUp() override {
    WriteServiceForm(t);
    t.program.mail = mail;
    t.program.printer = &printer;
    OnMainLoad(t.program);
    ASSERT_FALSE(t.program.ended);
  }
  // Returns a reference, so assigning to its text stands in for typing in the field.
  Control& Name() { return t.program.mainWindow[MainControl::Edit1]; }
  void ToPageTwo() { ASSERT_EQ(RunFormCommand(t.program, FormCommand::Next), CommandOutcome::Moved); }
  // Walks from page 1 to page 3. The name must be filled in between the two steps, since Next on
  // page 2 with that field empty ends as Stayed. A failed ASSERT leaves only this helper, not the
  // test that called it.
  void ToLastPage() {
    ASSERT_EQ(RunFormCommand(t.program, FormCommand::Next), CommandOutcome::Moved);
    Name().text = "Ada Lovelace";
    ASSERT_EQ(RunFormCommand(t.program, FormCommand::Next), CommandOutcome::Moved);
    ASSERT_EQ(t.program.currentPage, 3);
  }
};

struct OutcomeCase {
  std::string name;
  std::function<void(Commands&)> before;  // where the user is when the command runs
  FormCommand command;
  CommandOutcome outcome;
  // Pages count from 1, and the last one here is 3.
  int pageAfter;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// Commands is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Outcome : public Commands, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, SaysHowTheCommandEnded) {
  const OutcomeCase& c = GetParam();
  c.before(*this);
  EXPECT_EQ(RunFormCommand(t.program, c.command), c.outcome);
  EXPECT_EQ(t.program.lastOutcome, c.outcome);
  EXPECT_EQ(t.program.currentPage, c.pageAfter);
  // Checked for every row, because a flag left set after a Stayed or a refused send would turn the
  // next command away as Busy.
  EXPECT_FALSE(t.program.commandRunning) << "the door is open again";
}

// Next does double duty: it moves from page 1, but on page 3 it sends. Stayed covers an empty
// required field, Back on page 1, a refused send and a cancelled print alike, so the page number
// is checked beside it.
INSTANTIATE_TEST_SUITE_P(
    Commands, Outcome,
    ::testing::Values(OutcomeCase{"NextFromTheWelcomePageMoves", [](Commands&) {}, FormCommand::Next,
                                  CommandOutcome::Moved, 2},
                      OutcomeCase{"NextWithARequiredFieldEmptyStays", [](Commands& c) { c.ToPageTwo(); },
                                  FormCommand::Next, CommandOutcome::Stayed, 2},
                      OutcomeCase{"BackMoves", [](Commands& c) { c.ToPageTwo(); }, FormCommand::Back,
                                  CommandOutcome::Moved, 1},
                      OutcomeCase{"BackOnTheWelcomePageStays", [](Commands&) {}, FormCommand::Back,
                                  CommandOutcome::Stayed, 1},
                      OutcomeCase{"SubmitOnTheLastPageSends", [](Commands& c) { c.ToLastPage(); },
                                  FormCommand::Next, CommandOutcome::Sent, 3},
                      OutcomeCase{"ARefusedSendStays",
                                  [](Commands& c) {
                                    c.ToLastPage();
                                    c.mail->RefuseSend("mailbox unavailable", "550 mailbox unavailable");
                                  },
                                  FormCommand::Next, CommandOutcome::Stayed, 3},
                      OutcomeCase{
                          "PrintHandsTheJobOver",
                          [](Commands& c) {
                            c.ToLastPage();
                            // Queues the answer the printer dialog will give. The cancelled row
                            // below queues none, and its command ends as Stayed.
                            c.t.ui.printerAnswers.push_back({PrinterChoice::Outcome::Chosen, "Office", {}});
                          },
                          FormCommand::Print, CommandOutcome::Printed, 3},
                      OutcomeCase{"PrintCancelledInTheDialogStays", [](Commands& c) { c.ToLastPage(); },
                                  FormCommand::Print, CommandOutcome::Stayed, 3}),
    ByName());

// The same form asking for the review page: each door leads through it.
class ReviewedCommands : public Commands {
 public:
  // Replaces the base SetUp without calling it, so the settings and both pictures are written
  // here. No printer is handed over, so a test that prints from this fixture must set one first.
  void SetUp() override {
    t.WriteSettings(kServiceForm + "Review=Yes\r\n");
    t.folder.Write("page.png", "page picture");
    t.folder.Write("title.png", "title picture");
    t.program.mail = mail;
    OnMainLoad(t.program);
    ASSERT_FALSE(t.program.ended);
  }
  bool Reviewing() { return ReviewShown(t.program); }
};

// Goes page 3, review, page 3, review, page 2, review, sent. After an edit, Next on page 2 leads
// straight back to the review and does not stop at page 3.
TEST_F(ReviewedCommands, SubmitBackEditAndSubmitAgainGoThroughTheReview) {
  Program& p = t.program;
  ToLastPage();
  // The same key on the same page ends as Sent when the form asks for no review.
  EXPECT_EQ(RunFormCommand(p, FormCommand::Next), CommandOutcome::Moved);
  ASSERT_TRUE(Reviewing());
  EXPECT_EQ(RunFormCommand(p, FormCommand::Back), CommandOutcome::Moved);
  EXPECT_FALSE(Reviewing());
  EXPECT_EQ(p.currentPage, 3);

  EXPECT_EQ(RunFormCommand(p, FormCommand::Submit), CommandOutcome::Moved) << "F12 on the last page";
  ASSERT_TRUE(Reviewing());
  EXPECT_EQ(p.mainWindow.activeControl, Index(MainControl::ReviewText));
  OnReviewEdit(p, 2);
  EXPECT_EQ(p.currentPage, 2);
  EXPECT_EQ(RunFormCommand(p, FormCommand::Next), CommandOutcome::Moved);
  ASSERT_TRUE(Reviewing());
  // The review has been reached three times by now, and none of those commands may have mailed
  // anything.
  EXPECT_TRUE(mail->sent.empty());

  EXPECT_EQ(RunFormCommand(p, FormCommand::Submit), CommandOutcome::Sent) << "F12 on the review";
  EXPECT_EQ(mail->sent.size(), 1u);
  EXPECT_FALSE(Reviewing());
  EXPECT_EQ(p.mainWindow.activeControl, Index(MainControl::Instruction));
}

TEST_F(Commands, ASecondCommandWhileOneRunsDoesNothing) {
  ToLastPage();
  // Enter pressed again while the mail goes: the window's events run meanwhile.
  std::vector<CommandOutcome> pressedMeanwhile;
  // Runs inside the outer Next, before that call returns, which is what makes the two inner
  // commands overlap it. It captures locals by reference, so it must not be called once the test
  // body is over.
  mail->atSignOn = [&] {
    pressedMeanwhile.push_back(RunFormCommand(t.program, FormCommand::Next));
    pressedMeanwhile.push_back(RunFormCommand(t.program, FormCommand::Back));
  };
  EXPECT_EQ(RunFormCommand(t.program, FormCommand::Next), CommandOutcome::Sent);
  // Also proves that the hook ran, and ran once: otherwise the list would be empty or longer than
  // two.
  EXPECT_EQ(pressedMeanwhile, (std::vector<CommandOutcome>{CommandOutcome::Busy, CommandOutcome::Busy}));
  EXPECT_EQ(mail->sent.size(), 1u) << "one form, sent once";
  // The Back pressed meanwhile was dropped, not kept for later, or the page would now be 2.
  EXPECT_EQ(t.program.currentPage, 3);
}

TEST_F(Commands, TheEngineReportsToTheProgressItIsGivenAndNotToTheWindow) {
  ToLastPage();
  RecordingProgress progress;
  EXPECT_EQ(RunFormCommand(t.program, FormCommand::Next, progress), CommandOutcome::Sent);
  // Calling front() or back() on an empty vector is undefined, so the test has to stop here if
  // nothing was reported.
  ASSERT_FALSE(progress.steps.empty());
  EXPECT_EQ(progress.steps.front(), "begin");
  EXPECT_EQ(progress.steps.back(), "end");
  // Each text must match a whole entry. Other steps may come between, and the order of these three
  // is not checked.
  for (const char* step : {"status Reading Form Values...", "status Sending form via email...", "100%"})
    EXPECT_NE(std::find(progress.steps.begin(), progress.steps.end(), step), progress.steps.end()) << step;
  EXPECT_FALSE(t.program.progressWindow[ProgressControl::ProgressBar].visible);
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

}  // namespace
}  // namespace qv::test
