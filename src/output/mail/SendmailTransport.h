#pragma once
// The transport that hands each message to a local mail program.
#include <memory>
#include <string>

#include "output/mail/MailService.h"

namespace qv {

// The message is handed to a sendmail-compatible program (-t -oi), started
// directly, without a shell.
std::unique_ptr<MailService> MakeSendmailMail(MailContext context, std::string programPath);

}  // namespace qv
