// Test connection on the Mail page, against a real SMTP server on loopback: the
// server's answer is shown and nothing is sent; a failure is told in plain words.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "SmtpServer.h"
#include "output/mail/ConnectionTest.h"
#include "shell/MailPrefs.h"
#include "shell/Prefs.h"
#include "support/RowName.h"

namespace qv::test {
namespace {

// A loopback port that nothing listens on: bound once, then let go.
int ClosedPort() {
  // The zeroed address has port 0, so bind lets the kernel pick a free port and getsockname reads
  // back which one it was.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(s);
  // The port comes back in network byte order; callers need a host number to print and type.
  return ntohs(address.sin_port);
}

// Drives the Mail page as a user would: Start, where a server is wanted, comes before Page because
// Page needs its port, and Test then presses for the answer. Test reads settings already loaded,
// so Page or its equivalent has to run first.
class ConnectionTest : public ::testing::Test {
 protected:
  TestProgram t;
  Window& dialog = t.program.prefsWindow;
  std::unique_ptr<SmtpServer> server;

  void Start(SmtpServerOptions options = {}) {
    server = std::make_unique<SmtpServer>(options);
    ASSERT_TRUE(server->running()) << server->error();
  }
  // The page as the user fills it in; the settings file names what the page does not.
  void Page(const std::string& host, int port, MailSecurity security, const std::string& user = {},
            const std::string& mail = {}) {
    // The file is written before the preferences load, and the boxes are filled only once the page
    // is shown. Keys without a box here, such as CAFile or Timeout, go in through `mail`.
    t.WriteSettings("FormTitle=T", "[Mail]\r\n" + mail);
    EnsurePrefsLoaded(t.program, t.program);
    ShowPrefsPage(t.program, PrefsPage::Mail);
    // The enum's value is used as the list index, so the list's rows must stay in the enum's
    // order.
    Named(dialog, "MailTransportList").listIndex = static_cast<int>(MailTransport::Smtp);
    Named(dialog, "MailServerBox").text = host;
    Named(dialog, "MailPortBox").text = std::to_string(port);
    Named(dialog, "MailSecurityList").listIndex = static_cast<int>(security);
    Named(dialog, "MailUserBox").text = user;
  }
  std::string Test() {
    TestConnectionOnPage({t.program, t.program});
    // The caption is read straight after the call, so the answer must be on the page when it
    // returns.
    return Named(dialog, "ConnectionAnswer").caption;
  }
};

TEST_F(ConnectionTest, ShowsTheServersGreetingAndSendsNothing) {
  Start();
  Page("127.0.0.1", server->port(), MailSecurity::None);
  // Taken after Page, which writes the file itself, so the later comparison sees only what the
  // test run changed.
  const std::string file = t.folder.Read("QUORVANE.INI");
  const std::string answer = Test();
  const std::string opening =
      "The mail server 127.0.0.1:" + std::to_string(server->port()) + " answered: 220 ";
  // rfind from position 0 can match only at the start, so 0 means the answer begins with this
  // text.
  EXPECT_EQ(answer.rfind(opening, 0), 0u) << answer;
  EXPECT_GT(answer.size(), opening.size() + std::string(" Nothing was sent.").size())
      << "the greeting's words";
  EXPECT_TRUE(answer.ends_with(". Nothing was sent.")) << answer;
  EXPECT_EQ(answer.find_first_of("\r\n"), std::string::npos) << "the reply's line ends are not shown";
  EXPECT_EQ(server->Connections(), 1);
  EXPECT_TRUE(server->Received().empty());
  EXPECT_TRUE(server->Delivered().empty());
  EXPECT_EQ(t.folder.Read("QUORVANE.INI"), file) << "the test writes no setting";
  EXPECT_FALSE(t.program.progressWindow.visible) << "the long work's window is closed again";
}

TEST_F(ConnectionTest, LogsInWithThePasswordAskedAndKeepsItForTheRunOnly) {
  Start({.tls = true, .user = "formuser", .password = "s3cret-Pa55"});
  // CAFile points at the test server's own certificate, which no system store would hold.
  Page("localhost", server->port(), MailSecurity::StartTls, "formuser",
       "CAFile=" + server->certificate() + "\r\n");
  t.ui.passwordAnswers = {"wrong"};
  EXPECT_EQ(Test().rfind("The connection test failed due to the mail server refused the login: 535 ", 0), 0u);
  // A refused password must not be kept, or the next run would use it again instead of asking.
  EXPECT_TRUE(t.program.mailLogon.password.empty());

  // One answer is queued for two runs: the first uses it up, the second has to log in with the
  // password kept in memory.
  t.ui.passwordAnswers = {"s3cret-Pa55"};
  EXPECT_TRUE(Test().ends_with(". The login as formuser was accepted. Nothing was sent."));
  EXPECT_EQ(t.program.mailLogon.password, "s3cret-Pa55") << "kept in memory, as a send keeps it";
  EXPECT_TRUE(Test().ends_with(" Nothing was sent.")) << "not asked for a second time";
  EXPECT_TRUE(t.ui.passwordAnswers.empty());
  EXPECT_TRUE(server->Received().empty());
  EXPECT_EQ(t.folder.Read("QUORVANE.INI").find("s3cret"), std::string::npos);
}

TEST_F(ConnectionTest, AClosedPortIsToldInPlainWordsWithTheLibrarysTextAsDetail) {
  // Held in a variable because another call could return a different port than the one the answer
  // names.
  const int port = ClosedPort();
  Page("127.0.0.1", port, MailSecurity::None);
  const std::string answer = Test();
  EXPECT_EQ(answer.rfind("The connection test failed due to the mail server 127.0.0.1:" +
                             std::to_string(port) + " did not accept a connection (libcurl: ",
                         0),
            0u)
      << answer;
  EXPECT_TRUE(answer.ends_with(").")) << answer;
}

TEST_F(ConnectionTest, CancelStopsAServerThatNeverAnswers) {
  Start({.stall = true});
  Page("127.0.0.1", server->port(), MailSecurity::None);
  t.ui.cancelAfter = std::chrono::milliseconds(200);
  EXPECT_EQ(Test(), "The connection test was cancelled.");
  // One connection shows that the cancel interrupted the wait for the greeting, not the
  // connecting.
  EXPECT_EQ(server->Connections(), 1);
}

TEST_F(ConnectionTest, TheTimeoutEndsAServerThatNeverAnswers) {
  Start({.stall = true});
  Page("127.0.0.1", server->port(), MailSecurity::None, {}, "Timeout=1\r\n");
  const auto start = std::chrono::steady_clock::now();
  const std::string answer = Test();
  EXPECT_NE(answer.find("the mail server 127.0.0.1 did not answer within 1 second"), std::string::npos)
      << answer;
  // Five seconds leaves slack for a slow machine above the one-second limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "Timeout= bounds the test";
}

TEST_F(ConnectionTest, APlainConnectionLeavesThisMachineForNoServer) {
  t.program.hostResolver = [](const std::string&) { return std::vector<std::string>{"192.0.2.7"}; };
  Page("mail.example.com", 25, MailSecurity::None);
  EXPECT_EQ(
      Test(),
      "The connection test failed due to a plain connection without encryption is only allowed to a mail "
      "relay on this machine, and mail.example.com leads to 192.0.2.7.");
}

struct SendmailRow {
  const char* name;
  const char* program;
  const char* answer;
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class SendmailTest : public ConnectionTest, public ::testing::WithParamInterface<SendmailRow> {};

TEST_P(SendmailTest, LooksForTheMailProgram) {
  // Page is not used because it would select SMTP; here the transport comes from the file alone.
  t.WriteSettings("FormTitle=T",
                  std::string("[Mail]\r\nTransport=Sendmail\r\nSendmail=") + GetParam().program);
  EnsurePrefsLoaded(t.program, t.program);
  EXPECT_EQ(Test(), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SendmailTest,
    ::testing::Values(
        SendmailRow{"ThereAndRunnable", "/bin/true",
                    "The mail program /bin/true is there and can be started. Nothing was sent."},
        SendmailRow{"Missing", "/nonexistent/sendmail",
                    "The connection test failed due to the sendmail program could not be started "
                    "(/nonexistent/sendmail: No such file or directory)."}),
    ByName{});

TEST_F(ConnectionTest, ABadPortIsToldBeforeAnyConnection) {
  // Port 0 is just below the allowed range, and no server is started since the check must come
  // first.
  Page("127.0.0.1", 0, MailSecurity::None);
  EXPECT_EQ(Test(), "The port must be a number from 1 to 65535.");
  // No blocking run means the port was refused before the long work began.
  EXPECT_EQ(t.ui.blockingRuns, 0);
}

}  // namespace
}  // namespace qv::test
