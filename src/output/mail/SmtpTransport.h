#pragma once
// The transport that talks SMTP to a mail server, and what it asks of the network.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/mail/MailService.h"

namespace qv {

// The addresses a host name resolves to, as numeric text.
std::vector<std::string> ResolveHostAddresses(const std::string& host);

// Whether a numeric address is a loopback one (127.0.0.0/8, ::1, ::ffff:127.x.x.x).
bool IsLoopbackAddress(const std::string& address);

// SMTP through libcurl. The server and the rest are read from the Mail section
// at sign-on; the password, when a login name is set, is asked for then and
// kept by this object only.
std::unique_ptr<MailService> MakeSmtpMail(MailContext context);

// A failed libcurl transfer to `url` (smtp://host:port) in the words a send tells
// it in, libcurl's own text as the detail.
MailResult SmtpFailure(int curlCode, std::string_view url, const std::string& libraryText);

// The failures a send and the connection test tell alike.
namespace smtp {
MailResult NameNotFound(const std::string& host);
MailResult PlainOnlyToThisMachine(const std::string& host, const std::string& address);
MailResult LogonCancelled();
MailResult CurlMissing(const std::string& why);
MailResult NoAnswerWithin(const std::string& host, int seconds);
MailResult LoginRefused(const std::string& reply);
MailResult ConnectionRefused(const std::string& reply);
}  // namespace smtp

}  // namespace qv
