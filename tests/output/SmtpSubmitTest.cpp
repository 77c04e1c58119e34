// SubmitForm through the real transports: SMTP to a server on loopback, the
// outbox folder and a sendmail program.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "SmtpServer.h"
#include "output/Output.h"
#include "output/mail/MailMessage.h"
#include "output/mail/MailService.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "support/Commands.h"

namespace qv::test {
namespace {

// Message texts are compared whole, so any change in the program's wording fails these tests. The
// \r is the line break inside a message box.
const std::string kTwoSentences =
    "Sorry, but this form transfer failed due to unknown recipient while sending to Service Desk.\r"
    "You can likely remedy this situation by adding Service Desk to your personal addressbook "
    "instead of the global addresbook.";
// The alias is set as "Service Desk" but shown to the user in capitals.
const std::string kSuccess = "The message to the mail alias SERVICE DESK has been sent successfully.";
// Starts with \r so that it can be appended directly to the sentence that tells the failure; the
// folder path goes between this part and the closing one.
const std::string kKeptOpening = "\rThe form has been saved in the Outbox folder (";
const std::string kKeptClosing = ") and can be sent later with Send Outbox in the File menu.";
// The body opens with an empty line and has a line of one blank before the section. Its date is
// the literal moment that TestProgram's clock has to give.
const std::string kBodyOnTheWire =
    "\r\nSERVICE REQUEST - 3/5/97 10:20:30 AM\r\n \r\n[ ORDER ]\r\nProduct: Desk lamp\r\n"
    "Quantity: 2\r\n";

// Cuts at the first empty line, so a body that itself starts with a line break keeps it: "A:
// b\r\n\r\n\r\nText" gives "\r\nText".
std::string BodyOf(const std::string& raw) {
  size_t end = raw.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : raw.substr(end + 4);
}
// The 2 keeps the line end of the last header: in "A: b\r\n\r\nbody" the empty line is found at 4
// and six characters are returned. The text must contain that empty line.
std::string HeadersOf(const std::string& raw) { return raw.substr(0, raw.find("\r\n\r\n") + 2); }

class MailFixture : public ::testing::Test {
 protected:
  TestProgram t;
  // Copied into the settings by Settings, so a test that wants another addressbook changes this
  // first.
  std::string addressbook = "[Addressbook]\r\nservice desk=servicedesk@example.com\r\n";

  void SetUp() override {
    t.program.mainWindow.caption = "Service Request";
    t.program.pageCount = 2;
    WriteScratch(t.program, "Email Section 2", "Section", "Order");
    WriteScratch(t.program, "Email Section 2", "Item33", "Product: Desk lamp");
    WriteScratch(t.program, "Email Section 2", "Item32", "Quantity: 2");
  }
  void Settings(const std::string& mail, const std::string& alias = "Service Desk") {
    t.WriteSettings("TotalPages=2\r\nAlias=" + alias, "[Mail]\r\n" + mail + addressbook);
  }
  std::string OnlyMessage() {
    EXPECT_EQ(t.ui.messages.size(), 1u);
    return t.ui.messages.empty() ? std::string() : t.ui.messages[0];
  }
  // The sentence a failed send ends with: the form is kept in the Outbox.
  std::string Kept() { return kKeptOpening + t.folder.File("Outbox") + kKeptClosing; }
  std::vector<std::filesystem::path> Files(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  }
};

// ---- SMTP ----

class SmtpSubmit : public MailFixture {
 protected:
  // Calling reset() stops the server, which is how tests get an address where nothing listens.
  std::unique_ptr<SmtpServer> server;
  // Each server picks its own port and has its own inbox. After a second Start the settings must
  // be written again, and counts of delivered messages begin at zero.
  void Start(SmtpServerOptions options = {}) {
    server = std::make_unique<SmtpServer>(options);
    ASSERT_TRUE(server->running()) << server->error();
  }
  // Needs a live server object, so a test that is going to stop the server takes the URL first.
  std::string Url() { return "smtp://127.0.0.1:" + std::to_string(server->port()); }
  // Security=None is needed because a server started without tls offers no encryption, and the
  // program refuses such a server otherwise.
  void PlainSettings(const std::string& alias = "Service Desk") {
    Settings("Transport=SMTP\r\nServer=" + Url() + "\r\nSecurity=None\r\nFrom=forms@example.com\r\n", alias);
  }
};

TEST_F(SmtpSubmit, DeliversOneMessageWithItsHeadersAndTheBodyInCrlfLines) {
  Start();
  PlainSettings();
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  EXPECT_EQ(server->Connections(), 1) << "the sign-on and the message share one connection";
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].mailFrom, "forms@example.com");
  EXPECT_EQ(delivered[0].recipients, std::vector<std::string>{"servicedesk@example.com"});
  EXPECT_EQ(BodyOf(delivered[0].raw), kBodyOnTheWire);
  // The line break put in front lets the first header match a search that asks for a line break on
  // both sides.
  std::string headers = "\r\n" + HeadersOf(delivered[0].raw);
  EXPECT_NE(headers.find("\r\nTo: Service Desk <servicedesk@example.com>\r\n"), std::string::npos) << headers;
  EXPECT_NE(headers.find("\r\nContent-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);

  // The raw text above pins the exact bytes; this second reading shows that an independent parser
  // accepts them. The parser writes the charset in quotes, though the wire has none.
  ParsedMessage m = ParseMessageText(delivered[0].raw);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.defects, 0);
  EXPECT_EQ(m.headers["To"], "Service Desk <servicedesk@example.com>");
  EXPECT_EQ(m.headers["From"], "forms@example.com");
  EXPECT_EQ(m.headers["Subject"], "Service Request - 3/5/97 10:20:30 AM");
  EXPECT_EQ(m.headers["MIME-Version"], "1.0");
  EXPECT_EQ(m.headers["Content-Type"], "text/plain; charset=\"UTF-8\"");
  EXPECT_EQ(m.headers["Disposition-Notification-To"], "forms@example.com");
  EXPECT_FALSE(m.headers["Date"].empty());
  EXPECT_EQ(m.headers["Message-ID"].front(), '<');
  // The domain of the Message-ID is that of the From= address.
  EXPECT_NE(m.headers["Message-ID"].find("@example.com>"), std::string::npos);
}

TEST_F(SmtpSubmit, AnAliasThatIsAnAddressIsUsedAsItIs) {
  Start();
  PlainSettings("desk@example.org");
  SubmitForm(t.program);
  // The address has no entry in the addressbook. It is shown in capitals, yet the recipient below
  // keeps its own letters.
  EXPECT_EQ(OnlyMessage(), "The message to the mail alias DESK@EXAMPLE.ORG has been sent successfully.");
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].recipients, std::vector<std::string>{"desk@example.org"});
}

TEST_F(SmtpSubmit, AnAliasMissingFromTheAddressbookIsAnUnknownRecipient) {
  Start();
  // Set before PlainSettings, which copies it into the settings.
  addressbook = "[Addressbook]\r\nSales=sales@example.com\r\n";
  PlainSettings();
  SubmitForm(t.program);
  // The whole message is compared, so this also shows that no Outbox sentence follows: an alias
  // that cannot be looked up keeps no copy, unlike a refusal by the server.
  EXPECT_EQ(OnlyMessage(), kTwoSentences);
  EXPECT_TRUE(server->Delivered().empty());
}

// What the server says when it refuses, and what the user reads: only a mailbox
// that does not exist is an "unknown recipient"; anything else is told in the
// server's own words. Either way the form is kept in the Outbox.
struct Refusal {
  // Becomes part of the test's name, where gtest allows letters, digits and underscores.
  const char* name;
  // An empty reply means that the server answers this step normally.
  std::string rcptReply, dataReply;
  std::string message;  // before the sentence that the form was kept
};
// gtest finds this by argument lookup and shows the name in its output; without it the parameter
// would be printed as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

