#pragma once
// What every transport shares: the Mail and Addressbook settings, resolving the
// alias to an address, and the RFC 5322 text of the outgoing message.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "output/mail/MailService.h"

namespace qv {

inline constexpr std::string_view kUnknownRecipient = "Unknown recipient";

// A plain mailbox address (local@domain) with nothing that could break a header
// or a command line: no blanks, controls, quotes, brackets or separators.
bool IsMailAddress(std::string_view text);

// The address the alias stands for: the alias itself when it is an address,
// else its entry in the settings file's Addressbook section (names matched
// without regard to case); nothing when neither gives an address.
std::optional<std::string> ResolveAlias(const Program& program, std::string_view alias);

// The sender: the Mail section's From, else the user's login name at this
// machine's fully qualified name.
std::string SenderAddress(const Program& program);

// A header value on one line: every line break (and other control character)
// becomes a blank, so no value can start a header of its own.
std::string OneLineHeaderValue(std::string_view value);

// An unstructured header value (Subject): as it is when plain ASCII and short,
// else RFC 2047 encoded words (UTF-8, base64), folded between words.
std::string EncodeHeaderText(std::string_view value);

// The display name of an address: a quoted string, or encoded words when not ASCII.
std::string EncodeDisplayName(std::string_view name);

// The body as lines joined by CRLF: CRLF, LF CR, a lone CR and a lone LF each
// count as one line break.
std::string NormaliseBody(std::string_view body);

// RFC 5322 date-time in the machine's time zone (English names, whatever the locale).
std::string MailDate(std::chrono::system_clock::time_point when);

struct BuiltMessage {
  std::string text;       // headers, blank line, body; CRLF line ends
  std::string messageId;  // with its angle brackets
};

// The whole message to the resolved address.
BuiltMessage BuildMailMessage(const OutgoingMessage& message, std::string_view address, std::string_view from,
                              std::chrono::system_clock::time_point now);

}  // namespace qv
