// The Outbox sends itself when the program starts: the forms waiting go to the
// mail server in the background, a failure is kept beside its form without a
// message box, and the status bar counts what still waits.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "events/Events.h"
#include "lifecycle/FormFixtures.h"
#include "output/OutboxFiles.h"
#include "output/SmtpServer.h"
#include "output/mail/MailMessage.h"
#include "platform/Translate.h"
#include "store/Scratch.h"
#include "support/Commands.h"

namespace qv::test {
namespace {

const std::string kAddressbook = "[Addressbook]\r\nservice desk=servicedesk@example.com\r\n";

class OutboxAtStart : public ::testing::Test {
 protected:
  TestProgram t;
  std::unique_ptr<SmtpServer> server;

  void SetUp() override { t.program.mainWindow.caption = "Service Request"; }
  std::string Outbox() { return t.folder.File("Outbox"); }
  // A form kept in the Outbox by a Submit while mail was not set up.
  std::string KeepForm(const std::string& alias = "Service Desk") {
    std::string form = kServiceForm;
    form.replace(form.find("Alias=Service Desk"), 18, "Alias=" + alias);
    t.WriteSettings(form, kAddressbook);
    const size_t before = OutboxMessages(Outbox()).size();
    t.program.sentFormText.clear();
    EXPECT_TRUE(SubmitForm(t.program));
    std::vector<std::string> files = OutboxMessages(Outbox());
    EXPECT_EQ(files.size(), before + 1);
    return files.empty() ? std::string() : files.back();
  }
  void StartServer(SmtpServerOptions options = {}) {
    server = std::make_unique<SmtpServer>(options);
    ASSERT_TRUE(server->running()) << server->error();
    t.WriteSettings(kServiceForm,
                    "[Mail]\r\nTransport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(server->port()) +
                        "\r\nSecurity=None\r\nFrom=forms@example.com\r\n" + kAddressbook);
    t.folder.Write("page.png", "page picture");
    t.folder.Write("title.png", "title picture");
  }
  // The program starts, and the window's thread takes what the background did.
  void StartAndWait() {
    t.ui.messages.clear();
    OnMainLoad(t.program);
    ASSERT_FALSE(t.program.ended);
    ASSERT_TRUE(t.program.backgroundWork);
    ASSERT_TRUE(t.program.backgroundWork->WaitIdle());
    OnBackgroundNews(t.program);
  }
  std::string StatusBar() { return t.program.mainWindow[MainControl::StatusBar].caption; }
};

TEST_F(OutboxAtStart, AWaitingFormIsSentByItselfWithItsOwnMessageIdAndMovedToSent) {
  const std::string kept = KeepForm();
  const std::string messageId =
      ReadStoredHeaders(t.folder.Read("Outbox/" + std::filesystem::path(kept).filename().string())).messageId;
  ASSERT_FALSE(messageId.empty());
  StartServer();

  StartAndWait();

  const std::vector<DeliveredMessage> delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].recipients, std::vector<std::string>{"servicedesk@example.com"});
  ParsedMessage m = ParseMessageText(delivered[0].raw);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.defects, 0);
  EXPECT_EQ(m.headers["Message-ID"], messageId) << "the form is the message the Outbox kept";
  EXPECT_TRUE(OutboxMessages(Outbox()).empty());
  EXPECT_EQ(OutboxMessages(FolderFile(Outbox(), "Sent")).size(), 1u);
  EXPECT_TRUE(t.ui.messages.empty()) << "the background shows no box";
  EXPECT_EQ(StatusBar(), "Page 1 of 3");
}

TEST_F(OutboxAtStart, AFailureIsKeptAsTheFormsLastErrorAndTheStatusBarCountsWhatWaits) {
  KeepForm();
  const std::string refused = KeepForm("nobody@example.com");
  StartServer({.refuse = {"nobody@example.com"}});

  StartAndWait();

  EXPECT_EQ(server->Delivered().size(), 1u);
  EXPECT_EQ(OutboxMessages(Outbox()), std::vector<std::string>{refused});
  EXPECT_NE(LastErrorOf(refused).find("unknown recipient"), std::string::npos) << LastErrorOf(refused);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(StatusBar(), "Page 1 of 3 · 1 form waiting in the Outbox");
  ASSERT_EQ(t.program.outbox.items.size(), 2u);
  EXPECT_FALSE(t.program.outbox.items[0].sent);
  EXPECT_EQ(t.program.outbox.items[0].lastError, LastErrorOf(refused));
  EXPECT_TRUE(t.program.outbox.items[1].sent);
}