const std::string kFailed = "Sorry, but this form transfer failed due to ";

// Takes the server helpers from SmtpSubmit and adds one Refusal for each run.
class SmtpRefusal : public SmtpSubmit, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SmtpRefusal, IsToldTrulyAndKeepsTheForm) {
  const Refusal& r = GetParam();
  SmtpServerOptions options;
  // An empty reply must not enter the map, because SmtpServer passes an option for each entry in
  // it, whatever the reply is.
  if (!r.rcptReply.empty()) options.rcptReplies["servicedesk@example.com"] = r.rcptReply;
  options.dataReply = r.dataReply;
  Start(options);
  PlainSettings();
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), r.message + Kept());
  EXPECT_TRUE(server->Delivered().empty());
  // The form has to be on disk as well as promised in the message.
  EXPECT_EQ(Files(t.folder.File("Outbox")).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SmtpRefusal,
    ::testing::Values(Refusal{"MailboxUnknownEnhanced", "550 5.1.1 <servicedesk@example.com>: User unknown",
                              "", kTwoSentences},
                      Refusal{"MailboxUnknownPlain550", "550 No such user here", "", kTwoSentences},
                      Refusal{"MailboxNameNotAllowed553", "553 Mailbox name not allowed", "", kTwoSentences},
                      Refusal{"RelayDenied", "554 5.7.1 <servicedesk@example.com>: Relay access denied", "",
                              kFailed + "the mail server refused the recipient: 554 5.7.1 "
                                        "<servicedesk@example.com>: Relay access denied."},
                      Refusal{"RelayDenied550WithPolicyCode", "550 5.7.1 Relaying denied", "",
                              kFailed + "the mail server refused the recipient: 550 5.7.1 Relaying denied."},
                      Refusal{"SpamAtData", "", "554 5.7.1 Rejected as spam.",
                              kFailed + "the mail server refused the message: 554 5.7.1 Rejected as spam."}),
    [](const auto& info) { return std::string(info.param.name); });

// The value of a header as written on one line ("Message-ID", "Date").
std::string HeaderLine(const std::string& raw, const std::string& name) {
  const std::string headers = "\r\n" + HeadersOf(raw);
  // The line break in front anchors the name at the start of a line, so a search for "Date" cannot
  // hit "Resent-Date".
  const size_t at = headers.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  // Four characters are skipped besides the name: the line break and the colon with its blank. For
  // "\r\nDate: x\r\n" the match is at 0 and the value starts at 8.
  const size_t start = at + name.size() + 4;
  return headers.substr(start, headers.find("\r\n", start) - start);
}

// A server that takes the whole message and then says nothing: the user hears of it
// after about the timeout, the form is kept as one message (its Message-ID and Date)
// marked as possibly delivered, and no later send repeats it without a question.
TEST_F(SmtpSubmit, AServerThatStallsAfterTheMessageLeavesOneMessageThatIsSentAgainOnlyWhenTheUserSays) {
  // The server would wait 60 seconds, far beyond the Timeout=3 set below, so it is the program
  // that gives up.
  Start({.dataStallSeconds = 60});
  Settings("Transport=SMTP\r\nServer=" + Url() +
           "\r\nSecurity=None\r\nFrom=forms@example.com\r\nTimeout=3\r\n");
  const auto started = std::chrono::steady_clock::now();
  SubmitForm(t.program);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6))
      << "Timeout= bounds the whole send";
  const std::string outbox = t.folder.File("Outbox");
  EXPECT_EQ(OnlyMessage(),
            kFailed +
                "the mail server 127.0.0.1 did not answer within 3 seconds.\rThe mail server had "
                "received the whole form but did not confirm it, so it may have been delivered."
                "\rThe form has been saved in the Outbox folder (" +
                outbox + "); Send Outbox in the File menu asks before sending it again.");
  // Received lists messages that were taken whole even if they were never answered, which is this
  // very case.
  const std::vector<std::string> received = server->Received();
  ASSERT_EQ(received.size(), 1u);
  const std::string id = HeaderLine(received[0], "Message-ID"), date = HeaderLine(received[0], "Date");
  ASSERT_FALSE(id.empty());
  auto kept = Files(outbox);
  ASSERT_EQ(kept.size(), 1u);
  const std::string keptText = t.folder.Read("Outbox/" + kept[0].filename().string());
  EXPECT_EQ(HeaderLine(keptText, "Message-ID"), id) << "the Outbox copy is the message the server got";
  EXPECT_EQ(HeaderLine(keptText, "Date"), date);
  EXPECT_EQ(BodyOf(keptText), BodyOf(received[0]));
  // A result of 0 means that the text starts with the mark: it is the first header of the kept
  // file.
  EXPECT_EQ(keptText.rfind("X-Quorvane-Possibly-Sent: ", 0), 0u) << keptText;
  // Either sign is enough. This test never calls MarkEntriesChanged, so the recorded text is
  // looked at as well.
  EXPECT_TRUE(HasUnsentEntries(t.program) || t.program.sentFormText.empty()) << "not taken as sent";

  const std::string question =
      "The form \"Service Request - 3/5/97 10:20:30 AM\" may already have been delivered: on ";
  // Submit again asks too; No sends nothing.
  server = std::make_unique<SmtpServer>();
  ASSERT_TRUE(server->running()) << server->error();
  PlainSettings();
  t.ui.messages.clear();
  SubmitForm(t.program);
  // No answer was queued in yesNoAnswers, which counts as No.
  ASSERT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(t.ui.questions[0].rfind(question, 0), 0u) << t.ui.questions[0];
  EXPECT_NE(t.ui.questions[0].find(" Send it again?"), std::string::npos) << t.ui.questions[0];
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_TRUE(server->Received().empty());

  // Send Outbox asks; No leaves it where it is and says so.
  t.ui.questions.clear();
  SendOutbox(t.program);
  ASSERT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(t.ui.questions[0].rfind(question, 0), 0u) << t.ui.questions[0];
  EXPECT_TRUE(server->Received().empty());
  EXPECT_EQ(OnlyMessage(),
            "0 forms have been sent from the Outbox.\r1 form that may already have been "
            "delivered was not sent again and stays in the Outbox folder (" +
                outbox + ").");
  // Refusing to send again must not lose the copy either.
  EXPECT_EQ(Files(outbox).size(), 1u);

  // Yes sends the same message, Message-ID and Date, without the mark.
  t.ui.questions.clear();
  t.ui.messages.clear();
  // One answer is queued for the one question expected below.
  t.ui.yesNoAnswers = {true};
  SendOutbox(t.program);
  EXPECT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(OnlyMessage(), "1 form has been sent from the Outbox.");
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  // The same Message-ID lets the receiving side recognise a repeat of a message it may already
  // have.
  EXPECT_EQ(HeaderLine(delivered[0].raw, "Message-ID"), id);
  EXPECT_EQ(HeaderLine(delivered[0].raw, "Date"), date);
  // The mark is a note for the program alone and is taken off before the message goes out.
  EXPECT_EQ(delivered[0].raw.find("X-Quorvane-Possibly-Sent"), std::string::npos);
  EXPECT_EQ(BodyOf(delivered[0].raw), kBodyOnTheWire);
  EXPECT_TRUE(Files(outbox).empty());
  // Files skips subfolders, so the sent copy has to be looked for in its own folder.
  EXPECT_EQ(Files(outbox + "/Sent").size(), 1u);
}

