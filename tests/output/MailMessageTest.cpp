// The message every transport sends: alias resolution, header safety, encoding
// of texts that are not plain ASCII, and the body's lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SmtpServer.h"
#include "output/mail/MailMessage.h"
#include "platform/Sha256.h"
#include "support/RowName.h"

namespace qv::test {
namespace {

struct AddressCase {
  const char* text;
  bool ok;
};
// GoogleTest finds PrintTo by the type's namespace and uses it in failure texts; without it a row
// would be shown as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.text << (c.ok ? " taken" : " refused"); }

class MailAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(MailAddresses, AreOneLocalPartOneDomainAndNothingThatBreaksAHeader) {
  EXPECT_EQ(IsMailAddress(GetParam().text), GetParam().ok) << GetParam().text;
}

// A domain needs no dot, as "root@localhost" shows. Some forms that the mail standard permits,
// such as a quoted local part, are refused too. A leading hyphen is refused because a mail program
// that gets the address on its command line would read it as an option. The row with a line break
// would otherwise add a Bcc header. GoogleTest wants unique names of letters, digits and
// underscores, hence RowName with the row's index.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailAddresses,
    ::testing::Values(AddressCase{"servicedesk@example.com", true},
                      AddressCase{"first.last+forms@sub.example.org", true},
                      AddressCase{"root@localhost", true}, AddressCase{"Service Desk", false},
                      AddressCase{"", false}, AddressCase{"@example.com", false}, AddressCase{"desk@", false},
                      AddressCase{"a@b@c", false}, AddressCase{"desk@example.com\r\nBcc: x@y.z", false},
                      AddressCase{"desk @example.com", false}, AddressCase{"<desk@example.com>", false},
                      AddressCase{"\"desk\"@example.com", false}, AddressCase{"-oQ/tmp@example.com", false},
                      AddressCase{"dësk@example.com", false}),
    [](const auto& info) { return test::RowName(info.index, info.param.text); });

class Aliases : public ::testing::Test {
 protected:
  TestProgram t;
  void SetUp() override {
    // "Broken" is an entry whose value is no address. "Injected" is a good entry, there so that a
    // name broken over two lines has something to match on either side of the break.
    t.WriteSettings("Alias=x",
                    "[Addressbook]\r\nService Desk = servicedesk@example.com\r\n"
                    "Broken=not an address\r\nInjected=a@b.c\r\n");
  }
};

// Text that is already an address passes without an entry, with outer blanks cut. Other text is
// looked up in the address book without regard to case. An unknown name, an empty one and an entry
// that holds no address all give nullopt, so the caller has no address to send to.
TEST_F(Aliases, ResolveAsAMailServiceResolvesADisplayName) {
  EXPECT_EQ(ResolveAlias(t.program, "desk@example.org"), "desk@example.org");
  EXPECT_EQ(ResolveAlias(t.program, "  desk@example.org "), "desk@example.org");
  EXPECT_EQ(ResolveAlias(t.program, "Service Desk"), "servicedesk@example.com");
  EXPECT_EQ(ResolveAlias(t.program, "SERVICE desk"), "servicedesk@example.com");
  EXPECT_EQ(ResolveAlias(t.program, "Sales"), std::nullopt);
  EXPECT_EQ(ResolveAlias(t.program, ""), std::nullopt);
  EXPECT_EQ(ResolveAlias(t.program, "Broken"), std::nullopt);
  // "Service Desk" and "Injected" would each resolve alone; joined by a line break they must not.
  EXPECT_EQ(ResolveAlias(t.program, "Service Desk\r\nInjected"), std::nullopt);
}

// The form writes its breaks as "\n\r", and that pair has to count as one. In "d\n\r\n\re" there
// are two such pairs, so one empty line stays between d and e; taking "\r\n" out of the middle
// first would give three breaks.
TEST(MailMessage, BodyLineBreaksOfEveryKindBecomeCrlf) {
  EXPECT_EQ(NormaliseBody("\n\rHEADER\n\r \n\r[ ORDER ]\n\rItem"), "\r\nHEADER\r\n \r\n[ ORDER ]\r\nItem");
  EXPECT_EQ(NormaliseBody("a\r\nb\nc\rd\n\r\n\re"), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  EXPECT_EQ(NormaliseBody(""), "");
}

TEST(MailMessage, HeaderValuesStayOnOneLine) {
  // Each line break character and tab becomes one blank, so "\r\n" leaves two and "\t" one.
  // Nothing after a break can then start a header of its own.
  EXPECT_EQ(OneLineHeaderValue("a\r\nBcc: b\nc\rd\te"), "a  Bcc: b c d e");
}

// The sender as From= may give it: a display name in any letters, quoted or in a
// comment, or a bare address; anything but one mailbox is refused.
struct MailboxCase {
  // Used unchanged as the GoogleTest name, so it may hold only letters, digits and underscores and
  // has to be unique.
  const char* row;
  std::string text;
  // nullopt means that the text has to be refused.
  std::optional<Mailbox> parsed;
};
void PrintTo(const MailboxCase& c, std::ostream* os) { *os << c.row; }

class Mailboxes : public ::testing::TestWithParam<MailboxCase> {};

// Each accepted row makes a round trip: parsed, written as a header value, then parsed again, and
// name and address must be the same both times. A refused row ends after the first parse.
TEST_P(Mailboxes, AreReadAsRfc5322WritesThemAndWrittenBackTheSame) {
  const MailboxCase& c = GetParam();
  const std::optional<Mailbox> parsed = ParseMailbox(c.text);
  // Has to be an ASSERT: the lines below read both optionals, which is valid only if both hold a
  // mailbox or the test has returned.
  ASSERT_EQ(parsed.has_value(), c.parsed.has_value()) << c.text;
  if (!parsed) return;
  EXPECT_EQ(parsed->name, c.parsed->name);
  EXPECT_EQ(parsed->address, c.parsed->address);
  // Written for a header: plain ASCII on lines of at most 78 characters, read back as it was.
  const std::string header = FormatMailbox(*parsed);
  // The loop variable is unsigned because a plain char may be signed; a byte such as 0xC3 would
  // then be negative and pass the comparison.
  for (unsigned char ch : header) EXPECT_LT(ch, 0x80) << header;
  size_t start = 0;
  for (size_t end; (end = header.find("\r\n", start)) != std::string::npos; start = end + 2)
    EXPECT_LE(end - start, 78u) << header;
  // ParseMailbox refuses line breaks, so a folded header is first brought onto one line. The
  // blanks this leaves at each fold do no harm, since the parser gathers runs of blanks into one.
  const std::optional<Mailbox> again = ParseMailbox(OneLineHeaderValue(header));
  ASSERT_TRUE(again) << header;
  EXPECT_EQ(again->name, parsed->name) << header;
  EXPECT_EQ(again->address, parsed->address) << header;
}

const std::string kLongName = "Zoë Müller-Lüdenscheidt, Abteilung für Beschaffung und Bürobedarf (Nord)";

// An equals sign is refused where the encoded name would not read back the same, as in "ab=12ü",
// but taken in a plain ASCII word such as "a=b". A group is refused even with a single member, and
// a domain literal even though the standard has it. The byte 0xEB alone is not valid UTF-8. In the
// last row =0D=0A decodes to a line break, so the name has to be checked after decoding and not
// only as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mailboxes,
    ::testing::Values(
        MailboxCase{"non_ascii_display_name", "Zoë Müller <zoe@example.org>",
                    Mailbox{"Zoë Müller", "zoe@example.org"}},
        MailboxCase{"bare_address", "zoe@example.org", Mailbox{"", "zoe@example.org"}},
        MailboxCase{"address_in_brackets", "<zoe@example.org>", Mailbox{"", "zoe@example.org"}},
        MailboxCase{"quoted_name_with_comma", "\"Müller, Zoë\" <zoe@example.org>",
                    Mailbox{"Müller, Zoë", "zoe@example.org"}},
        MailboxCase{"quotes_and_backslash", "\"Say \\\"hi\\\" \\\\ there\" <desk@example.org>",
                    Mailbox{"Say \"hi\" \\ there", "desk@example.org"}},
        MailboxCase{"name_in_a_comment", "zoe@example.org (Zoë)", Mailbox{"Zoë", "zoe@example.org"}},
        MailboxCase{"encoded_words", "=?UTF-8?B?Wm/DqyBNw7xsbGVy?= <zoe@example.org>",
                    Mailbox{"Zoë Müller", "zoe@example.org"}},
        MailboxCase{"blanks_gathered", "  Zoë \t  Müller   <zoe@example.org> ",
                    Mailbox{"Zoë Müller", "zoe@example.org"}},
        MailboxCase{"long_name_folds", "\"" + kLongName + "\" <zoe@example.org>",
                    Mailbox{kLongName, "zoe@example.org"}},
        MailboxCase{"longer_than_the_limit", std::string(190, 'z') + " <zoe@example.org>", std::nullopt},
        MailboxCase{"equals_in_a_long_word", std::string(41, 'z') + "= <zoe@example.org>", std::nullopt},
        MailboxCase{"equals_beside_a_non_ascii_letter", "Zoë ab=12ü <zoe@example.org>", std::nullopt},
        MailboxCase{"equals_in_a_plain_word", "Zoë a=b <zoe@example.org>",
                    Mailbox{"Zoë a=b", "zoe@example.org"}},
        MailboxCase{"encoded_word_start_in_the_name", "\"a =?b\" <zoe@example.org>", std::nullopt},
        MailboxCase{"empty", "", std::nullopt}, MailboxCase{"name_alone", "Zoë Müller", std::nullopt},
        MailboxCase{"two_addresses", "a@example.org, b@example.org", std::nullopt},
        MailboxCase{"group", "Team: a@example.org;", std::nullopt},
        MailboxCase{"no_domain", "Zoë <zoe>", std::nullopt},
        MailboxCase{"domain_literal", "zoe@[192.0.2.1]", std::nullopt},
        MailboxCase{"domain_literal_then_open_comment", "zoe@[192.0.2.1](", std::nullopt},
        MailboxCase{"brackets_in_a_quoted_name", "\"Desk [IT]\" <zoe@example.org>",
                    Mailbox{"Desk [IT]", "zoe@example.org"}},
        MailboxCase{"blank_in_domain", "Zoë <zoe@exa mple.org>", std::nullopt},
        MailboxCase{"line_break", "Zoë <zoe@example.org>\r\nBcc: thief@example.net", std::nullopt},
        MailboxCase{"not_utf8", "Zo\xEB <zoe@example.org>", std::nullopt},
        MailboxCase{"encoded_line_break", "=?UTF-8?Q?Zo=0D=0ABcc:_x?= <zoe@example.org>", std::nullopt}),
    [](const auto& info) { return std::string(info.param.row); });
TEST(MailMessage, MailDateIsInEnglishWhateverTheLocale) {
  std::string date = MailDate(std::chrono::system_clock::from_time_t(0));
  EXPECT_NE(date.find("1970"), std::string::npos) << date;
  EXPECT_TRUE(date.find("Jan") != std::string::npos || date.find("Dec") != std::string::npos) << date;
  // The zone is a signed number such as +0100; either sign will do, since the offset depends on
  // the machine's time zone.
  EXPECT_TRUE(date.find(" +") != std::string::npos || date.find(" -") != std::string::npos);
}

// SetUp gives a complete message with a receipt asked for, and each test changes only the fields
// it is about before building.
class BuiltMessages : public ::testing::Test {
 protected:
  OutgoingMessage message;
  void SetUp() override {
    message.recipientName = "Service Desk";
    message.subject = "Service Request - 3/5/97 10:20:30 AM";
    // Uses the form's own "\n\r" breaks, so building has to turn them into CRLF.
    message.body = "\n\rSERVICE REQUEST - 3/5/97 10:20:30 AM\n\r \n\r[ ORDER ]\n\rProduct: Desk lamp";
    message.requestReceipt = true;
  }
  // Builds the message and reads it back, so tests compare what a recipient's program would see:
  // headers decoded and lines ended by "\n". Tests that need the raw text or the Message-ID call
  // BuildMailMessage themselves.
  ParsedMessage Parse() {
    BuiltMessage built = BuildMailMessage(message, "servicedesk@example.com", "forms@example.com",
                                          std::chrono::system_clock::now());
    return ParseMessageText(built.text);
  }
};

TEST_F(BuiltMessages, HoldEveryPartAndParseWithoutDefects) {
  ParsedMessage m = Parse();
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.defects, 0);
  EXPECT_EQ(m.headerNames.front(), "To");
  EXPECT_EQ(m.headers["To"], "Service Desk <servicedesk@example.com>");
  // The receipt goes to the sender's address, not to the recipient.
  EXPECT_EQ(m.headers["Disposition-Notification-To"], "forms@example.com");
  // The empty first line of the body is kept, and the last line, which had no break, gets one.
  EXPECT_EQ(m.body, "\nSERVICE REQUEST - 3/5/97 10:20:30 AM\n \n[ ORDER ]\nProduct: Desk lamp\n");
}

