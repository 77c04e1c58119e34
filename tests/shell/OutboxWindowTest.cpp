// The Outbox window's model through its handlers: the forms listed with their
// recipient, title, time and last error, one opened to read, one deleted after
// the user said Yes, and one sent now in the background.
#include <gtest/gtest.h>

#include "events/Events.h"
#include "output/OutboxFiles.h"
#include "output/SmtpServer.h"
#include "output/mail/MailMessage.h"
#include "platform/FileOps.h"
#include "support/TestProgram.h"

namespace qv {
// Stands in namespace qv, beside OutboxItem, because GoogleTest finds PrintTo through the
// argument's namespace. It makes a failed comparison of item lists readable.
void PrintTo(const OutboxItem& i, std::ostream* os) {
  *os << "{" << i.file << (i.sent ? " sent" : " waiting") << " | " << i.recipient << " | " << i.title << " | "
      << i.time << " | " << i.lastError << "}";
}
}  // namespace qv

namespace qv::test {
namespace {

std::string Message(const std::string& to, const std::string& subject) {
  // The Message-ID is made from the subject's length, so messages stay distinct only while their
  // subjects differ in length: the three in SetUp give 35, 25 and 28. The empty line after
  // Content-Type ends the headers.
  return "To: " + to + "\r\nSubject: " + subject + "\r\nMessage-ID: <" + std::to_string(subject.size()) +
         "@example.com>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nProduct: Desk lamp\r\n";
}

// Sets up two waiting forms and a sent one on disk, then opens the window and works it through the
// On... handlers. Listing and sending run in the background, so a test calls Settle before it
// checks their outcome.
class OutboxWindowTest : public ::testing::Test {
 protected:
  TestProgram t;
  std::string older, newer, sent;

