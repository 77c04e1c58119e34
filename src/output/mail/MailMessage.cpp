#include "output/mail/MailMessage.h"

#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <gmime/gmime.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <random>

#include "output/mail/Encryption.h"
#include "platform/Text.h"
#include "store/Settings.h"

namespace qv {

namespace {

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// GMime sets up its tables once per process, before any thread asks for them.
void StartMime() {
  static std::once_flag started;
  std::call_once(started, [] { g_mime_init(); });
}

// Holds one GObject reference (or a GMime boxed value through its own free function).
template <typename T>
struct Held {
  T* p;
  void (*free)(T*);
  Held(T* held, void (*freeing)(T*)) : p(held), free(freeing) {}
  ~Held() {
    if (p) free(p);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};
template <typename T>
Held<T> HoldObject(T* p) {
  return {p, [](T* q) { g_object_unref(q); }};
}

// CRLF line ends, as the message goes on the wire and into the Outbox.
Held<GMimeFormatOptions> WireFormat() {
  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  return {options, &g_mime_format_options_free};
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

std::vector<std::string> BodyLines(std::string_view body) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\r' || c == '\n') {
      char pair = c == '\r' ? '\n' : '\r';
      if (i + 1 < body.size() && body[i + 1] == pair) ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Quoted-printable, for bodies that are not plain short ASCII lines: 8-bit text
// may not go on the wire of a server that did not offer 8BITMIME.
std::string QuotedPrintableLine(std::string_view line) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  size_t column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    bool last = i + 1 == line.size();
    std::string piece;
    if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last)) {
      piece = std::string(1, static_cast<char>(c));
    } else {
      piece = {'=', hex[c >> 4], hex[c & 15]};
    }
    if (column + piece.size() > 75) {
      out += "=\r\n";
      column = 0;
    }
    out += piece;
    column += piece.size();
  }
  return out;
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
  bool first = true;
  for (const std::string& line : BodyLines(body)) {
    if (!first) out += "\r\n";
    out += line;
    first = false;
  }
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
  if (!g_utf8_validate(whole.data(), static_cast<gssize>(whole.size()), nullptr)) return std::nullopt;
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
  StartMime();
  Held<GMimeParserOptions> options{g_mime_parser_options_new(), &g_mime_parser_options_free};
  // GMime's strict address mode loses memory on some malformed texts; its loose
  // mode with the checks below refuses what matters (lists, groups, bad addresses).
  InternetAddressList* parsed = internet_address_list_parse(options.p, whole.c_str());
  if (!parsed) return std::nullopt;
  Held<InternetAddressList> list = HoldObject(parsed);
  if (internet_address_list_length(list.p) != 1) return std::nullopt;
  InternetAddress* address = internet_address_list_get_address(list.p, 0);
  if (!INTERNET_ADDRESS_IS_MAILBOX(address)) return std::nullopt;
  const char* addrSpec = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
  if (!addrSpec || !IsMailAddress(addrSpec)) return std::nullopt;
  const char* name = internet_address_get_name(address);
  Mailbox mailbox{GatheredBlanks(name ? name : ""), addrSpec};
  if (mailbox.name.size() + mailbox.address.size() > kMailboxLimit) return std::nullopt;
  // An encoded word may decode to anything: what it gives must still be one clean
  // line, and hold no "=?" that a reader would take for the start of another.
  for (unsigned char c : mailbox.name)
    if (c < 32 || c == 127) return std::nullopt;
  if (mailbox.name.find("=?") != std::string::npos) return std::nullopt;
  if (!GMimeEncodesWholly(mailbox.name)) return std::nullopt;
  if (!g_utf8_validate(mailbox.name.data(), static_cast<gssize>(mailbox.name.size()), nullptr))
    return std::nullopt;
  return mailbox;
}

namespace {

// A mailbox for GMime, its display name encoded as UTF-8 when it is not ASCII. A
// name GMime would write wrongly goes without it: the address alone still arrives.
InternetAddress* NewMailbox(const Mailbox& mailbox) {
  const bool named = !mailbox.name.empty() && GMimeEncodesWholly(mailbox.name);
  InternetAddress* address =
      internet_address_mailbox_new(named ? mailbox.name.c_str() : nullptr, mailbox.address.c_str());
  internet_address_set_charset(address, "UTF-8");
  return address;
}

}  // namespace

std::string FormatMailbox(const Mailbox& mailbox) {
  StartMime();
  Held<InternetAddress> address = HoldObject(NewMailbox(mailbox));
  Held<GMimeFormatOptions> format = WireFormat();
  char* text = internet_address_to_string(address.p, format.p, TRUE);
  std::string out = text ? text : "";
  g_free(text);
  return out;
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

}  // namespace

std::string NewMessageId(std::string_view from, std::chrono::system_clock::time_point now) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char unique[64];
  std::snprintf(unique, sizeof unique, "%lld.%016llx",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()),
                static_cast<unsigned long long>(random()));
  return "<" + std::string(unique) + ".quorvane@" + DomainOf(SenderMailbox(from).address) + ">";
}

