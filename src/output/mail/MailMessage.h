#pragma once
// What every transport shares: the Mail and Addressbook settings, resolving the
// alias to an address, and the RFC 5322 text of the outgoing message.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "output/mail/MailService.h"

namespace qv {

struct RunSetup;

inline constexpr std::string_view kUnknownRecipient = "Unknown recipient";

// A plain mailbox address (local@domain) with nothing that could break a header
// or a command line: no blanks, controls, quotes, brackets or separators.
bool IsMailAddress(std::string_view text);

// The address the alias stands for: the alias itself when it is an address,
// else its entry in the settings file's Addressbook section (names matched
// without regard to case); nothing when neither gives an address.
std::optional<std::string> ResolveAlias(const RunSetup& run, std::string_view alias);

// The sender: the Mail section's From, else the user's login name at this
// machine's fully qualified name.
std::string SenderAddress(const RunSetup& run);

// One mailbox as RFC 5322 writes it: "Zoë Müller <zoe@example.org>",
// "\"Müller, Zoë\" <zoe@example.org>", "zoe@example.org (Zoë)" or a bare address.
struct Mailbox {
  std::string name;     // the display name, UTF-8, blanks gathered; may be empty
  std::string address;  // local@domain, as IsMailAddress takes it
};

// The longest sender taken (display name and address, in bytes): written as
// encoded words it still fits on one header line (998 characters) however its
// letters fall.
inline constexpr size_t kMailboxLimit = 200;
// The longest word of a display name that may hold an "=" (in bytes): one encoded
// word holds it without a split.
inline constexpr size_t kLongestNameWord = 40;

// The one mailbox a text names: nothing for a list, a group, an address that
// IsMailAddress refuses, a control character, bytes that are not UTF-8, a name
// holding "=?" once decoded, a word with "=" and a letter beyond ASCII (or longer
// than kLongestNameWord), or one longer than kMailboxLimit.
std::optional<Mailbox> ParseMailbox(std::string_view text);

// The mailbox as a header writes it: the display name quoted where it must be, or
// RFC 2047 encoded words (UTF-8) when it is not ASCII; folded when long.
std::string FormatMailbox(const Mailbox& mailbox);

// The domain of local@domain ("localhost" when there is none).
std::string DomainOf(std::string_view address);

// A Message-ID no other message has, with its angle brackets, at the domain of the
// sender's address (From= as the settings give it).
std::string NewMessageId(std::string_view from, std::chrono::system_clock::time_point now);

// A header value on one line: every line break (and other control character)
// becomes a blank, so no value can start a header of its own.
std::string OneLineHeaderValue(std::string_view value);

// The body as lines joined by CRLF: CRLF, LF CR, a lone CR and a lone LF each
// count as one line break.
std::string NormaliseBody(std::string_view body);

// RFC 5322 date-time in the machine's time zone (English names, whatever the locale).
std::string MailDate(std::chrono::system_clock::time_point when);

struct BuiltMessage {
  std::string text;       // headers, blank line, body; CRLF line ends
  std::string messageId;  // with its angle brackets
};

// The whole message to the resolved address, from the sender as From= gives it
// (the login name at this machine when that is no mailbox). The message's own
// Message-ID and Date are used when it has them, else made now.
BuiltMessage BuildMailMessage(const OutgoingMessage& message, std::string_view address, std::string_view from,
                              std::chrono::system_clock::time_point now);

// Marks a message kept in the Outbox whose send failed after the mail server had
// taken all of it: it may have been delivered. The value is when that happened.
// Nothing else reads it: a program that does not know it sends the file as it is.
inline constexpr std::string_view kPossiblySentHeader = "X-Quorvane-Possibly-Sent";

// What a stored message's headers say, unfolded and decoded (UTF-8).
struct StoredHeaders {
  std::string messageId, date, subject;
  std::string possiblySent;  // the mark's value; empty when unmarked
};
StoredHeaders ReadStoredHeaders(std::string_view text);

// The message with the mark as its first header (any earlier mark replaced), and without it.
std::string WithPossiblySentMark(std::string_view text, std::string_view when);
std::string WithoutPossiblySentMark(std::string_view text);

}  // namespace qv
