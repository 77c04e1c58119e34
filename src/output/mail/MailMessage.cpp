#include "output/mail/MailMessage.h"

#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <random>

#include "output/mail/Encryption.h"
#include "output/mail/MailModuleLoader.h"
#include "platform/Text.h"
#include "store/Settings.h"

namespace qv {

namespace {

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// Whether GMime writes a display name so that it reads back the same. Its phrase
// encoder leaves an "=" unescaped in a word it encodes as quoted-printable (one
// with a letter beyond ASCII, or one too long for a line), so that "=12" would be
// read as a byte.
bool GMimeEncodesWholly(std::string_view name) {
  size_t word = 0;
  bool equals = false, wide = false;
  for (char c : name) {
    if (c == ' ' || c == '\t') {
      word = 0;
      equals = wide = false;
      continue;
    }
    ++word;
    equals = equals || c == '=';
    wide = wide || static_cast<unsigned char>(c) >= 0x80;
    if (equals && (wide || word > kLongestNameWord)) return false;
  }
  return true;
}

// Blanks inside a display name gathered to one, none at its ends.
std::string GatheredBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Calls `visit` with each line of the body, its line break taken off: CRLF, LF CR,
// a lone CR and a lone LF each end one line. The lines are views into the body.
template <typename Visit>
void ForEachBodyLine(std::string_view body, Visit visit) {
  size_t start = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c != '\r' && c != '\n') continue;
    visit(body.substr(start, i - start));
    if (i + 1 < body.size() && body[i + 1] == (c == '\r' ? '\n' : '\r')) ++i;
    start = i + 1;
  }
  visit(body.substr(start));
}

// Quoted-printable, for bodies that are not plain short ASCII lines: 8-bit text
// may not go on the wire of a server that did not offer 8BITMIME.
void AppendQuotedPrintableLine(std::string_view line, std::string& out) {
  static const char* hex = "0123456789ABCDEF";
  size_t column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const bool last = i + 1 == line.size();
    const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
    const size_t width = literal ? 1 : 3;
    if (column + width > 75) {
      out += "=\r\n";
      column = 0;
    }
    if (literal) {
      out += static_cast<char>(c);
    } else {
      const char escaped[3] = {'=', hex[c >> 4], hex[c & 15]};
      out.append(escaped, 3);
    }
    column += width;
  }
}

std::string LocalHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

// This machine's fully qualified name as the resolver knows it; the bare host
// name when it knows no longer one.
std::string FullyQualifiedHostName() {
  std::string name = LocalHostName();
  addrinfo hints{};
  hints.ai_flags = AI_CANONNAME;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0 && found) {
    if (found->ai_canonname && std::string_view(found->ai_canonname).find('.') != std::string_view::npos)
      name = found->ai_canonname;
    ::freeaddrinfo(found);
  }
  return name;
}

std::string LoginName() {
  if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name && user->pw_name[0])
    return user->pw_name;
  if (const char* name = std::getenv("LOGNAME"); name && name[0]) return name;
  return "quorvane";
}

}  // namespace

bool IsMailAddress(std::string_view text) {
  size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return false;
  if (text.find('@', at + 1) != std::string_view::npos) return false;
  if (text.front() == '-' || text.front() == '.' || text.back() == '.') return false;
  for (unsigned char c : text) {
    if (c <= 32 || c >= 127) return false;
    if (std::string_view("()<>[]\\,;:\"").find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  return true;
}

std::optional<std::string> ResolveAlias(const RunSetup& run, std::string_view alias) {
  std::string name = TrimBlanks(alias);
  if (IsMailAddress(name)) return name;
  if (name.empty() || name.find_first_of("\r\n[]=") != std::string::npos) return std::nullopt;
  std::string address = ReadSettingsSection(run, setting::kAddressbook, name);
  if (IsMailAddress(address)) return address;
  return std::nullopt;
}

std::string SenderAddress(const RunSetup& run) {
  std::string from = ReadSetting(run, setting::kMailFrom);
  if (!from.empty()) return from;
  // An address that can be replied to: the user's login at this machine's full name.
  return LoginName() + "@" + FullyQualifiedHostName();
}

std::string OneLineHeaderValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    unsigned char u = static_cast<unsigned char>(c);
    out += (u < 32 || u == 127) ? ' ' : c;
  }
  return out;
}

std::string NormaliseBody(std::string_view body) {
  std::string out;
  out.reserve(body.size() + 2);
  bool first = true;
  ForEachBodyLine(body, [&](std::string_view line) {
    if (!first) out += "\r\n";
    out += line;
    first = false;
  });
  return out;
}