// A form kept after a failure that left no doubt (nothing listened) goes later
// with the Message-ID it was first composed with, and without a question.
TEST_F(SmtpSubmit, AFormKeptAfterAFailureKeepsItsMessageIdWhenSentLater) {
  Start();
  // Taken before the server is stopped; afterwards there is no object to ask for the port.
  const std::string url = Url();
  server.reset();
  Settings("Transport=SMTP\r\nServer=" + url + "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  SubmitForm(t.program);
  auto kept = Files(t.folder.File("Outbox"));
  ASSERT_EQ(kept.size(), 1u);
  const std::string keptText = t.folder.Read("Outbox/" + kept[0].filename().string());
  // Nothing was connected, so delivery is impossible and the copy carries no mark. This is why the
  // later submission asks no question.
  EXPECT_EQ(keptText.find("X-Quorvane-Possibly-Sent"), std::string::npos);
  const std::string id = HeaderLine(keptText, "Message-ID");
  ASSERT_FALSE(id.empty());

  // The new server has another inbox, so the one delivery below can come only from the second
  // submission.
  Start();
  PlainSettings();
  t.ui.messages.clear();
  SubmitForm(t.program);  // the same form tried again
  EXPECT_TRUE(t.ui.questions.empty());
  EXPECT_EQ(OnlyMessage(), kSuccess);
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  // Submitting again reuses the kept message's identity instead of composing a new one.
  EXPECT_EQ(HeaderLine(delivered[0].raw, "Message-ID"), id);
  EXPECT_EQ(HeaderLine(delivered[0].raw, "Date"), HeaderLine(keptText, "Date"));
}

// From= with a display name in any letters: refused before, now sent as RFC 2047
// encoded words that Python's e-mail package reads back without a defect.
TEST_F(SmtpSubmit, ADisplayNameSenderInAnyLettersArrivesIntact) {
  Start();
  Settings("Transport=SMTP\r\nServer=" + Url() +
           "\r\nSecurity=None\r\nFrom=Zoë Müller <zoe@example.org>\r\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  // The envelope carries the bare address; the display name belongs to the header.
  EXPECT_EQ(delivered[0].mailFrom, "zoe@example.org");
  const std::string headers = HeadersOf(delivered[0].raw);
  // The characters are read as unsigned because plain char may be signed, and a byte such as 0xC3
  // would then be negative and pass the comparison.
  for (unsigned char c : headers) ASSERT_LT(c, 0x80) << "an 8-bit byte in the headers:\n" << headers;
  const std::string file = t.folder.Write("received.eml", delivered[0].raw);
  // ParseMessageText gives a header as one text. This script asks for the address parts and also
  // adds up the defects of each header, so a badly encoded word cannot hide. The file name arrives
  // as sys.argv[1].
  const CommandResult read = RunCommand(
      {"python3", "-c",
       "import email, email.policy, sys\n"
       "m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)\n"
       "print(len(m.defects) + sum(len(m[k].defects) for k in m.keys()))\n"
       "a = m['From'].addresses\n"
       "print(len(a), a[0].display_name, a[0].addr_spec)\n"
       "print(m['Disposition-Notification-To'])\n"
       "print(m['Message-ID'])\n",
       file});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  const std::string id = HeaderLine(delivered[0].raw, "Message-ID");
  // Zero defects, then one address with its name and mailbox, then the receipt header, then the
  // Message-ID.
  EXPECT_EQ(read.output, "0\n1 Zoë Müller zoe@example.org\nZoë Müller <zoe@example.org>\n" + id + "\n");
  // "@example.org>" is 13 characters long; the domain is taken from inside the angle brackets of
  // From=.
  EXPECT_EQ(id.substr(id.size() - 13), "@example.org>") << id;
}

// A From= that is not one mailbox is said at sign-on, as written.
TEST_F(SmtpSubmit, AFromThatIsNotOneMailboxFailsTheSignOn) {
  Start();
  Settings("Transport=SMTP\r\nServer=" + Url() +
           "\r\nSecurity=None\r\nFrom=forms@example.com, desk@example.com\r\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kFailed +
                               "the sender address forms@example.com, desk@example.com (From in the Mail "
                               "section) is not one mail address." +
                               Kept());
  EXPECT_TRUE(server->Received().empty());
}

// A name that reads like this machine but leads elsewhere.
std::vector<std::string> ResolvesElsewhere(const std::string& host) {
  if (host == "127.0.0.1.mail.example") return {"192.0.2.25"};
  if (host == "relay.example") return {"127.0.0.1", "192.0.2.26"};
  return {"127.0.0.1"};
}

TEST_F(SmtpSubmit, APlainConnectionGoesOnlyWhereEveryAddressIsThisMachine) {
  Start();
  // Replaces name lookup in the program, so the test needs no DNS.
  t.program.hostResolver = &ResolvesElsewhere;
  const std::string port = std::to_string(server->port());
  for (const std::string host : {"127.0.0.1.mail.example", "relay.example"}) {
    t.ui.messages.clear();
    Settings("Transport=SMTP\r\nServer=smtp://" + host + ":" + port +
             "\r\nSecurity=None\r\nUser=forms\r\nFrom=forms@example.com\r\n");
    // Assigned and not appended, so each round starts with exactly one answer and the count below
    // shows whether it was used. User= is what would make the program ask for a password.
    t.ui.passwordAnswers = {"secret"};
    SubmitForm(t.program);
    // The compared text stops at "192.0.2." and so fits both hosts, whose addresses end in 25 and
    // 26.
    EXPECT_EQ(OnlyMessage().rfind(kFailed +
                                      "a plain connection without encryption is only allowed "
                                      "to a mail relay on this machine, and " +
                                      host + " leads to 192.0.2.",
                                  0),
              0u)
        << OnlyMessage();
    EXPECT_EQ(t.ui.passwordAnswers.size(), 1u) << "refused before the password is even asked";
  }
  EXPECT_TRUE(server->Delivered().empty());

  // A name that leads here is used, held to the address that was checked.
  t.ui.messages.clear();
  // Names under .invalid never resolve in DNS. The delivery can succeed only if the connection
  // uses the address that hostResolver returned, without a second lookup by name.
  Settings("Transport=SMTP\r\nServer=smtp://forms-relay.invalid:" + port +
           "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  EXPECT_EQ(server->Delivered().size(), 1u);
}

TEST_F(SmtpSubmit, ANonAsciiBodyArrivesQuotedPrintableAndDecodesToTheSameText) {
  Start();
  PlainSettings();
  // The umlauts and the long dash each take more than one byte in UTF-8, which is what forces the
  // encoding.
  WriteScratch(t.program, "Email Section 2", "Item26", "Größe: XL – für Zoë");
  SubmitForm(t.program);
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  const std::string& raw = delivered[0].raw;
  EXPECT_NE(raw.find("\r\nContent-Transfer-Encoding: quoted-printable\r\n"), std::string::npos);
  // Quoted-printable writes such bytes as an equals sign and two hex digits, so the body can pass
  // a server that takes 7-bit text.
  for (unsigned char c : raw) ASSERT_LT(c, 0x80) << "an 8-bit byte on the wire";
  ParsedMessage m = ParseMessageText(raw);
  ASSERT_TRUE(m.ok) << m.error;
  // Python's parser returns the text with plain line feeds, so this differs from the wire form in
  // its line ends.
  EXPECT_EQ(m.body,
            "\nSERVICE REQUEST - 3/5/97 10:20:30 AM\n \n[ ORDER ]\nProduct: Desk lamp\n"
            "Quantity: 2\nGröße: XL – für Zoë\n");
}

// ---- Send Outbox ----

TEST_F(SmtpSubmit, SendOutboxSendsEachWaitingFormMovesItToSentAndKeepsAFailedOne) {
  // Refuses one recipient, so the same run has a form that goes and one that stays.
  Start({.refuse = {"nobody@example.com"}});
  // Two forms kept while mail was not set up, one of them to an address the server refuses.
  t.WriteSettings("TotalPages=2\r\nAlias=Service Desk", addressbook);
  SubmitForm(t.program);
  t.WriteSettings("TotalPages=2\r\nAlias=nobody@example.com", addressbook);
  // The entries equal those just saved, so the program asks before taking them again; without this
  // Yes there would be one file.
  t.ui.yesNoAnswers = {true};  // the same entries, on purpose to another address
  SubmitForm(t.program);
  auto waiting = Files(t.folder.File("Outbox"));
  ASSERT_EQ(waiting.size(), 2u);

  // The waiting messages keep the recipients they were written with. The alias set here does not
  // redirect the second one.
  PlainSettings();
  t.ui.messages.clear();
  SendOutbox(t.program);
  // The folder and the counts are compared, but not the reason at the end, which depends on the
  // server's reply.
  EXPECT_EQ(OnlyMessage().rfind("1 form has been sent from the Outbox.\r1 form could not be sent "
                                "and stays in the Outbox folder (" +
                                    t.folder.File("Outbox") + "). The first failed due to ",
                                0),
            0u)
      << OnlyMessage();
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].recipients, std::vector<std::string>{"servicedesk@example.com"});
  EXPECT_EQ(BodyOf(delivered[0].raw), kBodyOnTheWire);
  auto sent = Files(t.folder.File("Outbox/Sent"));
  ASSERT_EQ(sent.size(), 1u);
  auto left = Files(t.folder.File("Outbox"));
  ASSERT_EQ(left.size(), 1u);
  // The file that stays has to be the refused one, not just any one of the two.
  EXPECT_NE(t.folder.Read("Outbox/" + left[0].filename().string()).find("nobody@example.com"),
            std::string::npos);

  // Without a real transport it says so and leaves the Outbox alone.
  t.WriteSettings("TotalPages=2\r\nAlias=Service Desk", addressbook);
  t.ui.messages.clear();
  SendOutbox(t.program);
  EXPECT_EQ(OnlyMessage().rfind("Mail is not set up", 0), 0u) << OnlyMessage();
  // The failed form is still there from before.
  EXPECT_EQ(Files(t.folder.File("Outbox")).size(), 1u);
}

// Submit's boxes keep the exclamation icon, success or not; Send Outbox's report
// has the information icon only when every waiting form went.
TEST_F(SmtpSubmit, OnlyGoodNewsFromSendOutboxComesWithTheInformationIcon) {
  Start({.refuse = {"nobody@example.com"}});
  t.WriteSettings("TotalPages=2\r\nAlias=Service Desk", addressbook);
  SubmitForm(t.program);  // kept in the Outbox: mail is not set up
  PlainSettings();
  SendOutbox(t.program);  // it goes
  SendOutbox(t.program);  // nothing is waiting
  t.ui.yesNoAnswers = {true};
  SubmitForm(t.program);  // sent directly
  t.WriteSettings("TotalPages=2\r\nAlias=nobody@example.com", addressbook);
  t.ui.yesNoAnswers = {true};
  SubmitForm(t.program);  // kept in the Outbox
  PlainSettings();
  SendOutbox(t.program);  // refused
  ASSERT_EQ(t.ui.messages.size(), 6u);
  EXPECT_EQ(t.ui.messages[3], kSuccess);
  EXPECT_EQ(t.ui.messageKinds, (std::vector<MessageKind>{MessageKind::Warning, MessageKind::Information,
                                                         MessageKind::Information, MessageKind::Warning,
                                                         MessageKind::Warning, MessageKind::Warning}));
  EXPECT_EQ(t.ui.beeps, 4) << "good news comes without a beep";
}

// The server is reached and the login checked with the first form: what fails
// before that form is offered is told as a failed sign-on, and every form stays.
TEST_F(SmtpSubmit, SendOutboxTellsAFailureBeforeTheFirstFormAsAFailedSignOn) {
  t.WriteSettings("TotalPages=2\r\nAlias=Service Desk", addressbook);
  SubmitForm(t.program);
  t.ui.yesNoAnswers = {true};
  SubmitForm(t.program);
  const std::string outbox = t.folder.File("Outbox");
  ASSERT_EQ(Files(outbox).size(), 2u);

  Start({.tls = true, .user = "formuser", .password = "right"});
  const std::string port = std::to_string(server->port());
  Settings("Transport=SMTP\r\nServer=smtp://127.0.0.1:" + port +
           "\r\nUser=formuser\r\nCAFile=" + server->certificate() + "\r\n");
  t.ui.messages.clear();
  t.ui.passwordAnswers.push_back("wrong");
  SendOutbox(t.program);
  EXPECT_EQ(OnlyMessage(),
            "No form was sent from the Outbox, due to the mail server refused the login: 535 5.7.8 "
            "Authentication credentials invalid.");
  EXPECT_EQ(Files(outbox).size(), 2u);

  server.reset();  // nothing listens there any more
  t.ui.messages.clear();
  t.ui.passwordAnswers.push_back("right");
  SendOutbox(t.program);
  EXPECT_EQ(OnlyMessage().rfind("No form was sent from the Outbox, due to the mail server 127.0.0.1:" + port +
                                    " did not accept a connection (libcurl: ",
                                0),
            0u)
      << OnlyMessage();
  EXPECT_EQ(Files(outbox).size(), 2u);
  EXPECT_TRUE(Files(outbox + "/Sent").empty());
}

// A Submit that failed kept the form in the Outbox; once Send Outbox has delivered
// it, the entries are sent and Exit has nothing to ask about. Entries changed since
// are not the ones that went.
TEST_F(SmtpSubmit, AFormDeliveredFromTheOutboxIsSent) {
  Start();
  const std::string url = Url();
  server.reset();  // nothing listens there any more
  Settings("Transport=SMTP\r\nServer=" + url + "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  // Writing to the scratch store does not count as typing. Without this call HasUnsentEntries
  // would have nothing to report, and the check after the delivery would prove nothing.
  MarkEntriesChanged(t.program);  // typed by the user
  SubmitForm(t.program);
  ASSERT_EQ(Files(t.folder.File("Outbox")).size(), 1u);
  ASSERT_TRUE(HasUnsentEntries(t.program));

  Start();
  PlainSettings();
  SendOutbox(t.program);
  ASSERT_EQ(server->Delivered().size(), 1u);
  // Send Outbox works from files, yet it has to recognise that the file delivered is the form now
  // open and clear its unsent state.
  EXPECT_FALSE(HasUnsentEntries(t.program));
  EXPECT_TRUE(FormAlreadySent(t.program));

  // Kept again, then changed before Send Outbox: what went is not what the form holds.
  server.reset();
  Settings("Transport=SMTP\r\nServer=" + url + "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  // The Outbox copy made by the next submission holds green, and the form holds blue by the time
  // it is sent. The two texts differ, so the delivery must not count for the open form.
  WriteScratch(t.program, "Email Section 2", "Item31", "Colour: green");
  MarkEntriesChanged(t.program);
  SubmitForm(t.program);
  WriteScratch(t.program, "Email Section 2", "Item31", "Colour: blue");
  Start();
  PlainSettings();
  SendOutbox(t.program);
  // This is a new server, so the count is of this round alone.
  ASSERT_EQ(server->Delivered().size(), 1u);
  EXPECT_TRUE(HasUnsentEntries(t.program));
}

TEST_F(SmtpSubmit, AFormKeptAfterAFailedSendIsReplacedByItsRetryAndGoesOnlyOnce) {
  Start();
  std::string url = Url();
  server.reset();  // nothing listens there any more
  Settings("Transport=SMTP\r\nServer=" + url + "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  SubmitForm(t.program);
  // Same entries, same failure: a second file here would be sent twice by a later Send Outbox.
  SubmitForm(t.program);
  EXPECT_EQ(Files(t.folder.File("Outbox")).size(), 1u) << "the second try replaces the first copy";

  Start();
  PlainSettings();
  t.ui.messages.clear();
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  // A successful retry has to clear the earlier copy as well as deliver the form.
  EXPECT_TRUE(Files(t.folder.File("Outbox")).empty())
      << "the form has gone: Send Outbox must not send it again";
}

TEST_F(SmtpSubmit, APlainServerIsRefusedUnlessSecurityIsNone) {
  Start();
  // Differs from PlainSettings in one thing, the missing Security=None. The server offers no
  // STARTTLS, so the program must give up instead of going on in plain text.
  Settings("Transport=SMTP\r\nServer=" + Url() + "\r\nFrom=forms@example.com\r\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage().rfind("Sorry, but this form transfer failed due to ", 0), 0u);
  EXPECT_TRUE(server->Delivered().empty());
}

TEST_F(SmtpSubmit, AuthOverStartTlsUsesThePasswordFromTheLogonPromptAndKeepsItNowhere) {
  // The server demands both encryption and a login.
  Start({.tls = true, .user = "formuser", .password = "s3cret-Pa55"});
  // CAFile names the server's own certificate, which is self-signed. The host is localhost, one of
  // the two names that the certificate covers.
  Settings("Transport=SMTP\r\nServer=smtp://localhost:" + std::to_string(server->port()) +
           "\r\nUser=formuser\r\nCAFile=" + server->certificate() + "\r\nFrom=forms@example.com\r\n");
  t.ui.passwordAnswers.push_back("s3cret-Pa55");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  EXPECT_EQ(server->Connections(), 1) << "STARTTLS, the login and the message on one connection";
  // The queued answer was used, so the password came from the prompt.
  EXPECT_TRUE(t.ui.passwordAnswers.empty());
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(BodyOf(delivered[0].raw), kBodyOnTheWire);
  EXPECT_EQ(delivered[0].raw.find("s3cret"), std::string::npos);

  // The password is asked once per run: a second submission signs on with it again.
  t.ui.messages.clear();
  // Answers the question about sending the same form again. No second password is queued, so a new
  // prompt would count as cancelled and the submission would fail.
  t.ui.yesNoAnswers = {true};  // the same form, sent again on purpose
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  EXPECT_EQ(server->Delivered().size(), 2u);
  // One connection for each submission: the password is kept between them, the connection is not.
  EXPECT_EQ(server->Connections(), 2);
  // Goes through the settings, the scratch data and whatever else the two submissions wrote below
  // the program folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(t.folder.path())) {
    if (!entry.is_regular_file()) continue;
    // Read takes a path relative to the folder, so the absolute one is converted first.
    EXPECT_EQ(t.folder.Read(std::filesystem::relative(entry.path(), t.folder.path()).string()).find("s3cret"),
              std::string::npos)
        << entry.path();
  }
}

TEST_F(SmtpSubmit, AWrongPasswordOrACancelledPromptFailsTheSignOn) {
  Start({.tls = true, .user = "formuser", .password = "right"});
  Settings("Transport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(server->port()) +
           "\r\nUser=formuser\r\nCAFile=" + server->certificate() + "\r\n");
  t.ui.passwordAnswers.push_back("wrong");
  SubmitForm(t.program);
  EXPECT_EQ(
      OnlyMessage().rfind("Sorry, but this form transfer failed due to the mail server refused the login", 0),
      0u)
      << t.ui.messages[0];
  t.ui.messages.clear();
  SubmitForm(t.program);  // no answer queued: the user cancels the prompt
  // This wording proves that the prompt came up again, so the refused password was not kept for
  // the next try.
  EXPECT_EQ(OnlyMessage(), "Sorry, but this form transfer failed due to the logon was cancelled." + Kept());
  EXPECT_TRUE(server->Delivered().empty());
}

TEST_F(SmtpSubmit, ALineBreakInTheCaptionNeverStartsAHeader) {
  Start();
  PlainSettings();
  t.program.mainWindow.caption = "Service Request\r\nBcc: thief@example.net\nX-Injected: yes";
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].recipients, std::vector<std::string>{"servicedesk@example.com"});
  ParsedMessage m = ParseMessageText(delivered[0].raw);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers.count("Bcc"), 0u);
  EXPECT_EQ(m.headers.count("X-Injected"), 0u);
  EXPECT_EQ(m.headers["Subject"],
            "Service Request  Bcc: thief@example.net X-Injected: yes - 3/5/97 10:20:30 AM");
}

TEST_F(SmtpSubmit, ANonAsciiSubjectIsEncodedAndReadsBackTheSame) {
  Start();
  PlainSettings();
  t.program.mainWindow.caption = "Bestellung für das Büro – Größe XL";
  SubmitForm(t.program);
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  const std::string headers = HeadersOf(delivered[0].raw);
  EXPECT_NE(headers.find("\r\nSubject: Bestellung =?UTF-8?"), std::string::npos) << headers;
  for (unsigned char c : headers) ASSERT_LT(c, 0x80) << "an 8-bit byte in the headers";
  ParsedMessage m = ParseMessageText(delivered[0].raw);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["Subject"], "Bestellung für das Büro – Größe XL - 3/5/97 10:20:30 AM");
  EXPECT_NE(m.body.find("BESTELLUNG FÜR DAS BÜRO"), std::string::npos);
}