// The file names a reader gets back, each part's bytes whole: names beyond ASCII,
// with quotes and separators, and one too long for a header line.
TEST_F(BuiltMessages, AttachedFilesArriveUnderTheirNamesWithTheirBytes) {
  // At 124 characters the name does not fit on a header line of 78, so it has to be split and put
  // together again by the reader.
  const std::string longName = std::string(120, 'n') + ".pdf";
  std::string binary;
  // 5000 bytes go through all 256 values more than 19 times, zero bytes and line breaks among
  // them. A step that treated the file as text would change its hash.
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>(i % 256);
  // The quotes, semicolon and equals sign in the second name are what separates parameters in a
  // header. Its content mixes CRLF and a lone line feed, which must both arrive as they are,
  // unlike in the mail's body. The third file comes without a type.
  message.attachments = {{"Zo\xc3\xab's plan.pdf", "application/pdf", binary},
                         {"a \"b\"; c=d.txt", "text/plain", "plain\r\ntext\n"},
                         {longName, "", "x"}};
  message.dataPart = "{\"pages\": []}\n";
  const BuiltMessage built = BuildMailMessage(message, "servicedesk@example.com", "forms@example.com",
                                              std::chrono::system_clock::now());
  // Declared before the message is written and kept to the end of the test, as the script reads
  // the file from this folder.
  TempFolder folder;
  const std::string eml = folder.Write("m.eml", built.text);
  const CommandResult r =
      RunCommand({"python3", QUORVANE_SOURCE_DIR "/tests/output/attachment_parts.py", eml, folder.path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The whole output is compared, so the files must come in the order they were attached and there
  // may be no others. The data part is not among those listed.
  EXPECT_EQ(r.output, "Defects: 0\nFile: Zo\xc3\xab's plan.pdf " + Sha256Hex(binary) +
                          "\nFile: a \"b\"; c=d.txt " + Sha256Hex("plain\r\ntext\n") + "\nFile: " + longName +
                          " " + Sha256Hex("x") + "\n");
  // The text goes first, then the data, then the files.
  EXPECT_LT(built.text.find("Product: Desk lamp"), built.text.find("form.json"));
  // The first attachment stands for the files here; its type appears nowhere else in the message.
  EXPECT_LT(built.text.find("form.json"), built.text.find("application/pdf"));
}

TEST_F(BuiltMessages, WithoutTheOptionAskForNoReceipt) {
  // SetUp asks for a receipt, so the option has to be turned off here.
  message.requestReceipt = false;
  ParsedMessage m = Parse();
  EXPECT_EQ(m.headers.count("Disposition-Notification-To"), 0u);
}

// The recipient's name is text that a form supplies, so it may hold anything. The address is
// passed on its own and has to survive whatever becomes of the name.
TEST_F(BuiltMessages, AnAliasWithLineBreaksOrNonAsciiStaysInsideTheToHeader) {
  message.recipientName = "Desk\r\nBcc: thief@example.net";
  ParsedMessage m = Parse();
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers.count("Bcc"), 0u);
  // The line break has become two blanks, and the colon makes quotes necessary, so the would-be
  // Bcc is only part of the display name.
  EXPECT_EQ(m.headers["To"], "\"Desk  Bcc: thief@example.net\" <servicedesk@example.com>");

  message.recipientName = "Bürodienst";
  m = Parse();
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["To"], "Bürodienst <servicedesk@example.com>");

  // A name the MIME library would encode wrongly ("=12" read back as a byte) is left
  // out; the address still arrives.
  message.recipientName = "Büro=12";
  m = Parse();
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["To"], "servicedesk@example.com");
}