  void SetUp() override {
    t.WriteSettings("TotalPages=2\r\nAlias=Service Desk");
    // The subject carries title and time around " - ", and the address is listed without its
    // display name. The listing tests rely on both.
    older = t.folder.Write("Outbox/1000-a.eml", Message("Service Desk <servicedesk@example.com>",
                                                        "Service Request - 3/5/97 9:00:00 AM"));
    newer = t.folder.Write("Outbox/2000-b.eml", Message("nobody@example.com", "Leave - 3/6/97 8:00:00 AM"));
    sent =
        t.folder.Write("Outbox/Sent/0500-c.eml", Message("desk@example.org", "Old Form - 3/1/97 8:00:00 AM"));
    // The error has to be kept before Open, so that the first listing already shows it.
    ASSERT_TRUE(KeepLastError(newer, "the mail server refused the recipient"));
    Open();
  }
  // File > Outbox..., and the window's thread takes the listing.
  void Open() {
    OnMainClick(t.program, MainControl::OutboxMenu);
    Settle();
  }
  void Settle() {
    // A failed ASSERT leaves this helper alone, not the test that called it. Called from SetUp, it
    // does keep the test body from running.
    ASSERT_TRUE(t.program.backgroundWork);
    ASSERT_TRUE(t.program.backgroundWork->WaitIdle());
    // WaitIdle only waits for the work to end; this call takes the results into the window's
    // model.
    OnBackgroundNews(t.program);
  }
  // Const, so that tests can change the window only through its handlers.
  const OutboxWindow& W() { return t.program.outbox; }
  void Choose(const std::string& file) {
    // A file that is not listed selects nothing and reports nothing; the earlier selection then
    // stands.
    for (size_t i = 0; i < W().items.size(); ++i)
      if (W().items[i].file == file) OnOutboxSelect(t.program, static_cast<int>(i));
  }
  void UseServer(SmtpServer& server) {
    t.WriteSettings("TotalPages=2\r\nAlias=Service Desk",
                    "[Mail]\r\nTransport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(server.port()) +
                        "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  }
};

TEST_F(OutboxWindowTest, ListsTheWaitingFormsOldestFirstThenTheSentOnes) {
  ASSERT_TRUE(W().visible);
  // The sent form has the lowest number in its file name and the earliest date, yet comes last:
  // waiting forms go before sent ones.
  const std::vector<OutboxItem> expected = {
      {older, false, "servicedesk@example.com", "Service Request", "3/5/97 9:00:00 AM", ""},
      {newer, false, "nobody@example.com", "Leave", "3/6/97 8:00:00 AM",
       "the mail server refused the recipient"},
      {sent, true, "desk@example.org", "Old Form", "3/1/97 8:00:00 AM", ""},
  };
  EXPECT_EQ(W().items, expected);
  EXPECT_EQ(W().waiting, 2);

  Choose(newer);
  OnOutboxOpen(t.program);
  EXPECT_EQ(W().reading, t.folder.Read("Outbox/2000-b.eml"));
  OnOutboxClose(t.program);
  EXPECT_FALSE(W().visible);
  EXPECT_TRUE(W().reading.empty());
}

TEST_F(OutboxWindowTest, DeletesAFormOnlyAfterTheUserSaidYesToTheQuestionNamingIt) {
  Choose(older);
  t.ui.yesNoAnswers = {false};
  OnOutboxDelete(t.program);
  ASSERT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(t.ui.questions[0],
            "Delete the form \"Service Request\" to servicedesk@example.com of 3/5/97 9:00:00 AM? It has not "
            "been sent and will be lost.");
  EXPECT_TRUE(FileExists(older));
  EXPECT_EQ(W().items.size(), 3u);

  t.ui.yesNoAnswers = {true};
  // The form is not chosen again: the selection has outlived the No.
  OnOutboxDelete(t.program);
  EXPECT_FALSE(FileExists(older));
  ASSERT_EQ(W().items.size(), 2u);
  EXPECT_EQ(W().items[0].file, newer) << "the next form is chosen";
  // Index 0 now means the newer form, which moved up when the older one went.
  EXPECT_EQ(W().selected, 0);
  EXPECT_EQ(W().waiting, 1);
  EXPECT_EQ(t.program.mainWindow[MainControl::StatusBar].caption, "1 form waiting in the Outbox");
  // The checks above saw the list right after the deletion; this takes the background listing,
  // which must not bring the form back.
  Settle();
  EXPECT_EQ(W().items.size(), 2u) << "the next listing agrees";
}

TEST_F(OutboxWindowTest, SendsTheChosenFormNowAndTellsHowItWent) {
  SmtpServer server({.refuse = {"nobody@example.com"}});
  ASSERT_TRUE(server.running()) << server.error();
  UseServer(server);

  Choose(older);
  OnOutboxSendNow(t.program);
  EXPECT_TRUE(W().sending);
  Settle();
  EXPECT_FALSE(W().sending);
  EXPECT_EQ(W().note, "The form to servicedesk@example.com has been sent.");
  ASSERT_EQ(server.Delivered().size(), 1u);
  EXPECT_EQ(server.Delivered()[0].recipients, std::vector<std::string>{"servicedesk@example.com"});
  EXPECT_FALSE(FileExists(older));
  EXPECT_EQ(W().waiting, 1);

  Choose(newer);
  OnOutboxSendNow(t.program);
  Settle();
  // rfind with position 0 can match only at the start, so this tests the beginning of the note and
  // leaves its ending free.
  EXPECT_EQ(W().note.rfind("The form to nobody@example.com could not be sent due to unknown recipient", 0),
            0u)
      << W().note;
  EXPECT_TRUE(FileExists(newer));
  // The older form has been sent, so the newer one is now first. Its error from SetUp has given
  // way to the new one.
  EXPECT_EQ(W().items[0].lastError, LastErrorOf(newer));
  EXPECT_EQ(LastErrorOf(newer), "unknown recipient");
  EXPECT_TRUE(t.ui.messages.empty()) << "the window tells it, no message box";
}

// A form the server may already have delivered goes only when the user says so,
// and then without the mark.
TEST_F(OutboxWindowTest, SendNowAsksBeforeAFormThatMayHaveBeenDelivered) {
  SmtpServer server;
  ASSERT_TRUE(server.running()) << server.error();
  UseServer(server);
  // The second argument is the time given in the mark, and it comes back in the question as "on
  // yesterday".
  ASSERT_TRUE(WriteFileAtomic(older, WithPossiblySentMark(t.folder.Read("Outbox/1000-a.eml"), "yesterday")));
  Choose(older);

  // No answer has been queued, and the question then counts as a No.
  OnOutboxSendNow(t.program);
  ASSERT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(t.ui.questions[0].rfind("The form \"Service Request - 3/5/97 9:00:00 AM\" may already have been "
                                    "delivered: on yesterday",
                                    0),
            0u)
      << t.ui.questions[0];
  EXPECT_FALSE(W().sending) << "No leaves it";
  EXPECT_TRUE(FileExists(older));

  t.ui.yesNoAnswers = {true};
  OnOutboxSendNow(t.program);
  Settle();
  ASSERT_EQ(server.Delivered().size(), 1u);
  // The mark is for the Outbox alone and must not reach the recipient.
  EXPECT_EQ(server.Delivered()[0].raw.find(std::string(kPossiblySentHeader)), std::string::npos);
  EXPECT_FALSE(FileExists(older));
}

// Mail not set up: Send Now says so and the form stays where it is.
TEST_F(OutboxWindowTest, SendNowWithoutMailSaysSoAndKeepsTheForm) {
  // SetUp's settings have no Mail section, so this form has nowhere to go.
  Choose(older);
  OnOutboxSendNow(t.program);
  EXPECT_EQ(W().note.rfind("Mail is not set up, so the form stays in the Outbox.", 0), 0u) << W().note;
  EXPECT_FALSE(W().sending);
  EXPECT_TRUE(FileExists(older));
}

}  // namespace
}  // namespace qv::test