TEST_F(SmtpSubmit, LinesMadeOfDotsArriveAsTheyWereWritten) {
  Start();
  PlainSettings();
  // In SMTP a line with a single dot ends the message, so the sender doubles a leading dot and the
  // server removes it. If the doubling were missing, the text would be cut at the first line; if
  // it were not undone, "..two" would arrive with three dots. The entry also holds bare line
  // feeds, which have to arrive as CRLF.
  WriteScratch(t.program, "Email Section 2", "Item26", ".\n..two\n.");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(BodyOf(delivered[0].raw), kBodyOnTheWire + ".\r\n..two\r\n.\r\n");
}

// ---- outbox ----

class OutboxSubmit : public MailFixture {};

TEST_F(OutboxSubmit, WithoutAMailSectionTheMessageGoesToOutboxInTheProgramFolder) {
  t.WriteSettings("TotalPages=2\r\nAlias=Service Desk", addressbook);
  SubmitForm(t.program);
  // Nothing has left the machine, and the message says where the form is.
  EXPECT_EQ(OnlyMessage(), "The form for SERVICE DESK has been saved in the Outbox folder (" +
                               t.folder.File("Outbox") + "). It will be sent when mail is set up.");
  EXPECT_NE(t.program.mainWindow[MainControl::Instruction].caption.find("saved in the Outbox folder"),
            std::string::npos);
  auto files = Files(t.folder.File("Outbox"));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".eml");
  ParsedMessage m = ParseMessageFile(files[0].string());
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.defects, 0);
  EXPECT_EQ(m.headers["To"], "Service Desk <servicedesk@example.com>");
  EXPECT_EQ(m.headers["Subject"], "Service Request - 3/5/97 10:20:30 AM");
  EXPECT_EQ(m.headers["From"], SenderAddress(t.program));
  EXPECT_EQ(m.headers["From"].rfind(std::string(::getpwuid(::geteuid())->pw_name) + "@", 0), 0u)
      << "without From= the sender is the login name at this machine";
  EXPECT_EQ(m.headers["Content-Type"], "text/plain; charset=\"UTF-8\"");
  EXPECT_EQ(m.body,
            "\nSERVICE REQUEST - 3/5/97 10:20:30 AM\n \n[ ORDER ]\nProduct: Desk lamp\nQuantity: 2\n");
  std::string raw = t.folder.Read(std::filesystem::relative(files[0], t.folder.path()).string());
  EXPECT_EQ(BodyOf(raw), kBodyOnTheWire);
}