// The line limit is checked on the raw text and the content on the parsed message: the builder has
// to split long lines for transport without the reader noticing.
TEST_F(BuiltMessages, ALongSubjectAndAnOverlongLineSurviveWhole) {
  std::string longLine;
  for (int i = 0; i < 400; ++i) longLine += "wörd ";  // 2,400 bytes on one line
  // 603 characters with one non-ASCII letter in the middle, so the subject has to be both encoded
  // and folded.
  message.subject = std::string(300, 's') + " é " + std::string(300, 't');
  // A lone dot ends the data in SMTP, but doubling dots is a matter for the transport. Here the
  // lines have to come back with the dots they had.
  message.body = "\n\rHEADER\n\r" + longLine + "\n\r.starts with a dot\n\r.";
  BuiltMessage built = BuildMailMessage(message, "servicedesk@example.com", "forms@example.com",
                                        std::chrono::system_clock::now());
  size_t start = 0;
  while (start < built.text.size()) {
    size_t end = built.text.find("\r\n", start);
    // A last line without CRLF runs to the end of the text and is measured too; the step past it
    // then ends the loop.
    if (end == std::string::npos) end = built.text.size();
    // 998 characters without the CRLF is the most a line of mail may have by RFC 5322. The body
    // line of 2,400 bytes keeps to it only in encoded form.
    EXPECT_LE(end - start, 998u);
    start = end + 2;
  }
  ParsedMessage m = ParseMessageText(built.text);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["Subject"], message.subject);
  EXPECT_EQ(m.body, "\nHEADER\n" + longLine + "\n.starts with a dot\n.\n");
}