BuiltMessage BuildMailMessage(const OutgoingMessage& message, std::string_view address, std::string_view from,
                              std::chrono::system_clock::time_point now) {
  StartMime();
  const Mailbox sender = SenderMailbox(from);
  BuiltMessage built;
  built.messageId =
      message.messageId.empty() ? NewMessageId(from, now) : OneLineHeaderValue(message.messageId);

  // The body is encoded here, line by line, and handed to GMime as it is to go:
  // what a receiver of an earlier copy got stays byte for byte the same.
  std::vector<std::string> lines = BodyLines(message.body);
  bool longLines = false;
  for (const std::string& line : lines) longLines = longLines || line.size() > 998;
  const bool quoted = longLines || !IsAscii(message.body);
  std::string body;
  bool first = true;
  for (const std::string& line : lines) {
    if (!first) body += "\r\n";
    body += quoted ? QuotedPrintableLine(line) : line;
    first = false;
  }
  body += "\r\n";

  Held<GMimeMessage> mail = HoldObject(g_mime_message_new(FALSE));
  GMimeObject* headers = GMIME_OBJECT(mail.p);
  // The headers in the order a reader expects them, the recipient first.
  internet_address_list_add(
      g_mime_message_get_addresses(mail.p, GMIME_ADDRESS_TYPE_TO),
      HoldObject(NewMailbox({OneLineHeaderValue(message.recipientName), OneLineHeaderValue(address)})).p);
  internet_address_list_add(g_mime_message_get_addresses(mail.p, GMIME_ADDRESS_TYPE_FROM),
                            HoldObject(NewMailbox(sender)).p);
  g_mime_message_set_subject(mail.p, OneLineHeaderValue(message.subject).c_str(), "UTF-8");
  const std::string date = message.date.empty() ? MailDate(now) : OneLineHeaderValue(message.date);
  g_mime_object_append_header(headers, "Date", date.c_str(), nullptr);
  g_mime_object_append_header(headers, "Message-ID", built.messageId.c_str(), nullptr);
  if (message.requestReceipt)
    g_mime_object_append_header(headers, "Disposition-Notification-To", FormatMailbox(sender).c_str(),
                                nullptr);

  Held<GMimeTextPart> part = HoldObject(g_mime_text_part_new_with_subtype("plain"));
  g_mime_object_set_content_type_parameter(GMIME_OBJECT(part.p), "charset", "UTF-8");
  const GMimeContentEncoding encoding =
      quoted ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE : GMIME_CONTENT_ENCODING_7BIT;
  Held<GMimeStream> stream = HoldObject(g_mime_stream_mem_new_with_buffer(body.data(), body.size()));
  Held<GMimeDataWrapper> content = HoldObject(g_mime_data_wrapper_new_with_stream(stream.p, encoding));
  g_mime_part_set_content(GMIME_PART(part.p), content.p);
  g_mime_part_set_content_encoding(GMIME_PART(part.p), encoding);
  if (message.dataPart.empty()) {
    g_mime_message_set_mime_part(mail.p, GMIME_OBJECT(part.p));
  } else {
    // The text part stays as it goes alone, byte for byte; the data follows it.
    Held<GMimeMultipart> mixed = HoldObject(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.p, GMIME_OBJECT(part.p));
    Held<GMimePart> data = HoldObject(g_mime_part_new_with_type("application", "json"));
    g_mime_part_set_filename(data.p, "form.json");
    g_mime_object_set_disposition(GMIME_OBJECT(data.p), GMIME_DISPOSITION_ATTACHMENT);
    Held<GMimeStream> json =
        HoldObject(g_mime_stream_mem_new_with_buffer(message.dataPart.data(), message.dataPart.size()));
    Held<GMimeDataWrapper> jsonContent =
        HoldObject(g_mime_data_wrapper_new_with_stream(json.p, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(data.p, jsonContent.p);
    g_mime_part_set_content_encoding(data.p, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_multipart_add(mixed.p, GMIME_OBJECT(data.p));
    g_mime_message_set_mime_part(mail.p, GMIME_OBJECT(mixed.p));
  }
  g_mime_object_append_header(headers, "X-Mailer", "Quorvane", nullptr);

  Held<GMimeFormatOptions> format = WireFormat();
  char* text = g_mime_object_to_string(headers, format.p);
  built.text = text ? text : "";
  g_free(text);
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
  StartMime();
  StoredHeaders headers;
  ForEachStoredHeader(text, [&](const std::string& name, const std::string& value) {
    if (SameName(name, "Message-ID") && headers.messageId.empty()) {
      headers.messageId = value;
    } else if (SameName(name, "Date") && headers.date.empty()) {
      headers.date = value;
    } else if (SameName(name, kPossiblySentHeader) && headers.possiblySent.empty()) {
      headers.possiblySent = value;
    } else if (SameName(name, "Subject") && headers.subject.empty()) {
      char* decoded = g_mime_utils_header_decode_text(nullptr, value.c_str());
      headers.subject = OneLineHeaderValue(decoded ? decoded : value.c_str());
      g_free(decoded);
    }
  });
  return headers;
}

std::string WithPossiblySentMark(std::string_view text, std::string_view when) {
  return std::string(kPossiblySentHeader) + ": " + OneLineHeaderValue(when) + "\r\n" + WithoutMarkLines(text);
}

std::string WithoutPossiblySentMark(std::string_view text) { return WithoutMarkLines(text); }

}  // namespace qv
