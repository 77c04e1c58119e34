#include "model/Program.h"
#include "output/mail/Transports.h"

#include <cstdlib>

#include "output/mail/TransportShared.h"
#include "platform/Text.h"
#include "store/Settings.h"

namespace qv {

using namespace transports;

namespace {

// A transport that cannot be used: every sign-on tells why.
class UnusableMail : public MailService {
 public:
  explicit UnusableMail(std::string why) : why_(std::move(why)) {}
  MailResult SignOn() override { return Fail(MailError::NotSetUp, why_); }
  MailResult Send(const OutgoingMessage&) override { return Fail(MailError::NotSetUp, why_); }
  MailResult SignOff() override { return Ok(); }

 private:
  std::string why_;
};

}  // namespace

std::string OutboxFolder(const Program& program) {
  return InProgramFolder(program, ReadSetting(program, setting::kMailOutbox));
}

int MailTimeoutSeconds(const Program& program) {
  const std::string text = TrimBlanks(ReadSetting(program, setting::kMailTimeout));
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return 120;
  const int seconds = std::atoi(text.c_str());
  return seconds > 0 ? seconds : 120;
}

std::unique_ptr<MailService> MakeMailService(Program& program) {
  std::string transport = ToLower(ReadSetting(program, setting::kMailTransport));
  if (transport == "outbox") return MakeOutboxMail(program, OutboxFolder(program));
  if (transport == "smtp") return MakeSmtpMail(program);
  if (transport == "sendmail") {
    return MakeSendmailMail(program, InProgramFolder(program, ReadSetting(program, setting::kMailSendmail)));
  }
  return std::make_unique<UnusableMail>("the mail transport " +
                                        ReadSetting(program, setting::kMailTransport) +
                                        " is not known (Outbox, SMTP or Sendmail)");
}

}  // namespace qv
