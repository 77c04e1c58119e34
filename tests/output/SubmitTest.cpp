// SubmitForm step by step against a scripted mail service: the one message box
// of each outcome, the order of sign-on, send and sign-off, and the progress
// window around them.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include "output/Output.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/RecordingUi.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Runs SubmitForm once per test on a program whose settings and scratch entries already describe a
// filled two-page form, with FakeMail answering from scripted results. The mail service and the
// user interface write to one shared list, ui.events, so the order of a mail call and a message
// box can be compared. States that exist only during the call are caught as they happen, by the
// atSignOn hook and by what RecordingUi notes when a message appears. Script the results before
// SubmitForm and call ExpectEndState after it.
class Submit : public ::testing::Test {
 protected:
  TestProgram t;
  RecordingUi ui{t.program};
  std::shared_ptr<FakeMail> mail = std::make_shared<FakeMail>();
  // Both flags start at the opposite of what the sign-on test expects, so a hook that never runs
  // makes that test fail instead of passing unnoticed.
  bool mainEnabledAtSignOn = false;
  bool progressOpenAtSignOn = true;

  void SetUp() override {
    t.program.ui = &ui;
    mail->log = &ui.events;
    mail->ui = &ui;
    // The window states are copied during sign-on because SubmitForm changes them again before it
    // returns, when a test could no longer tell what they had been.
    mail->atSignOn = [this] {
      mainEnabledAtSignOn = t.program.mainWindow.enabled;
      progressOpenAtSignOn = t.program.progressWindow.loaded;
    };
    t.program.mail = mail;
    t.program.mainWindow.caption = "Service Request";
    t.program.pageCount = 2;
    // The blanks around the alias are deliberate: the tests expect the recipient "Service Desk"
    // without them.
    t.WriteSettings("FormTitle=Service Request\r\nTotalPages=2\r\nAlias=  Service Desk  ");
    // These two entries supply the mailed body: the Section value becomes the heading "[ ORDER ]"
    // and the item is carried over unchanged.
    WriteScratch(t.program, "Email Section 2", "Section", "Order");
    WriteScratch(t.program, "Email Section 2", "Item33", "Product: Desk lamp");
  }
  const std::vector<std::string>& MailCalls() { return mail->calls; }
  // Holds for the outcomes that reach it, success, cancel and failure alike: one message, shown
  // only after the progress window is gone and the main window is usable again, and both windows
  // still in that state at the end.
  void ExpectEndState() {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.mainEnabledAtMessage);
    EXPECT_FALSE(ui.progressLoadedAtMessage);
    EXPECT_TRUE(t.program.mainWindow.enabled);
    EXPECT_FALSE(t.program.progressWindow.loaded);
    // A message box or a sign-off may come last, so this does not fix their order; the success
    // test adds a stricter check of its own.
    EXPECT_EQ(ui.events.back().rfind("message:", 0) == 0 || ui.events.back() == "mail:signoff", true);
  }
};

TEST_F(Submit, SuccessSendsOneMessageAndSaysSoWithTheAliasInUpperCase) {
  SubmitForm(t.program);
  EXPECT_EQ(MailCalls(), (std::vector<std::string>{"signon", "send", "signoff"}));
  ASSERT_EQ(mail->sent.size(), 1u);
  const OutgoingMessage& m = mail->sent[0];
  EXPECT_EQ(m.recipientName, "Service Desk");
  EXPECT_EQ(m.recipientType, 1);
  // The time is the same fixed text in the subject and the body, so both can be compared whole.
  EXPECT_EQ(m.subject, "Service Request - 3/5/97 10:20:30 AM");
  // The caption and the section name are put in upper case here, while the item keeps its case.
  // Line breaks are "\n\r" in that order, and a line with a single blank separates the title from
  // the first section.
  EXPECT_EQ(m.body, "\n\rSERVICE REQUEST - 3/5/97 10:20:30 AM\n\r \n\r[ ORDER ]\n\rProduct: Desk lamp");
  EXPECT_TRUE(m.requestReceipt);
  ExpectEndState();
  EXPECT_EQ(ui.messages[0], "The message to the mail alias SERVICE DESK has been sent successfully.");
  // On success the message must be the last event, so the user is told of it only after the
  // service has been signed off.
  EXPECT_EQ(ui.events.back(), "message:" + ui.messages[0]);
}

TEST_F(Submit, SignOnRunsWithTheProgressWindowClosedAndTheMainWindowEnabled) {
  SubmitForm(t.program);
  EXPECT_TRUE(mainEnabledAtSignOn);
  EXPECT_FALSE(progressOpenAtSignOn);
  // The whole list is compared, so an added, missing or reordered status fails the test, and so
  // does a lost empty one.
  EXPECT_EQ(ui.statuses,
            (std::vector<std::string>{"", "Reading Form Values...", "Linking to your mail provider...", "",
                                      "Reformatting form for sending...", "Sending form via email...",
                                      "Logging off..."}));
}

TEST_F(Submit, TheSubjectKeepsTheCaptionsCaseAndTheAliasIsReadAfresh) {
  t.program.mainWindow.caption = "service Request (Draft)";
  // This replaces the settings written in SetUp, so "Help Desk" can only come from a read made
  // after that point.
  t.WriteSettings("Alias=Help Desk");
  SubmitForm(t.program);
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_EQ(mail->sent[0].subject, "service Request (Draft) - 3/5/97 10:20:30 AM");
  EXPECT_EQ(mail->sent[0].recipientName, "Help Desk");
  EXPECT_EQ(ui.messages[0], "The message to the mail alias HELP DESK has been sent successfully.");
}