// The sender is given with a display name, from which the builder has to take the bare address for
// the Message-ID's domain. The message has no id of its own here, so one is made.
TEST_F(BuiltMessages, ADisplayNameSenderGivesAnEncodedFromAndTheMessageIdOfItsDomain) {
  BuiltMessage built = BuildMailMessage(message, "servicedesk@example.com", "Zoë Müller <zoe@example.org>",
                                        std::chrono::system_clock::now());
  EXPECT_EQ(built.messageId.front(), '<');
  // "@example.org>" is 1 + 11 + 1 = 13 characters.
  EXPECT_EQ(built.messageId.substr(built.messageId.size() - 13), "@example.org>") << built.messageId;
  // The first ">" has to be the last character, which shows that no bracket of the sender's text
  // got into the id.
  EXPECT_EQ(built.messageId.find('>'), built.messageId.size() - 1) << built.messageId;
  // Cut at the first empty line, as only the headers must be plain ASCII.
  const std::string headers = built.text.substr(0, built.text.find("\r\n\r\n"));
  for (unsigned char c : headers) ASSERT_LT(c, 0x80) << "an 8-bit byte in the headers:\n" << headers;
  ParsedMessage m = ParseMessageText(built.text);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.defects, 0);
  EXPECT_EQ(m.headers["From"], "Zoë Müller <zoe@example.org>");
  EXPECT_EQ(m.headers["Disposition-Notification-To"], "Zoë Müller <zoe@example.org>");
  EXPECT_EQ(m.headers["Message-ID"], built.messageId);
}