TEST_F(OutboxSubmit, TwoSubmissionsGiveTwoFilesInARelativeFolder) {
  // The path is relative and neither of its folders exists yet; it is taken from the program
  // folder.
  Settings("Transport=Outbox\r\nOutbox=mail/sent\r\n");
  SubmitForm(t.program);
  // Without this Yes the repeated form would not be saved. Two files also show that a form saved
  // on purpose does not replace an equal one.
  t.ui.yesNoAnswers = {true};  // the same form, saved again on purpose
  SubmitForm(t.program);
  EXPECT_EQ(Files(t.folder.File("mail/sent")).size(), 2u);
}

TEST_F(OutboxSubmit, AnOutboxThatIsAFileFailsTheSignOn) {
  t.folder.Write("blocked", "not a folder");
  // No Transport= is given: the outbox is what the program uses when none is named.
  Settings("Outbox=" + t.folder.File("blocked") + "\r\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage().rfind("Sorry, but this form transfer failed due to the outbox", 0), 0u)
      << t.ui.messages[0];
}

TEST_F(OutboxSubmit, AnUnknownAliasWritesNothing) {
  // Cleared before Settings, so the settings have no addressbook at all.
  addressbook.clear();
  Settings("");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kTwoSentences);
  // The alias is looked up before anything is written, and the message above has no sentence about
  // a kept form.
  EXPECT_TRUE(Files(t.folder.File("Outbox")).empty());
}