TEST_F(Submit, NoAliasKeyPassesAnEmptyRecipient) {
  // Rewriting the settings without an Alias line removes the one from SetUp. The missing alias
  // does not stop the form early: the send is still attempted with an empty name, and the
  // service's refusal is what the user sees.
  t.WriteSettings("TotalPages=2");
  mail->sends.push_back(MailResult::Fail(MailError::UnknownRecipient, "Unknown recipient"));
  SubmitForm(t.program);
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_EQ(mail->sent[0].recipientName, "");
  // The empty name leaves its traces in the text: "sending to ." and two blanks after "adding".
  EXPECT_EQ(ui.messages[0],
            "Sorry, but this form transfer failed due to unknown recipient while sending to .\r"
            "You can likely remedy this situation by adding  to your personal addressbook instead "
            "of the global addresbook.");
}

// Cancel pressed while the message is on its way stops the send: the form is not
// sent, the user is told so, and the service is still signed off.
TEST_F(Submit, CancelWhileTheMessageIsGoingSaysItWasNotSent) {
  // The send would take a minute and Cancel comes after 20 milliseconds, so the press falls well
  // inside the send.
  mail->sendTakes = std::chrono::minutes(1);
  ui.cancelAfter = std::chrono::milliseconds(20);
  SubmitForm(t.program);
  ASSERT_TRUE(ui.cancelledAt.has_value()) << "the send ran as long work the Cancel button reaches";
  EXPECT_EQ(MailCalls(), (std::vector<std::string>{"signon", "send", "signoff"}));
  ExpectEndState();
  // Only the opening sentence is fixed; whatever follows it may change, except that the next check
  // rules out the success wording anywhere in the message.
  EXPECT_EQ(ui.messages[0].rfind("Sending was cancelled, so the form has not been sent.", 0), 0u)
      << ui.messages[0];
  EXPECT_EQ(ui.messages[0].find("has been sent successfully"), std::string::npos);
}

MailResult Failure(MailError kind, const char* description) { return MailResult::Fail(kind, description); }

// One scripted run: the queues hold the results of successive sign-ons, sends and sign-offs, and
// calls and message are what must come of them. An empty queue means that the step succeeds, which
// is why most cases fill only the queue of the step that fails.
struct FailureCase {
  const char* name;
  std::deque<MailResult> signOns, sends, signOffs;
  std::vector<std::string> calls;
  std::string message;
};
// GoogleTest finds this by argument type and prints the case name in its output; without it the
// parameter would appear as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SubmitFailures : public Submit, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SubmitFailures, EndWithExactlyOneMessage) {
  const FailureCase& c = GetParam();
  mail->signOns = c.signOns;
  mail->sends = c.sends;
  mail->signOffs = c.signOffs;
  SubmitForm(t.program);
  EXPECT_EQ(MailCalls(), c.calls);
  ExpectEndState();
  EXPECT_EQ(ui.messages[0], c.message);
}

// Only the unknown recipient kind adds the second sentence. The alias keeps its own case here,
// unlike in the success message, and a carriage return separates the two sentences.
const std::string kTwoSentences =
    "Sorry, but this form transfer failed due to unknown recipient while sending to Service Desk.\r"
    "You can likely remedy this situation by adding Service Desk to your personal addressbook "
    "instead of the global addresbook.";

// A failed sign-on ends the run with no sign-off, since no session was opened. A failed send is
// still followed by one sign-off, and if that fails too, its error is dropped so that the send's
// reason is the one shown. After a good send, a failed sign-off is tried once more; when both
// fail, the first reason, "session lost", is reported. Descriptions appear in lower case within
// the sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubmitFailures,
    ::testing::Values(FailureCase{"SignOnFails",
                                  {Failure(MailError::Cancelled, "The logon was cancelled")},
                                  {},
                                  {},
                                  {"signon"},
                                  "Sorry, but this form transfer failed due to the logon was cancelled."},
                      FailureCase{"UnknownRecipient",
                                  {},
                                  {Failure(MailError::UnknownRecipient, "Unknown recipient")},
                                  {},
                                  {"signon", "send", "signoff"},
                                  kTwoSentences},
                      FailureCase{"UnknownRecipientAnyCase",
                                  {},
                                  {Failure(MailError::UnknownRecipient, "UNKNOWN Recipient")},
                                  {},
                                  {"signon", "send", "signoff"},
                                  kTwoSentences},
                      // Told by its kind, not by its words: a refusal that only mentions it is another.
                      FailureCase{"UnknownRecipientAndMore",
                                  {},
                                  {Failure(MailError::Refused, "Unknown recipient: desk")},
                                  {},
                                  {"signon", "send", "signoff"},
                                  "Sorry, but this form transfer failed due to unknown recipient: desk."},
                      FailureCase{"SendFails",
                                  {},
                                  {Failure(MailError::Unreachable, "Connection reset by peer")},
                                  {Failure(MailError::Failed, "ignored")},
                                  {"signon", "send", "signoff"},
                                  "Sorry, but this form transfer failed due to connection reset by peer."},
                      FailureCase{"SignOffFailsAfterSending",
                                  {},
                                  {},
                                  {Failure(MailError::Unreachable, "Session lost"),
                                   Failure(MailError::Failed, "again")},
                                  {"signon", "send", "signoff", "signoff"},
                                  "Sorry, but this form transfer failed due to session lost."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