std::string MailDate(std::chrono::system_clock::time_point when) {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  long offset = tm.tm_gmtoff / 60;
  char sign = offset < 0 ? '-' : '+';
  if (offset < 0) offset = -offset;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[tm.tm_wday % 7],
                tm.tm_mday, months[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, sign,
                offset / 60, offset % 60);
  return text;
}

std::optional<Mailbox> ParseMailbox(std::string_view text) {
  if (text.size() > 998) return std::nullopt;  // more than one header line holds
  for (unsigned char c : text)
    if ((c < 32 && c != '\t') || c == 127) return std::nullopt;
  const std::string whole(text);
  if (!IsValidUtf8(whole)) return std::nullopt;
  // An address is never a domain literal (IsMailAddress refuses brackets), and
  // GMime's parser loses memory on one followed by an open comment ("a@[1]("):
  // a bracket outside a quoted name is refused before GMime sees it.
  bool quoted = false;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (quoted && whole[i] == '\\') {
      ++i;
    } else if (whole[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && (whole[i] == '[' || whole[i] == ']')) {
      return std::nullopt;
    }
  }
  std::string error;
  const mail::MailModule* module = LoadMailModule(error);
  std::string name, addrSpec;
  if (!module || !module->readMailbox(whole, name, addrSpec) || !IsMailAddress(addrSpec)) return std::nullopt;
  Mailbox mailbox{GatheredBlanks(name), addrSpec};
  if (mailbox.name.size() + mailbox.address.size() > kMailboxLimit) return std::nullopt;
  // An encoded word may decode to anything: what it gives must still be one clean
  // line, and hold no "=?" that a reader would take for the start of another.
  for (unsigned char c : mailbox.name)
    if (c < 32 || c == 127) return std::nullopt;
  if (mailbox.name.find("=?") != std::string::npos) return std::nullopt;
  if (!GMimeEncodesWholly(mailbox.name)) return std::nullopt;
  if (!IsValidUtf8(mailbox.name)) return std::nullopt;
  return mailbox;
}

namespace {

// The mailbox as handed to GMime. A name GMime would write wrongly goes without
// it: the address alone still arrives.
mail::MimeMailbox MimeMailboxOf(const Mailbox& mailbox) {
  const bool named = !mailbox.name.empty() && GMimeEncodesWholly(mailbox.name);
  return {named ? mailbox.name : std::string(), mailbox.address};
}

}  // namespace

std::string FormatMailbox(const Mailbox& mailbox) {
  std::string error;
  const mail::MailModule* module = LoadMailModule(error);
  return module ? module->writeMailbox(MimeMailboxOf(mailbox)) : std::string();
}

std::string DomainOf(std::string_view address) {
  const size_t at = address.rfind('@');
  if (at == std::string_view::npos || at + 1 == address.size()) return "localhost";
  return std::string(address.substr(at + 1));
}

namespace {

// The sender as the header names it: From= when it is a mailbox, else the login
// name at this machine (which a server may refuse, but which the Outbox can keep).
Mailbox SenderMailbox(std::string_view from) {
  if (std::optional<Mailbox> parsed = ParseMailbox(from)) return *parsed;
  return {{}, LoginName() + "@" + FullyQualifiedHostName()};
}

// A Message-ID at the sender's domain, from the mailbox already made of From=.
std::string MessageIdOf(const Mailbox& sender, std::chrono::system_clock::time_point now) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char unique[64];
  std::snprintf(unique, sizeof unique, "%lld.%016llx",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()),
                static_cast<unsigned long long>(random()));
  return "<" + std::string(unique) + ".quorvane@" + DomainOf(sender.address) + ">";
}

}  // namespace

std::string NewMessageId(std::string_view from, std::chrono::system_clock::time_point now) {
  return MessageIdOf(SenderMailbox(from), now);
}

