#pragma once
// The three ways a message leaves this machine, each in a file of its own.
// MakeMailService picks one from the settings file's Mail section; tests build
// them directly too.
#include <string>

#include "output/mail/MailService.h"
#include "output/mail/OutboxTransport.h"
#include "output/mail/SendmailTransport.h"
#include "output/mail/SmtpTransport.h"

namespace qv {

// The Outbox folder: the Mail section's Outbox (a relative one in the program
// folder), else Outbox in the program folder.
std::string OutboxFolder(const RunSetup& run);

// The Mail section's Timeout in seconds (120 when missing or not a positive number):
// the longest any transport may take for one message.
int MailTimeoutSeconds(const RunSetup& run);

}  // namespace qv
