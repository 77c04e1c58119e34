#pragma once
// The three ways a message leaves this machine. MakeMailService picks one from
// the settings file's Mail section; tests build them directly too.
#include <memory>
#include <string>

#include "output/mail/MailService.h"

namespace qv {

// Each message becomes one *.eml file in a folder, written whole or not at all.
std::unique_ptr<MailService> MakeOutboxMail(Program& program, std::string folder);

// SMTP through libcurl. The server and the rest are read from the Mail section
// at sign-on; the password, when a login name is set, is asked for then and
// kept by this object only.
std::unique_ptr<MailService> MakeSmtpMail(Program& program);

// The message is handed to a sendmail-compatible program (-t -oi), started
// directly, without a shell.
std::unique_ptr<MailService> MakeSendmailMail(Program& program, std::string programPath);

}  // namespace qv
