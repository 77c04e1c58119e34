/*
 * Picks the mail transport named in the settings and builds it, handing over the outbox folder or
 * the sendmail path where one is needed. An unknown name still yields a service, whose SignOn and
 * Send both fail with the reason, so the caller meets the mistake as an ordinary mail result.
 */
#include "output/mail/Transports.h"

#include <cstdlib>

#include "model/RunSetup.h"

#include "output/mail/TransportShared.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/Settings.h"

namespace qv {

using namespace transports;

namespace {

// A transport that cannot be used: every sign-on tells why.
class UnusableMail : public MailService {
 public:
  explicit UnusableMail(MailReason why) : why_(std::move(why)) {}
  MailResult SignOn() override { return Fail(MailError::NotSetUp, why_); }
  MailResult Send(const OutgoingMessage&) override { return Fail(MailError::NotSetUp, why_); }
  MailResult SignOff() override { return Ok(); }

 private:
  MailReason why_;
};

}  // namespace

std::string OutboxFolder(const RunSetup& run) {
  return InProgramFolder(run, ReadSetting(run, setting::kMailOutbox));
}

int MailTimeoutSeconds(const RunSetup& run) {
  const std::string text = TrimBlanks(ReadSetting(run, setting::kMailTimeout));
  // The limit of six digits keeps atoi from overflowing. "-5", "1.5" and "30s" hold other
  // characters and give 120, as "0" does below.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return 120;
  const int seconds = std::atoi(text.c_str());
  return seconds > 0 ? seconds : 120;
}

std::unique_ptr<MailService> MakeMailService(MailContext context) {
  // One read of each settings file for the choice and what the transport reads as it is made.
  const ProfileReadsOnce settings;
  const RunSetup& run = context.run;
  std::string transport = ToLower(ReadSetting(run, setting::kMailTransport));
  if (transport == "outbox") return MakeOutboxMail(context, OutboxFolder(run));
  if (transport == "smtp") return MakeSmtpMail(context);
  if (transport == "sendmail") {
    return MakeSendmailMail(context, InProgramFolder(run, ReadSetting(run, setting::kMailSendmail)));
  }
  // The setting is read again since transport is in lower case by now, and the message quotes the
  // name as written.
  return std::make_unique<UnusableMail>(
      Because(QV_TEXT("MailFailure", "the mail transport %1 is not known (Outbox, SMTP or Sendmail)"),
              {ReadSetting(run, setting::kMailTransport)}));
}

}  // namespace qv
