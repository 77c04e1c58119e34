#pragma once
// The message builder is a module of its own (libquorvane_mail.so): GMime, and the
// GLib, GObject, GIO and GPGME libraries it brings, are mapped only when a message
// is first built or read, not by a command that only checks or composes a form.
// The engine (output/mail/MailModuleLoader.*) and the module both include this
// header alone; what crosses between them is plain text, already checked and
// encoded on the engine's side.
#include <string>
#include <string_view>
#include <vector>

namespace qv::mail {

// A mailbox as GMime writes it; an empty name writes the address alone.
struct MimeMailbox {
  std::string name;
  std::string address;
};

// A file attached as a base64 part of its own.
struct MimeAttachment {
  std::string_view name;  // on one line already
  std::string_view contentType;
  std::string_view bytes;
};

// Everything of the message but the encryption, every header value on one line.
struct MimeParts {
  MimeMailbox to, from;
  std::string subject, date, messageId;
  std::string receiptTo;  // the Disposition-Notification-To mailbox as written; empty: none
  std::string body;       // encoded as it goes, CRLF lines
  bool quotedPrintable = false;
  std::string_view dataPart;  // form.json; empty: none
  std::vector<MimeAttachment> attachments;
};

struct MailModule {
  // The one mailbox GMime's loose reading finds in the text: false for none, a
  // list, a group or one without an address. The name is as GMime decoded it.
  bool (*readMailbox)(const std::string& text, std::string& name, std::string& address);
  std::string (*writeMailbox)(const MimeMailbox& mailbox);
  // The whole message, CRLF lines.
  std::string (*writeMessage)(const MimeParts& parts);
  // A header value with its encoded words decoded.
  std::string (*decodeHeaderText)(const std::string& value);
};

// The module's one export.
using MailModuleEntry = const MailModule* (*)();
inline constexpr const char* kMailModuleEntry = "quorvane_mail_module";
inline constexpr const char* kMailModuleFile = "libquorvane_mail.so";

}  // namespace qv::mail