BuiltMessage BuildMailMessage(const OutgoingMessage& message, std::string_view address, std::string_view from,
                              std::chrono::system_clock::time_point now) {
  const Mailbox sender = SenderMailbox(from);
  BuiltMessage built;
  built.messageId =
      message.messageId.empty() ? MessageIdOf(sender, now) : OneLineHeaderValue(message.messageId);
  // A transport asks MailModuleReady first; without the module the text stays empty.
  std::string error;
  const mail::MailModule* module = LoadMailModule(error);
  if (!module) return built;

  // The body is encoded here, line by line, and handed to GMime as it is to go:
  // what a receiver of an earlier copy got stays byte for byte the same.
  bool longLines = false;
  ForEachBodyLine(message.body, [&](std::string_view line) { longLines = longLines || line.size() > 998; });
  mail::MimeParts parts;
  parts.quotedPrintable = longLines || !IsAscii(message.body);
  parts.body.reserve(message.body.size() + message.body.size() / 16 + 2);
  bool first = true;
  ForEachBodyLine(message.body, [&](std::string_view line) {
    if (!first) parts.body += "\r\n";
    if (parts.quotedPrintable)
      AppendQuotedPrintableLine(line, parts.body);
    else
      parts.body += line;
    first = false;
  });
  parts.body += "\r\n";

  parts.to = MimeMailboxOf({OneLineHeaderValue(message.recipientName), OneLineHeaderValue(address)});
  parts.from = MimeMailboxOf(sender);
  parts.subject = OneLineHeaderValue(message.subject);
  parts.date = message.date.empty() ? MailDate(now) : OneLineHeaderValue(message.date);
  parts.messageId = built.messageId;
  if (message.requestReceipt) parts.receiptTo = module->writeMailbox(MimeMailboxOf(sender));
  parts.dataPart = message.dataPart;
  std::vector<std::string> names;
  names.reserve(message.attachments.size());
  for (const MailAttachment& file : message.attachments) {
    names.push_back(OneLineHeaderValue(file.name));
    parts.attachments.push_back({names.back(), file.contentType, file.bytes});
  }
  built.text = module->writeMessage(parts);
  if (!message.sealed.empty()) built.text = WithSealedContent(built.text, message.sealed);
  return built;
}

namespace {

// Each header of a stored message as (name, unfolded raw value), up to the blank line.
template <typename Visit>
void ForEachStoredHeader(std::string_view text, Visit visit) {
  std::string name, value;
  auto flush = [&] {
    if (!name.empty()) visit(name, TrimSpace(value));
    name.clear();
    value.clear();
  };
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (line.empty()) break;  // the end of the headers
    if (line.front() == ' ' || line.front() == '\t') {
      value += line;
      continue;
    }
    flush();
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    name = TrimSpace(line.substr(0, colon));
    value = line.substr(colon + 1);
  }
  flush();
}

// A header value with its encoded words decoded. Plain ASCII with no encoded word
// decodes to itself, so reading the Outbox's own headers needs no module; without
// the module a value stays as it is.
std::string DecodedHeaderText(const std::string& value) {
  if (IsAscii(value) && value.find("=?") == std::string::npos) return value;
  std::string error;
  const mail::MailModule* module = LoadMailModule(error);
  return module ? module->decodeHeaderText(value) : value;
}

bool SameName(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

// The lines of the header block less those of the mark (its folded lines too).
std::string WithoutMarkLines(std::string_view text) {
  std::string out;
  size_t start = 0;
  bool inHeaders = true, dropping = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(start, end - start);
    start = end;
    if (inHeaders) {
      std::string_view bare = line;
      while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
      if (bare.empty()) {
        inHeaders = false;
      } else if (bare.front() == ' ' || bare.front() == '\t') {
        if (dropping) continue;
      } else {
        const size_t colon = bare.find(':');
        dropping = colon != std::string_view::npos &&
                   SameName(TrimSpace(bare.substr(0, colon)), kPossiblySentHeader);
        if (dropping) continue;
      }
    }
    out += line;
  }
  return out;
}

}  // namespace

StoredHeaders ReadStoredHeaders(std::string_view text) {
  StoredHeaders headers;
  ForEachStoredHeader(text, [&](const std::string& name, const std::string& value) {
    if (SameName(name, "Message-ID") && headers.messageId.empty()) {
      headers.messageId = value;
    } else if (SameName(name, "Date") && headers.date.empty()) {
      headers.date = value;
    } else if (SameName(name, kPossiblySentHeader) && headers.possiblySent.empty()) {
      headers.possiblySent = value;
    } else if (SameName(name, "Subject") && headers.subject.empty()) {
      headers.subject = OneLineHeaderValue(DecodedHeaderText(value));
    }
  });
  return headers;
}

std::string WithPossiblySentMark(std::string_view text, std::string_view when) {
  return std::string(kPossiblySentHeader) + ": " + OneLineHeaderValue(when) + "\r\n" + WithoutMarkLines(text);
}

std::string WithoutPossiblySentMark(std::string_view text) { return WithoutMarkLines(text); }

}  // namespace qv
