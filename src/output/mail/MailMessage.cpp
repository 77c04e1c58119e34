#include "output/mail/MailMessage.h"

#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/Text.h"
#include "store/Settings.h"

namespace qv {

namespace {

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

std::string Base64(std::string_view bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += digits[(v >> 6) & 63];
    out += digits[v & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Encoded words of at most 75 characters, never splitting a UTF-8 character,
// folded onto continuation lines.
std::string EncodedWords(std::string_view text) {
  constexpr size_t kChunk = 45;  // 60 base64 characters + 12 of framing
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = std::min(text.size(), i + kChunk);
    while (end < text.size() && end > i + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(text.substr(i, end - i)) + "?=";
    i = end;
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

std::optional<std::string> ResolveAlias(const Program& program, std::string_view alias) {
  std::string name = TrimBlanks(alias);
  if (IsMailAddress(name)) return name;
  if (name.empty() || name.find_first_of("\r\n[]=") != std::string::npos) return std::nullopt;
  std::string address = ReadSettingsSection(program, setting::kAddressbook, name);
  if (IsMailAddress(address)) return address;
  return std::nullopt;
}

std::string SenderAddress(const Program& program) {
  std::string from = ReadSetting(program, setting::kMailFrom);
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

std::string EncodeHeaderText(std::string_view value) {
  std::string line = OneLineHeaderValue(value);
  if (IsAscii(line) && line.size() <= 900) return line;
  return EncodedWords(line);
}

std::string EncodeDisplayName(std::string_view name) {
  std::string line = OneLineHeaderValue(name);
  if (!IsAscii(line)) return EncodedWords(line);
  std::string quoted = "\"";
  for (char c : line) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  // Escapes can double the length; a header line must stay within 998 characters.
  if (quoted.size() > 900) return EncodedWords(line);
  return quoted + "\"";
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

BuiltMessage BuildMailMessage(const OutgoingMessage& message, std::string_view address, std::string_view from,
                              std::chrono::system_clock::time_point now) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string fromLine = OneLineHeaderValue(from);
  std::string domain = "localhost";
  if (size_t at = fromLine.rfind('@'); at != std::string::npos && at + 1 < fromLine.size())
    domain = fromLine.substr(at + 1);
  char unique[64];
  std::snprintf(unique, sizeof unique, "%lld.%016llx",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()),
                static_cast<unsigned long long>(random()));

  BuiltMessage built;
  built.messageId = "<" + std::string(unique) + ".quorvane@" + domain + ">";

  std::vector<std::string> lines = BodyLines(message.body);
  bool longLines = false;
  for (const std::string& line : lines) longLines = longLines || line.size() > 998;
  const bool quoted = longLines || !IsAscii(message.body);
  std::string encoding = quoted ? "quoted-printable" : "7bit";

  std::string& m = built.text;
  m += "To: " + EncodeDisplayName(message.recipientName) + " <" + OneLineHeaderValue(address) + ">\r\n";
  m += "From: " + fromLine + "\r\n";
  m += "Subject: " + EncodeHeaderText(message.subject) + "\r\n";
  m += "Date: " + MailDate(now) + "\r\n";
  m += "Message-ID: " + built.messageId + "\r\n";
  if (message.requestReceipt) m += "Disposition-Notification-To: " + fromLine + "\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: text/plain; charset=UTF-8\r\n";
  m += "Content-Transfer-Encoding: " + encoding + "\r\n";
  m += "X-Mailer: Quorvane\r\n";
  m += "\r\n";
  bool first = true;
  for (const std::string& line : lines) {
    if (!first) m += "\r\n";
    m += quoted ? QuotedPrintableLine(line) : line;
    first = false;
  }
  m += "\r\n";
  return built;
}

}  // namespace qv