TEST_F(OutboxSubmit, AnUnknownTransportIsSaidAtSignOn) {
  Settings("Transport=Pigeon\r\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(),
            "Sorry, but this form transfer failed due to the mail transport Pigeon is not known "
            "(Outbox, SMTP or Sendmail)." +
                Kept());
}

// ---- sendmail ----

class SendmailSubmit : public MailFixture {
 protected:
  // If the path ever reached a shell, the part behind the semicolon would run and leave a file
  // named pwned, which the first test looks for.
  std::string folder;  // blanks and shell characters in the path: no shell may see it
  std::string program;
  void SetUp() override {
    // The base version fills in the form; without this call there would be no entries to send.
    MailFixture::SetUp();
    folder = t.folder.File("mail tools; touch pwned");
    std::filesystem::create_directories(folder);
  }
  void FakeSendmail(const std::string& script) {
    // The program's own name has a blank too, so splitting the path at blanks would fail to find
    // it.
    program = folder + "/send mail";
    t.folder.Write("mail tools; touch pwned/send mail", "#!/bin/sh\n" + script);
    ::chmod(program.c_str(), 0755);
    // Writes the settings as well. A test that needs other ones, such as a Timeout, calls Settings
    // again afterwards.
    Settings("Transport=Sendmail\r\nSendmail=" + program + "\r\nFrom=forms@example.com\r\n");
  }
};

TEST_F(SendmailSubmit, HandsTheMessageToTheProgramWithDashTDashOi) {
  // The script first goes to its own folder, since it cannot know where it is started, and then
  // writes its arguments one to a line and its whole input to a file.
  FakeSendmail("cd \"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" > args\ncat > message\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kSuccess);
  // With -t sendmail reads the recipients from the headers, and with -oi a line of a single dot
  // does not end the input.
  EXPECT_EQ(t.folder.Read("mail tools; touch pwned/args"), "-t\n-oi\n");
  std::string raw = t.folder.Read("mail tools; touch pwned/message");
  EXPECT_EQ(raw.find('\r'), std::string::npos);  // local programs take plain line feeds
  EXPECT_NE(raw.find("To: Service Desk <servicedesk@example.com>\n"), std::string::npos);
  ParsedMessage m = ParseMessageFile(folder + "/message");
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["Subject"], "Service Request - 3/5/97 10:20:30 AM");
  EXPECT_EQ(m.body,
            "\nSERVICE REQUEST - 3/5/97 10:20:30 AM\n \n[ ORDER ]\nProduct: Desk lamp\nQuantity: 2\n");
  // A shell could have run in the program folder or in the test's working directory, so both are
  // checked.
  EXPECT_FALSE(std::filesystem::exists(t.folder.File("pwned")));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SendmailSubmit, ExitCodeNoUserIsAnUnknownRecipient) {
  // The script reads all its input first, so that the exit code is the failure and not a broken
  // write. 67 is EX_NOUSER in sysexits.h. The text on standard error does not show up in the
  // message.
  FakeSendmail("cat > /dev/null\necho 'servicedesk@example.com... User unknown' >&2\nexit 67\n");
  SubmitForm(t.program);
  EXPECT_EQ(OnlyMessage(), kTwoSentences + Kept());
}

TEST_F(SendmailSubmit, AProgramThatReadsNothingDoesNotHurtTheProgram) {
  FakeSendmail("exit 0\n");
  // More than any socket buffer holds, so the write meets the closed end.
  t.program.pageCount = 6;
  std::vector<ProfileEdit> edits;
  for (int p = 3; p <= 6; ++p)
    for (int i = 0; i < 74; ++i)
      edits.push_back(
          {"Email Section " + std::to_string(p), "Item" + std::to_string(i), std::string(3000, 'x')});
  ASSERT_TRUE(WriteScratchBatch(t.program, edits));
  SubmitForm(t.program);
  EXPECT_EQ(
      OnlyMessage().rfind(
          "Sorry, but this form transfer failed due to the sendmail program did not take the whole message (",
          0),
      0u)
      << t.ui.messages[0];
}

TEST_F(SendmailSubmit, AHelperLeftHoldingTheOutputDoesNotKeepTheSubmissionWaiting) {
  // The helper would keep the output open for ten minutes, past the test's own time limit.
  FakeSendmail("cd \"$(dirname \"$0\")\"\ncat > message\nsleep 600 &\necho $! > helper\nexit 0\n");
  SubmitForm(t.program);
  std::string helper = t.folder.Read("mail tools; touch pwned/helper");
  // Ends the helper before the message is checked, so it is not left running when that check
  // fails.
  if (!helper.empty()) ::kill(std::stoi(helper), SIGTERM);
  // The script itself ended with 0, and that settles the result, even though the helper still held
  // the output open.
  EXPECT_EQ(OnlyMessage(), kSuccess);
}

TEST_F(SendmailSubmit, AProgramThatNeverEndsIsStoppedAtTheTimeoutAndTheFormIsKept) {
  FakeSendmail("cd \"$(dirname \"$0\")\"\necho $$ > pid\nexec sleep 600\n");
  Settings("Transport=Sendmail\r\nSendmail=" + program + "\r\nTimeout=2\r\n");
  const auto started = std::chrono::steady_clock::now();
  SubmitForm(t.program);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  EXPECT_EQ(OnlyMessage(), "Sorry, but this form transfer failed due to the sendmail program " +
                               ToLower(program) + " did not finish within 2 seconds." + Kept());
  const std::string pid = t.folder.Read("mail tools; touch pwned/pid");
  ASSERT_FALSE(pid.empty());
  EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "the program was ended";
  EXPECT_EQ(Files(t.folder.File("Outbox")).size(), 1u);
}

// ---- what a failure is told with ----

// One row per way a transport fails, through the real transports: the program's
// sentence, the reason in plain words, and the library's or the system's own text
// after it in parentheses. A detail whose words vary from run to run (a time in
// ms, a TLS library's wording) is matched by its start. In the texts, {port} is the
// server's port, {sendmail} the sendmail program's path.
struct PlainReason {
  const char* name;
  enum { Server, ClosedPort, Sendmail, Nothing } via;
  SmtpServerOptions server;
  const char* mail;      // the Mail section, From= added
  const char* sendmail;  // the sendmail program's script; nullptr: there is no program
  const char* reason;
  const char* detail;  // nullptr: none
  bool detailVaries = false;
  const char* password = nullptr;  // typed into the logon prompt
};
void PrintTo(const PlainReason& r, std::ostream* os) { *os << r.name; }