std::string Marked(const char*, const char* source) { return std::string("[de] ") + source; }

// The background sender translates on its own thread: the last error is kept as the
// user's window shows it, the reason as its translation has it.
TEST_F(OutboxAtStart, AFailureIsKeptInTheUsersLanguage) {
  const std::string refused = KeepForm("nobody@example.com");
  StartServer({.refuse = {"nobody@example.com"}});
  InstallTranslator(&Marked, nullptr);
  StartAndWait();
  InstallTranslator(nullptr, nullptr);
  EXPECT_EQ(LastErrorOf(refused), "[de] Unknown recipient");
}

// The server may already have delivered it: only the user can say it did not.
TEST_F(OutboxAtStart, AFormThatMayHaveBeenDeliveredWaitsForTheUser) {
  const std::string kept = KeepForm();
  std::string text = t.folder.Read("Outbox/" + std::filesystem::path(kept).filename().string());
  ASSERT_TRUE(WriteFileAtomic(kept, WithPossiblySentMark(text, "Sun, 3 Jan 2027 10:00:00 +0000")));
  StartServer();

  StartAndWait();

  EXPECT_EQ(server->Received().size(), 0u);
  EXPECT_EQ(OutboxMessages(Outbox()), std::vector<std::string>{kept});
  EXPECT_EQ(StatusBar(), "Page 1 of 3 · 1 form waiting in the Outbox");
}

// A form whose Submit failed goes later by itself: the entries on the screen then
// count as sent, and a second Submit asks first.
TEST_F(OutboxAtStart, AKeptFormSentLaterCountsAsSentForTheEntriesShown) {
  StartServer({.dataReply = "451 4.3.0 Try again later"});
  StartAndWait();
  WriteScratch(t.program, "Email Section 2", "Section", "Contact");
  WriteScratch(t.program, "Email Section 2", "Item33", "Name: Ann Smith");
  t.program.currentPage = t.program.pageCount;
  EXPECT_FALSE(SubmitForm(t.program));
  ASSERT_EQ(OutboxMessages(Outbox()).size(), 1u);
  OnBackgroundNews(t.program);  // the Outbox listed after the Submit
  ASSERT_TRUE(t.program.backgroundWork->WaitIdle());
  OnBackgroundNews(t.program);
  EXPECT_EQ(StatusBar(), "Page 3 of 3 · 1 form waiting in the Outbox");

  StartServer();  // the server takes mail again
  OnOutboxDue(t.program);
  ASSERT_TRUE(t.program.backgroundWork->WaitIdle());
  OnBackgroundNews(t.program);
  EXPECT_EQ(server->Delivered().size(), 1u);
  EXPECT_EQ(StatusBar(), "Page 3 of 3");

  t.ui.questions.clear();
  EXPECT_FALSE(SubmitForm(t.program));  // No: it has gone already
  EXPECT_EQ(t.ui.questions, std::vector<std::string>{"This form has already been sent. Send it again?"});
  EXPECT_EQ(server->Delivered().size(), 1u);
}

// Exit does not wait for a server that never answers: the send on its way is
// cancelled and the form stays, with that as its last error.
TEST_F(OutboxAtStart, AnExitCancelsASendOnItsWayAndKeepsTheForm) {
  const std::string kept = KeepForm();
  StartServer({.stall = true});
  OnMainLoad(t.program);
  for (int i = 0; i < 200 && server->Connections() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(server->Connections(), 1) << "the background is on its way";

  OnMainClick(t.program, MainControl::ExitButton);

  EXPECT_TRUE(t.ui.ended);
  EXPECT_FALSE(t.program.backgroundWork->Busy());
  EXPECT_EQ(OutboxMessages(Outbox()), std::vector<std::string>{kept});
  EXPECT_EQ(LastErrorOf(kept), "sending was cancelled");
}

// With mail not set up nothing is sent, but what waits is counted.
TEST_F(OutboxAtStart, WithoutMailTheFormsWaitAndAreCounted) {
  KeepForm();
  KeepForm("desk@example.org");
  WriteServiceForm(t);

  StartAndWait();

  EXPECT_EQ(OutboxMessages(Outbox()).size(), 2u);
  EXPECT_EQ(StatusBar(), "Page 1 of 3 · 2 forms waiting in the Outbox");
}

}  // namespace
}  // namespace qv::test
