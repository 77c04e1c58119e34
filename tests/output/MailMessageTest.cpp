// The message every transport sends: alias resolution, header safety, encoding
// of texts that are not plain ASCII, and the body's lines.
#include <gtest/gtest.h>

#include "SmtpServer.h"
#include "output/mail/MailMessage.h"
#include "support/RowName.h"

namespace qv::test {
namespace {

struct AddressCase {
  const char* text;
  bool ok;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.text << (c.ok ? " taken" : " refused"); }

class MailAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(MailAddresses, AreOneLocalPartOneDomainAndNothingThatBreaksAHeader) {
  EXPECT_EQ(IsMailAddress(GetParam().text), GetParam().ok) << GetParam().text;
}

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
    t.WriteSettings("Alias=x",
                    "[Addressbook]\r\nService Desk = servicedesk@example.com\r\n"
                    "Broken=not an address\r\nInjected=a@b.c\r\n");
  }
};

TEST_F(Aliases, ResolveAsAMailServiceResolvesADisplayName) {
  EXPECT_EQ(ResolveAlias(t.program, "desk@example.org"), "desk@example.org");
  EXPECT_EQ(ResolveAlias(t.program, "  desk@example.org "), "desk@example.org");
  EXPECT_EQ(ResolveAlias(t.program, "Service Desk"), "servicedesk@example.com");
  EXPECT_EQ(ResolveAlias(t.program, "SERVICE desk"), "servicedesk@example.com");
  EXPECT_EQ(ResolveAlias(t.program, "Sales"), std::nullopt);
  EXPECT_EQ(ResolveAlias(t.program, ""), std::nullopt);
  EXPECT_EQ(ResolveAlias(t.program, "Broken"), std::nullopt);
  EXPECT_EQ(ResolveAlias(t.program, "Service Desk\r\nInjected"), std::nullopt);
}

TEST(MailMessage, BodyLineBreaksOfEveryKindBecomeCrlf) {
  EXPECT_EQ(NormaliseBody("\n\rHEADER\n\r \n\r[ ORDER ]\n\rItem"), "\r\nHEADER\r\n \r\n[ ORDER ]\r\nItem");
  EXPECT_EQ(NormaliseBody("a\r\nb\nc\rd\n\r\n\re"), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  EXPECT_EQ(NormaliseBody(""), "");
}

TEST(MailMessage, HeaderValuesStayOnOneLine) {
  EXPECT_EQ(OneLineHeaderValue("a\r\nBcc: b\nc\rd\te"), "a  Bcc: b c d e");
  EXPECT_EQ(EncodeDisplayName("Say \"hi\" \\ there"), "\"Say \\\"hi\\\" \\\\ there\"");
  EXPECT_EQ(EncodeHeaderText("Plain subject"), "Plain subject");
  EXPECT_EQ(EncodeHeaderText("Größe"), "=?UTF-8?B?R3LDtsOfZQ==?=");
}

TEST(MailMessage, MailDateIsInEnglishWhateverTheLocale) {
  std::string date = MailDate(std::chrono::system_clock::from_time_t(0));
  EXPECT_NE(date.find("1970"), std::string::npos) << date;
  EXPECT_TRUE(date.find("Jan") != std::string::npos || date.find("Dec") != std::string::npos) << date;
  EXPECT_TRUE(date.find(" +") != std::string::npos || date.find(" -") != std::string::npos);
}

class BuiltMessages : public ::testing::Test {
 protected:
  OutgoingMessage message;
  void SetUp() override {
    message.recipientName = "Service Desk";
    message.subject = "Service Request - 3/5/97 10:20:30 AM";
    message.body = "\n\rSERVICE REQUEST - 3/5/97 10:20:30 AM\n\r \n\r[ ORDER ]\n\rProduct: Desk lamp";
    message.requestReceipt = true;
  }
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
  EXPECT_EQ(m.headers["Disposition-Notification-To"], "forms@example.com");
  EXPECT_EQ(m.body, "\nSERVICE REQUEST - 3/5/97 10:20:30 AM\n \n[ ORDER ]\nProduct: Desk lamp\n");
}

TEST_F(BuiltMessages, WithoutTheOptionAskForNoReceipt) {
  message.requestReceipt = false;
  ParsedMessage m = Parse();
  EXPECT_EQ(m.headers.count("Disposition-Notification-To"), 0u);
}

TEST_F(BuiltMessages, AnAliasWithLineBreaksOrNonAsciiStaysInsideTheToHeader) {
  message.recipientName = "Desk\r\nBcc: thief@example.net";
  ParsedMessage m = Parse();
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers.count("Bcc"), 0u);
  EXPECT_EQ(m.headers["To"], "\"Desk  Bcc: thief@example.net\" <servicedesk@example.com>");

  message.recipientName = "Bürodienst";
  m = Parse();
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["To"], "Bürodienst <servicedesk@example.com>");
}

TEST_F(BuiltMessages, ALongSubjectAndAnOverlongLineSurviveWhole) {
  std::string longLine;
  for (int i = 0; i < 400; ++i) longLine += "wörd ";  // 2,400 bytes on one line
  message.subject = std::string(300, 's') + " é " + std::string(300, 't');
  message.body = "\n\rHEADER\n\r" + longLine + "\n\r.starts with a dot\n\r.";
  BuiltMessage built = BuildMailMessage(message, "servicedesk@example.com", "forms@example.com",
                                        std::chrono::system_clock::now());
  size_t start = 0;
  while (start < built.text.size()) {
    size_t end = built.text.find("\r\n", start);
    if (end == std::string::npos) end = built.text.size();
    EXPECT_LE(end - start, 998u);
    start = end + 2;
  }
  ParsedMessage m = ParseMessageText(built.text);
  ASSERT_TRUE(m.ok) << m.error;
  EXPECT_EQ(m.headers["Subject"], message.subject);
  EXPECT_EQ(m.body, "\nHEADER\n" + longLine + "\n.starts with a dot\n.\n");
}

}  // namespace
}  // namespace qv::test