// An id and date already in the message win over newly made ones, so building it again gives the
// same identity. The current time passed in must not replace the date.
TEST_F(BuiltMessages, KeepTheMessageIdAndDateTheFormWasComposedWith) {
  message.messageId = "<1.2.quorvane@example.com>";
  message.date = "Wed, 5 Mar 1997 10:20:30 +0100";
  BuiltMessage built = BuildMailMessage(message, "servicedesk@example.com", "forms@example.com",
                                        std::chrono::system_clock::now());
  EXPECT_EQ(built.messageId, message.messageId);
  ParsedMessage m = ParseMessageText(built.text);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["Message-ID"], message.messageId);
  // Looked up in the raw text, with the breaks on both sides, so that a date rewritten in another
  // form would fail.
  EXPECT_NE(built.text.find("\r\nDate: " + message.date + "\r\n"), std::string::npos) << built.text;
}

// The bodies messages carried before they were composed with a MIME library,
// byte for byte: the library must not re-encode or re-wrap a line of them.
class KeptBodyBytes : public ::testing::TestWithParam<const char*> {};

// Binary mode keeps the line ends as stored. A file that cannot be opened gives an empty string
// and no error, so the caller has to check.
std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/tests/output/data/bodies/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_P(KeptBodyBytes, AreTheSameAsBefore) {
  const std::string expected = ReadData(std::string(GetParam()) + ".body");
  // Catches a file that is missing or not read. Even the case named "empty" therefore needs an
  // expected body with something in it.
  ASSERT_FALSE(expected.empty()) << "missing test data for " << GetParam();
  OutgoingMessage message;
  message.recipientName = "Service Desk";
  message.subject = "Service Request";
  message.body = ReadData(std::string(GetParam()) + ".in");
  BuiltMessage built = BuildMailMessage(message, "servicedesk@example.com", "forms@example.com",
                                        std::chrono::system_clock::now());
  const size_t end = built.text.find("\r\n\r\n");
  ASSERT_NE(end, std::string::npos);
  // The body starts after the four bytes of the empty line. The headers stay out of it, since the
  // date and Message-ID change from run to run.
  EXPECT_EQ(built.text.substr(end + 4), expected);
}

// Each name is both the test's name and the stem of two files: the .in text that goes in and the
// .body bytes that must come out.
INSTANTIATE_TEST_SUITE_P(Bodies, KeptBodyBytes,
                         ::testing::Values("plain", "non_ascii", "long_utf8_line_and_dots", "long_ascii_line",
                                           "empty", "trailing_blanks_and_equals"));

}  // namespace
}  // namespace qv::test
