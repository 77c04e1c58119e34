#pragma once
// The three ways a message leaves this machine. MakeMailService picks one from
// the settings file's Mail section; tests build them directly too.
#include <memory>
#include <string>
#include <vector>

#include "output/mail/MailService.h"

namespace qv {

// The Outbox folder: the Mail section's Outbox (a relative one in the program
// folder), else Outbox in the program folder.
std::string OutboxFolder(const Program& program);

// The Mail section's Timeout in seconds (120 when missing or not a positive number):
// the longest any transport may take for one message.
int MailTimeoutSeconds(const Program& program);

// The addresses a host name resolves to, as numeric text.
std::vector<std::string> ResolveHostAddresses(const std::string& host);

// Whether a numeric address is a loopback one (127.0.0.0/8, ::1, ::ffff:127.x.x.x).
bool IsLoopbackAddress(const std::string& address);

// Each message becomes one *.eml file in a folder, written whole or not at all. The
// file's name begins with the time, so names sort oldest first; a tag, when given,
// ends it (before ".eml"), so copies of one form can be found again.
std::unique_ptr<MailService> MakeOutboxMail(Program& program, std::string folder,
                                            std::string nameTag = {});

// SMTP through libcurl. The server and the rest are read from the Mail section
// at sign-on; the password, when a login name is set, is asked for then and
// kept by this object only.
std::unique_ptr<MailService> MakeSmtpMail(Program& program);

// The message is handed to a sendmail-compatible program (-t -oi), started
// directly, without a shell.
std::unique_ptr<MailService> MakeSendmailMail(Program& program, std::string programPath);

}  // namespace qv
