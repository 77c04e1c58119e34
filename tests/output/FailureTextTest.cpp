// How a mail failure's reason reaches the screen: in the user's language with its
// parts as they came, while the description (what the commands without a window
// print, what the tests of the transports compare) stays English.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "output/FailureText.h"
#include "output/mail/Encryption.h"
#include "output/mail/OutboxTransport.h"
#include "output/mail/SendmailTransport.h"
#include "output/mail/SmtpTransport.h"
#include "output/mail/TransportShared.h"
#include "platform/Translate.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

std::string Marked(const char*, const char* source) { return std::string("[de] ") + source; }

// The translator a German window installs, for the length of one test.
class MarkedTranslation {
 public:
  MarkedTranslation() { InstallTranslator(&Marked, nullptr); }
  ~MarkedTranslation() { InstallTranslator(nullptr, nullptr); }
  MarkedTranslation(const MarkedTranslation&) = delete;
  MarkedTranslation& operator=(const MarkedTranslation&) = delete;
};

// GNUPGHOME pointed at a folder for the length of one test.
class KeyringAt {
 public:
  explicit KeyringAt(const std::string& folder) {
    if (const char* was = std::getenv("GNUPGHOME")) was_ = was;
    ::setenv("GNUPGHOME", folder.c_str(), 1);
  }
  ~KeyringAt() {
    if (was_)
      ::setenv("GNUPGHOME", was_->c_str(), 1);
    else
      ::unsetenv("GNUPGHOME");
  }

 private:
  std::optional<std::string> was_;
};

struct ReasonCase {
  const char* name;
  std::function<MailResult(TestProgram&)> fail;
  std::string english;  // the description; "<folder>" stands for the test's folder
  std::string shown;    // Described() under the marked translation
};
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

std::string InFolder(std::string text, const TempFolder& folder) {
  const std::string mark = "<folder>";
  if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), folder.path());
  return text;
}

class ShownReasons : public ::testing::TestWithParam<ReasonCase> {
 protected:
  TestProgram t;
};

TEST_P(ShownReasons, AreTranslatedWithTheirPartsWhileTheDescriptionStaysEnglish) {
  const ReasonCase& c = GetParam();
  std::optional<MailResult> failed;
  {
    const MarkedTranslation german;
    failed = c.fail(t);
    ASSERT_FALSE(failed->ok);
    EXPECT_EQ(failed->description, InFolder(c.english, t.folder));
    EXPECT_EQ(Described(*failed), InFolder(c.shown, t.folder));
  }
  // The language is the screen's when it shows the reason, not the transport's.
  EXPECT_EQ(Described(*failed).rfind(InFolder(c.english, t.folder), 0), 0u) << Described(*failed);
}

MailResult SendmailThatSays(TestProgram& t, const std::string& script) {
  const std::string program = t.folder.Write("My Sendmail", "#!/bin/sh\ncat >/dev/null\n" + script);
  ::chmod(program.c_str(), 0700);
  return MakeSendmailMail({t.program, t.program}, program)->SendBuilt("To: <a@b>\r\n\r\nx\r\n", "a@b");
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ShownReasons,
    ::testing::Values(
        ReasonCase{"SmtpConnectRefused",
                   [](TestProgram&) {
                     return SmtpFailure(7, "smtp://MyHost.Example.ORG:2525", "Failed to connect to MyHost");
                   },
                   "the mail server MyHost.Example.ORG:2525 did not accept a connection",
                   "[de] the mail server MyHost.Example.ORG:2525 did not accept a connection "
                   "(libcurl: Failed to connect to MyHost)"},
        ReasonCase{
            "SmtpNameNotFound",
            [](TestProgram&) { return SmtpFailure(6, "smtp://Mail.Example.ORG:25", "Could not resolve"); },
            "the mail server name Mail.Example.ORG could not be found",
            "[de] the mail server name Mail.Example.ORG could not be found (libcurl: Could not resolve)"},
        ReasonCase{"SendmailStatus",
                   [](TestProgram& t) { return SendmailThatSays(t, "echo 'Queue FULL'\nexit 75\n"); },
                   "the sendmail program ended with status 75",
                   "[de] the sendmail program ended with status 75: Queue FULL"},
        ReasonCase{"EncryptionKeyMissing",
                   [](TestProgram& t) {
                     const KeyringAt keyring(t.folder.File("Empty Keyring"));
                     EncryptionRequest request;
                     request.recipients = {"Desk@Example.ORG"};
                     return SealContent(request, "Content-Type: text/plain\r\n\r\nx\r\n").result;
                   },
                   "no encryption key for Desk@Example.ORG in your keyring",
                   "[de] no encryption key for Desk@Example.ORG in your keyring"},
        ReasonCase{
            "OutboxNotAFolder",
            [](TestProgram& t) {
              return MakeOutboxMail({t.program, t.program}, t.folder.Write("My Outbox", "a file"))->SignOn();
            },
            "the outbox <folder>/My Outbox is not a folder",
            "[de] the outbox <folder>/My Outbox is not a folder"}),
    ByName{});

std::string GermanRecipient(const char*, const char* source) {
  return std::string(source) == "Unknown recipient" ? "Unbekannter Empfänger" : source;
}

// Only an opening capital of the program's own English goes small: host names,
// fingerprints and paths keep theirs, and so does a translation.
TEST(DescribedReason, LowersAtMostTheOpeningCapital) {
  EXPECT_EQ(Described(SmtpFailure(7, "smtp://MyHost.Example.ORG:25", "Failed")),
            "the mail server MyHost.Example.ORG:25 did not accept a connection (libcurl: Failed)");
  EXPECT_EQ(Described(transports::UnknownRecipient()), "unknown recipient");
  EXPECT_EQ(Described(MailResult::Fail(MailError::Failed, "Permission denied: /Home/Ann/Outbox.")),
            "permission denied: /Home/Ann/Outbox");
  InstallTranslator(&GermanRecipient, nullptr);
  const std::string german = Described(transports::UnknownRecipient());
  const std::string untranslated = Described(MailResult::Fail(MailError::Failed, "Permission denied"));
  InstallTranslator(nullptr, nullptr);
  EXPECT_EQ(german, "Unbekannter Empfänger");
  EXPECT_EQ(untranslated, "permission denied");
}

}  // namespace
}  // namespace qv::test