std::string Filled(std::string text, const std::string& port, const std::string& sendmail) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{port}", port}, {"{sendmail}", sendmail}})
    for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

class FailureSentence : public SendmailSubmit, public ::testing::WithParamInterface<PlainReason> {
 protected:
  std::unique_ptr<SmtpServer> server;
};

TEST_P(FailureSentence, TellsTheReasonInPlainWordsWithTheLibrarysTextAfterIt) {
  const PlainReason& r = GetParam();
  std::string port;
  if (r.via == PlainReason::Server || r.via == PlainReason::ClosedPort) {
    server = std::make_unique<SmtpServer>(r.server);
    ASSERT_TRUE(server->running()) << server->error();
    port = std::to_string(server->port());
    if (r.via == PlainReason::ClosedPort) server.reset();  // nothing listens there any more
  }
  program = folder + "/send mail";
  if (r.sendmail) FakeSendmail(r.sendmail);
  std::string mail = Filled(r.mail, port, program) + "From=forms@example.com\r\n";
  if (server && !server->certificate().empty() && r.password)
    mail += "CAFile=" + server->certificate() + "\r\n";
  Settings(mail);
  if (r.password) t.ui.passwordAnswers.push_back(r.password);

  SubmitForm(t.program);

  const std::string message = OnlyMessage();
  const std::string reason = kFailed + Filled(r.reason, port, program);
  if (!r.detail) {
    EXPECT_EQ(message, reason + "." + Kept());
  } else if (!r.detailVaries) {
    EXPECT_EQ(message, reason + " (" + Filled(r.detail, port, program) + ")." + Kept());
  } else {
    const std::string start = reason + " (" + Filled(r.detail, port, program);
    const std::string end = ")." + Kept();
    ASSERT_GE(message.size(), start.size() + end.size()) << message;
    EXPECT_EQ(message.substr(0, start.size()), start);
    EXPECT_EQ(message.substr(message.size() - end.size()), end);
    EXPECT_EQ(message.find('\r'), message.find(end) + 2) << "one sentence, then where the form was kept";
  }
  EXPECT_EQ(Files(t.folder.File("Outbox")).size(), 1u) << "a failed send never loses the form";
  if (server) {
    EXPECT_TRUE(server->Delivered().empty());
  }
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Transports, FailureSentence,
    ::testing::Values(
        PlainReason{"ClosedPort",
                    PlainReason::ClosedPort,
                    {},
                    "Transport=SMTP\r\nServer=smtp://localhost:{port}\r\nSecurity=None\r\n",
                    nullptr,
                    "the mail server localhost:{port} did not accept a connection",
                    "libcurl: Failed to connect to localhost port {port}",
                    true},
        PlainReason{"UnknownHost",
                    PlainReason::Nothing,
                    {},
                    "Transport=SMTP\r\nServer=smtp://mail.invalid\r\n",
                    nullptr,
                    "the mail server name mail.invalid could not be found",
                    "libcurl: Could not resolve host: mail.invalid",
                    true},
        PlainReason{"UnknownHostOfAPlainConnection",
                    PlainReason::Nothing,
                    {},
                    "Transport=SMTP\r\nServer=smtp://mail.invalid:25\r\nSecurity=None\r\n",
                    nullptr,
                    "the mail server name mail.invalid could not be found",
                    nullptr},
        PlainReason{"TlsToAPlainServer",
                    PlainReason::Server,
                    {},
                    "Transport=SMTP\r\nServer=smtps://127.0.0.1:{port}\r\n",
                    nullptr,
                    "the secure connection to the mail server 127.0.0.1:{port} could not be set up",
                    "libcurl: ",
                    true},
        PlainReason{"StartTlsNotOffered",
                    PlainReason::Server,
                    {},
                    "Transport=SMTP\r\nServer=smtp://127.0.0.1:{port}\r\n",
                    nullptr,
                    "the mail server 127.0.0.1:{port} does not offer an encrypted connection, and the "
                    "form is not sent without one",
                    "libcurl: ",
                    true},
        PlainReason{"UntrustedCertificate",
                    PlainReason::Server,
                    {.tls = true},
                    "Transport=SMTP\r\nServer=smtp://127.0.0.1:{port}\r\n",
                    nullptr,
                    "the certificate of the mail server 127.0.0.1:{port} is not trusted",
                    "libcurl: ",
                    true},
        PlainReason{"StalledServer",
                    PlainReason::Server,
                    {.stall = true},
                    "Transport=SMTP\r\nServer=smtp://127.0.0.1:{port}\r\nSecurity=None\r\nTimeout=1\r\n",
                    nullptr,
                    "the mail server 127.0.0.1 did not answer within 1 second",
                    nullptr},
        PlainReason{"RefusedLogin",
                    PlainReason::Server,
                    {.tls = true, .user = "formuser", .password = "right"},
                    "Transport=SMTP\r\nServer=smtp://127.0.0.1:{port}\r\nUser=formuser\r\n",
                    nullptr,
                    "the mail server refused the login: 535 5.7.8 Authentication credentials invalid",
                    nullptr,
                    false,
                    "wrong"},
        PlainReason{"SendmailMissing",
                    PlainReason::Sendmail,
                    {},
                    "Transport=Sendmail\r\nSendmail={sendmail} not there\r\n",
                    nullptr,
                    "the sendmail program could not be started",
                    "{sendmail} not there: No such file or directory"},
        PlainReason{"SendmailFails",
                    PlainReason::Sendmail,
                    {},
                    "Transport=Sendmail\r\nSendmail={sendmail}\r\n",
                    "cat > /dev/null\necho 'Queue Directory Full' >&2\nexit 75\n",
                    "the sendmail program ended with status 75: Queue Directory Full",
                    nullptr},
        PlainReason{"SendmailKilled",
                    PlainReason::Sendmail,
                    {},
                    "Transport=Sendmail\r\nSendmail={sendmail}\r\n",
                    "cat > /dev/null\nkill -9 $$\n",
                    "the sendmail program was ended by signal 9",
                    "Killed"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Cancel in the progress window ----

// The user presses Cancel while the mail waits on a server or program that never
// answers (Timeout=20): the wait ends within a second of the press, the form is
// kept in the Outbox and never told as sent.
struct CancelCase {
  const char* name;
  SmtpServerOptions server;  // unused for sendmail
  // Chooses between the sleeping program and a server made from the options above.
  bool sendmail = false;
  // Decides the expected text: once the server has the whole message, nobody can say that it was
  // not delivered.
  bool messageTaken = false;  // the server had the whole message when Cancel came
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

// Built on SendmailSubmit for its script helper. The server is declared here because the one in
// SmtpSubmit belongs to another branch of the fixtures.
class CancelledSend : public SendmailSubmit, public ::testing::WithParamInterface<CancelCase> {
 protected:
  std::unique_ptr<SmtpServer> server;
};

TEST_P(CancelledSend, EndsWithinASecondAndKeepsTheFormInTheOutbox) {
  const CancelCase& c = GetParam();
  if (c.sendmail) {
    FakeSendmail("cd \"$(dirname \"$0\")\"\necho $$ > pid\nexec sleep 600\n");
    Settings("Transport=Sendmail\r\nSendmail=" + program + "\r\nFrom=forms@example.com\r\nTimeout=20\r\n");
  } else {
    server = std::make_unique<SmtpServer>(c.server);
    ASSERT_TRUE(server->running()) << server->error();
    Settings("Transport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(server->port()) +
             "\r\nSecurity=None\r\nFrom=forms@example.com\r\nTimeout=20\r\n");
  }
  t.ui.cancelAfter = std::chrono::milliseconds(500);
  SubmitForm(t.program);

  ASSERT_TRUE(t.ui.cancelledAt) << "the work ended before Cancel was pressed";
  EXPECT_LT(t.ui.blockingEndedAt - *t.ui.cancelledAt, std::chrono::seconds(1));
  if (c.messageTaken)
    EXPECT_EQ(OnlyMessage(),
              "Sending was cancelled after the mail server had received the whole form, so it may have been "
              "delivered.\rThe form has been saved in the Outbox folder (" +
                  t.folder.File("Outbox") + "); Send Outbox in the File menu asks before sending it again.");
  else
    EXPECT_EQ(OnlyMessage(), "Sending was cancelled, so the form has not been sent." + Kept());
  EXPECT_EQ(Files(t.folder.File("Outbox")).size(), 1u);
  EXPECT_TRUE(t.program.sentFormText.empty()) << "a cancelled form is not taken as sent";
  EXPECT_EQ(t.program.blockingWork, nullptr);
  EXPECT_FALSE(t.program.progressWindow[ProgressControl::CancelButton].enabled);
  EXPECT_TRUE(t.program.mainWindow.enabled);
  if (c.sendmail) {
    const std::string pid = t.folder.Read("mail tools; touch pwned/pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "the mail program was ended";
  } else {
    EXPECT_TRUE(server->Delivered().empty());
  }
}

// The three waits differ in how far the mail got: no greeting from the server, a whole message
// without an answer, and a local program that reads nothing. Only the second leaves doubt about
// delivery.
INSTANTIATE_TEST_SUITE_P(
    WhileTheMailWaits, CancelledSend,
    ::testing::Values(CancelCase{"smtp_server_never_greets", {.stall = true}},
                      CancelCase{
                          "smtp_server_never_answers_the_message", {.dataStallSeconds = 60}, false, true},
                      CancelCase{"sendmail_never_ends", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmtpSubmit, CancelDuringSendOutboxLeavesTheFormsNotYetSentInTheOutbox) {
  // Two forms kept while mail was not set up.
  t.WriteSettings("TotalPages=2\r\nAlias=Service Desk", addressbook);
  SubmitForm(t.program);
  // The second form is equal to the first, so saving it needs a Yes.
  t.ui.yesNoAnswers = {true};
  SubmitForm(t.program);
  ASSERT_EQ(Files(t.folder.File("Outbox")).size(), 2u);

  Start({.dataStallSeconds = 60});
  Settings("Transport=SMTP\r\nServer=" + Url() +
           "\r\nSecurity=None\r\nFrom=forms@example.com\r\nTimeout=20\r\n");
  t.ui.messages.clear();
  // The press comes while the first form waits for its answer, so the second has not been started.
  t.ui.cancelAfter = std::chrono::milliseconds(500);
  SendOutbox(t.program);
  ASSERT_TRUE(t.ui.cancelledAt);
  EXPECT_LT(t.ui.blockingEndedAt - *t.ui.cancelledAt, std::chrono::seconds(1));
  // The form in doubt is counted among those not sent, since the server never confirmed it.
  EXPECT_EQ(OnlyMessage(),
            "Sending was cancelled. 0 forms have been sent from the Outbox.\r2 forms were not "
            "sent and stay in the Outbox folder (" +
                t.folder.File("Outbox") + ").");
  const auto left = Files(t.folder.File("Outbox"));
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(Files(t.folder.File("Outbox/Sent")).empty());
  // The first had reached the server whole: it is marked, so the next Send Outbox asks.
  EXPECT_EQ(t.folder.Read("Outbox/" + left[0].filename().string()).rfind("X-Quorvane-Possibly-Sent: ", 0),
            0u);
  // The files are sorted by name and the first one carries the mark, so the Outbox is worked
  // through in that order. The form that was never tried stays unmarked and can go later without a
  // question.
  EXPECT_EQ(t.folder.Read("Outbox/" + left[1].filename().string()).find("X-Quorvane-Possibly-Sent"),
            std::string::npos);
}

// The transport reads the Mail section as it is made, for its first sign-on; a
// later sign-on on the same transport (the Outbox sent again) reads it afresh.
TEST_F(SmtpSubmit, ASecondSignOnTakesTheMailSectionAsItIsThen) {
  Start();
  Settings("Transport=SMTP\r\nServer=smtp://127.0.0.1:1\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  std::unique_ptr<MailService> service = MakeMailService({t.program, t.program});
  OutgoingMessage message;
  message.recipientName = "Service Desk";
  message.body = "Product: Desk lamp\r\n";
  ASSERT_TRUE(service->SignOn().ok);
  EXPECT_EQ(service->Send(message).kind, MailError::Unreachable);
  (void)service->SignOff();

  PlainSettings();
  ASSERT_TRUE(service->SignOn().ok);
  const MailResult sent = service->Send(message);
  (void)service->SignOff();
  EXPECT_TRUE(sent.ok) << sent.description;
  EXPECT_EQ(server->Delivered().size(), 1u);
}

// ---- the kind of a failure, which the submission decides by ----

struct KindCase {
  const char* name;
  const char* mail;      // the Mail section
  // A null pointer means that no program is written and the settings stay as given in mail.
  const char* sendmail;  // the script of a sendmail program, when there is one
  const char* alias;
  MailError kind;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class TransportFailureKind : public MailFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TransportFailureKind, IsToldBesideTheDescription) {
  const KindCase& c = GetParam();
  std::string mail = c.mail;
  if (c.sendmail) {
    const std::string path = t.folder.Write("sendmail", std::string("#!/bin/sh\n") + c.sendmail);
    ::chmod(path.c_str(), 0755);
    mail += "Sendmail=" + path + "\r\n";
  }
  Settings(mail, c.alias);
  std::unique_ptr<MailService> service = MakeMailService({t.program, t.program});
  MailResult result = service->SignOn();
  OutgoingMessage message;
  message.recipientName = c.alias;
  message.body = "Product: Desk lamp\r\n";
  if (result.ok) result = service->Send(message);
  (void)service->SignOff();
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.description.empty());
  EXPECT_EQ(result.kind, c.kind) << result.description;
}

// NotSetUp stands for settings that cannot work as written, including a plain connection to
// another machine. Unreachable is a usable setting with nobody listening. The two exit codes show
// that 67 names the recipient as the cause, while 75 is a general failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransportFailureKind,
    ::testing::Values(
        KindCase{"outbox_alias_not_in_addressbook", "", nullptr, "Nobody Here", MailError::UnknownRecipient},
        KindCase{"unknown_transport", "Transport=Pigeon\r\n", nullptr, "Service Desk", MailError::NotSetUp},
        KindCase{"smtp_without_server", "Transport=SMTP\r\n", nullptr, "Service Desk", MailError::NotSetUp},
        KindCase{"smtp_plain_to_another_machine",
                 "Transport=SMTP\r\nServer=smtp://192.0.2.1:25\r\nSecurity=None\r\n", nullptr, "Service Desk",
                 MailError::NotSetUp},
        KindCase{"smtp_nothing_listening",
                 "Transport=SMTP\r\nServer=smtp://127.0.0.1:1\r\nSecurity=None\r\n"
                 "From=forms@example.com\r\nTimeout=10\r\n",
                 nullptr, "Service Desk", MailError::Unreachable},
        KindCase{"sendmail_missing", "Transport=Sendmail\r\nSendmail=/nonexistent/sendmail\r\n", nullptr,
                 "Service Desk", MailError::NotSetUp},
        KindCase{"sendmail_no_such_user", "Transport=Sendmail\r\nFrom=forms@example.com\r\n",
                 "cat > /dev/null\nexit 67\n", "Service Desk", MailError::UnknownRecipient},
        KindCase{"sendmail_other_exit_code", "Transport=Sendmail\r\nFrom=forms@example.com\r\n",
                 "cat > /dev/null\nexit 75\n", "Service Desk", MailError::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
